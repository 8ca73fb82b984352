/*
 * Tests the make-up and system separator accessory page Form104 on top of the shared heating
 * fixture. The tests cover which make-up options it labels and places, how it corrects stored
 * codes and articles when loading, what clicking options stores, and which cap valves it lists per
 * vessel and generator. Each test adjusts the stored pressure maintenance, vessel group, article
 * and make-up codes, shows the page with zeige, and checks option widgets, stored article numbers
 * and counts, the main window's info text and the messages turned into strings by protokoll. A
 * single space stands for an empty article, and loops unload the page with entlade before the next
 * case.
 */
#include <QGroupBox>
#include <QRadioButton>

#include "Heizseitenfixture.h"
#include "base/AllgFunktionen.h"
#include "base/Programmzustand.h"
#include "base/Twips.h"
#include "data/datenbank.h"
#include "design/heating_accessories/forms/Form104.h"
#include "support/QStringAusgabe.h"

namespace {

// Adds helpers that set the stored design before zeige and read back what the page stored.
class Form104Test : public Heizseitenfixture {
protected:
    // Stores pressure maintenance kind 1 with the given vessel group, article and control module,
    // plus one control unit and one vessel. The tests use this as the automat case.
    void Automat(int gruppe, const QString& artNr, int modul = 0)
    {
        d->m_ArtDruckhaltung.m_Value = 1;
        d->m_GefaessGruppe.m_Value = gruppe;
        d->m_GefaessArtNr.m_Value = artNr;
        d->m_SteuerModulKomp.m_Value = VbVariant::integer(static_cast<int16_t>(modul));
        d->m_SteuerbehAnzahl.m_Value = 1;
        d->m_GefaessAnzahl.m_Value = 1;
    }
    // Stores the make-up code and separator code the page finds when it loads.
    void Nachspeisung(int code, int trenner = 0)
    {
        d->m_Zub_Nachspeisung.m_Value = VbVariant::integer(static_cast<int16_t>(code));
        d->m_Zub_Systemtrenner.m_Value = VbVariant::integer(static_cast<int16_t>(trenner));
    }
    QString artikel() const { return d->m_Zub_Nachspeise_ArtNr.m_Value.toString(); }
    int anzahl() const { return d->m_Zub_Nachspeise_Anz.m_Value.toLong(); }
    QString trennerArtikel() const { return d->m_Zub_Systemtrenner_ArtNr.m_Value.toString(); }
    int trenner() const { return d->m_Zub_Systemtrenner.m_Value.toLong(); }
};

// Positions in the cases are given in twips and compared as pixels.
int px(int twips)
{
    return Twips::zuPixel(twips);
}

TEST_F(Form104Test, BeschriftungUndLageDerNachspeiseoptionen)
{
    // One row per vessel: group, vessel article, control module, the expected labels of options 1
    // and 2, whether option 4 is offered, and the expected tops of options 0 and 3 in twips.
    struct Fall {
        int gruppe;
        const char* gefäß;
        int modul;
        const char* option1;
        const char* option2;
        bool kompakt;
        int obenOption0, obenOption3;
    };
    const Fall fälle[] = {
        {2, "40201", 0, "Kelvor - Nurel &STM (Systemtrenner)", "Kelvor - Nurel &PM (Pumpenversion)", true, 300, 1500},
        {9, "40901", 0, "Kelvor - Nurel &ST-KDX", "Kelvor - Nurel &PA (Pumpenversion)", false, 360, 1440},
        {9, "40901", 1, "Kelvor - Nurel &STA (Systemtrenner)", "Kelvor - Nurel &PA (Pumpenversion)", false, 360, 1440},
        {11, "41101", 0, "Kelvor - Nurel &STA (Systemtrenner)", "Kelvor - Nurel &PA (Pumpenversion)", false, 360, 1440},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(QStringLiteral("gruppe %1 modul %2").arg(f.gruppe).arg(f.modul).toStdString());
        // Group 2 uses the fixture's own non-automat vessel. It must come first, because Automat's
        // settings stay in the shared data for later rows.
        if (f.gruppe != 2)
            Automat(f.gruppe, QString::fromUtf8(f.gefäß), f.modul);
        Nachspeisung(1);
        auto& s = zeige<Form104>();
        EXPECT_EQ(s.NachspeiseOpt[0]->text(), QStringLiteral("&keine Nachspeiseeinrichtung"));
        EXPECT_EQ(s.NachspeiseOpt[1]->text(), QString::fromUtf8(f.option1));
        EXPECT_EQ(s.NachspeiseOpt[2]->text(), QString::fromUtf8(f.option2));
        EXPECT_EQ(s.NachspeiseOpt[3]->text(), QStringLiteral("&ENA - Automat"));
        EXPECT_EQ(!s.NachspeiseOpt[4]->isHidden(), f.kompakt);
        if (f.kompakt) {
            EXPECT_EQ(s.NachspeiseOpt[4]->text(), QStringLiteral("Kelvor - Nurel &Compact"));
        }
        // Without option 4 the options are spread differently: tops of 300 and 1500 twips with it,
        // 360 and 1440 without it.
        EXPECT_EQ(s.NachspeiseOpt[0]->y(), px(f.obenOption0));
        EXPECT_EQ(s.NachspeiseOpt[3]->y(), px(f.obenOption3));
        EXPECT_TRUE(s.NachspeiseOpt[1]->isChecked());
        EXPECT_TRUE(s.Frame1[1]->isHidden());
        EXPECT_TRUE(s.Label3->isHidden());
        EXPECT_TRUE(s.Label6->isHidden());
        EXPECT_EQ(haupt.infoLabel, LadeText(2146));
        entlade();
    }
}

// Stored make-up code and separator -> what the load stores and selects, without a message.
TEST_F(Form104Test, GespeicherteCodesWerdenVorDerAuslegungKorrigiert)
{
    // Columns: automat or not, stored make-up code and separator code, then the code, make-up
    // article, separator code, separator article and info text expected after loading.
    struct Fall {
        bool automat;
        int code, trennerGespeichert;
        int codeDanach;
        const char* artikel;
        int trennerDanach;
        const char* trennerArtikel;
        const char* hinweis;
    };
    // Codes 7 and -2 fall back to 0. Code 4 keeps article 23752 without a separator. Code 3 turns
    // stored separator 5 into 0 with article 17096, and keeps an automat's separator 1 with
    // article 17095.
    const Fall fälle[] = {
        // An automat cannot have the compact unit: it keeps neither its article nor its count.
        {true, 4, 1, 0, " ", 0, " ", ""},
        {false, 7, 0, 0, " ", 0, " ", ""},
        {false, -2, 0, 0, " ", 0, " ", ""},
        {false, 4, 1, 4, "23752", 0, " ", "Nachspeisearmatur mit Systemtrenner für kleine Anlagen mit MAG."},
        {false, 3, 5, 3, "23801", 0, "17096", ""},
        {true, 3, 1, 3, "23801", 1, "17095", ""},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(QStringLiteral("automat %1 code %2 trenner %3").arg(f.automat).arg(f.code).arg(f.trennerGespeichert).toStdString());
        meldungen.leeren();
        if (f.automat) {
            // The non-automat rows must undo an earlier row's Automat settings, since every case
            // shares one data object.
            Automat(11, QStringLiteral("41101"));
        } else {
            d->m_ArtDruckhaltung.m_Value = 0;
            d->m_GefaessGruppe.m_Value = 2;
            d->m_GefaessArtNr.m_Value = QStringLiteral("40201");
        }
        Nachspeisung(f.code, f.trennerGespeichert);
        auto& s = zeige<Form104>();
        EXPECT_EQ(d->m_Zub_Nachspeisung.m_Value.toLong(), f.codeDanach);
        EXPECT_TRUE(s.NachspeiseOpt[static_cast<size_t>(f.codeDanach)]->isChecked());
        EXPECT_EQ(artikel(), QString::fromUtf8(f.artikel));
        EXPECT_EQ(anzahl(), f.codeDanach == 0 ? 0 : 1);
        EXPECT_EQ(trenner(), f.trennerDanach);
        EXPECT_EQ(trennerArtikel(), QString::fromUtf8(f.trennerArtikel));
        EXPECT_EQ(!s.Frame1[1]->isHidden(), f.codeDanach == 3);
        EXPECT_EQ(haupt.infoLabel, QString::fromUtf8(f.hinweis));
        // The corrections happen without any message. On failure, protokoll lists any message that
        // did appear.
        EXPECT_TRUE(meldungen.boxen.isEmpty()) << protokoll().join(QLatin1Char(' ')).toStdString();
        entlade();
    }
}

TEST_F(Form104Test, Gruppe14OhneNachspeisungMitTrennerwahl)
{
    // Group 14 with two control vessels offers no make-up options, only a choice of separator.
    Automat(14, QStringLiteral("41401"));
    d->m_SteuerbehAnzahl.m_Value = 2;
    d->m_GefaessAnzahl.m_Value = 2;
    Nachspeisung(2, 1);
    d->m_Zub_Nachspeise_ArtNr.m_Value = QStringLiteral("23765");
    auto& s = zeige<Form104>();
    EXPECT_TRUE(s.Frame1[2]->isHidden());
    // The stored code 2 and its article 23765 are cleared while loading.
    EXPECT_EQ(d->m_Zub_Nachspeisung.m_Value.toLong(), 0);
    EXPECT_EQ(artikel(), QStringLiteral(" "));
    EXPECT_FALSE(s.Frame1[1]->isHidden());
    EXPECT_FALSE(s.Label3->isHidden());
    EXPECT_TRUE(s.Systemtrenner[1]->isChecked());
    EXPECT_EQ(trennerArtikel(), QStringLiteral("17736"));
    EXPECT_EQ(anzahl(), 2) << "one separator per control vessel";

    // Choosing no separator clears its article and count, and choosing it again restores 17736.
    s.Systemtrenner[0]->click();
    EXPECT_EQ(trenner(), 0);
    EXPECT_EQ(trennerArtikel(), QStringLiteral(" "));
    EXPECT_EQ(anzahl(), 0);
    s.Systemtrenner[1]->click();
    EXPECT_EQ(trennerArtikel(), QStringLiteral("17736"));
}

TEST_F(Form104Test, Nachspeiseautomaten60und61OhneNachspeisungUndTrenner)
{
    for (int gruppe : {60, 61}) {
        SCOPED_TRACE(gruppe);
        d->m_ArtDruckhaltung.m_Value = 0;
        d->m_GefaessGruppe.m_Value = gruppe;
        // Each group gets its own vessel article. Code 3 with a separator and its article is
        // stored, so the test can see all of it cleared.
        d->m_GefaessArtNr.m_Value = gruppe == 60 ? QStringLiteral("46001") : QStringLiteral("46101");
        Nachspeisung(3, 1);
        d->m_Zub_Systemtrenner_ArtNr.m_Value = QStringLiteral("17095");
        auto& s = zeige<Form104>();
        EXPECT_TRUE(s.Frame1[2]->isHidden());
        EXPECT_TRUE(s.Frame1[1]->isHidden());
        EXPECT_TRUE(s.Label3->isHidden());
        EXPECT_EQ(d->m_Zub_Nachspeisung.m_Value.toLong(), 0);
        EXPECT_EQ(artikel(), QStringLiteral(" "));
        EXPECT_EQ(trenner(), 0);
        EXPECT_EQ(trennerArtikel(), QStringLiteral(" "));
        entlade();
    }
}

TEST_F(Form104Test, NachspeiseautomatBietetDenTrennerAn)
{
    // The fixture's group 2 design with total protection. Option 3 selects the automat and, with
    // it, the separator.
    auto& s = zeige<Form104>();
    s.NachspeiseOpt[3]->click();
    EXPECT_EQ(d->m_Zub_Nachspeisung.m_Value.toLong(), 3);
    EXPECT_EQ(artikel(), QStringLiteral("23801"));
    EXPECT_TRUE(s.Systemtrenner[1]->isChecked());
    EXPECT_EQ(trennerArtikel(), QStringLiteral("17095"));
    EXPECT_FALSE(s.Frame1[1]->isHidden());
    EXPECT_EQ(haupt.infoLabel, QString());

    // Without the separator, the separator article field changes from 17095 to 17096.
    s.Systemtrenner[0]->click();
    EXPECT_EQ(trenner(), 0);
    EXPECT_EQ(trennerArtikel(), QStringLiteral("17096"));

    // Leaving option 3 for option 2 drops the separator and hides its choice.
    s.NachspeiseOpt[2]->click();
    EXPECT_EQ(artikel(), QStringLiteral("23770"));
    EXPECT_EQ(trenner(), 0);
    EXPECT_EQ(trennerArtikel(), QStringLiteral(" "));
    EXPECT_TRUE(s.Frame1[1]->isHidden());
    EXPECT_TRUE(s.Label3->isHidden());

    // Options 1 and 4 each set their own info text in the main window.
    s.NachspeiseOpt[1]->click();
    EXPECT_EQ(artikel(), QStringLiteral("23760"));
    EXPECT_EQ(haupt.infoLabel, LadeText(2146));
    s.NachspeiseOpt[4]->click();
    EXPECT_EQ(artikel(), QStringLiteral("23752"));
    EXPECT_EQ(haupt.infoLabel, LadeText(2149));
    EXPECT_TRUE(meldungen.boxen.isEmpty()) << protokoll().join(QLatin1Char(' ')).toStdString();
}

TEST_F(Form104Test, KeinPassenderNachspeiseautomatFaelltAufKeineZurueck)
{
    // A supply pressure of 0.5, below the fixture's 1.5, leaves no automat that fits. Choosing
    // option 3 then gives message 2371 and returns to option 0 with all make-up and separator
    // values cleared.
    d->m_r_pVordruck.m_Value = 0.5;
    Nachspeisung(1);
    auto& s = zeige<Form104>();
    s.NachspeiseOpt[3]->click();
    EXPECT_EQ(protokoll(), QStringList{QStringLiteral("4:2371()")});
    EXPECT_TRUE(s.NachspeiseOpt[0]->isChecked());
    EXPECT_EQ(d->m_Zub_Nachspeisung.m_Value.toLong(), 0);
    EXPECT_EQ(artikel(), QStringLiteral(" "));
    EXPECT_EQ(anzahl(), 0);
    EXPECT_EQ(trenner(), 0);
    EXPECT_EQ(trennerArtikel(), QStringLiteral(" "));
    EXPECT_TRUE(s.Frame1[1]->isHidden());
    EXPECT_EQ(haupt.infoLabel, QString());
}

TEST_F(Form104Test, KappenventileJeErzeugerUndSammelleitung)
{
    // Total protection, one generator: no generator rows, no collecting line.
    {
        // Label4 holds the counts and Label5 the descriptions. Row 0 is the system vessel and rows
        // 1 to 6 are the generators.
        auto& s = zeige<Form104>();
        EXPECT_EQ(s.Label4[0]->text(), QStringLiteral("1"));
        EXPECT_EQ(Text(s.Label2[0]), QStringLiteral("Behälter Anlage:"));
        EXPECT_FALSE(s.Label5[0]->text().trimmed().isEmpty());
        for (size_t i = 1; i <= 6; ++i)
            EXPECT_EQ(s.Label4[i]->text(), QStringLiteral(" ")) << i;
        EXPECT_TRUE(s.Label1[6]->isHidden());
        EXPECT_TRUE(s.Label1[7]->isHidden());
        entlade();
    }
    // Two generators: a cap valve each and the collecting line.
    {
        // Erzeuger overwrites all six outputs, so the single generator of the previous block does
        // not carry over.
        Erzeuger({200, 300});
        auto& s = zeige<Form104>();
        EXPECT_EQ(s.Label4[1]->text(), QStringLiteral("1"));
        EXPECT_EQ(s.Label4[2]->text(), QStringLiteral("1"));
        EXPECT_EQ(s.Label4[3]->text(), QStringLiteral(" "));
        EXPECT_FALSE(s.Label5[2]->text().trimmed().isEmpty());
        EXPECT_EQ(Text(s.Label1[7]), QStringLiteral("Nennweite DN 25"));
        EXPECT_EQ(Text(s.Label1[6]), QStringLiteral("Ausdehnungssammelleitung:"));
        entlade();
    }
    // Single protection: generators with water content have the cap valve of their own vessel.
    {
        // Generator 2 has no output and gets no cap valve. Generators 1 and 3 get the cap valve of
        // their own vessel: 24125 for 40206 and 24120 for 40201.
        Erzeuger({200, 0, 300});
        d->m_Sicherung.m_Value = 1;
        d->m_KesselVol_m_value(1, 500);
        d->m_KesselVol_m_value(3, 300);
        d->m_Einzel_GefässArtNr_m_value(1, QStringLiteral("40206"));
        d->m_Einzel_GefässArtNr_m_value(3, QStringLiteral("40201"));
        auto& s = zeige<Form104>();
        EXPECT_EQ(s.Label4[1]->text(), QStringLiteral("1"));
        EXPECT_EQ(s.Label4[2]->text(), QStringLiteral(" "));
        EXPECT_EQ(s.Label4[3]->text(), QStringLiteral("1"));
        EXPECT_EQ(d->m_Zub_KappV_Erz_ArtNr_m_value(1), QStringLiteral("24125"));
        EXPECT_EQ(d->m_Zub_KappV_Erz_ArtNr_m_value(3), QStringLiteral("24120"));
        EXPECT_NE(s.Label5[1]->text(), s.Label5[3]->text());
        EXPECT_TRUE(meldungen.boxen.isEmpty()) << protokoll().join(QLatin1Char(' ')).toStdString();
    }
}

// Single protection where the vessel page found no vessel for generators 1 and 3: the page says
// which vessels are missing, once each, instead of a cap valve it cannot look up, and lists them
// so; generator 2 keeps its cap valve.
TEST_F(Form104Test, FehlendesEinzelgefaessWirdGenanntNichtSeinKappenventil)
{
    Erzeuger({250, 150, 100});
    d->m_Sicherung.m_Value = 1;
    d->m_KesselVol_m_value(1, 150);
    d->m_KesselVol_m_value(2, 100);
    d->m_KesselVol_m_value(3, 80);
    d->m_Einzel_GefässArtNr_m_value(1, QStringLiteral(" "));
    d->m_Einzel_GefässArtNr_m_value(2, QStringLiteral("40201"));
    d->m_Einzel_GefässArtNr_m_value(3, QStringLiteral(" "));
    auto& s = zeige<Form104>();
    // One message per generator without a vessel, carrying that generator's number.
    EXPECT_EQ(protokoll(), (QStringList{QStringLiteral("4:3830(1)"), QStringLiteral("4:3830(3)")}));
    for (size_t i : {1, 3}) {
        EXPECT_EQ(s.Label4[i]->text(), QStringLiteral(" ")) << i;
        EXPECT_EQ(Text(s.Label5[i]), QStringLiteral("kein Ausdehnungsgefäß ausgelegt")) << i;
        // Trimmed, so an article stored as a single space counts as empty.
        EXPECT_EQ(d->m_Zub_KappV_Erz_ArtNr_m_value(static_cast<int16_t>(i)).trimmed(), QString()) << i;
    }
    EXPECT_EQ(s.Label4[2]->text(), QStringLiteral("1"));
    EXPECT_EQ(d->m_Zub_KappV_Erz_ArtNr_m_value(2), QStringLiteral("24120"));
}

// The demo catalogue with the 80 l vessel of group 19 naming a cap valve it does not hold.
class Form104FehlendesKappenventil : public Form104Test {
protected:
    // Set in the constructor so it is in place when SetUp builds the article catalogue.
    Form104FehlendesKappenventil()
    {
        artikelSql = QStringLiteral("UPDATE [Grunddaten Gefäße] SET [Art Nr Kappenventil] = '24199' WHERE [Art Nr] = '41906'");
    }
};

TEST_F(Form104FehlendesKappenventil, FehlenderArtikelGibtLeereZelleUndMeldungNurOhneHost)
{
    // The same design in each host mode, and only the message depends on the mode.
    for (int modus : {0, 1, 2}) {
        SCOPED_TRACE(modus);
        zustand().TyvoModus = modus;
        meldungen.leeren();
        d->m_GefaessGruppe.m_Value = 19;
        d->m_GefaessArtNr.m_Value = QStringLiteral("41906");
        auto& s = zeige<Form104>();
        // The vessel's cap valve article is stored even though the catalogue has no entry for it,
        // leaving the count at 1 and the description empty.
        EXPECT_EQ(d->m_Zub_KappV_Beh_ArtNr.m_Value.toString(), QStringLiteral("24199"));
        EXPECT_EQ(s.Label4[0]->text(), QStringLiteral("1"));
        EXPECT_TRUE(s.Label5[0]->text().trimmed().isEmpty());
        // Message 2361 naming the missing article appears only in mode 0.
        EXPECT_EQ(protokoll(), modus == 0 ? QStringList{QStringLiteral("4:2361(24199)")} : QStringList{});
        entlade();
    }
}

}  // namespace
