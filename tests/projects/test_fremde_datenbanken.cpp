// Databases that come from outside, crafted to make the program work without end, lose data or
// mistake what it reads, and sound ones of any size or in any state: each read-in and each start
// must stay within fixed bounds of work and memory and leave the right file in use, say why in
// words that are true, and lose nothing.

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <memory>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ProjekteFixture.h"
#include "data/DbVerbindung.h"
#include "data/JetDialekt.h"
#include "data/Kennwort.h"
#include "data/Projektdatenbankpruefung.h"
#include "data/Recordset.h"
#include "data/datenbank.h"
#include "projects/ArtikeldatenEinlesen.h"
#include "projects/Einlesevorgang.h"
#include "base/AllgFunktionen.h"
#include "base/Dateischreiber.h"
#include "base/Datenpfade.h"
#include "base/Programmzustand.h"
#include "base/Pruefnaehte.h"
#include "shell/Waehrung.h"
#include "support/FremderBenutzer.h"
#include "support/FremderCommit.h"
#include "support/ImKind.h"
#include "support/QStringAusgabe.h"
#include "support/Schreibfehler.h"
#include "support/TestDatenbank.h"
#include "support/Gabelung.h"
#include "support/Testpfade.h"
#include "support/Walstaende.h"

namespace {

// The bounds: each read-in and each start, against the same work on sound files: at most the
// budget of one check of a file from outside more, and this much more memory.
constexpr qint64 MaxMehrArbeit = DbVerbindung::Prüfaufrufe + 1;
constexpr long MaxMehrKb = 300 * 1024;
// A run that works or grows further is ended by the test.
constexpr int AbbruchProzessorMs = 60000;
constexpr long AbbruchMehrKb = 900 * 1024;

// What a run in the child process leaves to look at besides the files.
struct Bericht {
    QStringList vorlagen;  // the messages' templates
    QStringList texte;     // and their texts
    QString artikelquelle;
    QString währung;
    double mwst = 0;
    int ende = -1;  // the start check's outcome
    qint64 arbeit = 0;  // the work of SQLite's statements, in calls of the progress handler
    // After the start, what the pages' queries on the article data got: the rows of the articles
    // joined with their extra data and long texts, the fields of the vessel table read whole, and
    // the short text found by an article number.
    int zeilen = -1;
    int felder = -1;
    QString kurztext;
    // What the copy taken in holds at most: the bytes of a long text and of a short text.
    qint64 langtextBytes = -1;
    qint64 kurztextBytes = -1;
};

QDataStream& operator<<(QDataStream& s, const Bericht& b)
{
    return s << b.vorlagen << b.texte << b.artikelquelle << b.währung << b.mwst << b.ende << b.arbeit << b.zeilen << b.felder
             << b.kurztext << b.langtextBytes << b.kurztextBytes;
}
QDataStream& operator>>(QDataStream& s, Bericht& b)
{
    return s >> b.vorlagen >> b.texte >> b.artikelquelle >> b.währung >> b.mwst >> b.ende >> b.arbeit >> b.zeilen >> b.felder
             >> b.kurztext >> b.langtextBytes >> b.kurztextBytes;
}

struct Lauf {
    bool beendet = false;  // ended by itself, not by the test
    double prozessorSekunden = 0;
    bool hing = false;  // ended by the hang guard
    long mehrKb = 0;  // the child's peak above this process when it began
    Bericht bericht;
};

// Runs arbeit in a child process, which has this process's state and files (as the user nobody
// when asked); ends it when it runs too long or grows too large. Time, peak memory and the
// child's report.
Lauf imKind(const std::function<Bericht()>& arbeit, bool alsNobody)
{
    const Kindlauf k = ImKindLauf(
        [&] {
            if (alsNobody && !WerdeNobody())
                ::_exit(3);
            QByteArray daten;
            QDataStream s(&daten, QIODevice::WriteOnly);
            s << arbeit();
            return daten;
        },
        {AbbruchProzessorMs, AbbruchMehrKb});
    Lauf lauf;
    lauf.beendet = k.beendet;
    lauf.prozessorSekunden = k.prozessorSekunden;
    lauf.hing = k.hing;
    lauf.mehrKb = k.maxRssKb - k.elternKb;
    if (lauf.beendet) {
        QDataStream s(k.antwort);
        s >> lauf.bericht;
    }
    return lauf;
}

// A process of its own that holds the file locked (BEGIN EXCLUSIVE, or the transaction given)
// until it is ended.
class Sperre {
public:
    explicit Sperre(const QString& pfad, const char* beginn = "BEGIN EXCLUSIVE")
    {
        int rohr[2];
        if (pipe(rohr) != 0)
            return;
        m_pid = GabelnOhneFäden();
        if (m_pid == 0) {
            close(rohr[0]);
            sqlite3* h = nullptr;
            const bool ok = sqlite3_open(pfad.toUtf8().constData(), &h) == SQLITE_OK
                            && sqlite3_exec(h, beginn, nullptr, nullptr, nullptr) == SQLITE_OK;
            const char z = ok ? '1' : '0';
            if (write(rohr[1], &z, 1) != 1)
                _exit(1);
            for (;;)
                pause();
        }
        close(rohr[1]);
        char z = '0';
        m_gesperrt = read(rohr[0], &z, 1) == 1 && z == '1';
        close(rohr[0]);
    }
    ~Sperre()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    Sperre(const Sperre&) = delete;
    Sperre& operator=(const Sperre&) = delete;
    bool gesperrt() const { return m_gesperrt; }

private:
    pid_t m_pid = -1;
    bool m_gesperrt = false;
};

// A write transaction left open that changed rows of a small table. A small cache spills the
// change into the file before the commit, after the journal is synced: the journal is hot once
// the process is gone, and its writer holds the file alone while it lives.
const char* const UnfertigerSchreibvorgang = "PRAGMA cache_size = 1;"
                                             "CREATE TABLE Fremd (x BLOB);"
                                             "CREATE TABLE Fremd2 (y BLOB);"
                                             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60) "
                                             "INSERT INTO Fremd SELECT randomblob(300) FROM n;"
                                             "INSERT INTO Fremd2 SELECT x FROM Fremd;"
                                             "BEGIN;"
                                             "UPDATE Fremd SET x = randomblob(300);";

// A database left by a process that died in a write transaction: the file and its hot journal.
// The journal is returned.
QByteArray heißesJournal(const QString& pfad)
{
    const pid_t kind = GabelnOhneFäden();
    if (kind == 0) {
        sqlite3* h = nullptr;
        if (sqlite3_open(pfad.toUtf8().constData(), &h) != SQLITE_OK)
            _exit(1);
        if (sqlite3_exec(h, UnfertigerSchreibvorgang, nullptr, nullptr, nullptr) != SQLITE_OK)
            _exit(1);
        _exit(0);  // no commit, no rollback: as a crash
    }
    int status = 0;
    waitpid(kind, &status, 0);
    QFile journal(pfad + QStringLiteral("-journal"));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return journal.open(QIODevice::ReadOnly) ? journal.readAll() : QByteArray();
}

// Statements on a file over SQLite's own connection, outside any transaction.
void roh(const QString& pfad, const QString& sql)
{
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(pfad.toUtf8().constData(), &h), SQLITE_OK);
    char* fehler = nullptr;
    EXPECT_EQ(sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, &fehler), SQLITE_OK) << (fehler ? fehler : "");
    sqlite3_free(fehler);
    sqlite3_close(h);
}

QByteArray inhaltVon(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString text(int id)
{
    return LadeText(id);
}

// The words of a text before its first value or line break.
QString anfang(int id)
{
    QString t = text(id);
    for (const QChar ende : {QLatin1Char('%'), QLatin1Char('\\')})
        if (const qsizetype i = t.indexOf(ende); i >= 0)
            t.truncate(i);
    return t;
}

// The content of a file as a checksum (empty when there is none), for files too large to hold.
QByteArray prüfsumme(const QString& pfad)
{
    QFile f(pfad);
    QCryptographicHash h(QCryptographicHash::Sha256);
    return f.open(QIODevice::ReadOnly) && h.addData(&f) ? h.result() : QByteArray();
}

enum class Vorgang { Einlesen, ArtikelStart, ArtikelAbfragen, ProjektStart, Wiederherstellen };

const char* name(Vorgang v)
{
    switch (v) {
    case Vorgang::Einlesen: return "Einlesen neuer Artikeldaten";
    case Vorgang::ArtikelStart: return "Start mit eigener Artikeldatenbank";
    case Vorgang::ArtikelAbfragen: return "Start mit eigener Artikeldatenbank, Abfragen der Seiten";
    case Vorgang::ProjektStart: return "Start, Prüfung der Projektdatenbank";
    case Vorgang::Wiederherstellen: return "Einlesen gesicherter Projekte";
    }
    return "";
}

class FremdeDatenbanken;
// Files made in place before the run (the crafted project database, the user's article database
// and what lies beside it), given the crafted article database; and what must hold after it.
using Einrichtung = std::function<void(FremdeDatenbanken&, const QString& artikeldatei)>;
using Prüfung = std::function<void(FremdeDatenbanken&, const Bericht&)>;

struct Fall {
    const char* name;
    Vorgang vorgang;
    QStringList artikel;  // the crafted article database (shipped one changed)
    Einrichtung einrichten;
    Prüfung danach;
    bool alsNobody = false;
};

class FremdeDatenbanken : public Projekte {
public:
    // The crafted databases, each with the work run on it: one test case each.
    static const std::vector<Fall>& Fälle();

protected:
    void SetUp() override
    {
        Projekte::SetUp();
        ASSERT_TRUE(QDir(installation.path()).mkpath(QStringLiteral("Daten")));
        ausgeliefert = Datenbankdatei(installation.path(), QStringLiteral("Artikeld.db"));
        ASSERT_TRUE(QFile::copy(ArtikelDbPfad(), ausgeliefert));
        zustand().Installationspfad = installation.path();
        zustand().Artikel_Data_Source = ausgeliefert;
        eigene = Datenbankdatei(ordner.path(), QStringLiteral("Artikeld.db"));
        // A project database worth keeping.
        sql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                           "INSERT INTO ProjekteTabelle (\"Projekt Nr\", Projektart, Bauherr) "
                           "SELECT printf('P%04d', i), 'He', 'Bauherr ' || i FROM n"));
        sql(QStringLiteral("INSERT INTO DatenbankInfo (DBVersionHaupt, DBVersionNeben, DBVersionRevis) VALUES (2, 5, 0)"));
        sicherung = datei(QStringLiteral("projekte.sic"), zeilen(projektZeilen("N1", "He", "neu")));
        journal = eigene + QStringLiteral("-journal");
        abgelegt = eigene + QStringLiteral(".abgelegt");
        projektdatenbank = inhaltVon(db);
    }
    void TearDown() override
    {
        ::chmod(QFile::encodeName(Datenordner(ordner.path())).constData(), 0755);
        Projekte::TearDown();
    }

    // A statement on the project database, over a connection of the test's own.
    void sql(const QString& text)
    {
        {
            QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fremd_test"));
            d.setDatabaseName(db);
            ASSERT_TRUE(d.open());
            QSqlQuery q(d);
            EXPECT_TRUE(q.exec(text)) << text.toStdString();
            q.finish();
            d.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fremd_test"));
    }

    // The work of one kind, as the program does it, in a child process.
    Lauf lauf(Vorgang v, const QString& datei = {}, bool alsNobody = false)
    {
        return imKind(
            [&] {
                meldungen.leeren();
                Bericht b;
                Programmzustand& z = zustand();
                const qint64 vorher = DbVerbindung::FortschrittsaufrufeInsgesamt();
                switch (v) {
                case Vorgang::Einlesen:
                    dateiwahl.antwort = datei;
                    ArtikeldatenEinlesen();
                    break;
                case Vorgang::ArtikelStart:
                    starten();
                    break;
                case Vorgang::ArtikelAbfragen:
                    starten();
                    abfragen(b);
                    break;
                case Vorgang::ProjektStart:
                    b.ende = static_cast<int>(Projektdatenbankprüfung().Prüfen());
                    break;
                case Vorgang::Wiederherstellen:
                    Einlesevorgang().LiesDatei(sicherung);
                    break;
                }
                b.arbeit = DbVerbindung::FortschrittsaufrufeInsgesamt() - vorher;
                for (const MeldungsBox& m : meldungen.boxen) {
                    b.vorlagen << m.vorlage;
                    b.texte << m.text;
                }
                b.artikelquelle = z.Artikel_Data_Source;
                b.währung = z.Währungskürzel;
                b.mwst = z.Mehrwertsteuersatz;
                if (umfangMessen)
                    umfang(b);
                return b;
            },
            alsNobody);
    }

    // The start's choice of the article database and its reading of the currency.
    void starten()
    {
        Programmzustand& z = zustand();
        z.Artikel_Data_Source = ArtikeldatenbankBeimStart({installation.path(), ordner.path()}, QStringLiteral("Artikeld.db"));
        LeseWaehrung(z);
    }

    // Queries of the shapes the pages run on the article data.
    static void abfragen(Bericht& b)
    {
        const QString& quelle = zustand().Artikel_Data_Source;
        datenbank artikel, gefäße, nummer;
        if (artikel.OpenTab(quelle,
                            QStringLiteral("SELECT ARTIKEL.[arArtikelnr], [arKurztext1], [dxfText], [ltText] FROM (ARTIKEL "
                                           "INNER JOIN Artikel_Zusatz ON ARTIKEL.[arArtikelnr] = Artikel_Zusatz.[artikelnr]) "
                                           "LEFT JOIN LANGTEXTE ON ARTIKEL.[ltLangtextnr] = LANGTEXTE.[ltLangtextnr]"),
                            3, Kennwort::Artikeldatenbank, true)
            == 0)
            b.zeilen = artikel.GetADODB_Recordset()->Anzahl();
        if (gefäße.OpenTab(quelle, QStringLiteral("SELECT * FROM [Grunddaten Gefäße]"), 3, Kennwort::Artikeldatenbank, true) == 0)
            b.felder = gefäße.GetADODB_Recordset()->FeldAnzahl();
        if (nummer.OpenTab(quelle, QStringLiteral("SELECT [arKurztext1] FROM ARTIKEL WHERE [arArtikelnr] = '26025'"), 3,
                           Kennwort::Artikeldatenbank, true)
                == 0
            && !nummer.EmptyTab())
            b.kurztext = nummer.GetFeld(QStringLiteral("arKurztext1")).toString();
    }

    QStringList daten() const
    {
        return QDir(Datenordner(ordner.path())).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    }
    // What "Daten" should hold: the project database and the article database under its name,
    // with the companions given.
    static QStringList datenMit(const QString& artikeldatenbank, const QStringList& begleiter)
    {
        QStringList erwartet{artikeldatenbank, QStringLiteral("Projektverwaltung.db")};
        for (const QString& endung : begleiter)
            erwartet << artikeldatenbank + endung;
        erwartet.sort();
        return erwartet;
    }

    // The data folder read-only for the user nobody, everything else readable by everyone.
    void nurLesbarFürNobody()
    {
        const QString datenordner = Datenordner(ordner.path());
        FürAlleErreichbar(datenordner);
        for (const QString& o : {ordner.path(), installation.path(), Datenordner(installation.path())})
            ASSERT_EQ(::chmod(QFile::encodeName(o).constData(), 0755), 0);
        for (const QString& d : QDir(datenordner).entryList(QDir::Files))
            ASSERT_EQ(::chmod(QFile::encodeName(datenordner + QLatin1Char('/') + d).constData(), 0644), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(datenordner).constData(), 0555), 0);
        // The user's own work folder, as the user's cache folder is.
        const QString temp = ordner.filePath(QStringLiteral("tmp-nobody"));
        ASSERT_TRUE(QDir().mkpath(temp));
        const struct passwd* nobody = ::getpwnam("nobody");
        ASSERT_TRUE(nobody);
        ASSERT_EQ(::chown(QFile::encodeName(temp).constData(), nobody->pw_uid, nobody->pw_gid), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(temp).constData(), 0700), 0);
        zustand().TempOrdner = temp;
    }

    // What holds after a case: the checks of the table's rows.
    static Prüfung eingelesenAbgewiesen(const QString& grund, int vorlage = 2981);
    static Prüfung startMitAusgelieferter(const QString& grund, const QStringList& begleiter = {});
    static Prüfung startOhneEigene(int vorlage, const QString& grund, const QStringList& begleiter = {});
    static Prüfung projekteUnverändert(const QString& grund);
    static Prüfung abgefragt(int zeilen);
    void eingelesen(const Bericht& b);
    void mitEigener(const Bericht& b);
    void nichtWiederhergestellt(const Bericht& b);
    // What a case makes before its run.
    static Einrichtung sperren(QString FremdeDatenbanken::*datei, const char* beginn);
    void alsEigene(const QString& artikeldatei);

    // The same work on sound files, the reference for the bounds of work and memory: measured
    // once per process for each kind of work.
    struct Grundlage {
        long mehrKb = 0;
        qint64 arbeit = 0;
    };
    Grundlage grundlage(Vorgang v);

    QTemporaryDir installation;
    QString ausgeliefert;
    QString eigene;
    QString sicherung;
    QString journal;   // beside the user's article database
    QString abgelegt;  // the user's article database set aside
    QByteArray projektdatenbank;  // as SetUp made it
    QByteArray vorher;            // the project database as the case made it
    QByteArray eigeneVorher;      // the user's article database as the case made it
    QByteArray fremdesJournal;
    std::unique_ptr<Sperre> sperre;
    bool umfangMessen = false;  // the run reports what the copy taken in holds

    static void umfang(Bericht& b)
    {
        const std::shared_ptr<DbVerbindung> v = DbVerbindung::Öffnen(zustand().Artikel_Data_Source, Kennwort::Artikeldatenbank);
        QSqlQuery q(v ? v->db() : QSqlDatabase());
        if (v && q.exec(QStringLiteral("SELECT (SELECT max(length(CAST(ltText AS BLOB))) FROM LANGTEXTE), "
                                       "(SELECT max(length(CAST(arKurztext1 AS BLOB))) FROM ARTIKEL)"))
            && q.next()) {
            b.langtextBytes = q.value(0).toLongLong();
            b.kurztextBytes = q.value(1).toLongLong();
        }
    }
};

// The shipped article database with its [Waehrung] table replaced by one whose third column
// computes 200 MB per row.
const QStringList Schemabombe = {
    QStringLiteral("DROP TABLE Waehrung"),
    QStringLiteral("CREATE TABLE Waehrung (Waehrungskürzel TEXT, [MwStSatz in Prozent] REAL, "
                   "Auffuellung TEXT GENERATED ALWAYS AS (hex(zeroblob(100000000))) VIRTUAL)"),
    QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 8) "
                   "INSERT INTO Waehrung (Waehrungskürzel, [MwStSatz in Prozent]) SELECT 'EUR', 19 FROM n")};
// The access check as a view that never ends.
const QStringList EndloseSicht = {
    QStringLiteral("DROP TABLE KelvorZugang"),
    QStringLiteral("CREATE VIEW KelvorZugang AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) "
                   "SELECT '%1' AS Pruefwert FROM r WHERE n < 0").arg(Kennwort::Pruefwert(Kennwort::Artikeldatenbank))};
const QStringList MwStAlsWort = {QStringLiteral("UPDATE Waehrung SET [MwStSatz in Prozent] = 'neunzehn'")};

// Sound rows in two tables, so many that each table's pass of the check would cost about three
// quarters of its budget (some 370 and 200 steps a row): their count is refused before.
const QStringList GroßeTabellen = {
    QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60000) "
                   "INSERT INTO Speicher_Leistung ([Art Gruppe], Nenninhalt, Vorlauftemperatur, Speichertemperatur) "
                   "SELECT 1000 + i, i, 60, 45 FROM n"),
    QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 110000) "
                   "INSERT INTO [Grunddaten Gefäße] ([Art Nr], Kälteanlage, Solaranlage) "
                   "SELECT printf('G%07d', i), 0, 0 FROM n")};

// Empty tables on small pages: a sound file. The shipped database has some 60 schema entries.
void leereTabellen(const QString& pfad, int anzahl)
{
    QString sql = QStringLiteral("PRAGMA page_size = 512; VACUUM; BEGIN;");
    for (int i = 0; i < anzahl; ++i)
        sql += QStringLiteral("CREATE TABLE Leer%1 (x);").arg(i);
    roh(pfad, sql + QStringLiteral("COMMIT;"));
}
constexpr int VieleTabellen = DbVerbindung::MaxSchemaeinträge - 100;
constexpr int ZuVieleTabellen = DbVerbindung::MaxSchemaeinträge + 1;

// Entries that share one root page, far more than the bound, in a file of a few MB: SQLite would
// parse them all before the first statement could be ended.
const QStringList GeteilteWurzel = {
    QStringLiteral("PRAGMA writable_schema = ON"),
    QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 150000) "
                   "INSERT INTO sqlite_master SELECT 'table', 'T' || i, 'T' || i, "
                   "(SELECT rootpage FROM sqlite_master WHERE name = 'Waehrung'), "
                   "'CREATE TABLE T' || i || ' (Waehrungskürzel TEXT, [MwStSatz in Prozent] REAL)' FROM n")};

// Sets a column to the given bytes as a text, in the rows the condition names.
void setzeText(const QString& pfad, const QString& tabelle, const QString& spalte, const QString& wo, const QByteArray& bytes)
{
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(pfad.toUtf8().constData(), &h), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    const QByteArray sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3").arg(tabelle, spalte, wo).toUtf8();
    ASSERT_EQ(sqlite3_prepare_v2(h, sql.constData(), -1, &s, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
    sqlite3_bind_text(s, 1, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(s), SQLITE_DONE) << sqlite3_errmsg(h);
    sqlite3_finalize(s);
    sqlite3_close(h);
}

// Every article points to the first long text, which holds the bytes given.
void gemeinsamerLangtext(const QString& pfad, const QByteArray& bytes)
{
    roh(pfad, QStringLiteral("UPDATE ARTIKEL SET ltLangtextnr = 1"));
    setzeText(pfad, QStringLiteral("LANGTEXTE"), QStringLiteral("ltText"), QStringLiteral("ltLangtextnr = 1"), bytes);
}

// A text of n bytes: a letter, a NUL and letters; or a letter, a lead byte and a run of UTF-8
// continuation bytes. SQLite's length() counts either as two characters.
QByteArray mitNull(qint64 n)
{
    return QByteArray("L") + '\0' + QByteArray(n - 2, 'x');
}
QByteArray keinUtf8(qint64 n)
{
    return QByteArray("L") + char(0xc3) + QByteArray(n - 2, char(0x80));
}

// One article's short text of the given length.
QStringList kurztext(qint64 zeichen)
{
    return {QStringLiteral("UPDATE ARTIKEL SET arKurztext1 = printf('%.*c', %1, 'x') WHERE arArtikelnr = '17791'")
                .arg(zeichen)};
}

// Every long text of the given length.
QStringList langtexte(qint64 zeichen)
{
    return {QStringLiteral("UPDATE LANGTEXTE SET ltText = printf('%.*c', %1, '&')").arg(zeichen)};
}

// The table rebuilt with the columns given (name and type), without its keys and indexes.
QStringList ohneSchlüssel(const QString& tabelle, const QString& spalten, const QString& zusatz = {})
{
    return {QStringLiteral("CREATE TABLE Neu (%1)%2").arg(spalten, zusatz),
            QStringLiteral("INSERT INTO Neu SELECT * FROM %1").arg(tabelle), QStringLiteral("DROP TABLE %1").arg(tabelle),
            QStringLiteral("ALTER TABLE Neu RENAME TO %1").arg(tabelle)};
}

// The table without its keys and one of its rows once more.
QStringList zweimal(const QString& tabelle, const QString& spalten, const QString& zeile)
{
    return ohneSchlüssel(tabelle, spalten) + QStringList{QStringLiteral("INSERT INTO %1 SELECT * FROM %1 WHERE %2").arg(tabelle, zeile)};
}

const QString ArtikelSpalten =
    QStringLiteral("arArtikelnr TEXT, arKurztext1 TEXT, arKurztext2 TEXT, arPreis REAL, ltLangtextnr INTEGER");
const QString ZusatzSpalten = QStringLiteral(
    "artikelnr TEXT, dxfText TEXT, entluefterCode TEXT, entluefterSortier INTEGER, Solaranlage BOOLEAN, TitelGruppe INTEGER");

// The shipped schema unchanged, its statistics taken while the articles' tables held one row;
// then up to 5000 articles.
QStringList alteStatistik()
{
    const QString mehr = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20) INSERT INTO %1 SELECT %2 || 'K' || i, %3 "
        "FROM n, %4 LIMIT 5000 - (SELECT count(*) FROM %1)");
    return {QStringLiteral("CREATE TABLE AlleArtikel AS SELECT * FROM ARTIKEL"),
            QStringLiteral("CREATE TABLE AlleZusätze AS SELECT * FROM Artikel_Zusatz"),
            QStringLiteral("DELETE FROM ARTIKEL WHERE rowid > 1"),
            QStringLiteral("DELETE FROM Artikel_Zusatz WHERE rowid > 1"),
            QStringLiteral("ANALYZE"),
            QStringLiteral("DELETE FROM ARTIKEL"),
            QStringLiteral("DELETE FROM Artikel_Zusatz"),
            QStringLiteral("INSERT INTO ARTIKEL SELECT * FROM AlleArtikel"),
            QStringLiteral("INSERT INTO Artikel_Zusatz SELECT * FROM AlleZusätze"),
            mehr.arg(QStringLiteral("ARTIKEL"), QStringLiteral("arArtikelnr"),
                     QStringLiteral("arKurztext1, arKurztext2, arPreis, ltLangtextnr"), QStringLiteral("AlleArtikel")),
            mehr.arg(QStringLiteral("Artikel_Zusatz"), QStringLiteral("artikelnr"),
                     QStringLiteral("dxfText, entluefterCode, entluefterSortier, Solaranlage, TitelGruppe"), QStringLiteral("AlleZusätze")),
            QStringLiteral("DROP TABLE AlleArtikel"),
            QStringLiteral("DROP TABLE AlleZusätze")};
}

const QString GefäßSpalten = QStringLiteral(
    "[Art Nr] TEXT, [Art Gr Berechn Prg] INTEGER, [Inhalt in ltr] INTEGER, [Max, Betriebsdruck in bar] REAL, "
    "[Max, Betriebstemperatur in °C] INTEGER, Vordruck REAL, [Durchmesser in mm] INTEGER, [Höhe in mm] INTEGER, "
    "[MinderBreite in mm] INTEGER, [MinderHöhe in mm] INTEGER, Kälteanlage BOOLEAN, Solaranlage BOOLEAN, Umschreibung TEXT, "
    "[Art Nr Kappenventil] TEXT, ArtNr2Kappenventil TEXT");

// The vessel table with as many columns as SQLite allows, the extra ones filled.
QStringList breiteGefäße()
{
    QStringList extra, werte;
    for (int i = 1; i <= 1984; ++i) {
        extra << QStringLiteral("x%1").arg(i);
        werte << QString::number(i);
    }
    QStringList sql = ohneSchlüssel(QStringLiteral("[Grunddaten Gefäße]"),
                                    GefäßSpalten + QStringLiteral(", ") + extra.join(QStringLiteral(" INTEGER, ")) +
                                        QStringLiteral(" INTEGER"));
    sql[1] = QStringLiteral("INSERT INTO Neu SELECT *, %1 FROM [Grunddaten Gefäße]").arg(werte.join(QStringLiteral(", ")));
    return sql;
}

// Tables whose columns have long DEFAULT expressions, kb KB of schema text in all: each
// connection parses them anew.
QStringList vorgaben(int kb)
{
    QStringList sql;
    const QString spalte = QStringLiteral("c%1 TEXT DEFAULT ('") + QString(1000, QLatin1Char('x')) + QStringLiteral("')");
    for (int t = 0; t * 100 < kb; ++t) {
        QStringList spalten;
        for (int c = 0; c < 100; ++c)
            spalten << spalte.arg(c);
        sql << QStringLiteral("CREATE TABLE Vorgabe%1 (%2)").arg(t).arg(spalten.join(QStringLiteral(", ")));
    }
    return sql;
}

// A table whose CHECK expression is deeper than the program's connections parse (a sum of 150
// terms is a tree 150 deep), made over a connection with SQLite's own, higher limit: a sound file.
const QStringList TiefeAusdrücke = {
    QStringLiteral("CREATE TABLE Tief (x INTEGER CHECK (x%1 > 0))").arg(QStringLiteral(" + 1").repeated(150))};

// A schema whose b-tree names more pages than the bound: page 1 an interior page with 9000
// children, none of them in the file. Only counting the pages named, not those visited, stops
// before the queue holds them all.
void schlangenbombe(const QString& pfad)
{
    roh(pfad, QStringLiteral("PRAGMA page_size = 65536; VACUUM;"));
    constexpr int Seite = 65536, Kopf = 100, Zellen = 9000, Inhalt = Seite - 5 * Zellen;
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray seite = f.read(Seite);
    ASSERT_EQ(seite.size(), Seite);
    const auto zahl = [&seite](int ab, quint32 wert, int bytes) {
        for (int i = bytes - 1; i >= 0; --i, wert >>= 8)
            seite[ab + i] = char(wert & 0xff);
    };
    seite[Kopf] = char(0x05);  // an interior page of a table's b-tree
    zahl(Kopf + 1, 0, 2);
    zahl(Kopf + 3, Zellen, 2);
    zahl(Kopf + 5, Inhalt, 2);
    seite[Kopf + 7] = 0;
    zahl(Kopf + 8, 2, 4);  // the right-most child
    for (int i = 0; i < Zellen; ++i) {
        zahl(Kopf + 12 + 2 * i, quint32(Inhalt + 5 * i), 2);
        zahl(Inhalt + 5 * i, quint32(3 + i), 4);
        seite[Inhalt + 5 * i + 4] = char(0x01);  // the key, a varint
    }
    ASSERT_TRUE(f.seek(0));
    ASSERT_EQ(f.write(seite), Seite);
    ASSERT_TRUE(f.resize(Seite));
}


// A WAL file beside the database that holds no valid frame: SQLite passes over it.
void walOhneÄnderung(const QString& pfad, qint64 bytes = 64)
{
    QFile wal(pfad + QStringLiteral("-wal"));
    ASSERT_TRUE(wal.open(QIODevice::WriteOnly));
    ASSERT_EQ(wal.write(QByteArray(bytes, char(0x5a))), bytes);
}

// Schemas beyond the bound in entries or bytes, each of a shape SQLite parses at its own cost.
QString statements(const QString& muster, int anzahl)
{
    QString sql;
    for (int i = 0; i < anzahl; ++i)
        sql += muster.arg(i);
    return sql;
}
const QString VieleIndizes = QStringLiteral("CREATE TABLE Indiziert (x);")
                             + statements(QStringLiteral("CREATE INDEX Index%1 ON Indiziert (x);"), DbVerbindung::MaxSchemaeinträge);
const QString VieleTabellenSql = statements(QStringLiteral("CREATE TABLE Leer%1 (x);"), DbVerbindung::MaxSchemaeinträge);
// Some 320 KB of columns, and of IN lists.
const QString VieleSpalten = [] {
    QStringList spalten;
    for (int i = 0; i < 400; ++i)
        spalten << QStringLiteral("spalte_mit_langem_namen_%1 INTEGER").arg(i);
    return statements(QStringLiteral("CREATE TABLE Breit%1 (") + spalten.join(QStringLiteral(", ")) + QStringLiteral(");"), 24);
}();
const QString LangeInListen = [] {
    QStringList werte;
    for (int i = 0; i < 2000; ++i)
        werte << QString::number(100000 + i);
    return statements(QStringLiteral("CREATE TABLE Liste%1 (x CHECK (x IN (") + werte.join(QStringLiteral(", ")) + QStringLiteral(")));"),
                      25);
}();

// A sound database whose file is this much below the bound of the article database's size,
// with space after its pages.
void knappUnterDerGrenze(const QString& pfad, qint64 darunter)
{
    ASSERT_TRUE(QFile(pfad).resize(MaxArtikeldatenbankBytes - darunter));
}

}  // namespace

// Read-in refused: the article database in use stays, no file is left in "Daten".
Prüfung FremdeDatenbanken::eingelesenAbgewiesen(const QString& grund, int vorlage)
{
    return [grund, vorlage](FremdeDatenbanken& t, const Bericht& b) {
        ASSERT_EQ(b.vorlagen.size(), 1) << b.texte.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(b.vorlagen[0], text(vorlage));
        EXPECT_TRUE(b.texte[0].contains(grund)) << b.texte[0].toStdString();
        EXPECT_EQ(b.artikelquelle, t.ausgeliefert);
        EXPECT_EQ(t.daten(), QStringList{QStringLiteral("Projektverwaltung.db")});
    };
}

// At start the user's copy gives way to the shipped one and is kept under another name, with
// what lay beside it.
Prüfung FremdeDatenbanken::startMitAusgelieferter(const QString& grund, const QStringList& begleiter)
{
    return [grund, begleiter](FremdeDatenbanken& t, const Bericht& b) {
        ASSERT_EQ(b.vorlagen.size(), 1) << b.texte.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(b.vorlagen[0], text(2982));
        EXPECT_TRUE(b.texte[0].contains(grund)) << b.texte[0].toStdString();
        EXPECT_TRUE(b.texte[0].contains(QDir::toNativeSeparators(t.abgelegt)));
        EXPECT_EQ(b.artikelquelle, t.ausgeliefert);
        EXPECT_EQ(b.währung, QStringLiteral("EUR"));
        EXPECT_EQ(b.mwst, 19.0);
        EXPECT_FALSE(QFileInfo::exists(t.eigene));
        EXPECT_EQ(prüfsumme(t.abgelegt), t.eigeneVorher);
        EXPECT_EQ(t.daten(), datenMit(QStringLiteral("Artikeld.db.abgelegt"), begleiter));
    };
}

// A sound file: read in, or used from the start on, without a word.
void FremdeDatenbanken::eingelesen(const Bericht& b)
{
    EXPECT_TRUE(b.vorlagen.isEmpty()) << b.texte.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(b.artikelquelle, eigene);
    EXPECT_EQ(daten(), (QStringList{QStringLiteral("Artikeld.db"), QStringLiteral("Projektverwaltung.db")}));
}

void FremdeDatenbanken::mitEigener(const Bericht& b)
{
    eingelesen(b);
    EXPECT_EQ(b.währung, QStringLiteral("EUR"));
    EXPECT_EQ(prüfsumme(eigene), eigeneVorher);
}

// At start the user's copy is not used this time and stays as it is, with what lies beside it.
Prüfung FremdeDatenbanken::startOhneEigene(int vorlage, const QString& grund, const QStringList& begleiter)
{
    return [vorlage, grund, begleiter](FremdeDatenbanken& t, const Bericht& b) {
        ASSERT_EQ(b.vorlagen.size(), 1) << b.texte.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(b.vorlagen[0], text(vorlage));
        EXPECT_TRUE(b.texte[0].contains(grund)) << b.texte[0].toStdString();
        EXPECT_EQ(b.artikelquelle, t.ausgeliefert);
        EXPECT_EQ(b.währung, QStringLiteral("EUR"));
        EXPECT_EQ(prüfsumme(t.eigene), t.eigeneVorher);
        EXPECT_EQ(t.daten(), datenMit(QStringLiteral("Artikeld.db"), begleiter));
    };
}

// The project database stays as it was and the program ends with the reason.
Prüfung FremdeDatenbanken::projekteUnverändert(const QString& grund)
{
    return [grund](FremdeDatenbanken& t, const Bericht& b) {
        EXPECT_EQ(b.ende, static_cast<int>(Projektdatenbankprüfung::Ende::Beenden));
        ASSERT_EQ(b.vorlagen.size(), 1) << b.texte.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(b.vorlagen[0], text(2417));
        EXPECT_TRUE(b.texte[0].contains(grund)) << b.texte[0].toStdString();
        EXPECT_EQ(inhaltVon(t.db), t.vorher);
    };
}

// Another process holds the file in a transaction begun so.
Einrichtung FremdeDatenbanken::sperren(QString FremdeDatenbanken::*datei, const char* beginn)
{
    return [datei, beginn](FremdeDatenbanken& t, const QString&) {
        t.sperre = std::make_unique<Sperre>(t.*datei, beginn);
        ASSERT_TRUE(t.sperre->gesperrt());
    };
}

// The restore refused: the project database in use by another program, and unchanged.
void FremdeDatenbanken::nichtWiederhergestellt(const Bericht& b)
{
    ASSERT_EQ(b.vorlagen.size(), 1) << b.texte.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(b.vorlagen[0], text(2920));
    EXPECT_TRUE(b.texte[0].contains(text(2980))) << b.texte[0].toStdString();
    EXPECT_EQ(inhaltVon(db), vorher);
}

// The user's article database is the crafted one.
void FremdeDatenbanken::alsEigene(const QString& artikeldatei)
{
    ASSERT_TRUE(QFile::copy(artikeldatei, eigene));
}

// A file taken in with every article, only our columns, and its articles found by number.
Prüfung FremdeDatenbanken::abgefragt(int zeilen)
{
    return [zeilen](FremdeDatenbanken& t, const Bericht& b) {
        t.mitEigener(b);
        EXPECT_EQ(b.zeilen, zeilen);
        EXPECT_EQ(b.felder, 15);
        EXPECT_EQ(b.kurztext,
                  TestDatenbank(TestDatenbank::KopieVon{ArtikelDbPfad()}, {}, QStringLiteral("Artikeld.db"))
                      .wert(QStringLiteral("SELECT arKurztext1 FROM ARTIKEL WHERE arArtikelnr = '26025'"))
                      .toString());
    };
}

const std::vector<Fall>& FremdeDatenbanken::Fälle()
{
    // The reason for a text too long for its column names the table, column and article.
    const auto zuLang = [](const char* spalte, const char* tabelle, const QString& zeile, qint64 zeichen, int höchstens) {
        return FormatText(text(3351), {JetDialekt::Name(QString::fromLatin1(spalte)), JetDialekt::Name(QString::fromLatin1(tabelle)), zeile,
                                       VbVariant(zeichen), höchstens});
    };
    const QString artikel17791 = FormatText(text(3352), {QStringLiteral("17791")});
    const QString kurztextZuLang = zuLang("arKurztext1", "ARTIKEL", artikel17791, MaxKurztextZeichen + 1, MaxKurztextZeichen);
    const QString langtextZuLang = zuLang("ltText", "LANGTEXTE", FormatText(text(3353), {QStringLiteral("[ltLangtextnr]"), 1}),
                                          MaxLangtextZeichen + 1, MaxLangtextZeichen);
    const QString überSqliteGrenze =
        FormatText(text(3354), {QStringLiteral("[arKurztext1]"), QStringLiteral("[ARTIKEL]"), artikel17791, 4000000});
    // A value too large for SQLite to read, in a table's first row or in a table without rowid.
    const QString ersteZeileÜberSqliteGrenze = FormatText(
        text(3354), {QStringLiteral("[arKurztext1]"), QStringLiteral("[ARTIKEL]"), FormatText(text(3352), {QStringLiteral("40101")}), 4000000});
    const QString ohneRowidÜberSqliteGrenze =
        FormatText(text(3354), {QStringLiteral("[Firma]"), QStringLiteral("[GebieteService]"),
                                FormatText(text(3353), {QStringLiteral("[GebietsNr]"), 0}), 4000000});
    // What our schema does not take: a key twice.
    const auto artikelZweimal = [](const char* tabelle, const char* spalte) {
        return FormatText(text(3500), {QStringLiteral("26025"), QString::fromUtf8(tabelle), QString::fromUtf8(spalte)});
    };
    const auto schlüsselZweimal = [](const char* tabelle, const char* spalten, const char* werte) {
        return FormatText(text(3501), {QString::fromUtf8(tabelle), QString::fromUtf8(spalten), QString::fromUtf8(werte)});
    };
    const QString zuTief = anfang(3350);
    const QString gefäßeZuViele =
        FormatText(text(3355), {QStringLiteral("[Grunddaten Gefäße]"), VbVariant(MaxArtikeltabellenZeilen)});
    const QString zuVieleZeilen = FormatText(text(3355), {QStringLiteral("[LANGTEXTE]"), VbVariant(MaxArtikeltabellenZeilen)});
    const QStringList zeilenÜberDerGrenze = {
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                       "INSERT INTO LANGTEXTE (ltLangtextnr, ltText) SELECT 1000 + i, 'Text' FROM n")
            .arg(MaxArtikeltabellenZeilen)};
    const QString schemaZuGroß = anfang(3251);
    const QString größerAls = anfang(2967);
    const QString vonAnderemProgramm = text(2980);
    const Einrichtung alsEigene = &FremdeDatenbanken::alsEigene;
    const Prüfung eingelesen = &FremdeDatenbanken::eingelesen;
    const Prüfung mitEigener = &FremdeDatenbanken::mitEigener;
    const Prüfung nichtWiederhergestellt = &FremdeDatenbanken::nichtWiederhergestellt;
    const auto undAlsEigene = [](std::function<void(const QString&)> machen) -> Einrichtung {
        return [machen](FremdeDatenbanken& t, const QString& artikeldatei) {
            machen(artikeldatei);
            t.alsEigene(artikeldatei);
        };
    };

    // Texts whose bytes the program does not take, named with table, column and row.
    const QString ersterLangtext = FormatText(text(3353), {QStringLiteral("[ltLangtextnr]"), 1});
    const auto langtextMit = [&](int vorlage) {
        return FormatText(text(vorlage), {QStringLiteral("[ltText]"), QStringLiteral("[LANGTEXTE]"), ersterLangtext});
    };
    const auto langtextBytes = [&](qint64 bytes) {
        return FormatText(text(3707), {QStringLiteral("[ltText]"), QStringLiteral("[LANGTEXTE]"), ersterLangtext,
                                       VbVariant(bytes), MaxLangtextZeichen});
    };
    const auto gemeinsam = [](QByteArray (*bytes)(qint64), qint64 n) {
        return [bytes, n](FremdeDatenbanken&, const QString& artikeldatei) { gemeinsamerLangtext(artikeldatei, bytes(n)); };
    };
    const auto gemeinsamAlsEigene = [](QByteArray (*bytes)(qint64), qint64 n) -> Einrichtung {
        return [bytes, n](FremdeDatenbanken& t, const QString& artikeldatei) {
            gemeinsamerLangtext(artikeldatei, bytes(n));
            t.alsEigene(artikeldatei);
        };
    };
    // Values our schema refuses, each in a file of its own: a missing one and one a CHECK rule refuses.
    const QString fehlenderWert = FormatText(
        text(3502), {QStringLiteral("[Solaranlage]"), QStringLiteral("[Artikel_Zusatz]"), FormatText(text(3352), {QStringLiteral("26025")})});
    const QString ersterBehälter =
        TestDatenbank(TestDatenbank::KopieVon{ArtikelDbPfad()}, {}, QStringLiteral("Artikeld.db"))
            .wert(QStringLiteral("SELECT min([Art Nr]) FROM [Grunddaten Gefäße]"))
            .toString();
    const QString geprüfterWert =
        FormatText(text(3503), {QStringLiteral("[Inhalt in ltr]"), QStringLiteral("[Grunddaten Gefäße]"),
                                FormatText(text(3352), {ersterBehälter}), QStringLiteral("32767")});
    const QStringList behälterOhneKleinstenInhalt =
        ohneSchlüssel(QStringLiteral("[Grunddaten Gefäße]"), GefäßSpalten)
        + QStringList{QStringLiteral("UPDATE [Grunddaten Gefäße] SET [Inhalt in ltr] = 32767 WHERE [Art Nr] = '%1'").arg(ersterBehälter)};
    const QStringList zusatzOhneWahrheitswert =
        ohneSchlüssel(QStringLiteral("Artikel_Zusatz"), ZusatzSpalten)
        + QStringList{QStringLiteral("UPDATE Artikel_Zusatz SET Solaranlage = NULL WHERE artikelnr = '26025'")};

    // What lies beside a database in place of a companion: no start waits on it, and it is named.
    const auto neben = [](QString FremdeDatenbanken::*datei, const char* endung, bool ordner) -> Einrichtung {
        return [datei, endung, ordner](FremdeDatenbanken& t, const QString&) {
            if (datei == &FremdeDatenbanken::eigene)
                t.alsEigene(t.ausgeliefert);
            const QByteArray name = QFile::encodeName(t.*datei + QLatin1String(endung));
            ASSERT_EQ(ordner ? ::mkdir(name.constData(), 0700) : ::mkfifo(name.constData(), 0600), 0);
        };
    };
    const auto stattBegleiter = [](const QString& begleiter, int art) {
        return ErsetzeZeilenumbruch(FormatText(text(3700), {QDir::toNativeSeparators(begleiter), text(art)}));
    };
    const auto eigeneMit = [stattBegleiter](const char* endung, int art) -> Prüfung {
        return [stattBegleiter, endung, art](FremdeDatenbanken& t, const Bericht& b) {
            // A folder is listed among the data, a pipe is not.
            const QStringList liegt = art == 3703 ? QStringList{QLatin1String(endung)} : QStringList{};
            startOhneEigene(3253, stattBegleiter(t.eigene + QLatin1String(endung), art), liegt)(t, b);
        };
    };
    // A link in place of a companion, which SQLite does not follow there: to the WAL file with a
    // committed change, or to nothing.
    const auto verweisNeben = [](QString FremdeDatenbanken::*datei, const char* endung, bool mitWal) -> Einrichtung {
        return [datei, endung, mitWal](FremdeDatenbanken& t, const QString& artikeldatei) {
            if (datei == &FremdeDatenbanken::eigene)
                t.alsEigene(t.ausgeliefert);
            const QString pfad = datei ? t.*datei : artikeldatei;
            const QString name = pfad + QLatin1String(endung);
            const QString ziel = t.ordner.filePath(QStringLiteral("begleiter-anderswo"));
            if (mitWal) {
                WalMitÄnderung(pfad, QStringLiteral("UPDATE Waehrung SET Waehrungskürzel = 'CHF';"));
                ASSERT_TRUE(QFile::rename(name, ziel));
            }
            ASSERT_EQ(::symlink(QFile::encodeName(ziel).constData(), QFile::encodeName(name).constData()), 0);
        };
    };
    const auto projekteMit = [stattBegleiter](const char* endung, int art) -> Prüfung {
        return [stattBegleiter, endung, art](FremdeDatenbanken& t, const Bericht& b) {
            projekteUnverändert(stattBegleiter(t.db + QLatin1String(endung), art))(t, b);
        };
    };

    // Changes committed to a WAL file beside the user's article database, the file chosen for a
    // read-in, or the project database; what the start leaves beside the user's own.
    const auto eigeneMitWal = [](const QString& sql) -> Einrichtung {
        return [sql](FremdeDatenbanken& t, const QString&) {
            t.alsEigene(t.ausgeliefert);
            WalMitÄnderung(t.eigene, sql);
        };
    };
    const auto gewähltMitWal = [](const QString& sql) -> Einrichtung {
        return [sql](FremdeDatenbanken&, const QString& artikeldatei) { WalMitÄnderung(artikeldatei, sql); };
    };
    const auto projekteMitWal = [](const QString& sql) -> Einrichtung {
        return [sql](FremdeDatenbanken& t, const QString&) { WalMitÄnderung(t.db, sql); };
    };
    const QStringList mitWal{QStringLiteral("-shm"), QStringLiteral("-wal")};
    const Prüfung walNichtKopiert = eingelesenAbgewiesen(anfang(3710), 2916);
    // The user's own used without a word.
    const Prüfung ohneWortMitEigener = [](FremdeDatenbanken& t, const Bericht& b) {
        EXPECT_TRUE(b.vorlagen.isEmpty()) << b.texte.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(b.artikelquelle, t.eigene);
        EXPECT_EQ(b.währung, QStringLiteral("EUR"));
    };

    static const std::vector<Fall> fälle = {
        {"Pipe als Journal", Vorgang::ArtikelStart, {}, neben(&FremdeDatenbanken::eigene, "-journal", false),
         eigeneMit("-journal", 3701)},
        {"Ordner als WAL-Datei", Vorgang::ArtikelStart, {}, neben(&FremdeDatenbanken::eigene, "-wal", true),
         eigeneMit("-wal", 3703)},
        {"Pipe als Journal", Vorgang::ProjektStart, {}, neben(&FremdeDatenbanken::db, "-journal", false),
         projekteMit("-journal", 3701)},
        {"Verknüpfung als WAL-Datei", Vorgang::ArtikelStart, {}, verweisNeben(&FremdeDatenbanken::eigene, "-wal", true),
         [stattBegleiter](FremdeDatenbanken& t, const Bericht& b) {
             startOhneEigene(3253, stattBegleiter(t.eigene + QStringLiteral("-wal"), 3713),
                             {QStringLiteral("-shm"), QStringLiteral("-wal")})(t, b);
         }},
        {"Verknüpfung als WAL-Datei", Vorgang::Einlesen, {}, verweisNeben(nullptr, "-wal", true),
         [stattBegleiter](FremdeDatenbanken& t, const Bericht& b) {
             eingelesenAbgewiesen(stattBegleiter(t.dateiwahl.antwort + QStringLiteral("-wal"), 3713))(t, b);
         }},
        {"verwaiste Verknüpfung als Journal", Vorgang::ArtikelStart, {}, verweisNeben(&FremdeDatenbanken::eigene, "-journal", false),
         eigeneMit("-journal", 3713)},
        {"verwaiste Verknüpfung als Journal", Vorgang::ProjektStart, {}, verweisNeben(&FremdeDatenbanken::db, "-journal", false),
         projekteMit("-journal", 3713)},
        {"Nullzeichen im Langtext", Vorgang::Einlesen, {}, gemeinsam(mitNull, 20), eingelesenAbgewiesen(langtextMit(3705))},
        {"Nullzeichen im Langtext", Vorgang::ArtikelStart, {}, gemeinsamAlsEigene(mitNull, 20),
         startMitAusgelieferter(langtextMit(3705))},
        {"Langtext kein UTF-8", Vorgang::Einlesen, {}, gemeinsam(keinUtf8, 20), eingelesenAbgewiesen(langtextMit(3706))},
        {"Langtext kein UTF-8", Vorgang::ArtikelStart, {}, gemeinsamAlsEigene(keinUtf8, 20),
         startMitAusgelieferter(langtextMit(3706))},
        // Long texts every article points to, which SQLite's length() counts as one or two
        // characters: measured in bytes.
        {"Nullzeichen nach dem ersten Zeichen, 100 k", Vorgang::ArtikelStart, {}, gemeinsamAlsEigene(mitNull, 100'000),
         startMitAusgelieferter(langtextBytes(100'000))},
        {"Nullzeichen nach dem ersten Zeichen, 1 M", Vorgang::ArtikelStart, {}, gemeinsamAlsEigene(mitNull, 1'000'000),
         startMitAusgelieferter(langtextBytes(1'000'000))},
        {"Nullzeichen nach dem ersten Zeichen, 1 M", Vorgang::Einlesen, {}, gemeinsam(mitNull, 1'000'000),
         eingelesenAbgewiesen(langtextBytes(1'000'000))},
        {"Nullzeichen nach dem ersten Zeichen, 4 M", Vorgang::ArtikelStart, {}, gemeinsamAlsEigene(mitNull, 3'999'000),
         startMitAusgelieferter(langtextBytes(3'999'000))},
        {"UTF-8-Folgebytes, 100 k", Vorgang::ArtikelStart, {}, gemeinsamAlsEigene(keinUtf8, 100'000),
         startMitAusgelieferter(langtextBytes(100'000))},
        {"UTF-8-Folgebytes, 1 M", Vorgang::Einlesen, {}, gemeinsam(keinUtf8, 1'000'000),
         eingelesenAbgewiesen(langtextBytes(1'000'000))},
        {"UTF-8-Folgebytes, 4 M", Vorgang::ArtikelStart, {}, gemeinsamAlsEigene(keinUtf8, 3'999'000),
         startMitAusgelieferter(langtextBytes(3'999'000))},
        {"zwei Werte von fast 4 MB in einer Zeile", Vorgang::ArtikelStart,
         {QStringLiteral("UPDATE ARTIKEL SET arKurztext1 = printf('%.*c', 3900000, 'x'), arKurztext2 = printf('%.*c', 3900000, 'y') "
                         "WHERE arArtikelnr = '17791'")},
         alsEigene,
         startMitAusgelieferter(FormatText(text(3707), {QStringLiteral("[arKurztext1]"), QStringLiteral("[ARTIKEL]"), artikel17791,
                                                        3900000, MaxKurztextZeichen}))},
        // A control character that is valid UTF-8 is a character like any other here.
        {"Steuerzeichen im Kurztext", Vorgang::ArtikelStart,
         {QStringLiteral("UPDATE ARTIKEL SET arKurztext1 = 'Kappe' || char(11) || 'rot' || char(1) WHERE arArtikelnr = '17791'")},
         alsEigene, mitEigener},
        {"fehlender Wert", Vorgang::Einlesen, zusatzOhneWahrheitswert, {}, eingelesenAbgewiesen(fehlenderWert)},
        {"fehlender Wert", Vorgang::ArtikelStart, zusatzOhneWahrheitswert, alsEigene, startMitAusgelieferter(fehlenderWert)},
        {"Wert gegen eine CHECK-Regel", Vorgang::Einlesen, behälterOhneKleinstenInhalt, {}, eingelesenAbgewiesen(geprüfterWert)},
        {"Wert gegen eine CHECK-Regel", Vorgang::ArtikelStart, behälterOhneKleinstenInhalt, alsEigene,
         startMitAusgelieferter(geprüfterWert)},
        {"Schemabombe", Vorgang::Einlesen, Schemabombe, {}, eingelesenAbgewiesen(QStringLiteral("[Waehrung]"))},
        {"Schemabombe", Vorgang::ArtikelStart, Schemabombe, alsEigene, startMitAusgelieferter(QStringLiteral("[Waehrung]"))},
        {"endlose Sicht", Vorgang::Einlesen, EndloseSicht, {}, eingelesenAbgewiesen(QStringLiteral("KelvorZugang"))},
        {"endlose Sicht", Vorgang::ArtikelStart, EndloseSicht, alsEigene,
         startMitAusgelieferter(QStringLiteral("KelvorZugang"))},
        {"MwSt als Wort", Vorgang::Einlesen, MwStAlsWort, {},
         eingelesenAbgewiesen(FormatText(text(3708), {QStringLiteral("[MwStSatz in Prozent]"), QStringLiteral("[Waehrung]"),
                                                      FormatText(text(3353), {QStringLiteral("[Waehrungskürzel]"), QStringLiteral("EUR")}),
                                                      QStringLiteral("neunzehn")}))},
        {"MwSt 1e308", Vorgang::Einlesen, {QStringLiteral("UPDATE Waehrung SET [MwStSatz in Prozent] = 1e308")}, {},
         eingelesenAbgewiesen(QStringLiteral("[MwStSatz in Prozent]"))},
        {"Währung als BLOB", Vorgang::Einlesen, {QStringLiteral("UPDATE Waehrung SET Waehrungskürzel = x'455552'")}, {},
         eingelesenAbgewiesen(QStringLiteral("[Waehrungskürzel]"))},
        {"MwSt als Wort", Vorgang::ArtikelStart, MwStAlsWort, alsEigene,
         startMitAusgelieferter(QStringLiteral("[MwStSatz in Prozent]"))},
        // Texts by what their columns are for: up to the bound used, beyond it refused with the
        // article named.
        {"Kurztext an der Grenze", Vorgang::Einlesen, kurztext(MaxKurztextZeichen), {}, eingelesen},
        {"Kurztext über der Grenze", Vorgang::Einlesen, kurztext(MaxKurztextZeichen + 1), {},
         eingelesenAbgewiesen(kurztextZuLang)},
        {"Kurztext über der Grenze", Vorgang::ArtikelStart, kurztext(MaxKurztextZeichen + 1), alsEigene,
         startMitAusgelieferter(kurztextZuLang)},
        {"Langtexte an der Grenze", Vorgang::ArtikelStart, langtexte(MaxLangtextZeichen), alsEigene, mitEigener},
        {"Langtexte über der Grenze", Vorgang::Einlesen, langtexte(MaxLangtextZeichen + 1), {},
         eingelesenAbgewiesen(langtextZuLang)},
        {"Kurztext länger als SQLite liest", Vorgang::Einlesen, kurztext(4000001), {},
         eingelesenAbgewiesen(überSqliteGrenze)},
        {"Kurztext länger als SQLite liest", Vorgang::ArtikelStart, kurztext(4000001), alsEigene,
         startMitAusgelieferter(überSqliteGrenze)},
        {"Kurztext länger als SQLite liest, in der ersten Zeile", Vorgang::Einlesen,
         {QStringLiteral("UPDATE ARTIKEL SET arKurztext1 = printf('%.*c', 4000001, 'x') WHERE rowid = 1")}, {},
         eingelesenAbgewiesen(ersteZeileÜberSqliteGrenze)},
        {"Kurztext länger als SQLite liest, in der ersten Zeile", Vorgang::ArtikelStart,
         {QStringLiteral("UPDATE ARTIKEL SET arKurztext1 = printf('%.*c', 4000001, 'x') WHERE rowid = 1")}, alsEigene,
         startMitAusgelieferter(ersteZeileÜberSqliteGrenze)},
        {"Wert länger als SQLite liest, in einer Tabelle ohne rowid", Vorgang::Einlesen,
         ohneSchlüssel(QStringLiteral("GebieteService"),
                       QStringLiteral("GebietsNr INTEGER NOT NULL PRIMARY KEY, Firma TEXT, Straße TEXT, PlzOrt TEXT, Telefon TEXT, Fax TEXT"),
                       QStringLiteral(" WITHOUT ROWID"))
             + QStringList{QStringLiteral("UPDATE GebieteService SET Firma = printf('%.*c', 4000001, 'x') WHERE GebietsNr = 0")},
         {}, eingelesenAbgewiesen(ohneRowidÜberSqliteGrenze)},
        // A key twice, which would multiply the rows of the pages' joins: refused with the key.
        {"Artikelnummer zweimal in ARTIKEL", Vorgang::Einlesen,
         zweimal(QStringLiteral("ARTIKEL"), ArtikelSpalten, QStringLiteral("arArtikelnr = '26025'")), {},
         eingelesenAbgewiesen(artikelZweimal("[ARTIKEL]", "[arArtikelnr]"))},
        {"Artikelnummer zweimal in ARTIKEL", Vorgang::ArtikelStart,
         zweimal(QStringLiteral("ARTIKEL"), ArtikelSpalten, QStringLiteral("arArtikelnr = '26025'")), alsEigene,
         startMitAusgelieferter(artikelZweimal("[ARTIKEL]", "[arArtikelnr]"))},
        {"Artikelnummer zweimal in Artikel_Zusatz", Vorgang::Einlesen,
         zweimal(QStringLiteral("Artikel_Zusatz"), ZusatzSpalten, QStringLiteral("artikelnr = '26025'")), {},
         eingelesenAbgewiesen(artikelZweimal("[Artikel_Zusatz]", "[artikelnr]"))},
        {"Langtextnummer zweimal", Vorgang::Einlesen,
         zweimal(QStringLiteral("LANGTEXTE"), QStringLiteral("ltLangtextnr INTEGER, ltText TEXT"), QStringLiteral("ltLangtextnr = 1")),
         {}, eingelesenAbgewiesen(schlüsselZweimal("[LANGTEXTE]", "[ltLangtextnr]", "1"))},
        {"Maskennummer zweimal", Vorgang::Einlesen,
         zweimal(QStringLiteral("EINFUEGETEXTE"), QStringLiteral("etEinfuegetextnr INTEGER, etText TEXT"),
                 QStringLiteral("etEinfuegetextnr = 1")),
         {}, eingelesenAbgewiesen(schlüsselZweimal("[EINFUEGETEXTE]", "[etEinfuegetextnr]", "1"))},
        {"Maßzeile eines Artikels zweimal zu einer Maske", Vorgang::Einlesen,
         zweimal(QStringLiteral("DIMENSIONSTEXTE"), QStringLiteral("arArtikelnr TEXT, ltLangtextnr INTEGER, diTextzeile TEXT"),
                 QStringLiteral("arArtikelnr = '40101'")),
         {}, eingelesenAbgewiesen(schlüsselZweimal("[DIMENSIONSTEXTE]", "[arArtikelnr], [ltLangtextnr]", "40101, 1"))},
        // What only changes how the file's own queries run or what they return: the pages' queries
        // run on the copy, with every row, only our columns and our collation.
        {"Statistik aus der Zeit einer Zeile", Vorgang::ArtikelAbfragen, alteStatistik(), alsEigene, abgefragt(5000)},
        {"1999 Spalten in der Gefäßtabelle", Vorgang::ArtikelAbfragen, breiteGefäße(), alsEigene, abgefragt(427)},
        {"lange Texte in einer Spalte mehr", Vorgang::ArtikelAbfragen,
         {QStringLiteral("ALTER TABLE [Grunddaten Gefäße] ADD COLUMN Notiz TEXT"),
          QStringLiteral("UPDATE [Grunddaten Gefäße] SET Notiz = printf('%.*c', 300000, 'n') WHERE rowid <= 15")},
         alsEigene, abgefragt(427)},
        {"unbekannte Sortierfolge der Artikelnummer", Vorgang::ArtikelAbfragen,
         {QStringLiteral("PRAGMA writable_schema = ON"),
          QStringLiteral("UPDATE sqlite_master SET sql = replace(sql, 'arArtikelnr TEXT COLLATE NOCASE', "
                         "'arArtikelnr TEXT COLLATE kelvorx') WHERE name = 'ARTIKEL'")},
         alsEigene, abgefragt(427)},
        // Sound, but beyond what the program reads: said so, and at start left to the user.
        {"tiefe Ausdrücke", Vorgang::Einlesen, TiefeAusdrücke, {}, eingelesenAbgewiesen(zuTief)},
        {"tiefe Ausdrücke", Vorgang::ArtikelStart, TiefeAusdrücke, alsEigene, startOhneEigene(3253, zuTief)},
        {"mehr Zeilen als erlaubt", Vorgang::Einlesen, zeilenÜberDerGrenze, {}, eingelesenAbgewiesen(zuVieleZeilen)},
        {"mehr Zeilen als erlaubt", Vorgang::ArtikelStart, zeilenÜberDerGrenze, alsEigene,
         startOhneEigene(3253, zuVieleZeilen)},
        {"Schemaseiten mit zu vielen Kindern", Vorgang::Einlesen, {},
         [](FremdeDatenbanken&, const QString& artikeldatei) { schlangenbombe(artikeldatei); },
         eingelesenAbgewiesen(anfang(3251))},
        {"Schemaseiten mit zu vielen Kindern", Vorgang::ArtikelStart, {}, undAlsEigene(schlangenbombe),
         startOhneEigene(3253, anfang(3251))},
        {"Schemaseiten mit zu vielen Kindern", Vorgang::ProjektStart, {},
         [](FremdeDatenbanken& t, const QString&) { schlangenbombe(t.db); }, projekteUnverändert(anfang(3251))},
        // Too costly or too large: refused within the bounds, said so, and at start left to the user.
        {"große Tabellen", Vorgang::Einlesen, GroßeTabellen, {}, eingelesenAbgewiesen(gefäßeZuViele)},
        {"große Tabellen", Vorgang::ArtikelStart, GroßeTabellen, alsEigene, startOhneEigene(3253, gefäßeZuViele)},
        {"mehr Tabellen als das Schema haben darf", Vorgang::Einlesen, {},
         [](FremdeDatenbanken&, const QString& artikeldatei) { leereTabellen(artikeldatei, ZuVieleTabellen); },
         eingelesenAbgewiesen(schemaZuGroß)},
        {"mehr Tabellen als das Schema haben darf", Vorgang::ArtikelStart, {},
         undAlsEigene([](const QString& artikeldatei) { leereTabellen(artikeldatei, ZuVieleTabellen); }),
         startOhneEigene(3253, schemaZuGroß)},
        // As many tables as the bound allows: each read once, so the check stays far below its budget.
        {"viele Tabellen", Vorgang::Einlesen, {},
         [](FremdeDatenbanken&, const QString& artikeldatei) { leereTabellen(artikeldatei, VieleTabellen); }, eingelesen},
        {"viele Tabellen", Vorgang::ArtikelStart, {},
         undAlsEigene([](const QString& artikeldatei) { leereTabellen(artikeldatei, VieleTabellen); }), mitEigener},
        {"Schema aus 300 KB DEFAULT-Ausdrücken", Vorgang::Einlesen, vorgaben(300), {}, eingelesenAbgewiesen(schemaZuGroß)},
        {"150000 Tabellen auf einer Wurzelseite", Vorgang::Einlesen, GeteilteWurzel, {}, eingelesenAbgewiesen(schemaZuGroß)},
        {"150000 Tabellen auf einer Wurzelseite", Vorgang::ArtikelStart, GeteilteWurzel, alsEigene,
         startOhneEigene(3253, schemaZuGroß)},
        {"größer als erlaubt", Vorgang::Einlesen, {},
         [](FremdeDatenbanken& t, const QString&) {
             // A sound database with space after its pages.
             const QString groß = t.ordner.filePath(QStringLiteral("groß/Artikeld.db"));
             ASSERT_TRUE(QDir().mkpath(QFileInfo(groß).path()));
             ASSERT_TRUE(QFile::copy(t.ausgeliefert, groß));
             ASSERT_TRUE(QFile(groß).resize(MaxArtikeldatenbankBytes + 1));
             t.dateiwahl.antwort = groß;
         },
         eingelesenAbgewiesen(größerAls)},
        {"größer als erlaubt", Vorgang::ArtikelStart, {},
         [](FremdeDatenbanken& t, const QString&) {
             ASSERT_TRUE(QFile::copy(t.ausgeliefert, t.eigene));
             ASSERT_TRUE(QFile(t.eigene).resize(MaxArtikeldatenbankBytes + 1));
         },
         startOhneEigene(3253, größerAls)},
        {"Ordner statt Datei", Vorgang::ArtikelStart, {},
         [](FremdeDatenbanken& t, const QString&) { ASSERT_TRUE(QDir().mkpath(t.eigene)); }, startOhneEigene(3253, text(2965))},
        // Another program's unfinished write: the file and its journal stay together. Only while
        // its writer lives may the next start find the file usable again.
        {"heißes Journal, Schreiber beendet", Vorgang::ArtikelStart, {},
         [](FremdeDatenbanken& t, const QString&) {
             t.alsEigene(t.ausgeliefert);
             t.fremdesJournal = heißesJournal(t.eigene);
             ASSERT_FALSE(t.fremdesJournal.isEmpty());
         },
         [](FremdeDatenbanken& t, const Bericht& b) {
             startOhneEigene(3730, QDir::toNativeSeparators(t.journal), {QStringLiteral("-journal")})(t, b);
             EXPECT_EQ(inhaltVon(t.journal), t.fremdesJournal);
         }},
        {"heißes Journal, Schreiber lebt", Vorgang::ArtikelStart, {},
         [](FremdeDatenbanken& t, const QString&) {
             t.alsEigene(t.ausgeliefert);
             sperren(&FremdeDatenbanken::eigene, UnfertigerSchreibvorgang)(t, {});
             t.fremdesJournal = inhaltVon(t.journal);
             ASSERT_FALSE(DbVerbindung::UnfertigeBegleitdatei(t.eigene).isEmpty());
         },
         [](FremdeDatenbanken& t, const Bericht& b) {
             startOhneEigene(3731, QDir::toNativeSeparators(t.journal), {QStringLiteral("-journal")})(t, b);
             EXPECT_EQ(inhaltVon(t.journal), t.fremdesJournal);
         }},
        // A journal that SQLite would have to undo (its first byte is not zero) but that holds no
        // journal's header: the start names it and what is wrong with it, and leaves both as
        // they are.
        {"Journal ohne Kopf", Vorgang::ArtikelStart, {},
         [](FremdeDatenbanken& t, const QString&) {
             t.alsEigene(t.ausgeliefert);
             QFile j(t.journal);
             ASSERT_TRUE(j.open(QIODevice::WriteOnly));
             ASSERT_EQ(j.write(QByteArray(600, 'J')), 600);
             j.close();
             t.fremdesJournal = inhaltVon(t.journal);
         },
         [](FremdeDatenbanken& t, const Bericht& b) {
             startOhneEigene(3253, QDir::toNativeSeparators(t.journal), {QStringLiteral("-journal")})(t, b);
             EXPECT_TRUE(NenntGrund(b.texte.value(0), 3950)) << b.texte.value(0).toStdString();
             EXPECT_EQ(inhaltVon(t.journal), t.fremdesJournal);
         }},
        {"heißes Journal neben der Datei", Vorgang::Einlesen, {},
         [](FremdeDatenbanken&, const QString& artikeldatei) { ASSERT_FALSE(heißesJournal(artikeldatei).isEmpty()); },
         eingelesenAbgewiesen(anfang(3252), 2916)},
        {"unbrauchbar, mit Journal", Vorgang::ArtikelStart, MwStAlsWort,
         [](FremdeDatenbanken& t, const QString& artikeldatei) {
             t.alsEigene(artikeldatei);
             // A journal whose transaction is done (the journal_mode PERSIST leaves it so).
             QFile j(t.journal);
             ASSERT_TRUE(j.open(QIODevice::WriteOnly));
             j.write(QByteArray(512, '\0'));
         },
         startMitAusgelieferter(QStringLiteral("[MwStSatz in Prozent]"), {QStringLiteral("-journal")})},
        {"unbrauchbar, im WAL-Modus", Vorgang::ArtikelStart, MwStAlsWort,
         [](FremdeDatenbanken& t, const QString& artikeldatei) {
             roh(artikeldatei, QStringLiteral("PRAGMA journal_mode = WAL"));
             t.alsEigene(artikeldatei);
             QFile wal(t.eigene + QStringLiteral("-wal"));
             ASSERT_TRUE(wal.open(QIODevice::WriteOnly));
         },
         startMitAusgelieferter(QStringLiteral("[MwStSatz in Prozent]"), {QStringLiteral("-wal")})},
        // A read-only folder: nothing is set aside. A file in WAL mode is read from its private
        // copy, beside which SQLite makes its index: used as it is.
        {"WAL-Modus im schreibgeschützten Ordner", Vorgang::ArtikelStart, {},
         [](FremdeDatenbanken& t, const QString& artikeldatei) {
             roh(artikeldatei, QStringLiteral("PRAGMA journal_mode = WAL"));
             t.alsEigene(artikeldatei);
             t.nurLesbarFürNobody();
         },
         [](FremdeDatenbanken& t, const Bericht& b) { t.mitEigener(b); }, true},
        {"unbrauchbar im schreibgeschützten Ordner", Vorgang::ArtikelStart, MwStAlsWort,
         [](FremdeDatenbanken& t, const QString& artikeldatei) {
             t.alsEigene(artikeldatei);
             t.nurLesbarFürNobody();
         },
         [](FremdeDatenbanken& t, const Bericht& b) {
             startOhneEigene(3254, QStringLiteral("[MwStSatz in Prozent]"))(t, b);
             EXPECT_TRUE(b.texte.value(0).contains(QString::fromLocal8Bit(std::strerror(EACCES))))
                 << b.texte.value(0).toStdString();
         },
         true},
        {"Trigger löscht die Projekte", Vorgang::ProjektStart, {},
         [](FremdeDatenbanken& t, const QString&) {
             t.sql(QStringLiteral("DELETE FROM DatenbankInfo"));
             t.sql(QStringLiteral("CREATE TRIGGER Aufraeumen AFTER INSERT ON DatenbankInfo BEGIN DELETE FROM ProjekteTabelle; END"));
         },
         projekteUnverändert(QStringLiteral("Aufraeumen"))},
        {"fremdes Journal", Vorgang::ProjektStart, {},
         [](FremdeDatenbanken& t, const QString&) {
             QTemporaryDir anderswo;
             t.fremdesJournal = heißesJournal(anderswo.filePath(QStringLiteral("andere.db")));
             ASSERT_FALSE(t.fremdesJournal.isEmpty());
             QFile j(t.db + QStringLiteral("-journal"));
             ASSERT_TRUE(j.open(QIODevice::WriteOnly));
             j.write(t.fremdesJournal);
         },
         [](FremdeDatenbanken& t, const Bericht& b) {
             // The pair as it lay is kept, and a damage found is told with where it is.
             const QString kopie = Datenordner(t.ordner.path()) + QStringLiteral("/Journalkopie");
             EXPECT_EQ(inhaltVon(kopie + QStringLiteral("/Projektverwaltung.db")), t.projektdatenbank);
             EXPECT_EQ(inhaltVon(kopie + QStringLiteral("/Projektverwaltung.db-journal")), t.fremdesJournal);
             ASSERT_EQ(b.vorlagen.size(), 1) << b.texte.join(QLatin1Char('\n')).toStdString();
             EXPECT_EQ(b.vorlagen[0], text(2417));
             EXPECT_TRUE(b.texte[0].contains(QDir::toNativeSeparators(kopie))) << b.texte[0].toStdString();
         }},
        {"von anderem Programm gesperrt", Vorgang::ProjektStart, {}, sperren(&FremdeDatenbanken::db, "BEGIN EXCLUSIVE"),
         projekteUnverändert(vonAnderemProgramm)},
        {"von anderem Programm gesperrt", Vorgang::Wiederherstellen, {}, sperren(&FremdeDatenbanken::db, "BEGIN EXCLUSIVE"),
         nichtWiederhergestellt},
        {"in einer Schreibtransaktion eines anderen Programms", Vorgang::Wiederherstellen, {},
         sperren(&FremdeDatenbanken::db, "BEGIN IMMEDIATE"), nichtWiederhergestellt},
        // Only busy: the shipped one serves this run, the user's own stays where it is.
        {"von anderem Programm gesperrt", Vorgang::ArtikelStart, {},
         [](FremdeDatenbanken& t, const QString&) {
             t.alsEigene(t.ausgeliefert);
             sperren(&FremdeDatenbanken::eigene, "BEGIN EXCLUSIVE")(t, {});
         },
         startOhneEigene(3160, vonAnderemProgramm)},
        // The bound holds for the database as SQLite reads it: with the changes of its WAL file,
        // and beside a WAL file SQLite passes over. A read-in, which copies the file alone, says
        // what the user must do for changes in the WAL file.
        {"Indizes in der WAL-Datei", Vorgang::ArtikelStart, {}, eigeneMitWal(VieleIndizes), startOhneEigene(3253, schemaZuGroß, mitWal)},
        {"Indizes in der WAL-Datei", Vorgang::Einlesen, {}, gewähltMitWal(VieleIndizes), walNichtKopiert},
        {"Indizes in der WAL-Datei", Vorgang::ProjektStart, {}, projekteMitWal(VieleIndizes), projekteUnverändert(schemaZuGroß)},
        {"Tabellen in der WAL-Datei", Vorgang::ArtikelStart, {}, eigeneMitWal(VieleTabellenSql),
         startOhneEigene(3253, schemaZuGroß, mitWal)},
        {"Tabellen in der WAL-Datei", Vorgang::Einlesen, {}, gewähltMitWal(VieleTabellenSql), walNichtKopiert},
        {"Tabellen in der WAL-Datei", Vorgang::ProjektStart, {}, projekteMitWal(VieleTabellenSql), projekteUnverändert(schemaZuGroß)},
        {"Spalten in der WAL-Datei", Vorgang::ArtikelStart, {}, eigeneMitWal(VieleSpalten), startOhneEigene(3253, schemaZuGroß, mitWal)},
        {"Spalten in der WAL-Datei", Vorgang::Einlesen, {}, gewähltMitWal(VieleSpalten), walNichtKopiert},
        {"Spalten in der WAL-Datei", Vorgang::ProjektStart, {}, projekteMitWal(VieleSpalten), projekteUnverändert(schemaZuGroß)},
        {"lange IN-Listen in der WAL-Datei", Vorgang::ArtikelStart, {}, eigeneMitWal(LangeInListen),
         startOhneEigene(3253, schemaZuGroß, mitWal)},
        {"lange IN-Listen in der WAL-Datei", Vorgang::Einlesen, {}, gewähltMitWal(LangeInListen), walNichtKopiert},
        {"lange IN-Listen in der WAL-Datei", Vorgang::ProjektStart, {}, projekteMitWal(LangeInListen),
         projekteUnverändert(schemaZuGroß)},
        {"zu viele Tabellen neben einer WAL-Datei ohne Änderung", Vorgang::ArtikelStart, {},
         [](FremdeDatenbanken& t, const QString& artikeldatei) {
             leereTabellen(artikeldatei, ZuVieleTabellen);
             t.alsEigene(artikeldatei);
             walOhneÄnderung(t.eigene);
         },
         startOhneEigene(3253, schemaZuGroß, {QStringLiteral("-wal")})},
        {"zu viele Tabellen neben einer WAL-Datei ohne Änderung", Vorgang::Einlesen, {},
         [](FremdeDatenbanken&, const QString& artikeldatei) {
             leereTabellen(artikeldatei, ZuVieleTabellen);
             walOhneÄnderung(artikeldatei);
         },
         eingelesenAbgewiesen(schemaZuGroß)},
        {"zu viele Tabellen neben einer WAL-Datei ohne Änderung", Vorgang::ProjektStart, {},
         [](FremdeDatenbanken& t, const QString&) {
             leereTabellen(t.db, ZuVieleTabellen);
             walOhneÄnderung(t.db);
         },
         projekteUnverändert(schemaZuGroß)},
        {"neben einer WAL-Datei ohne Änderung", Vorgang::Einlesen, {},
         [](FremdeDatenbanken&, const QString& artikeldatei) { walOhneÄnderung(artikeldatei); }, eingelesen},
        {"neben einer WAL-Datei ohne Änderung", Vorgang::ArtikelStart, {},
         [](FremdeDatenbanken& t, const QString&) {
             t.alsEigene(t.ausgeliefert);
             walOhneÄnderung(t.eigene);
         },
         ohneWortMitEigener},
        // The size bound counts what SQLite reads of the WAL file, and only that.
        {"knapp unter der Grenze, Änderungen in der WAL-Datei darüber", Vorgang::ArtikelStart, {},
         [](FremdeDatenbanken& t, const QString&) {
             t.alsEigene(t.ausgeliefert);
             knappUnterDerGrenze(t.eigene, 100 * 1024);
             WalMitÄnderung(t.eigene, QStringLiteral("CREATE TABLE Ballast (b); INSERT INTO Ballast VALUES (randomblob(300000));"));
         },
         startOhneEigene(3253, größerAls, mitWal)},
        {"knapp unter der Grenze, WAL-Datei ohne Änderung darüber", Vorgang::ArtikelStart, {},
         [](FremdeDatenbanken& t, const QString&) {
             t.alsEigene(t.ausgeliefert);
             knappUnterDerGrenze(t.eigene, 100 * 1024);
             walOhneÄnderung(t.eigene, 1 << 20);
         },
         ohneWortMitEigener},
        // Pages in the WAL file of another size than the database's: damaged, named so before
        // SQLite reads either.
        {"WAL-Datei mit anderer Seitengröße", Vorgang::ArtikelStart, {},
         [](FremdeDatenbanken& t, const QString&) {
             t.alsEigene(t.ausgeliefert);
             WalMitÄnderung(t.eigene, QStringLiteral("UPDATE Waehrung SET Waehrungskürzel = 'CHF';"));
             QFile f(t.eigene);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             QByteArray kopf = f.read(100);
             ASSERT_EQ(kopf.mid(16, 2), QByteArray::fromHex("1000"));  // 4096 bytes
             kopf[16] = char(0x20);
             ASSERT_TRUE(f.seek(0));
             ASSERT_EQ(f.write(kopf), 100);
         },
         startMitAusgelieferter(anfang(3712), mitWal)},
        // A WAL file the user may not read: the database is not whole without it, and no start
        // promises to use it.
        {"WAL-Datei nicht lesbar", Vorgang::ArtikelStart, {},
         [](FremdeDatenbanken& t, const QString&) {
             t.alsEigene(t.ausgeliefert);
             WalMitÄnderung(t.eigene, QStringLiteral("UPDATE Waehrung SET Waehrungskürzel = 'CHF';"));
             t.nurLesbarFürNobody();
             ASSERT_EQ(::chmod(QFile::encodeName(t.eigene + QStringLiteral("-wal")).constData(), 0), 0);
         },
         [mitWal](FremdeDatenbanken& t, const Bericht& b) {
             startOhneEigene(3253, anfang(3711), mitWal)(t, b);
             EXPECT_TRUE(b.texte.value(0).contains(QString::fromLocal8Bit(std::strerror(EACCES))))
                 << b.texte.value(0).toStdString();
         },
         true},
    };
    return fälle;
}

FremdeDatenbanken::Grundlage FremdeDatenbanken::grundlage(Vorgang v)
{
    static QMap<Vorgang, Grundlage> gemessen;
    if (!gemessen.contains(v)) {
        TestDatenbank neu(TestDatenbank::KopieVon{ArtikelDbPfad()}, {}, QStringLiteral("Artikeld.db"));
        if (v == Vorgang::ArtikelStart || v == Vorgang::ArtikelAbfragen) {
            EXPECT_TRUE(QFile::copy(neu.pfad(), eigene));
        }
        EXPECT_FALSE(DbVerbindung::IstOffen(db));
        const Lauf l = lauf(v, neu.pfad());
        QFile::remove(eigene);
        EXPECT_TRUE(l.beendet) << name(v);
        EXPECT_TRUE(l.bericht.vorlagen.isEmpty()) << name(v) << ": " << l.bericht.texte.join(QLatin1Char('\n')).toStdString();
        if (!l.beendet || !l.bericht.vorlagen.isEmpty())
            return {};
        gemessen[v] = {l.mehrKb, l.bericht.arbeit};
    }
    return gemessen[v];
}

namespace {

// Each crafted database a case of its own, named by its row and the work run on it.
class EineFremdeDatenbank : public FremdeDatenbanken, public ::testing::WithParamInterface<int> {};

std::string fallname(const ::testing::TestParamInfo<int>& info)
{
    const Fall& f = FremdeDatenbanken::Fälle().at(info.param);
    static const std::pair<const char*, const char*> umschrift[] = {
        {"ä", "ae"}, {"ö", "oe"}, {"ü", "ue"}, {"Ä", "Ae"}, {"Ö", "Oe"}, {"Ü", "Ue"}, {"ß", "ss"}};
    std::string name;
    bool gross = true;
    for (const char* c = f.name; *c; ++c) {
        const auto u = std::find_if(std::begin(umschrift), std::end(umschrift), [c](const auto& p) {
            return std::strncmp(c, p.first, std::strlen(p.first)) == 0;
        });
        if (u != std::end(umschrift)) {
            name += gross ? static_cast<char>(std::toupper(static_cast<unsigned char>(u->second[0]))) : u->second[0];
            name += u->second + 1;
            c += std::strlen(u->first) - 1;
            gross = false;
        } else if (std::isalnum(static_cast<unsigned char>(*c))) {
            name += gross ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
            gross = false;
        } else {
            gross = true;
        }
    }
    static const char* const vorgänge[] = {"Einlesen", "ArtikelStart", "ArtikelAbfragen", "ProjektStart", "Wiederherstellen"};
    return name + "_" + vorgänge[static_cast<int>(f.vorgang)];
}

}  // namespace

// Each run within the bounds of work and memory of the same work on sound files, and what the
// case's row asks after it. A data folder the program may only read is met only by another user
// than root.
TEST_P(EineFremdeDatenbank, BleibtInIhrenGrenzenUndNichtsGehtVerloren)
{
    const Fall& f = Fälle().at(GetParam());
    if (f.alsNobody && !NobodyMöglich())
        GTEST_SKIP() << f.name << ": nur als root mit einem Benutzer nobody";
    SCOPED_TRACE(std::string(f.name) + ", " + name(f.vorgang));
    const Grundlage grund = grundlage(f.vorgang);
    std::unique_ptr<TestDatenbank> artikel =
        std::make_unique<TestDatenbank>(TestDatenbank::KopieVon{ArtikelDbPfad()}, f.artikel,
                                        QStringLiteral("Artikeld.db"));
    dateiwahl.antwort = artikel->pfad();
    if (f.einrichten)
        f.einrichten(*this, artikel->pfad());
    vorher = inhaltVon(db);
    eigeneVorher = prüfsumme(eigene);
    ASSERT_FALSE(DbVerbindung::IstOffen(db));  // a connection must not pass into the child
    const Lauf l = lauf(f.vorgang, dateiwahl.antwort, f.alsNobody);
    sperre.reset();
    ASSERT_TRUE(l.beendet) << (l.hing ? "hung; " : "") << "ended by the test after " << l.prozessorSekunden
                           << " s of processor time, " << l.mehrKb / 1024 << " MB more";
    EXPECT_LE(l.bericht.arbeit, grund.arbeit + MaxMehrArbeit);
    EXPECT_LT(l.mehrKb - grund.mehrKb, MaxMehrKb) << l.mehrKb / 1024 << " MB";
    f.danach(*this, l.bericht);
}

INSTANTIATE_TEST_SUITE_P(, EineFremdeDatenbank, ::testing::Range(0, int(FremdeDatenbanken::Fälle().size())), fallname);

// The user's article database as another program may leave it: its Booleans stored as 1 (or any
// other number for true), its last change committed to its WAL file only. The start takes it in
// with the program's own truth (-1) and with that change; a read-in, which would copy the file
// alone, says what the user must do.
TEST_F(FremdeDatenbanken, WahrheitswerteUndWalAenderungenGeltenWieImOriginal)
{
    const auto zähle = [](const QString& pfad, const QString& sql) {
        const std::shared_ptr<DbVerbindung> v = DbVerbindung::Öffnen(pfad, Kennwort::Artikeldatenbank);
        QSqlQuery q(v ? v->db() : QSqlDatabase());
        return v && q.exec(sql) && q.next() ? q.value(0).toInt() : -1;
    };
    const int solar = TestDatenbank(TestDatenbank::KopieVon{ArtikelDbPfad()}, {}, QStringLiteral("Artikeld.db"))
                          .wert(QStringLiteral("SELECT count(*) FROM Artikel_Zusatz WHERE Solaranlage <> 0"))
                          .toInt();
    ASSERT_GT(solar, 1);
    struct Fall {
        const char* name;
        std::function<void()> einrichten;
        QString währung;
    };
    const Fall fälle[] = {
        {"Wahrheitswerte als 1 und 7",
         [&] {
             TestDatenbank datei(TestDatenbank::KopieVon{ArtikelDbPfad()},
                                 ohneSchlüssel(QStringLiteral("Artikel_Zusatz"), ZusatzSpalten)
                                     + QStringList{QStringLiteral("UPDATE Artikel_Zusatz SET Solaranlage = 1 WHERE Solaranlage <> 0"),
                                                   QStringLiteral("UPDATE Artikel_Zusatz SET Solaranlage = 7 WHERE artikelnr = "
                                                                  "(SELECT min(artikelnr) FROM Artikel_Zusatz WHERE Solaranlage <> 0)")},
                                 QStringLiteral("Artikeld.db"));
             ASSERT_TRUE(QFile::copy(datei.pfad(), eigene));
         },
         QStringLiteral("EUR")},
        {"Änderung nur in der WAL-Datei",
         [&] {
             ASSERT_TRUE(QFile::copy(ausgeliefert, eigene));
             WalMitÄnderung(eigene, QStringLiteral("UPDATE Waehrung SET Waehrungskürzel = 'CHF';"));
         },
         QStringLiteral("CHF")},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        for (const QString& d : QDir(Datenordner(ordner.path())).entryList({QStringLiteral("Artikeld.db*")}, QDir::Files))
            QFile::remove(Datenordner(ordner.path()) + QLatin1Char('/') + d);
        f.einrichten();
        meldungen.leeren();
        starten();
        EXPECT_TRUE(meldungen.boxen.isEmpty()) << texte(meldungen);
        EXPECT_EQ(zustand().Artikel_Data_Source, eigene);
        EXPECT_EQ(zustand().Währungskürzel, f.währung);
        EXPECT_EQ(zähle(eigene, QStringLiteral("SELECT count(*) FROM Artikel_Zusatz WHERE Solaranlage = -1")), solar);
        EXPECT_EQ(zähle(eigene, QStringLiteral("SELECT count(*) FROM Artikel_Zusatz WHERE Solaranlage NOT IN (-1, 0)")), 0);
    }
    // The file with its WAL file, chosen for a read-in: not copied alone.
    const QString wal = eigene + QStringLiteral("-wal");
    ASSERT_GT(QFileInfo(wal).size(), 32);
    QTemporaryDir anderswo;
    const QString gewählt = anderswo.filePath(QStringLiteral("Artikeld.db"));
    ASSERT_TRUE(QFile::copy(eigene, gewählt));
    ASSERT_TRUE(QFile::copy(wal, gewählt + QStringLiteral("-wal")));
    meldungen.leeren();
    dateiwahl.antwort = gewählt;
    const QByteArray vorher = inhaltVon(eigene);
    EXPECT_FALSE(ArtikeldatenEinlesen());
    ASSERT_EQ(meldungen.boxen.size(), 1) << texte(meldungen);
    EXPECT_EQ(meldungen.boxen[0].vorlage, text(2916));
    EXPECT_TRUE(meldungen.boxen[0].text.contains(
        ErsetzeZeilenumbruch(FormatText(text(3710), {QDir::toNativeSeparators(gewählt + QStringLiteral("-wal"))}))))
        << texte(meldungen);
    EXPECT_EQ(inhaltVon(eigene), vorher);
}

// The article database in use is held from the start on, though no connection has it open: no
// output replaces it. A read-in alone takes its place, and then the file read in is held; a
// read-in whose replacement fails leaves the one in use held, and in use.
TEST_F(FremdeDatenbanken, DieArtikeldatenbankInGebrauchIstGehalten)
{
    ASSERT_TRUE(QFile::copy(ausgeliefert, eigene));
    starten();
    ASSERT_EQ(zustand().Artikel_Data_Source, eigene);
    const auto unberührt = [&](const char* wann) {
        SCOPED_TRACE(wann);
        const QByteArray vorher = inhaltVon(eigene);
        QString fehler;
        EXPECT_FALSE(SchreibeDatei(eigene, "Sicherung", &fehler));
        EXPECT_EQ(fehler, FormatText(text(3401), {QDir::toNativeSeparators(eigene)}));
        EXPECT_EQ(Dateischreiber::Schutzgrund(eigene), fehler);
        EXPECT_EQ(inhaltVon(eigene), vorher);
    };
    unberührt("beim Start übernommen");

    TestDatenbank chf(TestDatenbank::KopieVon{ArtikelDbPfad()},
                      {QStringLiteral("UPDATE Waehrung SET Waehrungskürzel = 'CHF'")}, QStringLiteral("Artikeld.db"));
    dateiwahl.antwort = chf.pfad();
    meldungen.leeren();
    EXPECT_TRUE(ArtikeldatenEinlesen()) << texte(meldungen);
    EXPECT_EQ(inhaltVon(eigene), inhaltVon(chf.pfad()));
    unberührt("eingelesen");

    TestDatenbank gbp(TestDatenbank::KopieVon{ArtikelDbPfad()},
                      {QStringLiteral("UPDATE Waehrung SET Waehrungskürzel = 'GBP'")}, QStringLiteral("Artikeld.db"));
    dateiwahl.antwort = gbp.pfad();
    meldungen.leeren();
    {
        // The copy is renamed into place beside the target, then the replacement fails.
        const Schreibfehler fehler(Schreibfehler::Schritt::Umbenennen, EIO, 1);
        EXPECT_FALSE(ArtikeldatenEinlesen());
    }
    EXPECT_EQ(meldungen.boxen.size(), 1) << texte(meldungen);
    EXPECT_EQ(inhaltVon(eigene), inhaltVon(chf.pfad()));
    unberührt("Ersatz gescheitert");
    LeseWaehrung(zustand());
    EXPECT_EQ(zustand().Währungskürzel, QStringLiteral("CHF"));
}

// Another program's unfinished write to the user's article database: the start leaves the file
// with its journal and says why; a new file read in never meets it, and is used.
TEST_F(FremdeDatenbanken, NeueArtikeldatenbankTrifftNieAufEinAltesJournal)
{
    TestDatenbank neu(TestDatenbank::KopieVon{ArtikelDbPfad()},
                      {QStringLiteral("UPDATE Waehrung SET Waehrungskürzel = 'CHF'")}, QStringLiteral("Artikeld.db"));
    struct Fall {
        const char* name;
        std::function<void()> unterbrechen;
        QString begleiter;
    };
    const Fall fälle[] = {
        {"heißes Journal", [&] { heißesJournal(eigene); }, eigene + QStringLiteral("-journal")},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        for (const QString& d : QDir(Datenordner(ordner.path())).entryList({QStringLiteral("Artikeld.db*")}, QDir::Files))
            QFile::remove(Datenordner(ordner.path()) + QLatin1Char('/') + d);
        ASSERT_TRUE(QFile::copy(ausgeliefert, eigene));
        f.unterbrechen();
        const QStringList liegen = daten();
        const QByteArray datei = inhaltVon(eigene);
        const QByteArray begleiter = inhaltVon(f.begleiter);

        meldungen.leeren();
        starten();
        EXPECT_EQ(meldungen.boxen.size(), 1) << texte(meldungen);
        EXPECT_EQ(meldungen.boxen.value(0).vorlage, text(3730));
        EXPECT_TRUE(meldungen.boxen.value(0).text.contains(QDir::toNativeSeparators(f.begleiter))) << texte(meldungen);
        EXPECT_EQ(zustand().Artikel_Data_Source, ausgeliefert);
        EXPECT_EQ(daten(), liegen);
        EXPECT_EQ(inhaltVon(eigene), datei);
        EXPECT_EQ(inhaltVon(f.begleiter), begleiter);

        meldungen.leeren();
        dateiwahl.antwort = neu.pfad();
        EXPECT_TRUE(ArtikeldatenEinlesen()) << texte(meldungen);
        EXPECT_EQ(daten(), (QStringList{QStringLiteral("Artikeld.db"), QStringLiteral("Projektverwaltung.db")}));
        EXPECT_EQ(inhaltVon(eigene), inhaltVon(neu.pfad()));

        meldungen.leeren();
        starten();
        EXPECT_TRUE(meldungen.boxen.isEmpty()) << texte(meldungen);
        EXPECT_EQ(zustand().Artikel_Data_Source, eigene);
        EXPECT_EQ(zustand().Währungskürzel, QStringLiteral("CHF"));
    }
}

namespace {

// Another program commits to the article database being read in or started with, at one step
// of the take-in: in WAL mode, or in the rollback journal's.
struct FremderSchreiberFall {
    const FremderCommit* commit;
    Übernahmeschritt schritt;
    bool wal;
    Vorgang vorgang;
};

std::vector<FremderSchreiberFall> FremderSchreiberFälle()
{
    std::vector<FremderSchreiberFall> fälle;
    for (const Vorgang v : {Vorgang::Einlesen, Vorgang::ArtikelStart})
        for (const FremderCommit& c : FremdeCommits())
            for (const Übernahmeschritt s : AlleÜbernahmeschritte)
                for (const bool wal : {true, false})
                    fälle.push_back({&c, s, wal, v});
    return fälle;
}

class FremderSchreiber : public FremdeDatenbanken, public ::testing::WithParamInterface<int> {};

std::string fremderSchreiberName(const ::testing::TestParamInfo<int>& info)
{
    const FremderSchreiberFall f = FremderSchreiberFälle().at(info.param);
    return Testname(*f.commit) + "_" + Schrittname(f.schritt) + (f.wal ? "_Wal_" : "_Journal_")
           + (f.vorgang == Vorgang::Einlesen ? "Einlesen" : "ArtikelStart");
}

}  // namespace

// Whatever another program commits while the file is taken in is never taken in unchecked.
// Until the private copy is whole the commit either goes into it and is refused with its true
// reason, or (journal mode) waits in vain for the program's shared lock while the data before
// it are taken in; once the copy is whole the data before it are taken in and, read in, are what
// lies in "Daten". The work stays within the bounds of the same work on a sound file.
TEST_P(FremderSchreiber, NimmtNieEinenFremdenCommitUngeprueftAuf)
{
    const FremderSchreiberFall f = FremderSchreiberFälle().at(GetParam());
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty());
    const Grundlage grund = grundlage(f.vorgang);
    TestDatenbank artikel(TestDatenbank::KopieVon{ArtikelDbPfad()}, {}, QStringLiteral("Artikeld.db"));
    QString ziel = artikel.pfad();
    if (f.vorgang == Vorgang::ArtikelStart) {
        alsEigene(artikel.pfad());
        ziel = eigene;
    }
    if (f.wal)
        roh(ziel, QStringLiteral("PRAGMA journal_mode = WAL"));
    const QString protokoll = ordner.filePath(QStringLiteral("commit.txt"));
    bool getan = false;
    const auto eingriff = Prüfnähte::beiDerÜbernahme.setzen([&](Übernahmeschritt s) {
        if (s != f.schritt || getan)
            return;
        getan = true;
        const Commitergebnis e = CommitVonAußen(ziel, f.commit->sql);
        QFile p(protokoll);
        if (p.open(QIODevice::WriteOnly))
            p.write((e.übernommen ? QByteArray("1") : e.gesperrt() ? QByteArray("G") : QByteArray("0")) + e.ausgabe.toUtf8());
    });
    umfangMessen = true;
    ASSERT_FALSE(DbVerbindung::IstOffen(db));
    const Lauf l = lauf(f.vorgang, artikel.pfad());
    ASSERT_TRUE(l.beendet) << (l.hing ? "hung; " : "") << "ended by the test after " << l.prozessorSekunden << " s of processor time, "
                           << l.mehrKb / 1024 << " MB more";
    EXPECT_LE(l.bericht.arbeit, grund.arbeit + MaxMehrArbeit);
    EXPECT_LT(l.mehrKb - grund.mehrKb, MaxMehrKb) << l.mehrKb / 1024 << " MB";

    const QByteArray commit = inhaltVon(protokoll);
    ASSERT_FALSE(commit.isEmpty()) << "the step was never reached";
    const bool übernommen = commit.startsWith('1');
    const bool vorDemAbbild = f.schritt == Übernahmeschritt::ErstesLesen || f.schritt == Übernahmeschritt::DateiKopiert
                              || f.schritt == Übernahmeschritt::WalKopiert;
    const Bericht& b = l.bericht;
    // In the rollback journal's mode the program's shared lock keeps the writer out while the
    // copy is made; in WAL mode nothing keeps it out.
    EXPECT_EQ(übernommen, f.wal || !vorDemAbbild) << commit.toStdString();
    if (!übernommen) {
        EXPECT_TRUE(commit.startsWith('G')) << commit.toStdString();
    }
    if (übernommen && vorDemAbbild) {
        // A read-in, which puts the file alone in place, refuses changes in its WAL file first.
        QList<int> gründe = f.commit->gründe;
        if (f.vorgang == Vorgang::Einlesen && f.wal)
            gründe << 3710;
        ASSERT_EQ(b.vorlagen.size(), 1) << b.texte.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(std::any_of(gründe.cbegin(), gründe.cend(),
                                [&b](int id) { return NenntGrund(b.texte[0], id); }))
            << b.texte[0].toStdString();
        EXPECT_EQ(b.artikelquelle, ausgeliefert);
        return;
    }
    EXPECT_TRUE(b.vorlagen.isEmpty()) << b.texte.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(b.artikelquelle, eigene);
    EXPECT_GT(b.langtextBytes, 0);
    EXPECT_LE(b.langtextBytes, 4 * MaxLangtextZeichen);
    EXPECT_GT(b.kurztextBytes, 0);
    EXPECT_LE(b.kurztextBytes, 4 * MaxKurztextZeichen);
    if (f.vorgang == Vorgang::Einlesen) {
        // What was checked is what lies in "Daten" now, not the file as the commit left it.
        const TestDatenbank eingelesen(TestDatenbank::KopieVon{eigene}, {}, QStringLiteral("Artikeld.db"));
        EXPECT_LT(eingelesen.wert(QStringLiteral("SELECT count(*) FROM sqlite_master")).toInt(), 1000);
        EXPECT_LE(eingelesen.wert(QStringLiteral("SELECT max(length(CAST(ltText AS BLOB))) FROM LANGTEXTE")).toLongLong(),
                  4 * MaxLangtextZeichen);
        EXPECT_LE(eingelesen.wert(QStringLiteral("SELECT max(length(CAST(arKurztext1 AS BLOB))) FROM ARTIKEL")).toLongLong(),
                  4 * MaxKurztextZeichen);
    }
}

INSTANTIATE_TEST_SUITE_P(, FremderSchreiber, ::testing::Range(0, int(FremderSchreiberFälle().size())), fremderSchreiberName);

// A name that is no file when the start looks at it and a database once it reads it: what
// another program then commits is never taken in unchecked. The database is placed where a
// folder stood, after the start has looked and before it reads.
TEST_F(FremdeDatenbanken, EineErstBeimLesenErscheinendeDateiWirdNieUngeprueftAufgenommen)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty());
    const TestDatenbank artikel(TestDatenbank::KopieVon{ArtikelDbPfad()}, {}, QStringLiteral("Artikeld.db"));
    for (const FremderCommit& c : FremdeCommits()) {
        SCOPED_TRACE(c.name);
        QFile::remove(eigene);
        ASSERT_TRUE(QDir().mkdir(eigene));
        const auto eingriff = Prüfnähte::beiDerÜbernahme.setzen([&](Übernahmeschritt s) {
            if (s == Übernahmeschritt::Abbild && QDir().rmdir(eigene))
                QFile::copy(artikel.pfad(), eigene);
            else if (s == Übernahmeschritt::Geprüft)
                CommitVonAußen(eigene, c.sql);
        });
        umfangMessen = true;
        const Lauf l = lauf(Vorgang::ArtikelStart);
        ASSERT_TRUE(l.beendet) << (l.hing ? "hung" : "");
        const Bericht& b = l.bericht;
        if (b.artikelquelle == eigene) {
            // Taken in: then as checked.
            EXPECT_TRUE(b.vorlagen.isEmpty()) << b.texte.join(QLatin1Char('\n')).toStdString();
            EXPECT_LE(b.langtextBytes, 4 * MaxLangtextZeichen);
            EXPECT_LE(b.kurztextBytes, 4 * MaxKurztextZeichen);
            continue;
        }
        EXPECT_EQ(b.artikelquelle, ausgeliefert);
        ASSERT_EQ(b.vorlagen.size(), 1) << b.texte.join(QLatin1Char('\n')).toStdString();
        QList<int> gründe = c.gründe;
        gründe << 3773;
        EXPECT_TRUE(std::any_of(gründe.cbegin(), gründe.cend(), [&b](int id) { return NenntGrund(b.texte[0], id); }))
            << b.texte[0].toStdString();
    }
}

// The WAL file beside the user's article database gives way to a link to itself while the start
// copies it: the copy is not taken for the file's state, and the link is named.
TEST_F(FremdeDatenbanken, EinWahrendDesKopierensVerknuepfterBegleiterWirdNichtGenommen)
{
    const QString wal = eigene + QStringLiteral("-wal");
    const QString anderswo = ordner.filePath(QStringLiteral("wal-anderswo"));
    for (const Übernahmeschritt schritt : {Übernahmeschritt::ErstesLesen, Übernahmeschritt::DateiKopiert, Übernahmeschritt::WalKopiert}) {
        SCOPED_TRACE(int(schritt));
        for (const QString& name : {eigene, wal, eigene + QStringLiteral("-shm"), anderswo})
            QFile::remove(name);
        alsEigene(ausgeliefert);
        WalMitÄnderung(eigene, QStringLiteral("UPDATE Waehrung SET Waehrungskürzel = 'CHF';"));
        eigeneVorher = prüfsumme(eigene);
        const auto eingriff = Prüfnähte::beiDerÜbernahme.setzen([&](Übernahmeschritt s) {
            if (s == schritt && QFile::rename(wal, anderswo))
                ::symlink(QFile::encodeName(anderswo).constData(), QFile::encodeName(wal).constData());
        });
        const Lauf l = lauf(Vorgang::ArtikelStart);
        ASSERT_TRUE(l.beendet) << (l.hing ? "hung" : "");
        ASSERT_TRUE(QFileInfo(wal).isSymLink());
        const QString grund =
            ErsetzeZeilenumbruch(FormatText(text(3700), {QDir::toNativeSeparators(wal), text(3713)}));
        startOhneEigene(3253, grund, {QStringLiteral("-shm"), QStringLiteral("-wal")})(*this, l.bericht);
    }
}

namespace {

// How the file is reached: the name the program is given is a link to it, a link to a link, a
// link through a linked folder, a relative link, or a link into a folder the user may only read.
enum class Weg { Verweis, VerweisAufVerweis, VerweisImOrdnerpfad, RelativerVerweis, SchreibgeschützterOrdner };
// What another program left beside the file.
enum class Hinterlassen { WalMitÄnderung, HeißesJournal, UnterbrochenerCheckpoint };

struct VerweisFall {
    Weg weg;
    Hinterlassen hinterlassen;
    Vorgang vorgang;
};

const std::vector<VerweisFall>& VerweisFälle()
{
    static const std::vector<VerweisFall> fälle = [] {
        std::vector<VerweisFall> f;
        for (const Weg w : {Weg::Verweis, Weg::VerweisAufVerweis, Weg::VerweisImOrdnerpfad, Weg::RelativerVerweis,
                            Weg::SchreibgeschützterOrdner})
            for (const Hinterlassen h : {Hinterlassen::WalMitÄnderung, Hinterlassen::HeißesJournal,
                                         Hinterlassen::UnterbrochenerCheckpoint})
                for (const Vorgang v : {Vorgang::ArtikelStart, Vorgang::Einlesen})
                    f.push_back({w, h, v});
        return f;
    }();
    return fälle;
}

std::string verweisName(const ::testing::TestParamInfo<int>& info)
{
    static const char* const wege[] = {"Verweis", "VerweisAufVerweis", "VerweisImOrdnerpfad", "RelativerVerweis",
                                       "SchreibgeschuetzterOrdner"};
    static const char* const stände[] = {"WalMitAenderung", "HeissesJournal", "UnterbrochenerCheckpoint"};
    const VerweisFall& f = VerweisFälle().at(info.param);
    return std::string(wege[int(f.weg)]) + "_" + stände[int(f.hinterlassen)] + "_"
           + (f.vorgang == Vorgang::Einlesen ? "Einlesen" : "Start");
}

// Every file of a folder with its content's checksum.
QMap<QString, QByteArray> dateienIn(const QString& ordner)
{
    QMap<QString, QByteArray> d;
    for (const QString& name : QDir(ordner).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden))
        d.insert(name, prüfsumme(ordner + QLatin1Char('/') + name));
    return d;
}

QByteArray verweisZiel(const QString& verweis)
{
    char ziel[4096];
    const ssize_t n = ::readlink(QFile::encodeName(verweis).constData(), ziel, sizeof ziel);
    return n < 0 ? QByteArray() : QByteArray(ziel, n);
}

class DatenbankHinterVerweisen : public FremdeDatenbanken, public ::testing::WithParamInterface<int> {};

}  // namespace

// The article database reached through links, left by another program in a state SQLite reads
// with what lies beside the file the links lead to: the start takes in the committed state or
// tells the true reason, a read-in puts in place only a whole committed state; the link, the file
// and what lies beside it stay as they were, and nothing is made there.
TEST_P(DatenbankHinterVerweisen, WirdGelesenWieSqliteSieLiest)
{
    const VerweisFall& f = VerweisFälle().at(GetParam());
    const bool alsNobody = f.weg == Weg::SchreibgeschützterOrdner;
    if (alsNobody && !NobodyMöglich())
        GTEST_SKIP() << "nur als root mit einem Benutzer nobody";
    const QString ablage = ordner.filePath(QStringLiteral("ablage"));
    ASSERT_TRUE(QDir().mkpath(ablage));
    const QString datei = ablage + QStringLiteral("/Artikeld.db");
    ASSERT_TRUE(QFile::copy(ausgeliefert, datei));
    ASSERT_EQ(::chmod(QFile::encodeName(datei).constData(), 0644), 0);
    switch (f.hinterlassen) {
    case Hinterlassen::WalMitÄnderung:
        WalMitÄnderung(datei, QStringLiteral("UPDATE Waehrung SET Waehrungskürzel = 'CHF';"));
        break;
    case Hinterlassen::HeißesJournal:
        ASSERT_FALSE(heißesJournal(datei).isEmpty());
        break;
    case Hinterlassen::UnterbrochenerCheckpoint:
        ASSERT_NO_FATAL_FAILURE(UnterbrochenerCheckpoint(datei, QStringLiteral("UPDATE Waehrung SET Waehrungskürzel = 'CHF'")));
        const QString währung = QStringLiteral("SELECT Waehrungskürzel FROM Waehrung");
        ASSERT_EQ(VonSqliteGelesen(datei, true, währung), QStringLiteral("CHF"));
        ASSERT_NE(VonSqliteGelesen(datei, false, währung), QStringLiteral("CHF"));
        break;
    }

    // The name the program is given, and the link that must stay as it is.
    ASSERT_TRUE(QDir().mkpath(ordner.filePath(QStringLiteral("verweise"))));
    const QString verweis =
        f.vorgang == Vorgang::ArtikelStart ? eigene : ordner.filePath(QStringLiteral("verweise/Artikeld.db"));
    QString gewählt = verweis;
    QString bleibt = verweis;
    const auto verweise = [](const QString& ziel, const QString& name) {
        ASSERT_EQ(::symlink(QFile::encodeName(ziel).constData(), QFile::encodeName(name).constData()), 0) << name;
    };
    switch (f.weg) {
    case Weg::Verweis:
    case Weg::SchreibgeschützterOrdner:
        verweise(datei, verweis);
        break;
    case Weg::VerweisAufVerweis:
        verweise(datei, ordner.filePath(QStringLiteral("zwischen.db")));
        verweise(ordner.filePath(QStringLiteral("zwischen.db")), verweis);
        break;
    case Weg::VerweisImOrdnerpfad:
        bleibt = ordner.filePath(QStringLiteral("ablage-verweis"));
        verweise(ablage, bleibt);
        if (f.vorgang == Vorgang::ArtikelStart)
            verweise(bleibt + QStringLiteral("/Artikeld.db"), verweis);
        else
            gewählt = bleibt + QStringLiteral("/Artikeld.db");
        break;
    case Weg::RelativerVerweis:
        verweise(QStringLiteral("../ablage/Artikeld.db"), verweis);
        break;
    }
    if (alsNobody) {
        nurLesbarFürNobody();
        ASSERT_EQ(::chmod(QFile::encodeName(ablage).constData(), 0555), 0);
    }
    const QMap<QString, QByteArray> liegtVorher = dateienIn(ablage);
    const QByteArray verweistAuf = verweisZiel(bleibt);
    ASSERT_FALSE(verweistAuf.isEmpty());

    const Lauf l = lauf(f.vorgang, gewählt, alsNobody);
    ::chmod(QFile::encodeName(ablage).constData(), 0755);
    ASSERT_TRUE(l.beendet) << (l.hing ? "hung" : "");
    const Bericht& b = l.bericht;
    EXPECT_EQ(dateienIn(ablage), liegtVorher);
    EXPECT_EQ(verweisZiel(bleibt), verweistAuf);

    const QString wal = QDir::toNativeSeparators(datei + QStringLiteral("-wal"));
    const QString journal = QDir::toNativeSeparators(datei + QStringLiteral("-journal"));
    if (f.vorgang == Vorgang::Einlesen) {
        const QString grund = f.hinterlassen == Hinterlassen::HeißesJournal ? FormatText(text(3252), {journal})
                                                                              : FormatText(text(3710), {wal});
        eingelesenAbgewiesen(ErsetzeZeilenumbruch(grund), 2916)(*this, b);
        return;
    }
    EXPECT_EQ(daten(), (QStringList{QStringLiteral("Artikeld.db"), QStringLiteral("Projektverwaltung.db")}));
    if (f.hinterlassen == Hinterlassen::HeißesJournal) {
        // Another program's write that only it can finish: this start goes on with the shipped data.
        ASSERT_EQ(b.vorlagen.size(), 1) << b.texte.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(b.vorlagen[0], text(3730));
        EXPECT_TRUE(b.texte[0].contains(journal)) << b.texte[0].toStdString();
        EXPECT_EQ(b.artikelquelle, ausgeliefert);
        return;
    }
    EXPECT_TRUE(b.vorlagen.isEmpty()) << b.texte.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(b.artikelquelle, eigene);
    EXPECT_EQ(b.währung, QStringLiteral("CHF"));
}

INSTANTIATE_TEST_SUITE_P(, DatenbankHinterVerweisen, ::testing::Range(0, int(VerweisFälle().size())), verweisName);

// The user's article database is a link to a file in WAL mode with a committed change: a read-in
// replaces the file the link leads to, and its WAL file and index go with the old file, so that
// the new one never meets them; the link stays a link.
TEST_F(FremdeDatenbanken, EinErsatzHinterEinemVerweisNimmtDieBegleiterDesZielsMit)
{
    const QString ablage = ordner.filePath(QStringLiteral("ablage"));
    ASSERT_TRUE(QDir().mkpath(ablage));
    const QString datei = ablage + QStringLiteral("/Artikeld.db");
    ASSERT_TRUE(QFile::copy(ausgeliefert, datei));
    WalMitÄnderung(datei, QStringLiteral("UPDATE Waehrung SET Waehrungskürzel = 'CHF';"));
    ASSERT_EQ(::symlink(QFile::encodeName(datei).constData(), QFile::encodeName(eigene).constData()), 0);
    const TestDatenbank neu(TestDatenbank::KopieVon{ArtikelDbPfad()},
                            {QStringLiteral("UPDATE Waehrung SET Waehrungskürzel = 'GBP'")}, QStringLiteral("Artikeld.db"));
    dateiwahl.antwort = neu.pfad();
    EXPECT_TRUE(ArtikeldatenEinlesen()) << texte(meldungen);
    EXPECT_EQ(verweisZiel(eigene), QFile::encodeName(datei));
    EXPECT_EQ(inhaltVon(datei), inhaltVon(neu.pfad()));
    EXPECT_EQ(QDir(ablage).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{QStringLiteral("Artikeld.db")});

    meldungen.leeren();
    starten();
    EXPECT_TRUE(meldungen.boxen.isEmpty()) << texte(meldungen);
    EXPECT_EQ(zustand().Artikel_Data_Source, eigene);
    EXPECT_EQ(zustand().Währungskürzel, QStringLiteral("GBP"));
}
