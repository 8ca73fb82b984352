// The project database at the size a user can reach: the start check opens it and the project
// page's table access reads it whole, sorted by a column without an index.

#include <gtest/gtest.h>

#include <QMap>

#include "ProjektDbFixture.h"
#include "data/DbVerbindung.h"
#include "data/Projektdatenbankpruefung.h"
#include "data/datenbank.h"
#include "base/Programmzustand.h"
#include "support/GrosseEingaben.h"

namespace {

// Each table read whole and sorted; the first row after sorting is the last project.
// A parameter table has some 200 columns, one row per project.
const char* const Abfragen[] = {"Select * From ProjekteTabelle ORDER BY [Bauherr],[Projekt Nr]",
                                "Select * From Heizungsparameter ORDER BY [Projekt Nr] DESC"};

class GrosseProjektdatenbank : public ProjektDbFixture {
protected:
    // The database with that many projects, each with its heating parameters; no connection of
    // the test's own stays open.
    void mitProjekten(int projekte)
    {
        baue();
        // Rows with few values are the most rows per byte of the file.
        sql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "INSERT INTO ProjekteTabelle (\"Projekt Nr\", Projektart, Bauherr) "
                           "SELECT printf('P%06d', i), 'He', printf('B%06d', %1 - i) FROM n")
                .arg(projekte));
        sql(QStringLiteral("INSERT INTO Heizungsparameter (\"Projekt Nr\") SELECT \"Projekt Nr\" FROM ProjekteTabelle"));
        TearDown();  // the test's own connection goes before the program's
    }
};

}  // namespace

// What lets a large file be read at all, at small sizes: a statement on the program's own file
// may take steps by the bytes of the file, and reading a table whole and sorted takes the same
// steps per row at four times the rows, so that its work grows with the file and no faster.
TEST_F(GrosseProjektdatenbank, GanzSortiertGelesenKostetJeZeileGleichViel)
{
    QMap<QString, double> jeZeile;
    for (const int projekte : {1'000, 4'000}) {
        SCOPED_TRACE(projekte);
        pfad = ordner.filePath(QStringLiteral("Projekte%1.db").arg(projekte));
        mitProjekten(projekte);
        for (const char* abfrage : Abfragen) {
            SCOPED_TRACE(abfrage);
            const qint64 vorher = DbVerbindung::FortschrittsaufrufeInsgesamt();
            datenbank tabelle;
            EXPECT_EQ(tabelle.OpenTab(pfad, QString::fromLatin1(abfrage), 2, Kennwort::Projektdatenbank, true), 0)
                << texte(meldungen);
            EXPECT_EQ(tabelle.GetADODB_Recordset()->Anzahl(), projekte);
            EXPECT_EQ(tabelle.GetFeld(QStringLiteral("Projekt Nr")),
                      VbVariant(QStringLiteral("P%1").arg(projekte, 6, 10, QLatin1Char('0'))));
            const double aufrufe = double(DbVerbindung::FortschrittsaufrufeInsgesamt() - vorher);
            EXPECT_GT(aufrufe, 0);
            if (const auto klein = jeZeile.find(QLatin1String(abfrage)); klein != jeZeile.end())
                EXPECT_LT(aufrufe / projekte, *klein * 1.1) << aufrufe << " calls";
            else
                jeZeile.insert(QLatin1String(abfrage), aufrufe / projekte);
        }
    }
    EXPECT_TRUE(meldungen.boxen.isEmpty()) << texte(meldungen);
}

TEST_F(GrosseProjektdatenbank, WirdGeprüftUndGanzGelesen)
{
    NUR_IM_OPTIMIERTEN_BUILD();
    constexpr int Projekte = 200'000;
    mitProjekten(Projekte);

    QString befund;
    EXPECT_TRUE(Projektdatenbankprüfung::DateiIntakt(pfad, befund)) << befund.toStdString();
    EXPECT_EQ(Projektdatenbankprüfung().Prüfen(), Projektdatenbankprüfung::Ende::Weiter) << texte(meldungen);

    for (const char* abfrage : Abfragen) {
        SCOPED_TRACE(abfrage);
        datenbank tabelle;
        ASSERT_EQ(tabelle.OpenTab(pfad, QString::fromLatin1(abfrage), 2, Kennwort::Projektdatenbank, true), 0)
            << texte(meldungen);
        EXPECT_EQ(tabelle.GetADODB_Recordset()->Anzahl(), Projekte);
        EXPECT_EQ(tabelle.GetFeld(QStringLiteral("Projekt Nr")), VbVariant(QStringLiteral("P200000")));
    }
    EXPECT_TRUE(meldungen.boxen.isEmpty()) << texte(meldungen);
}
