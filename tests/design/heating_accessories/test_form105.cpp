/*
 * Tests the Form105 page of the separator accessories through the Heizseitenfixture. Each test
 * fills the design object d and shows the page with zeige105, which installs a DialogRecorder so
 * that sub-dialogs only log themselves. It then checks widgets, the article numbers read back
 * through Schlammabscheiderauslegung, and the entries in protokoll and meldungen. The recorder
 * shares the test's dialoge list and the main window stub, so each entry also records the three
 * bottom-button states at the moment the dialog was requested. beiWahl lets a test play the part
 * of a choice made in the grid dialog.
 */
#include <QComboBox>
#include <QRadioButton>
#include <QToolButton>

#include "Heizseitenfixture.h"
#include "Testobjekte.h"
#include "base/AllgFunktionen.h"
#include "base/Programmzustand.h"
#include "design/heating_accessories/Schlammabscheider.h"
#include "design/heating_accessories/forms/Form104.h"
#include "design/heating_accessories/forms/Form105.h"
#include "support/QStringAusgabe.h"

namespace {

// Records the dialogs the page opens and what the bottom buttons showed meanwhile.
struct DialogRecorder : Form105::Dialoge {
    // protokoll and haupt are references into the fixture, so they must outlive the recorder; the
    // recorder itself is handed to the page as a unique_ptr.
    DialogRecorder(QStringList& p, TestHauptfenster& h, std::function<void()> wahl = {})
        : protokoll(p), haupt(h), beiWahl(std::move(wahl)) {}
    // Logs first and then runs beiWahl, so a test can write an article into d as the real grid
    // dialog would before the page reloads its view.
    void Schlammabscheiderwahl(int16_t index) override
    {
        notiere(QStringLiteral("wahl %1").arg(index));
        if (beiWahl)
            beiWahl();
    }
    void SchlammabscheiderJeErzeuger() override { notiere(QStringLiteral("je Erzeuger")); }
    void Entlüftung(int16_t familie) override { notiere(QStringLiteral("entlüftung %1").arg(familie)); }
    // With all three knöpfe at 0, a choice for index 1 is logged as "wahl 1 [000]".
    void notiere(const QString& was)
    {
        protokoll << QStringLiteral("%1 [%2%3%4]").arg(was).arg(haupt.knöpfe[0]).arg(haupt.knöpfe[1]).arg(haupt.knöpfe[2]);
    }
    QStringList& protokoll;
    TestHauptfenster& haupt;
    std::function<void()> beiWahl;
};

class Form105Test : public Heizseitenfixture {
protected:
    // The recorder is installed only after zeige has returned, so it sees only dialog calls made
    // after that point, such as clicks in the test body.
    Form105& zeige105()
    {
        auto& s = zeige<Form105>();
        s.SetzeDialoge(std::make_unique<DialogRecorder>(dialoge, haupt, beiWahl));
        return s;
    }
    // Builds a fresh accessor over *d on each call, so every read reflects what the page has
    // stored up to that moment.
    Schlammabscheiderauslegung schlamm() { return Schlammabscheiderauslegung(*d); }
    QStringList dialoge;
    std::function<void()> beiWahl;
};

// The demo catalogue with an insulation shell that lost its short text.
class Form105LeererKurztext : public Form105Test {
protected:
    // The fixture's artikelSql is set in the constructor so that it is in place before any test
    // body runs.
    Form105LeererKurztext() { artikelSql = QStringLiteral("UPDATE ARTIKEL SET arKurztext1 = '' WHERE arArtikelnr = '34003'"); }
};

// isHidden checks only whether the widget was hidden explicitly, whereas isVisible would also be
// false for every child of a page that is not on screen.
bool Sichtbar(const QWidget* w)
{
    return !w->isHidden();
}

TEST_F(Form105Test, OhneAbscheiderNurDieAuswahl)
{
    auto& s = zeige105();
    EXPECT_TRUE(s.Option1[0]->isChecked());
    // The object name tells which widget failed.
    for (QWidget* w : std::initializer_list<QWidget*>{s.Label2[1], s.Label2[2], s.Command3, s.Command1, s.SchlammLabel1, s.SchlammIsoCombo})
        EXPECT_FALSE(Sichtbar(w)) << w->objectName().toStdString();
    EXPECT_EQ(s.Label5->text(), QStringLiteral("kein Vorlagebehälter benötigt"));
    EXPECT_EQ(s.Label1[3]->text(), QStringLiteral("- MAG Heizungsanlage -"));
    EXPECT_EQ(s.Label3->text(), QString());
    EXPECT_TRUE(s.Option1[2]->isEnabled());
    EXPECT_TRUE(meldungen.boxen.isEmpty());
}

// A central arrangement, 80 mm insulation stored as index 2 and 250 kW in total: loading picks
// 32003 with shell 34003 and maps index 2 to 1.
TEST_F(Form105LeererKurztext, LadenLegtDenFehlendenZentralenAbscheiderAus)
{
    d->m_Leist_ges.m_Value = 250.0;
    d->m_Zub_Schlamm_Anordnung.m_Value = VbVariant::integer(1);
    d->m_Zub_SchlammIso.m_Value = VbVariant::integer(2);
    d->m_Zub_Vorlagebeh_ArtNr.m_Value = QStringLiteral("44001");
    zustand().TyvoModus = 2;
    auto& s = zeige105();
    EXPECT_EQ(schlamm().Artikel(1), QStringLiteral("32003"));
    EXPECT_EQ(schlamm().IsoArtikel(1), QStringLiteral("34003"));
    EXPECT_EQ(d->m_Zub_SchlammIso.m_Value.toLong(), 1) << "insulation 2 becomes 80 mm";
    EXPECT_TRUE(Sichtbar(s.SchlammLabel1));
    EXPECT_FALSE(s.SchlammLabel1->text().trimmed().isEmpty());
    EXPECT_FALSE(s.Label5->text().trimmed().isEmpty());
    EXPECT_EQ(s.SchlammIsoCombo->currentIndex(), 1);
    // The insulation shell has no short text: the page says so also for the host.
    EXPECT_EQ(protokoll(), QStringList{QStringLiteral("4:2361(34003)")});
    EXPECT_EQ(s.SchlammIsoCombo->itemText(1), QStringLiteral("80 mm"));
}

// Three generators of 2000 kW each, 6000 kW in total: choosing central logs one message with the
// power and generator count, then switches to one 32009 per generator.
TEST_F(Form105Test, ZentralZuGrossWirdBeimKlickJeErzeugerAusgelegt)
{
    Erzeuger({2000, 2000, 2000});
    d->m_Leist_ges.m_Value = 6000.0;
    auto& s = zeige105();
    s.Option1[1]->click();
    EXPECT_EQ(protokoll(), QStringList{QStringLiteral("4:2370(6000,3)")});
    EXPECT_TRUE(s.Option1[2]->isChecked());
    EXPECT_EQ(schlamm().Anordnung(), 2);
    for (int16_t i = 1; i <= 3; ++i)
        EXPECT_EQ(schlamm().Artikel(i), QStringLiteral("32009")) << i;
    EXPECT_TRUE(Sichtbar(s.Command1));
    EXPECT_FALSE(Sichtbar(s.SchlammLabel1));
}

// When the oversize central arrangement is found while loading rather than on a click, the
// arrangement also becomes 2, but slot 1 is only left blank (" ") and no per-generator articles
// are checked here.
TEST_F(Form105Test, ZentralZuGrossBeimLadenBleibtLeer)
{
    Erzeuger({2000, 2000, 2000});
    d->m_Leist_ges.m_Value = 6000.0;
    d->m_Zub_Schlamm_Anordnung.m_Value = VbVariant::integer(1);
    auto& s = zeige105();
    EXPECT_EQ(protokoll(), QStringList{QStringLiteral("4:2370(6000,3)")});
    EXPECT_TRUE(s.Option1[2]->isChecked());
    EXPECT_EQ(schlamm().Anordnung(), 2);
    EXPECT_EQ(schlamm().Artikel(1), QStringLiteral(" "));
}

// The per-generator arrangement keeps the stored 32010 in slot 1 and fills only the empty slot 2,
// here with 32003 for 200 kW.
TEST_F(Form105Test, JeErzeugerLaedtNurFehlendeNach)
{
    Erzeuger({100, 200});
    d->m_Zub_Schlamm_Anordnung.m_Value = VbVariant::integer(2);
    d->m_Zub_Schlamm_ArtNr_m_value(1, QStringLiteral("32010"));
    zeige105();
    EXPECT_EQ(schlamm().Artikel(1), QStringLiteral("32010"));
    EXPECT_EQ(schlamm().Artikel(2), QStringLiteral("32003"));
}

TEST_F(Form105Test, KeinAbscheiderLeertOhneMeldung)
{
    d->m_Leist_ges.m_Value = 250.0;
    d->m_Zub_Schlamm_Anordnung.m_Value = VbVariant::integer(1);
    d->m_Zub_Schlamm_ArtNr_m_value(1, QStringLiteral("32003"));
    d->m_Zub_SchlammIso_ArtNr_m_value(1, QStringLiteral("34003"));
    d->m_p_SV.m_Value = 20.0;
    auto& s = zeige105();
    // Messages from loading are cleared, so the check below covers only the click.
    meldungen.leeren();
    s.Option1[0]->click();
    EXPECT_EQ(schlamm().Artikel(1), QStringLiteral(" "));
    EXPECT_EQ(schlamm().IsoArtikel(1), QStringLiteral(" "));
    EXPECT_TRUE(meldungen.boxen.isEmpty());
    EXPECT_FALSE(Sichtbar(s.Command1));
}

// Switching the insulation off clears the shell article; switching it back on derives 34007 again
// from the separator 32007.
TEST_F(Form105Test, IsolierungKeineUndWieder80mm)
{
    d->m_Leist_ges.m_Value = 500.0;
    d->m_Zub_Schlamm_Anordnung.m_Value = VbVariant::integer(1);
    d->m_Zub_Schlamm_ArtNr_m_value(1, QStringLiteral("32007"));
    d->m_Zub_SchlammIso_ArtNr_m_value(1, QStringLiteral("34007"));
    auto& s = zeige105();
    // After setting the index, the handler is called directly.
    s.SchlammIsoCombo->setCurrentIndex(0);
    s.SchlammIsoCombo_Click();
    EXPECT_EQ(d->m_Zub_SchlammIso.m_Value.toLong(), 0);
    EXPECT_EQ(schlamm().IsoArtikel(1), QStringLiteral(" "));
    s.SchlammIsoCombo->setCurrentIndex(1);
    s.SchlammIsoCombo_Click();
    EXPECT_EQ(d->m_Zub_SchlammIso.m_Value.toLong(), 1);
    EXPECT_EQ(schlamm().IsoArtikel(1), QStringLiteral("34007"));
    EXPECT_TRUE(meldungen.boxen.isEmpty()) << protokoll().join(QLatin1Char(' ')).toStdString();
}

TEST_F(Form105Test, SperrenOhneErzeugerUndFuerHostprojekte)
{
    // With no generators, only the per-generator option is disabled; the inner block ends with
    // entlade so that the reference s is not used after the page is unloaded.
    Erzeuger({});
    {
        auto& s = zeige105();
        EXPECT_FALSE(s.Option1[2]->isEnabled());
        EXPECT_TRUE(s.Option1[1]->isEnabled());
        entlade();
    }
    // With this flag set, every option and Command3 are disabled while Command2[0] stays usable.
    zustand().AktProjektArtErstellung = 1;
    Erzeuger({100});
    auto& s = zeige105();
    for (QRadioButton* r : s.Option1)
        EXPECT_FALSE(r->isEnabled());
    EXPECT_FALSE(s.Command3->isEnabled());
    EXPECT_TRUE(s.Command2[0]->isEnabled());
}

// Three dialogs in a row: the central grid, venting family 2, then per generator after the switch.
// The buttons read 0 during each dialog and 1 afterwards, and save and load each run three times,
// once per dialog.
TEST_F(Form105Test, DialogeZwischenVersteckenKnoepfen)
{
    Erzeuger({100, 200});
    d->m_Zub_Schlamm_Anordnung.m_Value = VbVariant::integer(1);
    d->m_Leist_ges.m_Value = 300.0;
    // Plays the grid's choice of 32007, which makes the page add the matching shell 34007 and show
    // the insulation combo.
    beiWahl = [this] { d->m_Zub_Schlamm_ArtNr_m_value(1, QStringLiteral("32007")); };
    auto& s = zeige105();
    s.Command1->click();
    EXPECT_EQ(schlamm().Artikel(1), QStringLiteral("32007"));
    EXPECT_EQ(schlamm().IsoArtikel(1), QStringLiteral("34007"));
    EXPECT_TRUE(Sichtbar(s.SchlammIsoCombo));
    s.Command2[2]->click();
    EXPECT_EQ(s.ArtEntlüfter, 2);
    s.Option1[2]->click();
    s.Command1->click();
    EXPECT_EQ(dialoge, (QStringList{QStringLiteral("wahl 1 [000]"), QStringLiteral("entlüftung 2 [000]"),
                                    QStringLiteral("je Erzeuger [000]")}));
    EXPECT_EQ(haupt.knöpfe, (std::array<int, 3>{1, 1, 1}));
    EXPECT_EQ(haupt.gespeichert, 3);
    EXPECT_EQ(haupt.geladen, 3);
}

// Unloading sets m_IstAusgelegt even when nothing on the page was changed.
TEST_F(Form105Test, JedesEntladenMarktAlsAusgelegt)
{
    d->m_IstAusgelegt.m_Value = false;
    auto& s = zeige105();
    EXPECT_EQ(s.ArtEntlüfter, 0);
    entlade();
    EXPECT_TRUE(d->m_IstAusgelegt.m_Value.toBool());
}

// For a cooling project, the page works on haupt.anderes instead of d: it shows the cooling title
// and text 639, hides the vessel label, and writes 32003 into the other object.
TEST_F(Form105Test, KaelteZeigtTitelUndHinweisOhneVorlagebehaelter)
{
    auto kälte = std::make_shared<KälteTestobjekt>();
    ASSERT_EQ(kälte->Init(), 0);
    kälte->m_TerminateMitUpdate = false;
    kälte->m_p_SV.m_Value = 3.0;
    kälte->m_Leist_ges.m_Value = 250.0;
    kälte->leistung[1] = 250;
    kälte->m_Zub_Schlamm_Anordnung.m_Value = VbVariant::integer(1);
    haupt.anderes = kälte;
    zustand().Projektart = QStringLiteral("Kü");
    auto& s = zeige105();
    EXPECT_EQ(s.Label1[3]->text(), QStringLiteral("- Kälteanlage -"));
    EXPECT_EQ(s.Label3->text(), LadeText(639));
    EXPECT_FALSE(Sichtbar(s.Label5));
    EXPECT_FALSE(Sichtbar(s.Label2[0]));
    EXPECT_TRUE(s.Option1[2]->isEnabled());
    // lese reads a named property of the other object, with its index arguments.
    EXPECT_EQ(kälte->lese(QStringLiteral("m_Zub_Schlamm_ArtNr_m_value"), {VbVariant::integer(1)}).toString(), QStringLiteral("32003"));
    entlade();
    EXPECT_TRUE(kälte->m_IstAusgelegt.m_Value.toBool());
}

}  // namespace

// The demo catalogue without intermediate vessels.
class Form105OhneVorlagebehaelter : public Form105Test {
protected:
    Form105OhneVorlagebehaelter()
    {
        artikelSql = QStringLiteral("DELETE FROM [Grunddaten Gefäße] WHERE [Art Gr Berechn Prg] = 40");
    }
};

// Page 104 designs the accessories at 105/85 °C, where the vessel needs an intermediate vessel,
// and the catalogue has none: page 105 says it is needed and was not designed, not that none is
// needed; at 70/50 °C none is needed.
TEST_F(Form105OhneVorlagebehaelter, SagtWasAusDemVorlagebehaelterWurde)
{
    // The text Label5 is expected to show, and the message ids that page 104 is expected to log at
    // the given flow and return temperatures.
    struct Fall {
        double vorlauf, rücklauf;
        QString text;
        QStringList meldungen;
    };
    const Fall fälle[] = {
        {105, 85, QStringLiteral("Vorlagebehälter nicht ausgelegt"), {QStringLiteral("4:2355")}},
        {70, 50, QStringLiteral("kein Vorlagebehälter benötigt"), {}},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.vorlauf);
        d->m_Temp_V.m_Value = f.vorlauf;
        d->m_Temp_R.m_Value = f.rücklauf;
        zeige<Form104>();
        QStringList ids;
        // Cuts everything from the first '(' on, so only the ids are compared; for example
        // "4:2370(6000,3)" becomes "4:2370".
        for (const QString& p : protokoll())
            ids << p.section(QLatin1Char('('), 0, 0);
        EXPECT_EQ(ids, f.meldungen);
        // Page 104's messages are cleared so that they do not carry over into the next case.
        meldungen.boxen.clear();
        entlade();
        auto& s = zeige105();
        EXPECT_EQ(s.Label5->text(), f.text);
        entlade();
    }
}
