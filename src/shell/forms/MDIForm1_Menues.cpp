// The menus of the main window: building them, which items are offered in which state, and
// what each item does.
#include "shell/forms/MDIForm1.h"

#include "base/Programmzustand.h"
#include "shell/forms/Seitenmanager.h"
#include "projects/forms/KelvorForm3.h"
#include "projects/forms/LadenArtDat.h"
#include "projects/forms/MDIKomprDbank.h"
#include "projects/forms/MDIReSich.h"
#include "projects/forms/NutzerStammdaten.h"
#include "info/forms/Gebietsfinder.h"
#include "info/forms/UeberUnsSchau.h"
#include "info/forms/frmAbout.h"
#include "output/reports/Drucken.h"
#include "output/reports/forms/DruckausgabeArt.h"
#include "output/reports/forms/Seitenvorschau.h"
#include "output/schematic/DXFOrderAufbau.h"
#include "output/schematic/forms/DXFMaker.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

// Disables the project items (copying excepted) and the six calculation items. All other items
// keep their state.
void MDIForm1::ErstprojektMenuesSperren()
{
    for (QAction* a : {MListe, Manlegen, Mverändern, Msichern, Meinlesen, Mlöschen, Mheizungsanlagen,
                       Msolaranlagen, Mkühlundkälte, Mtrinkwassererwärmung, Mdruckerhöhungsanlagen,
                       Mspeicherwassererwärmer})
        a->setEnabled(false);
}

void MDIForm1::BaueMenues()
{
    QMenuBar* leiste = menuBar();
    // Adds a submenu. Its text stays empty until SetzeSprachTexte fills it from m_menuTexte, and a
    // textId of 0 leaves it out of that list.
    auto menue = [this](QMenu* oben, const char* name, int textId) {
        QMenu* m = oben->addMenu(QString());
        m->setObjectName(QString::fromUtf8(name));
        if (textId)
            m_menuTexte.emplace_back(m->menuAction(), textId);
        return m;
    };
    // A top menu on the menu bar. fest gives a fixed caption for menus whose textId is 0; such
    // captions are never translated.
    auto obermenue = [&](const char* name, int textId, const QString& fest = QString()) {
        QMenu* m = leiste->addMenu(fest);
        m->setObjectName(QString::fromUtf8(name));
        if (textId)
            m_menuTexte.emplace_back(m->menuAction(), textId);
        return m;
    };
    // Adds an item. When a member function is given, it runs only after the shown page has taken
    // over its input.
    auto punkt = [this](QMenu* m, const char* name, int textId, void (MDIForm1::*aktion)() = nullptr,
                        const QString& fest = QString()) {
        QAction* a = m->addAction(fest);
        a->setObjectName(QString::fromUtf8(name));
        if (textId)
            m_menuTexte.emplace_back(a, textId);
        if (aktion)
            connect(a, &QAction::triggered, this, [this, aktion] {
                if (EingabeÜbernommen())
                    (this->*aktion)();
            });
        return a;
    };
    auto strich = [](QMenu* m, const char* name) {
        QAction* a = m->addSeparator();
        a->setObjectName(QString::fromUtf8(name));
        return a;
    };
    // Connects any callable with the same input check as punkt.
    auto mit = [this](QAction* a, std::function<void()> aktion) {
        connect(a, &QAction::triggered, this, [this, aktion = std::move(aktion)] {
            if (EingabeÜbernommen())
                aktion();
        });
        return a;
    };

    Mprojekte = obermenue("Mprojekte", 102);
    MListe = mit(punkt(Mprojekte, "MListe", 103), [this] {
        Projektaktion([](KelvorForm3& s) { s.ProjektSuchenInListe(); });
    });
    // Opens the project list first, so the project page exists, and then starts a new, empty
    // project. Mkopieren uses the same path with true.
    Manlegen = mit(punkt(Mprojekte, "Manlegen", 104), [this] {
        ZeigeProjektliste();
        if (KelvorForm3* s = fenster3())
            s->ProjektAnlegen(false);
    });
    Mkopieren = mit(punkt(Mprojekte, "Mkopieren", 105), [this] {
        ZeigeProjektliste();
        if (KelvorForm3* s = fenster3())
            s->ProjektAnlegen(true);
    });
    Mverändern = mit(punkt(Mprojekte, "Mveraendern", 106), [this] {
        Projektaktion([](KelvorForm3& s) {
            // Changing a project is skipped unless TyvoModus is 0.
            if (zustand().TyvoModus == 0)
                s.ProjektVerändern();
        });
    });
    Msichern = mit(punkt(Mprojekte, "Msichern", 107), [this] {
        Projektaktion([](KelvorForm3& s) { s.ProjekteSichern(); });
    });
    Meinlesen = mit(punkt(Mprojekte, "Meinlesen", 108), [this] {
        KelvorForm3* s = fenster3();
        // With no project yet and the project page loaded, this item creates the first project
        // instead of reading projects in.
        if (zustand().istErstprojekt && s)
            s->ProjektAnlegen(false);
        else
            ProjekteEinlesen();
    });
    Mlöschen = mit(punkt(Mprojekte, "Mloeschen", 109), [this] {
        Projektaktion([](KelvorForm3& s) { s.ProjektLöschen(); });
    });
    MstrichE = strich(Mprojekte, "MstrichE");
    MDatenpflege = menue(Mprojekte, "MDatenpflege", 110);
    MLesenArtDaten = mit(punkt(MDatenpflege, "MLesenArtDaten", 111), [this] { ZeigeDialog<LadenArtDat>(); });
    MRepairProjektDatenbank = mit(punkt(MDatenpflege, "MRepairProjektDatenbank", 113),
                                  [this] { ZeigeDialog<MDIKomprDbank>(); });
    MstrichZ = strich(Mprojekte, "MstrichZ");
    // Ends the program through Entladen, after the input check in punkt.
    Mbeenden = punkt(Mprojekte, "Mbeenden", 112, &MDIForm1::Entladen);

    Mberechnungen = obermenue("Mberechnungen", 117);
    Mheizungsanlagen = mit(punkt(Mberechnungen, "Mheizungsanlagen", 118), [this] { Neuanlage(QStringLiteral("He")); });
    Msolaranlagen = mit(punkt(Mberechnungen, "Msolaranlagen", 119), [this] { Neuanlage(QStringLiteral("So")); });
    Mkühlundkälte = mit(punkt(Mberechnungen, "Mkuehlundkaelte", 120), [this] { Neuanlage(QStringLiteral("Kü")); });
    Mdruckerhöhungsanlagen = mit(punkt(Mberechnungen, "Mdruckerhoehungsanlagen", 121),
                                 [this] { Neuanlage(QStringLiteral("Dr")); });
    Mtrinkwassererwärmung = mit(punkt(Mberechnungen, "Mtrinkwassererwaermung", 122),
                                [this] { Neuanlage(QStringLiteral("Tr")); });
    Mspeicherwassererwärmer = mit(punkt(Mberechnungen, "Mspeicherwassererwaermer", 123),
                                  [this] { Neuanlage(QStringLiteral("Sp")); });

    MAusgabe = obermenue("MAusgabe", 128);
    Mergebnissezeigen = mit(punkt(MAusgabe, "Mergebnissezeigen", 129), [this] { Bericht(1); });
    Mkurztextdrucken = mit(punkt(MAusgabe, "Mkurztextdrucken", 130), [this] { Bericht(2); });
    Mlangtextdrucken = mit(punkt(MAusgabe, "Mlangtextdrucken", 131), [this] { Bericht(3); });
    MausschreibungstexteinZwischenablage =
        mit(punkt(MAusgabe, "MausschreibungstexteinZwischenablage", 132), [this] { Bericht(4); });
    MAusgabeGEAEB1990 = mit(punkt(MAusgabe, "MAusgabeGEAEB1990", 133), [this] { Bericht(5); });
    Mschaltschemazeigen = mit(punkt(MAusgabe, "Mschaltschemazeigen", 134), [this] { Schaltschema(1, QString()); });
    Mschaltschemadrucken = mit(punkt(MAusgabe, "Mschaltschemadrucken", 135), [this] { Schaltschema(2, QString()); });
    MinDXF = mit(punkt(MAusgabe, "MinDXF", 136), [this] { Schaltschema(3, QStringLiteral("DXFneu.dxf")); });
    Mstrich2 = strich(MAusgabe, "Mstrich2");
    MandereProjektnummer = punkt(MAusgabe, "MandereProjektnummer", 137);

    MOptionen = obermenue("MOptionen", 142);
    Mkundenanschrift = mit(punkt(MOptionen, "Mkundenanschrift", 143), [this] { ZeigeDialog<NutzerStammdaten>(); });
    MDruckereinstellungen = mit(punkt(MOptionen, "MDruckereinstellungen", 144), [this] {
        // Runs the printer setup inside the modal frame, so the bottom buttons are hidden while it
        // is open.
        ZeigeModal([] { Drucken().Druckereinrichtung(); });
    });

    MInformationen = obermenue("MInformationen", 149);
    Mwirüberuns = mit(punkt(MInformationen, "Mwirueberuns", 150), [this] {
        // The show leaves the bottom buttons as they are.
        ÜberUnsSchau schau(this);
        schau.exec();
    });
    Mprodukte = punkt(MInformationen, "Mprodukte", 151);
    MVertreter = mit(punkt(MInformationen, "MVertreter", 152), [this] { ZeigeDialog<Vertreter>(); });
    MServicepartner = mit(punkt(MInformationen, "MServicepartner", 153), [this] { ZeigeDialog<Servicepart>(); });

    // These items and those below them have no action connected here.
    MSprache = obermenue("MSprache", 19);
    MSpracheDeutsch = punkt(MSprache, "MSpracheDeutsch", 20);
    MSpracheEnglisch = punkt(MSprache, "MSpracheEnglisch", 21);
    MSpracheNiederländisch = punkt(MSprache, "MSpracheNiederlaendisch", 23);
    MSpracheFranzösisch = punkt(MSprache, "MSpracheFranzoesisch", 22);

    // textId 0 with a fixed caption, so this menu keeps its caption in every language.
    MFragezeichen = obermenue("MFragezeichen", 0, QStringLiteral("&?"));
    MAnsprechpartner = punkt(MFragezeichen, "MAnsprechpartner", 158);
    MHilfeassistent = punkt(MFragezeichen, "MHilfeassistent", 159);
    Mstrich3 = strich(MFragezeichen, "Mstrich3");
    MInfo = mit(punkt(MFragezeichen, "MInfo", 160), [this] { ZeigeDialog<frmAbout>(); });

    MLänderversion = obermenue("MLaenderversion", 0, QStringLiteral("Länderversion"));
    MVersionEngland = punkt(MLänderversion, "MVersionEngland", 0, nullptr, QStringLiteral("England"));
    MVersionNiederlande = punkt(MLänderversion, "MVersionNiederlande", 0, nullptr, QStringLiteral("Niederlande"));
    MVersionBelgien = punkt(MLänderversion, "MVersionBelgien", 0, nullptr, QStringLiteral("Belgien"));
    MVersionFrankreich = punkt(MLänderversion, "MVersionFrankreich", 0, nullptr, QStringLiteral("Frankreich"));
    MVersionExport = punkt(MLänderversion, "MVersionExport", 0, nullptr, QStringLiteral("Export"));

    // Items without an action are not offered.
    for (QAction* a : {MandereProjektnummer, Mstrich2, MAnsprechpartner, Mstrich3})
        a->setVisible(false);
}

void MDIForm1::LänderversionMenueAusblenden()
{
    MLänderversion->menuAction()->setVisible(false);
}

void MDIForm1::SpracheMenueAusblenden()
{
    MSprache->menuAction()->setVisible(false);
}

void MDIForm1::ÖffneAusgabeMenue()
{
    // Once the current event is handled, like the keystroke Alt+A.
    QTimer::singleShot(0, this, [this] {
        // Opens the output menu only if it is enabled, for example not while a report is running.
        if (MAusgabe->isEnabled())
            menuBar()->setActiveAction(MAusgabe->menuAction());
    });
}

void MDIForm1::ZeigeProjektliste()
{
    Programmzustand& z = zustand();
    // The status is set to 3 before the page is created and shown.
    z.Status = 3;
    m_seitenmanager->ErzeugeSeite(3)->Show();
    // Panel 4 shows the status number, here 3.
    SetzeStatusPanelText(4, QString::number(z.Status));
    // Without any project, the bottom buttons and the menu items are left unchanged.
    if (!z.istErstprojekt) {
        Kommando(1, 1, 1);
        MenuepunkteNachStatus(3);
    }
    // The pages of status 1 and 2 are unloaded after the list is shown.
    EntladeSeite(1);
    EntladeSeite(2);
}

void MDIForm1::NeuanlageNachProjektart()
{
    // The project page sorts its list by system type and selects the first project of the type.
    if (KelvorForm3* s = fenster3()) {
        // If the page rejects saving its input, nothing is sorted and the list is not shown again.
        if (!s->EingabeSpeichern())
            return;
        s->SetSortierstrings(zustand().sortierungProjektart);
        s->ReOpenProjektTabelle(QString(), s->SortierString1(), s->SortierString2());
    }
    ZeigeProjektliste();
}

// The project page is not loaded at the start page and the system-type choice, where the item
// is offered; it reads the project table anew when it is next shown.
void MDIForm1::ProjekteEinlesen()
{
    ZeigeDialog<MDIReSich>();
}

template <class Dialog>
void MDIForm1::ZeigeDialog()
{
    // The window is the dialog's parent. The unique_ptr deletes the dialog once the modal frame
    // has restored the buttons, before the method returns.
    auto dialog = std::make_unique<Dialog>(this);
    ZeigeModal([&dialog] { dialog->exec(); });
    dialog.reset();
}

// ---------------------------------------------------------------------------------------------
// Menus

void MDIForm1::SperrenMenue()
{
    SetzeObermenues(false);
}

void MDIForm1::FreigebenMenue()
{
    SetzeObermenues(true);
}

void MDIForm1::SetzeObermenues(bool frei)
{
    // Only these six top menus are switched; the language and country-version menus are not.
    for (QMenu* m : {Mprojekte, Mberechnungen, MAusgabe, MOptionen, MInformationen, MFragezeichen})
        m->menuAction()->setEnabled(frei);
}

void MDIForm1::MenuepunkteNachStatus(int status)
{
    // Every item is first reset to a base state, then hidden according to TyvoModus, and then
    // enabled according to status. Example: status 3 enables list, create, change, save, delete,
    // the calculations, copy and all output items, while Meinlesen and Datenpflege stay disabled.
    // Status 1 or 2 enables Meinlesen and Datenpflege but not copy or output. Any other status
    // leaves only quitting, options and information available.
    const int modus = zustand().TyvoModus;
    const QList<QAction*> berechnungen = {Mheizungsanlagen, Msolaranlagen, Mkühlundkälte,
                                          Mdruckerhöhungsanlagen, Mtrinkwassererwärmung, Mspeicherwassererwärmer};
    const QList<QAction*> ausgabe = {Mergebnissezeigen, Mkurztextdrucken, Mlangtextdrucken,
                                     MausschreibungstexteinZwischenablage, MAusgabeGEAEB1990,
                                     Mschaltschemazeigen, Mschaltschemadrucken, MinDXF};
    for (QAction* a : {MListe, Manlegen, Mkopieren, Mverändern, Msichern, Meinlesen, Mlöschen,
                       MDatenpflege->menuAction(), MandereProjektnummer})
        a->setEnabled(false);
    for (QAction* a : berechnungen + ausgabe)
        a->setEnabled(false);
    MRepairProjektDatenbank->setVisible(true);
    for (QAction* a : {Mbeenden, Mkundenanschrift, MDruckereinstellungen, Mwirüberuns, MAnsprechpartner, MInfo})
        a->setEnabled(true);
    Mprodukte->setVisible(false);
    Mprodukte->setEnabled(false);
    for (QAction* a : {MVertreter, MServicepartner}) {
        a->setVisible(true);
        a->setEnabled(true);
    }
    MHilfeassistent->setVisible(false);

    // Mode 2 hides the project and calculation menus. Mode 1 also hides output, options and
    // information.
    if (modus == 1 || modus == 2) {
        Mprojekte->menuAction()->setVisible(false);
        Mberechnungen->menuAction()->setVisible(false);
        if (modus == 1)
            for (QMenu* m : {MAusgabe, MOptionen, MInformationen})
                m->menuAction()->setVisible(false);
    }
    if (status >= 1 && status <= 3) {
        for (QAction* a : {MListe, Manlegen, Mverändern, Msichern})
            a->setEnabled(true);
        if (status != 3) {
            Meinlesen->setEnabled(true);
            MDatenpflege->menuAction()->setEnabled(true);
        }
        Mlöschen->setEnabled(true);
        for (QAction* a : berechnungen)
            a->setEnabled(true);
    }
    if (status == 3) {
        Mkopieren->setEnabled(true);
        for (QAction* a : ausgabe)
            a->setEnabled(true);
    }
}

KelvorForm3* MDIForm1::fenster3() const
{
    // Returns nullptr when no page is held for status 3 or the page held there is not a
    // KelvorForm3.
    return dynamic_cast<KelvorForm3*>(fenster(3));
}

void MDIForm1::Projektaktion(const std::function<void(KelvorForm3&)>& aktion)
{
    // Opens the project list first, so fenster3 can return the project page.
    ZeigeProjektliste();
    KelvorForm3* s = fenster3();
    if (!s)
        return;
    // An empty project table first gets its first project.
    if (zustand().istErstprojekt)
        s->ProjektAnlegen(false);
    else
        aktion(*s);
}

void MDIForm1::Neuanlage(const QString& projektart)
{
    // The chosen system type is stored before the project page sorts its list by it.
    zustand().ProjektartNeuanlage = projektart;
    NeuanlageNachProjektart();
}

void MDIForm1::Bericht(int modus)
{
    // A project type without a report: nothing happens.
    if (!Drucken::HatBericht(zustand().Projektart))
        return;
    // No second output command while a report runs (the report lets the window react).
    const bool ausgabeFrei = MAusgabe->isEnabled();
    MAusgabe->setEnabled(false);
    Drucken bericht;
    // Called by the report for the price choice. The dialog runs in the modal frame, and its
    // result is returned; wahl starts at 0.
    bericht.Preisauswahl = [this] {
        int wahl = 0;
        ZeigeModal([this, &wahl] { wahl = DruckausgabeArt(this).anzeige(); });
        return wahl;
    };
    // Called by the report to preview, and with mitDruck also print. It returns what the preview
    // window reports.
    bericht.Vorschau = [this](Drucken& b, bool mitDruck) {
        bool ergebnis = false;
        ZeigeModal([this, &b, mitDruck, &ergebnis] { ergebnis = Seitenvorschau(this).GDIDraw(b, mitDruck); });
        return ergebnis;
    };
    bericht.DruckenModus(modus);
    // Restores the state found before the report instead of enabling, so a menu that was disabled
    // before stays disabled.
    MAusgabe->setEnabled(ausgabeFrei);
}

void MDIForm1::Schaltschema(int ziel, const QString& datei)
{
    // One schematic window at a time: a command while one is open is refused.
    static bool offen = false;
    DXFOrderAufbau aufbau;
    // Nothing happens if a schematic window is open or the order file cannot be built.
    if (offen || !aufbau.AufbauOrderdatei())
        return;
    offen = true;
    {
        // The block ends before the flag is cleared, so the window is destroyed first.
        DXFMaker fenster(this);
        fenster.Order = aufbau.Order();
        fenster.DXFAusgabe(ziel, datei);
    }
    offen = false;
}
