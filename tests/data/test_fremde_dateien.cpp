/*
 * Tests how DbVerbindung shields the program from database files. It checks the bounded work per
 * statement, the size and depth limits, the schema table that statements cannot rewrite, the
 * schema check on files opened from outside, and the reason given when a row breaks a rule of our
 * schema. Every test runs in the Abschirmung fixture, which resets the program state first. The
 * helpers run one statement and turn its QSqlError into either the program's reason text or
 * SQLite's primary result code. Anfang cuts a reason's template at its first %s, so that reasons
 * with filled-in places can be matched by their fixed opening.
 */
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "data/DbVerbindung.h"
#include "data/Kennwort.h"
#include "base/AllgFunktionen.h"
#include "base/Programmzustand.h"
#include "DatenTestHilfen.h"
#include "support/MeldungsRecorder.h"
#include "support/QStringAusgabe.h"
#include "support/TestDatenbank.h"

namespace {

// Resets the program state before each test, so that each test starts from the same state.
class Abschirmung : public ::testing::Test {
protected:
    void SetUp() override { zustandZuruecksetzen(); }
    MeldungsRecorder rec;
};

// The error of a statement on the connection; invalid when it ran.
QSqlError ausführen(const std::shared_ptr<DbVerbindung>& v, const QString& sql)
{
    // Runs on the connection's own database handle, so the limits and settings DbVerbindung
    // applied to that connection are in force.
    QSqlQuery q(v->db());
    if (q.exec(sql)) {
        // Stepping through every row lets errors that arise while later rows are produced reach
        // lastError as well; when exec itself fails, there are no rows to fetch.
        while (q.next()) {
        }
    }
    return q.lastError();
}

// The program's reason for the error of a statement on the connection, empty when it ran.
QString fehler(const std::shared_ptr<DbVerbindung>& v, const QString& sql)
{
    const QSqlError e = ausführen(v, sql);
    // An invalid QSqlError means the statement ran, so only a real error is passed to
    // DbVerbindung::Grund; success maps to QString(), which the tests compare against.
    return e.isValid() ? DbVerbindung::Grund(e) : QString();
}

// SQLite's result code for the error of a statement (its primary code), 0 when it ran.
int ergebniscode(const std::shared_ptr<DbVerbindung>& v, const QString& sql)
{
    const QSqlError e = ausführen(v, sql);
    // SQLite builds an extended result code as its primary code plus a multiple of 256, so masking
    // with 0xff keeps the primary code; a plain SQLITE_TOOBIG (18) passes through unchanged.
    return e.isValid() ? e.nativeErrorCode().toInt() & 0xff : SQLITE_OK;
}

// The words of a reason's text before its first place.
QString Anfang(int id)
{
    // section with %s as the separator and indices 0..0 keeps the text before the first %s, so a
    // template "A %s B" gives "A "; a text without %s is returned whole.
    return LadeText(id).section(QStringLiteral("%s"), 0, 0);
}

}  // namespace

TEST_F(Abschirmung, JedeVerbindungBegrenztDieArbeitEinerAnweisung)
{
    // Table T only makes the file a database with one entry; the schema write attempt at the end
    // targets it.
    TestDatenbank f({QStringLiteral("CREATE TABLE T (x)")});
    const std::shared_ptr<DbVerbindung> v = DbVerbindung::Öffnen(f.pfad(), Kennwort::Projektdatenbank);
    ASSERT_TRUE(v);

    // A statement without end is interrupted (SQLITE_INTERRUPT) once it has done the bounded work.
    {
        QSqlQuery endlos(v->db());
        // The recursive CTE has no stop condition, so count(*) would never finish; lief is false
        // if either exec or the first fetch fails, which covers both points where the interrupt
        // can surface.
        const bool lief = endlos.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
                                                     "SELECT count(*) FROM n"))
                          && endlos.next();
        EXPECT_FALSE(lief);
        EXPECT_TRUE(DbVerbindung::Grund(endlos.lastError()).startsWith(Anfang(3166))) << endlos.lastError().text().toStdString();
        // The count stands exactly one past the maximum, because the call that went over the bound
        // is the one that interrupted the statement.
        EXPECT_EQ(DbVerbindung::Fortschrittsaufrufe(), DbVerbindung::MaxFortschrittsaufrufe + 1);
    }
    // The work is counted per statement: many long ones in a row each run to their end.
    for (int i = 0; i < 12; ++i) {
        // Each 200,000-row count needs more than a hundredth of the bound but less than all of it;
        // twelve in a row would pass the bound together if the count were not started afresh for
        // each statement.
        ASSERT_EQ(fehler(v, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                           "WHERE i < 200000) SELECT count(*) FROM n")),
                  QString())
            << i;
        // Fortschrittsaufrufe gives the count for the statement just run, which is why both bounds
        // here refer to a single statement.
        EXPECT_GT(DbVerbindung::Fortschrittsaufrufe(), DbVerbindung::MaxFortschrittsaufrufe / 100) << i;
        EXPECT_LT(DbVerbindung::Fortschrittsaufrufe(), DbVerbindung::MaxFortschrittsaufrufe) << i;
    }

    // Values up to 4,000,000 bytes, and expressions up to 100 levels (the library's own bounds lie
    // far above both).
    EXPECT_EQ(ergebniscode(v, QStringLiteral("SELECT length(zeroblob(3900000))")), SQLITE_OK);
    // 3,900,000 and 4,100,000 bytes lie on either side of the 4,000,000-byte limit, and the one
    // over it must fail with SQLITE_TOOBIG specifically.
    EXPECT_EQ(ergebniscode(v, QStringLiteral("SELECT length(zeroblob(4100000))")), SQLITE_TOOBIG);
    // 1 + 1 + ... nests one level per term.
    EXPECT_EQ(fehler(v, QStringLiteral("SELECT 1") + QStringLiteral(" + 1").repeated(90)), QString());
    // 90 terms stay under the 100-level bound and 150 go over it; only a non-empty reason is
    // required, not a particular text.
    EXPECT_NE(fehler(v, QStringLiteral("SELECT 1") + QStringLiteral(" + 1").repeated(150)), QString());
    // Defensive: not even writable_schema lets a statement change the schema table.
    fehler(v, QStringLiteral("PRAGMA writable_schema = ON"));
    EXPECT_FALSE(fehler(v, QStringLiteral("UPDATE sqlite_master SET sql = 'CREATE TABLE T (y)'")).isEmpty());
    QSqlQuery q(v->db());
    // A value of 0 means the connection runs with SQLite's trusted_schema setting off.
    ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA trusted_schema")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
}

// Only the program's own writable files may ask more work of a statement as they grow; a file
// opened read-only (the article database, which comes from outside) keeps the fixed bound.
TEST_F(Abschirmung, NurEigeneDateienErlaubenMitIhrerGrößeMehrArbeit)
{
    // 4 MB allow 128,000 calls by the size; the statement needs some 51,000.
    const QStringList vierMb = {QStringLiteral("CREATE TABLE T (x)"), QStringLiteral("INSERT INTO T VALUES (zeroblob(4000000))")};
    // 3,000,000 rows need more work than the fixed bound allows, but less than what a 4 MB
    // writable file is granted.
    const QString teuer = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000000) "
                                         "SELECT count(*) FROM n");
    // Both files hold the same 4 MB blob, so they differ only in the password and in how they are
    // opened.
    TestDatenbank eigene(vierMb, Kennwort::Projektdatenbank);
    TestDatenbank artikel(vierMb, Kennwort::Artikeldatenbank);
    const std::shared_ptr<DbVerbindung> schreibbar = DbVerbindung::Öffnen(eigene.pfad(), Kennwort::Projektdatenbank);
    const std::shared_ptr<DbVerbindung> nurLesen = DbVerbindung::Öffnen(artikel.pfad(), Kennwort::Artikeldatenbank);
    ASSERT_TRUE(schreibbar && nurLesen);
    EXPECT_EQ(fehler(schreibbar, teuer), QString());
    // The count went past MaxFortschrittsaufrufe without an interrupt, so the writable file's
    // bound grew with its size.
    EXPECT_GT(DbVerbindung::Fortschrittsaufrufe(), DbVerbindung::MaxFortschrittsaufrufe);
    EXPECT_TRUE(fehler(nurLesen, teuer).startsWith(Anfang(3166)));
    // The read-only file stops one call past the fixed bound, the same count as the endless
    // statement in the previous test.
    EXPECT_EQ(DbVerbindung::Fortschrittsaufrufe(), DbVerbindung::MaxFortschrittsaufrufe + 1);
}

TEST_F(Abschirmung, SchemaVonAußenWirdVorJederAbfrageGeprüft)
{
    // The expected schema has two tables, T and U; every file below is checked against it while it
    // is opened.
    const Schemaerwartung erwartet =
        SchemaAusDdl(QStringLiteral("CREATE TABLE T (a SHORT, b DOUBLE, c TEXT(5)); CREATE TABLE U (d LONGTEXT);"));
    ASSERT_EQ(erwartet.tabellen.size(), 2);
    const QString tabelleU = QStringLiteral("CREATE TABLE U (d LONGTEXT)");
    const QString tabelleT = QStringLiteral("CREATE TABLE T (a SHORT, b DOUBLE, c TEXT(5))");
    // Each case gives the file's statements, the id of the expected reason text (0 when the file
    // must open), and a part the reason must contain.
    struct Fall {
        const char* name;
        QStringList sql;
        int text;  // 0: the file passes
        QString teil;
    };
    // The first case holds extra tables and columns plus a row at the edges of its types (-32768
    // for SHORT, 1e300 for DOUBLE, five characters for TEXT(5)), and it must pass. The later cases
    // each break one expectation: an entry kind the check refuses, a missing table or column, a
    // different type, or a value outside its column's type.
    const Fall fälle[] = {
        {"passend, mit weiteren Tabellen und Spalten",
         {QStringLiteral("CREATE TABLE T (a SHORT, b DOUBLE, c TEXT(5), z TEXT)"), tabelleU,
          QStringLiteral("CREATE TABLE Mehr (x)"), QStringLiteral("INSERT INTO T VALUES (-32768, 1e300, 'abcde', x'00')")},
         0, {}},
        {"Sicht", {tabelleT, tabelleU, QStringLiteral("CREATE VIEW Sicht AS SELECT * FROM T")}, 2984, QStringLiteral("Sicht")},
        {"Sicht an Stelle der Tabelle", {tabelleT, QStringLiteral("CREATE VIEW U AS SELECT a AS d FROM T")}, 2984,
         QStringLiteral("U")},
        {"Trigger", {tabelleT, tabelleU, QStringLiteral("CREATE TRIGGER Weg AFTER INSERT ON U BEGIN DELETE FROM T; END")},
         2984, QStringLiteral("Weg")},
        {"virtuelle Tabelle", {tabelleT, tabelleU, QStringLiteral("CREATE VIRTUAL TABLE Raum USING rtree(id, x0, x1)")},
         2984, QStringLiteral("[Raum]")},
        {"berechnete Spalte",
         {tabelleT, QStringLiteral("CREATE TABLE U (d LONGTEXT, e GENERATED ALWAYS AS (hex(zeroblob(1000))) VIRTUAL)")},
         2984, QStringLiteral("[U]")},
        {"Tabelle fehlt", {tabelleT}, 2986, QStringLiteral("[U]")},
        {"Spalte fehlt", {QStringLiteral("CREATE TABLE T (a SHORT, c TEXT(5))"), tabelleU}, 2987, QStringLiteral("[b]")},
        {"anderer Typ", {QStringLiteral("CREATE TABLE T (a SHORT, b TEXT, c TEXT(5))"), tabelleU}, 2988,
         QStringLiteral("DOUBLE")},
        {"Text in Zahlenspalte", {tabelleT, tabelleU, QStringLiteral("INSERT INTO T (b) VALUES ('neunzehn')")}, 2989,
         QStringLiteral("neunzehn")},
        {"Zahl außerhalb des Bereichs", {tabelleT, tabelleU, QStringLiteral("INSERT INTO T (a) VALUES (40000)")}, 2989,
         QStringLiteral("[a]")},
        {"unendlich", {tabelleT, tabelleU, QStringLiteral("INSERT INTO T (b) VALUES (1e999)")}, 2989, QStringLiteral("[b]")},
        {"Text zu lang", {tabelleT, tabelleU, QStringLiteral("INSERT INTO T (c) VALUES ('abcdef')")}, 2989,
         QStringLiteral("[c]")},
        {"BLOB in Textspalte", {tabelleT, tabelleU, QStringLiteral("INSERT INTO U VALUES (x'0102')")}, 2989,
         QStringLiteral("BLOB")},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        TestDatenbank datei(f.sql);
        QString grund;
        const std::shared_ptr<DbVerbindung> v =
            DbVerbindung::ÖffnenVonAußen(datei.pfad(), Kennwort::Projektdatenbank, erwartet, &grund);
        // A passing file must give a connection; grund is printed only to explain a failure.
        if (f.text == 0) {
            EXPECT_TRUE(v) << grund.toStdString();
            continue;
        }
        EXPECT_FALSE(v);
        const QString vorlage = LadeText(f.text);
        // The text up to the template's first % is its fixed opening; cutting at any % rather than
        // at %s, as Anfang does, also covers other placeholder forms.
        EXPECT_TRUE(grund.startsWith(vorlage.left(vorlage.indexOf(QLatin1Char('%'))))) << grund.toStdString();
        EXPECT_TRUE(grund.contains(f.teil)) << grund.toStdString();
    }
    // A file that is no database is named as damaged.
    TestDatenbank leer;
    {
        // WriteOnly truncates the file, and 4096 'x' bytes leave content that is not an SQLite
        // database.
        QFile f(leer.pfad());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    QString grund;
    EXPECT_FALSE(DbVerbindung::ÖffnenVonAußen(leer.pfad(), Kennwort::Projektdatenbank, erwartet, &grund));
    // The reason must call the file damaged rather than report a schema difference.
    EXPECT_TRUE(grund.contains(QStringLiteral("beschädigt"))) << grund.toStdString();
}

// A schema SQLite reads, but with expressions deeper than the program reads, is named so with
// its entry wherever the expression stands and whatever the entry is called; one SQLite cannot
// read either is damaged, whatever its entries are called.
TEST_F(Abschirmung, SchemaTieferAlsDasProgrammLiestIstKeinSchaden)
{
    // The expected schema needs only table T (a SHORT), so any rejection below comes from the
    // extra entry, not from a missing table.
    const Schemaerwartung erwartet = SchemaAusDdl(QStringLiteral("CREATE TABLE T (a SHORT);"));
    // 150 nested additions go over the program's 100-level bound, while SQLite itself still reads
    // them.
    const QString tief = QStringLiteral(" + 1").repeated(150);
    // A statement SQLite itself does not read in the schema, put there by hand.
    const auto vonHand = [](const QString& name, const QString& sql) {
        // With writable_schema on, the UPDATE puts a text into sqlite_master that SQLite's parser
        // never accepted; sql and name are spliced in between single quotes, so neither may
        // contain one.
        return QStringList{QStringLiteral("PRAGMA writable_schema = ON"),
                           QStringLiteral("UPDATE sqlite_master SET sql = '%1' WHERE name = '%2'").arg(sql, name)};
    };
    // A table name copied from the wording of SQLite's depth message, so the reason has to name
    // the entry whole, even though the name looks like SQLite's own error text.
    const QString nameWieMeldung = QStringLiteral("Alt) - Expression tree is too large (maximum depth 100)");
    struct Fall {
        const char* name;
        QStringList sql;
        int text;
        QString teil;  // what the reason names
    };
    // The first five cases put a 150-level expression into a CHECK, an index expression, a
    // partial-index WHERE, a view and a DEFAULT, and expect text 3350 naming the entry. The last
    // two leave a schema SQLite cannot parse at all (1,100 levels, or a statement missing its
    // closing parenthesis) and expect text 2915.
    const Fall fälle[] = {
        {"in einer CHECK-Regel",
         {QStringLiteral("CREATE TABLE T (a SHORT)"), QStringLiteral("CREATE TABLE Tief (x INTEGER CHECK (x%1 > 0))").arg(tief)},
         3350, QStringLiteral("Tief")},
        {"in einem Index, dessen Name eine Zeile umbricht",
         {QStringLiteral("CREATE TABLE T (a SHORT)"), QStringLiteral("CREATE INDEX [Nach\nSumme] ON T ((a%1))").arg(tief)}, 3350,
         QStringLiteral("Nach\nSumme")},
        {"in der Bedingung eines Teilindex",
         {QStringLiteral("CREATE TABLE T (a SHORT)"), QStringLiteral("CREATE INDEX Teil ON T (a) WHERE a%1 > 0").arg(tief)}, 3350,
         QStringLiteral("Teil")},
        {"in einer Sicht",
         {QStringLiteral("CREATE TABLE T (a SHORT)"), QStringLiteral("CREATE VIEW Sicht AS SELECT a%1 FROM T").arg(tief)}, 3350,
         QStringLiteral("Sicht")},
        {"im Vorgabewert einer Tabelle, deren Name wie SQLites Meldung lautet",
         {QStringLiteral("CREATE TABLE T (a SHORT)"), QStringLiteral("CREATE TABLE [%1] (x DEFAULT (1%2))").arg(nameWieMeldung, tief)},
         3350, nameWieMeldung},
        {"tiefer als SQLite selbst liest",
         QStringList{QStringLiteral("CREATE TABLE T (a SHORT)"), QStringLiteral("CREATE TABLE Tief (x)")}
             + vonHand(QStringLiteral("Tief"),
                       QStringLiteral("CREATE TABLE Tief (x CHECK (x%1 > 0))").arg(QStringLiteral(" + 1").repeated(1100))),
         2915, QString()},
        {"unlesbar, mit einem Namen wie SQLites Meldung",
         QStringList{QStringLiteral("CREATE TABLE T (a SHORT)"), QStringLiteral("CREATE TABLE [%1] (x)").arg(nameWieMeldung)}
             + vonHand(nameWieMeldung, QStringLiteral("CREATE TABLE [%1] (x").arg(nameWieMeldung)),
         2915, QString()},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        // vonAußenGeöffnet reports whether the file opened, the reason, and the kind of rejection.
        const VonAußen v = vonAußenGeöffnet(f.sql, erwartet);
        EXPECT_FALSE(v.geöffnet);
        EXPECT_TRUE(v.grund.startsWith(Anfang(f.text))) << v.grund.toStdString();
        EXPECT_TRUE(v.grund.contains(f.teil)) << v.grund.toStdString();
        // Depth beyond the program's bound is rejected as Bleibend, and an unreadable schema as
        // Inhalt; the expected kind is chosen from the text id.
        EXPECT_EQ(v.art, f.text == 3350 ? DbVerbindung::Abweisung::Bleibend : DbVerbindung::Abweisung::Inhalt);
    }
}

// A row our schema does not take is named by the rule, key or column it breaks, however that
// rule is written and whatever its columns are called; where no column can be named, the row is.
TEST_F(Abschirmung, AbgelehnteZeileNenntDieVerletzteRegel)
{
    struct Fall {
        const char* name;
        QString ddl;       // our schema: one table T, its rows named by Nr
        QStringList sql;   // the file's rows, in the order they are taken
        int text;
        QStringList teile;  // what the reason names
    };
    // The file's own table has no rules, so every row goes in; the rules come only from our schema
    // f.ddl.
    const QString quelle = QStringLiteral("CREATE TABLE T (Nr TEXT, [Maß: a, b] INTEGER, Menge INTEGER, Kürzel TEXT)");
    // Each value list becomes one INSERT into T, in the given order.
    const auto zeilen = [](std::initializer_list<const char*> werte) {
        QStringList sql;
        for (const char* w : werte)
            sql << QStringLiteral("INSERT INTO T VALUES (%1)").arg(QString::fromUtf8(w));
        return sql;
    };
    // In the two-column rule, A1 passes (5 < 9) and A2 fails (5 < 1), and no single column can be
    // named, so only A2 is. In the two-column key, A1 and A3 share (1, 5), so the third row is
    // rejected with both columns and the values "1, 5". Under NOCASE, 'Rot' and 'ROT' collide.
    const Fall fälle[] = {
        {"Regel, die mit einer Zahl beginnt",
         QStringLiteral("CREATE TABLE T (Nr TEXT, [Maß: a, b] INTEGER, Menge INTEGER CHECK (0 <= Menge), Kürzel TEXT)"),
         zeilen({"'A1', 1, 5, 'x'", "'A2', 1, -3, 'y'"}), 3503, {QStringLiteral("[Menge]"), QStringLiteral("A2"), QStringLiteral("-3")}},
        {"benannte Regel, der Fehler vor der ersten guten Zeile",
         QStringLiteral("CREATE TABLE T (Nr TEXT, [Maß: a, b] INTEGER CONSTRAINT Grenze CHECK ([Maß: a, b] < 100), "
                        "Menge INTEGER, Kürzel TEXT)"),
         zeilen({"'A1', 700, 5, 'x'", "'A2', 1, 5, 'y'"}), 3503,
         {QStringLiteral("[Maß: a, b]"), QStringLiteral("A1"), QStringLiteral("700")}},
        {"Regel über zwei Spalten",
         QStringLiteral("CREATE TABLE T (Nr TEXT, [Maß: a, b] INTEGER, Menge INTEGER, Kürzel TEXT, CHECK (Menge < [Maß: a, b]))"),
         zeilen({"'A1', 9, 5, 'x'", "'A2', 1, 5, 'y'"}), 3503, {QStringLiteral("A2")}},
        {"keine Zeile, die die Regel nimmt",
         QStringLiteral("CREATE TABLE T (Nr TEXT, [Maß: a, b] INTEGER, Menge INTEGER CHECK (Menge > 0), Kürzel TEXT)"),
         zeilen({"'A1', 1, 0, 'x'"}), 3503, {QStringLiteral("[Menge]"), QStringLiteral("A1")}},
        {"keine Zeile, die die Regel nimmt, und der Wert nötig",
         QStringLiteral("CREATE TABLE T (Nr TEXT, [Maß: a, b] INTEGER, Menge INTEGER NOT NULL CHECK (Menge > 0), Kürzel TEXT)"),
         zeilen({"'A1', 1, 0, 'x'"}), 3709, {QStringLiteral("[T]"), QStringLiteral("A1")}},
        {"fehlender Wert in einer Spalte mit Doppelpunkt und Komma",
         QStringLiteral("CREATE TABLE T (Nr TEXT NOT NULL, [Maß: a, b] INTEGER NOT NULL, Menge INTEGER NOT NULL, Kürzel TEXT)"),
         zeilen({"'A1', 1, 5, 'x'", "'A2', NULL, NULL, 'y'"}), 3502, {QStringLiteral("[Maß: a, b]"), QStringLiteral("A2")}},
        {"Schlüssel aus zwei Spalten",
         QStringLiteral("CREATE TABLE T (Nr TEXT, [Maß: a, b] INTEGER, Menge INTEGER, Kürzel TEXT, PRIMARY KEY ([Maß: a, b], Menge))"),
         zeilen({"'A1', 1, 5, 'x'", "'A2', 2, 5, 'y'", "'A3', 1, 5, 'z'"}), 3501,
         {QStringLiteral("[Maß: a, b], [Menge]"), QStringLiteral("1, 5")}},
        {"Schlüssel ohne Unterschied der Schreibung, die Spalte mit",
         QStringLiteral("CREATE TABLE T (Nr TEXT, [Maß: a, b] INTEGER, Menge INTEGER, Kürzel TEXT, UNIQUE (Kürzel COLLATE NOCASE))"),
         zeilen({"'A1', 1, 5, 'Rot'", "'A2', 2, 5, 'ROT'"}), 3501, {QStringLiteral("[Kürzel]"), QStringLiteral("ROT")}},
        {"zweiter von zwei Schlüsseln",
         QStringLiteral("CREATE TABLE T (Nr TEXT UNIQUE, [Maß: a, b] INTEGER, Menge INTEGER, Kürzel TEXT UNIQUE)"),
         zeilen({"'A1', 1, 5, 'x'", "'A2', 1, 5, 'x'"}), 3501, {QStringLiteral("[Kürzel]"), QStringLiteral("x")}},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        TestDatenbank datei(QStringList{quelle} + f.sql);
        const std::shared_ptr<DbVerbindung> v = DbVerbindung::Öffnen(datei.pfad(), Kennwort::Projektdatenbank);
        ASSERT_TRUE(v);
        Schemaerwartung schema = SchemaAusDdl(f.ddl);
        ASSERT_EQ(schema.tabellen.size(), 1);
        // Rows are named by their Nr value, which is why the reasons contain A1 or A2.
        schema.tabellen.first().zeilenname = QStringLiteral("Nr");
        QString grund;
        // art gets a starting value only so that the out-parameter is defined; this test checks
        // grund.
        DbVerbindung::Abweisung art = DbVerbindung::Abweisung::Vorübergehend;
        // Übernehmen must refuse to take the file's rows into the schema f.ddl and must fill
        // grund.
        EXPECT_FALSE(DbVerbindung::Übernehmen(*v, f.ddl, schema, &grund, &art));
        EXPECT_TRUE(grund.startsWith(Anfang(f.text))) << grund.toStdString();
        for (const QString& teil : f.teile)
            EXPECT_TRUE(grund.contains(teil)) << grund.toStdString() << " / " << teil.toStdString();
    }
}
