#include <gtest/gtest.h>

#include <QThreadPool>

#include <csignal>
#include <ctime>
#include <sys/wait.h>
#include <unistd.h>

#include "support/Fristen.h"
#include "support/Gabelung.h"
#include "support/ImKind.h"

namespace {

double eigeneProzessorSekunden()
{
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

}  // namespace

// A child is ended for the processor time it uses, not for the time it waits: one that waits
// (as on a busy machine, where it gets a small share of a core) ends by itself; one that works
// without end is stopped; one that waits for ever is ended by the hang guard.
TEST(Kindlauf, EndetNachProzessorzeitNichtNachUhrzeit)
{
    const struct {
        const char* name;
        std::function<QByteArray()> arbeit;
        int hängerMs;
        bool beendet, gestoppt, hing;
    } fälle[] = {
        // Under load a child gets a small share of a core: only the case that waits for ever
        // meets a short hang guard.
        {"waits longer than its processor time", [] { ::usleep(2000000); return QByteArray("fertig"); }, HängerMs,
         true, false, false},
        {"works without end",
         [] {
             while (eigeneProzessorSekunden() < 30) {
             }
             return QByteArray("fertig");
         },
         HängerMs, false, true, false},
        {"waits for ever", [] { for (;;) ::pause(); return QByteArray(); }, 4000, false, true, true},
    };
    for (const auto& f : fälle) {
        SCOPED_TRACE(f.name);
        Kindgrenzen grenzen;
        grenzen.prozessorMs = 500;
        grenzen.hängerMs = f.hängerMs;
        const Kindlauf lauf = ImKindLauf(f.arbeit, grenzen);
        EXPECT_EQ(lauf.beendet, f.beendet);
        EXPECT_EQ(lauf.gestoppt, f.gestoppt);
        EXPECT_EQ(lauf.hing, f.hing);
        EXPECT_FALSE(lauf.zuGroß);
        if (f.beendet) {
            EXPECT_EQ(lauf.antwort, "fertig");
        }
    }
}

// Threads of Qt's pool are alive after work in it, here for good (they never expire); the fork
// ends them first, so that the process has no other thread when it forks, and need not wait for
// them to expire (otherwise it is refused once the hang guard is out).
TEST(Kindlauf, GabelnEndetDiePoolfaeden)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    const struct Ablauf {
        QThreadPool* pool;
        int ms;
        ~Ablauf() { pool->setExpiryTimeout(ms); }
    } ablauf{pool, pool->expiryTimeout()};
    pool->setExpiryTimeout(-1);
    pool->start([] { ::usleep(1000); });
    pool->start([] { ::usleep(1000); });
    ASSERT_GT(AndereFäden(), 0);
    const pid_t kind = GabelnOhneFäden();
    ASSERT_GE(kind, 0);
    if (kind == 0)
        ::_exit(0);
    EXPECT_EQ(AndereFäden(), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}
