// Start and end of the main window: the program state set up at load, the closing question,
// the host's answer and the release of the data object when the program ends.
#include "shell/forms/MDIForm1.h"

#include "base/AllgFunktionen.h"
#include "shell/FormMinMaxSize.h"
#include "base/MessagePresenter.h"
#include "base/Datenpfade.h"
#include "base/Programmzustand.h"
#include "base/TyvoAnbindung.h"
#include "data/ManipDatenbank.h"
#include "shell/Datenobjekte.h"
#include "shell/forms/Seitenmanager.h"
#include "projects/ArtikeldatenEinlesen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QScopeGuard>
#include <QTimer>
#include <QToolButton>

namespace {

bool IstHostmodus()
{
    return zustand().TyvoModus == 1 || zustand().TyvoModus == 2;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Load, activation, closing

void MDIForm1::Laden()
{
    Programmzustand& z = zustand();
    // Size limits; the start size is the largest size.
    setMinimumSize(FormMinMaxSize::Minimum());
    setMaximumSize(FormMinMaxSize::Maximum());
    resize(FormMinMaxSize::Maximum());

    z.AbbruchCode = 0;
    z.AbbruchText.clear();
    z.BeendenAbfragen = true;
    z.ErrorCancel = false;
    z.FormLoadError = false;
    z.istErstprojekt = false;
    z.aktProjektnummer = QStringLiteral(" ");
    z.aktProjektBezeichnung = QStringLiteral(" ");
    z.ProjektartNeuanlage = QStringLiteral("He");
    z.Projektart = QStringLiteral(" ");
    z.aktSortierung = LadeText(z.Sprachoffset + 161);
    z.Währungskürzel = QStringLiteral(" ");
    z.Mehrwertsteuersatz = 0;
    z.AktProjektArtErstellung = 0;
    HeizungAbgeschlossen = false;
    ExitSichtbar = ZurückSichtbar = WeiterSichtbar = false;
    TyvoButton->hide();

    // The paths were set by the constructor; the databases lie in "Daten" below them.
    z.ArtikelDatenbankName = QStringLiteral("Artikeld.db");
    z.ProjektDatenbankName = QStringLiteral("Projektverwaltung.db");
    LänderversionMenueAusblenden();
    const QDir daten(Datenordner(z.Datenpfad));
    z.Projekt_Data_Source = daten.filePath(z.ProjektDatenbankName);
    // Without its data folder the program can keep nothing: it says why and ends, and a host
    // start answers its exchange file with that refusal.
    if (QString grund; !LegeDatenordnerAn(daten.path(), grund)) {
        if (IstHostmodus()) {
            QString projektId, fehler;
            if (tyvoAnbindung().LesenAlleXMLDatenVonTyvo(z.TyvoModus, projektId, fehler))
                tyvoAnbindung().RückgabeInXML_AuswahlDerKomponenteNichtMöglich(z.TyvoModus, ErsetzeZeilenumbruch(grund));
        }
        z.AbbruchCode = 1;
        z.AbbruchText = ErsetzeZeilenumbruch(grund);
        return;
    }
    const QString icon = QDir(z.Installationspfad).filePath(QStringLiteral("Kelvor.ico"));
    if (QFileInfo::exists(icon)) {
        setWindowIcon(QIcon(icon));
        // Every dialog and message box of the program shows it too.
        QApplication::setWindowIcon(windowIcon());
    }

    // Without Qt SQL's SQLite driver no database opens, and a healthy one would be taken for a
    // damaged one: the program says what is missing and ends before it opens any of them.
    if (!ManipDatenbank::TreiberPrüfen()) {
        z.AbbruchCode = 1;
        return;
    }
    // The user's own article database is a file from outside: one that fails its check gives
    // way to the shipped one.
    z.Artikel_Data_Source = ArtikeldatenbankBeimStart({z.Installationspfad, z.Datenpfad}, z.ArtikelDatenbankName);
    LeseWaehrung();

    if (IstHostmodus()) {
        QString projektId;
        QString fehler;
        if (!tyvoAnbindung().LesenAlleXMLDatenVonTyvo(z.TyvoModus, projektId, fehler)) {
            z.AbbruchCode = 3;
            z.AbbruchText = fehler;
            return;
        }
        z.TyvoVorgabenPrüfen = true;
        z.aktProjektnummer = projektId;
    }
    z.Meldungsflag = false;
    z.Automatiklauf = IstHostmodus();
    z.ProjektNichtSpeichern = z.TyvoModus == 1;
    if (IstHostmodus())
        TyvoErsterAufruf = true;

    SpracheMenueAusblenden();
    SpracheEinstellen();
    z.Status = 1;
    z.vorStatus = 0;
    SetzeStatusPanelText(4, QStringLiteral("1"));
    SperrenMenue();
    Seitenwechsel(0, 1);
    MenuepunkteNachStatus(1);
    Kommando(1, 0, 0);
}

void MDIForm1::Aktivieren()
{
    if (zustand().AbbruchCode != 0 && isVisible())
        Entladen();
}

bool MDIForm1::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show)
        QTimer::singleShot(0, this, &MDIForm1::Aktivieren);
    return QMainWindow::event(e);
}

void MDIForm1::Entladen()
{
    m_entladenAusCode = true;
    close();
    m_entladenAusCode = false;
}

void MDIForm1::closeEvent(QCloseEvent* e)
{
    Programmzustand& z = zustand();
    const int o = z.Sprachoffset;
    if (IstHostmodus() && !m_entladenAusCode && z.Status == 3 && HeizungAbgeschlossen)
        z.BeendenAbfragen = false;
    const bool erzwungen = z.AbbruchCode >= 1 && z.AbbruchCode <= 3;
    // The close box: the input being typed is taken over first, or the window stays.
    if (!m_entladenAusCode && !erzwungen && !EingabeÜbernommen()) {
        e->ignore();
        return;
    }
    if (erzwungen) {
        if (!z.AbbruchText.isEmpty())
            MsgBox(z.AbbruchText, MsgStil::OK | MsgStil::Stop, LadeText(o + 1607));
    } else if (z.BeendenAbfragen) {
        const QString frage = IstHostmodus()
            ? QStringLiteral("Soll das Programm abgebrochen werden?\r\n\r\n"
                             "Die Auslegung des Ausdehnungsgefäßes ist noch nicht abgeschlossen")
            : LadeText(o + 2184);
        if (MsgBox(frage, MsgStil::JaNein | MsgStil::Frage | MsgStil::ZweiteTasteStandard, LadeText(o + 1607))
            != MsgAntwort::Ja) {
            e->ignore();
            return;
        }
    }
    if (IstHostmodus() && !erzwungen) {
        if (HeizungAbgeschlossen)
            tyvoAnbindung().RückgabeInXML_AuswahlErfolgreich(z.TyvoModus);
        else
            tyvoAnbindung().RückgabeInXML_AuswahlNutzerabbruch(z.TyvoModus);
    }
    // The page stays in view while it unloads and its data asks to be saved: a picture of it
    // covers the page area until the window is gone.
    auto* bild = new QLabel(m_client);
    bild->setPixmap(m_client->grab());
    bild->setGeometry(m_client->rect());
    bild->show();
    bild->raise();
    const auto ohneBild = qScopeGuard([bild] { delete bild; });
    // A page that is busy refuses its own close and keeps the program open.
    for (QWidget* seite : m_client->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (seite != bild && !seite->close()) {
            e->ignore();
            return;
        }
    }
    // The shown page unloads through the page manager (its inputs go into its data, the project
    // page stores its row) before its data object is released.
    m_seitenmanager->EntladeAlle(z.Status);
    DatenobjektBeimBeendenFreigeben();
    e->accept();
    // The program ends with its main window at once, whatever is still queued.
    if (QApplication::quitOnLastWindowClosed())
        QCoreApplication::quit();
}

void MDIForm1::DatenobjektBeimBeendenFreigeben()
{
    Programmzustand& z = zustand();
    const int s = z.Status;
    if (s >= 100 && s <= 120)
        HeizdatenSchließenMitAbfrage();
    else if (s == 3 && z.TyvoModus == 2)
        HeizdatenSchließen();
    else if (s >= 200 && s <= 210)
        KühldatenSchließenMitAbfrage();
    else if (s >= 300 && s <= 310)
        TrinkdatenSchließenMitAbfrage();
    else if (s >= 400 && s <= 410)
        DruckdatenSchließenMitAbfrage();
    else if (s >= 500 && s <= 510)
        SpeicherdatenSchließenMitAbfrage();
    else if (s >= 600 && s <= 610)
        SolardatenSchließenMitAbfrage();
}

void MDIForm1::ExitCommand_Click()
{
    if (!EingabeÜbernommen())
        return;
    if (IstHostmodus() && zustand().Status == 3 && HeizungAbgeschlossen)
        zustand().BeendenAbfragen = false;
    Entladen();
}

void MDIForm1::Beenden()
{
    Entladen();
}
