/*
 * Builds file identities from stat or statx results, asked of an open descriptor or of a name
 * relative to a folder, and compares them. Birth time counts only when both sides carry one.
 */
#include "base/Dateiidentitaet.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

bool Dateiidentitaet::operator==(const Dateiidentitaet& andere) const
{
    if (gerät != andere.gerät || knoten != andere.knoten)
        return false;
    // If either side lacks a birth time, because it came from plain stat or from a file system
    // without one, device and inode alone decide.
    return !geburtBekannt() || !andere.geburtBekannt()
           || (geburtSek == andere.geburtSek && geburtNs == andere.geburtNs);
}

Dateiidentitaet Dateiidentitaet::Von(const struct stat& st)
{
    return {quint64(st.st_dev), quint64(st.st_ino)};
}

Dateiidentitaet Dateiidentitaet::Von(const struct statx& st)
{
    Dateiidentitaet d{quint64(makedev(st.stx_dev_major, st.stx_dev_minor)), quint64(st.stx_ino)};
    if (st.stx_mask & STATX_BTIME) {
        d.geburtSek = st.stx_btime.tv_sec;
        d.geburtNs = st.stx_btime.tv_nsec;
    }
    return d;
}

Dateiidentitaet Dateiidentitaet::VonDeskriptor(int fd)
{
    struct statx st {};
    // With AT_EMPTY_PATH, statx asks about the descriptor itself. A negative fd or a failed call
    // yields the default identity, which gültig() rejects.
    if (fd < 0 || ::statx(fd, "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &st) != 0)
        return {};
    return Von(st);
}

Dateiidentitaet Dateiidentitaet::VonPfad(const QByteArray& pfad, bool linksFolgen)
{
    return VonPfad(AT_FDCWD, pfad, linksFolgen);
}

Dateiidentitaet Dateiidentitaet::VonPfad(int ordner, const QByteArray& name, bool linksFolgen)
{
    struct statx st {};
    if (name.isEmpty()
        || ::statx(ordner, name.constData(), linksFolgen ? 0 : AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &st)
               != 0)
        return {};
    return Von(st);
}
