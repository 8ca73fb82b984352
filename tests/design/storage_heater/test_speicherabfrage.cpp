/*
 * Tests a storage-tank query built over a GlobDatenSpeicher and the demo article database. It
 * opens tank candidates filtered by flow and storage temperature, door width and room height, and
 * chooses a tank automatically from a performance index and a tank count. It also finds single
 * articles, lists tanks that meet a demand index, and recovers after a failed query. The fixture
 * sets a German default locale, a project number and the article database path before it builds
 * the query. The tests also check which message boxes the recorder caught.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "base/AllgFunktionen.h"
#include "base/Programmzustand.h"
#include "data/Recordset.h"
#include "data/datenbank.h"
#include "design/storage_heater/GlobDatenSpeicher.h"
#include "design/storage_heater/Speicherabfrage.h"
#include "support/ArtikelFixture.h"
#include "support/Datenobjektdatenbanken.h"
#include "support/MeldungsRecorder.h"
#include "support/Testpfade.h"

namespace {

// A storage-heater object on an empty project database with the demo article database.
class Tankabfrage : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A German locale makes decimal commas the default, so the ListeSql check later shows that
        // the SQL still writes a point; TearDown restores the C locale.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        zustand().aktProjektnummer = QStringLiteral("S-1");
        daten = std::make_unique<GlobDatenSpeicher>();
        // Init must report 0 before the query is built; the ASSERT stops SetUp otherwise.
        ASSERT_EQ(daten->Init(), 0);
        // The article path is set before the query object exists; the last test shows that a
        // missing file makes opening fail with code 12.
        zustand().Artikel_Data_Source = ArtikelDbPfad();
        abfrage = std::make_unique<Speicherabfrage>(*daten);
    }
    void TearDown() override
    {
        // The query is built from *daten, so it is destroyed before the data object.
        abfrage.reset();
        daten.reset();
        QLocale::setDefault(QLocale::c());
    }
    // Collects the "Art Nr" of every row in order, reading through the query's own GetFeldwert
    // while MoveNext steps the shared recordset. If MoveFirst fails, for example on an empty or
    // closed set, the list is empty.
    QStringList Artikel()
    {
        QStringList a;
        std::shared_ptr<Recordset> rs = abfrage->Tankdaten().GetADODB_Recordset();
        for (bool ok = rs->MoveFirst(); ok && !rs->Eof(); rs->MoveNext())
            a << abfrage->GetFeldwert(QStringLiteral("Art Nr")).toString();
        return a;
    }

    MeldungsRecorder rec;
    Datenobjektdatenbanken db;
    std::unique_ptr<GlobDatenSpeicher> daten;
    std::unique_ptr<Speicherabfrage> abfrage;
};

}  // namespace

TEST_F(Tankabfrage, KandidatenNachTemperaturTürUndRaum)
{
    struct Fall {
        const char* name;
        int gruppe, vorlauf, speicher;
        double tür, raum;
        QStringList artikel;
    };
    const QStringList gruppe50 = {"35001", "35002", "35003", "35004", "35005", "35006", "35007"};
    // Each case sets the four inputs and expects the candidate articles in list order; one mm
    // below a limit drops the largest fitting tank.
    const Fall fälle[] = {
        // 750 l: 950 + 50 equals the door exactly; 1000 l is 70 mm too wide.
        {"Tür gleich", 50, 70, 60, 1000, 2000, gruppe50},
        {"Tür 1 mm zu schmal", 50, 70, 60, 999, 2000, gruppe50.mid(0, 6)},
        {"breite Tür, hoher Raum", 50, 70, 60, 1070, 2050, gruppe50 + QStringList{"35008"}},
        // 500 l of group 52: 1900 + 100 equals the room exactly.
        {"Raum gleich", 52, 70, 60, 1000, 2000, {"35201", "35202", "35203", "35204"}},
        {"Raum 1 mm zu niedrig", 52, 70, 60, 1000, 1999, {"35201", "35202", "35203"}},
        // Group 52 has no rows for 45 °C storage; 50 has none for a 50 °C flow.
        {"kein Leistungspaar", 52, 70, 45, 1000, 2000, {}},
        {"kein Vorlauf 50", 50, 50, 60, 1000, 2000, {}},
        {"waagerecht", 51, 55, 45, 1000, 2000, {"35101", "35102", "35103"}},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        daten->m_VorlaufTemp.m_Value = VbVariant::integer(static_cast<int16_t>(f.vorlauf));
        daten->m_SpeicherTemp.m_Value = VbVariant::integer(static_cast<int16_t>(f.speicher));
        daten->m_EinbringBreite.m_Value = f.tür;
        daten->m_EinbringHoehe.m_Value = f.raum;
        abfrage->SpeicherKandidatenÖffnen(f.gruppe);
        EXPECT_EQ(Artikel(), f.artikel);
    }
    EXPECT_TRUE(rec.boxen.isEmpty());
}

TEST_F(Tankabfrage, AutomatischeWahlNachLeistungskennzahl)
{
    abfrage->SpeicherKandidatenÖffnen(50);
    struct Fall {
        float n;
        int anzahl;
        const char* artikel;  // nullptr: none
        int inhalt;
        double nl, leistung;
        int strom;
    };
    // A nullptr article means the choice fails and every result field is reset. N 200 is reached
    // by no tank even with six, and counts 0 and 7 lie outside 1..6.
    const Fall fälle[] = {
        {2.7f, 1, "35002", 200, 2.7, 19.2, 826},   // equal reaches
        {3.0f, 1, "35003", 300, 4.8, 25.6, 1101},  // two types of one size: by article
        {3.0f, 2, "35001", 160, 4.0, 32.0, 1376},  // list order decides within one count
        {0.6f, 1, "35001", 160, 1.9, 16.0, 688},
        {200.0f, 6, nullptr, 0, 0, 0, 0},
        {1.0f, 0, nullptr, 0, 0, 0, 0},
        {1.0f, 7, nullptr, 0, 0, 0, 0},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(testing::Message() << f.n << " x" << f.anzahl);
        // Preset to "alt" so the check below shows that a failed choice overwrites it with a
        // single space.
        daten->m_GefaessArtNr.m_Value = QStringLiteral("alt");
        EXPECT_EQ(abfrage->AutomatischeBehälterauswahlSp(f.n, f.anzahl), f.artikel != nullptr);
        EXPECT_EQ(daten->m_GefaessArtNr.m_Value.toString(), f.artikel ? QString::fromLatin1(f.artikel) : QStringLiteral(" "));
        EXPECT_EQ(daten->m_GefaessInhalt.m_Value.toLong(), f.inhalt);
        EXPECT_NEAR(daten->m_LeiszungsKennz.m_Value.toDouble(), f.nl, 1e-5);
        EXPECT_NEAR(daten->m_Wärmeleistung.m_Value.toDouble(), f.leistung, 1e-4);
        EXPECT_EQ(daten->m_HeizVolStrom.m_Value.toLong(), f.strom);
    }
    // Counts outside 1..6 read nothing.
    EXPECT_EQ(abfrage->GetLeistungskennzahl(0), 0.0f);
    EXPECT_EQ(abfrage->GetWärmeleistung(7), 0.0f);
    EXPECT_EQ(abfrage->GetHeizvolumenstrom(-1), 0);
    EXPECT_TRUE(rec.boxen.isEmpty());
}

TEST_F(Tankabfrage, SucheUndListe)
{
    abfrage->SpeicherKandidatenÖffnen(50);
    // Empty and single-space article numbers are never found.
    EXPECT_FALSE(abfrage->SucheBehälterartikel(QString()));
    EXPECT_FALSE(abfrage->SucheBehälterartikel(QStringLiteral(" ")));
    EXPECT_TRUE(abfrage->SucheBehälterartikel(QStringLiteral("35004")));
    EXPECT_EQ(abfrage->GetFeldwert(QStringLiteral("Speicher_Maße.Nenninhalt")).toLong(), 300);

    // N with a decimal point whatever the locale; only tanks of which some count reaches N.
    daten->m_BedarfsKennz.m_Value = VbVariant(0.6);
    // Only the column for six tanks is compared, so a tank is listed when its highest count
    // reaches N: 51.8 keeps 35005 to 35007.
    EXPECT_TRUE(abfrage->ListeSql(50).contains(QStringLiteral("[Leistungskennzahl_6] >= 0.6)")))
        << abfrage->ListeSql(50).toStdString();
    abfrage->SpeicherlisteÖffnen(50);
    EXPECT_EQ(Artikel(), (QStringList{"35001", "35002", "35003", "35004", "35005", "35006", "35007"}));
    daten->m_BedarfsKennz.m_Value = VbVariant(51.8);
    abfrage->SpeicherlisteÖffnen(50);
    EXPECT_EQ(Artikel(), (QStringList{"35005", "35006", "35007"}));
    // The list query yields 12 columns.
    EXPECT_EQ(abfrage->Tankdaten().GetADODB_Recordset()->FeldAnzahl(), 12);
    EXPECT_TRUE(rec.boxen.isEmpty());
}

TEST_F(Tankabfrage, FehlgeschlageneAbfrageUndDieNächste)
{
    ASSERT_TRUE(abfrage->Öffnen(QStringLiteral("SELECT * FROM Speicher_Typen")));
    EXPECT_FALSE(abfrage->Öffnen(QStringLiteral("SELECT * FROM GibtEsNicht")));
    // A failed open sets code 12 and raises one database-error box holding a shortened query text
    // and text 2414.
    EXPECT_EQ(abfrage->m_Fehlercode, 12);
    ASSERT_EQ(rec.boxen.size(), 1);
    EXPECT_EQ(rec.boxen[0].art, Meldungsart::Datenbankfehler);
    EXPECT_TRUE(rec.boxen[0].text.contains(QStringLiteral("Speicher_ ...")));
    EXPECT_TRUE(rec.boxen[0].text.contains(LadeText(2414)));
    // The closed recordset: the choice is cleared and fails, a read reports itself.
    daten->m_GefaessArtNr.m_Value = QStringLiteral("35001");
    // After the failed open the recordset is closed: the automatic choice fails and clears the
    // article to a space.
    EXPECT_FALSE(abfrage->AutomatischeBehälterauswahlSp(1.0f, 1));
    EXPECT_EQ(daten->m_GefaessArtNr.m_Value.toString(), QStringLiteral(" "));
    EXPECT_FALSE(abfrage->SucheBehälterartikel(QStringLiteral("35001")));
    EXPECT_TRUE(abfrage->GetFeldwert(QStringLiteral("Art Nr")).isEmpty());
    // Reading a field from the closed set returns an empty value, sets code 5 and raises a second
    // box naming the field.
    EXPECT_EQ(abfrage->m_Fehlercode, 5);
    ASSERT_EQ(rec.boxen.size(), 2);
    EXPECT_TRUE(rec.boxen[1].text.contains(QStringLiteral("Art Nr")));
    // The next query opens afresh.
    abfrage->SpeicherKandidatenÖffnen(50);
    EXPECT_EQ(Artikel().size(), 7);
    EXPECT_EQ(rec.boxen.size(), 2);
}

// Runs without the fixture, so the locale stays as it is. An unreachable article database makes
// the candidate query fail with code 12 and one box, and the choice then fails.
TEST(Speicherabfrage, OhneArtikeldatenbankFindetSieNichts)
{
    MeldungsRecorder rec;
    Datenobjektdatenbanken db;
    zustand().aktProjektnummer = QStringLiteral("S-1");
    GlobDatenSpeicher daten;
    ASSERT_EQ(daten.Init(), 0);
    zustand().Artikel_Data_Source = QStringLiteral("/nicht/da/Artikeld.db");
    Speicherabfrage abfrage(daten);
    abfrage.SpeicherKandidatenÖffnen(50);
    EXPECT_EQ(abfrage.m_Fehlercode, 12);
    EXPECT_FALSE(abfrage.AutomatischeBehälterauswahlSp(1.0f, 1));
    EXPECT_EQ(rec.boxen.size(), 1);
}
