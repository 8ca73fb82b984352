#include "base/Eigendateien.h"

#include "base/Dateiidentitaet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/Dateischreiber.h"
#include "base/Zugriffsrechte.h"

namespace {

constexpr qint64 MaxMarke = 512;

QByteArray kennung(const QString& pfad) { return QFile::encodeName(pfad); }

QByteArray kopf() { return QByteArrayLiteral("Kelvor-Marke\n"); }

// What names a file: its device and inode, and its birth time where the file system keeps one,
// so that a file made later in the place of a deleted one is another. Nothing for a link or a
// file of another user.
std::optional<QByteArray> identität(const QString& pfad)
{
    struct statx st {};
    if (::statx(AT_FDCWD, kennung(pfad).constData(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &st) != 0
        || S_ISLNK(st.stx_mode) || st.stx_uid != Dateinutzer())
        return std::nullopt;
    return Dateiidentitaet::Von(st).Text();
}

// The content of marke when it is a regular file of this user with one link.
std::optional<QByteArray> lies(const QString& marke)
{
    const int fd = ::open(kennung(marke).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    QByteArray inhalt;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == Dateinutzer() && st.st_nlink == 1
        && st.st_size <= MaxMarke) {
        inhalt.resize(MaxMarke + 1);
        const ssize_t n = ::read(fd, inhalt.data(), inhalt.size());
        inhalt.resize(n < 0 ? 0 : n);
    }
    ::close(fd);
    if (inhalt.isEmpty() || inhalt.size() > MaxMarke)
        return std::nullopt;
    return inhalt;
}

}  // namespace

namespace Eigendateien {

bool Markieren(const QString& marke, const QString& ziel, const QByteArray& zusatz, QString* grund)
{
    errno = 0;
    const std::optional<QByteArray> id = identität(ziel);
    if (!id) {
        if (grund)
            *grund = QString::fromLocal8Bit(std::strerror(errno ? errno : EPERM));
        return false;
    }
    return SchreibeDatei(marke, kopf() + *id + '\n' + zusatz + '\n', grund, Schreibziel::Eigenablage);
}

std::optional<QByteArray> Markiert(const QString& marke, const QString& ziel)
{
    const std::optional<QByteArray> id = identität(ziel);
    if (!id)
        return std::nullopt;
    const std::optional<QByteArray> inhalt = lies(marke);
    const QByteArray erwartet = kopf() + *id + '\n';
    if (!inhalt || !inhalt->startsWith(erwartet) || !inhalt->endsWith('\n'))
        return std::nullopt;
    const QByteArray zusatz = inhalt->mid(erwartet.size(), inhalt->size() - erwartet.size() - 1);
    if (zusatz.contains('\n'))
        return std::nullopt;
    return zusatz;
}

bool IstMarke(const QString& marke)
{
    const std::optional<QByteArray> inhalt = lies(marke);
    return inhalt && inhalt->startsWith(kopf());
}

QString MarkeVon(const QString& datei)
{
    return datei + QStringLiteral(".marke");
}

Eigen Gehört(const QString& pfad)
{
    if (IstMarke(pfad) || Markiert(MarkeVon(pfad), pfad))
        return Eigen::Datei;
    const QString ordner = QFileInfo(pfad).absolutePath();
    return Markiert(QDir(ordner).filePath(Ordnermarkenname), ordner) ? Eigen::ImOrdner : Eigen::Nein;
}

}  // namespace Eigendateien
