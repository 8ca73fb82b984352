#include <QApplication>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

#include "support/Einhaengeraum.h"
#include "support/TestUmgebung.h"

namespace {

// The bound on a test program's work: its processor time, which a busy or small machine does not
// shorten (ctest's time limit only guards against a hang). Far above what the largest share of
// tests needs in the sanitizer build.
constexpr rlim_t ProzessorSekunden = 900;

void prozessorzeitAufgebraucht(int)
{
    static const char text[] = "\nFEHLER: the test program has used its processor time\n";
    [[maybe_unused]] const ssize_t n = ::write(2, text, sizeof text - 1);
    std::signal(SIGXCPU, SIG_DFL);
    std::raise(SIGXCPU);
}

void ProzessorzeitBegrenzen()
{
    rlimit grenze{};
    if (::getrlimit(RLIMIT_CPU, &grenze) != 0)
        return;
    grenze.rlim_cur = std::min(grenze.rlim_cur, ProzessorSekunden);
    std::signal(SIGXCPU, prozessorzeitAufgebraucht);
    ::setrlimit(RLIMIT_CPU, &grenze);
}

}  // namespace

int main(int argc, char** argv)
{
    // Before anything may start a thread.
    EigenenEinhängeraumBetreten();
    ProzessorzeitBegrenzen();
    OffscreenWennNichtGesetzt();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    TestlaufEinrichten();
    return RUN_ALL_TESTS();
}
