/*
 * Names temporary files beside a target and removes the ones a run left behind. NeuerName appends
 * ".kelvor-", six random letters or digits and ".tmp", and Muster matches that same shape as a
 * regular expression. EntferneReste lists the folder through its descriptor and passes each name
 * of exactly that shape to EntferneRest. EntferneRest removes the entry only if it is a regular
 * file owned by this user and old enough.
 */
#include "base/Tempdateien.h"

#include <QRandomGenerator>

#include "base/Zugriffsrechte.h"

#include <algorithm>
#include <cctype>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray zufallsteil()
{
    static const char zeichen[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray s;
    for (int i = 0; i < 6; ++i)
        s += zeichen[QRandomGenerator::global()->bounded(int(sizeof zeichen - 1))];
    return s;
}

}  // namespace

namespace Tempdateien {

QByteArray NeuerName(const QByteArray& name)
{
    return name + ".kelvor-" + zufallsteil() + ".tmp";
}

const QString& Muster()
{
    static const QString muster = QStringLiteral("^.+\\.kelvor-[A-Za-z0-9]{6}\\.tmp$");
    return muster;
}

void EntferneReste(int ordner, const QByteArray& name)
{
    const QByteArray vorne = name + ".kelvor-";
    // Opening "." relative to ordner gives a second descriptor, which fdopendir takes over and
    // closedir later closes, so the caller's ordner stays open; if fdopendir fails, the descriptor
    // is closed here.
    const int fd = ::openat(ordner, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* liste = fd < 0 ? nullptr : ::fdopendir(fd);
    if (!liste) {
        if (fd >= 0)
            ::close(fd);
        return;
    }
    while (const dirent* e = ::readdir(liste)) {
        const QByteArray eintrag(e->d_name);
        // The 10 is the six random characters plus ".tmp"; for name "a.db" the prefix
        // "a.db.kelvor-" has 12 bytes, so a match must have 22.
        if (eintrag.size() != vorne.size() + 10 || !eintrag.startsWith(vorne) || !eintrag.endsWith(".tmp"))
            continue;
        const QByteArray teil = eintrag.mid(vorne.size(), 6);
        if (!std::all_of(teil.begin(), teil.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
            continue;
        // With vor left at 0, any age qualifies; a failed removal is ignored and the listing goes
        // on.
        EntferneRest(::dirfd(liste), e->d_name);
    }
    ::closedir(liste);
}

bool EntferneRest(int ordner, const char* name, qint64 vor)
{
    struct stat st {};
    // AT_SYMLINK_NOFOLLOW makes a link that carries the name fail S_ISREG, so the link is left in
    // place.
    return ::fstatat(ordner, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) && st.st_uid == Dateinutzer()
           && (vor == 0 || st.st_mtim.tv_sec < vor) && ::unlinkat(ordner, name, 0) == 0;
}

}  // namespace Tempdateien
