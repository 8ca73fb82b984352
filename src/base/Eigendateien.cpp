#include "base/Eigendateien.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/Dateischreiber.h"
#include "base/Zugriffsrechte.h"

namespace {

constexpr qint64 MaxMarke = 512;
constexpr int Kennungslänge = 16;

QByteArray kennung(const QString& pfad) { return QFile::encodeName(pfad); }

QByteArray kopf() { return QByteArrayLiteral("Kelvor-Marke\n"); }

// The name by which a mark names what it marks: the last component of its path.
QByteArray nameVon(const QString& ziel)
{
    return QFile::encodeName(QFileInfo(QDir::cleanPath(ziel)).fileName());
}

QByteArray neueKennung()
{
    const quint64 zahl = QRandomGenerator::system()->generate64();
    return QByteArray::number(zahl, 16).rightJustified(Kennungslänge, '0').toUpper();
}

bool istKennung(const QByteArray& k)
{
    return k.size() == Kennungslänge
           && std::all_of(k.begin(), k.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

// The content of the mark open at fd when it is a regular file of this user with one link.
std::optional<QByteArray> liesOffen(int fd)
{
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

constexpr int Lesemodus = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

std::optional<QByteArray> lies(const QString& marke)
{
    return liesOffen(::open(kennung(marke).constData(), Lesemodus));
}

// The mark's content when ziel is this user's and not a link, and a folder besides writable by
// no one else. A mark inside the folder is read from the folder checked.
std::optional<QByteArray> liesFür(const QString& marke, const QString& ziel)
{
    const int fd = ::open(kennung(ziel).constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    const bool gefunden = ::fstat(fd, &st) == 0;
    const bool ordner = gefunden && S_ISDIR(st.st_mode);
    const bool eigen = gefunden && !S_ISLNK(st.st_mode) && st.st_uid == Dateinutzer()
                       && (!ordner || (st.st_mode & (S_IWGRP | S_IWOTH)) == 0);
    std::optional<QByteArray> inhalt;
    if (eigen) {
        const QFileInfo m(marke);
        const bool darin = ordner && QDir::cleanPath(m.absolutePath()) == QDir::cleanPath(QFileInfo(ziel).absoluteFilePath());
        inhalt = darin ? liesOffen(::openat(fd, kennung(m.fileName()).constData(), Lesemodus)) : lies(marke);
    }
    ::close(fd);
    return inhalt;
}

}  // namespace

namespace Eigendateien {

std::optional<Marke> Markieren(const QString& marke, const QString& ziel, const QByteArray& zusatz, QString* grund)
{
    const Marke neu{neueKennung(), zusatz};
    if (!SchreibeDatei(marke, kopf() + neu.kennung + '\n' + nameVon(ziel) + '\n' + zusatz + '\n', grund,
                       Schreibziel::Eigenablage))
        return std::nullopt;
    return neu;
}

std::optional<Marke> Gelesen(const QString& marke, const QString& ziel)
{
    const std::optional<QByteArray> inhalt = liesFür(marke, ziel);
    if (!inhalt || !inhalt->startsWith(kopf()) || !inhalt->endsWith('\n'))
        return std::nullopt;
    const QList<QByteArray> zeilen = inhalt->mid(kopf().size()).split('\n');
    // token, name, zusatz and the empty rest after the last line end
    if (zeilen.size() != 4 || !istKennung(zeilen[0]) || zeilen[1] != nameVon(ziel))
        return std::nullopt;
    return Marke{zeilen[0], zeilen[2]};
}

std::optional<QByteArray> Markiert(const QString& marke, const QString& ziel)
{
    const std::optional<Marke> m = Gelesen(marke, ziel);
    return m ? std::optional<QByteArray>(m->zusatz) : std::nullopt;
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
