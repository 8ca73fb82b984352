#include "base/Eigenverzeichnis.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/Dateischreiber.h"
#include "base/Datenpfade.h"
#include "base/Zugriffsrechte.h"

namespace {

const QString Ordnername = QStringLiteral("Markenverzeichnis");
const QString Dateiname = QStringLiteral("Marken");
constexpr qint64 MaxGröße = 64 * 1024;
constexpr int TokenLänge = 16;
// Another start holds the record only while it reads and writes it.
constexpr int SperrVersuche = 200;
constexpr unsigned long SperrPauseMs = 10;

QByteArray verzeichniskopf() { return QByteArrayLiteral("Kelvor-Verzeichnis der Marken\n"); }

bool istToken(const QByteArray& k)
{
    return k.size() == TokenLänge
           && std::all_of(k.begin(), k.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

struct Inhalt {
    QList<QByteArray> eigene;    // tokens of marks the program wrote, the oldest first
    QList<QByteArray> gemeldet;  // tokens an earlier version told the user of, kept for it
};

// A folder (not a link) of this user's that no one else may write, opened; -1 when it is not.
int öffneEigenenOrdner(int oben, const QByteArray& name)
{
    const int fd = ::openat(oben, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st {};
    if (fd >= 0
        && (::fstat(fd, &st) != 0 || EigenerOrdnerBefund(st) != Ordnerbefund::Eigen)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// What the record in the folder ordner holds; empty when there is none or it is not one. A
// second name (a hard-link snapshot of the home) does not matter: the folder is the user's alone.
Inhalt leseVerzeichnis(int ordner)
{
    Inhalt inhalt;
    const int fd = ::openat(ordner, QFile::encodeName(Dateiname).constData(),
                            O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return inhalt;
    struct stat st {};
    QByteArray daten;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == Dateinutzer() && st.st_size <= MaxGröße) {
        daten.resize(MaxGröße + 1);
        qsizetype gelesen = 0;
        for (ssize_t n; gelesen < daten.size() && (n = ::read(fd, daten.data() + gelesen, daten.size() - gelesen)) > 0;)
            gelesen += n;
        daten.resize(gelesen);
    }
    ::close(fd);
    if (daten.size() > MaxGröße || !daten.startsWith(verzeichniskopf()))
        return inhalt;
    const QList<QByteArray> zeilen = daten.mid(verzeichniskopf().size()).split('\n');
    for (const QByteArray& zeile : zeilen) {
        const QByteArray k = zeile.mid(2);
        if (!istToken(k))
            continue;
        if (zeile.startsWith("E "))
            inhalt.eigene << k;
        else if (zeile.startsWith("G "))
            inhalt.gemeldet << k;
    }
    return inhalt;
}

// What the records in the program's folders that the rule passed over for oben hold (a folder
// left for a hard-link snapshot's second names, say): only read, each from a folder of the
// user's alone.
Inhalt früheresVerzeichnis(const QString& oben)
{
    Inhalt inhalt;
    for (const QString& früher : FrühereProgrammordner(oben)) {
        const int programmordner = öffneEigenenOrdner(AT_FDCWD, QFile::encodeName(früher));
        if (programmordner < 0)
            continue;
        // The record may lie under a fresh name there, the names before it passed over.
        for (int n = 1; n <= MaxFrischnamen; ++n) {
            const QByteArray name = QFile::encodeName(Frischname(Ordnername, n));
            struct stat st {};
            if (::fstatat(programmordner, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
                break;
            const int ordner = öffneEigenenOrdner(programmordner, name);
            if (ordner < 0)
                continue;
            const Inhalt alt = leseVerzeichnis(ordner);
            ::close(ordner);
            for (const QByteArray& k : alt.eigene)
                if (!inhalt.eigene.contains(k))
                    inhalt.eigene << k;
            for (const QByteArray& k : alt.gemeldet)
                if (!inhalt.gemeldet.contains(k))
                    inhalt.gemeldet << k;
        }
        ::close(programmordner);
    }
    return inhalt;
}

// The record's folder, held locked while the object lives: the one Markenordner takes (a folder
// that is not the user's alone is passed over for a fresh name). Not bereit() when there is none.
class Gesperrt {
public:
    Gesperrt()
    {
        QString grund;
        if (!Markenordner(m_pfad, grund))
            return;
        const int fd = öffneEigenenOrdner(AT_FDCWD, QFile::encodeName(m_pfad));
        if (fd < 0)
            return;
        for (int i = 0; i < SperrVersuche; ++i) {
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                m_fd = fd;
                break;
            }
            QThread::msleep(SperrPauseMs);
        }
        if (m_fd < 0) {
            ::close(fd);
            return;
        }
        // A new record starts with what the records of the folders passed over hold.
        struct stat st {};
        if (::fstatat(m_fd, QFile::encodeName(Dateiname).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT) {
            const Inhalt früher = früheresVerzeichnis(QFileInfo(m_pfad).path());
            if (!früher.eigene.isEmpty() || !früher.gemeldet.isEmpty())
                schreiben(früher);
        }
    }
    ~Gesperrt()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Gesperrt(const Gesperrt&) = delete;
    Gesperrt& operator=(const Gesperrt&) = delete;
    bool bereit() const { return m_fd >= 0; }

    // What the record holds; empty when there is none yet or it is not one.
    Inhalt lesen() const { return leseVerzeichnis(m_fd); }

    bool schreiben(Inhalt inhalt) const
    {
        for (QList<QByteArray>* liste : {&inhalt.eigene, &inhalt.gemeldet})
            if (liste->size() > Eigenverzeichnis::MaxEinträge)
                liste->remove(0, liste->size() - Eigenverzeichnis::MaxEinträge);
        QByteArray daten = verzeichniskopf();
        for (const QByteArray& k : std::as_const(inhalt.eigene))
            daten += "E " + k + '\n';
        for (const QByteArray& k : std::as_const(inhalt.gemeldet))
            daten += "G " + k + '\n';
        return SchreibeDatei(QDir(m_pfad).filePath(Dateiname), daten, nullptr, Schreibziel::Eigenablage);
    }

private:
    QString m_pfad;
    int m_fd = -1;
};

}  // namespace

namespace Eigenverzeichnis {

bool Eintragen(const QByteArray& kennung)
{
    const Gesperrt verzeichnis;
    if (!verzeichnis.bereit() || !istToken(kennung))
        return false;
    Inhalt inhalt = verzeichnis.lesen();
    if (inhalt.eigene.contains(kennung))
        return true;
    inhalt.eigene << kennung;
    return verzeichnis.schreiben(inhalt);
}

bool Enthält(const QByteArray& kennung)
{
    const Gesperrt verzeichnis;
    return verzeichnis.bereit() && istToken(kennung) && verzeichnis.lesen().eigene.contains(kennung);
}

}  // namespace Eigenverzeichnis
