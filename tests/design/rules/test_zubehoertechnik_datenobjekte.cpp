/*
 * Tests the accessory designer Zubehörtechnik against the data-object classes of five project
 * kinds. One test checks that every member name the designer lists for a kind is registered in
 * that kind's data object, with the expected access kind. The other fills a fresh data object with
 * inputs, hands it to the designer and runs that kind's design steps. It then reads the resulting
 * columns back from the project's parameter table row. A message recorder collects any message
 * boxes raised along the way, and their titles are compared at the end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "data/Tabellenaufbau.h"
#include "design/cooling/GlobDatenKaelte.h"
#include "design/heating/GlobDatenHeizung.h"
#include "design/rules/Zubehoertechnik.h"
#include "design/solar/GlobDatenSolar.h"
#include "design/water_pressure/GlobDatenDruck.h"
#include "design/water_pressure/GlobDatenTrinkw.h"
#include "base/Programmzustand.h"
#include "support/Datenobjektdatenbanken.h"
#include "support/MeldungsRecorder.h"
#include "support/QStringAusgabe.h"
#include "support/Testpfade.h"

namespace {

// The five project kinds under test, as the short codes that Datenobjekt and
// Zubehörtechnik::Membernamen take.
const QStringList Arten = {QStringLiteral("He"), QStringLiteral("Kü"), QStringLiteral("So"), QStringLiteral("Tr"),
                           QStringLiteral("Dr")};

// Maps a kind code to a fresh data object of the matching class. Any code other than the four
// checked ones yields a GlobDatenDruck, so "Dr" and any misspelled code both end up testing the
// pressure class.
std::unique_ptr<GlobDaten> Datenobjekt(const QString& projektart)
{
    if (projektart == QStringLiteral("He"))
        return std::make_unique<GlobDatenHeizung>();
    if (projektart == QStringLiteral("Kü"))
        return std::make_unique<GlobDatenKälte>();
    if (projektart == QStringLiteral("So"))
        return std::make_unique<GlobDatenSolar>();
    if (projektart == QStringLiteral("Tr"))
        return std::make_unique<GlobDatenTrinkw>();
    return std::make_unique<GlobDatenDruck>();
}

// The parameter tables of the program's schema and the demo article database, set as the
// program's; the current project is "Z-1".
class ZubehoertechnikDatenobjekte : public ::testing::Test {
protected:
    // Runs before each test and sets the shared program state. The designer then looks up articles
    // in the configured database and writes into the row of project "Z-1".
    void SetUp() override
    {
        zustand().Artikel_Data_Source = ArtikelDbPfad();
        zustand().aktProjektnummer = QStringLiteral("Z-1");
    }

    // Collects the message boxes shown during a test so their titles can be checked.
    MeldungsRecorder rec;
    // Reads back the fields the designer wrote, through feld(table, column, project).
    Datenobjektdatenbanken db;
};

}  // namespace

TEST_F(ZubehoertechnikDatenobjekte, JederMembernameLoestSichAufJederDatenklasseAuf)
{
    for (const QString& art : Arten) {
        const std::unique_ptr<GlobDaten> objekt = Datenobjekt(art);
        const MemberRegister& reg = objekt->Member();
        const QStringList namen = Zubehörtechnik::Membernamen(art);
        // An empty list would make the inner loop pass without checking anything.
        EXPECT_FALSE(namen.isEmpty());
        for (const QString& name : namen) {
            SCOPED_TRACE((art + QLatin1Char('.') + name).toStdString());
            // ASSERT ends the test at the first missing name, so the kind check below never runs
            // on an unregistered name.
            ASSERT_TRUE(reg.hat(name));
            // The expected access kind follows a naming rule. "Sum_Waermeleistung" must be a
            // method, names ending in "_m_value" must be indexed, and every other name is a plain
            // value. For example, "m_Leist_1" expects Wert.
            const MemberRegister::Art erwartet = name == QStringLiteral("Sum_Waermeleistung")
                ? MemberRegister::Art::Methode
                : name.endsWith(QStringLiteral("_m_value")) ? MemberRegister::Art::Indiziert : MemberRegister::Art::Wert;
            EXPECT_EQ(reg.art(name), erwartet);
        }
    }
    // Resolving member names for all kinds must raise no message box.
    EXPECT_TRUE(rec.boxen.isEmpty());
}

// The designer on the real data objects: what it chooses reaches the project's row.
TEST_F(ZubehoertechnikDatenobjekte, AuslegungLandetInDerProjektzeile)
{
    using Eingaben = QList<QPair<QString, VbVariant>>;
    using Spalten = QList<QPair<QString, QVariant>>;
    // Each case holds a kind code and the inputs written into the data object by member name. It
    // also holds the design steps to run and the column values expected afterwards in that kind's
    // parameter table.
    const struct {
        const char* art;
        Eingaben eingaben;
        std::function<void(Zubehörtechnik&)> auslegen;
        Spalten spalten;
    } fälle[] = {
        {"He",
         {{QStringLiteral("m_GefaessGruppe"), 9.0}, {QStringLiteral("m_SteuerbehAnzahl"), 1.0},
          {QStringLiteral("m_BeistellArtNr"), QStringLiteral("40990")},
          {QStringLiteral("m_GefaessAnzahl"), 3.0}, {QStringLiteral("m_GefaessArtNr"), QStringLiteral("40904")},
          {QStringLiteral("m_ArtDruckhaltung"), 1}, {QStringLiteral("m_Sicherung"), 0},
          {QStringLiteral("m_Leist_1"), 300.0}, {QStringLiteral("m_Leist_2"), 500.0},
          {QStringLiteral("m_Leist_ges"), 800.0}, {QStringLiteral("m_Zub_Nachspeisung"), VbVariant::integer(3)},
          {QStringLiteral("m_Zub_Systemtrenner"), VbVariant::integer(1)}, {QStringLiteral("m_r_pVordruck"), 1.2},
          {QStringLiteral("m_r_pend"), 2.5}, {QStringLiteral("m_VolAnlage"), 5000.0},
          {QStringLiteral("m_Temp_R"), 75.0}, {QStringLiteral("m_Temp_V"), 110.0},
          {QStringLiteral("m_r_vaus"), 1000.0}, {QStringLiteral("m_EinbringBreite"), 1000.0},
          {QStringLiteral("m_EinbringHoehe"), 2000.0}, {QStringLiteral("m_p_SV"), 3.0}},
         [](Zubehörtechnik& z) {
             z.Ermittel_EinzelkesselOderMehrkessel();
             z.AuslegungZubehörHeizung();
         },
         {{QStringLiteral("KappenventilBehAnz"), 4}, {QStringLiteral("KappenventilBehArtNr"), QStringLiteral("24125")},
          {QStringLiteral("KappenventilErzArtNr1"), QStringLiteral("24020")},
          {QStringLiteral("KappenventilErzArtNr2"), QStringLiteral("24025")},
          {QStringLiteral("KappenventilErzArtNr3"), QStringLiteral(" ")}, {QStringLiteral("SammelleitungDN"), 25},
          {QStringLiteral("NachspeiseArtNr"), QStringLiteral("23801")}, {QStringLiteral("NachspeiseAnz"), 3},
          {QStringLiteral("Nachspeisung"), 3}, {QStringLiteral("VorlagebehArtNr"), QStringLiteral("44008")},
          {QStringLiteral("VorlagebehEinzArtNr1"), QStringLiteral(" ")}}},
        {"Kü",
         {{QStringLiteral("m_GefaessGruppe"), 9.0}, {QStringLiteral("m_SteuerbehAnzahl"), 1.0},
          {QStringLiteral("m_BeistellArtNr"), QStringLiteral("40990")},
          {QStringLiteral("m_GefaessAnzahl"), 2.0}, {QStringLiteral("m_GefaessArtNr"), QStringLiteral("40904")},
          {QStringLiteral("m_ArtDruckhaltung"), 1}, {QStringLiteral("m_SteuerModulKomp"), VbVariant::integer(0)},
          {QStringLiteral("m_Zub_Nachspeisung"), VbVariant::integer(3)},
          {QStringLiteral("m_Zub_Systemtrenner"), VbVariant::integer(1)}, {QStringLiteral("m_r_pVordruck"), 0.5},
          {QStringLiteral("m_r_pend"), 2.5}, {QStringLiteral("m_VolAnlage"), 1000.0}},
         [](Zubehörtechnik& z) {
             z.AuslegungZubehörKälte();  // no automat for 0.8 bar: the page offers option 1
             z.ErmittelNachspeiseeinrichtung(1);
         },
         {{QStringLiteral("KappenventilBehAnz"), 3}, {QStringLiteral("KappenventilBehArtNr"), QStringLiteral("24125")},
          {QStringLiteral("NachspeiseArtNr"), QStringLiteral("23751")}, {QStringLiteral("NachspeiseAnz"), 1},
          {QStringLiteral("Nachspeisung"), 0}, {QStringLiteral("Systemtrenner"), 0}}},
        {"So",
         {{QStringLiteral("m_GefaessGruppe"), 21.0}, {QStringLiteral("m_GefaessAnzahl"), 2.0},
          {QStringLiteral("m_GefaessArtNr"), QStringLiteral("42101")}},
         [](Zubehörtechnik& z) { z.AuslegungZubehörSolaranlage(); },
         {{QStringLiteral("KappenventilBehAnz"), 2}, {QStringLiteral("KappenventilBehArtNr"), QStringLiteral("24120")}}},
        {"Tr",
         {{QStringLiteral("m_GefaessGruppe"), 17.0}, {QStringLiteral("m_GefaessAnzahl"), 1.0},
          {QStringLiteral("m_GefaessArtNr"), QStringLiteral("41701")}},
         [](Zubehörtechnik& z) { z.AuslegungZubehörTrinkwasser(); },
         {{QStringLiteral("KappenventilBehAnz"), 1}, {QStringLiteral("KappenventilBehArtNr"), QStringLiteral("24120")}}},
        {"Dr",
         {{QStringLiteral("m_GefaessGruppe"), 16.0}, {QStringLiteral("m_GefaessAnzahl"), 2.0},
          {QStringLiteral("m_GefaessArtNr"), QStringLiteral("41601")}},
         [](Zubehörtechnik& z) { z.AuslegungZubehörDruckerhöhung(); },
         {{QStringLiteral("KappenventilBehAnz"), 0}, {QStringLiteral("KappenventilBehArtNr"), QStringLiteral(" ")}}},
    };
    for (const auto& f : fälle) {
        const QString art = QString::fromUtf8(f.art);
        SCOPED_TRACE(f.art);
        // Clears the boxes recorded by the previous case, so each case's titles are checked on
        // their own.
        rec.leeren();
        {
            // The data object and the designer live only inside this block, so the reads below see
            // the table after both have been destroyed.
            const std::unique_ptr<GlobDaten> objekt = Datenobjekt(art);
            // Init must return 0; any other value stops the test before inputs are written.
            ASSERT_EQ(objekt->Init(), 0);
            // Inputs are written after Init, one by one in list order.
            for (const auto& [name, wert] : f.eingaben)
                objekt->schreibe(name, wert);
            Zubehörtechnik z;
            // Binds the designer to the filled data object; the case's design steps run only after
            // this.
            z.Init(*objekt);
            f.auslegen(z);
        }
        // Each kind has its own parameter table, and the expected columns are looked up there in
        // the row of project "Z-1".
        const QString tabelle = Tabellenaufbau::Parametertabelle(art);
        for (const auto& [spalte, wert] : f.spalten)
            EXPECT_EQ(db.feld(tabelle, spalte, QStringLiteral("Z-1")).toString(), wert.toString()) << spalte.toStdString();
        // Only the cooling case expects a box, exactly one titled "Auslegungsfehler"; every other
        // case expects none.
        const QStringList erwartet = art == QStringLiteral("Kü") ? QStringList{QStringLiteral("Auslegungsfehler")}
                                                                    : QStringList{};
        QStringList titel;
        for (const MeldungsBox& b : rec.boxen)
            titel << b.titel;
        // The titles are compared as an ordered list, so an extra, missing or repeated box fails
        // the case.
        EXPECT_EQ(titel, erwartet);
    }
}
