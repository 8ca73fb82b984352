/*
 * Checks the storage-tank page Form502 and its tank list dialog Form502a against the demo article
 * database, under a German locale. The fixture sets the program state and a fresh
 * GlobDatenSpeicher, writes the demand figure N through one SpeicherBedarfsKz row, and then builds
 * the page with Laden and tears it down with Entladen. Tests then drive the page through its click
 * handlers, focus changes, typed keys and the modal dialog. They read back the data object, the
 * widgets, the recorded message boxes and the main window's button string. Each test calls SetzeN
 * or sets stored values before Laden, because the page reads them when it is shown.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <map>

#include "base/AllgFunktionen.h"
#include "base/Programmzustand.h"
#include "base/forms/Auswahlgitter.h"
#include "data/Recordset.h"
#include "data/RecordsetModell.h"
#include "data/datenbank.h"
#include "design/storage_heater/GlobDatenSpeicher.h"
#include "design/storage_heater/Speicherabfrage.h"
#include "design/storage_heater/forms/Form502.h"
#include "design/storage_heater/forms/Form502a.h"
#include "support/ArtikelFixture.h"
#include "support/Datenobjektdatenbanken.h"
#include "support/MeldungsRecorder.h"
#include "support/ModalSchliesser.h"
#include "support/Testhauptfenster.h"
#include "support/Testpfade.h"

namespace {

// Project number written both into the program state and into every SpeicherBedarfsKz row SetzeN
// inserts, so the page finds its dwelling group under the current project.
const QString Nr = QStringLiteral("P-1");

// Item texts of a combo box in index order, so a test can compare a whole list in one assertion;
// an empty box gives an empty list.
QStringList Einträge(const QComboBox* c)
{
    QStringList l;
    for (int i = 0; i < c->count(); ++i)
        l << c->itemText(i);
    return l;
}

// The tank page on the demo article database. N is set through one dwelling group: 3.5
// occupants with one bath NB1 count 1.0 per dwelling.
class Tankseite502 : public ::testing::Test {
protected:
    // The German default locale makes the expected decimal commas such as "10,1" hold. Init must
    // return 0 before any test uses the data object. The page area is shown and made active so
    // that setFocus and hasFocus, on which the leave-a-box checks depend, work.
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        Programmzustand& z = zustand();
        z.aktProjektnummer = Nr;
        z.aktProjektBezeichnung = QStringLiteral("Wohnanlage Nord");
        z.Projektart = QStringLiteral("Sp");
        z.Artikel_Data_Source = ArtikelDbPfad();
        z.Währungskürzel = QStringLiteral("€");
        z.NeuAuslegungErforderlich = false;
        daten = std::make_shared<GlobDatenSpeicher>();
        ASSERT_EQ(daten->Init(), 0);
        haupt.datenobjekt = daten;
        haupt.seitenbereich.resize(800, 560);
        haupt.seitenbereich.show();
        QApplication::setActiveWindow(&haupt.seitenbereich);
    }
    // The page is unloaded while the data object still exists, and only then is the data object
    // dropped. The flag and the C locale are restored so the next test starts from the same state.
    void TearDown() override
    {
        Entladen();
        daten.reset();
        zustand().NeuAuslegungErforderlich = false;
        QLocale::setDefault(QLocale::c());
    }
    // N = wohnungen x belegung / 3.5 (one decimal below 10).
    void SetzeN(int wohnungen, double belegung = 3.5)
    {
        // Every earlier row is deleted first, so N comes from exactly one group. Example:
        // SetzeN(20) gives 20 x 3.5 / 3.5 = 20. QString::arg formats the double without the
        // locale, so 3.5 reaches the SQL with a dot even under the German default.
        ASSERT_TRUE(db.projekt().ausfuehren(
            {QStringLiteral("DELETE FROM SpeicherBedarfsKz"),
             QStringLiteral("INSERT INTO SpeicherBedarfsKz ([Projekt Nr], WohnungsgruppenNr, Belegungszahl, AnzahlWohng, "
                            "ArtAusstatt, NB1) VALUES ('%1', 1, %2, %3, 'N', 1)")
                 .arg(Nr)
                 .arg(belegung)
                 .arg(wohnungen)}));
    }
    // Any page still open is unloaded first, so only one Form502 is ever live. processEvents lets
    // queued work from Show finish before a test asserts on the widgets.
    void Laden()
    {
        Entladen();
        seite = new Form502;
        haupt.SeiteAufnehmen(seite);
        seite->Show();
        QCoreApplication::processEvents();
    }
    // Unload is what stores the design state; ManuelleWahlÜberDenDialog checks Ausgelegt right
    // after it. Flushing DeferredDelete removes deleteLater'd widgets before the next Laden or
    // before TearDown drops the data object.
    void Entladen()
    {
        if (seite)
            seite->Unload();
        seite = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A cleared choice reads as a single space here, which is the value the tests compare against.
    QString ArtNr() const { return daten->m_GefaessArtNr.m_Value.toString(); }
    bool Ausgelegt() const { return daten->m_IstAusgelegt.m_Value.toBool(); }
    // Row of an article in the tank recordset (-1: not there).
    int Zeile(const QString& art)
    {
        // Linear scan of the page's tank recordset by the text of its "Art Nr" field; it returns
        // the first match. The tests use it to point the dialog at an article and to find its
        // price cell.
        const std::shared_ptr<Recordset> rs = seite->GefaesseDB()->GetADODB_Recordset();
        const int f = rs->FeldIndex(QStringLiteral("Art Nr"));
        for (int i = 0; i < rs->Anzahl(); ++i)
            if (rs->ZeilenWert(i, f).toString() == art)
                return i;
        return -1;
    }
    // A tank chosen and stored as a finished design: 35004, two tanks of group 50.
    void GespeicherterSpeicher()
    {
        // Values are written straight into the data object without going through the page, so only
        // a following Laden shows them.
        daten->m_GefaessGruppe.m_Value = 50;
        daten->m_GefaessArtNr.m_Value = QStringLiteral("35004");
        daten->m_GefaessAnzahl.m_Value = 2;
        daten->m_LeiszungsKennz.m_Value = VbVariant(10.1);
        daten->m_Wärmeleistung.m_Value = VbVariant(51.2);
        daten->m_HeizVolStrom.m_Value = VbVariant::lng(2202);
        daten->m_IstAusgelegt.m_Value = true;
    }

    // Records every message box the code under test raises. Tests call leeren before the step they
    // check.
    MeldungsRecorder rec;
    Datenobjektdatenbanken db;
    // Hosts the page; knöpfe holds the state of its three navigation buttons as a string of 0 and
    // 1.
    Testhauptfenster haupt;
    std::shared_ptr<GlobDatenSpeicher> daten;
    // Null whenever no page is loaded; Entladen relies on this to skip Unload.
    Form502* seite = nullptr;
};

}  // namespace

TEST_F(Tankseite502, LadenZeigtGruppenUndDenGespeichertenSpeicher)
{
    // N = 3 with one stored tank; the first load must show both without any message box.
    SetzeN(3);
    GespeicherterSpeicher();
    Laden();
    EXPECT_EQ(seite->Label4_0->text(), QStringLiteral("3"));
    EXPECT_EQ(seite->Label1[0]->text(), QStringLiteral("Projektnummer:     P-1"));
    EXPECT_EQ(seite->Label1[11]->text(), QStringLiteral("- Speicher - Wasserwärmer -"));
    EXPECT_EQ(seite->Label7[7]->text(), QStringLiteral("l/h"));
    // The demo groups with [Speicher] set, a backslash-n name on two lines.
    EXPECT_EQ(seite->Gruppe(0), 50);
    EXPECT_EQ(seite->Gruppe(2), 52);
    // Only the demo groups are numbered; the fourth button has group 0 and is hidden together with
    // its manual button.
    EXPECT_EQ(seite->Gruppe(3), 0);
    EXPECT_EQ(seite->Command1[1]->text(), QStringLiteral("51"));
    EXPECT_EQ(seite->Label3[1]->text(), QStringLiteral("Speicher liegend\nmit Glattrohr-WT"));
    EXPECT_EQ(seite->Command1[0]->toolTip(), QStringLiteral("Automatische Behälterauswahl"));
    EXPECT_EQ(seite->Command2[0]->toolTip(), QStringLiteral("Manuelle Behälterauswahl"));
    EXPECT_TRUE(seite->Command1[2]->isVisibleTo(seite));
    EXPECT_FALSE(seite->Command1[3]->isVisibleTo(seite));
    EXPECT_FALSE(seite->Command2[3]->isVisibleTo(seite));
    // The stored tank with its type, size and the stored figures.
    EXPECT_EQ(seite->Label6[2]->text(), QStringLiteral("ST 300-E"));
    EXPECT_EQ(seite->Label6[0]->text(), QStringLiteral("300"));
    EXPECT_EQ(seite->Label6[1]->text(), QStringLiteral("700 mm / 1500 mm"));
    EXPECT_EQ(seite->Label7[0]->text(), QStringLiteral("10,1"));
    EXPECT_EQ(seite->Label7[1]->text(), QStringLiteral("51,2"));
    EXPECT_EQ(seite->Label7[2]->text(), QStringLiteral("2202"));
    EXPECT_EQ(seite->Text1[3]->text(), QStringLiteral("2"));
    EXPECT_EQ(seite->Text1[0]->text(), QStringLiteral("1000"));
    EXPECT_EQ(seite->gruppeNr, 50);
    // The third button is offered only while a designed tank stands; the "110" further down is the
    // cleared state.
    EXPECT_EQ(haupt.knöpfe, QStringLiteral("111"));
    EXPECT_TRUE(rec.boxen.isEmpty());

    // A new N since: the choice is cleared at load, the count back to 1.
    zustand().NeuAuslegungErforderlich = true;
    // The flag is consumed at load: the stored choice is cleared even though the same data were
    // shown a moment before.
    Laden();
    EXPECT_FALSE(zustand().NeuAuslegungErforderlich);
    EXPECT_EQ(ArtNr(), QStringLiteral(" "));
    EXPECT_FALSE(Ausgelegt());
    EXPECT_EQ(seite->gruppeNr, 0);
    EXPECT_EQ(seite->Text1[3]->text(), QStringLiteral("1"));
    EXPECT_EQ(seite->Label6[2]->text(), QStringLiteral(" "));
    EXPECT_EQ(haupt.knöpfe, QStringLiteral("110"));
}

TEST_F(Tankseite502, TemperaturlistenUndRücksprung)
{
    struct Fall {
        int speicher, vorlauf;
        QStringList liste;
        const char* text;
        int gespeichert;  // m_VorlaufTemp after load
    };
    const QStringList vier = {"90", "80", "75", "70"};
    const QStringList sieben = vier + QStringList{"65", "60", "55"};
    // Storage 45 °C offers seven flows down to 55; storage 60 °C only four, down to 70. A stored
    // flow under the list is raised to 70 both in the box and in m_VorlaufTemp.
    const Fall fälle[] = {
        {45, 55, sieben, "55", 55},
        {60, 80, vier, "80", 80},
        {60, 55, vier, "70", 70},  // a low flow is raised for 60 °C
    };
    for (const Fall& f : fälle) {
        // The trace number combines both temperatures, e.g. 60 and 55 give 6055.
        SCOPED_TRACE(f.speicher * 100 + f.vorlauf);
        daten->m_SpeicherTemp.m_Value = VbVariant::integer(static_cast<int16_t>(f.speicher));
        daten->m_VorlaufTemp.m_Value = VbVariant::integer(static_cast<int16_t>(f.vorlauf));
        Laden();
        EXPECT_EQ(Einträge(seite->ComboSpeicherTemp), (QStringList{"60", "45"}));
        EXPECT_EQ(Einträge(seite->ComboVorlaufTemp), f.liste);
        EXPECT_EQ(seite->ComboVorlaufTemp->currentText(), QString::fromLatin1(f.text));
        EXPECT_EQ(daten->m_VorlaufTemp.m_Value.toInteger(), f.gespeichert);
    }

    // Typed text outside the list snaps back to the first item; text the program sets does not.
    QTest::keyClicks(seite->ComboVorlaufTemp->lineEdit(), QStringLiteral("7"));
    EXPECT_EQ(seite->ComboVorlaufTemp->currentText(), QStringLiteral("90"));
    // Clearing first makes the typed text exactly "7" rather than "7" appended to "45" or "60".
    seite->ComboSpeicherTemp->lineEdit()->clear();
    QTest::keyClicks(seite->ComboSpeicherTemp->lineEdit(), QStringLiteral("7"));
    EXPECT_EQ(seite->ComboSpeicherTemp->currentText(), QStringLiteral("60"));
    // setEditText is a program change, so the snap-back does not apply and "33" stays.
    seite->ComboVorlaufTemp->setEditText(QStringLiteral("33"));
    EXPECT_EQ(seite->ComboVorlaufTemp->currentText(), QStringLiteral("33"));

    // 45 °C with a 55 °C flow, then 60 °C: the flow rises to 70 °C in the box and the data, and
    // leaving the storage box stores its text and clears the choice.
    daten->m_SpeicherTemp.m_Value = VbVariant::integer(45);
    daten->m_VorlaufTemp.m_Value = VbVariant::integer(55);
    GespeicherterSpeicher();
    Laden();
    ASSERT_EQ(ArtNr(), QStringLiteral("35004"));
    // The storage box must hold the focus, since storing its text happens when the focus leaves
    // it.
    seite->ComboSpeicherTemp->setFocus();
    ASSERT_TRUE(seite->ComboSpeicherTemp->hasFocus());
    seite->ComboSpeicherTemp->setCurrentIndex(0);
    bool cancel = false;
    // Called as the page does when the box is left. The flow list switches to four items at once,
    // while the tank choice survives until the focus actually moves.
    seite->FormValidateControlElement(QStringLiteral("ComboSpeicherTemp"), VbVariant::null(), cancel);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(Einträge(seite->ComboVorlaufTemp), vier);
    EXPECT_EQ(seite->ComboVorlaufTemp->currentText(), QStringLiteral("70"));
    EXPECT_EQ(daten->m_VorlaufTemp.m_Value.toInteger(), 70);
    EXPECT_EQ(ArtNr(), QStringLiteral("35004"));
    // Moving the focus to the first text box stores 60 and clears the tank, which turns the
    // buttons to "110".
    seite->Text1[0]->setFocus();
    EXPECT_EQ(daten->m_SpeicherTemp.m_Value.toInteger(), 60);
    EXPECT_EQ(ArtNr(), QStringLiteral(" "));
    EXPECT_FALSE(Ausgelegt());
    EXPECT_EQ(haupt.knöpfe, QStringLiteral("110"));

    // Entering and leaving the flow box without a change clears nothing.
    GespeicherterSpeicher();
    seite->ComboVorlaufTemp->setFocus();
    seite->Text1[1]->setFocus();
    EXPECT_EQ(ArtNr(), QStringLiteral("35004"));
    EXPECT_TRUE(rec.boxen.isEmpty());
}

TEST_F(Tankseite502, NurTippenLöschtDieWahl)
{
    SetzeN(3);
    GespeicherterSpeicher();
    Laden();
    // Text set by the program clears nothing.
    daten->m_EinbringBreite.m_Value = 900;
    daten->m_EinbringBreite.GlobDatenInTextBox();
    seite->Text1[3]->setText(QStringLiteral("4"));
    EXPECT_EQ(ArtNr(), QStringLiteral("35004"));
    EXPECT_EQ(haupt.knöpfe, QStringLiteral("111"));

    struct Fall {
        int box;
        const char* getippt;
        const char* anzahl;  // count box afterwards
    };
    // Typing into box 0 or 1 also resets the count box to 1. Typing into the count box itself
    // keeps what was typed, 23.
    const Fall fälle[] = {{0, "900", "1"}, {1, "1800", "1"}, {3, "23", "23"}};
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.box);
        GespeicherterSpeicher();
        seite->Text1[3]->setText(QStringLiteral("2"));
        // Issued before each case, after the case before it left the buttons at "110".
        haupt.Kommando(1, 1, 1);
        QLineEdit* box = seite->Text1[static_cast<size_t>(f.box)];
        box->setFocus();
        ASSERT_TRUE(box->hasFocus());
        // Selecting all first lets the typed text replace the old value instead of adding to it.
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(f.getippt));
        EXPECT_EQ(ArtNr(), QStringLiteral(" "));
        EXPECT_FALSE(Ausgelegt());
        EXPECT_EQ(seite->gruppeNr, 0);
        EXPECT_EQ(seite->Text1[3]->text(), QString::fromLatin1(f.anzahl));
        EXPECT_EQ(seite->Label6[2]->text(), QStringLiteral(" "));
        EXPECT_EQ(haupt.knöpfe, QStringLiteral("110"));
    }
    // Leaving the count box checks it: 23 is above 6.
    seite->Text1[0]->setFocus();
    EXPECT_EQ(daten->m_GefaessAnzahl.m_Value, 6.0);
    ASSERT_EQ(rec.boxen.size(), 1);
    EXPECT_EQ(rec.boxen[0].text, QStringLiteral("Eingabe nur im Bereich [0 .. 6] erlaubt !"));
    EXPECT_TRUE(seite->Text1[3]->hasFocus());
}

TEST_F(Tankseite502, AutomatischeWahlSteigtBeiDerAnzahl)
{
    struct Fall {
        const char* name;
        int n;       // N
        double anzahl;  // count entered
        const char* artikel;
        int ergebnis;  // count afterwards
    };
    // Cases for the automatic choice in group 50. It never picks fewer tanks than entered, so 3
    // stays 3. A count of 0 starts at 1, and 2.5 rounds half to even, giving 2. N = 20 needs two
    // tanks, and 9 is cut to 6. With N = 106 even six tanks of any article do not suffice.
    const Fall fälle[] = {
        {"nie weniger als eingegeben", 3, 3, "35001", 3},
        {"0 beginnt mit 1", 3, 0, "35003", 1},
        {"halb zur geraden Zahl", 3, 2.5, "35001", 2},
        {"steigt auf 2", 20, 1, "35007", 2},
        {"über 6 wird 6", 3, 9, "35001", 6},
        {"keiner reicht", 106, 1, nullptr, 6},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        SetzeN(f.n);
        daten->m_GefaessAnzahl.m_Value = f.anzahl;
        daten->m_IstAusgelegt.m_Value = true;
        Laden();
        // Messages raised during the load are discarded, so only boxes raised by the click are
        // counted.
        rec.leeren();
        // Button 0 is the automatic choice for the first group, 50, as its tooltip states.
        seite->Command1_Click(0);
        EXPECT_EQ(ArtNr(), f.artikel ? QString::fromLatin1(f.artikel) : QStringLiteral(" "));
        EXPECT_EQ(daten->m_GefaessAnzahl.m_Value, f.ergebnis);
        EXPECT_EQ(seite->Text1[3]->text(), QString::number(f.ergebnis));
        if (f.artikel) {
            EXPECT_EQ(daten->m_GefaessGruppe.m_Value, 50.0);
            EXPECT_EQ(seite->Label6[3]->text(), QStringLiteral("50"));
            EXPECT_EQ(haupt.knöpfe, QStringLiteral("111"));
            EXPECT_TRUE(rec.boxen.isEmpty());
        } else {
            EXPECT_EQ(daten->m_GefaessGruppe.m_Value, 0.0);
            EXPECT_EQ(seite->gruppeNr, 0);
            EXPECT_FALSE(Ausgelegt());
            EXPECT_EQ(haupt.knöpfe, QStringLiteral("110"));
            EXPECT_EQ(rec.boxen.size(), 1);
            EXPECT_EQ(rec.boxen.value(0).art, Meldungsart::Auslegungsfehler);
            EXPECT_TRUE(rec.boxen.value(0).text.startsWith(
                QStringLiteral("Es konnte kein Speicher vom Typ Speicher-Wassererwärmer stehend ausgelegt werden !")));
            EXPECT_TRUE(rec.boxen.value(0).text.contains(QStringLiteral("Hilfe erhalten Sie unter:")));
        }
    }
    // The figures of the chosen set are shown: 2 x 750 l at 70/60 °C.
    SetzeN(20);
    daten->m_GefaessAnzahl.m_Value = 1;
    Laden();
    seite->Command1_Click(0);
    EXPECT_EQ(seite->Label6[2]->text(), QStringLiteral("ST 750"));
    EXPECT_EQ(seite->Label7[0]->text(), QStringLiteral("29,4"));
    EXPECT_EQ(seite->Label7[1]->text(), QStringLiteral("96"));
}

TEST_F(Tankseite502, BedarfskennzahlÜber300BeiJederAktivierung)
{
    struct Fall {
        int n;
        bool abgewiesen;
    };
    // N above 300 is refused at every load: the figure is set to 0, the calculation and design
    // flags are cleared, and the group buttons are disabled. N = 300 itself is accepted.
    for (const Fall f : {Fall{350, true}, Fall{300, false}}) {
        SCOPED_TRACE(f.n);
        SetzeN(f.n);
        GespeicherterSpeicher();
        daten->m_IstBerechnet.m_Value = true;
        rec.leeren();
        Laden();
        EXPECT_EQ(rec.boxen.size(), f.abgewiesen ? 1 : 0);
        EXPECT_EQ(daten->m_IstBerechnet.m_Value.toBool(), !f.abgewiesen);
        EXPECT_EQ(Ausgelegt(), !f.abgewiesen);
        EXPECT_EQ(seite->Label4_0->text(), f.abgewiesen ? QStringLiteral("0") : QString::number(f.n));
        EXPECT_EQ(daten->m_BedarfsKennz.m_Value.toDouble(), f.abgewiesen ? 0.0 : f.n);
        // Weiter stays offered with the tank chosen before.
        EXPECT_EQ(haupt.knöpfe, QStringLiteral("111"));
        EXPECT_EQ(seite->Command1[0]->isEnabled(), !f.abgewiesen);
        EXPECT_EQ(seite->Command2[2]->isEnabled(), !f.abgewiesen);
        if (f.abgewiesen) {
            EXPECT_EQ(rec.boxen[0].art, Meldungsart::Auslegungsfehler);
            EXPECT_TRUE(rec.boxen[0].text.startsWith(QStringLiteral(
                "Die maximal zulässige Bedarfskennzahl (N = 300) wurde mit  N = 350  überschritten !\r\nEine "
                "Speicherauswahl ist nicht möglich.\r\n\r\nHilfe")))
                << rec.boxen[0].text.toStdString();
            // The group buttons choose nothing while the page is shown.
            seite->Command1_Click(0);
            EXPECT_EQ(ArtNr(), QStringLiteral("35004"));
        }
    }
}

TEST_F(Tankseite502, ManuelleWahlÜberDenDialog)
{
    SetzeN(3);
    GespeicherterSpeicher();
    Laden();
    // The list opens on the stored tank; the user points at 35005 and takes it with Enter.
    QString knöpfeImDialog;
    int markiert = -2;
    QString artNrBeimÖffnen;
    // Receives each modal widget as it opens. It records what the dialog starts with, and it also
    // records the button string, which reads "000" while the dialog is up.
    ModalSchliesser schliesser([&](QWidget* w) {
        auto* dialog = qobject_cast<Form502a*>(w);
        ASSERT_NE(dialog, nullptr);
        knöpfeImDialog = haupt.knöpfe;
        markiert = dialog->markierteZeile();
        artNrBeimÖffnen = dialog->AktuelleArtNr();
        // Deferred to the event loop so that the pointer move and Enter arrive after the dialog
        // has started its modal loop.
        QTimer::singleShot(0, dialog, [this, dialog] {
            dialog->ZeigerBewegt(Zeile(QStringLiteral("35005")));
            QTest::keyClick(dialog->DataGrid1, Qt::Key_Return);
        });
    });
    seite->Command2_Click(0);
    EXPECT_EQ(schliesser.geöffnet, QStringList{QStringLiteral("Form502a")});
    EXPECT_EQ(knöpfeImDialog, QStringLiteral("000"));
    EXPECT_EQ(artNrBeimÖffnen, QStringLiteral("35004"));
    // The stored tank 35004 is in group 50's list, so a row is highlighted when the dialog opens.
    EXPECT_GE(markiert, 0);
    // 35005 (400 l) reaches N = 3 with one tank.
    EXPECT_EQ(ArtNr(), QStringLiteral("35005"));
    EXPECT_EQ(daten->m_GefaessAnzahl.m_Value, 1.0);
    EXPECT_EQ(daten->m_GefaessInhalt.m_Value.toLong(), 400);
    EXPECT_NEAR(daten->m_LeiszungsKennz.m_Value.toDouble(), 6.9, 1e-5);
    EXPECT_EQ(seite->Label6[2]->text(), QStringLiteral("ST 400"));
    EXPECT_EQ(seite->Text1[3]->text(), QStringLiteral("1"));
    EXPECT_EQ(haupt.knöpfe, QStringLiteral("111"));
    EXPECT_TRUE(rec.boxen.isEmpty());

    // Leaving the page with the tank marks the project designed.
    daten->m_IstAusgelegt.m_Value = false;
    Entladen();
    EXPECT_TRUE(Ausgelegt());
}

TEST_F(Tankseite502, ManuelleWahlErsatzUndKeiner)
{
    // N = 20: 35001 cannot reach it with six tanks, the group's automatic choice stands in.
    SetzeN(20);
    Laden();
    // The group is set by hand because ManuelleBehälterauswahlSp is called here without the dialog
    // that would otherwise supply it.
    seite->gruppeNr = 50;
    seite->ManuelleBehälterauswahlSp(QStringLiteral("35001"));
    EXPECT_EQ(ArtNr(), QStringLiteral("35007"));
    EXPECT_EQ(daten->m_GefaessAnzahl.m_Value, 2.0);
    EXPECT_EQ(daten->m_GefaessGruppe.m_Value, 50.0);
    EXPECT_EQ(seite->Label6[2]->text(), QStringLiteral("ST 750"));

    // N = 106: no tank of the group suffices; a tank chosen and designed before is cleared.
    SetzeN(106);
    GespeicherterSpeicher();
    Laden();
    // Issued so that the buttons start at "111" like a stored design; the "110" afterwards then
    // comes from the failed choice.
    haupt.Kommando(1, 1, 1);
    seite->gruppeNr = 50;
    seite->ManuelleBehälterauswahlSp(QStringLiteral("35001"));
    EXPECT_EQ(ArtNr(), QStringLiteral(" "));
    EXPECT_FALSE(Ausgelegt());
    EXPECT_EQ(seite->gruppeNr, 0);
    EXPECT_EQ(seite->Label6[2]->text(), QStringLiteral(" "));
    EXPECT_EQ(haupt.knöpfe, QStringLiteral("110"));

    // An article that is not a candidate clears as well.
    GespeicherterSpeicher();
    seite->gruppeNr = 50;
    // 35101 is not in group 50's candidate list, so the choice is cleared as well and no message
    // box appears.
    seite->ManuelleBehälterauswahlSp(QStringLiteral("35101"));
    EXPECT_EQ(ArtNr(), QStringLiteral(" "));
    EXPECT_FALSE(Ausgelegt());
    // Unloading without a tank leaves the design flag false.
    Entladen();
    EXPECT_FALSE(Ausgelegt());
    EXPECT_TRUE(rec.boxen.isEmpty());
}

TEST_F(Tankseite502, EnterOhneMarkierungLässtDieWahlStehen)
{
    // The stored tank of group 51 is not in the list of group 50: nothing is highlighted.
    SetzeN(3);
    GespeicherterSpeicher();
    daten->m_GefaessGruppe.m_Value = 51;
    daten->m_GefaessArtNr.m_Value = QStringLiteral("35102");
    // The page's first manual button opens the list of group 50, which does not hold the stored
    // tank 35102.
    Laden();
    QString artNrBeimÖffnen = QStringLiteral("?");
    int markiert = -2;
    ModalSchliesser schliesser([&](QWidget* w) {
        auto* dialog = qobject_cast<Form502a*>(w);
        ASSERT_NE(dialog, nullptr);
        artNrBeimÖffnen = dialog->AktuelleArtNr();
        markiert = dialog->markierteZeile();
        QTimer::singleShot(0, dialog, [dialog] { QTest::keyClick(dialog->DataGrid1, Qt::Key_Return); });
    });
    seite->Command2_Click(0);
    // With nothing highlighted the dialog reports an empty article number and row -1. Enter then
    // takes nothing, and the stored group 51 tank stays designed.
    EXPECT_EQ(artNrBeimÖffnen, QString());
    EXPECT_EQ(markiert, -1);
    EXPECT_EQ(ArtNr(), QStringLiteral("35102"));
    EXPECT_TRUE(Ausgelegt());
    EXPECT_EQ(haupt.knöpfe, QStringLiteral("111"));
    EXPECT_TRUE(rec.boxen.isEmpty());
}

// A price is shown whole in the tank list too, as a Currency holds it: its column widens to the
// widest price; the user moves off the row and back with the keys.
TEST_F(Tankseite502, GroßerPreisGanz)
{
    // The fixture changes the catalog for its own scope, giving 35004 a ten-digit price.
    ArtikelFixture katalog(
        ArtikelFixture::Demo{QStringLiteral("UPDATE ARTIKEL SET arPreis = 1000000000 WHERE arArtikelnr = '35004'")});
    SetzeN(3);
    GespeicherterSpeicher();
    Laden();
    Speicherabfrage& a = *seite->Abfrage();
    a.SpeicherlisteÖffnen(50);
    ASSERT_TRUE(a.SucheBehälterartikel(QStringLiteral("35004")));
    const int z = Zeile(QStringLiteral("35004"));
    ASSERT_GE(z, 0);
    // The dialog is built directly on the page, without Command2, so no ModalSchliesser is needed.
    Form502a d(*seite);
    d.show();
    QApplication::setActiveWindow(&d);
    d.DataGrid1->setFocus();
    // The key direction depends on where the row is: at the top the test moves down and back up,
    // otherwise up and back down.
    const bool oben = z == 0;
    QTest::keyClick(d.DataGrid1, oben ? Qt::Key_Down : Qt::Key_Up);
    EXPECT_NE(d.AktuelleArtNr(), QStringLiteral("35004"));
    QTest::keyClick(d.DataGrid1, oben ? Qt::Key_Up : Qt::Key_Down);
    EXPECT_EQ(d.AktuelleArtNr(), QStringLiteral("35004"));
    const QString preis = d.DataGrid1->model()->index(z, 5).data().toString();
    // The price keeps two decimals and trailing padding. The column must be wide enough for the
    // full text plus 6 pixels.
    EXPECT_EQ(preis, QStringLiteral("1000000000,00    "));
    EXPECT_LE(QFontMetrics(d.DataGrid1->font()).horizontalAdvance(preis) + 6, d.DataGrid1->columnWidth(5));
}

// The captions above the tank list stand over their columns whatever the prices: a price column
// widened for a long price moves the captions after it, the user's scrolling sideways moves them
// all, and a caption whose column is not wholly in view is hidden.
TEST_F(Tankseite502, ÜberschriftenStehenÜberIhrenSpalten)
{
    // Maps each caption label to the field of its column; caption 4 is not checked.
    const struct {
        size_t kopf;
        QString feld;
    } köpfe[] = {
        {0, QStringLiteral("Art Nr")},       {1, QStringLiteral("Typ")},
        {2, QStringLiteral("Durchmesser in mm")}, {3, QStringLiteral("Bauhöhe in mm")},
        {5, QStringLiteral("arPreis")},      {6, QStringLiteral("Leistungskennzahl_1")},
        {7, QStringLiteral("Nenninhalt")},
    };
    // Finds a column by the part of its field name after the last dot, ignoring case. It returns
    // -1 when the model is not a RecordsetModell or the field is absent.
    const auto spalteVon = [](Form502a& d, const QString& feld) {
        const auto* m = qobject_cast<RecordsetModell*>(d.DataGrid1->model());
        for (int i = 0; m && i < m->spalten().size(); ++i) {
            const QString f = m->spalten()[i].feld;
            if (f.mid(f.lastIndexOf(QLatin1Char('.')) + 1).compare(feld, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    };
    // Horizontal distance, in dialog coordinates, from the left edge of a column to the x position
    // of its caption.
    const auto abstand = [](Form502a& d, size_t kopf, int spalte) {
        const QPoint links = d.DataGrid1->viewport()->mapTo(&d, QPoint(d.DataGrid1->columnViewportPosition(spalte), 0));
        return d.Label1[kopf]->x() - links.x();
    };

    std::map<size_t, int> üblich;
    // The empty price must come first: its pass uses a no-op statement and records the usual
    // offsets in üblich, which the two large-price passes compare against.
    for (const char* preis : {"", "1000000000", "922337203685477"}) {
        SCOPED_TRACE(preis);
        const QString ändern = *preis ? QStringLiteral("UPDATE ARTIKEL SET arPreis = %1 WHERE arArtikelnr = '35004'").arg(QString::fromLatin1(preis))
                                      : QStringLiteral("SELECT 1");
        ArtikelFixture katalog(ArtikelFixture::Demo{ändern});
        SetzeN(3);
        GespeicherterSpeicher();
        Laden();
        seite->Abfrage()->SpeicherlisteÖffnen(50);
        Form502a d(*seite);
        d.show();
        QApplication::setActiveWindow(&d);
        QApplication::processEvents();
        QScrollBar* leiste = d.DataGrid1->horizontalScrollBar();
        const auto prüfe = [&] {
            const int breite = d.DataGrid1->viewport()->width();
            for (const auto& k : köpfe) {
                const int spalte = spalteVon(d, k.feld);
                ASSERT_GE(spalte, 0) << k.feld;
                const int lage = d.DataGrid1->columnViewportPosition(spalte);
                // A column counts as in view only when both its left and right edges lie inside
                // the viewport; a caption is visible exactly in that case.
                const bool imBlick = lage >= 0 && lage + d.DataGrid1->columnWidth(spalte) <= breite;
                EXPECT_EQ(d.Label1[k.kopf]->isVisible(), imBlick) << k.feld;
                if (!*preis) {
                    // At usual prices every caption shows where the page puts it.
                    EXPECT_TRUE(imBlick) << k.feld;
                    üblich[k.kopf] = abstand(d, k.kopf, spalte);
                } else if (imBlick) {
                    // Over its column, or as far right as the dialog lets a caption wider than it.
                    const QRect kopf = d.Label1[k.kopf]->geometry();
                    EXPECT_LE(kopf.right(), d.width() - 1) << k.feld;
                    // A caption pushed against the dialog's right edge may sit closer to its
                    // column than usual; any other caption keeps its usual offset.
                    if (kopf.right() < d.width() - 1) {
                        EXPECT_EQ(abstand(d, k.kopf, spalte), üblich[k.kopf]) << k.feld;
                    } else {
                        EXPECT_LE(abstand(d, k.kopf, spalte), üblich[k.kopf]) << k.feld;
                    }
                }
            }
        };
        prüfe();
        // Clicks near the right end of the scroll bar page it sideways, up to 20 times, until the
        // bar reaches its maximum; the captions are then checked again.
        for (int i = 0; i < 20 && leiste->value() < leiste->maximum(); ++i)
            QTest::mouseClick(leiste, Qt::LeftButton, Qt::NoModifier, QPoint(leiste->width() - 4, leiste->height() / 2));
        EXPECT_EQ(leiste->value(), leiste->maximum());
        prüfe();
    }
}

TEST_F(Tankseite502, ListeZeigerUndAktuelleZeile)
{
    SetzeN(3);
    GespeicherterSpeicher();
    Laden();
    Speicherabfrage& a = *seite->Abfrage();
    a.SpeicherlisteÖffnen(50);
    ASSERT_TRUE(a.SucheBehälterartikel(QStringLiteral("35004")));
    const std::shared_ptr<Recordset> rs = seite->GefaesseDB()->GetADODB_Recordset();
    Form502a d(*seite);
    d.show();
    QApplication::setActiveWindow(&d);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Abfrage Auswahl Artikel"));
    // The dialog opens with the recordset's current row highlighted, here the row found for 35004.
    EXPECT_EQ(d.markierteZeile(), rs->Position());
    EXPECT_EQ(d.AktuelleArtNr(), QStringLiteral("35004"));
    EXPECT_TRUE(d.TextLangtext->toPlainText().startsWith(QStringLiteral("Speicher-Wassererwärmer 300 l\n")));
    EXPECT_TRUE(d.TextLangtext->toPlainText().endsWith(QStringLiteral("Inhalt  300 l, D  700 mm, H 1500 mm")))
        << d.TextLangtext->toPlainText().toStdString();
    EXPECT_EQ(d.Label1[5]->text(), QStringLiteral("     Preis\n      in €"));
    EXPECT_EQ(d.Label1[6]->text(), QStringLiteral("  Leistungs-\n   kennzahl\n(1 Speicher)"));

    // Columns: "Art Gruppe" removed, the four text columns hidden, price and figure formatted.
    auto* m = static_cast<RecordsetModell*>(d.DataGrid1->model());
    // Eleven model columns remain after "Art Gruppe" is removed; seven of them are shown.
    ASSERT_EQ(m->columnCount(), 11);
    QStringList sichtbar;
    for (int c = 0; c < m->columnCount(); ++c)
        if (!d.DataGrid1->isColumnHidden(c))
            sichtbar << m->spalten()[c].feld;
    EXPECT_EQ(sichtbar.size(), 7);
    EXPECT_FALSE(sichtbar.contains(QStringLiteral("arKurztext1")));
    const int z1 = Zeile(QStringLiteral("35001"));
    // Column 5 holds the price with two decimals and padding, and column 6 holds the figure with
    // one decimal, both with the decimal comma.
    EXPECT_EQ(m->text(z1, 5), QStringLiteral("798,00    "));
    EXPECT_EQ(m->text(z1, 6), QStringLiteral("1,9      "));

    // The pointer highlights without moving the current row or the long text.
    const QString lang = d.TextLangtext->toPlainText();
    const int z5 = Zeile(QStringLiteral("35005"));
    const int pos = rs->Position();
    // Moving the pointer changes only the highlight and the reported article. The recordset
    // position and the long text stay as they were.
    d.ZeigerBewegt(z5);
    EXPECT_EQ(d.markierteZeile(), z5);
    EXPECT_EQ(d.AktuelleArtNr(), QStringLiteral("35005"));
    EXPECT_EQ(rs->Position(), pos);
    EXPECT_EQ(d.TextLangtext->toPlainText(), lang);
    EXPECT_EQ(d.DataGrid1->selectionModel()->selectedRows().size(), 1);
    // A negative row, as for a pointer below the last row, is ignored while the list has rows.
    d.ZeigerBewegt(-1);  // below the last row: nothing changes
    EXPECT_EQ(d.AktuelleArtNr(), QStringLiteral("35005"));

    // Moving the current row (Page Down: one row) takes the long text along.
    d.DataGrid1->setFocus();
    // Page Down moves the recordset by one row here, and the highlight and the long text follow
    // it.
    QTest::keyClick(d.DataGrid1, Qt::Key_PageDown);
    EXPECT_EQ(rs->Position(), pos + 1);
    EXPECT_EQ(d.markierteZeile(), pos + 1);
    EXPECT_NE(d.TextLangtext->toPlainText(), lang);

    // Weiter and Alt+Right close without a choice.
    QSignalSpy geschlossen(&d, &QDialog::finished);
    // Alt+Right and the Weiter button each finish the dialog once; neither changes the page's
    // tank.
    QTest::keyClick(d.DataGrid1, Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(geschlossen.size(), 1);
    d.WeiterCommand->click();
    EXPECT_EQ(geschlossen.size(), 2);
    EXPECT_EQ(ArtNr(), QStringLiteral("35004"));
}

TEST_F(Tankseite502, LeereListeSchliesstBeimZeiger)
{
    // With N = 106 group 52's list is empty, so the dialog opens with no row and no long text.
    SetzeN(106);
    Laden();
    seite->Abfrage()->SpeicherlisteÖffnen(52);
    ASSERT_TRUE(seite->GefaesseDB()->GetADODB_Recordset()->Leer());
    Form502a d(*seite);
    EXPECT_EQ(d.markierteZeile(), -1);
    EXPECT_TRUE(d.TextLangtext->toPlainText().isEmpty());
    QSignalSpy verworfen(&d, &QDialog::rejected);
    // The same -1 that is ignored when the list has rows closes an empty list by rejecting the
    // dialog, with no message box.
    d.ZeigerBewegt(-1);
    EXPECT_EQ(verworfen.size(), 1);
    EXPECT_TRUE(rec.boxen.isEmpty());
}

TEST_F(Tankseite502, OhneGruppentabelleKeineSeite)
{
    // A path to a database that does not exist makes the load fail: FormLoadError is set and one
    // message box is shown. The flag is reset afterwards for the tests that follow.
    zustand().Artikel_Data_Source = QStringLiteral("/nicht/da/Artikeld.db");
    zustand().FormLoadError = false;
    Laden();
    EXPECT_TRUE(zustand().FormLoadError);
    EXPECT_EQ(rec.boxen.size(), 1);
    zustand().FormLoadError = false;
}
