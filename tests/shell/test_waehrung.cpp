/*
 * Tests LeseWaehrung, which reads the currency code and VAT rate from the article database named
 * by zustand().Artikel_Data_Source into the program state and reports whether it found a row.
 * SetUp resets the state before each test. Anlegen then builds a fresh database and points the
 * state at it, so it must come before the read. The recorder collects every message box the read
 * shows, which lets the tests check both silent and failing reads.
 */
#include <gtest/gtest.h>

#include "data/Kennwort.h"
#include "base/AllgFunktionen.h"
#include "base/Programmzustand.h"
#include "shell/Waehrung.h"
#include "support/MeldungsRecorder.h"
#include "support/TestDatenbank.h"
#include "support/Testpfade.h"

#include <QFileInfo>

#include <memory>

namespace {

const QString Tabelle = QStringLiteral("CREATE TABLE [Waehrung] ([Waehrungskürzel] TEXT, [MwStSatz in Prozent] REAL)");

class WaehrungTest : public ::testing::Test {
protected:
    void SetUp() override { zustandZuruecksetzen(); }
    // The database file is always named Artikeld.db. The password defaults to the article
    // database's, so a mismatch is only tested on purpose.
    void Anlegen(const QStringList& sql, const QString& passwort = Kennwort::Artikeldatenbank)
    {
        db = std::make_unique<TestDatenbank>(sql, passwort, QStringLiteral("Artikeld.db"));
        zustand().Artikel_Data_Source = db->pfad();
    }
    std::unique_ptr<TestDatenbank> db;
    MeldungsRecorder recorder;
};

}  // namespace

TEST_F(WaehrungTest, FirstRowOnlyAndRateAsSingle)
{
    // Two rows: only the first one, CHF, may be taken.
    Anlegen({Tabelle, QStringLiteral("INSERT INTO [Waehrung] VALUES ('CHF', 7.7)"),
             QStringLiteral("INSERT INTO [Waehrung] VALUES ('EUR', 19)")});
    // A non-zero language index set beforehand lets the test see that a successful read resets it
    // to 0.
    zustand().Sprachindex = 3;
    EXPECT_TRUE(LeseWaehrung(zustand()));
    EXPECT_EQ(zustand().Währungskürzel, QStringLiteral("CHF"));
    // The column holds the double 7.7, but the expected value is 7.7 rounded to float (about
    // 7.6999998), so the rate must pass through single precision on its way into the state.
    EXPECT_EQ(zustand().Mehrwertsteuersatz, static_cast<double>(7.7f));
    EXPECT_EQ(zustand().Sprachindex, 0);
    EXPECT_TRUE(recorder.boxen.isEmpty());
}

TEST_F(WaehrungTest, EmptyFieldsGiveEmptyTextAndZero)
{
    // SQL NULLs must become an empty QString and 0.0, not keep the earlier 16.
    Anlegen({Tabelle, QStringLiteral("INSERT INTO [Waehrung] VALUES (NULL, NULL)")});
    zustand().Mehrwertsteuersatz = 16;
    EXPECT_TRUE(LeseWaehrung(zustand()));
    EXPECT_EQ(zustand().Währungskürzel, QString());
    EXPECT_EQ(zustand().Mehrwertsteuersatz, 0.0);
}

TEST_F(WaehrungTest, EmptyTableKeepsValuesWithoutMessage)
{
    // With no rows, the values from the reset state (" " and 0) stay and no message is shown; the
    // read only returns false.
    Anlegen({Tabelle});
    EXPECT_FALSE(LeseWaehrung(zustand()));
    EXPECT_EQ(zustand().Währungskürzel, QStringLiteral(" "));
    EXPECT_EQ(zustand().Mehrwertsteuersatz, 0.0);
    EXPECT_TRUE(recorder.boxen.isEmpty()) << recorder.texte().join(u'\n').toStdString();
}

TEST_F(WaehrungTest, FailuresShowOneDatabaseMessageAndKeepValues)
{
    struct Fall { const char* name; QStringList sql; QString passwort; QString operation; };
    const Fall faelle[] = {
        {"missing file", {}, QString(), QStringLiteral("Open-Fehler Connection-Objekt")},
        {"wrong password", {Tabelle}, Kennwort::Projektdatenbank, QStringLiteral("Open-Fehler Connection-Objekt")},
        {"no table", {QStringLiteral("CREATE TABLE ARTIKEL (Nr TEXT)")}, Kennwort::Artikeldatenbank,
         QStringLiteral("Open-Fehler Recordset-Objekt")},
    };
    for (const Fall& f : faelle) {
        // An empty password marks the missing-file case: the database is built with the valid
        // password and then deleted, so only its absence makes the open fail.
        Anlegen(f.sql, f.passwort.isEmpty() ? Kennwort::Artikeldatenbank : f.passwort);
        if (f.passwort.isEmpty()) {
            QFile::remove(db->pfad());
            ASSERT_FALSE(QFileInfo::exists(db->pfad()));
        }
        // Clears what earlier cases recorded, so exactly one box from this read is counted.
        recorder.leeren();
        // Sets known values so the test can see that a failed read leaves them untouched.
        zustand().Währungskürzel = QStringLiteral(" ");
        zustand().Mehrwertsteuersatz = 0;
        EXPECT_FALSE(LeseWaehrung(zustand())) << f.name;
        EXPECT_EQ(recorder.boxen.size(), 1) << f.name;
        EXPECT_EQ(recorder.boxen.value(0).art, Meldungsart::Datenbankfehler) << f.name;
        // The message ends with the step that failed: the connection for a missing file or a wrong
        // password, the recordset when the table is missing.
        EXPECT_TRUE(recorder.boxen.value(0).text.endsWith(f.operation)) << f.name;
        EXPECT_EQ(zustand().Währungskürzel, QStringLiteral(" ")) << f.name;
        EXPECT_EQ(zustand().Mehrwertsteuersatz, 0.0) << f.name;
        // Reading never creates the file.
        EXPECT_EQ(QFileInfo::exists(db->pfad()), !f.passwort.isEmpty()) << f.name;
    }
}

TEST_F(WaehrungTest, DemoArticleDatabase)
{
    zustand().Artikel_Data_Source = ArtikelDbPfad();
    EXPECT_TRUE(LeseWaehrung(zustand()));
    EXPECT_EQ(zustand().Währungskürzel, QStringLiteral("EUR"));
    EXPECT_EQ(zustand().Mehrwertsteuersatz, 19.0);
    EXPECT_TRUE(recorder.boxen.isEmpty());
}
