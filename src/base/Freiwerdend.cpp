/*
 * Sums the allocated 512-byte blocks of regular files that have exactly one link; symlinks, files
 * with other names and paths that cannot be stat-ed add nothing.
 */
#include "base/Freiwerdend.h"

#include <QFile>

#include <sys/stat.h>

namespace Eigendateien {

qint64 Freiwerdend(const QStringList& dateien)
{
    qint64 summe = 0;
    for (const QString& d : dateien) {
        struct stat st {};
        if (::lstat(QFile::encodeName(d).constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1)
            summe += qint64(st.st_blocks) * 512;
    }
    return summe;
}

}  // namespace Eigendateien
