#include "data/Projektdatenbankpruefung.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QRegularExpression>
#include <QSet>

#include <cerrno>
#include <cstring>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "data/Kennwort.h"
#include "data/JetDialekt.h"
#include "data/DbVerbindung.h"
#include "data/Instanzsperre.h"
#include "data/Journalsperre.h"
#include "data/ManipDatenbank.h"
#include "data/Projektdateien.h"
#include "data/Sicherungsdatei.h"
#include "data/Tabellenaufbau.h"
#include "data/datenbank.h"
#include "base/AllgFunktionen.h"
#include "base/Datenpfade.h"
#include "base/Dateischreiber.h"
#include "base/Eigendateien.h"
#include "base/Arbeitsdatei.h"
#include "base/ModResFiles.h"
#include "base/MessagePresenter.h"
#include "base/Programmversion.h"
#include "base/Programmzustand.h"
#include "base/Pruefnaehte.h"

namespace {

// Sets a flag for the lifetime of the guard.
class Flagge {
public:
    explicit Flagge(bool& f) : m_f(f) { m_f = true; }
    ~Flagge() { m_f = false; }
    Flagge(const Flagge&) = delete;
    Flagge& operator=(const Flagge&) = delete;

private:
    bool& m_f;
};

QString text(int id)
{
    return LadeText(zustand().Sprachoffset + id);
}

bool existiert(const QString& pfad)
{
    return QFileInfo(pfad).isFile();
}

QString nativ(const QString& pfad)
{
    return QDir::toNativeSeparators(pfad);
}

const QString Versionsabfrage = QStringLiteral("SELECT * FROM ") + Tabelle::DatenbankInfo;
const QString VersionHaupt = QStringLiteral("DBVersionHaupt");
const QString VersionNeben = QStringLiteral("DBVersionNeben");
const QString VersionRevis = QStringLiteral("DBVersionRevis");

}  // namespace

Projektdatenbankprüfung::Projektdatenbankprüfung(FensterFabrik fabrik)
    : verschieben([](const QString& von, const QString& nach) { return Dateischreiber(nach).übernehmen(von); }),
      m_fabrik(std::move(fabrik))
{
}

Projektdatenbankprüfung::~Projektdatenbankprüfung() = default;

bool Projektdatenbankprüfung::DateiIntakt(const QString& pfad, QString& befund)
{
    // Not read-only: a journal left by an interrupted write is rolled back on opening, which
    // a read-only connection cannot do (the file would then count as damaged).
    const std::shared_ptr<DbVerbindung> v = DbVerbindung::ÖffnenVonAußen(pfad, QString(), {}, &befund);
    if (!v)
        return false;
    QStringList meldungen;
    QSqlQuery q(v->db());
    if (!q.exec(QStringLiteral("PRAGMA quick_check"))) {
        if (DbVerbindung::Belegt(q.lastError())) {
            befund = DbVerbindung::Grund(q.lastError());
            return false;
        }
        meldungen << q.lastError().text();
    } else if (const QString abbruch = DbVerbindung::Zeilenweise(q, [&] { meldungen << q.value(0).toString(); });
               !abbruch.isEmpty()) {
        // A check that did not end tells nothing about the file.
        befund = abbruch;
        return false;
    }
    q.finish();
    if (meldungen == QStringList{QStringLiteral("ok")})
        return true;
    // The first few findings are enough to tell what is wrong.
    const QStringList erste = meldungen.mid(0, 3);
    befund = FormatText(LadeText(zustand().Sprachoffset + 2915), {erste.join(QStringLiteral("; ")).trimmed()});
    return false;
}

namespace {

// Whether a journal holds something to play back: SQLite passes over an empty one and one whose
// header was zeroed. One that cannot be read is named in *fehler.
bool journalMitInhalt(const QString& pfad, QString& fehler)
{
    const QFileInfo info(pfad);
    if (!info.isFile() || info.size() == 0)
        return false;
    const auto scheitert = [&](int nummer) {
        fehler = nativ(pfad) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(nummer));
        return false;
    };
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return scheitert(errno);
    char erstes = 0;
    const ssize_t n = ::read(fd, &erstes, 1);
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

// The mark the program writes into each copy's folder when it makes it; its last line is the
// copy's place in the order the copies were made (their numbers are taken again once the highest
// is used up).
const QString& Kopiemarke = Eigendateien::Ordnermarkenname;

struct Kopie {
    QString ordner;
    QStringList dateien;  // the mark last
};
using Kopien = QMap<std::pair<qint64, int>, Kopie>;  // by (place in the order, number)

// The program's own copies of the database in that folder, the oldest first: folders that carry
// the program's mark and hold nothing but the database, its journals under their own names, the
// mark and the checked writer's temporary files.
Kopien eigeneKopien(const QDir& daten, const QString& datenbank)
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
        const std::optional<QByteArray> folge = Eigendateien::Markiert(marke, ordner);
        bool zahl = false;
        const qint64 stelle = folge ? folge->toLongLong(&zahl) : 0;
        if (!zahl)
            continue;
        const QFileInfoList inhalt = QDir(ordner).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System
                                                                | QDir::Hidden);
        if (!std::all_of(inhalt.cbegin(), inhalt.cend(), [&namen](const QFileInfo& d) {
                return d.isFile() && !d.isSymLink()
                       && (namen.contains(d.fileName()) || temporär.match(d.fileName()).hasMatch());
            }))
            continue;
        Kopie k{ordner, {}};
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
// taken. Empty when none could be made, with the reason.
QString neuerKopieordner(const QDir& daten, QString& grund)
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
    int fehlernummer = EEXIST;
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
    return ordner;
}

}  // namespace


QString Projektdatenbankprüfung::SichereJournal(const QString& pfad, QString* fehler)
{
    // A connection of this program has played back what there was, and a journal now is its own.
    if (DbVerbindung::IstOffen(pfad))
        return {};
    // Reached through a link, the database is the file the link leads to, and SQLite keeps its
    // journal beside that file.
    const QString datei = QFileInfo(pfad).canonicalFilePath();
    if (datei.isEmpty())
        return {};
    QStringList endungen{QString()};
    QString lesefehler;
    for (const QString& journal : Journalendungen)
        if (journalMitInhalt(datei + journal, lesefehler))
            endungen << journal;
    if (endungen.size() == 1 && lesefehler.isEmpty())
        return {};
    const Journalsperre sperre(datei);
    if (lesefehler.isEmpty() && !sperre.fehler().isEmpty())
        lesefehler = nativ(datei) + QStringLiteral(": ") + sperre.fehler();
    if (!lesefehler.isEmpty()) {
        *fehler = FormatText(text(3224), lesefehler);
        return {};
    }
    if (!sperre.heiß())
        return {};
    const QDir daten = QFileInfo(datei).dir();
    const QString name = QFileInfo(datei).fileName();
    qint64 größe = 0;
    for (const QString& endung : endungen)
        größe += QFileInfo(datei + endung).size();
    QString ordner;
    for (;;) {
        QString grund;
        const Kopien alte = eigeneKopien(daten, name);
        const qint64 folge = alte.isEmpty() ? 1 : alte.lastKey().first + 1;
        ordner = neuerKopieordner(daten, grund);
        // The mark first: a copy cut short is known as the program's own all the same.
        bool kopiert = !ordner.isEmpty()
                       && Eigendateien::Markieren(QDir(ordner).filePath(Kopiemarke), ordner, QByteArray::number(folge), &grund);
        // The pair as it lies, under its own names: put back together they are the state found.
        for (const QString& endung : endungen)
            kopiert = kopiert
                      && KopiereDatei(datei + endung, QDir(ordner).filePath(name + endung), &grund, nullptr,
                                      Schreibziel::Eigenablage);
        if (kopiert)
            break;
        if (!ordner.isEmpty())
            QDir(ordner).removeRecursively();
        // Short of room, the program's own older copies make way, the oldest first, when that
        // makes room enough; they hold journals played back since. One that a process has open
        // stays: deleting it would free nothing.
        const qint64 nötig = größe + Platzreserve;
        const qint64 frei = freierPlatz(daten.absolutePath());
        QList<Kopie> weichen;
        QStringList inGebrauch;
        qint64 gewinn = 0;
        if (frei >= 0 && frei < nötig) {
            QStringList dateien;
            for (const Kopie& k : alte)
                dateien << k.dateien;
            const QStringList geöffnet = Eigendateien::Geöffnet(dateien);
            for (const Kopie& k : alte) {
                if (frei + gewinn >= nötig)
                    break;
                if (offen(k, geöffnet)) {
                    inGebrauch << nativ(k.ordner);
                } else {
                    gewinn += Eigendateien::Freiwerdend(k.dateien);
                    weichen << k;
                }
            }
        }
        bool entfernt = !weichen.isEmpty() && frei + gewinn >= nötig;
        for (const Kopie& k : std::as_const(weichen))
            entfernt = entfernt && entferneKopie(k, grund);
        if (!entfernt) {
            // Room is asked for only when room is what is missing (not, say, the right to write).
            if (frei < 0 || frei >= nötig) {
                *fehler = FormatText(text(3336), nativ(datei), nativ(daten.absolutePath()), grund);
                return {};
            }
            if (!inGebrauch.isEmpty())
                grund += QStringLiteral("\\n\\n") + FormatText(text(3310), inGebrauch.join(QStringLiteral("\\n")));
            *fehler = FormatText(text(3124), nativ(datei), QString::number((größe + 999'999) / 1'000'000),
                                 nativ(daten.absolutePath()), grund);
            return {};
        }
    }
    // Only the newest few copies stay; one that a process has open stays until it is closed.
    const Kopien kopien = eigeneKopien(daten, name);
    if (kopien.size() > BehalteneJournalkopien) {
        const QList<Kopie> älter = kopien.values().mid(0, kopien.size() - BehalteneJournalkopien);
        QStringList dateien;
        for (const Kopie& k : älter)
            dateien << k.dateien;
        const QStringList geöffnet = Eigendateien::Geöffnet(dateien);
        for (const Kopie& k : älter)
            if (QString grund; !offen(k, geöffnet))
                entferneKopie(k, grund);
    }
    return ordner;
}

Projektdatenbankprüfung::Ende Projektdatenbankprüfung::Prüfen()
{
    if (m_läuft)
        return Ende::LäuftBereits;
    Flagge läuft(m_läuft);
    Programmzustand& z = zustand();
    m_fenster = m_fabrik ? m_fabrik() : nullptr;
    bool beenden = false;
    m_konvertierung = Konvertierung::Konvertiert;

    WiederherstellenNachKomprimierung();
    EntferneKomprimierungsreste();
    static bool aufgeräumt = false;
    if (!aufgeräumt && !z.NebenAndererInstanz) {
        aufgeräumt = true;
        RäumeZwischendateienAuf();
    }

    const QString db = z.Projekt_Data_Source;
    // An empty file in the database's place was not made by this start (a new database is made
    // where none is): it may be one cut short, and is named before anything is made in it.
    const bool leerVorgefunden = existiert(db) && QFileInfo(db).size() == 0;
    // A file under a working name while the database is missing.
    QString übrig;
    for (const QString& datei : {Projektdateien::KomprimierteKopie(db), Projektdateien::Konvertierungsdatei(db),
                                 Projektdateien::Sicherheitskopie(db)})
        if (übrig.isEmpty() && Projektdateien::ArtDesRests(datei) != Projektdateien::Rest::Keiner)
            übrig = datei;
    QString befund;
    // A journal beside the database is played back at the first read-write open, also one that
    // belongs to another file: the pair is copied aside first, or the database stays unopened.
    QString kopierfehler;
    const QString journalkopie = existiert(db) ? SichereJournal(db, &kopierfehler) : QString();
    if (!kopierfehler.isEmpty()) {
        z.ErrorCancel = false;
        Meldung(Meldungsart::Datenbankfehler, text(2417), nativ(db), kopierfehler);
        beenden = true;
    } else if (!existiert(db) && !übrig.isEmpty()) {
        // The database is missing while a file lies under a working name: a new, empty database
        // would hide it. One of the user's is not put in its place either.
        z.ErrorCancel = false;
        if (übrig == Projektdateien::Konvertierungsdatei(db)
            && Projektdateien::ArtDesRests(übrig) == Projektdateien::Rest::Eigener)
            Meldung(Meldungsart::InternerFehler, text(2453), nativ(übrig));
        else
            Meldung(Meldungsart::Anwendungsfehler, text(3450), nativ(db), nativ(übrig), QFileInfo(db).fileName());
        beenden = true;
    } else if (existiert(db) && !DateiIntakt(db, befund)) {
        if (!journalkopie.isEmpty())
            befund += QStringLiteral("\\n\\n") + FormatText(text(2983), nativ(journalkopie));
        z.ErrorCancel = false;
        Meldung(Meldungsart::Datenbankfehler, text(2417), nativ(db), befund);
        beenden = true;
    } else {
        if (!journalkopie.isEmpty()) {
            z.ErrorCancel = false;
            Meldung(Meldungsart::Information, text(3123), nativ(db), nativ(journalkopie));
        }
        int16_t haupt = 0, neben = 0, revis = 0;
        const bool gefunden = LeseDBVersion(haupt, neben, revis);
        z.versHaupt = haupt;
        z.versNeben = neben;
        z.versRevis = revis;
        const int64_t gelesen = ManipDatenbank::Versionsnummer(haupt, neben, 0);
        const int64_t aktuell = ManipDatenbank::Versionsnummer(DBVersion::Haupt, DBVersion::Neben, 0);
        if (!gefunden && leerVorgefunden
            && MsgBox(ErsetzeZeilenumbruch(FormatText(text(3774), nativ(db))), MsgStil::JaNein | MsgStil::Ausrufezeichen,
                      text(1607))
                   != MsgAntwort::Ja) {
            z.Meldungsflag = true;
            beenden = true;
        } else if (!gefunden) {
            if (Fortschrittsfenster* f = fenster()) {
                f->Zeigen();
                f->SchreibeCaption(text(234));
                f->SchreibeInfo(text(235));
                f->SchreibeProjektNr(QString());
            }
            ErzeugeProjektdatenbank();
            SchreibeDBVersion(DBVersion::Haupt, DBVersion::Neben, DBVersion::Revis);
        } else if (gelesen < aktuell) {
            const QString ordner = nativ(QFileInfo(db).absolutePath() + QLatin1Char('/'));
            const QString name = z.ProjektDatenbankName.isEmpty() ? QFileInfo(db).fileName() : z.ProjektDatenbankName;
            const int antwort = MsgBox(ErsetzeZeilenumbruch(FormatText(text(2185), name, ordner)),
                                       MsgStil::JaNein | MsgStil::Frage, text(1607));
            z.Meldungsflag = true;
            if (antwort == MsgAntwort::Ja)
                beenden = true;
            else
                m_konvertierung = Konvertieren();
        } else if (gelesen > aktuell) {
            const QString dbVersion = QStringLiteral("%1.%2.%3").arg(haupt).arg(neben).arg(revis);
            MsgBox(FormatText(text(2186), Programmversion::Text(), dbVersion),
                   MsgStil::OK | MsgStil::Ausrufezeichen, text(1607));
            z.Meldungsflag = true;
            beenden = true;
        } else {
            if (sanduhr)
                sanduhr(true);
            ErzeugeProjektdatenbank();
            if (sanduhr)
                sanduhr(false);
        }
    }
    m_fenster.reset();

    // A database that takes no changes is named once per program run.
    static QSet<QString> gewarnt;
    if (!beenden && existiert(db) && !gewarnt.contains(db)) {
        if (QString grund; !Projektdateien::Schreibbar(db, &grund)) {
            gewarnt.insert(db);
            z.ErrorCancel = false;
            Meldung(Meldungsart::Anwendungsfehler, LadeText(z.Sprachoffset + 2924), nativ(db), grund);
        }
    }

    if (beenden) {
        z.BeendenAbfragen = false;
        return Ende::Beenden;
    }
    if (m_konvertierung == Konvertierung::Fehlgeschlagen) {
        z.AbbruchCode = 1;
        z.AbbruchText = ErsetzeZeilenumbruch(m_abbruchtext.isEmpty() ? text(2452) : m_abbruchtext);
        return Ende::Abbruch;
    }
    return Ende::Weiter;
}

int Projektdatenbankprüfung::RäumeZwischendateienAuf()
{
    const Programmzustand& z = zustand();
    int entfernt = 0;
    // In the system's temporary folder, which other programs share, only files that are older
    // than a running backup or restore could be.
    const auto räume = [&entfernt](const QString& ordner, const QRegularExpression& muster, bool nurAlte) {
        if (ordner.isEmpty())
            return;
        const QDateTime grenze = QDateTime::currentDateTime().addSecs(-600);
        const QDir dir(ordner);
        for (const QFileInfo& f : dir.entryInfoList(QDir::Files | QDir::Hidden))
            if (muster.match(f.fileName()).hasMatch() && (!nurAlte || f.lastModified() < grenze)
                && QFile::remove(f.absoluteFilePath()))
                ++entfernt;
    };
    const bool systemordner = z.TempOrdner.isEmpty();
    räume(TemporärerOrdner(),
          QRegularExpression(QStringLiteral("^\\$\\$(?:[0-9A-F]{4}){1,2}\\.tmp$")), systemordner);
    if (!z.Datenpfad.isEmpty())
        räume(Datenordner(z.Datenpfad), QRegularExpression(QStringLiteral("^Artikeld[A-Za-z0-9]{6}\\.tmp$")), false);
    // Temporary files of the checked writer left by a run that ended while writing: in the
    // program's own folders (order file, schematic, databases), beside the host's exchange file
    // and in the temporary folder. In folders the user chose they go when that file is next written.
    const QRegularExpression schreiber(Dateischreiber::Tempmuster());
    räume(TemporärerOrdner(), schreiber, systemordner);
    // The program's work folder holds nothing but its work files: those no process has open are
    // left over.
    if (QString arbeit, grund; Arbeitsordner(arbeit, grund)) {
        QStringList reste;
        for (const QFileInfo& f : QDir(arbeit).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
            if (f.fileName() != Eigendateien::Ordnermarkenname && !f.isSymLink())
                reste << f.absoluteFilePath();
        const QStringList geöffnet = Eigendateien::Geöffnet(reste);
        for (const QString& rest : std::as_const(reste))
            if (!geöffnet.contains(rest) && QFile::remove(rest))
                ++entfernt;
    }
    QStringList ordner{z.Datenpfad};
    for (const QString& datei : {z.Projekt_Data_Source, z.TyvoDatei})
        if (!datei.isEmpty())
            ordner << QFileInfo(datei).absolutePath();
    ordner.removeAll(QString());
    ordner.removeDuplicates();
    for (const QString& o : ordner)
        räume(o, schreiber, false);
    return entfernt;
}

// The compaction's copy goes into the database's place when the database is missing: only the
// program's own copy, which no process has open (a compaction that writes it), held alone while
// it is moved so that no other start moves it too. A failure leaves it where it is, named.
void Projektdatenbankprüfung::WiederherstellenNachKomprimierung()
{
    const QString db = zustand().Projekt_Data_Source;
    const QString kopie = Projektdateien::KomprimierteKopie(db);
    if (existiert(db) || Projektdateien::ArtDesRests(kopie) != Projektdateien::Rest::Eigener
        || !Eigendateien::Geöffnet({kopie}).isEmpty())
        return;
    std::unique_ptr<Instanzsperre> allein;
    if (Instanzsperre::Nehmen(kopie, Instanzsperre::Art::Komprimieren, 0, allein) == Instanzsperre::Ergebnis::Gehalten
        && allein->NochAmPlatz())
        verschieben(kopie, db);
}

void Projektdatenbankprüfung::EntferneKomprimierungsreste()
{
    const QString db = zustand().Projekt_Data_Source;
    // Closing the hold's handle would drop the locks of this program's own connections.
    if (!existiert(db) || DbVerbindung::IstOffen(db))
        return;
    // While this hold lasts, no compaction starts.
    std::unique_ptr<Instanzsperre> gehalten;
    if (Instanzsperre::Nehmen(db, Instanzsperre::Art::Geteilt, 0, gehalten) == Instanzsperre::Ergebnis::Gehalten)
        Projektdateien::EntferneKomprimierungsreste(db);
}

bool Projektdatenbankprüfung::LeseDBVersion(int16_t& haupt, int16_t& neben, int16_t& revis)
{
    haupt = neben = revis = 0;
    datenbank tab;
    if (tab.OpenTab(zustand().Projekt_Data_Source, Versionsabfrage, 3, Kennwort::Projektdatenbank, false) != 0
        || tab.EmptyTab())
        return false;
    tab.MoveFirst();
    haupt = tab.GetFeld(VersionHaupt).toInteger();
    neben = tab.GetFeld(VersionNeben).toInteger();
    revis = tab.GetFeld(VersionRevis).toInteger();
    return true;
}

bool Projektdatenbankprüfung::SchreibeDBVersion(int16_t haupt, int16_t neben, int16_t revis)
{
    datenbank tab;
    if (tab.OpenTab(zustand().Projekt_Data_Source, Versionsabfrage, 3, Kennwort::Projektdatenbank, false) != 0)
        return false;
    if (tab.EmptyTab())
        tab.AddNew();
    if (tab.EmptyTab())
        return false;
    bool ok = true;
    for (const auto& [feld, wert] : {std::pair{VersionHaupt, haupt}, {VersionNeben, neben}, {VersionRevis, revis}}) {
        tab.SetFeld(feld, VbVariant::integer(wert));
        ok = ok && tab.fehlercode() == 0;
    }
    return ok && tab.UpdateTabOhneMeldung();  // the caller names the database that failed
}

bool Projektdatenbankprüfung::ErzeugeProjektdatenbank()
{
    Flagge beschäftigt(m_beschäftigt);
    ManipDatenbank m;
    m.Init();
    m.SetPasswort(Kennwort::Projektdatenbank);
    m.CreateDBank(zustand().Projekt_Data_Source);
    bool vollständig = true;
    for (const QString& tabelle : Tabellenaufbau::Tabellen()) {
        m.Define_Tabellenaufbau(tabelle);
        m.CreateDBTabelle();
        vollständig = vollständig && m.zustand() == ManipDatenbank::TabelleAufgebaut;
        m.InitNeueSpalten();
        m.ResetTabaufbau();
    }
    return vollständig;
}

// ------------------------------------------------------------------------------ conversion

// The old database stays untouched until the new one is complete: every project goes through
// a transfer file into a new database beside it, which then takes the old one's place.
Projektdatenbankprüfung::Konvertierung Projektdatenbankprüfung::Konvertieren()
{
    Programmzustand& z = zustand();
    const QString alt = z.Projekt_Data_Source;
    m_abbruchtext.clear();
    if (Fortschrittsfenster* f = fenster()) {
        f->Zeigen();
        f->SchreibeInfo(text(236));
        f->SchreibeProjektNr(QString());
    }
    // Held alone from before the projects are saved until the new database lies in the old one's
    // place: no other instance writes into the old file meanwhile, or replaces it.
    const std::unique_ptr<Instanzsperre> allein = NimmAllein(alt);
    if (!allein)
        return Konvertierung::Fehlgeschlagen;
    const int gesichert = SichereAlleProjekte();
    Konvertierung ergebnis = Konvertierung::Fehlgeschlagen;
    // The new database under a name of the program's own; a file of the user's keeps its name.
    QString neu;
    if (gesichert == 0 || gesichert == 1) {
        QString grund;
        neu = Projektdateien::LegeKonvertierungsdateiAn(alt, &grund);
        if (neu.isEmpty()) {
            z.ErrorCancel = false;
            Meldung(Meldungsart::Anwendungsfehler, text(3325), nativ(alt),
                    FormatText(text(3313), nativ(Projektdateien::Konvertierungsdatei(alt)), grund));
        }
    }
    // A database without projects is replaced the same way, by an empty new one.
    if (!neu.isEmpty()) {
        z.Projekt_Data_Source = neu;
        if (Fortschrittsfenster* f = fenster()) {
            f->SchreibeInfo(text(237));
            f->SchreibeProjektNr(QString());
        }
        // Projects read into a database that lacks a table or field would lose their values.
        bool gelesen = ErzeugeProjektdatenbank();
        if (gelesen && gesichert == 0) {
            if (Fortschrittsfenster* f = fenster()) {
                f->SchreibeInfo(text(238));
                f->SchreibeProjektNr(QString());
            }
            gelesen = LeseGesicherteProjekteEin() == 0;
        }
        bool fertig = gelesen && SchreibeDBVersion(DBVersion::Haupt, DBVersion::Neben, DBVersion::Revis);
        // The new database replaces the old one only when it holds every row of every project.
        fertig = fertig && ErwarteteZeilen(alt) == VorhandeneZeilen(neu);
        z.Projekt_Data_Source = alt;
        if (fertig) {
            ÜbernimmNutzerinfo(alt, neu);
            if (!StelleDatenbankdateiWiederHer(*allein, neu)) {
                ergebnis = gesichert == 0 ? Konvertierung::Konvertiert : Konvertierung::KeineProjekte;
                if (gesichert == 0)
                    z.Meldungsflag = false;
            }
        }
    }
    z.Projekt_Data_Source = alt;
    // Another file in the old one's place: the new one stays beside it, as the user's.
    if (!neu.isEmpty() && ergebnis == Konvertierung::Fehlgeschlagen && allein->NochAmPlatz())
        Projektdateien::EntferneKonvertierungsdatei(neu);
    else if (!neu.isEmpty())
        Projektdateien::GibKonvertierungsdateiAb(neu);
    m_transfer.reset();
    return ergebnis;
}

// 0 saved, 1 no projects, 2 failed.
int Projektdatenbankprüfung::SichereAlleProjekte()
{
    Flagge beschäftigt(m_beschäftigt);
    m_projektanzahl = 0;
    QStringList nummern;
    {
        datenbank tab;
        const QString sql = QStringLiteral("SELECT [") + Tabelle::ProjektNr + QStringLiteral("] FROM ")
                            + Tabelle::ProjekteTabelle + QStringLiteral(" ORDER BY [") + Tabelle::ProjektNr
                            + QStringLiteral("]");
        if (tab.OpenTab(zustand().Projekt_Data_Source, sql, 3, Kennwort::Projektdatenbank, false) != 0)
            return 2;
        if (tab.EmptyTab())
            return 1;
        for (tab.MoveFirst(); !tab.EofTab(); tab.MoveNext()) {
            const QString nummer = tab.GetFeld(Tabelle::ProjektNr).toString();
            if (tab.fehlercode() != 0)
                return 2;
            // A number that occurs twice has one block (the writer selects by number); a second
            // block would stop the reading at a conflict.
            if (nummern.isEmpty() || nummern.last() != nummer)
                nummern << nummer;
        }
    }
    m_projektanzahl = nummern.size();

    m_transfer = std::make_unique<Arbeitsdatei>(QStringLiteral("Umwandlung"));
    if (!m_transfer->öffnen()) {
        zustand().ErrorCancel = false;
        Meldung(Meldungsart::Anwendungsfehler, text(3122), nativ(m_transfer->ordner()), m_transfer->fehler());
        return 2;
    }
    QIODevice& datei = m_transfer->gerät();
    Sicherungsdatei stream(&datei);
    ManipDatenbank m;
    if (m.Save_OpenDBConnection() != 0)
        return 2;
    long ergebnis = TransferErgebnis::Fertig;
    for (int i = 0; i < nummern.size() && ergebnis == TransferErgebnis::Fertig; ++i) {
        const QString& nummer = nummern[i];
        if (Fortschrittsfenster* f = fenster()) {
            f->Schreibe_Satz_AnzSaetze(i + 1, m_projektanzahl);
            f->SchreibeProjektNr(nummer);
        }
        if (!stream.SchreibeZeile(Marke::Begin, Marke::Projekt)) {
            ergebnis = TransferErgebnis::Schreibfehler;
            break;
        }
        ergebnis = m.Save_Tabelleninhalt(stream, Tabelle::ProjekteTabelle, nummer);
        const QString art = m.Save_LastProjektart();
        if (ergebnis == TransferErgebnis::Fertig && !art.isEmpty()) {
            const QString parameter = Tabellenaufbau::Parametertabelle(art);
            ergebnis = m.Save_Tabelleninhalt(stream, parameter.isEmpty() ? QStringLiteral(" ") : parameter, nummer);
        }
        if (ergebnis == TransferErgebnis::Fertig && art == QLatin1String("Sp"))
            ergebnis = m.Save_TabelleninhalteZapfstellen(stream, nummer);
        if (ergebnis == TransferErgebnis::Fertig && !stream.SchreibeZeile(Marke::Ende, Marke::Projekt))
            ergebnis = TransferErgebnis::Schreibfehler;
    }
    m.Save_CloseDBConnection();
    if (ergebnis != TransferErgebnis::Fertig && !m_transfer->fehler().isEmpty())
        m_transfer->abschließen();  // only the writer's reason
    else if (ergebnis != TransferErgebnis::Fertig || m_transfer->abschließen())
        return ergebnis == TransferErgebnis::Fertig ? 0 : 2;
    // The transfer file could not be written (a full disk, say): the reason is told, and starting
    // again helps only once it is mended.
    zustand().ErrorCancel = false;
    Meldung(Meldungsart::Anwendungsfehler, text(3771), nativ(m_transfer->ordner()), m_transfer->fehler());
    m_abbruchtext = text(3772);
    return 2;
}

// 0 read to the end of the file, 1 failed. Only a complete read counts: a cancel or a conflict
// that stopped the reading would leave projects out of the new database.
int Projektdatenbankprüfung::LeseGesicherteProjekteEin()
{
    Flagge beschäftigt(m_beschäftigt);
    const std::unique_ptr<QFile> datei = m_transfer ? m_transfer->lesen() : nullptr;
    if (!datei)
        return 1;
    Sicherungsdatei stream(datei.get());
    ManipDatenbank m;
    if (m.Load_OpenDBConnection(fenster(), &stream) != 0)
        return 1;
    long projekt = 0;
    long c = TransferErgebnis::Fertig;
    for (;;) {
        c = m.Load_readStreamLine();
        if (c == TransferErgebnis::Fertig && !m.IsBeginnProjekt())
            continue;
        if (c != TransferErgebnis::Fertig)
            break;
        ++projekt;
        if (Fortschrittsfenster* f = fenster())
            f->Schreibe_Satz_AnzSaetze(projekt, m_projektanzahl);
        c = m.Load_Projekt();
        if (c == TransferErgebnis::Übersprungen)
            c = TransferErgebnis::Fertig;
        // A row that was not stored fails the conversion.
        if (!m.Load_Speicherfehler().isEmpty())
            c = TransferErgebnis::Speicherfehler;
        if (c != TransferErgebnis::Fertig)
            break;
    }
    if (c == TransferErgebnis::Speicherfehler) {
        m.Load_Verwerfen();
        return 1;
    }
    const bool gespeichert = m.Load_CloseDBConnection();
    return c == TransferErgebnis::Dateiende && gespeichert ? 0 : 1;
}

QMap<QString, int> Projektdatenbankprüfung::ErwarteteZeilen(const QString& alt)
{
    QMap<QString, int> zeilen;
    const std::shared_ptr<DbVerbindung> v = DbVerbindung::Öffnen(alt, Kennwort::Projektdatenbank);
    if (!v)
        return {{QStringLiteral("?"), -1}};
    QSqlDatabase db = v->db();
    const QString nr = JetDialekt::Name(Tabelle::ProjektNr);
    // Each number once, with the type of its first row (the writer takes the first row).
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT %1, Projektart FROM %2 ORDER BY rowid").arg(nr, Tabelle::ProjekteTabelle)))
        return {{QStringLiteral("?"), -1}};
    QList<std::pair<QString, QString>> projekte;
    QSet<QString> gesehen;
    if (!DbVerbindung::Zeilenweise(q, [&] {
             const QString n = q.value(0).toString();
             if (!gesehen.contains(n)) {
                 gesehen.insert(n);
                 projekte.append({n, q.value(1).toString().left(2)});
             }
         }).isEmpty())
        return {{QStringLiteral("?"), -1}};
    const auto anzahl = [&db, &nr](const QString& tabelle, const QString& n) {
        if (!db.tables().contains(tabelle))
            return 0;
        QSqlQuery z(db);
        z.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? COLLATE NOCASE").arg(JetDialekt::Name(tabelle), nr));
        z.addBindValue(n);
        return z.exec() && z.next() ? z.value(0).toInt() : -1;
    };
    for (const auto& [n, art] : projekte) {
        zeilen[Tabelle::ProjekteTabelle + QLatin1Char('\t') + n] += 1;
        const QString parameter = Tabellenaufbau::Parametertabelle(art);
        if (!parameter.isEmpty() && anzahl(parameter, n) != 0)
            zeilen[parameter + QLatin1Char('\t') + n] += 1;
        if (art == QLatin1String("Sp"))
            if (const int k = anzahl(Tabelle::SpeicherBedarfsKz, n); k != 0)
                zeilen[Tabelle::SpeicherBedarfsKz + QLatin1Char('\t') + n] += k;
    }
    return zeilen;
}

QMap<QString, int> Projektdatenbankprüfung::VorhandeneZeilen(const QString& neu)
{
    QMap<QString, int> zeilen;
    const std::shared_ptr<DbVerbindung> v = DbVerbindung::Öffnen(neu, Kennwort::Projektdatenbank);
    if (!v)
        return {{QStringLiteral("?"), -2}};
    QSqlDatabase db = v->db();
    for (const QString& tabelle : Tabellenaufbau::Tabellen()) {
        if (tabelle == Tabelle::DatenbankInfo || !db.tables().contains(tabelle))
            continue;
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT %1 FROM %2").arg(JetDialekt::Name(Tabelle::ProjektNr), JetDialekt::Name(tabelle)))
            || !DbVerbindung::Zeilenweise(q, [&] { zeilen[tabelle + QLatin1Char('\t') + q.value(0).toString()] += 1; })
                    .isEmpty())
            return {{QStringLiteral("?"), -2}};
    }
    return zeilen;
}

// The sole hold on the database for the conversion; nullptr when it is in the way, and the user
// is told why.
std::unique_ptr<Instanzsperre> Projektdatenbankprüfung::NimmAllein(const QString& db)
{
    std::unique_ptr<Instanzsperre> allein;
    QString grund;
    Instanzsperre::Belegung belegung = Instanzsperre::Belegung::Offen;
    switch (Instanzsperre::Nehmen(db, Instanzsperre::Art::Umwandeln, 0, allein, &grund, &belegung)) {
    case Instanzsperre::Ergebnis::Gehalten: return allein;
    case Instanzsperre::Ergebnis::Belegt:
        grund = text(belegung == Instanzsperre::Belegung::Offen          ? 3330
                     : belegung == Instanzsperre::Belegung::Komprimierung ? 3121
                                                                          : 3322);
        break;
    case Instanzsperre::Ergebnis::KeinZugriff: break;
    case Instanzsperre::Ergebnis::Fehler: grund = FormatText(text(3203), grund); break;
    }
    zustand().ErrorCancel = false;
    Meldung(Meldungsart::Anwendungsfehler, text(3325), nativ(db), grund);
    return {};
}

// Puts the new database in the place of the old one held alone, in one step (synced, with the
// old one's permissions, through a link to the real file); true when that failed, and the user
// is told why: the old database is then as it was.
bool Projektdatenbankprüfung::StelleDatenbankdateiWiederHer(const Instanzsperre& allein, const QString& neuPfad)
{
    const QString alt = zustand().Projekt_Data_Source;
    if (QString grund; !allein.Ersetzen(neuPfad, &grund)) {
        if (!allein.NochAmPlatz())
            grund += QStringLiteral("\\n\\n") + FormatText(text(3328), nativ(neuPfad));
        else if (const long namen = allein.Namen(); namen > 1)
            // The file keeps its names at the next start: starting again does not help.
            m_abbruchtext = FormatText(text(3451), nativ(alt), QString::number(namen));
        zustand().ErrorCancel = false;
        Meldung(Meldungsart::Anwendungsfehler, text(3325), nativ(alt), grund);
        return true;
    }
    return false;
}

// The user's address lines are not part of the transfer stream; the new database takes them over.
void Projektdatenbankprüfung::ÜbernimmNutzerinfo(const QString& alt, const QString& neu)
{
    QList<std::pair<QString, VbVariant>> zeilen;
    {
        datenbank quelle;
        if (quelle.OpenTab(alt, Versionsabfrage, 3, Kennwort::Projektdatenbank, false) != 0 || quelle.EmptyTab())
            return;
        quelle.MoveFirst();
        Feldliste felder;
        Tabellenaufbau::Aufbauen(Tabelle::DatenbankInfo, felder);
        for (const auto& spalte : quelle.Verbindung()->Spalten(Tabelle::DatenbankInfo))
            if (spalte.first.startsWith(QLatin1String("Nutzerinfo_")) && felder.suche(spalte.first))
                zeilen.append({spalte.first, quelle.GetFeld(spalte.first)});
    }
    if (zeilen.isEmpty())
        return;
    datenbank ziel;
    if (ziel.OpenTab(neu, Versionsabfrage, 3, Kennwort::Projektdatenbank, false) != 0 || ziel.EmptyTab())
        return;
    ziel.MoveFirst();
    for (const auto& [feld, wert] : zeilen)
        ziel.SetFeld(feld, wert);
    ziel.UpdateTab();
}
