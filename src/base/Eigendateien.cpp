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
#include "base/Eigenverzeichnis.h"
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

// How strictly a mark is read: as its own proof, or as one the record may prove.
enum class Lesart { Streng, Locker };

// The content of the mark open at fd when it is a regular file of this user, read strictly with
// one link.
std::optional<QByteArray> liesOffen(int fd, Lesart lesart)
{
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    QByteArray inhalt;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == Dateinutzer()
        && (st.st_nlink == 1 || lesart == Lesart::Locker) && st.st_size <= MaxMarke) {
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

std::optional<QByteArray> lies(const QString& marke, Lesart lesart)
{
    return liesOffen(::open(kennung(marke).constData(), Lesemodus), lesart);
}

// The mark's content when ziel is this user's and not a link, and, read strictly, a folder
// besides writable by no one else. A mark inside the folder is read from the folder checked.
std::optional<QByteArray> liesFür(const QString& marke, const QString& ziel, Lesart lesart)
{
    const int fd = ::open(kennung(ziel).constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    const bool gefunden = ::fstat(fd, &st) == 0;
    const bool ordner = gefunden && S_ISDIR(st.st_mode);
    const bool eigen = gefunden && !S_ISLNK(st.st_mode) && st.st_uid == Dateinutzer()
                       && (!ordner || lesart == Lesart::Locker || SchreibtNurDateinutzer(st.st_gid, st.st_mode));
    std::optional<QByteArray> inhalt;
    if (eigen) {
        const QFileInfo m(marke);
        const bool darin = ordner && QDir::cleanPath(m.absolutePath()) == QDir::cleanPath(QFileInfo(ziel).absoluteFilePath());
        inhalt = darin ? liesOffen(::openat(fd, kennung(m.fileName()).constData(), Lesemodus), lesart) : lies(marke, lesart);
    }
    ::close(fd);
    return inhalt;
}

// The mark in inhalt when it is one the program writes and names ziel.
std::optional<Eigendateien::Marke> zerlegt(const std::optional<QByteArray>& inhalt, const QString& ziel)
{
    if (!inhalt || !inhalt->startsWith(kopf()) || !inhalt->endsWith('\n'))
        return std::nullopt;
    const QList<QByteArray> zeilen = inhalt->mid(kopf().size()).split('\n');
    // token, name, zusatz and the empty rest after the last line end
    if (zeilen.size() != 4 || !istKennung(zeilen[0]) || zeilen[1] != nameVon(ziel))
        return std::nullopt;
    return Eigendateien::Marke{zeilen[0], zeilen[2]};
}

}  // namespace

namespace Eigendateien {

std::optional<Marke> Markieren(const QString& marke, const QString& ziel, const QByteArray& zusatz, QString* grund,
                               Nachweis nachweis)
{
    const Marke neu{neueKennung(), zusatz};
    // Entered before the mark is written: a mark that lies there is in the record. Without a
    // record the mark is written all the same; where it proves itself it serves as before.
    if (nachweis == Nachweis::AuchVerzeichnis)
        Eigenverzeichnis::Eintragen(neu.kennung);
    if (!SchreibeDatei(marke, kopf() + neu.kennung + '\n' + nameVon(ziel) + '\n' + zusatz + '\n', grund,
                       Schreibziel::Eigenablage))
        return std::nullopt;
    return neu;
}

std::optional<Marke> Gelesen(const QString& marke, const QString& ziel, Nachweis nachweis)
{
    if (std::optional<Marke> m = zerlegt(liesFür(marke, ziel, Lesart::Streng), ziel))
        return m;
    if (nachweis == Nachweis::NurMarke)
        return std::nullopt;
    std::optional<Marke> m = Vorgefunden(marke, ziel);
    return m && Eigenverzeichnis::Enthält(m->kennung) ? m : std::nullopt;
}

std::optional<QByteArray> Markiert(const QString& marke, const QString& ziel, Nachweis nachweis)
{
    const std::optional<Marke> m = Gelesen(marke, ziel, nachweis);
    return m ? std::optional<QByteArray>(m->zusatz) : std::nullopt;
}

std::optional<Marke> Vorgefunden(const QString& marke, const QString& ziel)
{
    return zerlegt(liesFür(marke, ziel, Lesart::Locker), ziel);
}

bool IstMarke(const QString& marke, Nachweis nachweis)
{
    if (const std::optional<QByteArray> inhalt = lies(marke, Lesart::Streng); inhalt && inhalt->startsWith(kopf()))
        return true;
    if (nachweis == Nachweis::NurMarke)
        return false;
    const std::optional<QByteArray> inhalt = lies(marke, Lesart::Locker);
    return inhalt && inhalt->startsWith(kopf())
           && Eigenverzeichnis::Enthält(inhalt->mid(kopf().size(), Kennungslänge));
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
