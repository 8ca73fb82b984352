/*
 * Drives the main window MDIForm1 end to end under GoogleTest and checks the shared
 * Programmzustand from zustand(), the shown buttons, menus and status panels, and the messages
 * caught by MeldungsRecorder. Each test builds a fresh window over a temporary program folder
 * prepared in SetUp, then acts through menu actions, button clicks, key presses or direct calls.
 * Host exchange goes through TyvoAttrappe, installed with setzeTyvoAnbindung, so host modes 1 and
 * 2 run without a host and every exchange call is logged as text. Dialogs are ended by
 * ModalSchliesser or by event filters that click a button once the dialog shows. Printing and the
 * clipboard go through PdfDrucker and Ablage seams, installed before use and set back to nullptr
 * after.
 */
#include <gtest/gtest.h>

#include "MDIForm1Testzugriff.h"
#include "base/AllgFunktionen.h"
#include "base/MessagePresenter.h"
#include "base/Programmzustand.h"
#include "base/TyvoAnbindung.h"
#include "design/heating/GlobDatenHeizung.h"
#include "projects/forms/KelvorForm3.h"
#include "base/forms/Seitenform.h"
#include "support/Programmordner.h"
#include "support/MeldungsRecorder.h"
#include "support/ModalSchliesser.h"
#include "support/FalscherDialog.h"
#include "projects/ArtikeldatenEinlesen.h"
#include "base/DruckerSeam.h"
#include "output/schematic/forms/DXFMaker.h"
#include "support/TransferProtokoll.h"
#include "base/DruckerSeam.h"
#include "output/reports/forms/DruckausgabeArt.h"
#include "output/reports/forms/Seitenvorschau.h"
#include "support/Testpfade.h"
#include <QTimer>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

#include <sys/stat.h>

namespace {

// The host exchange as the tests want it; records every call.
class TyvoAttrappe : public TyvoAnbindung {
public:
    // Logs "lesen <modus>" before anything else, so a failing read is recorded too. With lesenOk
    // false it copies fehlertext out and returns false without touching the state. Otherwise it
    // returns project id 4711 and fills the heating data that host-mode loads then find in the
    // state.
    bool LesenAlleXMLDatenVonTyvo(int modus, QString& projektId, QString& fehler) override
    {
        aufrufe << QStringLiteral("lesen %1").arg(modus);
        if (!lesenOk) {
            fehler = fehlertext;
            return false;
        }
        projektId = QStringLiteral("4711");
        // A plausible heating plant, so that the heating pages pass the host's data.
        Programmzustand& z = zustand();
        z.TyvoDaten.Anlageninhalt = 1000;
        z.TyvoDaten.WE_Daten[1].Leistung = 100;
        z.TyvoDaten.WE_Daten[1].Wasserinhalt = 50;
        z.TyvoDaten.TVL = 70;
        z.TyvoDaten.TRL = 50;
        z.TyvoDaten.Pst = 1.5f;
        z.TyvoDaten.Psv = 3.0f;
        z.TyvoDaten.Max_Durchmesser = 600;
        z.TyvoDaten.Max_Hoehe = 1500;
        // Both counters are 1, matching the single WE_Daten entry filled above at index 1.
        z.TyvoLetzterWE = 1;
        z.TyvoAnzahlWE = 1;
        return true;
    }
    // The two replies log "erfolgreich <modus>" or "abbruch <modus>", the strings
    // ClosingInHostMode compares with its expected answer.
    void RückgabeInXML_AuswahlErfolgreich(int modus) override { aufrufe << QStringLiteral("erfolgreich %1").arg(modus); }
    void RückgabeInXML_AuswahlNutzerabbruch(int modus) override { aufrufe << QStringLiteral("abbruch %1").arg(modus); }

    // Defaults to true, so every host-mode load succeeds unless a test clears it, as
    // UnreadableExchangeFileEndsWithItsMessage does.
    bool lesenOk = true;
    QString fehlertext;
    // Ordered call log; tests clear it right before the step whose calls they compare, since
    // loading itself already adds a "lesen" entry.
    QStringList aufrufe;
};

// Answers message boxes and notes the shown state of the bottom buttons at that moment.
class ButtonBeobachter : public MessagePresenter {
public:
    // Installs itself as the global message presenter for as long as it lives; the destructor sets
    // the presenter to nullptr, so it must not outlive the test scope that made it.
    explicit ButtonBeobachter(MDIForm1& f) : m_f(f) { setzeMessagePresenter(this); }
    ~ButtonBeobachter() override { setzeMessagePresenter(nullptr); }
    // Records the box and a three-character string of the window's own Exit, Zurück and Weiter
    // flags at that moment, each printed as 1 or 0, e.g. "101" for Exit and Weiter shown. Always
    // answers OK.
    int zeige(const MeldungsBox& box) override
    {
        boxen << box;
        sichtbar << QStringLiteral("%1%2%3").arg(m_f.istExitSichtbar()).arg(m_f.istZurückSichtbar())
                        .arg(m_f.istWeiterSichtbar());
        return MsgAntwort::OK;
    }
    QList<MeldungsBox> boxen;
    QStringList sichtbar;

private:
    // Held by reference: the observer must be destroyed before the window it watches.
    MDIForm1& m_f;
};

// Runs five rounds of pending events, each followed by the deferred deletes that processEvents
// alone leaves waiting. Events posted while handling earlier ones, such as zero-delay timers, show
// handling and pages removed with deleteLater, thus settle before a test checks; a single round
// could miss them.
void Ereignisse()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The question every non-host close must ask; tests compare the box text with it.
const QString Schliessfrage = QStringLiteral("Soll das Projekt wirklich beendet werden ?");
// The question a host-mode close asks when the design is not finished.
const QString HostFrage = QStringLiteral("Soll das Programm abgebrochen werden?\r\n\r\n"
                                         "Die Auslegung des Ausdehnungsgefäßes ist noch nicht abgeschlossen");
// The style both closing questions carry: yes/no, question icon, second button as default.
const int FrageStil = MsgStil::JaNein | MsgStil::Frage | MsgStil::ZweiteTasteStandard;

class HauptfensterTest : public ::testing::Test {
protected:
    // The program folder is prepared and the host double installed before any window exists,
    // because the constructor reads both. ASSERT_NO_FATAL_FAILURE ends SetUp when the preparation
    // fails.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(BereiteProgrammordnerVor(dir));
        setzeTyvoAnbindung(&tyvo);
    }
    // The window goes first, while the host double is still installed, so anything the window does
    // while being destroyed still finds it.
    void TearDown() override
    {
        fenster.reset();
        setzeTyvoAnbindung(nullptr);
    }
    // The mode is stored in the state before construction because the constructor reads it: modes
    // 1 and 2 call the host's read during loading. make_unique builds the new window before the
    // assignment destroys any previous one, so references returned by earlier calls become invalid
    // here.
    MDIForm1& Laden(int tyvoModus = 0)
    {
        zustand().TyvoModus = tyvoModus;
        fenster = std::make_unique<MDIForm1>(dir.path());
        return *fenster;
    }
    // Loaded, shown, and the start page has finished its check.
    MDIForm1& Bereit(int tyvoModus = 0)
    {
        MDIForm1& f = Laden(tyvoModus);
        f.show();
        Ereignisse();
        recorder.leeren();
        return f;
    }
    // A heating project in the project database that the start page made.
    static void EinProjekt()
    {
        {
            // The inner block destroys the connection handle and query before removeDatabase,
            // which otherwise finds the connection still in use.
            QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("mdi_projekt"));
            d.setDatabaseName(zustand().Projekt_Data_Source);
            ASSERT_TRUE(d.open());
            QSqlQuery q(d);
            ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO ProjekteTabelle ([Projekt Nr], Projektart, Projektbezeichnung) "
                                              "VALUES ('1', 'He', 'Schule')")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("mdi_projekt"));
    }
    // Three characters for Exit, Zurück, Weiter. isVisibleTo the bottom bar ignores whether the
    // window itself is shown, so the result holds before show too: "100" right after loading,
    // "101" once the start page has been shown.
    static QString Buttons(const MDIForm1& f)
    {
        auto an = [&f](QToolButton* b) { return b->isVisibleTo(f.LeisteuntenPicture) ? '1' : '0'; };
        return QString() + an(f.ExitCommand) + an(f.ZurückCommand) + an(f.WeiterCommand);
    }
    // Texts of the menu-bar actions that are visible, in bar order; disabled menus count as long
    // as they are visible.
    static QStringList SichtbareMenues(const MDIForm1& f)
    {
        QStringList aus;
        for (QAction* a : f.menuBar()->actions())
            if (a->isVisible())
                aus << a->text();
        return aus;
    }

    // Destroyed last among these members, after the window and the recorder, so the folder exists
    // as long as anything may use it.
    QTemporaryDir dir;
    MeldungsRecorder recorder;
    TyvoAttrappe tyvo;
    std::unique_ptr<MDIForm1> fenster;
};

}  // namespace

TEST_F(HauptfensterTest, StateAfterLoad)
{
    // Empties the folder that SetUp prepared, so the window must create Daten itself and finds no
    // article database.
    QDir(dir.path()).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(dir.path()));
    MDIForm1& f = Laden();
    const Programmzustand& z = zustand();

    // The constructed window registers itself as the instance; the reset at the end checks it
    // deregisters.
    EXPECT_EQ(MDIForm1::Instanz(), &f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Kelvor Berechnungsprogramm"));
    EXPECT_EQ(z.Datenpfad, dir.path());
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("Daten"))).isDir());  // created when missing
    EXPECT_EQ(z.Artikel_Data_Source, dir.filePath(QStringLiteral("Daten/Artikeld.db")));
    EXPECT_EQ(z.Projekt_Data_Source, dir.filePath(QStringLiteral("Daten/Projektverwaltung.db")));
    EXPECT_EQ(z.Status, 1);
    EXPECT_EQ(z.vorStatus, 0);
    // Status panel 4 shows the status number as text.
    EXPECT_EQ(f.StatusPanelText(4), QStringLiteral("1"));
    // Before show only Exit is visible and all menus are disabled; the second half of this test
    // checks what showing changes.
    EXPECT_EQ(Buttons(f), QStringLiteral("100"));
    EXPECT_FALSE(f.TyvoButton->isVisibleTo(f.LeisteuntenPicture));
    for (QMenu* m : {f.Mprojekte, f.Mberechnungen, f.MAusgabe, f.MOptionen, f.MInformationen, f.MFragezeichen})
        EXPECT_FALSE(m->menuAction()->isEnabled()) << m->objectName().toStdString();
    EXPECT_FALSE(f.MSprache->menuAction()->isVisible());
    EXPECT_FALSE(f.MLänderversion->menuAction()->isVisible());
    EXPECT_EQ(z.aktProjektnummer, QStringLiteral(" "));
    EXPECT_EQ(z.Projektart, QStringLiteral(" "));
    EXPECT_EQ(z.ProjektartNeuanlage, QStringLiteral("He"));
    EXPECT_EQ(z.aktSortierung, QStringLiteral("1 - Projektnummer"));
    EXPECT_EQ(z.sortierungProjektDatum, QStringLiteral("5 - Datum"));
    EXPECT_TRUE(z.BeendenAbfragen);
    EXPECT_FALSE(z.Automatiklauf);
    EXPECT_FALSE(z.ProjektNichtSpeichern);
    EXPECT_EQ(f.minimumSize(), QSize(160, 170));
    EXPECT_EQ(f.maximumSize(), QSize(747, 580));
    EXPECT_EQ(f.size(), QSize(747, 580));
    // No article database in the new folder: one database message, the fallbacks stay.
    ASSERT_EQ(recorder.boxen.size(), 1);
    EXPECT_EQ(recorder.boxen[0].art, Meldungsart::Datenbankfehler);
    EXPECT_EQ(z.Währungskürzel, QStringLiteral(" "));
    EXPECT_EQ(z.Mehrwertsteuersatz, 0.0);

    // The start page enables the menus and Weiter once it has been shown.
    f.show();
    Ereignisse();
    EXPECT_EQ(Buttons(f), QStringLiteral("101"));
    for (QMenu* m : {f.Mprojekte, f.Mberechnungen, f.MAusgabe, f.MOptionen, f.MInformationen, f.MFragezeichen})
        EXPECT_TRUE(m->menuAction()->isEnabled()) << m->objectName().toStdString();
    // Destroying the window must clear the instance pointer.
    fenster.reset();
    EXPECT_EQ(MDIForm1::Instanz(), nullptr);
}

// With the folder as SetUp prepared it, the article database supplies currency EUR and 19 percent,
// and no message is raised, unlike StateAfterLoad.
TEST_F(HauptfensterTest, CurrencyFromArticleDatabase)
{
    Laden();
    EXPECT_EQ(zustand().Währungskürzel, QStringLiteral("EUR"));
    EXPECT_EQ(zustand().Mehrwertsteuersatz, 19.0);
    EXPECT_TRUE(recorder.boxen.isEmpty());
}

TEST_F(HauptfensterTest, ShownWindowRendersCaptionMenusStatusBarAndButtons)
{
    MDIForm1& f = Bereit();
    // grab renders the window; the image is in device pixels, so dividing by the ratio gives back
    // the logical widget size.
    const QImage bild = f.grab().toImage();
    ASSERT_FALSE(bild.isNull());
    EXPECT_EQ(bild.size() / bild.devicePixelRatio(), f.size());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Kelvor Berechnungsprogramm"));

    EXPECT_EQ(SichtbareMenues(f), (QStringList{QStringLiteral("&Projekte"), QStringLiteral("Be&rechnungen"),
                                               QStringLiteral("&Ausgabe"), QStringLiteral("&Optionen"),
                                               QStringLiteral("&Informationen"), QStringLiteral("&?")}));
    EXPECT_TRUE(f.menuBar()->isVisible());
    // The menu bar strip is drawn with its texts: more than one colour in it.
    const QImage leiste = bild.copy(f.menuBar()->geometry().topLeft().x() * bild.devicePixelRatio(),
                                    f.menuBar()->geometry().top() * bild.devicePixelRatio(),
                                    f.menuBar()->width() * bild.devicePixelRatio(),
                                    f.menuBar()->height() * bild.devicePixelRatio());
    // Compares every pixel with the top-left one; both loops stop at the first difference.
    const QRgb erste = leiste.pixel(0, 0);
    bool mehrfarbig = false;
    for (int y = 0; y < leiste.height() && !mehrfarbig; ++y)
        for (int x = 0; x < leiste.width() && !mehrfarbig; ++x)
            mehrfarbig = leiste.pixel(x, y) != erste;
    EXPECT_TRUE(mehrfarbig);

    EXPECT_TRUE(f.StatusBar1->isVisible());
    // Status panels are numbered from 1 to 4.
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(f.StatusPanel(i)->isVisible()) << i;
    EXPECT_EQ(f.StatusPanelText(4), QStringLiteral("1"));
    EXPECT_TRUE(f.ExitCommand->isVisible());
    EXPECT_TRUE(f.WeiterCommand->isVisible());
    EXPECT_FALSE(f.ZurückCommand->isVisible());
    EXPECT_EQ(f.ExitCommand->toolTip(), QStringLiteral("Programm beenden"));
    EXPECT_EQ(f.ZurückCommand->toolTip(), QStringLiteral("...zurück"));
    EXPECT_EQ(f.WeiterCommand->toolTip(), QStringLiteral("weiter..."));
    EXPECT_EQ(f.TyvoButton->toolTip(), QStringLiteral("Rücksprung zum Programm Tyvo"));
    // Weiter keeps a margin of 120 twips to the right end of the bar.
    EXPECT_EQ(f.WeiterCommand->geometry().right() + 1, f.LeisteuntenPicture->width() - 8);
}

TEST_F(HauptfensterTest, MenuCaptions)
{
    // Laden without show: captions must be set by construction alone.
    MDIForm1& f = Laden();
    const std::pair<QAction*, const char*> punkte[] = {
        {f.MListe, "&Liste"}, {f.Manlegen, "&Anlegen"}, {f.Mkopieren, "&Kopieren"}, {f.Mverändern, "&Verändern"},
        {f.Msichern, "&Sichern"}, {f.Meinlesen, "&Einlesen"}, {f.Mlöschen, "&Löschen"},
        {f.MDatenpflege->menuAction(), "&Datenpflege"}, {f.MLesenArtDaten, "Neue &Stammdaten einlesen"},
        {f.MRepairProjektDatenbank, "Datenbank &komprimieren und reparieren"}, {f.Mbeenden, "Programm &Beenden"},
        {f.Mheizungsanlagen, "&Heizungsanlagen"}, {f.Msolaranlagen, "&Solaranlagen"},
        {f.Mkühlundkälte, "&Kühl-, und Kälteanlagen"}, {f.Mdruckerhöhungsanlagen, "&Druckerhöhungsanlagen"},
        {f.Mtrinkwassererwärmung, "&Trinkwassererwärmung"}, {f.Mspeicherwassererwärmer, "Speicher-&Wassererwärmer"},
        {f.Mergebnissezeigen, "&Ergebnisse zeigen"}, {f.Mkurztextdrucken, "&Kurztext drucken"},
        {f.Mlangtextdrucken, "&Langtext drucken"},
        {f.MausschreibungstexteinZwischenablage, "Ausschreibungstexte in &Zwischenablage"},
        {f.MAusgabeGEAEB1990, "Ausgabe &GEAB 1990"}, {f.Mschaltschemazeigen, "&Schaltschema zeigen"},
        {f.Mschaltschemadrucken, "Schaltschema &drucken"}, {f.MinDXF, "Schaltschema in D&XF-Datei"},
        {f.MandereProjektnummer, "Andere Projekt-&Nummer"}, {f.Mkundenanschrift, "&Kundenanschrift"},
        {f.MDruckereinstellungen, "&Druckereinstellungen"}, {f.Mwirüberuns, "&Wir über uns"},
        {f.Mprodukte, "&Produkte"}, {f.MVertreter, "&Außendienstmitarbeiter"}, {f.MServicepartner, "&Servicepartner"},
        {f.MSprache->menuAction(), "Sprache"}, {f.MSpracheDeutsch, "Deutsch"}, {f.MSpracheEnglisch, "Englisch"},
        {f.MSpracheFranzösisch, "Französisch"}, {f.MSpracheNiederländisch, "Niederländisch"},
        {f.MAnsprechpartner, "&Ansprechpartner"}, {f.MHilfeassistent, "&Hilfe-Assistent..."}, {f.MInfo, "Inf&o..."},
        {f.MLänderversion->menuAction(), "Länderversion"}, {f.MVersionExport, "Export"},
    };
    // The captions hold umlauts, so the UTF-8 literals are decoded with fromUtf8 before comparing;
    // & marks the mnemonic letter.
    for (const auto& [aktion, text] : punkte)
        EXPECT_EQ(aktion->text(), QString::fromUtf8(text)) << aktion->objectName().toStdString();
    // Order of the project menu, separators included.
    QStringList namen;
    // Submenus count by their menu's object name; separators are actions with their own names.
    // Object names spell umlauts as ae/oe, e.g. member Mverändern is "Mveraendern".
    for (QAction* a : f.Mprojekte->actions())
        namen << (a->menu() ? a->menu()->objectName() : a->objectName());
    EXPECT_EQ(namen.join(QLatin1Char(' ')),
              QStringLiteral("MListe Manlegen Mkopieren Mveraendern Msichern Meinlesen Mloeschen MstrichE "
                             "MDatenpflege MstrichZ Mbeenden"));
}

TEST_F(HauptfensterTest, MenuItemsByStatus)
{
    MDIForm1& f = Bereit();
    // Items whose state depends on the status: enabled at 1, 2, 3, 100.
    struct Zeile { QAction* a; const char* erwartet; };
    // Each string has one character per entry of statusse, in order: Meinlesen "1100" is enabled
    // at statuses 1 and 2 and disabled at 3 and 100.
    const Zeile zeilen[] = {
        {f.MListe, "1110"}, {f.Manlegen, "1110"}, {f.Mverändern, "1110"}, {f.Msichern, "1110"},
        {f.Mlöschen, "1110"}, {f.Meinlesen, "1100"}, {f.MDatenpflege->menuAction(), "1100"},
        {f.Mkopieren, "0010"}, {f.Mheizungsanlagen, "1110"}, {f.Mspeicherwassererwärmer, "1110"},
        {f.Mergebnissezeigen, "0010"}, {f.MinDXF, "0010"}, {f.MandereProjektnummer, "0000"},
        {f.Mbeenden, "1111"}, {f.Mkundenanschrift, "1111"}, {f.MDruckereinstellungen, "1111"},
        {f.Mwirüberuns, "1111"}, {f.MVertreter, "1111"}, {f.MServicepartner, "1111"}, {f.MInfo, "1111"},
        {f.Mprodukte, "0000"},
    };
    const int statusse[] = {1, 2, 3, 100};
    for (int i = 0; i < 4; ++i) {
        // Applies one status directly, without switching pages, then checks every row against that
        // status's character.
        MDIForm1Testzugriff::MenuepunkteNachStatus(f, statusse[i]);
        for (const Zeile& z : zeilen)
            EXPECT_EQ(z.a->isEnabled(), z.erwartet[i] == '1')
                << z.a->objectName().toStdString() << " @ " << statusse[i];
        // Visibility does not follow the status: these four hold at each of the four statuses.
        EXPECT_FALSE(f.Mprodukte->isVisible());
        EXPECT_FALSE(f.MHilfeassistent->isVisible());
        EXPECT_TRUE(f.MRepairProjektDatenbank->isVisible());
        EXPECT_TRUE(f.MVertreter->isVisible());
    }
}

TEST_F(HauptfensterTest, HostModesHideMenusAndStartTheAutomaticRun)
{
    struct Fall { int modus; QStringList menues; bool nichtSpeichern; };
    // Mode 1 leaves only "&?" visible and sets ProjektNichtSpeichern; mode 2 keeps Ausgabe,
    // Optionen, Informationen and "&?" and saves.
    const Fall faelle[] = {
        {1, {QStringLiteral("&?")}, true},
        {2, {QStringLiteral("&Ausgabe"), QStringLiteral("&Optionen"), QStringLiteral("&Informationen"),
             QStringLiteral("&?")}, false},
    };
    for (const Fall& fall : faelle) {
        // State and the call log survive from the previous case, so both are reset before the next
        // load.
        zustandZuruecksetzen();
        tyvo.aufrufe.clear();
        MDIForm1& f = Laden(fall.modus);
        EXPECT_EQ(SichtbareMenues(f), fall.menues) << fall.modus;
        // Loading in host mode reads from the host exactly once and answers nothing yet.
        EXPECT_EQ(tyvo.aufrufe, QStringList{QStringLiteral("lesen %1").arg(fall.modus)});
        EXPECT_EQ(zustand().aktProjektnummer, QStringLiteral("4711"));
        EXPECT_TRUE(zustand().TyvoVorgabenPrüfen);
        EXPECT_TRUE(zustand().Automatiklauf);
        EXPECT_EQ(zustand().ProjektNichtSpeichern, fall.nichtSpeichern);
        EXPECT_FALSE(zustand().Meldungsflag);
        EXPECT_TRUE(MDIForm1Testzugriff::TyvoErsterAufruf(f));
        // Nothing shows the menus again.
        MDIForm1Testzugriff::MenuepunkteNachStatus(f, 3);
        f.FreigebenMenue();
        EXPECT_EQ(SichtbareMenues(f), fall.menues) << fall.modus;
    }
}

TEST_F(HauptfensterTest, UnreadableExchangeFileEndsWithItsMessage)
{
    // The read fails with this text, which the window must show unchanged.
    tyvo.lesenOk = false;
    tyvo.fehlertext = QStringLiteral("Austauschdatei nicht lesbar");
    MDIForm1& f = Laden(1);
    // A failed read sets AbbruchCode 3 and leaves the status panel empty, since no page status was
    // set up.
    EXPECT_EQ(zustand().AbbruchCode, 3);
    EXPECT_EQ(f.StatusPanelText(4), QString());  // no status was set up
    // The message comes only when the window is shown, which then closes it at once.
    recorder.leeren();
    f.show();
    Ereignisse();
    EXPECT_FALSE(f.isVisible());
    ASSERT_EQ(recorder.boxen.size(), 1);
    EXPECT_EQ(recorder.boxen[0].text, QStringLiteral("Austauschdatei nicht lesbar"));
    EXPECT_EQ(recorder.boxen[0].titel, QStringLiteral("Achtung!"));
    EXPECT_EQ(recorder.boxen[0].stil, MsgStil::OK | MsgStil::Stop);
    // After a failed read the host gets neither a success nor a cancel reply.
    EXPECT_EQ(tyvo.aufrufe, QStringList{QStringLiteral("lesen 1")});  // no further answer
}

TEST_F(HauptfensterTest, ForcedEndWithoutTextShowsNothing)
{
    MDIForm1& f = Bereit();
    // AbbruchCode 1 with Entladen closes at once without any message.
    zustand().AbbruchCode = 1;
    f.Entladen();
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(recorder.boxen.isEmpty());
}

TEST_F(HauptfensterTest, ExitAsksAndEndsOnYes)
{
    MDIForm1& f = Bereit();
    // Answers are taken from this list in order; Nein keeps the window open and the status
    // unchanged.
    recorder.antworten = {MsgAntwort::Nein};
    f.ExitCommand->click();
    EXPECT_TRUE(f.isVisible());
    ASSERT_EQ(recorder.boxen.size(), 1);
    EXPECT_EQ(recorder.boxen[0].text, Schliessfrage);
    EXPECT_EQ(recorder.boxen[0].titel, QStringLiteral("Achtung!"));
    EXPECT_EQ(recorder.boxen[0].stil, FrageStil);
    EXPECT_EQ(zustand().Status, 1);

    recorder.leeren();
    recorder.antworten = {MsgAntwort::Ja};
    // The menu item asks the same question as the button; Ja closes. Outside host mode nothing is
    // sent to the host.
    f.Mbeenden->trigger();
    EXPECT_FALSE(f.isVisible());
    ASSERT_EQ(recorder.boxen.size(), 1);
    EXPECT_EQ(recorder.boxen[0].text, Schliessfrage);
    EXPECT_TRUE(tyvo.aufrufe.isEmpty());
}

TEST_F(HauptfensterTest, ClosingInHostMode)
{
    // Weg: 0 Exit button, 1 menu item, 2 close box.
    struct Fall { int modus; bool abgeschlossen; int weg; bool fragt; const char* antwort; };
    // Unfinished designs ask the host question on every way out; finished ones close without
    // asking, except through the menu item. The host gets abbruch when unfinished and erfolgreich
    // when finished, also when the question was asked.
    const Fall faelle[] = {
        {2, false, 0, true, "abbruch 2"},
        {1, false, 2, true, "abbruch 1"},
        {2, true, 0, false, "erfolgreich 2"},
        {2, true, 2, false, "erfolgreich 2"},
        {2, true, 1, true, "erfolgreich 2"},  // the menu item skips the host check
    };
    for (const Fall& fall : faelle) {
        zustandZuruecksetzen();
        // Each case reads from the host while loading, so the log is cleared after Bereit.
        MDIForm1& f = Bereit(fall.modus);
        tyvo.aufrufe.clear();
        // Status 3 is the project page, the state in which the design's finished flag is checked.
        zustand().Status = 3;
        MDIForm1Testzugriff::SetzeHeizungAbgeschlossen(f, fall.abgeschlossen);
        if (fall.weg == 0)
            f.ExitCommand->click();
        else if (fall.weg == 1)
            f.Mbeenden->trigger();
        else
            f.close();
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(recorder.boxen.size(), fall.fragt ? 1 : 0) << fall.modus << fall.weg;
        if (fall.fragt) {
            EXPECT_EQ(recorder.boxen.value(0).text, HostFrage);
            EXPECT_EQ(recorder.boxen.value(0).stil, FrageStil);
        }
        EXPECT_EQ(tyvo.aufrufe, QStringList{QString::fromUtf8(fall.antwort)}) << fall.modus << fall.weg;
    }
    // No in host mode: nothing is answered.
    zustandZuruecksetzen();
    MDIForm1& f = Bereit(2);
    tyvo.aufrufe.clear();
    // Nein to the host question keeps the window open and sends the host no reply at all.
    recorder.antworten = {MsgAntwort::Nein};
    f.ExitCommand->click();
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(tyvo.aufrufe.isEmpty());
}

TEST_F(HauptfensterTest, AltShortcutsFollowTheShownButtons)
{
    MDIForm1& f = Bereit();
    // Alt+Left follows the Zurück button, which is hidden on the start page, so the status stays
    // 1.
    QTest::keyClick(&f, Qt::Key_Left, Qt::AltModifier);  // Zurück hidden on the start page
    EXPECT_EQ(zustand().Status, 1);
    // Only Alt alone counts: Ctrl+Alt, Shift+Alt and a plain Right key leave the status at 1.
    QTest::keyClick(&f, Qt::Key_Right, Qt::ControlModifier | Qt::AltModifier);
    QTest::keyClick(&f, Qt::Key_Right, Qt::ShiftModifier | Qt::AltModifier);
    QTest::keyClick(&f, Qt::Key_Right);
    EXPECT_EQ(zustand().Status, 1);
    QTest::keyClick(&f, Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(zustand().Status, 2);
    EXPECT_EQ(f.StatusPanelText(4), QStringLiteral("2"));
    // On the system-type choice Weiter is hidden, so Alt+Right does nothing there.
    QTest::keyClick(&f, Qt::Key_Right, Qt::AltModifier);  // system-type choice shows no Weiter
    EXPECT_EQ(zustand().Status, 2);

    // From a text box of a page: the key reaches the main window.
    auto* seite = new QWidget;
    auto* eingabe = new QLineEdit(seite);
    f.ZeigeSeite(seite);
    // Arguments are Exit, Zurück, Weiter; showing Zurück makes Alt+Left work from inside the
    // page's text box.
    f.Kommando(1, 1, 0);
    QTest::keyClick(eingabe, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(zustand().Status, 1);

    // Alt+F10 follows Exit: with Exit hidden it asks nothing, with Exit shown it asks the closing
    // question.
    f.Kommando(0, 0, 0);
    QTest::keyClick(&f, Qt::Key_F10, Qt::AltModifier);
    EXPECT_TRUE(recorder.boxen.isEmpty());
    f.Kommando(1, 0, 0);
    recorder.antworten = {MsgAntwort::Nein};
    QTest::keyClick(&f, Qt::Key_F10, Qt::AltModifier);
    ASSERT_EQ(recorder.boxen.size(), 1);
    EXPECT_EQ(recorder.boxen[0].text, Schliessfrage);
    EXPECT_TRUE(f.isVisible());
}

TEST_F(HauptfensterTest, CommandButtonsSaveAndRestore)
{
    MDIForm1& f = Bereit();
    // A 2 for Zurück leaves it hidden: the result is "100" and the flag is false.
    f.Kommando(1, 2, 0);
    EXPECT_EQ(Buttons(f), QStringLiteral("100"));
    EXPECT_TRUE(f.istExitSichtbar());
    EXPECT_FALSE(f.istZurückSichtbar());

    f.Kommando(1, 1, 1);
    // From "111", a 1 hides that button and a 0 leaves it as it is, giving "101".
    f.ResetVisibleKommandoButtons(0, 1, 0);
    EXPECT_EQ(Buttons(f), QStringLiteral("101"));
    EXPECT_FALSE(f.istZurückSichtbar());
    EXPECT_TRUE(f.istWeiterSichtbar());

    QString imDialog;
    bool flagsImDialog = true;
    // Inside the modal frame all three buttons and their flags are hidden; afterwards the earlier
    // "101" is restored.
    f.ZeigeModal([&] {
        imDialog = Buttons(f);
        flagsImDialog = f.istExitSichtbar() || f.istZurückSichtbar() || f.istWeiterSichtbar();
    });
    EXPECT_EQ(imDialog, QStringLiteral("000"));
    EXPECT_FALSE(flagsImDialog);
    EXPECT_EQ(Buttons(f), QStringLiteral("101"));
    EXPECT_TRUE(f.istExitSichtbar());
    EXPECT_TRUE(f.istWeiterSichtbar());

    // One saved copy only: a second save overwrites the first.
    f.SaveKommandoButtons();
    f.Kommando(0, 0, 0);
    f.SaveKommandoButtons();
    f.Kommando(1, 1, 1);
    f.LoadKommandoButtons();
    EXPECT_EQ(Buttons(f), QStringLiteral("000"));
}

TEST_F(HauptfensterTest, DialogItemsRunInTheModalFrame)
{
    // The project database is built at the path the window will use, before the window opens it.
    BaueProjektdatenbank(dir.filePath(QStringLiteral("Daten/Projektverwaltung.db")));
    MDIForm1& f = Bereit();
    // Made after Bereit, so messages from loading are not its own; it must stay empty through all
    // five items.
    ButtonBeobachter beobachter(f);
    // Logs the buttons at the moment each dialog opens: the four framed dialogs see "000", while
    // Wir über uns, shown without the frame, sees "101".
    ModalSchliesser schliesser([&](QWidget*) { beobachter.sichtbar << Buttons(f); });
    f.Mkundenanschrift->trigger();
    f.MInfo->trigger();
    f.MServicepartner->trigger();
    f.MVertreter->trigger();
    f.Mwirüberuns->trigger();  // shown without the frame
    EXPECT_EQ(schliesser.geöffnet,
              (QStringList{QStringLiteral("NutzerStammdaten"), QStringLiteral("frmAbout"), QStringLiteral("Servicepart"),
                           QStringLiteral("Vertreter"), QStringLiteral("UeberUnsSchau")}));
    EXPECT_EQ(beobachter.sichtbar, (QStringList{QStringLiteral("000"), QStringLiteral("000"), QStringLiteral("000"),
                                                QStringLiteral("000"), QStringLiteral("101")}));
    EXPECT_EQ(Buttons(f), QStringLiteral("101"));
    EXPECT_TRUE(beobachter.boxen.isEmpty());
}

TEST_F(HauptfensterTest, EveryOfferedItemDoesSomething)
{
    // The project database must exist before the window loads it, so EinProjekt below can insert
    // into it.
    BaueProjektdatenbank(dir.filePath(QStringLiteral("Daten/Projektverwaltung.db")));
    MDIForm1& f = Bereit();
    ModalSchliesser schliesser;
    EinProjekt();
    f.Mheizungsanlagen->trigger();  // project page: every item is enabled somewhere from here
    ASSERT_EQ(zustand().Status, 3);
    Ereignisse();
    // fenster(3) is the page of status 3; the cast checks it is the project page.
    auto* seite = dynamic_cast<KelvorForm3*>(f.fenster(3));
    ASSERT_NE(seite, nullptr);
    // These work on the project page without a message.
    using Z = Projektseite::Eingabezustand;
    // These items change the page's input state instead of raising a message or a dialog.
    const QList<QPair<QAction*, Z>> aufDerSeite{
        {f.Manlegen, Z::Nummerneingabe}, {f.Mkopieren, Z::Nummerneingabe}, {f.Mverändern, Z::Verändern}};
    // Collects every visible, non-separator leaf action inside a visible menu.
    QList<QAction*> punkte;
    for (QMenu* m : f.findChildren<QMenu*>())
        for (QAction* a : m->actions())
            if (!a->isSeparator() && !a->menu() && a->isVisible() && m->menuAction()->isVisible())
                punkte << a;
    // The printer set-up goes through the printer seam.
    PdfDrucker einrichtung(dir.filePath(QStringLiteral("einrichtung.pdf")));
    setzeDrucker(&einrichtung);
    int geprueft = 0;
    for (QAction* a : punkte) {
        // Mbeenden would close the window and the calculation items switch pages, so neither can
        // be checked this way.
        if (a == f.Mbeenden || f.Mberechnungen->actions().contains(a))
            continue;
        // The ?: binds after ||, so Meinlesen and every item whose parent is the Datenpflege menu
        // get status 1, where they are enabled, and all others get status 3.
        MDIForm1Testzugriff::MenuepunkteNachStatus(f, a == f.Meinlesen || a->parent() == f.MDatenpflege ? 1 : 3);
        if (!a->isEnabled())
            continue;
        recorder.leeren();
        schliesser.geöffnet.clear();
        a->trigger();
        const auto seitenpunkt = std::find_if(aufDerSeite.begin(), aufDerSeite.end(),
                                              [a](const auto& p) { return p.first == a; });
        if (seitenpunkt != aufDerSeite.end()) {
            EXPECT_EQ(seite->logik().zustandDerEingaben(), seitenpunkt->second) << a->objectName().toStdString();
            EXPECT_TRUE(recorder.boxen.isEmpty() && schliesser.geöffnet.isEmpty()) << a->objectName().toStdString();
        } else if (a == f.MDruckereinstellungen) {
            // The printer set-up must reach the installed printer seam exactly once.
            EXPECT_EQ(einrichtung.einrichtungen, 1);
        } else if (a == f.MRepairProjektDatenbank) {
            // The project page holds the database open: the compaction dialog says that it did
            // not compact.
            EXPECT_EQ(schliesser.geöffnet.size(), 1);
            EXPECT_EQ(recorder.boxen.size(), 1);
            // Exactly one message, with text id 3201.
            EXPECT_EQ(recorder.boxen.value(0).textIds, QList<int>{3201});
        } else {
            // A message, or a dialog (which the closer ends).
            EXPECT_EQ(recorder.boxen.size() + schliesser.geöffnet.size(), 1) << a->objectName().toStdString();
        }
        ++geprueft;
    }
    setzeDrucker(nullptr);
    // The count guards against items silently dropping out of the walk through hiding or
    // disabling.
    EXPECT_EQ(geprueft, 23);
}

// Where the menu offers the compaction (start page, system-type choice), the program itself
// holds the project database only through its hold, so the compaction runs: the file is replaced
// by its compacted copy, the project is still there, and nothing is said.
TEST_F(HauptfensterTest, CompactionFromTheMenuReplacesTheDatabase)
{
    // Each round starts a new window and deletes the database at its end, so the second round's
    // start page creates a fresh one.
    for (const int status : {1, 2}) {
        SCOPED_TRACE(status);
        MDIForm1& f = Bereit();
        EinProjekt();
        if (status == 2)
            f.WeiterCommand->click();
        Ereignisse();
        ASSERT_EQ(zustand().Status, status);
        ASSERT_TRUE(f.MRepairProjektDatenbank->isEnabled());
        const QString pfad = zustand().Projekt_Data_Source;
        // Value-initialised so the fields are zero if stat fails before the assertion stops the
        // test.
        struct stat vorher {};
        ASSERT_EQ(::stat(QFile::encodeName(pfad).constData(), &vorher), 0);
        recorder.leeren();
        {
            ModalSchliesser schliesser;
            f.MRepairProjektDatenbank->trigger();
            // The closer must be gone before the checks below, so this block ends it first.
            EXPECT_EQ(schliesser.geöffnet, QStringList{QStringLiteral("MDIKomprDbank")});
        }
        EXPECT_TRUE(recorder.boxen.isEmpty());
        struct stat nachher {};
        ASSERT_EQ(::stat(QFile::encodeName(pfad).constData(), &nachher), 0);
        // A changed inode shows the file was replaced by another one; a compaction in place or
        // none at all would keep it.
        EXPECT_NE(vorher.st_ino, nachher.st_ino) << "not replaced by the compacted copy";
        {
            QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("mdi_kompakt"));
            d.setDatabaseName(pfad);
            ASSERT_TRUE(d.open());
            QSqlQuery q(QStringLiteral("SELECT Projektbezeichnung FROM ProjekteTabelle"), d);
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(0).toString(), QStringLiteral("Schule"));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("mdi_kompakt"));
        // The window must be destroyed first so nothing holds the file open while it is removed.
        fenster.reset();
        ASSERT_TRUE(QFile::remove(pfad));
    }
}

// New article data from the menu: a file that is refused says why, as at the start, and the
// article database in use stays as it was.
TEST_F(HauptfensterTest, NewArticleDataFromTheMenuSayWhyAFileIsRefused)
{
    FalscherDialog dateiwahl;
    const QString neu = dir.filePath(QStringLiteral("neu/Artikeld.db"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(neu).path()));
    // Copies the test article database to the new path, gives the copy owner read and write so the
    // SQL can change it, and runs the SQL unless it is empty. A failed ASSERT here leaves only the
    // lambda.
    const auto kopie = [&neu](const QString& sql) {
        ASSERT_TRUE(QFile::copy(ArtikelDbPfad(), neu));
        QFile::setPermissions(neu, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        {
            QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("mdi_artikel"));
            d.setDatabaseName(neu);
            ASSERT_TRUE(d.open());
            QSqlQuery q(d);
            EXPECT_TRUE(sql.isEmpty() || q.exec(sql)) << sql.toStdString();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("mdi_artikel"));
    };
    struct Fall {
        const char* name;
        std::function<void()> machen;
        int grund;  // the text the reason begins with
    };
    const Fall fälle[] = {
        {"größer als erlaubt",
         [&] {
             kopie({});
             // One byte beyond MaxArtikeldatenbankBytes, the smallest size that exceeds the limit.
             ASSERT_TRUE(QFile(neu).resize(MaxArtikeldatenbankBytes + 1));
         },
         2967},
        {"keine Datenbank",
         [&] {
             QFile f(neu);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             // 4096 bytes of one letter have no SQLite header, so the file cannot be opened as a
             // database.
             f.write(QByteArray(4096, 'k'));
         },
         2915},
        {"Kurztext zu lang",
         [&] {
             // SQLite's printf repeats %c precision times, giving a short text of 5000 'x'
             // characters for this article.
             kopie(QStringLiteral("UPDATE ARTIKEL SET arKurztext1 = printf('%.*c', 5000, 'x') WHERE arArtikelnr = '17791'"));
         },
         3351},
    };
    MDIForm1& f = Bereit();
    ASSERT_TRUE(f.MLesenArtDaten->isEnabled());
    const QString artikeldatenbank = zustand().Artikel_Data_Source;
    QFile alt(artikeldatenbank);
    ASSERT_TRUE(alt.open(QIODevice::ReadOnly));
    const QByteArray vorher = alt.readAll();
    alt.close();
    for (const Fall& fall : fälle) {
        SCOPED_TRACE(fall.name);
        // The target path is removed first because QFile::copy refuses to overwrite an existing
        // file.
        QFile::remove(neu);
        fall.machen();
        // The file dialog double returns the path in native form, and the message must quote it
        // that way.
        dateiwahl.antwort = QDir::toNativeSeparators(neu);
        recorder.leeren();
        {
            ModalSchliesser schliesser;
            f.MLesenArtDaten->trigger();
            EXPECT_EQ(schliesser.geöffnet, QStringList{QStringLiteral("LadenArtDat")});
        }
        EXPECT_EQ(recorder.boxen.size(), 1);
        const QString text = recorder.boxen.value(0).text;
        EXPECT_TRUE(text.contains(QDir::toNativeSeparators(neu))) << text.toStdString();
        QString grund = LadeText(fall.grund);
        // Only the part of the text before its first '%' placeholder is compared, since the rest
        // is filled in at run time.
        grund.truncate(grund.indexOf(QLatin1Char('%')));
        EXPECT_TRUE(text.contains(grund)) << text.toStdString();
        EXPECT_EQ(zustand().Artikel_Data_Source, artikeldatenbank);
        ASSERT_TRUE(alt.open(QIODevice::ReadOnly));
        // The article database in use must be byte for byte unchanged after every refused file.
        EXPECT_EQ(alt.readAll(), vorher);
        alt.close();
    }
}

TEST_F(HauptfensterTest, WalkOverTheFirstPagesAndCalculationItems)
{
    MDIForm1& f = Bereit();
    EinProjekt();
    // Weiter leads to status 2, where Weiter itself is hidden and Meinlesen stays enabled.
    f.WeiterCommand->click();
    EXPECT_EQ(zustand().Status, 2);
    EXPECT_EQ(Buttons(f), QStringLiteral("100"));
    EXPECT_TRUE(f.Meinlesen->isEnabled());
    // The system-type choice leads on by its own button.
    QPushButton* wahl = f.Clientbereich()->findChild<QPushButton*>();
    ASSERT_NE(wahl, nullptr);
    wahl->click();
    Ereignisse();
    EXPECT_EQ(zustand().Status, 3);
    EXPECT_EQ(zustand().vorStatus, 2);
    EXPECT_EQ(Buttons(f), QStringLiteral("111"));
    EXPECT_FALSE(f.Meinlesen->isEnabled());
    EXPECT_TRUE(f.Mkopieren->isEnabled());
    EXPECT_EQ(f.StatusPanelText(4), QStringLiteral("3"));
    f.InfoLabel->setText(QStringLiteral("Hinweis"));
    // The hint text set just before must be gone after the switch.
    f.ZurückCommand->click();
    EXPECT_EQ(zustand().Status, 2);
    EXPECT_EQ(f.InfoLabel->text(), QString());  // every page switch clears the hint
    // seitenmanager(2) steps back like Zurück: twice from status 2 reaches status 0, where no page
    // is left once deferred deletes have run.
    f.seitenmanager(2);
    f.seitenmanager(2);
    EXPECT_EQ(zustand().Status, 0);
    EXPECT_EQ(f.StatusPanelText(4), QStringLiteral("0"));
    EXPECT_EQ(Buttons(f), QStringLiteral("100"));
    Ereignisse();
    EXPECT_TRUE(f.Clientbereich()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).isEmpty());

    // A calculation item from the start page: the project page for a new project of that type.
    zustandZuruecksetzen();
    // Bereit replaces the window, so the reference f must not be used from here on.
    MDIForm1& g = Bereit();
    g.Mkühlundkälte->trigger();
    // The item sets the type for new projects to "Kü" even though no such project exists.
    EXPECT_EQ(zustand().ProjektartNeuanlage, QStringLiteral("Kü"));
    // No cooling project: the first project of the list is current.
    EXPECT_EQ(zustand().Projektart, QStringLiteral("He"));
    EXPECT_EQ(zustand().aktProjektnummer, QStringLiteral("1"));
    EXPECT_EQ(zustand().Status, 3);
    EXPECT_EQ(zustand().vorStatus, 0);  // outside the page walk
    EXPECT_EQ(g.StatusPanelText(4), QStringLiteral("3"));
    EXPECT_EQ(Buttons(g), QStringLiteral("111"));
    Ereignisse();
    const auto seiten = g.Clientbereich()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(seiten.size(), 1);
    EXPECT_EQ(seiten[0], g.fenster(3));
    // Exactly one page, the project page, sits at the client area's origin.
    EXPECT_EQ(seiten[0]->pos(), QPoint(0, 0));
}

TEST_F(HauptfensterTest, StatusBarWidthsAndAutomaticRun)
{
    MDIForm1& f = Bereit();
    auto breiten = [&f] {
        QList<int> b;
        for (int i = 1; i <= 4; ++i)
            b << f.StatusPanel(i)->maximumWidth();
        return b;
    };
    // Panel widths in status-bar order; the collapsed state sets all four maximum widths to 0.
    const QList<int> normal{431, 96, 96, 96};
    const QList<int> zu{0, 0, 0, 0};
    EXPECT_EQ(breiten(), normal);
    // 1 and 0 collapse the panels; only -1 restores them, and a 0 after -1 collapses again.
    f.StatusBarAktiv(1);
    EXPECT_EQ(breiten(), zu);
    f.StatusBarAktiv(-1);
    f.StatusBarAktiv(0);
    EXPECT_EQ(breiten(), zu);
    f.StatusBarAktiv(-1);
    EXPECT_EQ(breiten(), normal);

    // Normal mode: the switches only restore the status bar.
    f.StatusBarAktiv(0);
    EXPECT_FALSE(f.FormUnsichtbarErforderlichUndMöglich());
    EXPECT_EQ(breiten(), normal);
    // Without the automatic run, the step call leaves status 1 unchanged.
    f.AutomatischerBilderwechselWennErforderlich();
    EXPECT_EQ(zustand().Status, 1);

    // Automatic run: hides and steps until a message was shown.
    zustand().Automatiklauf = true;
    EXPECT_TRUE(f.FormUnsichtbarErforderlichUndMöglich());
    // In the automatic run the step moves from 1 to 2 and collapses the panels.
    f.AutomatischerBilderwechselWennErforderlich();
    EXPECT_EQ(zustand().Status, 2);
    EXPECT_EQ(breiten(), zu);
    // A shown message sets the message flag, which stops the run and restores the panels, so the
    // next step leaves status 2.
    Meldung(Meldungsart::Information, QStringLiteral("Hinweis"));
    EXPECT_FALSE(f.FormUnsichtbarErforderlichUndMöglich());
    EXPECT_EQ(breiten(), normal);
    f.AutomatischerBilderwechselWennErforderlich();
    EXPECT_EQ(zustand().Status, 2);
    // Weiter clears the message flag: the run goes on.
    f.seitenmanager(1);
    EXPECT_FALSE(zustand().Meldungsflag);
    EXPECT_TRUE(f.FormUnsichtbarErforderlichUndMöglich());
}

TEST_F(HauptfensterTest, SortChoiceKeepsItsPlaceWhenTextsAreSetAgain)
{
    MDIForm1& f = Laden();
    // Stores the type sort choice; setting the texts again must keep it as "2 - Projektart".
    zustand().aktSortierung = zustand().sortierungProjektart;
    MDIForm1Testzugriff::SpracheEinstellen(f);
    EXPECT_EQ(zustand().aktSortierung, QStringLiteral("2 - Projektart"));
    // A choice matching no known entry falls back to the project number sort.
    zustand().aktSortierung = QStringLiteral("7 - unbekannt");
    MDIForm1Testzugriff::SpracheEinstellen(f);
    EXPECT_EQ(zustand().aktSortierung, QStringLiteral("1 - Projektnummer"));
    EXPECT_EQ(zustand().Sprachoffset, 0);
    EXPECT_EQ(zustand().Länderoffset, 0);
}

TEST_F(HauptfensterTest, PageRefusingToCloseKeepsTheProgramOpen)
{
    // A page that ignores every close event, standing in for a busy page.
    class BeschaeftigteSeite : public QWidget {
    protected:
        void closeEvent(QCloseEvent* e) override { e->ignore(); }
    };
    MDIForm1& f = Bereit();
    f.ZeigeSeite(new BeschaeftigteSeite);
    // Entladen closes the pages first; one refusing keeps the whole program open and raises one
    // message.
    f.Entladen();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(recorder.boxen.size(), 1);
}

TEST_F(HauptfensterTest, SchematicItemsBuildTheOrderFileFirst)
{
    MDIForm1& f = Bereit();
    EinProjekt();
    f.Mheizungsanlagen->trigger();
    ASSERT_EQ(zustand().Projektart, QStringLiteral("He"));
    ASSERT_EQ(zustand().aktProjektnummer, QStringLiteral("1"));
    recorder.leeren();
    // Without a design the item only raises text 2206.
    f.Mschaltschemazeigen->trigger();  // not designed yet: its message only
    ASSERT_EQ(recorder.boxen.size(), 1);
    EXPECT_EQ(recorder.boxen[0].text, LadeText(2206));

    {
        // The block destroys the data object before the item runs, so the written design values
        // are in place when it reads them.
        GlobDatenHeizung h;
        ASSERT_EQ(h.Init(), 0);
        h.schreibe(QStringLiteral("m_Leist_ges"), 90.0);
        h.schreibe(QStringLiteral("m_GefaessGruppe"), 1);
        h.schreibe(QStringLiteral("m_GefaessAnzahl"), 2);
        h.schreibe(QStringLiteral("m_IstBerechnet"), true);
        h.schreibe(QStringLiteral("m_IstAusgelegt"), true);
    }
    // The schematic window comes up over the main window; a user closes it after the run.
    QDir().mkpath(dir.filePath(QStringLiteral("DXF")));
    // The schematic symbol files are copied into the DXF folder of the temporary program folder.
    const QDir symbole(Quellpfad(QStringLiteral("/resources/dxf")));
    for (const QString& n : symbole.entryList({QStringLiteral("*.dxf")}, QDir::Files))
        ASSERT_TRUE(QFile::copy(symbole.filePath(n), dir.filePath(QStringLiteral("DXF/") + n)));
    FalscherDialog speichern;
    speichern.antwort = dir.filePath(QStringLiteral("Kopie.dxf"));
    PdfDrucker pdf(dir.filePath(QStringLiteral("druck.pdf")));
    setzeDrucker(&pdf);
    // This local list shadows the fixture's window pointer; inside this test fenster means the
    // schematic windows seen.
    QList<DXFMaker*> fenster;
    QStringList waehrendDesLaufs;
    QByteArray inhalt;
    // Called for each dialog the closer sees; only schematic windows are handled. It reads the
    // order file up to its size limit while the window is new.
    ModalSchliesser schliesser([&](QWidget* w) {
        auto* m = qobject_cast<DXFMaker*>(w);
        if (!m)
            return;
        fenster << m;
        if (m->Order)
            m->Order->lies(inhalt, Orderdatei::MaxDateigroesse);
        // Posted twice, so that it comes while the run lets the events through.
        QTimer::singleShot(0, m, [&, m] {
            QTimer::singleShot(0, m, [&, m] {
                // Records whether the window is busy, whether close is refused, and how many
                // schematic windows exist after triggering the item again mid-run.
                QStringList z{m->Beschäftigt() ? "beschäftigt" : "frei"};
                m->close();
                z << (m->isVisible() ? "bleibt offen" : "geschlossen");
                f.Mschaltschemazeigen->trigger();
                z << QString::number(fenster.size());
                waehrendDesLaufs << z.join(u' ');
            });
        });
    });

    recorder.leeren();
    f.Mschaltschemazeigen->trigger();
    EXPECT_TRUE(recorder.boxen.isEmpty()) << recorder.boxen.value(0).text.toStdString();
    ASSERT_EQ(fenster.size(), 1);
    // One window only: close was refused while busy, and the nested trigger opened no second
    // window.
    EXPECT_EQ(waehrendDesLaufs, QStringList{"beschäftigt bleibt offen 1"});
    // The order file uses CRLF lines: a header with project 1 and "Schule", the boiler symbol line
    // with 90 kW from m_Leist_ges, and a closing line.
    EXPECT_TRUE(inhalt.startsWith("[ORDER]\r\n1=1\r\n2=Schule\r\n3="));
    EXPECT_TRUE(inhalt.contains("\r\n1\tKessel.dxf\t90 kW\t \t\r\n"));
    EXPECT_TRUE(inhalt.endsWith("[ENDE]\r\n"));
    // Nothing of the run's under a fixed name in the data folder.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("DxfOrder.tmp"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("DXFtemp0.tmp"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("DXFneu.dxf"))));
    // Showing the schematic prints nothing.
    EXPECT_EQ(pdf.aufträge, 0);

    f.Mschaltschemadrucken->trigger();
    EXPECT_TRUE(recorder.boxen.isEmpty()) << recorder.boxen.value(0).text.toStdString();
    EXPECT_EQ(pdf.aufträge, 1);
    QFile gedruckt(dir.filePath(QStringLiteral("druck.pdf")));
    ASSERT_TRUE(gedruckt.open(QIODevice::ReadOnly));
    const QByteArray seiten = gedruckt.readAll();
    EXPECT_EQ(seiten.count("/Type /Page\n"), 1);
    // One page, 842 by 595 points, A4 in landscape.
    EXPECT_TRUE(seiten.contains("/MediaBox [0 0 842.000000 595.000000]"));
    setzeDrucker(nullptr);

    f.MinDXF->trigger();
    EXPECT_TRUE(recorder.boxen.isEmpty()) << recorder.boxen.value(0).text.toStdString();
    ASSERT_EQ(speichern.anfragen.size(), 1);
    // The save dialog suggests a name built from project number 1.
    EXPECT_EQ(speichern.anfragen[0].dateiname, QStringLiteral("Projekt1"));
    QFile neu(dir.filePath(QStringLiteral("DXFneu.dxf")));
    QFile kopie(dir.filePath(QStringLiteral("Kopie.dxf")));
    ASSERT_TRUE(neu.open(QIODevice::ReadOnly));
    ASSERT_TRUE(kopie.open(QIODevice::ReadOnly));
    // The chosen file must equal DXFneu.dxf, which exists only after the export.
    EXPECT_EQ(kopie.readAll(), neu.readAll());

    // One schematic window per item triggered here, each refusing to close during its run.
    EXPECT_EQ(fenster.size(), 3);
    EXPECT_EQ(waehrendDesLaufs.size(), 3);
    EXPECT_EQ(waehrendDesLaufs.filter(QStringLiteral("beschäftigt bleibt offen")).size(), 3);
}

// Answers the report's dialogs as a user would: the price choice with one button, the preview
// with its right button.
class Berichtsdialoge : public QObject {
public:
    // Filters every object's events for the whole application, so dialogs are caught wherever they
    // open; removed again in the destructor.
    explicit Berichtsdialoge(int preisknopf) : m_knopf(preisknopf) { qApp->installEventFilter(this); }
    ~Berichtsdialoge() override { qApp->removeEventFilter(this); }
    QStringList geöffnet;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Show)
            return false;
        if (auto* d = qobject_cast<DruckausgabeArt*>(o)) {
            geöffnet << d->objectName();
            // The click goes through a zero-delay timer so it happens once the dialog's own event
            // loop runs; the button index is fixed at construction, with 0 cancelling.
            QTimer::singleShot(0, d, [d, k = m_knopf] { d->Preisanzeige[static_cast<size_t>(k)]->click(); });
        } else if (auto* v = qobject_cast<Seitenvorschau*>(o)) {
            geöffnet << v->objectName() + QLatin1Char(':') + v->Command2->text();
            // The preview's name and Command2 caption are logged, then Command2 is clicked the
            // same way.
            QTimer::singleShot(0, v, [v] { v->Command2->click(); });
        }
        // Never consumes the event, so the dialogs still show and behave normally.
        return false;
    }

private:
    int m_knopf;
};

class Ablage : public Zwischenablage {
public:
    void leeren() override { text.clear(); }
    // Counts every set call; leeren clears only the text, not the count.
    void setzeText(const QString& t) override { text = t; ++gesetzt; }
    QString text;
    int gesetzt = 0;
};

// A project of a type that has no report: the five report items do nothing and say nothing.
TEST_F(HauptfensterTest, ReportItemsStopSilentlyForATypeWithoutReport)
{
    MDIForm1& f = Bereit();
    EinProjekt();
    f.Mheizungsanlagen->trigger();
    Ablage ablage;
    setzeZwischenablage(&ablage);
    for (QAction* a : {f.Mergebnissezeigen, f.Mkurztextdrucken, f.Mlangtextdrucken,
                       f.MausschreibungstexteinZwischenablage, f.MAusgabeGEAEB1990}) {
        SCOPED_TRACE(a->text().toStdString());
        ASSERT_TRUE(a->isEnabled());
        // The type without a report is set anew before each item.
        zustand().Projektart = QStringLiteral("Xy");
        recorder.leeren();
        // A new dialog answerer per item, so its log holds only that item's dialogs.
        Berichtsdialoge dialoge(1);
        a->trigger();
        Ereignisse();
        EXPECT_TRUE(recorder.boxen.isEmpty()) << recorder.boxen.value(0).text.toStdString();
        EXPECT_TRUE(dialoge.geöffnet.isEmpty());
        EXPECT_EQ(ablage.gesetzt, 0);
        EXPECT_TRUE(f.MAusgabe->isEnabled());
    }
    setzeZwischenablage(nullptr);
}

TEST_F(HauptfensterTest, ReportItemsRunTheHeatingReport)
{
    MDIForm1& f = Bereit();
    EinProjekt();
    f.Mheizungsanlagen->trigger();
    ASSERT_EQ(zustand().Projektart, QStringLiteral("He"));
    Ablage ablage;
    setzeZwischenablage(&ablage);
    QTemporaryDir pdfOrdner;
    PdfDrucker pdf(pdfOrdner.filePath(QStringLiteral("bericht.pdf")));

    {
        // Not designed: 2206 before any question.
        Berichtsdialoge dialoge(1);
        recorder.leeren();
        f.MausschreibungstexteinZwischenablage->trigger();
        ASSERT_EQ(recorder.boxen.size(), 1);
        EXPECT_EQ(recorder.boxen[0].text, LadeText(2206));
        EXPECT_TRUE(dialoge.geöffnet.isEmpty());
        EXPECT_EQ(ablage.gesetzt, 0);
    }
    {
        GlobDatenHeizung h;
        ASSERT_EQ(h.Init(), 0);
        h.schreibe(QStringLiteral("m_Leist_ges"), 90.0);
        h.schreibe(QStringLiteral("m_Temp_V"), 70.0);
        h.schreibe(QStringLiteral("m_GefaessAnzahl"), 1);
        // A one-vessel design with article 40102, which the clipboard text below must list.
        h.schreibe(QStringLiteral("m_GefaessArtNr"), QStringLiteral("40102"));
        h.schreibe(QStringLiteral("m_IstBerechnet"), true);
        h.schreibe(QStringLiteral("m_IstAusgelegt"), true);
    }
    recorder.leeren();
    {
        // Button 2 of the price choice leads to the clipboard text, set exactly once.
        Berichtsdialoge dialoge(2);
        f.MausschreibungstexteinZwischenablage->trigger();
        EXPECT_EQ(dialoge.geöffnet, QStringList{"DruckausgabeArt"});
        EXPECT_EQ(ablage.gesetzt, 1);
        EXPECT_TRUE(ablage.text.startsWith(QStringLiteral("Projektnummer:      1  "))) << ablage.text.left(200).toStdString();
        EXPECT_TRUE(ablage.text.contains(QStringLiteral("Projektbezeichnung: Schule"))) << ablage.text.toStdString();
        EXPECT_TRUE(ablage.text.contains(QStringLiteral("  1   Stück  Druckausdehnungsgefäß 12 l"))) << ablage.text.toStdString();
        EXPECT_TRUE(ablage.text.contains(QStringLiteral(".........")));
    }
    {
        Berichtsdialoge dialoge(1);
        f.Mergebnissezeigen->trigger();
        // Button 1 leads on to the preview, which is closed with its OK button.
        EXPECT_EQ(dialoge.geöffnet, (QStringList{"DruckausgabeArt", "Seitenvorschau:OK"}));
    }
    {
        // The price question cancelled: nothing.
        Berichtsdialoge dialoge(0);
        f.MausschreibungstexteinZwischenablage->trigger();
        EXPECT_EQ(ablage.gesetzt, 1);
    }
    {
        // No printer chosen (the print dialog cancelled): nothing printed, nothing said.
        Berichtsdialoge dialoge(1);
        // With no printer installed, nothing is printed; with the PDF printer both prints reach
        // it.
        f.Mkurztextdrucken->trigger();
        EXPECT_EQ(pdf.aufträge, 0);
        setzeDrucker(&pdf);
        f.Mkurztextdrucken->trigger();
        f.Mlangtextdrucken->trigger();
        setzeDrucker(nullptr);
        EXPECT_EQ(pdf.aufträge, 2);
        EXPECT_GT(QFileInfo(pdfOrdner.filePath(QStringLiteral("bericht.pdf"))).size(), 1000);
    }
    // Since the clear after writing the design, the runs above raise at most one message.
    EXPECT_TRUE(recorder.boxen.size() <= 1);
    EXPECT_TRUE(f.MAusgabe->isEnabled());
    setzeZwischenablage(nullptr);
}
