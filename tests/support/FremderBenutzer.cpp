/*
 * Prepares files and folders as another account, the user nobody, for tests run as root. Most
 * helpers first check NobodyMöglich and, as root, set modes or owners. They then fork a child
 * through GabelnOhneFäden that drops to nobody with WerdeNobody and does the foreign act, while
 * the parent waits and turns the child's exit status into a reason. FremderWechsler instead keeps
 * its child running until it is destroyed. ZugriffslisteFür builds the kernel's binary access list
 * by hand.
 */
#include "support/FremderBenutzer.h"
#include "support/Gabelung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

void FürAlleErreichbar(const QString& ordner)
{
    // Walks from the absolute folder up to, but not including, the root. A folder whose mode
    // cannot be read is skipped, and one that already has the others' search bit is left alone.
    for (QDir d(QDir(ordner).absolutePath()); !d.isRoot(); d.cdUp()) {
        struct stat st {};
        const QByteArray o = QFile::encodeName(d.absolutePath());
        // Only the search bit is added, keeping all other bits: 0700 becomes 0701, so nobody can
        // pass through but not list.
        if (::stat(o.constData(), &st) == 0 && !(st.st_mode & S_IXOTH))
            ::chmod(o.constData(), (st.st_mode & 07777) | S_IXOTH);
    }
}

bool NobodyMöglich(QString* grund)
{
    if (::geteuid() == 0 && ::getpwnam("nobody"))
        return true;
    if (grund)
        *grund = QStringLiteral("nur als root mit einem Benutzer nobody");
    return false;
}

bool WerdeNobody()
{
    const passwd* nobody = ::getpwnam("nobody");
    if (::geteuid() != 0 || !nobody)
        return false;
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    // Groups go first, then group ids, then user ids: once the user ids are nobody's, the process
    // may no longer change its groups or group ids.
    return ::setgroups(0, nullptr) == 0 && ::setresgid(gid, gid, gid) == 0 && ::setresuid(uid, uid, uid) == 0;
}

bool HalteLesesperreAlsNobody(const QByteArray& datei, off_t anfang, off_t länge)
{
    if (!WerdeNobody())
        return false;
    // The descriptor stays open, so the lock, which belongs to this process, lasts until the
    // process exits.
    const int fd = ::open(datei.constData(), O_RDONLY | O_CLOEXEC);
    struct flock sperre {};
    sperre.l_type = F_RDLCK;
    sperre.l_whence = SEEK_SET;
    sperre.l_start = anfang;
    sperre.l_len = länge;
    return fd >= 0 && ::fcntl(fd, F_SETLK, &sperre) == 0;
}

mode_t Rechte(const QString& pfad)
{
    struct stat st {};
    // mode_t(-1) has bits outside 07777, so the failure value can never equal real permission
    // bits.
    return ::stat(QFile::encodeName(pfad).constData(), &st) == 0 ? st.st_mode & 07777 : mode_t(-1);
}

bool FremdeLinksImTempOrdner(const QString& ordner, QString* grund)
{
    if (!NobodyMöglich(grund))
        return false;
    const QByteArray pfad = QFile::encodeName(QDir(ordner).absolutePath());
    if (::chmod(pfad.constData(), 01777) != 0) {
        *grund = QStringLiteral("chmod");
        return false;
    }
    // Only the parents need the search bit here, since the chmod above already gave ordner 01777.
    FürAlleErreichbar(QFileInfo(QString::fromLocal8Bit(pfad)).path());
    const pid_t kind = GabelnOhneFäden();
    if (kind < 0) {
        *grund = QStringLiteral("fork");
        return false;
    }
    if (kind == 0) {
        if (!WerdeNobody())
            ::_exit(1);
        char name[4096];
        // n from 0 to 0xFFFF covers all 65536 four-digit hexadecimal names, for example n = 255
        // gives $$00FF.tmp. Exit code 2 marks a failed link, 1 a failed switch to nobody.
        for (unsigned n = 0; n <= 0xFFFF; ++n) {
            std::snprintf(name, sizeof name, "%s/$$%04X.tmp", pfad.constData(), n);
            if (::symlink("/nirgendwo/kelvor-fremd", name) != 0)
                ::_exit(2);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(kind, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        *grund = QStringLiteral("Links als nobody nicht angelegt (%1)").arg(status);
        return false;
    }
    return true;
}

namespace {

// The folder shared without the sticky bit, reachable by everyone.
bool teile(const QString& ordner, QString* grund)
{
    if (!NobodyMöglich(grund))
        return false;
    if (::chmod(QFile::encodeName(ordner).constData(), 0777) != 0) {
        *grund = QStringLiteral("chmod");
        return false;
    }
    FürAlleErreichbar(ordner);
    return true;
}

// Puts a link to ziel at name, over whatever lies there, in one rename.
bool verlinke(const QByteArray& ziel, const QByteArray& name)
{
    // The link is made under a side name and renamed onto name, so name switches in one step and
    // is never missing. A side name left over from an earlier try is removed first because symlink
    // refuses an existing name.
    const QByteArray neu = name + ".fremd";
    ::unlink(neu.constData());
    return ::symlink(ziel.constData(), neu.constData()) == 0 && ::rename(neu.constData(), name.constData()) == 0;
}

}  // namespace

bool FremderLinkImGeteiltenOrdner(const QString& ordner, const QString& name, const QString& ziel, QString* grund)
{
    if (!teile(ordner, grund))
        return false;
    const QByteArray link = QFile::encodeName(QDir(ordner).filePath(name));
    const QByteArray z = QFile::encodeName(ziel);
    return AlsNobody([&] { return verlinke(z, link); }, grund);
}

bool AlsNobody(const std::function<bool()>& tat, QString* grund)
{
    if (!NobodyMöglich(grund))
        return false;
    const pid_t kind = GabelnOhneFäden();
    QString nichtGetan;
    // The child never returns from here; exit code 0 means it became nobody and tat returned true.
    if (kind == 0)
        ::_exit(WerdeNobody() && tat() ? 0 : 1);
    int status = 0;
    if (kind < 0)
        nichtGetan = QStringLiteral("fork");
    else if (::waitpid(kind, &status, 0) != kind || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        nichtGetan = QStringLiteral("als nobody nicht getan (%1)").arg(status);
    if (grund && !nichtGetan.isEmpty())
        *grund = nichtGetan;
    return nichtGetan.isEmpty();
}

bool FremderAblageordner(const QString& ordner, const QString& name, const QString& ziel, QString* grund)
{
    const passwd* nobody = ::getpwnam("nobody");
    if (!teile(ordner, grund))
        return false;
    // Ownership goes to nobody after the modes are set, which makes the folder the other account's
    // own.
    if (::chown(QFile::encodeName(ordner).constData(), nobody->pw_uid, nobody->pw_gid) != 0) {
        *grund = QStringLiteral("chown");
        return false;
    }
    return FremderLinkImGeteiltenOrdner(ordner, name, ziel, grund);
}

bool FremderLinkStattOrdner(const QString& ordner, const QString& ziel, QString* grund)
{
    if (!teile(QFileInfo(ordner).path(), grund))
        return false;
    const QByteArray o = QFile::encodeName(ordner);
    const QByteArray z = QFile::encodeName(ziel);
    // The user's folder is kept as <ordner>.alt, and the link is put in its place only if that
    // rename succeeded.
    return AlsNobody([&] { return ::rename(o.constData(), (o + ".alt").constData()) == 0 && ::symlink(z.constData(), o.constData()) == 0; },
                     grund);
}

bool FremdeDateiAuf(const QString& name, QString* grund)
{
    const QByteArray an = QFile::encodeName(name);
    const QByteArray fremd = QFile::encodeName(QFileInfo(name).path() + QStringLiteral("/fremd"));
    return AlsNobody(
        [&] {
            // O_EXCL makes a leftover fremd file fail the act instead of being reused.
            const int fd = ::open(fremd.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            const bool ok = fd >= 0 && ::write(fd, "fremd", 5) == 5;
            // close runs whenever open succeeded, before ok is looked at, so a short write still
            // closes the descriptor.
            return fd >= 0 && ::close(fd) == 0 && ok && ::rename(fremd.constData(), an.constData()) == 0;
        },
        grund);
}

FremderWechsler::FremderWechsler(const QString& ordner, const QString& name, const QStringList& ziele)
{
    QString grund;
    // On this early return, as for an empty ziele, m_pid stays -1, so bereit() is false and the
    // destructor kills nothing.
    if (!teile(ordner, &grund) || ziele.isEmpty())
        return;
    const QByteArray link = QFile::encodeName(QDir(ordner).filePath(name));
    QList<QByteArray> z;
    for (const QString& ziel : ziele)
        z << QFile::encodeName(ziel);
    const pid_t kind = GabelnOhneFäden();
    if (kind == 0) {
        if (!WerdeNobody())
            ::_exit(1);
        // Cycles the targets by index modulo their count: with three targets the link names 0, 1,
        // 2, 0 and so on. Only the destructor's SIGKILL ends this loop.
        for (qsizetype i = 0;; ++i)
            verlinke(z.at(i % z.size()), link);
    }
    // A failed fork stores -1 here, which bereit() and the destructor treat like no child.
    m_pid = kind;
}

FremderWechsler::~FremderWechsler()
{
    // Kills and then reaps the child, so it leaves no zombie behind.
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
}

bool ZugriffslisteFür(const QString& pfad, uid_t wer)
{
    struct Eintrag {
        quint16 art, rechte;
        quint32 id;
    };
    constexpr quint32 KeinId = 0xffffffffu;
    // The kernel's form of the list: a version, then the entries in the order of their kinds
    // (the owner, named users, the owning group, the mask, others).
    const Eintrag einträge[] = {{0x01, 7, KeinId}, {0x02, 7, quint32(wer)}, {0x04, 0, KeinId}, {0x10, 7, KeinId}, {0x20, 0, KeinId}};
    QByteArray liste;
    const quint32 version = 2;
    liste.append(reinterpret_cast<const char*>(&version), sizeof version);
    // Each entry takes 8 bytes (kind 2, permissions 2, id 4), so the 4-byte version and five
    // entries make 44 bytes.
    for (const Eintrag& e : einträge) {
        liste.append(reinterpret_cast<const char*>(&e.art), 2);
        liste.append(reinterpret_cast<const char*>(&e.rechte), 2);
        liste.append(reinterpret_cast<const char*>(&e.id), 4);
    }
    return ::setxattr(QFile::encodeName(pfad).constData(), "system.posix_acl_access", liste.constData(), size_t(liste.size()), 0)
           == 0;
}
