/*
 * Shows the program's pages one at a time, keyed by a status number: a table maps each status to a
 * factory, ErzeugeSeite builds a page once, hands it to the main window and keeps it until
 * EntladeSeite takes it out and unloads it. Seitenwechsel creates and shows the target page, sets
 * the exit, back and forward buttons, unloads the source page and refreshes the status panel and
 * menus. seitenmanager turns a forward or back step into the next status through the shared
 * zustand() and the system type a page belongs to. The two flags are references into the caller,
 * read and set on both sides.
 */
#include "shell/forms/Seitenmanager.h"

#include <QApplication>

#include "data/forms/KelvorForm1.h"
#include "design/cooling/forms/Form200.h"
#include "design/cooling/forms/Form201.h"
#include "design/heating/Anlagendaten.h"
#include "design/heating/forms/Form100.h"
#include "design/heating/forms/Form101.h"
#include "design/heating_accessories/forms/Form103.h"
#include "design/heating_accessories/forms/Form104.h"
#include "design/heating_accessories/forms/Form105.h"
#include "design/selection/Behaelterauswahl.h"
#include "design/selection/forms/Form102.h"
#include "design/solar/forms/Form600.h"
#include "design/solar/forms/Form601.h"
#include "design/solar/forms/Form602.h"
#include "design/solar/forms/Form603.h"
#include "design/storage_heater/forms/Form500.h"
#include "design/storage_heater/forms/Form501.h"
#include "design/storage_heater/forms/Form502.h"
#include "design/water_pressure/forms/Form300.h"
#include "design/water_pressure/forms/Form301.h"
#include "design/water_pressure/forms/Form400.h"
#include "projects/forms/KelvorForm3.h"
#include "shell/Datenobjekte.h"
#include "base/Programmzustand.h"
#include "base/forms/Hauptfenster.h"
#include "shell/forms/KelvorForm2.h"
#include "base/forms/Seitenform.h"

namespace {

// One form class can serve several statuses this way: Form102 is built for 102 and 201, Form201
// for 202, 302 and 402.
template <class T>
Seitenmanager::Fabrik fabrik()
{
    return [] { return new T(); };
}

// The hourglass while a data object is opened.
class Sanduhr {
public:
    // The wait cursor is restored when the object leaves scope, early returns included; copying is
    // deleted so each set cursor is restored once.
    Sanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { QApplication::restoreOverrideCursor(); }
    Sanduhr(const Sanduhr&) = delete;
    Sanduhr& operator=(const Sanduhr&) = delete;
};

}  // namespace

// Only references are kept, so both flags must outlive the manager.
Seitenmanager::Seitenmanager(Hauptfenster& hauptfenster, bool& HeizungAbgeschlossen, bool& TyvoErsterAufruf)
    : m_h(hauptfenster), m_HeizungAbgeschlossen(HeizungAbgeschlossen), m_TyvoErsterAufruf(TyvoErsterAufruf)
{
    m_fabrik = {
        {1, fabrik<KelvorForm1>()},   {2, fabrik<KelvorForm2>()},   {3, fabrik<KelvorForm3>()},
        {100, fabrik<Form100>()},     {101, fabrik<Form101>()},     {102, fabrik<Form102>()},
        {103, fabrik<Form103>()},     {104, fabrik<Form104>()},     {105, fabrik<Form105>()},
        {200, fabrik<Form200>()},     {201, fabrik<Form102>()},     {202, fabrik<Form201>()},
        {203, fabrik<Form105>()},     {300, fabrik<Form300>()},     {301, fabrik<Form301>()},
        {302, fabrik<Form201>()},     {400, fabrik<Form400>()},     {401, fabrik<Form301>()},
        {402, fabrik<Form201>()},     {500, fabrik<Form500>()},     {501, fabrik<Form501>()},
        {502, fabrik<Form502>()},     {600, fabrik<Form600>()},     {601, fabrik<Form601>()},
        {602, fabrik<Form602>()},     {603, fabrik<Form603>()},
    };
}

Seitenmanager::~Seitenmanager() = default;

// A 1 shows the button. Status 1 hides back, 2 hides back and forward, 500 hides forward; any
// other status counts only if SystemtypNachSeite knows it, and false makes Seitenwechsel create no
// page.
bool Seitenmanager::Knöpfe(int status, int& exit, int& zurück, int& weiter)
{
    exit = 1;
    zurück = 1;
    weiter = 1;
    switch (status) {
    case 1: zurück = 0; return true;
    case 2: zurück = 0; weiter = 0; return true;
    case 3: return true;
    case 500: weiter = 0; return true;
    default: return SystemtypNachSeite(status) != nullptr;
    }
}

// A page already created under this status stays as it is; only later creations use the new
// factory.
void Seitenmanager::SetzeFabrik(int status, Fabrik f)
{
    m_fabrik[status] = std::move(f);
}

Seitenform* Seitenmanager::fenster(int status) const
{
    // A status without a page gives nullptr.
    return m_fenster.value(status);
}

Seitenform* Seitenmanager::ErzeugeSeite(int status)
{
    // An existing page is returned as it is, so a status never holds two pages.
    if (Seitenform* da = fenster(status))
        return da;
    const auto f = m_fabrik.constFind(status);
    if (f == m_fabrik.constEnd())
        return nullptr;
    Seitenform* seite = (*f)();
    m_h.SeiteAufnehmen(seite);
    m_fenster.insert(status, seite);
    return seite;
}

void Seitenmanager::EntladeSeite(int status)
{
    // The entry is removed before unloading, so a second call for the same status does nothing;
    // the QPointer is null for a page already destroyed.
    const QPointer<Seitenform> seite = m_fenster.take(status);
    if (seite)
        seite->Unload();
}

void Seitenmanager::EntladeAlle(int zuerst)
{
    EntladeSeite(zuerst);
    // keys() is a copy, so the removals made by EntladeSeite do not disturb the loop.
    for (const int status : m_fenster.keys())
        EntladeSeite(status);
}

void Seitenmanager::seitenmanager(int Richtung)
{
    Programmzustand& z = zustand();
    if (Richtung == 1)
        z.Meldungsflag = false;
    // Recorded before any change; a back step onto the project page reads it to know which system
    // it leaves.
    z.vorStatus = z.Status;
    if (Richtung == 1) {
        const int alt = z.Status;
        z.Status = alt + 1;
        const Systemtyp* typ = SystemtypNachSeite(alt);
        if (alt == 1 || alt == 2) {
            Seitenwechsel(alt, alt + 1);
        } else if (alt == 3) {
            z.NeuAuslegungErforderlich = false;
            VorwärtsAusProjektseite();
        } else if (typ && alt < typ->letzteSeite) {
            Seitenwechsel(alt, alt + 1);
        } else if (alt == 105) {
            m_HeizungAbgeschlossen = true;
            // Host mode 1 ends here; mode 2 returns to the project page with the heating data
            // still open, and only mode 0 closes it.
            if (z.TyvoModus == 1) {
                // The program ends; its closing step answers the host and releases the data.
                z.BeendenAbfragen = false;
                m_h.Beenden();
            } else {
                z.Status = 3;
                Seitenwechsel(105, 3);
                if (z.TyvoModus == 0)
                    HeizdatenSchließen();
                ÖffneAusgabeMenue();
            }
        } else if (typ) {
            z.Status = 3;
            typ->Schließen();
            Seitenwechsel(alt, 3);
            ÖffneAusgabeMenue();
        }
    } else if (Richtung == 2) {
        int neu = z.Status;
        // A system's first page steps back to the project page: 200 gives 3, 202 gives 201, and 0
        // stays 0.
        if (neu >= 100 && neu % 100 == 0)
            neu = 3;
        else if (neu > 0)
            neu = neu - 1;
        z.Status = neu;
        const Systemtyp* typ = SystemtypNachSeite(neu);
        if (neu >= 0 && neu <= 2) {
            Seitenwechsel(neu + 1, neu);
        } else if (neu == 3) {
            const Systemtyp* von = SystemtypNachSeite(z.vorStatus);
            // Only leaving a system's first page closes its data, after the project page is shown,
            // with the data object's own question.
            if (von && z.vorStatus == von->ersteSeite) {
                Seitenwechsel(z.vorStatus, 3);
                von->SchließenMitAbfrage();
            }
        } else if (typ && neu < typ->letzteSeite) {
            Seitenwechsel(neu + 1, neu);
        }
    }
}

void Seitenmanager::VorwärtsAusProjektseite()
{
    Programmzustand& z = zustand();
    const Systemtyp* typ = SystemtypNachProjektart(z.Projektart);
    if (!typ) {
        // No current project: only the project page is refreshed.
        z.Status = 3;
        Seitenwechsel(0, 3);
        return;
    }
    z.Status = typ->ersteSeite;
    Sanduhr sanduhr;
    int32_t ergebnis = 0;
    // The heating pages reset the finished flag; in host mode 2 only the first entry opens the
    // data object, later ones keep ergebnis 0 and reuse it.
    if (typ->ersteSeite == 100) {
        m_HeizungAbgeschlossen = false;
        // Host mode 2 enters the heating pages again with the data object that stayed open.
        if (!(z.TyvoModus == 2 && !m_TyvoErsterAufruf)) {
            ergebnis = typ->Öffnen();
            m_TyvoErsterAufruf = false;
        }
    } else {
        ergebnis = typ->Öffnen();
    }
    // 0 means the data object is ready, so the first page of the system replaces the project page.
    if (ergebnis == 0) {
        Seitenwechsel(3, typ->ersteSeite);
        return;
    }
    // On failure the project page stays, with no page switch.
    z.Status = 3;
    // The data object told why it did not open; the host gets the failure as its answer.
    if (z.TyvoModus == 1 || z.TyvoModus == 2) {
        Anlagendaten::TyvoAbbruchMelden(Behälterauswahl::Abbruchgrund);
        m_h.Beenden();
    }
}

void Seitenmanager::Seitenwechsel(int vonStatus, int nachStatus)
{
    Programmzustand& z = zustand();
    // Cleared so only a load error raised by a page shown in this call triggers the step back
    // below.
    z.FormLoadError = false;
    int exit = 0, zurück = 0, weiter = 0;
    if (nachStatus == 0) {
        m_h.Kommando(1, 0, 0);
    } else if (nachStatus == 1) {
        // Page 1 is created only once; a repeated switch to 1 leaves it and the buttons alone.
        if (!fenster(1)) {
            ErzeugeSeite(1)->Show();
            m_h.Kommando(1, 0, 1);
        }
    } else if (nachStatus == 2) {
        ErzeugeSeite(2)->Show();
        m_h.Kommando(1, 0, 0);
    } else if (Knöpfe(nachStatus, exit, zurück, weiter) && !fenster(nachStatus)) {
        Seitenform* seite = ErzeugeSeite(nachStatus);
        // Buttons are set before Show, so the page sees them in their final state.
        m_h.Kommando(exit, zurück, weiter);
        seite->Show();
    }
    // The source page unloads only after the target is shown; switching a status to itself keeps
    // its page.
    if (vonStatus != nachStatus)
        EntladeSeite(vonStatus);
    m_h.SetzeInfoLabel(QString());
    m_h.SetzeStatusPanel(QString::number(z.Status));
    if (!z.istErstprojekt)
        m_h.MenuepunkteNachStatus(z.Status);
    if (z.FormLoadError)
        seitenmanager(2);
    // In host mode 2 the host button takes the place of exit once the heating is finished and the
    // project page is shown.
    m_h.TyvoButtonStattExit(z.TyvoModus == 2 && m_HeizungAbgeschlossen && z.Status == 3);
}

void Seitenmanager::ÖffneAusgabeMenue()
{
    // The output menu opens only outside host mode.
    if (zustand().TyvoModus == 0)
        m_h.ÖffneAusgabeMenue();
}
