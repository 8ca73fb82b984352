// Forks a process whose Qt pool threads have just done image work, 1,000 times, and counts the
// children that do not end: each child allocates and ends at once, so one that is still there
// after a minute waits on a lock an ended thread held at the fork. With --roh, for comparison,
// the pool's threads stay alive at the fork (plain fork()).
#include <QApplication>
#include <QImage>
#include <QPainter>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <csignal>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "support/Gabelung.h"

namespace {

// Smooth scaling and painting of a large image spread over the global thread pool.
void bildarbeit(int n)
{
    QImage bild(800, 600, QImage::Format_ARGB32_Premultiplied);
    bild.fill(QColor(n % 256, 80, 160));
    QPainter p(&bild);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(0, 0, 800, 600), bild.scaled(500, 400, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    p.end();
}

// The child ended within the guard.
bool endet(pid_t kind)
{
    for (int i = 0; i < 60000; ++i) {
        int status = 0;
        if (::waitpid(kind, &status, WNOHANG) == kind)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ::kill(kind, SIGKILL);
    ::waitpid(kind, nullptr, 0);
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool roh = argc > 1 && std::strcmp(argv[1], "--roh") == 0;
    const int anzahl = 1000;
    int hängend = 0, verweigert = 0;
    for (int n = 0; n < anzahl; ++n) {
        bildarbeit(n);
        const pid_t kind = roh ? ::fork() : GabelnOhneFäden();
        if (kind < 0) {
            ++verweigert;
            continue;
        }
        if (kind == 0) {
            std::vector<std::unique_ptr<std::string>> viele;
            for (int i = 0; i < 1000; ++i)
                viele.push_back(std::make_unique<std::string>(size_t(64 + i), 'x'));
            ::_exit(0);
        }
        if (!endet(kind))
            ++hängend;
    }
    std::printf("%s: %d forks, %d children hung, %d forks refused\n", roh ? "fork()" : "GabelnOhneFäden()", anzahl,
                hängend, verweigert);
    return hängend == 0 && verweigert == 0 ? 0 : 1;
}
