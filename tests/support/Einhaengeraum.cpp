/*
 * Moves the test program into a mount namespace of its own, or records why it could not.
 * EigenenEinhängeraumBetreten checks, in turn, for root, a single thread, a handle on the starting
 * namespace, unshare and private propagation. The first step that fails leaves its reason in the
 * shared string that EinhängenVerwehrt returns, and only full success clears it. The descriptor in
 * ausgangsraum lets Ausgangsraum name the starting namespace after the switch.
 */
#include "support/Einhaengeraum.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

QString& verwehrt()
{
    // The refusal stands from the start, so a program that never calls the entry mounts nothing.
    static QString grund = QStringLiteral("der Testlauf hat keinen eigenen Mount-Namensraum betreten");
    return grund;
}

int ausgangsraum = -1;

// The threads of this process, as the kernel counts them; 0 when unknown.
int fäden()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (QByteArray zeile = status.readLine(); !zeile.isEmpty(); zeile = status.readLine())
        if (zeile.startsWith("Threads:"))
            return zeile.mid(8).trimmed().toInt();
    return 0;
}

QString fehler(const char* schritt)
{
    return QString::fromUtf8(schritt) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

}  // namespace

void EigenenEinhängeraumBetreten()
{
    if (::geteuid() != 0) {
        verwehrt() = QStringLiteral("einhängen nur als root");
        return;
    }
    const int anzahl = fäden();
    if (anzahl != 1) {
        verwehrt() = QStringLiteral("kein eigener Mount-Namensraum: der Testlauf hatte schon %1 Fäden").arg(anzahl);
        return;
    }
    // This is opened before unshare: afterwards /proc/self/ns/mnt names the new namespace, while
    // this descriptor still names the old one.
    ausgangsraum = ::open("/proc/self/ns/mnt", O_RDONLY | O_CLOEXEC);
    if (ausgangsraum < 0) {
        verwehrt() = fehler("/proc/self/ns/mnt");
        return;
    }
    if (::unshare(CLONE_NEWNS) != 0) {
        verwehrt() = fehler("unshare(CLONE_NEWNS)");
        return;
    }
    // A copy of the namespace above shares its mounts' propagation: made private, nothing
    // mounted here reaches any other namespace, nor anything mounted there this one.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        verwehrt() = fehler("mount --make-rprivate /");
        return;
    }
    verwehrt().clear();
}

const QString& EinhängenVerwehrt()
{
    return verwehrt();
}

QString Ausgangsraum()
{
    // Without the descriptor the process never left its namespace, so its own namespace is the
    // starting one.
    if (ausgangsraum < 0)
        return QStringLiteral("/proc/%1/ns/mnt").arg(::getpid());
    return QStringLiteral("/proc/%1/fd/%2").arg(::getpid()).arg(ausgangsraum);
}
