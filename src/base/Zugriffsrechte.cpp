/*
 * Answers who the process is to the file system and what a user may do with a file. It draws on
 * the account and group databases, the access list held in an extended attribute, and the kernel's
 * own access check. Group membership and the private-group test read getpwuid, getgrgid and
 * getgrouplist. The private-group answer is cached per uid/gid pair under a mutex for the life of
 * the process, so later account changes are not seen. The folder and write checks compare owners
 * against the file-system uid that Dateinutzer reads.
 */
#include "base/Zugriffsrechte.h"

#include <QHash>
#include <QList>

#include <mutex>

#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

bool inGruppe(uid_t uid, gid_t gid)
{
    const passwd* p = ::getpwuid(uid);
    if (!p)
        return false;
    const QByteArray name(p->pw_name);
    int anzahl = 64;
    QList<gid_t> gruppen(anzahl);
    // When the buffer is too small, getgrouplist returns -1 and sets anzahl to the count it needs;
    // the list grows and the call is retried. The primary group is included.
    while (::getgrouplist(name.constData(), p->pw_gid, gruppen.data(), &anzahl) < 0)
        gruppen.resize(anzahl);
    return gruppen.first(anzahl).contains(gid);
}

// Whether the group gid holds no one but the user uid: it is his primary group, no other account
// has it as its primary group, and it lists no other member.
bool nurSeineGruppe(uid_t uid, gid_t gid)
{
    static std::mutex sperre;
    static QHash<quint64, bool> bekannt;
    // Packs both 32-bit ids into one key.
    const quint64 schlüssel = (quint64(uid) << 32) | quint64(gid);
    const std::lock_guard halten(sperre);
    if (const auto it = bekannt.constFind(schlüssel); it != bekannt.cend())
        return *it;
    bool nur = false;
    if (const passwd* p = ::getpwuid(uid); p && p->pw_gid == gid) {
        const QByteArray name(p->pw_name);
        nur = true;
        if (const group* g = ::getgrgid(gid))
            for (char** mitglied = g->gr_mem; nur && *mitglied; ++mitglied)
                nur = name == *mitglied;
        ::setpwent();
        // setpwent rewinds the account list. The walk stops at the first other account whose
        // primary group is gid.
        while (const passwd* anderer = nur ? ::getpwent() : nullptr)
            nur = anderer->pw_uid == uid || anderer->pw_gid != gid;
        ::endpwent();
    }
    bekannt.insert(schlüssel, nur);
    return nur;
}

const char Zugriffsliste[] = "system.posix_acl_access";

bool keineListe(int fehler)
{
    return fehler == ENODATA || fehler == ENOTSUP || fehler == EOPNOTSUPP;
}

}  // namespace

bool ListeLässtSchreiben(const char* pfad, mode_t modus)
{
    if (!(modus & S_IWGRP))
        return false;
    const ssize_t n = ::getxattr(pfad, Zugriffsliste, nullptr, 0);
    // With size 0, getxattr only asks for the size, so a value above 0 means a list exists. An
    // error other than "no list" or "not supported" counts as a list, so the answer leans to
    // "writable".
    return n > 0 || (n < 0 && !keineListe(errno));
}

bool SchreibtNurDateinutzer(gid_t gruppe, mode_t modus)
{
    return (modus & S_IWOTH) == 0 && ((modus & S_IWGRP) == 0 || nurSeineGruppe(Dateinutzer(), gruppe));
}

Ordnerbefund EigenerOrdnerBefund(const struct stat& st)
{
    if (!S_ISDIR(st.st_mode))
        return Ordnerbefund::KeinOrdner;
    if (st.st_uid != Dateinutzer())
        return Ordnerbefund::Fremd;
    return SchreibtNurDateinutzer(st.st_gid, st.st_mode) ? Ordnerbefund::Eigen : Ordnerbefund::Offen;
}

uid_t Dateinutzer()
{
    return uid_t(::setfsuid(uid_t(-1)));  // an invalid id changes nothing and gives the current one
}

QString Benutzername(uid_t uid)
{
    const passwd* p = ::getpwuid(uid);
    return p ? QString::fromLocal8Bit(p->pw_name) : QString::number(uid);
}

QString Gruppenname(gid_t gid)
{
    const group* g = ::getgrgid(gid);
    return g ? QString::fromLocal8Bit(g->gr_name) : QString::number(gid);
}

bool Darf(uid_t nutzer, uid_t besitzer, gid_t gruppe, mode_t modus, mode_t recht)
{
    if (nutzer == 0)
        return true;
    // The matching class's bits are shifted down to the low three. For mode 0640 and a group
    // member asking 4: 0640 >> 3 leaves 4 in the low bits, so the answer is true. An owner is
    // judged by the owner bits alone.
    const mode_t bits = nutzer == besitzer ? modus >> 6 : inGruppe(nutzer, gruppe) ? modus >> 3 : modus;
    return (bits & recht) == recht;
}

bool DarfZugreifen(int ordner, const char* name, int recht)
{
    // AT_EACCESS checks with the effective ids, not the real ones.
    return ::faccessat(ordner, name, recht, AT_EACCESS) == 0;
}

bool DarfSchreiben(int ordner, const char* name, mode_t modus)
{
    // 0222 is every write bit.
    if ((modus & 0222) == 0) {
        errno = EACCES;
        return false;
    }
    return DarfZugreifen(ordner, name, W_OK);
}
