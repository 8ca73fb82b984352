/*
 * Exercises the datenbank class, which opens a query on an SQLite file and walks its rows like a
 * recordset. It reads and writes fields under the declared Jet-style column types, keeps a pending
 * edit, and reports failures as error codes and message boxes. Each test builds a TestDatenbank
 * file from SQL statements and opens it with OpenTab, which must succeed before any other call. It
 * then drives the object and checks results both through the object and directly in the file
 * through TestDatenbank::wert. NewSQL replaces the query of an object that is already open.
 * MeldungsRecorder collects the boxes, and boxenDerArt filters the database-error ones.
 */
#include <QFile>
#include <QSqlDatabase>
#include <gtest/gtest.h>

#include <functional>

#include "data/DatenTestHilfen.h"
#include "data/JetDialekt.h"
#include "data/Kennwort.h"
#include "data/Spaltentypen.h"
#include "data/datenbank.h"
#include "base/AllgFunktionen.h"
#include "base/Programmzustand.h"
#include "base/Pruefnaehte.h"
#include "support/MeldungsRecorder.h"
#include "support/TestDatenbank.h"

namespace {

// Files built by projekte(), and others created without an explicit password argument, open with
// this value.
const QString pw = Kennwort::Projektdatenbank;

// Projects table with a few rows.
TestDatenbank projekte(const QStringList& zeilen)
{
    // Jet-style column types. The inserts give ProjektKey explicitly, so rows keep the keys 1, 2,
    // 3 in the order listed.
    QStringList sql{QStringLiteral("CREATE TABLE ProjekteTabelle (ProjektKey COUNTER, [Projekt Nr] TEXT(15), "
                                   "Bauherr TEXT(50), Anzahl LONG, Stand DATETIME)")};
    // Each string is the VALUES list for key, number and owner, for example "1, '100', 'x'".
    for (const QString& z : zeilen)
        sql << QStringLiteral("INSERT INTO ProjekteTabelle (ProjektKey, [Projekt Nr], Bauherr) VALUES (%1)").arg(z);
    return TestDatenbank(sql);
}

class DatenbankTest : public ::testing::Test {
protected:
    // Every test starts after zustandZuruecksetzen. rec lives as long as the test; loops clear it
    // with leeren() so that each case counts only its own boxes.
    void SetUp() override { zustandZuruecksetzen(); }
    MeldungsRecorder rec;
};

}  // namespace

TEST_F(DatenbankTest, LeeresRecordsetLiefertNeutraleErgebnisseOhneMeldung)
{
    TestDatenbank f = projekte({});
    datenbank db;
    // OpenTab returns 0 on success. Its last argument decides whether failures show a box.
    ASSERT_EQ(db.OpenTab(f.pfad(), QStringLiteral("Select * From ProjekteTabelle"), 2, pw, true), 0);
    EXPECT_TRUE(db.RecordsetIsOpen());
    EXPECT_TRUE(db.EmptyTab());
    EXPECT_TRUE(db.BofOrEofTab());
    EXPECT_TRUE(db.GetFeld(QStringLiteral("Bauherr")).isEmpty());
    // On an empty recordset, SetFeld, Find, the moves and UpdateTab are all accepted without an
    // error code or box. The final row count shows that nothing reached the file.
    db.SetFeld(QStringLiteral("Bauherr"), VbVariant("x"));
    EXPECT_FALSE(db.Find(QStringLiteral("[Projekt Nr] = '1'")));
    EXPECT_FALSE(db.FindNext(QStringLiteral("[Projekt Nr] = '1'")));
    db.MoveFirst();
    db.MoveLast();
    db.MoveNext();
    db.MovePrevious();
    EXPECT_TRUE(db.UpdateTab());
    // Maxima and search give neutral results on no rows: 0 for numbers and an empty string for
    // text.
    EXPECT_EQ(db.GetNumMaxwert(QStringLiteral("Projekt Nr")), VbVariant(0));
    EXPECT_EQ(db.GetNumValueEqualOrNextHigh(QStringLiteral("Anzahl"), VbVariant(3)), VbVariant(0));
    EXPECT_EQ(db.GetAlphanumMaxwert(QStringLiteral("Projekt Nr")), QString());
    EXPECT_FALSE(db.DeleteSatzMitFeld(QStringLiteral("Projekt Nr"), QStringLiteral("1")));
    EXPECT_FALSE(db.DeleteSatzBookmark());
    EXPECT_EQ(db.fehlercode(), 0);
    EXPECT_TRUE(boxenDerArt(rec, Meldungsart::Datenbankfehler).isEmpty());
    EXPECT_EQ(f.wert(QStringLiteral("SELECT COUNT(*) FROM ProjekteTabelle")).toInt(), 0);
}

TEST_F(DatenbankTest, NachErfolglosemFindStehtEsAmEndeUndLesenMeldetCode5)
{
    TestDatenbank f = projekte({QStringLiteral("1, '100', 'Meier'")});
    datenbank db;
    ASSERT_EQ(db.OpenTab(f.pfad(), QStringLiteral("Select * From ProjekteTabelle"), 2, pw, true), 0);
    // A Find without a match leaves the object past the last row. The read that follows yields
    // Empty, sets dbFehlerRead and raises exactly one box.
    EXPECT_FALSE(db.Find(QStringLiteral("[Projekt Nr] = '999'")));
    EXPECT_TRUE(db.EofTab());
    EXPECT_TRUE(db.GetFeld(QStringLiteral("Bauherr")).isEmpty());
    EXPECT_EQ(db.fehlercode(), dbFehlerRead);
    const auto b = boxenDerArt(rec, Meldungsart::Datenbankfehler);
    ASSERT_EQ(b.size(), 1);
    EXPECT_EQ(b[0].vorlage, vorlage(2401, 2407));
    // The box's values carry the field name at index 1, the query at index 2 and the code "5" at
    // index 3.
    ASSERT_EQ(b[0].werte.size(), 4);
    EXPECT_EQ(b[0].werte[1], QStringLiteral("Bauherr"));
    EXPECT_EQ(b[0].werte[2], QStringLiteral("Select * From ProjekteTabelle"));
    EXPECT_EQ(b[0].werte[3], QStringLiteral("5"));
}

TEST_F(DatenbankTest, FeldMitNullLiestSichAlsEmpty)
{
    TestDatenbank f = projekte({QStringLiteral("1, '100', NULL")});
    datenbank db;
    ASSERT_EQ(db.OpenTab(f.pfad(), QStringLiteral("Select * From ProjekteTabelle"), 2, pw, true), 0);
    // A NULL field reads as Empty and is not treated as an error.
    const VbVariant w = db.GetFeld(QStringLiteral("Bauherr"));
    EXPECT_TRUE(w.isEmpty());
    EXPECT_EQ(db.fehlercode(), 0);
}

TEST_F(DatenbankTest, SchreibenUndNeuerSatzErreichenDieDatei)
{
    TestDatenbank f = projekte({QStringLiteral("1, '100', 'Meier'")});
    {
        datenbank db;
        ASSERT_EQ(db.OpenTab(f.pfad(), QStringLiteral("Select * From ProjekteTabelle"), 2, pw, true), 0);
        ASSERT_TRUE(db.Find(QStringLiteral("[Projekt Nr] = '100'")));
        db.SetFeld(QStringLiteral("Bauherr"), VbVariant("Müller"));
        EXPECT_TRUE(db.UpdateTab());
        db.AddNew();
        db.SetFeld(QStringLiteral("Projekt Nr"), VbVariant("101"));
        EXPECT_TRUE(db.UpdateTab());
        // After UpdateTab the new row is current and already holds its counter value: 2 here, next
        // to the existing key 1.
        EXPECT_EQ(db.GetFeld(QStringLiteral("ProjektKey")), VbVariant(2));
        EXPECT_EQ(db.GetFeld(QStringLiteral("Projekt Nr")), VbVariant("101"));
    }
    EXPECT_EQ(f.wert(QStringLiteral("SELECT Bauherr FROM ProjekteTabelle WHERE [Projekt Nr] = '100'")).toString(),
              QStringLiteral("Müller"));
    EXPECT_EQ(f.wert(QStringLiteral("SELECT ProjektKey FROM ProjekteTabelle WHERE [Projekt Nr] = '101'")).toInt(), 2);
    // The counter is set also when the query does not select it.
    {
        datenbank db;
        // The query selects only [Projekt Nr], yet the new row still gets the counter value 3 in
        // the file.
        ASSERT_EQ(db.OpenTab(f.pfad(), QStringLiteral("SELECT [Projekt Nr] FROM ProjekteTabelle ORDER BY [Projekt Nr]"), 3,
                             pw, true), 0);
        db.AddNew();
        db.SetFeld(QStringLiteral("Projekt Nr"), VbVariant("099"));
        EXPECT_TRUE(db.UpdateTab());
    }
    EXPECT_EQ(f.wert(QStringLiteral("SELECT ProjektKey FROM ProjekteTabelle WHERE [Projekt Nr] = '099'")).toInt(), 3);
    EXPECT_TRUE(boxenDerArt(rec, Meldungsart::Datenbankfehler).isEmpty());
}

TEST_F(DatenbankTest, FalschesKennwortGibtCode1)
{
    TestDatenbank f = projekte({});
    for (const bool anzeige : {false, true}) {
        // Cleared in each pass, so the boxes of the silent pass cannot count in the pass with
        // display.
        rec.leeren();
        datenbank db;
        // The wrong password fails with 1 and dbFehlerConnectionOpen, and leaves no open
        // recordset. A box appears only when the last argument is true.
        EXPECT_EQ(db.OpenTab(f.pfad(), QStringLiteral("Select * From ProjekteTabelle"), 2,
                             Kennwort::Artikeldatenbank, anzeige), 1);
        EXPECT_EQ(db.fehlercode(), dbFehlerConnectionOpen);
        EXPECT_FALSE(db.RecordsetIsOpen());
        const auto b = boxenDerArt(rec, Meldungsart::Datenbankfehler);
        if (!anzeige) {
            EXPECT_TRUE(b.isEmpty());
        } else {
            ASSERT_EQ(b.size(), 1);
            EXPECT_EQ(b[0].vorlage, vorlage(2400, 2403));
            ASSERT_EQ(b[0].werte.size(), 3);
            EXPECT_EQ(b[0].werte[1], QStringLiteral("Select * From ProjekteTabelle"));
            EXPECT_EQ(b[0].werte[2], QStringLiteral("1"));
        }
    }
}

TEST_F(DatenbankTest, FehlendeDateiGibtCode1UndLegtKeineAn)
{
    TestDatenbank f = projekte({});
    const QString fehlt = f.ordner() + QStringLiteral("/fehlt.db");
    datenbank db;
    // A missing path fails with 1 and is not created. A plain SQLite open would create an empty
    // file, which the next line rules out.
    EXPECT_EQ(db.OpenTab(fehlt, QStringLiteral("Select * From ProjekteTabelle"), 2, pw, false), 1);
    EXPECT_FALSE(QFile::exists(fehlt));
    EXPECT_TRUE(db.EmptyTab());
}

TEST_F(DatenbankTest, UngueltigeAbfrageGibtCode2Oder3)
{
    TestDatenbank f = projekte({QStringLiteral("1, '100', 'Meier'")});
    datenbank db;
    // An unknown table makes OpenTab return 2. The box depends only on the last argument.
    EXPECT_EQ(db.OpenTab(f.pfad(), QStringLiteral("Select * From Fehlt"), 2, pw, false), 2);
    EXPECT_TRUE(boxenDerArt(rec, Meldungsart::Datenbankfehler).isEmpty());
    EXPECT_EQ(db.OpenTab(f.pfad(), QStringLiteral("Select * From Fehlt"), 2, pw, true), 2);
    auto b = boxenDerArt(rec, Meldungsart::Datenbankfehler);
    ASSERT_EQ(b.size(), 1);
    EXPECT_EQ(b[0].vorlage, vorlage(2400, 2404));

    rec.leeren();
    ASSERT_EQ(db.OpenTab(f.pfad(), QStringLiteral("Select * From ProjekteTabelle"), 2, pw, true), 0);
    // A syntax error in NewSQL returns 3 and closes the recordset. The box appears although
    // NewSQL's second argument is false, because that argument concerns the pending edit (see the
    // next test).
    EXPECT_EQ(db.NewSQL(QStringLiteral("Select * Fro ProjekteTabelle"), false), 3);
    EXPECT_EQ(db.fehlercode(), dbFehlerNewSQL);
    EXPECT_FALSE(db.RecordsetIsOpen());
    b = boxenDerArt(rec, Meldungsart::Datenbankfehler);
    ASSERT_EQ(b.size(), 1);
    EXPECT_EQ(b[0].vorlage, vorlage(2400, 2405));
    EXPECT_EQ(b[0].werte[1], QStringLiteral("Select * Fro ProjekteTabelle"));
    EXPECT_EQ(b[0].werte[2], QStringLiteral("3"));
    // A valid NewSQL reopens the same object, so a failed NewSQL does not need a new OpenTab.
    EXPECT_EQ(db.NewSQL(QStringLiteral("Select * From ProjekteTabelle WHERE [Projekt Nr] = '100'"), false), 0);
    EXPECT_TRUE(db.RecordsetIsOpen());
    EXPECT_EQ(db.GetFeld(QStringLiteral("Bauherr")), VbVariant("Meier"));
}

TEST_F(DatenbankTest, NewSQLSpeichertOderVerwirftDieAusstehendeAenderung)
{
    TestDatenbank f = projekte({QStringLiteral("1, '100', 'Meier'")});
    datenbank db;
    ASSERT_EQ(db.OpenTab(f.pfad(), QStringLiteral("Select * From ProjekteTabelle"), 2, pw, true), 0);
    db.SetFeld(QStringLiteral("Bauherr"), VbVariant("Verworfen"));
    // With false, the pending SetFeld is dropped and the new query reads the stored value. With
    // true, it is written before the query runs.
    ASSERT_EQ(db.NewSQL(QStringLiteral("Select * From ProjekteTabelle"), false), 0);
    EXPECT_EQ(db.GetFeld(QStringLiteral("Bauherr")), VbVariant("Meier"));
    db.SetFeld(QStringLiteral("Bauherr"), VbVariant("Gespeichert"));
    ASSERT_EQ(db.NewSQL(QStringLiteral("Select * From ProjekteTabelle"), true), 0);
    EXPECT_EQ(db.GetFeld(QStringLiteral("Bauherr")), VbVariant("Gespeichert"));
}

TEST_F(DatenbankTest, MaximaUndNaechsterWert)
{
    struct Fall {
        // Rows get the keys 1…n in list order, so after MoveLast the current key equals the list
        // size.
        QStringList werte;  // values of [Projekt Nr] in row order
        QString numMax;
        QString alphaMax;
    };
    // In the first case only the digit strings count for the numeric maximum: 12, 7 and 0020 give
    // 20. The text maximum compares as strings, and "A3" sorts after "7", "12" and "0020". In the
    // last case the text maximum "7" beats "2D1", "1E3" and "12" by the same string order.
    const Fall faelle[] = {
        {{"12", "7", "A3", "0020"}, "20", "A3"},
        {{"A3", "B"}, "0", "B"},
        {{"5", "9", "7", "8"}, "9", "9"},
        {{"-4", ""}, "0", "0"},
        {{"1E3", "2D1", "12", "7"}, "12", "7"},  // exponent forms have letters: no numbers here
    };
    for (const Fall& fall : faelle) {
        QStringList zeilen;
        for (int i = 0; i < fall.werte.size(); ++i)
            zeilen << QStringLiteral("%1, '%2', 'x'").arg(i + 1).arg(fall.werte[i]);
        TestDatenbank f = projekte(zeilen);
        datenbank db;
        ASSERT_EQ(db.OpenTab(f.pfad(), QStringLiteral("Select * From ProjekteTabelle"), 3, pw, true), 0);
        // MoveLast comes first, so the check after the maxima proves the scans restore the current
        // row.
        db.MoveLast();
        EXPECT_EQ(db.GetNumMaxwert(QStringLiteral("Projekt Nr")).toString(), fall.numMax) << fall.werte.join(',').toStdString();
        EXPECT_EQ(db.GetAlphanumMaxwert(QStringLiteral("Projekt Nr")), fall.alphaMax) << fall.werte.join(',').toStdString();
        // The position is kept.
        EXPECT_EQ(db.GetFeld(QStringLiteral("ProjektKey")), VbVariant(static_cast<int>(fall.werte.size())));
    }
    EXPECT_TRUE(boxenDerArt(rec, Meldungsart::Datenbankfehler).isEmpty());
}

TEST_F(DatenbankTest, NaechsthoehererWert)
{
    TestDatenbank f = projekte({});
    f.ausfuehren({QStringLiteral("INSERT INTO ProjekteTabelle (ProjektKey, Anzahl) VALUES (1, 5), (2, 9), (3, 7)")});
    datenbank db;
    ASSERT_EQ(db.OpenTab(f.pfad(), QStringLiteral("Select * From ProjekteTabelle"), 3, pw, true), 0);
    // The rows hold 5, 9 and 7 in that order. The expected values follow from taking the first row
    // whose value is at least the one searched: 6 gives 9, not the closer 7. When no row is, the
    // last row's value is returned: 10 gives 7. A numeric text searches like its number, and a
    // non-numeric one gives 0.
    const struct { VbVariant such; VbVariant erwartet; } faelle[] = {
        {VbVariant(6), VbVariant(9)},   {VbVariant(10), VbVariant(7)}, {VbVariant(5), VbVariant(5)},
        {VbVariant("8"), VbVariant(9)}, {VbVariant("x"), VbVariant(0)},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(db.GetNumValueEqualOrNextHigh(QStringLiteral("Anzahl"), fall.such), fall.erwartet)
            << fall.such.toString().toStdString();
    // The search leaves the object on the first row, where OpenTab put it.
    EXPECT_EQ(db.GetFeld(QStringLiteral("ProjektKey")), VbVariant(1));
    // An unknown field: one message with code 10.
    EXPECT_EQ(db.GetNumMaxwert(QStringLiteral("Fehlt")), VbVariant(0));
    EXPECT_EQ(db.fehlercode(), dbFehlerDurchlauf);
    const auto b = boxenDerArt(rec, Meldungsart::Datenbankfehler);
    ASSERT_EQ(b.size(), 1);
    EXPECT_EQ(b[0].vorlage, vorlage(2401, 2412));
    EXPECT_EQ(b[0].werte[1], QStringLiteral("Fehlt"));
}

TEST_F(DatenbankTest, MaximumAmEndeBehaeltDieStellung)
{
    TestDatenbank f = projekte({QStringLiteral("1, '3', 'a'"), QStringLiteral("2, '4', 'b'")});
    datenbank db;
    ASSERT_EQ(db.OpenTab(f.pfad(), QStringLiteral("Select * From ProjekteTabelle"), 3, pw, true), 0);
    // Past the last row after a failed Find, both maxima are still computed and the object stays
    // past the end.
    EXPECT_FALSE(db.Find(QStringLiteral("[Projekt Nr] = '9'")));
    EXPECT_EQ(db.GetNumMaxwert(QStringLiteral("Projekt Nr")), VbVariant(4));
    EXPECT_TRUE(db.EofTab());
    EXPECT_EQ(db.GetAlphanumMaxwert(QStringLiteral("Projekt Nr")), QStringLiteral("4"));
    EXPECT_TRUE(db.EofTab());
}

// Asking whether a row meets a criterion leaves the position where it was, on a row or past
// the last one, whether a row is found or not: a caller between its Find and GetFeld reads its
// own row.
TEST_F(DatenbankTest, EnthaeltBehaeltDieStellung)
{
    TestDatenbank f = projekte({QStringLiteral("1, '3', 'a'"), QStringLiteral("2, '4', 'b'"), QStringLiteral("3, '5', 'c'")});
    datenbank db;
    ASSERT_EQ(db.OpenTab(f.pfad(), QStringLiteral("Select * From ProjekteTabelle"), 3, pw, true), 0);
    const struct {
        const char* stellung;
        // ASSERT inside a lambda only returns from the lambda. Wrapping the call in
        // ASSERT_NO_FATAL_FAILURE is what stops the test when the move fails.
        std::function<void()> hin;
        VbVariant schlüssel;  // the row there; Empty: past the last one
    } stellungen[] = {
        {"second row", [&] { ASSERT_TRUE(db.Find(QStringLiteral("[ProjektKey] = 2"))); }, VbVariant(2)},
        {"last row", [&] { ASSERT_TRUE(db.MoveLast()); }, VbVariant(3)},
        {"past the last row", [&] { db.MoveLast(); db.MoveNext(); }, VbVariant()},
    };
    const struct {
        const char* kriterium;
        bool gefunden;
    } fragen[] = {{"[Projekt Nr] = '3'", true}, {"[Projekt Nr] = '5'", true}, {"[Projekt Nr] = '9'", false}};
    // Nine combinations. The position is set again before each question, so each one starts from a
    // known row.
    for (const auto& s : stellungen)
        for (const auto& frage : fragen) {
            SCOPED_TRACE(std::string(s.stellung) + ", " + frage.kriterium);
            ASSERT_NO_FATAL_FAILURE(s.hin());
            // Enthält reports a match or no match without moving the object. The checks below
            // compare the current row with the one recorded for the position.
            EXPECT_EQ(db.Enthält(QString::fromUtf8(frage.kriterium)), frage.gefunden);
            if (s.schlüssel.isEmpty()) {
                EXPECT_TRUE(db.EofTab());
            } else {
                EXPECT_FALSE(db.EofTab());
                EXPECT_EQ(db.GetFeld(QStringLiteral("ProjektKey")), s.schlüssel);
            }
        }
    EXPECT_TRUE(boxenDerArt(rec, Meldungsart::Datenbankfehler).isEmpty());
}

TEST_F(DatenbankTest, LoeschenMitBookmark)
{
    {
        TestDatenbank f = projekte({QStringLiteral("1, '100', 'a'")});
        datenbank db;
        ASSERT_EQ(db.OpenTab(f.pfad(), QStringLiteral("Select * From ProjekteTabelle"), 3, pw, true), 0);
        // With a single row, the delete returns false. The row stays in the file and remains the
        // current row.
        EXPECT_FALSE(db.DeleteSatzBookmark());
        EXPECT_EQ(f.wert(QStringLiteral("SELECT COUNT(*) FROM ProjekteTabelle")).toInt(), 1);
        EXPECT_EQ(db.GetFeld(QStringLiteral("Projekt Nr")), VbVariant("100"));
    }
    // After a delete, the object moves to the row before the deleted one. Only when the first row
    // goes does it move to the next one: deleting 1 gives 2, deleting 2 gives 1, deleting 3 gives
    // 2.
    const struct { int aktuell; int danach; } faelle[] = {{1, 2}, {2, 1}, {3, 2}};
    for (const auto& fall : faelle) {
        TestDatenbank f = projekte({QStringLiteral("1, '1', 'a'"), QStringLiteral("2, '2', 'b'"),
                                    QStringLiteral("3, '3', 'c'")});
        datenbank db;
        ASSERT_EQ(db.OpenTab(f.pfad(), QStringLiteral("Select * From ProjekteTabelle"), 3, pw, true), 0);
        ASSERT_TRUE(db.Find(QStringLiteral("[ProjektKey] = %1").arg(fall.aktuell)));
        EXPECT_TRUE(db.DeleteSatzBookmark());
        EXPECT_EQ(db.GetFeld(QStringLiteral("ProjektKey")), VbVariant(fall.danach));
        EXPECT_EQ(f.wert(QStringLiteral("SELECT COUNT(*) FROM ProjekteTabelle WHERE ProjektKey = %1").arg(fall.aktuell))
                      .toInt(), 0);
        EXPECT_EQ(f.wert(QStringLiteral("SELECT COUNT(*) FROM ProjekteTabelle")).toInt(), 2);
    }
    EXPECT_TRUE(boxenDerArt(rec, Meldungsart::Datenbankfehler).isEmpty());
}

TEST_F(DatenbankTest, LoeschenMitFeldNimmtNurDenErstenTreffer)
{
    TestDatenbank f = projekte({QStringLiteral("1, '7', 'a'"), QStringLiteral("2, '8', 'b'"),
                                QStringLiteral("3, '7', 'c'"), QStringLiteral("4, '7', 'd'")});
    datenbank db;
    ASSERT_EQ(db.OpenTab(f.pfad(), QStringLiteral("Select * From ProjekteTabelle WHERE [Projekt Nr] = '7'"), 2, pw,
                         true), 0);
    // Only the first match goes, so of the three '7' rows two are still in the file.
    EXPECT_TRUE(db.DeleteSatzMitFeld(QStringLiteral("Projekt Nr"), QStringLiteral("7")));
    EXPECT_EQ(f.wert(QStringLiteral("SELECT COUNT(*) FROM ProjekteTabelle WHERE [Projekt Nr] = '7'")).toInt(), 2);
    // The loop of the callers: delete, move on, until the end; every matching row goes.
    db.MoveNext();
    while (!db.EofTab()) {
        db.DeleteSatzMitFeld(QStringLiteral("Projekt Nr"), QStringLiteral("7"));
        db.MoveNext();
    }
    EXPECT_EQ(f.wert(QStringLiteral("SELECT COUNT(*) FROM ProjekteTabelle")).toInt(), 1);
    EXPECT_FALSE(db.DeleteSatzMitFeld(QStringLiteral("Projekt Nr"), QStringLiteral("7")));
    EXPECT_TRUE(boxenDerArt(rec, Meldungsart::Datenbankfehler).isEmpty());
}

TEST_F(DatenbankTest, WertMitHochkommaBrichtKeinKriterium)
{
    const QString nr = QStringLiteral("O'Neil 7");
    // Textliteral turns the value with an apostrophe into a literal SQL accepts. The same value
    // built by hand with a doubled quote works in Find.
    TestDatenbank f = projekte({QStringLiteral("1, 'A', 'a'"),
                                QStringLiteral("2, %1, 'b'").arg(JetDialekt::Textliteral(nr))});
    datenbank db;
    ASSERT_EQ(db.OpenTab(f.pfad(),
                         QStringLiteral("Select * From ProjekteTabelle WHERE [Projekt Nr] = ") + JetDialekt::Textliteral(nr),
                         2, pw, true), 0);
    EXPECT_EQ(db.GetFeld(QStringLiteral("Bauherr")), VbVariant("b"));
    ASSERT_EQ(db.NewSQL(QStringLiteral("Select * From ProjekteTabelle"), false), 0);
    // GetValFromStrgFeld, GetAlphanumMaxwert and DeleteSatzMitFeld get the raw value with its
    // apostrophe and still match the row.
    EXPECT_EQ(db.GetValFromStrgFeld(nr, QStringLiteral("Projekt Nr"), QStringLiteral("Bauherr")), VbVariant("b"));
    EXPECT_TRUE(db.Find(QStringLiteral("[Projekt Nr] = 'O''Neil 7'")));
    EXPECT_EQ(db.GetAlphanumMaxwert(QStringLiteral("Projekt Nr")), nr);
    EXPECT_TRUE(db.DeleteSatzMitFeld(QStringLiteral("Projekt Nr"), nr));
    EXPECT_EQ(f.wert(QStringLiteral("SELECT COUNT(*) FROM ProjekteTabelle")).toInt(), 1);
    EXPECT_TRUE(boxenDerArt(rec, Meldungsart::Datenbankfehler).isEmpty());
}

TEST_F(DatenbankTest, WerteNachSchluessel)
{
    // The file is created and opened with the article-database value instead of the project one.
    TestDatenbank f({QStringLiteral("CREATE TABLE ARTIKEL (arArtikelnr TEXT COLLATE NOCASE, arPreis DOUBLE, Stufe DOUBLE)"),
                     QStringLiteral("INSERT INTO ARTIKEL VALUES ('17791', 12.5, 1.5), ('24120', 12.125, 2)")},
                    Kennwort::Artikeldatenbank);
    datenbank db;
    ASSERT_EQ(db.OpenTab(f.pfad(), QStringLiteral("SELECT * FROM ARTIKEL"), 3, Kennwort::Artikeldatenbank, true), 0);
    // A number finds its text key: 17791 matches '17791'. A real such as 1.5 finds a real column.
    // A blank, an empty text, Null or a key that does not exist gives Empty. The type is compared
    // too, so Empty is not mistaken for 0 or "".
    const struct { VbVariant wert; QString feld; VbVariant erwartet; } faelle[] = {
        {VbVariant("17791"), "arArtikelnr", VbVariant(12.5)},
        {VbVariant(17791), "arArtikelnr", VbVariant(12.5)},
        {VbVariant(1.5), "Stufe", VbVariant(12.5)},
        {VbVariant(" "), "arArtikelnr", VbVariant()},
        {VbVariant(""), "arArtikelnr", VbVariant()},
        {VbVariant::null(), "arArtikelnr", VbVariant()},
        {VbVariant(4711), "arArtikelnr", VbVariant()},
    };
    for (const auto& fall : faelle) {
        const VbVariant w = db.GetValFromFeld(fall.wert, fall.feld, QStringLiteral("arPreis"));
        EXPECT_EQ(w.typ(), fall.erwartet.typ()) << fall.wert.toString().toStdString();
        EXPECT_EQ(w, fall.erwartet) << fall.wert.toString().toStdString();
    }
    EXPECT_EQ(db.GetValFromStrgFeld(QStringLiteral("24120"), QStringLiteral("arArtikelnr"), QStringLiteral("arPreis")),
              VbVariant(12.125));
    // One blank: nothing is searched, the position stays.
    ASSERT_TRUE(db.Find(QStringLiteral("[arArtikelnr] = '24120'")));
    // A single blank returns Empty before any search. The unknown field "Fehlt" therefore raises
    // no box, and the object stays on 24120.
    EXPECT_TRUE(db.GetValFromStrgFeld(QStringLiteral(" "), QStringLiteral("Fehlt"), QStringLiteral("arPreis")).isEmpty());
    EXPECT_EQ(db.GetFeld(QStringLiteral("arArtikelnr")), VbVariant("24120"));
    EXPECT_TRUE(boxenDerArt(rec, Meldungsart::Datenbankfehler).isEmpty());
}

TEST_F(DatenbankTest, DeklarierteTypenGeltenBeimSchreiben)
{
    TestDatenbank f({QStringLiteral("CREATE TABLE T (Id LONG, B BYTE, I SHORT, L LONG, S SINGLE, D DOUBLE, "
                                    "T5 TEXT(5), M MEMO, J BOOLEAN, Z DATETIME, K COUNTER)"),
                     QStringLiteral("INSERT INTO T (Id, K) VALUES (1, 1)")});
    struct Fall {
        const char* feld;
        VbVariant wert;
        bool ok;
        QVariant gespeichert;  // as SQLite holds it afterwards
    };
    // Whole-number columns round half to even: 254.5 becomes 254, 3.5 becomes 4, 2.5 becomes 2 and
    // -0.5 becomes 0. A value that rounds out of range is refused, so 255.5 for BYTE and 32767.5
    // for SHORT fail. Text with a decimal comma is read as a number ("12,5" becomes 12). A number
    // written into text uses the comma as well. True is stored as -1, SINGLE keeps float
    // precision, the counter refuses a value, and Empty stores NULL.
    const Fall faelle[] = {
        {"B", VbVariant(254.5), true, 254},           {"B", VbVariant(255.5), false, {}},
        {"B", VbVariant(-0.5), true, 0},              {"B", VbVariant(-1), false, {}},
        {"I", VbVariant(32767.5), false, {}},         {"I", VbVariant(-32768.5), true, -32768},
        {"I", VbVariant("12,5"), true, 12},           {"I", VbVariant("abc"), false, {}},
        {"L", VbVariant(2.5), true, 2},               {"L", VbVariant(3.5), true, 4},
        {"L", VbVariant(2147483648.0), false, {}},    {"L", VbVariant(true), true, -1},
        {"S", VbVariant(0.1), true, static_cast<double>(0.1f)},
        {"S", VbVariant(1e39), false, {}},            {"D", VbVariant(0.1), true, 0.1},
        {"T5", VbVariant("abcde"), true, "abcde"},    {"T5", VbVariant("abcdef"), false, {}},
        {"T5", VbVariant(12.5), true, "12,5"},        {"M", VbVariant(QString(300, QLatin1Char('x'))), true, QString(300, QLatin1Char('x'))},
        {"J", VbVariant(true), true, -1},             {"J", VbVariant(false), true, 0},
        {"J", VbVariant(5), true, -1},                {"J", VbVariant("Wahr"), true, -1},
        {"J", VbVariant("vielleicht"), false, {}},
        {"Z", VbVariant::datum(QDateTime(QDate(2024, 2, 29), QTime(13, 5), Qt::UTC)), true, "2024-02-29 13:05:00"},
        {"Z", VbVariant("31.12.2023"), true, "2023-12-31 00:00:00"},
        {"Z", VbVariant("kein Datum"), false, {}},
        {"K", VbVariant(5), false, {}},
        {"T5", VbVariant(), true, QVariant()},
    };
    for (const Fall& fall : faelle) {
        rec.leeren();
        // Each case resets its column to NULL first, so a value left from the previous case cannot
        // pass as this case's result.
        f.ausfuehren({QStringLiteral("UPDATE T SET %1 = NULL").arg(QLatin1String(fall.feld))});
        datenbank db;
        // A fresh object per case keeps the error code of a failing case away from the next one.
        ASSERT_EQ(db.OpenTab(f.pfad(), QStringLiteral("Select * From T"), 2, pw, true), 0);
        db.SetFeld(QString::fromLatin1(fall.feld), fall.wert);
        const std::string name = std::string(fall.feld) + " <- " + fall.wert.toString().toStdString();
        EXPECT_EQ(db.fehlercode(), fall.ok ? 0 : dbFehlerWrite) << name;
        const auto b = boxenDerArt(rec, Meldungsart::Datenbankfehler);
        EXPECT_EQ(b.size(), fall.ok ? 0 : 1) << name;
        if (!fall.ok && !b.isEmpty()) {
            EXPECT_EQ(b[0].vorlage, vorlage(2401, 2408)) << name;
            EXPECT_EQ(b[0].werte[1], QString::fromLatin1(fall.feld)) << name;
            EXPECT_EQ(b[0].werte[3], QStringLiteral("6")) << name;
        }
        // A failed write keeps the code, so the update does nothing.
        db.UpdateTab();
        // A successful case compares its stored value as text. A refused case must have left NULL,
        // except the counter column, which is not checked.
        const QVariant ist = f.wert(QStringLiteral("SELECT %1 FROM T").arg(QLatin1String(fall.feld)));
        if (fall.ok && fall.gespeichert.isValid()) {
            EXPECT_EQ(ist.toString(), fall.gespeichert.toString()) << name;
        } else if (fall.feld != std::string("K")) {
            EXPECT_TRUE(ist.isNull()) << name;
        }
    }
}

TEST_F(DatenbankTest, DeklarierteTexttypenBehaltenZiffernfolgen)
{
    // Texts that look like numbers stay texts in the columns Deklaration() declares.
    const struct { Spaltentyp typ; int laenge; const char* wert; } faelle[] = {
        {Spaltentyp::Memo, 0, "0012"}, {Spaltentyp::Memo, 0, "1e3"}, {Spaltentyp::Memo, 0, " 5 "},
        {Spaltentyp::Text, 5, "007"},  {Spaltentyp::Text, 5, "2.50"},
    };
    for (const auto& fall : faelle) {
        // Round trip: the declaration text must map back to the same type, or reading the column
        // would treat it differently.
        const QString deklaration = Spaltentypen::Deklaration(fall.typ, fall.laenge);
        const std::string name = deklaration.toStdString() + " <- " + fall.wert;
        EXPECT_EQ(Spaltentypen::AusDeklaration(deklaration).typ, fall.typ) << name;
        // A column whose declared type gives numeric affinity would turn "0012" into the integer
        // 12. The declaration from Deklaration must keep leading zeros, exponent forms, blanks and
        // trailing zeros as text.
        TestDatenbank f({QStringLiteral("CREATE TABLE T (Id COUNTER, W %1)").arg(deklaration)});
        {
            datenbank db;
            ASSERT_EQ(db.OpenTab(f.pfad(), QStringLiteral("Select * From T"), 2, pw, true), 0);
            db.AddNew();
            db.SetFeld(QStringLiteral("W"), VbVariant(fall.wert));
            EXPECT_TRUE(db.UpdateTab()) << name;
        }
        // typeof shows how SQLite actually stored the value. The read-back through a new object
        // must also give the same string.
        EXPECT_EQ(f.wert(QStringLiteral("SELECT typeof(W) FROM T")).toString(), QStringLiteral("text")) << name;
        datenbank db;
        ASSERT_EQ(db.OpenTab(f.pfad(), QStringLiteral("Select * From T"), 2, pw, true), 0);
        EXPECT_EQ(db.GetFeld(QStringLiteral("W")), VbVariant(fall.wert)) << name;
    }
}

TEST_F(DatenbankTest, WerteKommenMitIhremTypZurueck)
{
    TestDatenbank f({QStringLiteral("CREATE TABLE T (B BYTE, I SHORT, L LONG, S SINGLE, D DOUBLE, T5 TEXT(5), "
                                    "J BOOLEAN, Z DATETIME, U)"),
                     QStringLiteral("INSERT INTO T VALUES (7, -3, 70000, 0.5, 2.25, 'ab', -1, '2024-01-02 03:04:05', 'frei')")});
    datenbank db;
    ASSERT_EQ(db.OpenTab(f.pfad(), QStringLiteral("Select * From T"), 2, pw, true), 0);
    using T = VbVariant::Typ;
    // Each declared type comes back as its own VbVariant type. U has no declared type and returns
    // its text as String.
    const struct { const char* feld; T typ; VbVariant wert; } faelle[] = {
        {"B", T::Byte, VbVariant::byte(7)},      {"I", T::Integer, VbVariant::integer(-3)},
        {"L", T::Long, VbVariant(70000)},        {"S", T::Single, VbVariant(0.5f)},
        {"D", T::Double, VbVariant(2.25)},       {"T5", T::String, VbVariant("ab")},
        {"J", T::Boolean, VbVariant(true)},
        {"Z", T::Date, VbVariant::datum(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5), Qt::UTC))},
        {"U", T::String, VbVariant("frei")},
    };
    for (const auto& fall : faelle) {
        const VbVariant w = db.GetFeld(QString::fromLatin1(fall.feld));
        EXPECT_EQ(w.typ(), fall.typ) << fall.feld;
        EXPECT_EQ(w, fall.wert) << fall.feld;
    }
}

TEST_F(DatenbankTest, AusstehendeAenderungWirdBeimBewegenGespeichert)
{
    TestDatenbank f = projekte({QStringLiteral("1, '1', 'a'"), QStringLiteral("2, '2', 'b'")});
    datenbank db;
    ASSERT_EQ(db.OpenTab(f.pfad(), QStringLiteral("Select * From ProjekteTabelle"), 2, pw, true), 0);
    db.SetFeld(QStringLiteral("Bauherr"), VbVariant("neu"));
    // The pending edit is visible through GetFeld at once, but the file still holds the old value
    // until the move below writes it.
    EXPECT_EQ(db.GetFeld(QStringLiteral("Bauherr")), VbVariant("neu"));
    EXPECT_EQ(f.wert(QStringLiteral("SELECT Bauherr FROM ProjekteTabelle WHERE ProjektKey = 1")).toString(),
              QStringLiteral("a"));
    db.MoveNext();
    EXPECT_EQ(f.wert(QStringLiteral("SELECT Bauherr FROM ProjekteTabelle WHERE ProjektKey = 1")).toString(),
              QStringLiteral("neu"));
    // CancelUpdate discards; AddNew then CancelUpdate returns to the last row.
    db.SetFeld(QStringLiteral("Bauherr"), VbVariant("weg"));
    // CancelUpdateTab drops the pending edit, and the row reads its stored value again.
    db.CancelUpdateTab();
    EXPECT_EQ(db.GetFeld(QStringLiteral("Bauherr")), VbVariant("b"));
    db.MoveFirst();
    db.AddNew();
    EXPECT_FALSE(db.BofOrEofTab());
    EXPECT_TRUE(db.GetFeld(QStringLiteral("Projekt Nr")).isEmpty());
    db.SetFeld(QStringLiteral("Projekt Nr"), VbVariant("3"));
    // Cancelling a new row lands on the last row, key 2, even though MoveFirst came before AddNew.
    // Nothing is added to the file.
    db.CancelUpdateTab();
    EXPECT_EQ(db.GetFeld(QStringLiteral("ProjektKey")), VbVariant(2));
    EXPECT_EQ(f.wert(QStringLiteral("SELECT COUNT(*) FROM ProjekteTabelle")).toInt(), 2);
    // A new row is saved by a move as well.
    db.AddNew();
    db.SetFeld(QStringLiteral("Projekt Nr"), VbVariant("3"));
    // A move also saves a pending new row, which gets key 3.
    db.MoveFirst();
    EXPECT_EQ(f.wert(QStringLiteral("SELECT ProjektKey FROM ProjekteTabelle WHERE [Projekt Nr] = '3'")).toInt(), 3);
    db.MoveLast();
    EXPECT_EQ(db.GetFeld(QStringLiteral("Projekt Nr")), VbVariant("3"));
    // A failed SetFeld keeps its code: the update does nothing until an operation resets it.
    db.MoveFirst();
    db.SetFeld(QStringLiteral("Bauherr"), VbVariant("wartet"));
    // The text "viele" cannot go into LONG, so dbFehlerWrite stays set. UpdateTab then returns
    // true without writing, and the first edit is not stored yet.
    db.SetFeld(QStringLiteral("Anzahl"), VbVariant("viele"));
    EXPECT_EQ(db.fehlercode(), dbFehlerWrite);
    EXPECT_TRUE(db.UpdateTab());
    EXPECT_EQ(f.wert(QStringLiteral("SELECT Bauherr FROM ProjekteTabelle WHERE ProjektKey = 1")).toString(),
              QStringLiteral("neu"));
    // This read clears the code, so the next UpdateTab writes the edit that was waiting.
    db.GetFeld(QStringLiteral("Bauherr"));
    EXPECT_TRUE(db.UpdateTab());
    EXPECT_EQ(f.wert(QStringLiteral("SELECT Bauherr FROM ProjekteTabelle WHERE ProjektKey = 1")).toString(),
              QStringLiteral("wartet"));
    // AddNew on an empty recordset, CancelUpdate: empty again.
    ASSERT_EQ(db.NewSQL(QStringLiteral("Select * From ProjekteTabelle WHERE ProjektKey = 0"), true), 0);
    // AddNew on a query without rows makes the recordset non-empty until CancelUpdateTab.
    db.AddNew();
    EXPECT_FALSE(db.EmptyTab());
    db.CancelUpdateTab();
    EXPECT_TRUE(db.EmptyTab());
}

TEST_F(DatenbankTest, LesezeichenBehaltenIhreZeile)
{
    TestDatenbank f = projekte({QStringLiteral("1, '1', 'a'"), QStringLiteral("2, '2', 'b'"),
                                QStringLiteral("3, '3', 'c'")});
    datenbank db;
    ASSERT_EQ(db.OpenTab(f.pfad(), QStringLiteral("Select * From ProjekteTabelle"), 3, pw, true), 0);
    ASSERT_TRUE(db.Find(QStringLiteral("[ProjektKey] = 2")));
    // SetBookmark remembers key 2. Bookmark() returns a value for the current row that
    // Bookmark(value) can go back to.
    ASSERT_TRUE(db.SetBookmark());
    const VbVariant marke3 = [&] { db.MoveLast(); return db.Bookmark(); }();
    // AddNew + Update, AddNew + CancelUpdate, an edit, the deletion of another row.
    db.AddNew();
    db.SetFeld(QStringLiteral("Projekt Nr"), VbVariant("4"));
    db.UpdateTab();
    db.AddNew();
    db.CancelUpdateTab();
    db.MoveFirst();
    db.SetFeld(QStringLiteral("Bauherr"), VbVariant("x"));
    db.UpdateTab();
    // The delete removes the first row after add, cancel and edit. GoToBookmark still finds key 2,
    // so bookmarks follow the row, not its index: an index 2 would now land on key 3.
    EXPECT_TRUE(db.DeleteSatzBookmark());
    ASSERT_TRUE(db.GoToBookmark());
    EXPECT_EQ(db.GetFeld(QStringLiteral("ProjektKey")), VbVariant(2));
    ASSERT_TRUE(db.Bookmark(marke3));
    EXPECT_EQ(db.GetFeld(QStringLiteral("ProjektKey")), VbVariant(3));
    // Bookmarks need a current row; a bookmark of a deleted row is refused.
    const VbVariant marke2 = [&] { db.GoToBookmark(); return db.Bookmark(); }();
    EXPECT_TRUE(db.DeleteSatzBookmark());
    // The bookmark of a deleted row is refused with false, and LetzterFehler holds a reason.
    EXPECT_FALSE(db.Bookmark(marke2));
    EXPECT_FALSE(db.LetzterFehler().isEmpty());
    db.MoveLast();
    db.MoveNext();
    // Past the last row there is no current row, so no bookmark can be read or set.
    EXPECT_TRUE(db.Bookmark().isEmpty());
    EXPECT_FALSE(db.SetBookmark());
}

TEST_F(DatenbankTest, BewegungenAnDenRaendern)
{
    TestDatenbank f = projekte({QStringLiteral("1, '1', 'a'"), QStringLiteral("2, '2', 'b'")});
    datenbank db;
    ASSERT_EQ(db.OpenTab(f.pfad(), QStringLiteral("Select * From ProjekteTabelle"), 3, pw, true), 0);
    EXPECT_FALSE(db.BofTab());
    // MovePrevious from the first row goes before it and stays there on repeated calls. One
    // MoveNext returns to key 1.
    db.MovePrevious();
    EXPECT_TRUE(db.BofTab());
    EXPECT_FALSE(db.EofTab());
    db.MovePrevious();
    EXPECT_TRUE(db.BofTab());
    db.MoveNext();
    EXPECT_EQ(db.GetFeld(QStringLiteral("ProjektKey")), VbVariant(1));
    db.MoveLast();
    db.MoveNext();
    EXPECT_TRUE(db.EofTab());
    // Repeated MoveNext stays past the end, and the recordset still counts as non-empty.
    db.MoveNext();
    EXPECT_TRUE(db.EofTab());
    EXPECT_TRUE(db.BofOrEofTab());
    EXPECT_FALSE(db.EmptyTab());
    db.MovePrevious();
    EXPECT_EQ(db.GetFeld(QStringLiteral("ProjektKey")), VbVariant(2));
    // UpdateTab without a current row goes to the first row first.
    db.MoveNext();
    // With no current row, UpdateTab moves to the first row and returns true.
    EXPECT_TRUE(db.UpdateTab());
    EXPECT_EQ(db.GetFeld(QStringLiteral("ProjektKey")), VbVariant(1));
}

TEST_F(DatenbankTest, NullzeichenIstEinEingabefehler)
{
    // The stored number holds a NUL character in the middle.
    TestDatenbank f = projekte({QStringLiteral("1, 'A' || char(0) || 'B', 'Meier'")});
    datenbank db;
    ASSERT_EQ(db.OpenTab(f.pfad(), QStringLiteral("Select * From ProjekteTabelle"), 2, pw, true), 0);
    // A text with NUL goes into SQL texts escaped: the query finds the row.
    const QString nr = QStringLiteral("A") + QChar(0) + QStringLiteral("B");
    // Textliteral writes the NUL into the SQL literal in a form SQLite matches, so the query finds
    // that row.
    EXPECT_EQ(db.NewSQL(QStringLiteral("Select * From ProjekteTabelle WHERE [Projekt Nr] = ")
                            + JetDialekt::Textliteral(nr), false),
              0);
    EXPECT_FALSE(db.EmptyTab());
    // Storing one is refused with the input message, not a database error.
    db.SetFeld(QStringLiteral("Bauherr"), VbVariant(QStringLiteral("Mei") + QChar(0) + QStringLiteral("er")));
    EXPECT_EQ(db.fehlercode(), dbFehlerWrite);
    ASSERT_EQ(rec.boxen.size(), 1);
    EXPECT_EQ(rec.boxen[0].art, Meldungsart::Eingabefehler);
    EXPECT_EQ(rec.boxen[0].textIds, QList<int>{2921});
    EXPECT_TRUE(db.UpdateTab());
    EXPECT_EQ(f.wert(QStringLiteral("SELECT Bauherr FROM ProjekteTabelle")).toString(), QStringLiteral("Meier"));
}

// A pending edit that cannot be stored is never dropped silently: a move reports it once (2401
// with 2408) and goes on, UpdateTab reports it once and gives it up.
TEST_F(DatenbankTest, AusstehendeAenderungDieNichtGespeichertWerdenKannWirdGemeldet)
{
    TestDatenbank f = projekte({QStringLiteral("1, '1', 'a'"), QStringLiteral("2, '2', 'b'")});
    // The trigger aborts any update that sets the name 'voll', with SQLite's full-disk message.
    // Every later attempt to store that edit therefore fails inside SQLite.
    ASSERT_TRUE(f.ausfuehren({QStringLiteral("CREATE TRIGGER sperre BEFORE UPDATE ON ProjekteTabelle WHEN NEW.Bauherr = 'voll' "
                                             "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END")}));
    struct Fall {
        const char* name;
        std::function<void(datenbank&)> schritt;
    };
    // Each step is a different way to make the object store the pending edit. UpdateTab is the
    // only one whose return value is checked.
    const Fall fälle[] = {
        {"MoveNext", [](datenbank& db) { db.MoveNext(); }},
        {"MoveLast", [](datenbank& db) { db.MoveLast(); }},
        {"AddNew", [](datenbank& db) { db.AddNew(); db.CancelUpdateTab(); }},
        {"Find", [](datenbank& db) { db.Find(QStringLiteral("[Projekt Nr] = '2'")); }},
        {"UpdateTab", [](datenbank& db) { EXPECT_FALSE(db.UpdateTab(QStringLiteral("Projekt Nr = '1'"))); }},
    };
    for (const Fall& fall : fälle) {
        SCOPED_TRACE(fall.name);
        rec.leeren();
        datenbank db;
        // A fresh object per step, opened on the same file and trigger.
        ASSERT_EQ(db.OpenTab(f.pfad(), QStringLiteral("Select * From ProjekteTabelle"), 2, pw, true), 0);
        db.SetFeld(QStringLiteral("Bauherr"), VbVariant("voll"));
        fall.schritt(db);
        // Exactly one database-error box, with texts 2401 and 2408, and SQLite's message in its
        // text.
        EXPECT_EQ(rec.boxen.size(), 1);
        EXPECT_EQ(rec.boxen.value(0).art, Meldungsart::Datenbankfehler);
        EXPECT_EQ(rec.boxen.value(0).textIds, (QList<int>{2401, 2408}));
        EXPECT_TRUE(rec.boxen.value(0).text.contains(QStringLiteral("database or disk is full"))) << rec.boxen.value(0).text.toStdString();
        EXPECT_EQ(db.fehlercode(), dbFehlerWrite);
        // Said once: nothing is left to try again.
        db.MoveFirst();
        db.MoveLast();
        EXPECT_EQ(rec.boxen.size(), 1);
        EXPECT_EQ(f.wert(QStringLiteral("SELECT Bauherr FROM ProjekteTabelle WHERE ProjektKey = 1")).toString(),
                  QStringLiteral("a"));
    }
}

// A statement that ends before its last row is an error of the read, never its end: the table
// object does not open (no part of the rows stands for all of them) and tells the reason once, in
// German, on the program's own files and on the article database alike.
TEST_F(DatenbankTest, AbfrageOhneIhreLetzteZeileIstEinFehler)
{
    // A recursive CTE inserts 3000 rows with keys, numbers and names from 1 up.
    const QStringList zeilen = {
        QStringLiteral("INSERT INTO ProjekteTabelle (ProjektKey, [Projekt Nr], Bauherr) WITH RECURSIVE n(i) AS "
                       "(SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) SELECT i, i, 'Bauherr ' || i FROM n")};
    const QString alle = QStringLiteral("Select * From ProjekteTabelle");
    // SQLite ends this statement with an error at its 2001st row.
    const QString überlauf = QStringLiteral("Select ProjektKey, CASE WHEN ProjektKey > 2000 THEN "
                                            "abs(ProjektKey - ProjektKey - 9223372036854775807 - 1) ELSE 0 END AS x From ProjekteTabelle");
    struct Fall {
        const char* name;
        QString passwort;
        QString sql;
        // With bremse set, the probe below returns 1 for each statement that names the table and 0
        // for the others.
        bool bremse;      // the statement may do one call's work of the progress handler
        bool neueAbfrage;  // NewSQL on an object that opened before
        int text;          // the reason's text
    };
    const Fall fälle[] = {
        {"Arbeitsgrenze, Projektdatenbank", pw, alle, true, false, 3166},
        {"Arbeitsgrenze, Artikeldatenbank", Kennwort::Artikeldatenbank, alle, true, false, 3166},
        {"Arbeitsgrenze, neue Abfrage", pw, alle, true, true, 3166},
        {"Fehler in einer späteren Zeile", pw, überlauf, false, false, 3550},
        {"Fehler in einer späteren Zeile, Artikeldatenbank", Kennwort::Artikeldatenbank, überlauf, false, false, 3550},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        TestDatenbank datei({QStringLiteral("CREATE TABLE ProjekteTabelle (ProjektKey COUNTER, [Projekt Nr] TEXT(15), "
                                            "Bauherr TEXT(50))")},
                            f.passwort);
        ASSERT_TRUE(datei.ausfuehren(zeilen));
        rec.leeren();
        datenbank db;
        if (f.neueAbfrage) {
            // These cases first open the object on a one-row query before the probe is set. The
            // NewSQL call is then the one under test.
            EXPECT_EQ(db.OpenTab(datei.pfad(), QStringLiteral("Select * From ProjekteTabelle Where ProjektKey = 1"), 3,
                                 f.passwort, true),
                      0);
        }
        Datenbankprobe probe;
        probe.anweisungsaufrufe = [&](const QString& sql) {
            return f.bremse && sql.contains(QStringLiteral("ProjekteTabelle")) ? qint64(1) : qint64(0);
        };
        // The probe stays active only for the single call under test. beenden removes it before
        // the checks.
        auto bremse = Prüfnähte::datenbank.setzen(std::move(probe));
        const int32_t code = f.neueAbfrage ? db.NewSQL(f.sql, false) : db.OpenTab(datei.pfad(), f.sql, 3, f.passwort, true);
        bremse.beenden();
        // OpenTab reports dbFehlerRecordsetOpen and NewSQL reports dbFehlerNewSQL. Either way no
        // recordset is open and none of the rows read so far are kept.
        EXPECT_EQ(code, f.neueAbfrage ? dbFehlerNewSQL : dbFehlerRecordsetOpen);
        EXPECT_FALSE(db.RecordsetIsOpen());
        EXPECT_TRUE(db.EmptyTab());
        const QString vorlage = LadeText(f.text);
        // Only the part of the text before its first '%' placeholder is compared, because the
        // placeholders are filled at run time. A template "abc %1 def" would be compared as "abc
        // ".
        EXPECT_TRUE(db.LetzterFehler().startsWith(vorlage.left(vorlage.indexOf(QLatin1Char('%')))))
            << db.LetzterFehler().toStdString();
        // Exactly one message, and it contains the same reason LetzterFehler returns.
        EXPECT_EQ(rec.texte().size(), 1);
        EXPECT_TRUE(!rec.texte().isEmpty() && rec.texte().first().contains(db.LetzterFehler()))
            << rec.texte().join(QStringLiteral("\n---\n")).toStdString();
    }
}
