/*
 * Finds a group that the effective user may give his files and that holds another account, so that
 * a test's group write reaches someone else. Each public helper asks GeteilteGruppe afresh;
 * nothing is cached between calls.
 */
#include "support/Gruppen.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <grp.h>
#include <sys/stat.h>
#include <pwd.h>
#include <unistd.h>

namespace {

// Whether an account other than uid is in the group gid.
bool andereDarin(uid_t uid, gid_t gid)
{
    const passwd* ich = ::getpwuid(uid);
    const QByteArray name = ich ? QByteArray(ich->pw_name) : QByteArray();
    // Any listed member whose name differs from the user's counts; with no passwd entry for uid
    // the name is empty and every listed member counts.
    if (const group* g = ::getgrgid(gid))
        for (char** mitglied = g->gr_mem; *mitglied; ++mitglied)
            if (name != *mitglied)
                return true;
    // Accounts whose primary group this is are not listed in gr_mem, so the password database is
    // scanned as well.
    bool andere = false;
    ::setpwent();
    while (const passwd* p = ::getpwent())
        if (p->pw_uid != uid && p->pw_gid == gid) {
            andere = true;
            break;
        }
    ::endpwent();
    return andere;
}

}  // namespace

std::optional<gid_t> GeteilteGruppe()
{
    const uid_t uid = ::geteuid();
    if (uid == 0) {
        // root may give a file any group: that of "nobody", which other accounts share.
        const passwd* nobody = ::getpwnam("nobody");
        if (nobody && andereDarin(uid, nobody->pw_gid))
            return nobody->pw_gid;
        return std::nullopt;
    }
    // getgroups(0, nullptr) gives the count; the list is then cut to what the second call filled,
    // and the effective group is added because it need not be among them.
    QList<gid_t> gruppen(::getgroups(0, nullptr) + 1);
    gruppen.resize(::getgroups(int(gruppen.size()), gruppen.data()));
    gruppen << ::getegid();
    for (const gid_t g : std::as_const(gruppen))
        if (andereDarin(uid, g))
            return g;
    return std::nullopt;
}

bool InGeteilterGruppe(const QString& pfad)
{
    const std::optional<gid_t> gruppe = GeteilteGruppe();
    // uid_t(-1) leaves the owner as it is, and lchown changes a link itself rather than its
    // target.
    return gruppe && ::lchown(QFile::encodeName(pfad).constData(), uid_t(-1), *gruppe) == 0;
}

bool AndereDürfenSchreiben(const QString& pfad, mode_t modus)
{
    const mode_t mit = InGeteilterGruppe(pfad) ? modus : modus | S_IWOTH;
    return ::chmod(QFile::encodeName(pfad).constData(), mit) == 0;
}

bool EigeneGruppeIstPrivat()
{
    const passwd* ich = ::getpwuid(::geteuid());
    return ich && !andereDarin(ich->pw_uid, ich->pw_gid);
}
