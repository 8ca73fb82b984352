/*
 * Swaps the checked writer's file calls through Prüfnähte::dateiaufrufe: Schreibfehler makes one
 * chosen call fail after a count of successes, optionally only for one folder, and Quote caps the
 * bytes written below a folder. Each copies the current calls, replaces one and keeps the Eingriff
 * in an optional for as long as it lives. KleinesDateisystem mounts a small tmpfs,
 * AlsAndererNutzer switches the thread's file-system ids to "nobody", and SchreibgeschuetzteDatei
 * leaves a file at mode 0444.
 */
#include "support/Schreibfehler.h"

#include "support/Einhaengeraum.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/fsuid.h>
#include <unistd.h>
#include <sys/mount.h>

namespace {

// Resolves a descriptor to its path through the /proc/self/fd link; a descriptor that is not open
// gives an empty text.
QString nameVon(int fd)
{
    return QFile::symLinkTarget(QStringLiteral("/proc/self/fd/") + QString::number(fd));
}

// The path of name in the folder open as ordner (the writer's calls act on folder descriptors).
QString nameIn(int ordner, const char* name)
{
    const QString n = QFile::decodeName(name);
    // Names relative to the working folder and absolute names stay as given; others are joined to
    // the folder's resolved path.
    return ordner == AT_FDCWD || n.startsWith(u'/') ? n : nameVon(ordner) + u'/' + n;
}

}  // namespace

Schreibfehler::Schreibfehler(Schritt schritt, int fehlernummer, int erfolgreiche, const QString& nurIn)
    : m_erfolgreiche(erfolgreiche)
{
    Dateiaufrufe a = *Prüfnähte::dateiaufrufe;
    // An existing folder is compared by its canonical path, one not made yet by its cleaned
    // absolute path, so its files match by name.
    const QString ordner = nurIn.isEmpty()                              ? QString()
                           : QFileInfo::exists(nurIn)                   ? QFileInfo(nurIn).canonicalFilePath()
                                                                        : QDir::cleanPath(QFileInfo(nurIn).absoluteFilePath());
    const auto betrifft = [ordner](const QString& pfad) {
        const QFileInfo f(pfad);
        // Only the folder itself or files right in it match: a file two levels down has a parent
        // that resolves to another folder.
        return ordner.isEmpty() || QDir::cleanPath(f.absoluteFilePath()) == ordner
               || QFileInfo(f.absolutePath()).canonicalFilePath() == ordner;
    };
    // With erfolgreiche 2 the first two matching calls pass, and the third and every later one
    // fail with the error number, each counted in fehlgeschlagen.
    const auto scheitert = [this, fehlernummer, betrifft](const QString& pfad) {
        if (!betrifft(pfad))
            return false;
        if (m_erfolgreiche > 0) {
            --m_erfolgreiche;
            return false;
        }
        ++fehlgeschlagen;
        errno = fehlernummer;
        return true;
    };
    // Calls that are let through go to a default-constructed Dateiaufrufe, not to those installed
    // before, so an earlier replacement of the same call is bypassed.
    const Dateiaufrufe system;
    switch (schritt) {
    case Schritt::Öffnen:
        a.öffnen = [=](int o, const char* p, int f, mode_t m) {
            return scheitert(nameIn(o, p)) ? -1 : system.öffnen(o, p, f, m);
        };
        break;
    case Schritt::Schreiben:
        a.schreiben = [=](int fd, const void* d, size_t n) -> ssize_t { return scheitert(nameVon(fd)) ? -1 : system.schreiben(fd, d, n); };
        break;
    case Schritt::Datensync:
        a.datensync = [=](int fd) { return scheitert(nameVon(fd)) ? -1 : system.datensync(fd); };
        break;
    case Schritt::Umbenennen:
        // A rename is judged by its target name, not its source.
        a.umbenennen = [=](int vo, const char* v, int no, const char* n) {
            return scheitert(nameIn(no, n)) ? -1 : system.umbenennen(vo, v, no, n);
        };
        break;
    case Schritt::Ordnersync:
        a.ordnersync = [=](int fd) { return scheitert(nameVon(fd)) ? -1 : system.ordnersync(fd); };
        break;
    }
    m_eingriff.emplace(Prüfnähte::dateiaufrufe, std::move(a));
}

Schreibfehler::~Schreibfehler() = default;

void Schreibfehler::inStücken(size_t höchstens)
{
    Dateiaufrufe a = *Prüfnähte::dateiaufrufe;
    // The current write is copied before the reset, so the pieces still pass through this object's
    // failing write; with höchstens 4096 a write of 10000 bytes returns at most 4096 and the
    // writer must go on.
    a.schreiben = [schreiben = a.schreiben, höchstens](int fd, const void* d, size_t n) {
        return schreiben(fd, d, std::min(n, höchstens));
    };
    m_eingriff.reset();
    m_eingriff.emplace(Prüfnähte::dateiaufrufe, std::move(a));
}

qint64 Quote::Belegt(const QString& ordner)
{
    qint64 summe = 0;
    QDirIterator alle(ordner, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (alle.hasNext())
        summe += alle.nextFileInfo().size();
    return summe;
}

Quote::Quote(const QString& ordner, qint64 höchstens)
{
    // Canonical, because nameVon yields resolved paths; the trailing slash keeps a sibling such as
    // "/tmp/a2" out of "/tmp/a".
    const QString wurzel = QFileInfo(ordner).canonicalFilePath() + u'/';
    Dateiaufrufe a = *Prüfnähte::dateiaufrufe;
    a.schreiben = [this, wurzel, höchstens, schreiben = a.schreiben](int fd, const void* d, size_t n) -> ssize_t {
        if (!nameVon(fd).startsWith(wurzel))
            return schreiben(fd, d, n);
        // The tree is summed on every write: with höchstens 100 and 70 bytes used, a write of 50
        // takes 30, and the next one fails with EDQUOT.
        const qint64 rest = höchstens - Belegt(wurzel);
        if (rest <= 0) {
            ++abgewiesen;
            errno = EDQUOT;
            return -1;
        }
        return schreiben(fd, d, std::min<size_t>(n, size_t(rest)));
    };
    m_eingriff.emplace(Prüfnähte::dateiaufrufe, std::move(a));
}

Quote::~Quote() = default;

const char* Schreibfehler::Name(Schritt schritt)
{
    switch (schritt) {
    case Schritt::Öffnen: return "open";
    case Schritt::Schreiben: return "write";
    case Schritt::Datensync: return "fdatasync";
    case Schritt::Umbenennen: return "rename";
    case Schritt::Ordnersync: return "fsync folder";
    }
    // Reached only for a value outside the enumeration.
    return "";
}

KleinesDateisystem::KleinesDateisystem(const char* größe)
{
    // A non-empty reason why mounting is refused here becomes grund, and nothing is mounted.
    if (!EinhängenVerwehrt().isEmpty()) {
        m_grund = EinhängenVerwehrt();
        return;
    }
    if (!m_ordner.isValid()) {
        m_grund = QStringLiteral("kein temporärer Ordner");
        return;
    }
    // The size goes into the mount options: "64k" gives "size=64k".
    if (::mount("tmpfs", QFile::encodeName(m_ordner.path()).constData(), "tmpfs", 0, (QByteArray("size=") + größe).constData())
        != 0)
        m_grund = QStringLiteral("tmpfs: ") + QString::fromLocal8Bit(std::strerror(errno));
}

KleinesDateisystem::~KleinesDateisystem()
{
    // MNT_DETACH detaches even while files are open, before the member QTemporaryDir removes its
    // folder after this body.
    if (bereit())
        ::umount2(QFile::encodeName(m_ordner.path()).constData(), MNT_DETACH);
}

void KleinesDateisystem::füllen()
{
    QFile f(pfad(QStringLiteral("voll")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const QByteArray block(1024, 'v');
    // Unbuffered, each 1 KiB block reaches the file system at once; the loop ends at the first
    // short or failed write, when the disk is full.
    while (f.write(block) == block.size()) {
    }
}

bool AlsAndererNutzer::Ids(uid_t& uid, gid_t& gid)
{
    // False when the system has no user "nobody".
    const passwd* p = ::getpwnam("nobody");
    if (!p)
        return false;
    uid = p->pw_uid;
    gid = p->pw_gid;
    return true;
}

// The file-system ids belong to the thread: the rest of the test process stays root.
AlsAndererNutzer::AlsAndererNutzer()
{
    uid_t uid = 0;
    gid_t gid = 0;
    // Only a process with effective uid 0 tries the switch.
    if (::geteuid() != 0 || !Ids(uid, gid))
        return;
    ::setfsgid(gid);
    ::setfsuid(uid);
    // setfsuid returns the previous fsuid and changes nothing for an invalid id, so -1 reads back
    // the current one to check that the switch took; when it did not, both ids go back to root.
    m_bereit = ::setfsuid(uid_t(-1)) == int(uid);
    if (!m_bereit) {
        ::setfsuid(0);
        ::setfsgid(0);
    }
}

AlsAndererNutzer::~AlsAndererNutzer()
{
    if (m_bereit) {
        ::setfsuid(0);
        ::setfsgid(0);
    }
}

void SchreibgeschuetzteDatei(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    // Owner write is given first, so an existing read-only file can be opened and truncated before
    // every write permission is taken.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(inhalt);
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
}
