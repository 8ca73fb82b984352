#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <climits>
#include <unistd.h>

#include "support/Einhaengeraum.h"
#include "support/Fristen.h"
#include "support/Heimumzug.h"

namespace {

bool aufPlatteSchreiben(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly) && f.write(inhalt) == inhalt.size();
}

QByteArray vonPlatteLesen(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The mount namespace of a process as the kernel names it ("mnt:[4026531841]").
QByteArray mountNamensraum(qint64 pid)
{
    char ziel[PATH_MAX] = {};
    const ssize_t n = ::readlink(QByteArray("/proc/" + QByteArray::number(pid) + "/ns/mnt").constData(), ziel, sizeof ziel - 1);
    return n > 0 ? QByteArray(ziel, int(n)) : QByteArray();
}

// Whether the process has become the program it was to start (unshare and nsenter run it in place).
bool istNun(qint64 pid, const QByteArray& name)
{
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    return comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == name;
}

}  // namespace

// A home mounted again through another loop device shows what was written and deleted on it just
// before, although another process made a mount namespace while the first mount was live, as a
// sandbox or a test under "unshare -m" does: made from the namespace the test program was started
// in, it holds no copy of the test's mount. One made from within the test program's own namespace
// does; then the move stops before it mounts the disk a second time and says why, as a second live
// instance of the file system would miss the first one's unwritten changes.
TEST(Heimumzug, NeuEingehaengtSiehtDieLetztenAenderungenNebenEinemFremdenNamensraum)
{
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    const QString nsenter = QStandardPaths::findExecutable(QStringLiteral("nsenter"));
    if (unshare.isEmpty() || nsenter.isEmpty())
        GTEST_SKIP() << "kein unshare oder nsenter";
    struct Fall {
        const char* name;
        bool ausDemStartraum;  // else from the test program's own namespace
    };
    const Fall fälle[] = {
        {"aus dem Namensraum des Starts", true},
        {"aus dem eigenen Namensraum des Testprogramms", false},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        Heimumzug umzug(Heimumzug::Art::NeuEingehaengt);
        if (!umzug.bereit())
            GTEST_SKIP() << qPrintable(umzug.grund());
        const QString journal = QDir(umzug.heim()).filePath(QStringLiteral("Projektverwaltung.db-journal"));
        const QString arbeit = QDir(umzug.heim()).filePath(QStringLiteral("Arbeitsdatei"));
        // The journal lies on the disk itself; what follows is only in the live file system.
        ASSERT_TRUE(aufPlatteSchreiben(journal, QByteArray(4096, 'j')));
        ::sync();

        QProcess fremd;
        const QStringList schlafen = {QStringLiteral("-m"), QStringLiteral("sleep"), QStringLiteral("600")};
        if (f.ausDemStartraum)
            fremd.start(nsenter, QStringList{QStringLiteral("--mount=") + Ausgangsraum(), QStringLiteral("--"), unshare} + schlafen);
        else
            fremd.start(unshare, schlafen);
        ASSERT_TRUE(fremd.waitForStarted(HängerMs)) << qPrintable(fremd.errorString());
        const QDeadlineTimer frist(HängerMs);
        while (!istNun(fremd.processId(), "sleep") && fremd.state() == QProcess::Running && !frist.hasExpired())
            QThread::msleep(10);
        ASSERT_TRUE(istNun(fremd.processId(), "sleep")) << fremd.readAllStandardError().constData();
        ASSERT_NE(mountNamensraum(fremd.processId()), mountNamensraum(::getpid()));

        ASSERT_TRUE(QFile::remove(journal));
        ASSERT_TRUE(aufPlatteSchreiben(arbeit, "zuletzt geschrieben"));
        if (f.ausDemStartraum) {
            ASSERT_TRUE(umzug.umziehen()) << qPrintable(umzug.grund());
            EXPECT_FALSE(QFile::exists(QDir(umzug.heim()).filePath(QStringLiteral("Projektverwaltung.db-journal"))));
            EXPECT_EQ(vonPlatteLesen(QDir(umzug.heim()).filePath(QStringLiteral("Arbeitsdatei"))), "zuletzt geschrieben");
        } else {
            EXPECT_FALSE(umzug.umziehen());
            EXPECT_TRUE(umzug.grund().contains(QStringLiteral("noch eingehängt"))) << qPrintable(umzug.grund());
        }
        fremd.kill();
        fremd.waitForFinished(HängerMs);
    }
}
