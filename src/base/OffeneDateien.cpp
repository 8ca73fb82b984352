/*
 * Finds which of the given files are open by comparing file identities with every descriptor
 * listed under /proc. The given paths are first reduced to regular files and their identities,
 * with links not followed, so the names under /proc need not match. Each process's fd folder is
 * opened relative to /proc, and each entry is stat-ed through its link to the real file.
 */
#include "base/OffeneDateien.h"

#include <QFile>

#include "base/Dateiidentitaet.h"

#include <cctype>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Eigendateien {

QStringList Geöffnet(const QStringList& dateien)
{
    struct Gesucht {
        Dateiidentitaet datei;
        QString pfad;
    };
    std::vector<Gesucht> gesucht;
    for (const QString& d : dateien) {
        struct stat st {};
        if (::lstat(QFile::encodeName(d).constData(), &st) == 0 && S_ISREG(st.st_mode))
            gesucht.push_back({Dateiidentitaet::Von(st), d});
    }
    // With no regular file among them, nothing can be open, so /proc is not read.
    if (gesucht.empty())
        return {};
    DIR* prozesse = ::opendir("/proc");
    if (!prozesse)
        return dateien;
    QStringList offen;
    while (const dirent* p = ::readdir(prozesse)) {
        if (!std::isdigit(static_cast<unsigned char>(p->d_name[0])))
            continue;
        // A process that ended meanwhile, or one of another user's, has no folder to read.
        const int fds = ::openat(::dirfd(prozesse), (QByteArray(p->d_name) + "/fd").constData(),
                                 O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fds < 0)
            continue;
        DIR* liste = ::fdopendir(fds);
        if (!liste) {
            ::close(fds);
            continue;
        }
        while (const dirent* f = ::readdir(liste)) {
            struct stat st {};
            // fstatat without AT_SYMLINK_NOFOLLOW follows the fd link to the open file itself. A
            // socket or pipe fails S_ISREG and is skipped.
            if (f->d_name[0] == '.' || ::fstatat(::dirfd(liste), f->d_name, &st, 0) != 0 || !S_ISREG(st.st_mode))
                continue;
            const Dateiidentitaet datei = Dateiidentitaet::Von(st);
            for (const Gesucht& g : gesucht)
                if (g.datei == datei && !offen.contains(g.pfad))
                    offen << g.pfad;
        }
        ::closedir(liste);
    }
    ::closedir(prozesse);
    return offen;
}

}  // namespace Eigendateien
