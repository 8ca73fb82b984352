#include "data/Journalkopien.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "data/DbVerbindung.h"
#include "data/Journalsperre.h"
#include "base/AllgFunktionen.h"
#include "base/Dateischreiber.h"
#include "base/Eigendateien.h"
#include "base/Freiwerdend.h"
#include "base/OffeneDateien.h"
#include "base/Programmzustand.h"
#include "base/Pruefnaehte.h"
#include "base/Zugriffsrechte.h"

namespace {

QString text(int id)
{
    return LadeText(zustand().Sprachoffset + id);
}

QString nativ(const QString& pfad)
{
    return QDir::toNativeSeparators(pfad);
}

// Whether a journal holds something to play back: SQLite passes over an empty one and one whose
// header was zeroed. One that cannot be read is named in *fehler. What lies at its name and is no
// regular file (a pipe, a folder, a link, which SQLite does not follow there) holds nothing to
// copy; the database's open names it.
bool journalMitInhalt(const QString& pfad, QString& fehler)
{
    const auto scheitert = [&](int nummer) {
        fehler = nativ(pfad) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(nummer));
        return false;
    };
    if (*Prüfnähte::vorDemJournal)
        (*Prüfnähte::vorDemJournal)(pfad);
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return errno == ENOENT || errno == ELOOP ? false : scheitert(errno);
    struct stat st {};
    char erstes = 0;
    const ssize_t n = ::fstat(fd, &st) != 0                        ? -1
                      : S_ISREG(st.st_mode) && st.st_size > 0 ? ::read(fd, &erstes, 1)
                                                              : 0;
    const int nummer = errno;
    ::close(fd);
    if (n < 0)
        return scheitert(nummer);
    return n == 1 && erstes != 0;
}

constexpr int MaxKopienummer = 999'999'999;
// Room a copy needs beyond its bytes: blocks are filled up, folders take room.
constexpr qint64 Platzreserve = 256 * 1024;

// The number of a copy's folder ("Journalkopie" 1, "Journalkopie-N" N), 0 for another name.
int kopienummer(const QString& name)
{
    static const QRegularExpression muster(QStringLiteral("^Journalkopie(?:-([1-9][0-9]{0,8}))?$"));
    const QRegularExpressionMatch m = muster.match(name);
    return !m.hasMatch() ? 0 : m.captured(1).isEmpty() ? 1 : m.captured(1).toInt();
}

QString kopiename(int nummer)
{
    return nummer == 1 ? QStringLiteral("Journalkopie") : QStringLiteral("Journalkopie-%1").arg(nummer);
}

// The journals SQLite plays back; the WAL file's index holds nothing to play back and is not copied.
const QStringList Journalendungen{QStringLiteral("-journal"), QStringLiteral("-wal")};

// The journals beside the database file datei that hold something to play back; one that cannot
// be read is named in fehler.
QStringList journaleMitInhalt(const QString& datei, QString& fehler)
{
    QStringList journale;
    for (const QString& journal : Journalendungen)
        if (journalMitInhalt(datei + journal, fehler))
            journale << journal;
    return journale;
}

// The mark the program writes into each copy's folder when it makes it; its last line is the
// copy's place in the order the copies were made (their numbers are taken again once the highest
// is used up).
const QString& Kopiemarke = Eigendateien::Ordnermarkenname;

struct Kopie {
    QString ordner;
    QStringList dateien;  // the mark last
    // Proved the program's by its mark or the program's record; else it may be one of the
    // program's that it can no longer prove (its record lost): it counts, but stays.
    bool bewiesen = false;
};
using Kopien = QMap<std::pair<qint64, int>, Kopie>;  // by (place in the order, number)

// The copies of the database in that folder, the oldest first: folders that carry a mark of the
// program's kind and hold nothing but files of this user's, the database, its journals under their
// own names, the mark and the checked writer's temporary files. Those the program cannot prove
// its own are among them, not so marked.
Kopien kopienIm(const QDir& daten, const QString& datenbank)
{
    QSet<QString> namen{datenbank, Kopiemarke};
    for (const QString& endung : Journalendungen)
        namen.insert(datenbank + endung);
    static const QRegularExpression temporär(Dateischreiber::Tempmuster());
    Kopien kopien;
    for (const QFileInfo& f : daten.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Hidden)) {
        const int n = kopienummer(f.fileName());
        if (n == 0)
            continue;
        const QString ordner = f.absoluteFilePath();
        const QString marke = QDir(ordner).filePath(Kopiemarke);
        std::optional<Eigendateien::Marke> m = Eigendateien::Gelesen(marke, ordner, Eigendateien::Nachweis::AuchVerzeichnis);
        const bool bewiesen = m.has_value();
        if (!m)
            m = Eigendateien::Vorgefunden(marke, ordner);
        bool zahl = false;
        const qint64 stelle = m ? m->zusatz.toLongLong(&zahl) : 0;
        if (!zahl)
            continue;
        const QFileInfoList inhalt = QDir(ordner).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System
                                                                | QDir::Hidden);
        if (!std::all_of(inhalt.cbegin(), inhalt.cend(), [&namen](const QFileInfo& d) {
                return d.isFile() && !d.isSymLink() && d.ownerId() == Dateinutzer()
                       && (namen.contains(d.fileName()) || temporär.match(d.fileName()).hasMatch());
            }))
            continue;
        Kopie k{ordner, {}, bewiesen};
        for (const QFileInfo& d : inhalt)
            if (d.fileName() != Kopiemarke)
                k.dateien << d.absoluteFilePath();
        k.dateien << marke;
        kopien.insert({stelle, n}, k);
    }
    return kopien;
}

// Removes a copy, its mark last: one cut short stays known as the program's own.
bool entferneKopie(const Kopie& k, QString& grund)
{
    for (const QString& d : k.dateien)
        if (::unlink(QFile::encodeName(d).constData()) != 0 && errno != ENOENT) {
            grund = nativ(d) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
    if (::rmdir(QFile::encodeName(k.ordner).constData()) != 0) {
        grund = nativ(k.ordner) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

// Whether a process has a file of the copy open.
bool offen(const Kopie& k, const QStringList& geöffnet)
{
    return std::any_of(k.dateien.cbegin(), k.dateien.cend(), [&geöffnet](const QString& d) { return geöffnet.contains(d); });
}

// Bytes the folder's file system has free for this user; -1 when unknown.
qint64 freierPlatz(const QString& ordner)
{
    struct statvfs s {};
    if (::statvfs(QFile::encodeName(ordner).constData(), &s) != 0)
        return -1;
    return static_cast<qint64>(s.f_bavail) * static_cast<qint64>(s.f_frsize);
}

// A new folder for a copy, after the highest number there is, or the lowest free one when the
// highest is used up; a number another start took meanwhile is left to it and the next free one
// taken. Empty when none could be made, with the reason and its error number.
QString neuerKopieordner(const QDir& daten, QString& grund, int& fehlernummer)
{
    QSet<int> vergeben;
    int höchste = 0;
    for (const QString& name : daten.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden))
        if (const int n = kopienummer(name)) {
            vergeben.insert(n);
            höchste = std::max(höchste, n);
        }
    if (*Prüfnähte::nachDerKopienliste)
        (*Prüfnähte::nachDerKopienliste)();
    fehlernummer = EEXIST;
    const auto versuche = [&](int von, int bis) {
        for (int nummer = von; nummer <= bis && fehlernummer == EEXIST; ++nummer) {
            if (vergeben.contains(nummer))
                continue;
            const QString ordner = daten.filePath(kopiename(nummer));
            if (::mkdir(QFile::encodeName(ordner).constData(), 0700) == 0)
                return ordner;
            fehlernummer = errno;
        }
        return QString();
    };
    QString ordner = versuche(höchste + 1, MaxKopienummer);
    if (ordner.isEmpty() && fehlernummer == EEXIST)
        ordner = versuche(1, höchste);
    if (ordner.isEmpty())
        grund = QStringLiteral("mkdir: ") + QString::fromLocal8Bit(std::strerror(fehlernummer));
    else
        fehlernummer = 0;
    return ordner;
}

}  // namespace

bool Journalkopien::JournalLiegtNoch(const QString& pfad)
{
    const QString datei = QFileInfo(pfad).canonicalFilePath();
    QString lesefehler;
    return !datei.isEmpty() && (!journaleMitInhalt(datei, lesefehler).isEmpty() || !lesefehler.isEmpty());
}

QString Journalkopien::SichereJournal(const QString& pfad, QString* fehler, OhneKopie* ohne)
{
    // A connection of this program has played back what there was, and a journal now is its own.
    if (DbVerbindung::IstOffen(pfad))
        return {};
    // Reached through a link, the database is the file the link leads to, and SQLite keeps its
    // journal beside that file.
    const QString datei = QFileInfo(pfad).canonicalFilePath();
    if (datei.isEmpty())
        return {};
    QString lesefehler;
    const QStringList endungen = QStringList{QString()} + journaleMitInhalt(datei, lesefehler);
    if (endungen.size() == 1 && lesefehler.isEmpty())
        return {};
    const Journalsperre sperre(datei);
    if (lesefehler.isEmpty() && !sperre.fehler().isEmpty())
        lesefehler = nativ(datei) + QStringLiteral(": ") + sperre.fehler();
    if (!lesefehler.isEmpty()) {
        *fehler = FormatText(text(3224), lesefehler);
        return {};
    }
    // Another program's or account's hold that is no writer's: SQLite would take it for a writer's
    // and read the torn file, or fail to play the journal back. Nothing is read or copied until
    // it lets go.
    if (sperre.gehalten()) {
        *fehler = text(3225);
        return {};
    }
    if (!sperre.heiß())
        return {};
    const QDir daten = QFileInfo(datei).dir();
    const QString name = QFileInfo(datei).fileName();
    qint64 größe = 0;
    for (const QString& endung : endungen)
        größe += QFileInfo(datei + endung).size();
    // Copies the program cannot prove its own may be its own from before its record was lost (a
    // logout empties the runtime folder, a reboot the temporary folder): they count and stay. Once
    // they fill the bound, or take the room the copy needs, no copy is made, and the first open
    // plays the journal back as SQLite does: nothing committed is lost.
    const auto ohneKopie = [ohne](const Kopien& alte, bool platz) {
        if (ohne) {
            *ohne = {};
            for (const Kopie& k : alte)
                if (!k.bewiesen)
                    ohne->unbewiesen << nativ(k.ordner);
            ohne->platz = platz;
        }
        return QString();
    };
    const auto unbewiesen = [](const Kopie& k) { return !k.bewiesen; };
    QString ordner;
    for (;;) {
        QString grund;
        int fehlernummer = 0;
        const Kopien alte = kopienIm(daten, name);
        if (std::count_if(alte.cbegin(), alte.cend(), unbewiesen) >= BehalteneJournalkopien)
            return ohneKopie(alte, false);
        const qint64 folge = alte.isEmpty() ? 1 : alte.lastKey().first + 1;
        ordner = neuerKopieordner(daten, grund, fehlernummer);
        // The mark first: a copy cut short is known as the program's own all the same.
        bool kopiert = !ordner.isEmpty()
                       && Eigendateien::Markieren(QDir(ordner).filePath(Kopiemarke), ordner, QByteArray::number(folge), &grund,
                                                  Eigendateien::Nachweis::AuchVerzeichnis, &fehlernummer);
        // The pair as it lies, under its own names: put back together they are the state found.
        for (const QString& endung : endungen)
            kopiert = kopiert
                      && KopiereDatei(datei + endung, QDir(ordner).filePath(name + endung), &grund, nullptr,
                                      Schreibziel::Eigenablage, &fehlernummer);
        if (kopiert)
            break;
        if (!ordner.isEmpty())
            QDir(ordner).removeRecursively();
        // Short of room, the program's own older copies make way, the oldest first; they hold
        // journals played back since. One that a process has open stays: deleting it would free
        // nothing. One the program cannot prove its own stays too. Where the disk shows the room
        // missing, as many go as make it up, and none when all of them would not. A quota may leave
        // the user less than the disk shows free, and only the failed write says so: then the
        // oldest goes and the copy is tried again, until none of the program's own is left.
        const qint64 nötig = größe + Platzreserve;
        const qint64 frei = freierPlatz(daten.absolutePath());
        const bool knapp = frei >= 0 && frei < nötig;
        const bool quote = !knapp && (fehlernummer == ENOSPC || fehlernummer == EDQUOT);
        QList<Kopie> weichen;
        QStringList inGebrauch, nichtBewiesen;
        qint64 gewinn = 0;
        if (knapp || quote) {
            QStringList dateien;
            for (const Kopie& k : alte)
                dateien << k.dateien;
            const QStringList geöffnet = Eigendateien::Geöffnet(dateien);
            for (const Kopie& k : alte) {
                if (quote ? !weichen.isEmpty() : frei + gewinn >= nötig)
                    break;
                if (!k.bewiesen) {
                    nichtBewiesen << nativ(k.ordner);
                } else if (offen(k, geöffnet)) {
                    inGebrauch << nativ(k.ordner);
                } else {
                    gewinn += Eigendateien::Freiwerdend(k.dateien);
                    weichen << k;
                }
            }
        }
        bool entfernt = !weichen.isEmpty() && (quote || frei + gewinn >= nötig);
        for (const Kopie& k : std::as_const(weichen))
            entfernt = entfernt && entferneKopie(k, grund);
        if (!entfernt) {
            // Room is asked for only when room is what is missing (not, say, the right to write).
            if (!knapp && !quote) {
                *fehler = FormatText(text(3336), nativ(datei), nativ(daten.absolutePath()), grund);
                return {};
            }
            if (!nichtBewiesen.isEmpty())
                return ohneKopie(alte, true);
            if (!inGebrauch.isEmpty())
                grund += QStringLiteral("\\n\\n") + FormatText(text(3310), inGebrauch.join(QStringLiteral("\\n")));
            *fehler = FormatText(text(3124), nativ(datei), QString::number((größe + 999'999) / 1'000'000),
                                 nativ(daten.absolutePath()), grund);
            return {};
        }
    }
    // Only the newest few copies stay; one that a process has open stays until it is closed. Those
    // the program cannot prove its own stay and count among them: of its own it keeps fewer, at
    // least the new one.
    const Kopien kopien = kopienIm(daten, name);
    QList<Kopie> eigene;
    for (const Kopie& k : kopien)
        if (k.bewiesen)
            eigene << k;
    const qsizetype behalten = std::max<qsizetype>(1, BehalteneJournalkopien - (kopien.size() - eigene.size()));
    if (eigene.size() > behalten) {
        const QList<Kopie> älter = eigene.mid(0, eigene.size() - behalten);
        QStringList dateien;
        for (const Kopie& k : älter)
            dateien << k.dateien;
        const QStringList geöffnet = Eigendateien::Geöffnet(dateien);
        for (const Kopie& k : älter)
            if (QString grund; !offen(k, geöffnet))
                entferneKopie(k, grund);
    }
    if (ohne)
        *ohne = {};
    return ordner;
}
