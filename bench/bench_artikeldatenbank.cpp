// Article databases of many sizes and shapes, each read in and started with in a child process of
// its own: the child's CPU time and peak memory, and how much more than with the shipped
// database; then a whole host start of the real program (read, design, answer) with the file as
// its article database, against one with the shipped database. Every row should stay within
// 2 s and 150 MB more, whether the file is used or refused. Last, with every file the check
// lets through, each page of every system type entered through the real main window, and the
// results, tender texts and long texts put out: each step against the same step with the
// shipped database, which should also stay within 2 s and 150 MB more. Then starts during which
// another program commits a shape the check refuses to the user's file, at each step of the
// take-in: each start's own CPU time and peak against the start with the shipped database.
//   bench_artikeldatenbank [ordner [programmordner]]
//                                          makes the files (in ordner, kept) and measures them
//   bench_artikeldatenbank start <datei>   one start with datei as the user's article database,
//                                          to be measured from outside (/usr/bin/time -v)
//   bench_artikeldatenbank lies <datei>    one read-in of datei, the same
//   bench_artikeldatenbank seiten <datei>  the page walk with datei, one line for each step
//   bench_artikeldatenbank fremd           only the starts during another program's commit
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/Datenpfade.h"
#include "base/Pruefnaehte.h"
#include "base/DruckerSeam.h"
#include "base/Programmzustand.h"
#include "projects/ArtikeldatenEinlesen.h"
#include "shell/Anlagenweg.h"
#include "shell/Waehrung.h"
#include "support/FremderCommit.h"
#include "support/MeldungsRecorder.h"
#include "support/TestUmgebung.h"

#include "Hoststart.h"
#include "support/Gabelung.h"
#include "support/Testpfade.h"

namespace {

bool roh(const QString& pfad, const QString& sql)
{
    sqlite3* h = nullptr;
    const bool ok = sqlite3_open(pfad.toUtf8().constData(), &h) == SQLITE_OK
                    && sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok)
        std::printf("%s\n", sqlite3_errmsg(h));
    sqlite3_close(h);
    return ok;
}

QString tabellen(int von, int bis)
{
    QString sql = QStringLiteral("BEGIN;");
    for (int i = von; i < bis; ++i)
        sql += QStringLiteral("CREATE TABLE Leer%1 (x);").arg(i);
    return sql + QStringLiteral("COMMIT;");
}

QString zeilen(const char* tabelle, const char* spalten, const char* werte, int anzahl)
{
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                          "INSERT INTO %2 (%3) SELECT %4 FROM n;")
        .arg(anzahl)
        .arg(QLatin1String(tabelle), QLatin1String(spalten), QLatin1String(werte));
}

// Copies of a table's rows up to zeilen rows in all, the key made new by the expression given for
// the copy number i (the other columns as in the row copied).
QString kopien(const char* tabelle, const char* spalten, const char* auswahl, int zeilen)
{
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100) "
                          "INSERT INTO %1 (%2) SELECT %3 FROM n, %1 LIMIT %4 - (SELECT count(*) FROM %1);")
        .arg(QString::fromUtf8(tabelle), QString::fromUtf8(spalten), QString::fromUtf8(auswahl))
        .arg(zeilen);
}

// Texts to their bounds: the text padded and cut.
QString aufGrenze(const char* tabelle, const char* spalte, int zeichen)
{
    return QStringLiteral("UPDATE %1 SET %2 = substr(%2 || printf('%.*c', %3, 'y'), 1, %3) WHERE %2 IS NOT NULL;")
        .arg(QString::fromUtf8(tabelle), QString::fromUtf8(spalte))
        .arg(zeichen);
}

// The tables the design reads at the bound of rows, every text at its column's bound.
QString größteZulässige()
{
    const int z = int(MaxArtikeltabellenZeilen);
    return aufGrenze("ARTIKEL", "arKurztext1", MaxKurztextZeichen) + aufGrenze("ARTIKEL", "arKurztext2", MaxKurztextZeichen)
           + aufGrenze("LANGTEXTE", "ltText", MaxLangtextZeichen)
           + aufGrenze("[Grunddaten Gefäße]", "Umschreibung", MaxKurztextZeichen)
           + aufGrenze("[Gruppen MAG]", "Bezeichnung", MaxKurztextZeichen)
           + aufGrenze("PumpenKomprSteuerung", "Beschreibung", MaxKurztextZeichen)
           + kopien("ARTIKEL", "arArtikelnr, arKurztext1, arKurztext2, arPreis, ltLangtextnr",
                    "arArtikelnr || 'K' || i, arKurztext1, arKurztext2, arPreis, ltLangtextnr", z)
           + kopien("Artikel_Zusatz", "artikelnr, dxfText, entluefterCode, entluefterSortier, Solaranlage, TitelGruppe",
                    "artikelnr || 'K' || i, dxfText, entluefterCode, entluefterSortier, Solaranlage, TitelGruppe", z)
           + kopien("LANGTEXTE", "ltLangtextnr, ltText", "ltLangtextnr + 100000 * i, ltText", z)
           + kopien("DIMENSIONSTEXTE", "arArtikelnr, ltLangtextnr, diTextzeile", "arArtikelnr || 'K' || i, ltLangtextnr, diTextzeile", z)
           + kopien("[Grunddaten Gefäße]",
                    "[Art Nr], [Art Gr Berechn Prg], [Inhalt in ltr], [Max, Betriebsdruck in bar], "
                    "[Max, Betriebstemperatur in °C], Vordruck, [Durchmesser in mm], [Höhe in mm], [MinderBreite in mm], "
                    "[MinderHöhe in mm], Kälteanlage, Solaranlage, Umschreibung, [Art Nr Kappenventil], ArtNr2Kappenventil",
                    "[Art Nr] || 'K' || i, [Art Gr Berechn Prg], [Inhalt in ltr], [Max, Betriebsdruck in bar], "
                    "[Max, Betriebstemperatur in °C], Vordruck, [Durchmesser in mm], [Höhe in mm], [MinderBreite in mm], "
                    "[MinderHöhe in mm], Kälteanlage, Solaranlage, Umschreibung, [Art Nr Kappenventil], ArtNr2Kappenventil",
                    z)
           + kopien("PumpenKomprSteuerung", "PumpKomprTyp, Steuermodul, Artikelnr, ArtNrKappV, Beschreibung",
                    "PumpKomprTyp || 'K' || i, Steuermodul, Artikelnr || 'K' || i, ArtNrKappV, Beschreibung", z)
           + kopien("[Abblaseleistung VollhubSV]", "[Nenndurchmesser DN], Druck, [Abblaseleistung in kW], [Art Nr]",
                    "[Nenndurchmesser DN], Druck + 100 * i, [Abblaseleistung in kW], [Art Nr]", z)
           + QStringLiteral("VACUUM;");
}

// Tables whose columns have long DEFAULT expressions, about kb KB of schema text in all.
QString vorgaben(int kb)
{
    QString sql = QStringLiteral("BEGIN;");
    const QString spalte = QStringLiteral("c%1 TEXT DEFAULT ('") + QString(900, QLatin1Char('x')) + QStringLiteral("')");
    for (int t = 0; t * 100 < kb; ++t) {
        QStringList spalten;
        for (int c = 0; c < 100; ++c)
            spalten << spalte.arg(c);
        sql += QStringLiteral("CREATE TABLE Vorgabe%1 (%2);").arg(t).arg(spalten.join(QStringLiteral(", ")));
    }
    return sql + QStringLiteral("COMMIT;");
}

// The table rebuilt with the columns given, without its keys.
QString ohneSchlüssel(const QString& tabelle, const QString& spalten, const QString& auswahl = QStringLiteral("*"))
{
    return QStringLiteral("CREATE TABLE Neu (%1); INSERT INTO Neu SELECT %2 FROM %3; DROP TABLE %3; ALTER TABLE Neu RENAME TO %3;")
        .arg(spalten, auswahl, tabelle);
}

const char* const ArtikelSpalten = "arArtikelnr TEXT, arKurztext1 TEXT, arKurztext2 TEXT, arPreis REAL, ltLangtextnr INTEGER";
const char* const ZusatzSpalten =
    "artikelnr TEXT, dxfText TEXT, entluefterCode TEXT, entluefterSortier INTEGER, Solaranlage BOOLEAN, TitelGruppe INTEGER";

// One article number k times in ARTIKEL and Artikel_Zusatz, without their keys.
QString artikelnummerMal(int k)
{
    return ohneSchlüssel(QStringLiteral("ARTIKEL"), QString::fromLatin1(ArtikelSpalten))
           + ohneSchlüssel(QStringLiteral("Artikel_Zusatz"), QString::fromLatin1(ZusatzSpalten))
           + zeilen("ARTIKEL", "arArtikelnr, arKurztext1, arKurztext2, arPreis, ltLangtextnr",
                    "'26025', 'Sicherheitsventil', '', 10, 1", k - 1)
           + zeilen("Artikel_Zusatz", "artikelnr, dxfText, Solaranlage, TitelGruppe", "'26025', 'SV', 0, 2", k - 1)
           + QStringLiteral("VACUUM;");
}

// One long text number k times, without the key.
QString langtextnummerMal(int k)
{
    return ohneSchlüssel(QStringLiteral("LANGTEXTE"), QStringLiteral("ltLangtextnr INTEGER, ltText TEXT"))
           + zeilen("LANGTEXTE", "ltLangtextnr, ltText", "1, 'Langtext'", k - 1) + QStringLiteral("VACUUM;");
}

// The shipped schema, its statistics taken while the articles' tables held one row, then 5000
// articles.
QString alteStatistik()
{
    return QStringLiteral("CREATE TABLE AlleArtikel AS SELECT * FROM ARTIKEL; CREATE TABLE AlleZusaetze AS SELECT * FROM Artikel_Zusatz;"
                          "DELETE FROM ARTIKEL WHERE rowid > 1; DELETE FROM Artikel_Zusatz WHERE rowid > 1; ANALYZE;"
                          "DELETE FROM ARTIKEL; DELETE FROM Artikel_Zusatz; INSERT INTO ARTIKEL SELECT * FROM AlleArtikel;"
                          "INSERT INTO Artikel_Zusatz SELECT * FROM AlleZusaetze; DROP TABLE AlleArtikel; DROP TABLE AlleZusaetze;")
           + kopien("ARTIKEL", "arArtikelnr, arKurztext1, arKurztext2, arPreis, ltLangtextnr",
                    "arArtikelnr || 'K' || i, arKurztext1, arKurztext2, arPreis, ltLangtextnr", int(MaxArtikeltabellenZeilen))
           + kopien("Artikel_Zusatz", "artikelnr, dxfText, entluefterCode, entluefterSortier, Solaranlage, TitelGruppe",
                    "artikelnr || 'K' || i, dxfText, entluefterCode, entluefterSortier, Solaranlage, TitelGruppe",
                    int(MaxArtikeltabellenZeilen));
}

const char* const GefäßDeklaration =
    "[Art Nr] TEXT, [Art Gr Berechn Prg] INTEGER, [Inhalt in ltr] INTEGER, [Max, Betriebsdruck in bar] REAL, "
    "[Max, Betriebstemperatur in °C] INTEGER, Vordruck REAL, [Durchmesser in mm] INTEGER, [Höhe in mm] INTEGER, "
    "[MinderBreite in mm] INTEGER, [MinderHöhe in mm] INTEGER, Kälteanlage BOOLEAN, Solaranlage BOOLEAN, Umschreibung TEXT, "
    "[Art Nr Kappenventil] TEXT, ArtNr2Kappenventil TEXT";

// The vessel table with 1999 columns and 5000 rows.
QString breiteGefäße()
{
    QStringList extra, werte;
    for (int i = 1; i <= 1984; ++i) {
        extra << QStringLiteral("x%1 INTEGER").arg(i);
        werte << QString::number(i * 1000);
    }
    return ohneSchlüssel(QStringLiteral("[Grunddaten Gefäße]"),
                         QString::fromUtf8(GefäßDeklaration) + QStringLiteral(", ") + extra.join(QStringLiteral(", ")),
                         QStringLiteral("*, ") + werte.join(QStringLiteral(", ")))
           + QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30) "
                            "INSERT INTO [Grunddaten Gefäße] SELECT g.* FROM n, [Grunddaten Gefäße] g "
                            "LIMIT %1 - (SELECT count(*) FROM [Grunddaten Gefäße]);"
                            "UPDATE [Grunddaten Gefäße] SET [Art Nr] = [Art Nr] || 'K' || rowid "
                            "WHERE rowid NOT IN (SELECT min(rowid) FROM [Grunddaten Gefäße] GROUP BY [Art Nr]);")
                 .arg(MaxArtikeltabellenZeilen);
}

// Every article points to the first long text, which holds these bytes.
bool gemeinsamerLangtext(const QString& pfad, const QByteArray& bytes)
{
    if (!roh(pfad, QStringLiteral("UPDATE ARTIKEL SET ltLangtextnr = 1")))
        return false;
    sqlite3* h = nullptr;
    sqlite3_stmt* s = nullptr;
    const bool ok = sqlite3_open(pfad.toUtf8().constData(), &h) == SQLITE_OK
                    && sqlite3_prepare_v2(h, "UPDATE LANGTEXTE SET ltText = ? WHERE ltLangtextnr = 1", -1, &s, nullptr) == SQLITE_OK
                    && sqlite3_bind_text(s, 1, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT) == SQLITE_OK
                    && sqlite3_step(s) == SQLITE_DONE;
    sqlite3_finalize(s);
    sqlite3_close(h);
    return ok;
}

// A letter, a NUL and letters; a letter, a lead byte and continuation bytes: n bytes each.
std::function<bool(const QString&)> mitNull(qint64 n)
{
    return [n](const QString& p) { return gemeinsamerLangtext(p, QByteArray("L") + '\0' + QByteArray(n - 2, 'x')); };
}
std::function<bool(const QString&)> folgebytes(qint64 n)
{
    return [n](const QString& p) { return gemeinsamerLangtext(p, QByteArray("L") + char(0xc3) + QByteArray(n - 2, char(0x80))); };
}

// Statements committed to the WAL file by a process that ends without closing the file: they
// stay in the WAL file only.
std::function<bool(const QString&)> inDerWal(const QString& sql)
{
    return [sql](const QString& pfad) {
        const QByteArray text = sql.toUtf8();
        const pid_t kind = GabelnOhneFäden();
        if (kind == 0) {
            sqlite3* h = nullptr;
            const bool ok = sqlite3_open(pfad.toUtf8().constData(), &h) == SQLITE_OK
                            && sqlite3_exec(h, "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;", nullptr, nullptr,
                                            nullptr)
                                   == SQLITE_OK
                            && sqlite3_exec(h, text.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
            _exit(ok ? 0 : 1);
        }
        int status = 0;
        return waitpid(kind, &status, 0) == kind && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
}

// The statements on the file, then a WAL file of 64 bytes beside it that holds no valid frame.
std::function<bool(const QString&)> nebenWalOhneRahmen(const QString& sql)
{
    return [sql](const QString& pfad) {
        QFile wal(pfad + QStringLiteral("-wal"));
        return roh(pfad, sql) && wal.open(QIODevice::WriteOnly) && wal.write(QByteArray(64, char(0x5a))) == 64;
    };
}

QString indizes(int anzahl)
{
    QString sql = QStringLiteral("CREATE TABLE Indiziert (x);");
    for (int i = 0; i < anzahl; ++i)
        sql += QStringLiteral("CREATE INDEX Index%1 ON Indiziert (x);").arg(i);
    return sql;
}

QString breiteTabellen(int tabellen, int spalten)
{
    QStringList s;
    for (int i = 0; i < spalten; ++i)
        s << QStringLiteral("s%1 INTEGER").arg(i);
    QString sql;
    for (int t = 0; t < tabellen; ++t)
        sql += QStringLiteral("CREATE TABLE Breit%1 (%2);").arg(t).arg(s.join(QStringLiteral(", ")));
    return sql;
}

QString inListen(int tabellen, int werte)
{
    QStringList w;
    for (int i = 0; i < werte; ++i)
        w << QString::number(100000 + i);
    QString sql;
    for (int t = 0; t < tabellen; ++t)
        sql += QStringLiteral("CREATE TABLE Liste%1 (x CHECK (x IN (%2)));").arg(t).arg(w.join(QStringLiteral(", ")));
    return sql;
}

struct Form {
    const char* name;
    QString sql;  // on a copy of the shipped database
    std::function<bool(const QString&)> danach;
};

// A fresh program folder: the shipped database in its installation, datei as the user's own.
struct Programmordner {
    QTemporaryDir ordner;
    Datenpfade pfade{ordner.filePath(QStringLiteral("inst")), ordner.filePath(QStringLiteral("daten"))};
    bool bereit = false;
    explicit Programmordner(const QString& datei)
    {
        QDir().mkpath(Datenordner(pfade.Installation));
        QDir().mkpath(Datenordner(pfade.Daten));
        const QString eigene = Datenbankdatei(pfade.Daten, QStringLiteral("Artikeld.db"));
        bereit = QFile::copy(ArtikelDbPfad(), Datenbankdatei(pfade.Installation, QStringLiteral("Artikeld.db")))
                 && QFile::copy(datei, eigene)
                 && (!QFileInfo::exists(datei + QStringLiteral("-wal"))
                     || QFile::copy(datei + QStringLiteral("-wal"), eigene + QStringLiteral("-wal")));
    }
};

// One start: the choice of the article database and the reading of the currency. The messages
// go to stdout.
int starte(const Datenpfade& pfade)
{
    MeldungsRecorder meldungen;
    Programmzustand& z = zustand();
    z.Artikel_Data_Source = ArtikeldatenbankBeimStart(pfade, QStringLiteral("Artikeld.db"));
    LeseWaehrung(z);
    for (const MeldungsBox& m : meldungen.boxen)
        std::printf("%s\n", qPrintable(m.text.simplified().left(200)));
    if (meldungen.boxen.isEmpty())
        std::printf("verwendet\n");
    return 0;
}

// Reads datei in as new article data.
int lies(const QString& datei)
{
    QTemporaryDir ordner;
    Programmzustand& z = zustand();
    z.Datenpfad = ordner.path();
    z.ArtikelDatenbankName = QStringLiteral("Artikeld.db");
    QDir().mkpath(Datenordner(ordner.path()));
    MeldungsRecorder meldungen;
    QString grund;
    const Artikelersatz e = ErsetzeArtikeldatenbank(datei, &grund);
    std::printf("%s\n", e == Artikelersatz::Ersetzt ? "eingelesen" : qPrintable(grund.simplified().left(160)));
    return 0;
}

struct Messung {
    double cpu = 0;
    long mb = 0;
};

Messung imKind(const std::function<int()>& arbeit)
{
    std::fflush(stdout);
    const pid_t kind = GabelnOhneFäden();
    if (kind == 0) {
        const int r = arbeit();
        std::fflush(stdout);
        _exit(r);
    }
    int status = 0;
    rusage r{};
    wait4(kind, &status, 0, &r);
    return {r.ru_utime.tv_sec + r.ru_stime.tv_sec + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6, r.ru_maxrss / 1024};
}

// A value of the process's status in KB (VmRSS, VmHWM).
long statusKb(const char* feld)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& z : f.readAll().split('\n'))
        if (z.startsWith(feld))
            return z.mid(qsizetype(std::strlen(feld))).trimmed().split(' ').value(0).toLong();
    return 0;
}

double cpuSelbst()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

class Ablage : public Zwischenablage {
public:
    Ablage() { setzeZwischenablage(this); }
    ~Ablage() override { setzeZwischenablage(nullptr); }
    void leeren() override {}
    void setzeText(const QString&) override {}
};

// The design of every system type through the real main window, with datei as the program's
// only article database (taken in as the start takes it in), then the results, the tender texts
// and the long texts of each. Each step prints the CPU time it took and its peak memory above
// what the process held before it: the start, each page as it is entered ("betreten") and once
// calculated or chosen ("gerechnet"), each dialog of a page as it is loaded, and each output.
class Seitenmessung : public Anlagenweg {
public:
    explicit Seitenmessung(const QString& datei) { artikeldatei = datei; }
    void SetUp() override
    {
        Marke();
        Anlagenweg::SetUp();
        Schritt("Start", "");
    }
    void TestBody() override
    {
        PdfDrucker druck(dir.filePath(QStringLiteral("druck.pdf")));
        setzeDrucker(&druck);
        Ablage ablage;
        for (const Typ& t : Typen) {
            m_typ = t.art;
            Marke();
            ASSERT_TRUE(NeuesProjekt(t.knopf, QString::fromLatin1(t.nr)));
            ASSERT_NO_FATAL_FAILURE((this->*t.auslegen)());
            ASSERT_NO_FATAL_FAILURE(BisZurProjektseite());
            Schritt("3", "betreten");
            Befehl(fenster->Mergebnissezeigen, Preise);
            Schritt("Ergebnisse", "");
            Befehl(fenster->MausschreibungstexteinZwischenablage, Preise);
            Schritt("Ausschreibungstexte", "");
            Befehl(fenster->Mlangtextdrucken, Preise);
            Schritt("Langtexte", "");
            for (const MeldungsBox& m : recorder.boxen)
                std::printf("MELDUNG\t%s\t%s\n", m_typ, qPrintable(m.text.simplified().left(160)));
            recorder.leeren();
        }
        setzeDrucker(nullptr);
    }

protected:
    void Angekommen(bool gesperrt) override
    {
        Schritt(QByteArray::number(zustand().Status).constData(), gesperrt ? "gerechnet" : "betreten");
    }
    void DialogAnsehen(QDialog& d) override { Schritt(qPrintable(d.objectName()), "geladen"); }

private:
    void Marke()
    {
        QFile rücksetzen(QStringLiteral("/proc/self/clear_refs"));  // the peak back to the present
        if (rücksetzen.open(QIODevice::WriteOnly))
            rücksetzen.write("5");
        m_cpu = cpuSelbst();
        m_kb = statusKb("VmRSS:");
    }
    void Schritt(const char* wo, const char* was)
    {
        std::printf("SCHRITT\t%s %s %s\t%.3f\t%ld\n", m_typ, wo, was, cpuSelbst() - m_cpu,
                    std::max(0L, statusKb("VmHWM:") - m_kb));
        std::fflush(stdout);
        Marke();
    }

    const char* m_typ = "";
    double m_cpu = 0;
    long m_kb = 0;
};

int seiten(int argc, char** argv, const QString& datei)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new TestUmgebung);
    ::testing::RegisterTest("Seiten", "Artikeldaten", nullptr, nullptr, __FILE__, __LINE__,
                            [datei]() -> Seitenmessung* { return new Seitenmessung(datei); });
    return RUN_ALL_TESTS();
}

struct Seitenschritt {
    QString name;
    double cpu = 0;
    long kb = 0;
};

// The page walk with datei in a process of its own: its steps, and what went wrong (messages,
// failures) in fehler.
QList<Seitenschritt> seitenweg(const QString& datei, QString* fehler)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("seiten"), datei});
    p.waitForFinished(-1);
    QList<Seitenschritt> schritte;
    QStringList falsch;
    for (const QByteArray& z : p.readAll().split('\n')) {
        const QList<QByteArray> f = z.split('\t');
        if (z.startsWith("SCHRITT\t") && f.size() == 4)
            schritte.append({QString::fromUtf8(f[1]), f[2].toDouble(), f[3].toLong()});
        else if (z.startsWith("MELDUNG\t") || z.contains("Failure") || z.startsWith("[  FAILED"))
            falsch << QString::fromUtf8(z).simplified().left(200);
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        falsch << QStringLiteral("Ende %1").arg(p.exitCode());
    *fehler = falsch.join(QStringLiteral("; "));
    return schritte;
}

// Each step of the page walk with each file against the same step with the shipped database:
// s CPU with the shipped one; per file its CPU above that, the ratio, and its peak memory above.
// A step beyond 2 s or 150 MB more is marked with '!'.
void seitenVergleichen(const QList<QPair<QString, QString>>& dateien)
{
    QString fehler;
    const QList<Seitenschritt> grund = seitenweg(ArtikelDbPfad(), &fehler);
    if (grund.isEmpty() || !fehler.isEmpty()) {
        std::printf("Seitenweg mit der mitgelieferten Datenbank: %s\n", qPrintable(fehler));
        return;
    }
    QList<QList<Seitenschritt>> läufe;
    std::printf("\nSeiten und Ausgaben, je Schritt gegen die mitgelieferte Datenbank:\n");
    for (qsizetype i = 0; i < dateien.size(); ++i) {
        läufe.append(seitenweg(dateien[i].second, &fehler));
        std::printf("  [%lld] %s%s%s\n", static_cast<long long>(i + 1), qPrintable(dateien[i].first),
                    fehler.isEmpty() ? "" : ": ", qPrintable(fehler));
    }
    std::printf("%-30s %7s", "Schritt", "s");
    for (qsizetype i = 0; i < dateien.size(); ++i)
        std::printf("  %5s%lld %5s %5s", "+s", static_cast<long long>(i + 1), "x", "+MB");
    std::printf("\n");
    QList<double> maxS(dateien.size(), 0);
    QList<long> maxMb(dateien.size(), 0);
    for (qsizetype k = 0; k < grund.size(); ++k) {
        const Seitenschritt& g = grund[k];
        std::printf("%-30s %7.2f", qPrintable(g.name), g.cpu);
        for (qsizetype i = 0; i < läufe.size(); ++i) {
            if (k >= läufe[i].size() || läufe[i][k].name != g.name) {
                std::printf("  %6s %5s %5s", "-", "-", "-");
                continue;
            }
            const Seitenschritt& s = läufe[i][k];
            const double mehr = s.cpu - g.cpu;
            const long mb = (s.kb - g.kb) / 1024;
            maxS[i] = std::max(maxS[i], mehr);
            maxMb[i] = std::max(maxMb[i], mb);
            std::printf("  %6.2f %5.1f %4ld%c", mehr, g.cpu > 0.005 ? s.cpu / g.cpu : 0.0, mb,
                        mehr > 2.0 || mb > 150 ? '!' : ' ');
        }
        std::printf("\n");
    }
    std::printf("%-30s %7s", "höchstens", "");
    for (qsizetype i = 0; i < läufe.size(); ++i)
        std::printf("  %6.2f %5s %4ld ", maxS[i], "", maxMb[i]);
    std::printf("\n");
}

}  // namespace

// Starts while another program commits to the user's article database (WAL mode, which no lock
// keeps out) at each step of the take-in. The child reports its own CPU time and peak, without
// those of the sqlite3 program it starts for the commit.
void fremdeCommits(const Messung& grund)
{
    std::printf("\n%-60s %8s %8s %8s %8s  %s\n", "Commit eines anderen Programms beim Start", "Start s", "+s", "x", "+MB",
                "Ergebnis");
    for (const FremderCommit& c : FremdeCommits())
        for (const Übernahmeschritt schritt : AlleÜbernahmeschritte) {
            const Programmordner p(ArtikelDbPfad());
            const QString eigene = Datenbankdatei(p.pfade.Daten, QStringLiteral("Artikeld.db"));
            if (!p.bereit || !roh(eigene, QStringLiteral("PRAGMA journal_mode = WAL")))
                continue;
            bool getan = false;
            const auto eingriff = Prüfnähte::beiDerÜbernahme.setzen([&](Übernahmeschritt s) {
                if (s == schritt && !getan) {
                    getan = true;
                    CommitVonAußen(eigene, c.sql);
                }
            });
            std::printf("%-60s ", qPrintable(QStringLiteral("%1, %2").arg(QString::fromUtf8(c.name), QString::fromLatin1(Schrittname(schritt)))));
            imKind([&] {
                QByteArray ausgabe;
                {
                    MeldungsRecorder meldungen;
                    Programmzustand& z = zustand();
                    z.Artikel_Data_Source = ArtikeldatenbankBeimStart(p.pfade, QStringLiteral("Artikeld.db"));
                    LeseWaehrung(z);
                    ausgabe = meldungen.boxen.isEmpty() ? QByteArray("verwendet")
                                                        : meldungen.boxen.first().text.simplified().left(120).toUtf8();
                }
                rusage r{};
                getrusage(RUSAGE_SELF, &r);
                const double cpu = double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
                std::printf("%8.2f %8.2f %8.2f %8ld  %s\n", cpu, cpu - grund.cpu, grund.cpu > 0 ? cpu / grund.cpu : 0.0,
                            r.ru_maxrss / 1024 - grund.mb, ausgabe.constData());
                return 0;
            });
        }
}

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "seiten") == 0)
        return seiten(argc, argv, QString::fromLocal8Bit(argv[2]));
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("start")) {
        const Programmordner p(args[2]);
        return p.bereit ? starte(p.pfade) : 2;
    }
    if (args.size() == 3 && args[1] == QLatin1String("lies"))
        return lies(args[2]);
    if (args.size() == 2 && args[1] == QLatin1String("fremd")) {
        const Programmordner p(ArtikelDbPfad());
        fremdeCommits(imKind([&] {
            if (!std::freopen("/dev/null", "w", stdout))
                return 1;
            return starte(p.pfade);
        }));
        return 0;
    }

    QTemporaryDir temp;
    const QString ordner = args.size() > 1 ? args[1] : temp.path();
    QDir().mkpath(ordner);
    const QList<Form> formen = {
        {"ausgeliefert", {}, {}},
        {"16000 leere Tabellen", tabellen(0, 16000), {}},
        {"4900 leere Tabellen", tabellen(0, 4900), {}},
        {"150000 Einträge auf einer Wurzelseite",
         QStringLiteral("PRAGMA writable_schema = ON;") + zeilen("sqlite_master", "type, name, tbl_name, rootpage, sql",
                                                                "'table', 'T' || i, 'T' || i, 2, 'CREATE TABLE T' || i || ' (x)'",
                                                                150000),
         {}},
        {"1,3 Mio. Zeilen Speicher_Leistung",
         zeilen("Speicher_Leistung", "[Art Gruppe], Nenninhalt, Vorlauftemperatur, Speichertemperatur", "i, 0, 0, 0", 1300000),
         {}},
        {"80000 Zeilen Speicher_Leistung",
         zeilen("Speicher_Leistung", "[Art Gruppe], Nenninhalt, Vorlauftemperatur, Speichertemperatur", "i, 0, 0, 0", 80000),
         {}},
        {"größer als 64 MB", {}, [](const QString& p) { return QFile(p).resize(qint64(65) << 20); }},
        {"größte zulässige: 5000 Zeilen, Texte an ihren Grenzen", größteZulässige(), {}},
        {"Artikelnummer 500-mal", artikelnummerMal(500), {}},
        {"Artikelnummer 4573-mal", artikelnummerMal(4573), {}},
        {"Langtextnummer 4573-mal", langtextnummerMal(4573), {}},
        {"alte Statistik, 5000 Artikel", alteStatistik(), {}},
        {"1999 Spalten, 5000 Gefäße", breiteGefäße(), {}},
        {"Textspalte mehr, 15 x 3,9 Mio. Zeichen",
         QStringLiteral("ALTER TABLE [Grunddaten Gefäße] ADD COLUMN Notiz TEXT;"
                        "UPDATE [Grunddaten Gefäße] SET Notiz = printf('%.*c', 3900000, 'n') WHERE rowid <= 15;"),
         {}},
        {"unbekannte Sortierfolge der Artikelnummer",
         QStringLiteral("PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = replace(sql, 'arArtikelnr TEXT COLLATE NOCASE', "
                        "'arArtikelnr TEXT COLLATE kelvorx') WHERE name = 'ARTIKEL';"),
         {}},
        {"Schema von 180 KB DEFAULT-Ausdrücken", vorgaben(180), {}},
        {"Schema von 2 MB DEFAULT-Ausdrücken", vorgaben(2000), {}},
        {"gemeinsamer Langtext, Nullzeichen, 100 k", {}, mitNull(100'000)},
        {"gemeinsamer Langtext, Nullzeichen, 1 M", {}, mitNull(1'000'000)},
        {"gemeinsamer Langtext, Nullzeichen, 4 M", {}, mitNull(3'999'000)},
        {"gemeinsamer Langtext, UTF-8-Folgebytes, 100 k", {}, folgebytes(100'000)},
        {"gemeinsamer Langtext, UTF-8-Folgebytes, 1 M", {}, folgebytes(1'000'000)},
        {"gemeinsamer Langtext, UTF-8-Folgebytes, 4 M", {}, folgebytes(3'999'000)},
        {"Steuerzeichen in allen Kurztexten", QStringLiteral("UPDATE ARTIKEL SET arKurztext1 = arKurztext1 || char(11) || char(1);"), {}},
        // Schemas committed to the WAL file, and one beside a WAL file that holds no valid frame.
        {"25000 Indizes in der WAL-Datei", {}, inDerWal(indizes(25000))},
        {"900 Indizes in der WAL-Datei", {}, inDerWal(indizes(900))},
        {"50000 Tabellen in der WAL-Datei", {}, inDerWal(tabellen(0, 50000))},
        {"1500 Tabellen mit 2000 Spalten in der WAL-Datei", {}, inDerWal(breiteTabellen(1500, 2000))},
        {"60 Tabellen mit langen IN-Listen in der WAL-Datei", {}, inDerWal(inListen(60, 20000))},
        {"16000 leere Tabellen, WAL-Datei ohne Rahmen", {}, nebenWalOhneRahmen(tabellen(0, 16000))},
    };
    // A portable copy of the program for the host starts, the article database in its "Daten".
    const QString programm = args.size() > 2 ? args[2]
                                             : QFileInfo(ArtikelDbPfad()).dir().absoluteFilePath(QStringLiteral(".."));
    QTemporaryDir hostordner;
    const QString kopie = hostordner.filePath(QStringLiteral("programm"));
    QDir().mkpath(kopie + QStringLiteral("/Daten"));
    const QString hostdatei = hostordner.filePath(QStringLiteral("host.xml"));
    const bool mitHost = Kopieren(programm + QStringLiteral("/kelvor"), kopie + QStringLiteral("/kelvor"))
                         && QFile::link(programm + QStringLiteral("/DXF"), kopie + QStringLiteral("/DXF"));
    QFile::setPermissions(kopie + QStringLiteral("/kelvor"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // A host start with datei as the program's article database.
    const auto hoststart = [&](const QString& datei) {
        QFile f(hostdatei);
        const QString ziel = kopie + QStringLiteral("/Daten/Artikeld.db");
        for (const char* endung : {"-wal", "-shm"})
            QFile::remove(ziel + QLatin1String(endung));
        const QString wal = datei + QStringLiteral("-wal");
        if (!mitHost || !Kopieren(datei, ziel) || (QFileInfo::exists(wal) && !Kopieren(wal, ziel + QStringLiteral("-wal")))
            || !f.open(QIODevice::WriteOnly) || f.write(Auslegbar()) <= 0)
            return Start{};
        f.close();
        return Hoststart(programm, kopie, hostdatei);
    };
    const Start hostgrund = hoststart(ArtikelDbPfad());
    if (!hostgrund.beantwortet)
        std::printf("Hoststart mit der mitgelieferten Datenbank nicht beantwortet (Programm in %s?)\n", qPrintable(programm));
    else
        std::printf("Hoststart mit der mitgelieferten Datenbank: %.2f s CPU, %ld MB Spitze\n", hostgrund.cpu,
                    hostgrund.maxRssKb / 1024);
    Messung grund;
    QList<QPair<QString, QString>> angenommen;  // the files used, for the page walk
    std::printf("%-52s %8s %8s %8s %8s %8s %8s %8s  %s\n", "Datei", "MB", "Start s", "+MB", "Lesen s", "Host +s", "Host x",
                "Host +MB", "Ergebnis");
    for (const Form& f : formen) {
        const QString pfad = ordner + QStringLiteral("/%1.db").arg(QString::fromUtf8(f.name).replace(QLatin1Char(' '), QLatin1Char('_')));
        if (!QFileInfo::exists(pfad)) {
            QFile::copy(ArtikelDbPfad(), pfad);
            QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            if ((!f.sql.isEmpty() && !roh(pfad, f.sql)) || (f.danach && !f.danach(pfad))) {
                std::printf("%s: nicht erzeugt\n", f.name);
                continue;
            }
        }
        std::printf("%-52s %8.1f ", f.name, QFileInfo(pfad).size() / 1048576.0);
        const Programmordner messen(pfad);
        const Messung s = imKind([&] {
            if (!std::freopen("/dev/null", "w", stdout))
                return 1;
            return starte(messen.pfade);
        });
        const Messung l = imKind([&] {
            if (!std::freopen("/dev/null", "w", stdout))
                return 1;
            return lies(pfad);
        });
        if (grund.mb == 0)
            grund = s;
        // Only a file the check lets through is used.
        const Start h = PrüfeArtikeldatenbank(pfad).isEmpty() ? hoststart(pfad) : Start{};
        std::printf("%8.2f %8ld %8.2f ", s.cpu, s.mb - grund.mb, l.cpu);
        if (h.beantwortet)
            std::printf("%8.2f %8.2f %8ld  ", h.cpu - hostgrund.cpu, hostgrund.cpu > 0 ? h.cpu / hostgrund.cpu : 0.0,
                        (h.maxRssKb - hostgrund.maxRssKb) / 1024);
        else
            std::printf("%8s %8s %8s  ", "-", "-", "-");
        const Programmordner p(pfad);
        imKind([&] { return starte(p.pfade); });
        if (h.beantwortet && (!f.sql.isEmpty() || f.danach))
            angenommen.append({QString::fromUtf8(f.name), pfad});
    }
    fremdeCommits(grund);
    seitenVergleichen(angenommen);
    return 0;
}
