/*
 * Drives page 600 of the solar design in a real main window and checks what it shows, stores and
 * reports. Each test seeds a Solarparameter row for project S-1 through zeile and opens the page
 * with SolarSeite::Öffnen. It then acts through widgets, key presses or the dialog hook and reads
 * the results back from the shared g_solardat object, the widgets, the button bar and the recorded
 * message boxes. Protokoll and Buttons turn those results into short strings, so one comparison
 * covers several of them. Tests that loop over cases call Schließen before each new Öffnen.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include <algorithm>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTemporaryDir>
#include <QToolButton>

#include "base/AllgFunktionen.h"
#include "base/Programmzustand.h"
#include "design/solar/GlobDatenSolar.h"
#include "design/solar/forms/Form600.h"
#include "design/solar/forms/Form600a.h"
#include "design/solar/forms/Form600b.h"
#include "design/solar/forms/Form600c.h"
#include "shell/Datenobjekte.h"
#include "shell/MDIForm1Testzugriff.h"
#include "shell/forms/MDIForm1.h"
#include "support/Datenobjektdatenbanken.h"
#include "support/MeldungsRecorder.h"
#include "support/Programmordner.h"
#include "support/Fristen.h"

namespace {

// Runs ten rounds of posted events and flushes deferred deletions each time. Widgets handed to
// deleteLater are then really gone, and chains of events posted by earlier events have settled
// before the test reads any state.
void Ereignisse()
{
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Valve pressures for areas up to 20 m²: 3, 4, 6, 7, 8, 10 bar; up to 50 m²: 3, 4, 6 bar.
const QStringList ventile = {
    QStringLiteral("CREATE TABLE SiVSolaranlagen (Druck REAL, Kollektorfläche INTEGER, [Art Nr] TEXT)"),
    QStringLiteral("INSERT INTO SiVSolaranlagen VALUES (3, 50, '25030'), (4, 50, '25040'), (6, 50, '25060'), "
                   "(7, 20, '25070'), (8, 20, '25080'), (10, 20, '25100')"),
};

// A row of Solarparameter for project S-1: the values of a new project, changed by the columns given.
QString zeile(const QStringList& spalten, const QStringList& werte)
{
    // Starts from the columns a new project row carries. A given column replaces its default in
    // place and an unknown one is appended, so zeile({"Wasservorlage"}, {"12"}) still yields
    // eleven columns, with 12 where 3 stood. Values go into the SQL unquoted, and werte must be at
    // least as long as spalten.
    QList<QPair<QString, QString>> z = {
        {"AnordnungMAG Zulaufseitig Pumpe", "1"}, {"AnordnungMAG Druckseitig Pumpe", "0"},
        {"Frostschutzzusatz", "40"}, {"p statisch", "1.5"}, {"p dynamisch", "0"}, {"p Sicherheitsventil", "6"},
        {"Wasservorlage", "3"}, {"Kollektorvolumen", "0.6"}, {"VolRohreUeberWTGesamt", "1.5"},
        {"IstBerechnet", "0"}, {"IstAusgelegt", "0"}};
    for (qsizetype i = 0; i < spalten.size(); ++i) {
        auto it = std::find_if(z.begin(), z.end(), [&](const auto& p) { return p.first == spalten[i]; });
        if (it != z.end())
            it->second = werte[i];
        else
            z.append({spalten[i], werte[i]});
    }
    QStringList s, w;
    for (const auto& [spalte, wert] : z) {
        s << QStringLiteral("[%1]").arg(spalte);
        w << wert;
    }
    // Column names are bracketed because several of them contain spaces.
    return QStringLiteral("INSERT INTO Solarparameter ([Projekt Nr], %1) VALUES ('S-1', %2)")
        .arg(s.join(QStringLiteral(", ")), w.join(QStringLiteral(", ")));
}

// A solar project with area 10 m², 0.6 l/m², 40 l of pipes and 20 l of exchangers (66 l).
const QStringList berechenbar = {"Absorberflaeche", "Kollektorvolumen", "VolRohreGesamt", "VolWTSolarGesamt",
                                 "AnlagenvolumenSumme", "Wasservorlage", "p Sicherheitsventil"};

// Fixture that owns the temporary program folder, the main window, the seeded databases and the
// message recorder of one test. Tests call rec.leeren to keep only the messages of the step under
// test.
class SolarSeite : public testing::Test {
protected:
    // The ASSERT inside SetUp aborts the test when the program folder cannot be prepared.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(BereiteProgrammordnerVor(dir)); }
    void TearDown() override
    {
        // Clears the dialog hook first, because hooks set by tests capture this fixture and must
        // not outlive it.
        Form600::SetzeDialogÖffner({});
        Schließen();
    }
    void Schließen()
    {
        // Drops the solar data, then the window, then flushes events. Loop tests call this between
        // cases, so each Öffnen starts with a fresh window and data object.
        zustand().g_solardat.reset();
        fenster.reset();
        Ereignisse();
    }
    // The main window shows page 600 of project S-1 (its row from the SQL given).
    Form600& Öffnen(const QStringList& sql = {})
    {
        // Every call builds a new window and new databases, replacing those of an earlier call.
        fenster = std::make_unique<MDIForm1>(dir.path());
        db = std::make_unique<Datenobjektdatenbanken>(sql);
        // Each new article database also gets the valve table of ventile.
        db->artikel().ausfuehren(ventile);
        fenster->show();
        Ereignisse();
        fenster->activateWindow();
        // Waits for the window to become active, since the focus changes and typed keys in these
        // tests need an active window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(fenster.get(), HängerMs));
        // Project kind, number, name and status are set before SolardatenÖffnen loads the data and
        // before the page changes from 1 to 600.
        zustand().Projektart = QStringLiteral("So");
        zustand().aktProjektnummer = QStringLiteral("S-1");
        zustand().aktProjektBezeichnung = QStringLiteral("Freibad Nord");
        zustand().Status = 600;
        EXPECT_EQ(SolardatenÖffnen(), 0);
        MDIForm1Testzugriff::Seiten(*fenster).Seitenwechsel(1, 600);
        Ereignisse();
        seite = dynamic_cast<Form600*>(fenster->fenster(600));
        // Throws rather than returning null, because the caller receives a reference; gtest
        // reports the exception as a failure.
        if (!seite)
            throw std::logic_error("page 600 not shown");
        return *seite;
    }
    // Valid only between Öffnen and Schließen, while g_solardat holds an object.
    GlobDatenSolar& d() const { return *zustand().g_solardat; }
    QString Buttons() const
    {
        // One character per button, in the order Exit, Zurück, Weiter, '1' when the button is
        // visible inside LeisteuntenPicture. "110" means Exit and Zurück show and Weiter does not.
        auto an = [this](QToolButton* b) { return b->isVisibleTo(fenster->LeisteuntenPicture) ? '1' : '0'; };
        return QString() + an(fenster->ExitCommand) + an(fenster->ZurückCommand) + an(fenster->WeiterCommand);
    }
    QStringList Protokoll() const
    {
        QStringList p;
        // Each box becomes "art:id:values", e.g. "3:2304:0,6". The id is the listed text id whose
        // loaded text starts the box's template, or 0 when none does. When several match, the
        // later one in the list wins.
        for (const MeldungsBox& b : rec.boxen) {
            int id = 0;
            for (int t : {2256, 2257, 2372, 2307, 2304, 2250, 2253, 2254, 2255, 2208, 2263})
                if (b.vorlage.startsWith(LadeText(t)))
                    id = t;
            p << QStringLiteral("%1:%2:%3").arg(b.art).arg(id).arg(b.werte.join(QLatin1Char('|')));
        }
        return p;
    }
    void Tippen(QLineEdit* box, const QString& text)
    {
        // Focus is set and events flushed before typing, so the box's focus handling has run.
        // selectAll makes the typed text replace the old content.
        box->setFocus();
        Ereignisse();
        box->selectAll();
        QTest::keyClicks(box, text);
    }

    // Declared first, so it is destroyed after the window and databases built on its path.
    QTemporaryDir dir;
    MeldungsRecorder rec;
    std::unique_ptr<MDIForm1> fenster;
    std::unique_ptr<Datenobjektdatenbanken> db;
    Form600* seite = nullptr;
};

}  // namespace

// A row of defaults only. The page shows them with a decimal comma, keeps Weiter hidden and
// reports nothing.
TEST_F(SolarSeite, LadenEinesNeuenProjekts)
{
    Form600& s = Öffnen();
    EXPECT_EQ(s.Label1[3]->text(), QStringLiteral("- MAG Solaranlage -"));
    EXPECT_EQ(s.Label1[0]->text(), QStringLiteral("Projektnummer:     S-1"));
    EXPECT_EQ(s.Command3->text(), QStringLiteral("&Berechnen"));
    EXPECT_EQ(Buttons(), QStringLiteral("110"));
    // The total box stays read-only, and Text1[4] stays locked while AnordnungMAG[0] is the
    // checked arrangement.
    EXPECT_FALSE(s.Analagevolumen->isEnabled());
    EXPECT_TRUE(s.AnordnungMAG[0]->isChecked());
    EXPECT_FALSE(s.Text1[4]->isEnabled());
    EXPECT_TRUE(s.Text1[6]->isEnabled());
    EXPECT_EQ(s.Text1[1]->text(), QStringLiteral("40"));
    EXPECT_EQ(s.Text1[2]->text(), QStringLiteral("1,5"));
    EXPECT_EQ(s.Text1[5]->text(), QStringLiteral("6,0"));
    EXPECT_EQ(s.Label5[8]->text(), QStringLiteral("1,5"));  // no collector area yet
    EXPECT_TRUE(rec.boxen.isEmpty());
    EXPECT_EQ(fenster->InfoLabel->text(), LadeText(2145));
}

TEST_F(SolarSeite, LadenNimmtInhalteUndVorlage)
{
    // 10 m² at 0.6 l/m², 940 l of pipes, 54 l of exchangers: 1000 l; the above-collector content
    // of 1 l is raised to 1.5 l, the reserve of 3 l to 1000 / 200 = 5 l.
    Form600& s = Öffnen({zeile({"Absorberflaeche", "VolRohreGesamt", "VolWTSolarGesamt", "VolRohreUeberWTGesamt"},
                               {"10", "940", "54", "1"})});
    EXPECT_EQ(d().m_VolAnlage.m_Value, 1000);
    EXPECT_EQ(s.Analagevolumen->text(), QStringLiteral("1000"));
    EXPECT_EQ(d().m_VolRohreUeberKol.m_Value, 1.5);
    // 7,5 equals the collector content 10 × 0.6 = 6 l plus the raised 1.5 l.
    EXPECT_EQ(s.Label5[8]->text(), QStringLiteral("7,5"));
    EXPECT_EQ(d().m_Wasservorlage.m_Value, 5);
    EXPECT_EQ(s.Text1[6]->text(), QStringLiteral("5,0"));
    EXPECT_TRUE(rec.boxen.isEmpty());

    // The reserve hint while its box has the focus, the default hint after it.
    s.Text1[6]->setFocus();
    Ereignisse();
    // The hint's range follows the loaded total of 1000 l; HinweisZurWasservorlage checks further
    // totals.
    EXPECT_EQ(fenster->InfoLabel->text(), QStringLiteral("Wasservorlage 5 l bis 10 l"));
    s.Text1[1]->setFocus();
    Ereignisse();
    EXPECT_EQ(fenster->InfoLabel->text(), LadeText(2145));
}

TEST_F(SolarSeite, VorlageWirdNieGesenkt)
{
    // A stored reserve of 12 l stays. With no content loaded, the hint offers only 3 l.
    Form600& s = Öffnen({zeile({"Wasservorlage"}, {"12"})});
    EXPECT_EQ(d().m_Wasservorlage.m_Value, 12);
    s.Text1[6]->setFocus();
    Ereignisse();
    EXPECT_EQ(fenster->InfoLabel->text(), QStringLiteral("Wasservorlage 3 l"));
}

TEST_F(SolarSeite, BerechnenAnnehmenUndAblehnen)
{
    struct Fall {
        const char* name;
        QStringList werte;  // for the columns of berechenbar, then "p statisch"
        bool angenommen;
        QStringList protokoll;
    };
    // Each case gives the seven values of berechenbar, then "p statisch". A refused case at 0 m²,
    // 0 l of pipes or 0 l of exchangers gives one 2307 box with no values.
    const Fall fälle[] = {
        {"Druckfaktor 0,57", {"10", "0.6", "40", "20", "66", "3", "6", "1.5"}, true, {}},
        {"genau 0,60", {"10", "0.6", "40", "20", "66", "3", "6", "1.3"}, true, {}},
        {"0,61 abgelehnt", {"10", "0.6", "40", "20", "66", "3", "7", "1.6"}, false, {"3:2304:0,6"}},
        {"Flaeche 0", {"0", "0.6", "40", "20", "66", "3", "6", "1.5"}, false, {"3:2307:"}},
        {"Rohre 0", {"10", "0.6", "0", "20", "66", "3", "6", "1.5"}, false, {"3:2307:"}},
        {"Waermetauscher 0", {"10", "0.6", "40", "0", "66", "3", "6", "1.5"}, false, {"3:2307:"}},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        // Each case reopens the page with IstAusgelegt set to 1, so a refusal can be seen to clear
        // it.
        Form600& s = Öffnen({zeile(berechenbar + QStringList{"p statisch", "IstAusgelegt"}, f.werte + QStringList{"1"})});
        // Load messages and the flag are reset, so only the click's effects are checked.
        rec.leeren();
        zustand().NeuAuslegungErforderlich = false;
        s.Command3->click();
        Ereignisse();
        EXPECT_EQ(Protokoll(), f.protokoll);
        EXPECT_EQ(d().m_IstBerechnet.m_Value.toBool(), f.angenommen);
        EXPECT_EQ(s.Command3->text(), LadeText(f.angenommen ? 1103 : 1102));
        // An accepted calculation shows Weiter and locks the area box and Command2.
        EXPECT_EQ(Buttons(), f.angenommen ? QStringLiteral("111") : QStringLiteral("110"));
        EXPECT_EQ(s.Absorberfläche->isEnabled(), !f.angenommen);
        // Below, value(0) yields an empty string for an empty protocol. The flag is therefore
        // expected true for the accepted cases and the 2304 refusal, and false for the three 2307
        // cases.
        EXPECT_EQ(s.Command2->isEnabled(), !f.angenommen);
        // The accept branch leaves the design alone; a refusal clears it.
        EXPECT_EQ(d().m_IstAusgelegt.m_Value.toBool(), f.angenommen);
        // A calculation that changed the total asks for a new vessel, also when refused.
        EXPECT_EQ(zustand().NeuAuslegungErforderlich, f.protokoll.value(0) != QStringLiteral("3:2307:"));
        // Closes before the next case reopens, so no window or data object carries over.
        Schließen();
    }
}

TEST_F(SolarSeite, VeraendernUndBerechnetGeoeffnet)
{
    // Both flags are set, so the page opens in its calculated state.
    Form600& s = Öffnen({zeile(berechenbar + QStringList{"IstBerechnet", "IstAusgelegt"},
                               {"10", "0.6", "40", "20", "66", "3", "6", "1", "1"})});
    EXPECT_EQ(s.Command3->text(), QStringLiteral("V&erändern"));
    EXPECT_EQ(Buttons(), QStringLiteral("111"));
    // Every listed input and Command2 is locked while the page counts as calculated.
    for (QWidget* w : {static_cast<QWidget*>(s.Absorberfläche), static_cast<QWidget*>(s.Text1[1]),
                       static_cast<QWidget*>(s.Text1[6]), static_cast<QWidget*>(s.AnordnungMAG[1]),
                       static_cast<QWidget*>(s.Command2)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // The click unlocks the inputs and clears both flags, with no message.
    s.Command3->click();
    Ereignisse();
    EXPECT_TRUE(rec.boxen.isEmpty());
    EXPECT_FALSE(d().m_IstAusgelegt.m_Value.toBool());
    EXPECT_FALSE(d().m_IstBerechnet.m_Value.toBool());
    EXPECT_EQ(Buttons(), QStringLiteral("110"));
    EXPECT_TRUE(s.Absorberfläche->isEnabled());
    // Text1[4] stays locked because the default arrangement AnordnungMAG[0] is still checked.
    EXPECT_FALSE(s.Text1[4]->isEnabled());
}

TEST_F(SolarSeite, VentilUeber10BarWirdNichtAngenommen)
{
    // Static pressure 9.5 bar needs a valve of 11.4 bar: no valve, above 10 bar.
    Form600& s = Öffnen({zeile(berechenbar + QStringList{"p statisch"}, {"10", "0.6", "40", "20", "66", "3", "10", "1.5"})});
    // Drops the load messages, so only those of the typed pressure are compared.
    rec.leeren();
    Tippen(s.Text1[2], QStringLiteral("9,5"));
    QTest::keyClick(s.Text1[2], Qt::Key_Return);
    Ereignisse();
    // Two boxes in this order. The entry keeps the focus, and the stored valve stays 10 while its
    // box shows 11,4.
    EXPECT_EQ(Protokoll(), (QStringList{"4:2372:10|11,4", "2:2256:11,4"}));
    EXPECT_TRUE(s.Text1[2]->hasFocus());
    EXPECT_EQ(d().m_p_SV.m_Value, 10);
    EXPECT_EQ(s.Text1[5]->text(), QStringLiteral("11,4"));

    // The calculation finds the same valve pressure again and is not accepted.
    rec.leeren();
    s.Command3->click();
    Ereignisse();
    EXPECT_EQ(Protokoll(), (QStringList{"4:2372:10|11,4", "2:2256:11,4"}));
    EXPECT_FALSE(d().m_IstBerechnet.m_Value.toBool());
    EXPECT_EQ(Buttons(), QStringLiteral("110"));
}

TEST_F(SolarSeite, FlaecheAusserhalbDerGrenzenUndFolgeschritte)
{
    Form600& s = Öffnen({zeile({"Kollektorvolumen", "VolRohreGesamt", "VolWTSolarGesamt"}, {"0.5", "40", "20"})});
    rec.leeren();
    // 1200 lies above what the page accepts. The entry is cut to 1000 and the valve check then
    // runs for that area.
    Tippen(s.Absorberfläche, QStringLiteral("1200"));
    QTest::keyClick(s.Absorberfläche, Qt::Key_Return);
    Ereignisse();
    // Range message, then the valve for 1000 m² (no valve on the palette), once.
    EXPECT_EQ(Protokoll(), (QStringList{"2:2255:0|1000", "4:2372:1000|6"}));
    EXPECT_EQ(d().m_Absorberflaeche.m_Value, 1000);
    EXPECT_EQ(d().m_VolAnlage.m_Value, 560);  // 1000 × 0.5 + 40 + 20
    EXPECT_EQ(d().m_Wasservorlage.m_Value, 3);  // 560 / 200 = 2.8 is below the reserve
    EXPECT_TRUE(s.Absorberfläche->hasFocus());

    // An accepted area: its messages once, the focus moves on (no second check).
    rec.leeren();
    Tippen(s.Absorberfläche, QStringLiteral("30,4"));
    QTest::keyClick(s.Absorberfläche, Qt::Key_Return);
    Ereignisse();
    // 30,4 is stored and shown as the whole number 30.
    EXPECT_EQ(d().m_Absorberflaeche.m_Value, 30);
    EXPECT_EQ(s.Absorberfläche->text(), QStringLiteral("30"));
    EXPECT_TRUE(rec.boxen.isEmpty());
    EXPECT_FALSE(s.Absorberfläche->hasFocus());
    // Moving the focus to another box raises no new message, so the area is not checked twice.
    s.Text1[5]->setFocus();
    Ereignisse();
    EXPECT_TRUE(rec.boxen.isEmpty());
}

TEST_F(SolarSeite, AnordnungDesGefaesses)
{
    Form600& s = Öffnen({zeile({"Absorberflaeche", "p statisch"}, {"10", "4.6"})});
    rec.leeren();
    // The second arrangement unlocks Text1[4] for m_p_dyn.
    s.AnordnungMAG[1]->click();
    Ereignisse();
    EXPECT_TRUE(s.Text1[4]->isEnabled());
    Tippen(s.Text1[4], QStringLiteral("0,5"));
    QTest::keyClick(s.Text1[4], Qt::Key_Return);
    Ereignisse();
    // Pre-charge 5.3 bar needs 6.5 bar: the valve goes to the next stage, 7 bar.
    EXPECT_EQ(Protokoll(), QStringList{"2:2257:7"});
    EXPECT_EQ(s.Text1[5]->text(), QStringLiteral("7,0"));
    rec.leeren();
    // Switching back clears m_p_dyn to 0 and locks the box again.
    s.AnordnungMAG[0]->click();
    Ereignisse();
    EXPECT_FALSE(s.Text1[4]->isEnabled());
    EXPECT_EQ(d().m_p_dyn.m_Value, 0);
    EXPECT_EQ(s.Text1[4]->text(), QStringLiteral("0,0"));
    EXPECT_EQ(d().m_AnordnungMAG.m_Value, 0);
    // Switching once more unlocks the box with 0,0; the earlier 0,5 is not brought back.
    s.AnordnungMAG[1]->click();
    Ereignisse();
    EXPECT_TRUE(s.Text1[4]->isEnabled());
    EXPECT_EQ(s.Text1[4]->text(), QStringLiteral("0,0"));
}

TEST_F(SolarSeite, EingabenWerdenGerundetGehalten)
{
    Form600& s = Öffnen({zeile({"Absorberflaeche"}, {"10"})});
    Tippen(s.Text1[2], QStringLiteral("1,25"));
    QTest::keyClick(s.Text1[2], Qt::Key_Return);
    Tippen(s.Text1[1], QStringLiteral("32,5"));
    QTest::keyClick(s.Text1[1], Qt::Key_Return);
    Ereignisse();
    // Halves went down in both boxes: 1.25 at one decimal gives 1.2, and 32.5 as a whole number
    // gives 32.
    EXPECT_DOUBLE_EQ(d().m_p_stat.m_Value, 1.2);
    EXPECT_EQ(d().m_FrostZusatz.m_Value, 32);
    EXPECT_EQ(s.Text1[1]->text(), QStringLiteral("32"));
}

TEST_F(SolarSeite, InhaltsdialogSetztDasAnlagenvolumen)
{
    Form600& s = Öffnen({zeile({"Absorberflaeche", "VolWTSolarGesamt"}, {"10", "20"})});
    // The hook receives the dialog that Command2 opens. Inside it, the whole button bar is hidden
    // and fenster600()->modaleForm points at the dialog.
    Form600::SetzeDialogÖffner([this](QDialog& dialog) {
        auto& a = dynamic_cast<Form600a&>(dialog);
        EXPECT_EQ(Buttons(), QStringLiteral("000"));
        EXPECT_EQ(Form600::fenster600()->modaleForm, &a);
        a.Rohrleitungsinhalt->setText(QStringLiteral("120"));
        bool Cancel = false;
        // Runs the dialog's own validation of the pipe box before Weiter closes it.
        a.FormValidateControlElement(QStringLiteral("Rohrleitungsinhalt"), VbVariant::null(), Cancel);
        EXPECT_FALSE(Cancel);
        a.Weiter();
    });
    s.Command2->click();
    Ereignisse();
    // After the dialog, the page clears modaleForm and shows Exit and Zurück again.
    EXPECT_EQ(s.modaleForm, nullptr);
    EXPECT_EQ(Buttons(), QStringLiteral("110"));
    EXPECT_EQ(d().m_VolRohre.m_Value, 120);
    EXPECT_EQ(d().m_VolAnlage.m_Value, 146);  // 6 + 120 + 20
    EXPECT_EQ(s.Analagevolumen->text(), QStringLiteral("146"));
}

TEST_F(SolarSeite, TeildialogeSperrenDieInhaltsboxenBeimSchliessen)
{
    Form600& s = Öffnen({zeile({"Absorberflaeche"}, {"10"})});
    // Both start values are the opposite of the expected results, so the hook must write each of
    // them.
    bool rohreGesperrt = false, wärmetauscherGesperrt = true;
    Form600::SetzeDialogÖffner([&](QDialog& dialog) {
        // The same hook receives the sub-dialogs that Form600a's two buttons open. The value given
        // in Form600b ends up in m_VolRohre, and the one in Form600c yields 0 l.
        if (auto* a = dynamic_cast<Form600a*>(&dialog)) {
            a->RohrleitungButton_Click();
            rohreGesperrt = !a->Rohrleitungsinhalt->isEnabled();
            a->SolarWTButton_Click();
            wärmetauscherGesperrt = !a->InhaltSolarwärmetauscher->isEnabled();
            a->Weiter();
        } else if (auto* b = dynamic_cast<Form600b*>(&dialog)) {
            b->Text1[4]->setText(QStringLiteral("10"));  // 5 l
            EXPECT_FALSE(b->Text1_Validate(4));
            b->Weiter();
        } else if (auto* c = dynamic_cast<Form600c*>(&dialog)) {
            c->Text1[0]->setText(QStringLiteral("20"));  // a content without units: 0 l
            EXPECT_FALSE(c->Text1_Validate(0));
            c->Weiter();
        }
    });
    s.Command2->click();
    Ereignisse();
    EXPECT_TRUE(rohreGesperrt);
    // After the sub-dialog that yielded 0 l, the exchanger box stays enabled, while the pipe box
    // is locked.
    EXPECT_FALSE(wärmetauscherGesperrt);
    EXPECT_EQ(d().m_VolRohre.m_Value, 5);
    EXPECT_EQ(d().m_VolAnlage.m_Value, 11);  // 6 + 5 + 0
    EXPECT_TRUE(rec.boxen.isEmpty());
}

TEST_F(SolarSeite, GetipptesGehtBeimVerlassenMitAltNichtVerloren)
{
    Form600& s = Öffnen({zeile({"Absorberflaeche"}, {"10"})});
    // A refused entry keeps the page.
    Tippen(s.Absorberfläche, QStringLiteral("abc"));
    // Alt+Left tries to leave the page; the refused text keeps the status at 600.
    QTest::keyClick(s.Absorberfläche, Qt::Key_Left, Qt::AltModifier);
    Ereignisse();
    EXPECT_EQ(zustand().Status, 600);
    EXPECT_EQ(Protokoll(), QStringList{"2:2250:"});
    // An accepted entry is stored before the page goes; Yes to the save question keeps it.
    rec.leeren();
    Tippen(s.Absorberfläche, QStringLiteral("15"));
    // This time the page goes to status 3, and the stored row holds 15.
    QTest::keyClick(s.Absorberfläche, Qt::Key_Left, Qt::AltModifier);
    Ereignisse();
    EXPECT_EQ(zustand().Status, 3);
    EXPECT_EQ(db->feld(QStringLiteral("Solarparameter"), QStringLiteral("Absorberflaeche"), QStringLiteral("S-1")).toInt(),
              15);
}

TEST_F(SolarSeite, HinweisZurWasservorlage)
{
    struct Fall {
        const char* rohre;  // the system content, l
        const char* hinweis;
    };
    const Fall fälle[] = {
        {"1000", "Wasservorlage 5 l bis 10 l"},
        {"1111", "Wasservorlage 5,6 l bis 11,2 l"},
        {"400", "Wasservorlage 3 l bis 4 l"},
        {"250", "Wasservorlage 3 l"},
        {"0", "Wasservorlage 3 l"},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.rohre);
        // One figure serves as both pipe content and total. The cases fit a lower bound of
        // total/200, rounded to one decimal and raised to at least 3 l, and an upper bound of
        // twice the unraised figure. So 1111 gives 5,6 and 11,2, and 400 gives 2, raised to 3, and
        // 4; 250 and 0 give only 3 l.
        Form600& s = Öffnen({zeile({"VolRohreGesamt", "AnlagenvolumenSumme"}, {f.rohre, f.rohre})});
        s.Text1[6]->setFocus();
        Ereignisse();
        EXPECT_EQ(fenster->InfoLabel->text(), QString::fromUtf8(f.hinweis));
        Schließen();
    }
}
