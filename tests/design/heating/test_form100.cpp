/*
 * Checks the first heating page, Form100. Loading shows the stored heating kind, plant kind and
 * protection. Clicking an option stores its index and clears the calculated and designed flags.
 * Projects made for the host lock all options, and host modes preset choices and compare inputs
 * only on the first visit. The Seite100 fixture writes a known record into h() before each test.
 * Each test shows the page with Zeige<Form100>() and reads results from h(), from haupt's knöpfe
 * and panel texts, and from austausch's compare counter.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QRadioButton>

#include "Seitenfixture.h"
#include "design/heating/GlobDatenHeizung.h"
#include "design/heating/forms/Form100.h"
#include "base/AllgFunktionen.h"
#include "base/Programmzustand.h"
#include "support/Fristen.h"

namespace {

class Seite100 : public Heizungsseiten {
protected:
    // All three choices start at index 1 and both flags start true, so a test that sees them
    // cleared knows a click or a host preset did it.
    void SetUp() override
    {
        Heizungsseiten::SetUp();
        GlobDatenHeizung& g = h();
        g.m_Beheiz.m_Value = 1;
        g.m_Anlage.m_Value = 1;
        g.m_Sicherung.m_Value = 1;
        g.m_Leist_1.m_Value = 100;
        g.m_KesselVol_1.m_Value = 20;
        g.m_KesselVol_2.m_Value = 30;  // no output: its content goes
        g.m_Wasservorlage.m_Value = 12;
        g.m_IstBerechnet.m_Value = true;
        g.m_IstAusgelegt.m_Value = true;
        // Each character of knöpfe is read as one navigation button's state; the tests check for
        // '0' and '1'.
        haupt->knöpfe = QStringLiteral("111");
    }
    // The six radio buttons, two per group in group order, used for the enabled checks.
    std::array<QRadioButton*, 6> Optionen() const
    {
        return {s->ArtderBeheizungOption[0],    s->ArtderBeheizungOption[1],    s->ArtderAnlageOption[0],
                s->ArtderAnlageOption[1],       s->AnlagenabsicherungOption[0], s->AnlagenabsicherungOption[1]};
    }
    Form100* s = nullptr;
};

}  // namespace

TEST_F(Seite100, LoadingShowsTheStoredChoices)
{
    s = Zeige<Form100>();
    EXPECT_TRUE(s->ArtderBeheizungOption[1]->isChecked());
    EXPECT_TRUE(s->ArtderAnlageOption[1]->isChecked());
    EXPECT_TRUE(s->AnlagenabsicherungOption[1]->isChecked());
    EXPECT_TRUE(h().m_IstBerechnet.m_Value.toBool());
    EXPECT_TRUE(h().m_IstAusgelegt.m_Value.toBool());
    EXPECT_EQ(h().m_KesselVol_1.m_Value, 20);
    EXPECT_EQ(h().m_KesselVol_2.m_Value, 0);
    for (QRadioButton* o : Optionen())
        EXPECT_TRUE(o->isEnabled());
    // The project line pads the label with spaces before the project number set in
    // HeizungsDatenbank::SetUp.
    EXPECT_EQ(s->Titel->text(), QStringLiteral("- MAG Heizungsanlage -"));
    EXPECT_EQ(s->Projektnummer->text(), QStringLiteral("Projektnummer:     H-1"));
    EXPECT_EQ(haupt->panel1, QStringLiteral("Auslegung in Anlehnung an DIN EN 12828, Juni 2003"));
    EXPECT_FALSE(s->Logo->pixmap().isNull());
    EXPECT_EQ(haupt->knöpfe, QStringLiteral("111"));
    // Unloading empties panel1 again.
    s->Unload();
    EXPECT_EQ(haupt->panel1, QString());
}

TEST_F(Seite100, EveryChoiceMarksTheRecordNotCalculated)
{
    s = Zeige<Form100>();
    struct Fall {
        QRadioButton* option;
        conOptButtAdodb* wert;
        int index;
    };
    const Fall fälle[] = {{s->ArtderBeheizungOption[0], &h().m_Beheiz, 0},
                          {s->ArtderAnlageOption[0], &h().m_Anlage, 0},
                          {s->AnlagenabsicherungOption[0], &h().m_Sicherung, 0}};
    for (const Fall& f : fälle) {
        h().m_IstBerechnet.m_Value = true;
        h().m_IstAusgelegt.m_Value = true;
        // Each group's index-0 option differs from the stored 1, so the click is a real change.
        f.option->click();
        EXPECT_EQ(f.wert->m_Value, f.index);
        EXPECT_FALSE(h().m_IstBerechnet.m_Value.toBool());
        EXPECT_FALSE(h().m_IstAusgelegt.m_Value.toBool());
    }
    // Total protection clears every content.
    EXPECT_EQ(h().m_KesselVol_1.m_Value, 0);
}

// Clicking single protection copies the total output into generator 1 only when the earlier
// protection was not single and no generator has an output.
TEST_F(Seite100, SingleProtectionTakesTheTotalOutputOnlyWithoutGeneratorOutputs)
{
    struct Fall {
        const char* name;
        double leistung2;
        int vorher;
        double leist1Danach;
    };
    const Fall fälle[] = {
        {"no output yet: generator 1 takes the total", 0, 0, 250},
        {"an output entered: nothing copied", 40, 0, 0},
        {"single already: nothing copied", 0, 1, 0},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        // Set before Zeige so the page loads with this earlier protection.
        h().m_Sicherung.m_Value = f.vorher;
        h().m_Leist_1.m_Value = 0;
        h().m_Leist_2.m_Value = f.leistung2;
        h().m_Leist_ges.m_Value = 250;
        s = Zeige<Form100>();
        // Set after loading so that only the click can clear this content.
        h().m_KesselVol_2.m_Value = 15;
        s->AnlagenabsicherungOption[1]->click();
        EXPECT_EQ(h().m_Sicherung.m_Value, 1);
        EXPECT_EQ(h().m_Leist_1.m_Value, f.leist1Danach);
        // Single protection keeps the contents of generators with output.
        EXPECT_EQ(h().m_KesselVol_2.m_Value, f.leistung2 > 0 ? 15 : 0);
        s->Unload();
        Ereignisse();
    }
}

TEST_F(Seite100, ProjectMadeForTheHostIsLocked)
{
    // Both creation kinds lock all six options.
    for (int art : {1, 2}) {
        zustand().AktProjektArtErstellung = art;
        s = Zeige<Form100>();
        for (QRadioButton* o : Optionen())
            EXPECT_FALSE(o->isEnabled());
        EXPECT_EQ(h().m_Beheiz.m_Value, 1);  // outside host mode the stored choices stand
        s->Unload();
        Ereignisse();
    }
}

// Rows per mode: mode 1 presets without comparing. Mode 2 compares once, keeps the record when
// inputs are unchanged, and on changed inputs clears both flags and the reserve.
TEST_F(Seite100, HostModesPresetTheChoices)
{
    struct Fall {
        int modus;
        bool geändert;
        int beheizung;
        int absicherung;
        double reserve;
        bool berechnet;
        int vergleiche;
    };
    const Fall fälle[] = {
        {1, true, 0, 0, 12, true, 0},   // mode 1 compares nothing
        {2, false, 1, 0, 12, true, 1},  // unchanged inputs keep the record
        {2, true, 0, 1, 0, false, 1},   // changed inputs: not calculated, no reserve
    };
    for (const Fall& f : fälle) {
        // Trace key: mode times ten plus the changed flag, so mode 2 with changed inputs shows 21.
        SCOPED_TRACE(f.modus * 10 + f.geändert);
        h().m_Wasservorlage.m_Value = 12;
        h().m_IstBerechnet.m_Value = true;
        h().m_IstAusgelegt.m_Value = true;
        zustand().TyvoModus = f.modus;
        // Set again each row because a mode-2 visit is expected to clear it.
        zustand().TyvoVorgabenPrüfen = true;
        zustand().TyvoDaten.Beheizungsart = static_cast<int16_t>(f.beheizung);
        zustand().TyvoDaten.Anlagenabsicherung = static_cast<int16_t>(f.absicherung);
        austausch.geändert = f.geändert;
        austausch.vergleiche = 0;
        haupt->knöpfe = QStringLiteral("111");
        s = Zeige<Form100>();
        EXPECT_EQ(austausch.vergleiche, f.vergleiche);
        EXPECT_EQ(h().m_Beheiz.m_Value, f.beheizung);
        EXPECT_EQ(h().m_Sicherung.m_Value, f.absicherung);
        // The host presets always force plant kind 0 and its option.
        EXPECT_EQ(h().m_Anlage.m_Value, 0);
        EXPECT_TRUE(s->ArtderAnlageOption[0]->isChecked());
        EXPECT_EQ(h().m_Wasservorlage.m_Value, f.reserve);
        EXPECT_EQ(h().m_IstBerechnet.m_Value.toBool(), f.berechnet);
        EXPECT_EQ(h().m_IstAusgelegt.m_Value.toBool(), f.berechnet);
        EXPECT_EQ(haupt->knöpfe[1], QLatin1Char('0'));  // no way back
        EXPECT_EQ(zustand().TyvoVorgabenPrüfen, f.modus == 1);  // only mode 2 compares
        // A second visit in the same run compares nothing.
        s->Unload();
        Ereignisse();
        // After the first visit in mode 2 the check flag is false, so the second Zeige must not
        // compare. In mode 1 nothing is compared either way.
        austausch.vergleiche = 0;
        s = Zeige<Form100>();
        EXPECT_EQ(austausch.vergleiche, 0);
        s->Unload();
        Ereignisse();
    }
}

TEST_F(Seite100, EnterGoesToTheChosenOptionOfTheNextGroup)
{
    s = Zeige<Form100>();
    haupt->seitenbereich.activateWindow();
    // The window must be active before focusWidget reports the page's widgets, so the test waits
    // for that first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&haupt->seitenbereich, HängerMs));
    s->ArtderBeheizungOption[1]->setFocus();
    QTest::keyClick(s->ArtderBeheizungOption[1], Qt::Key_Return);
    // Enter skips to the checked option of the next group, not to its first button.
    EXPECT_EQ(QApplication::focusWidget(), s->ArtderAnlageOption[1]);
    QTest::keyClick(s->ArtderAnlageOption[1], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), s->AnlagenabsicherungOption[1]);
    EXPECT_TRUE(h().m_IstBerechnet.m_Value.toBool());  // moving is no choice
}
