#include "base/Zugriffsrechte.h"

#include <QList>

#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/fsuid.h>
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
    while (::getgrouplist(name.constData(), p->pw_gid, gruppen.data(), &anzahl) < 0)
        gruppen.resize(anzahl);
    return gruppen.first(anzahl).contains(gid);
}

}  // namespace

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
    const mode_t bits = nutzer == besitzer ? modus >> 6 : inGruppe(nutzer, gruppe) ? modus >> 3 : modus;
    return (bits & recht) == recht;
}

bool DarfZugreifen(int ordner, const char* name, int recht)
{
    return ::faccessat(ordner, name, recht, AT_EACCESS) == 0;
}

bool DarfSchreiben(int ordner, const char* name, mode_t modus)
{
    if ((modus & 0222) == 0) {
        errno = EACCES;
        return false;
    }
    return DarfZugreifen(ordner, name, W_OK);
}
