/*
 * Designs the safety equipment of a plant (safety valves, blow-off vessels, low-water protection
 * and maximum pressure limiters for heating; one safety valve for cooling, solar and drinking
 * water), reading inputs from a data object by member name and writing the results back to it.
 * Init must come first, since every method works through m_objekt. For heating,
 * Ermittel_EinzelkesselOderMehrkessel sets m_Einzelkessel, then AuslegungSicherheitstechnikHeizung
 * designs the valves, then the blow-off vessels from the valves' nominal sizes, then the low-water
 * and maximum pressure devices. A MemberFehler from the data object is reported and turned into
 * AuslegungFehlgeschlagen, true or nothing, depending on the method.
 */
#include "design/rules/Sicherheitstechnik.h"

#include <cmath>

#include "data/GlobDaten.h"
#include "data/Kennwort.h"
#include "data/datenbank.h"
#include "design/rules/ArtikelAbfrage.h"
#include "design/rules/TabelleMembranSV.h"
#include "design/rules/TabelleMembranSVSolar.h"
#include "design/rules/TabelleSiVTrinkw.h"
#include "design/rules/TabelleVollhubSV.h"
#include "design/rules/TabellenConst.h"
#include "base/AllgFunktionen.h"
#include "base/Programmzustand.h"
#include "base/Zahlen.h"

namespace {

// Member names of the data objects.
namespace M {
// Names given to lese, schreibe, rufe and objekt; they must match what the data objects register
// (m_Leist_m_value and the _m_value names are indexed members, Sum_Waermeleistung is a method).
const QString GefaessArtNr = QStringLiteral("m_GefaessArtNr");
const QString SumWaermeleistung = QStringLiteral("Sum_Waermeleistung");
const QString Leist = QStringLiteral("m_Leist_m_value");
const QString LeistGes = QStringLiteral("m_Leist_ges");
const QString AusfuehrSV = QStringLiteral("m_AusfuehrSV");
const QString pSV = QStringLiteral("m_p_SV");
const QString Beheiz = QStringLiteral("m_Beheiz");
const QString Primärtemp = QStringLiteral("m_Primärtemp");
const QString IntTab = QStringLiteral("m_Int_Tab");
const QString Anlage = QStringLiteral("m_Anlage");
const QString WMangelSichArt = QStringLiteral("m_Zub_WMangelSichArt");
const QString SichVentilAnzI = QStringLiteral("m_Zub_SichVentil_Anz_m_value");
const QString SichVentilArtNrI = QStringLiteral("m_Zub_SichVentil_ArtNr_m_value");
const QString EntspGefäßArtNrI = QStringLiteral("m_Zub_EntspGefäß_ArtNr_m_value");
const QString WMangelSichAnz = QStringLiteral("m_Zub_WMangelSich_Anz");
const QString AltMinDruBegrAnz = QStringLiteral("m_Zub_AltMinDruBegr_Anz");
const QString MaxDruBegrAnz = QStringLiteral("m_Zub_MaxDruBegr_Anz");
const QString SichVentilArtNr = QStringLiteral("m_Zub_SichVentil_ArtNr");
const QString SichVentilAnz = QStringLiteral("m_Zub_SichVentil_Anz");
const QString Absorberflaeche = QStringLiteral("m_Absorberflaeche");
const QString VolAnlage = QStringLiteral("m_VolAnlage");
}  // namespace M

// Generator slots are 1..6; the DN lists are indexed by slot number directly, and index 0 is never
// read or written here.
constexpr int kAnzahlErzeuger = 6;
constexpr int32_t kClientCursor = 3;
// Article written as the single safety valve of every cooling design.
const QString kKälteSicherheitsventil = QStringLiteral("29495");

// Kinds of low-water protection (option index of the heating safety page).
enum Wassermangelsicherungsart : int16_t { Keine = 0, Schwimmer = 1, Elektronisch = 2, MinDruckbegrenzer = 3 };

// Both an empty string and the ArtikelAbfrage placeholder count as no article.
bool KeinArtikel(const QString& artNr)
{
    return artNr.isEmpty() || artNr == ArtikelAbfrage::KeinArtikel;
}

// Indices of indexed members are passed as 16-bit integers.
VbVariant Index(int i)
{
    return VbVariant::integer(static_cast<int16_t>(i));
}

VbVariant Ganzzahl(int32_t v)
{
    return VbVariant::integer(Zahlen::CInt(v));
}

}  // namespace

// Members each project type needs ("He", "Kü", "So", "Tr"); the flag is true exactly for the
// members this class writes. Any other project type gives an empty list.
QList<Sicherheitstechnik::Vertragsmember> Sicherheitstechnik::Vertrag(const QString& projektart)
{
    using A = MemberRegister::Art;
    if (projektart == QStringLiteral("He"))
        return {{M::GefaessArtNr, A::Wert, false},     {M::SumWaermeleistung, A::Methode, false},
                {M::Leist, A::Indiziert, false},       {M::LeistGes, A::Wert, false},
                {M::AusfuehrSV, A::Wert, true},        {M::pSV, A::Wert, false},
                {M::Beheiz, A::Wert, false},           {M::Primärtemp, A::Wert, false},
                {M::IntTab, A::Objekt, false},         {M::Anlage, A::Wert, false},
                {M::WMangelSichArt, A::Wert, false},   {M::SichVentilAnzI, A::Indiziert, true},
                {M::SichVentilArtNrI, A::Indiziert, true}, {M::EntspGefäßArtNrI, A::Indiziert, true},
                {M::WMangelSichAnz, A::Wert, true},    {M::AltMinDruBegrAnz, A::Wert, true},
                {M::MaxDruBegrAnz, A::Wert, true}};
    if (projektart == QStringLiteral("Kü"))
        return {{M::GefaessArtNr, A::Wert, false}, {M::SichVentilArtNr, A::Wert, true},
                {M::SichVentilAnz, A::Wert, true}};
    if (projektart == QStringLiteral("So"))
        return {{M::GefaessArtNr, A::Wert, false}, {M::Absorberflaeche, A::Wert, false},
                {M::pSV, A::Wert, false}, {M::SichVentilArtNr, A::Wert, true}};
    if (projektart == QStringLiteral("Tr"))
        return {{M::GefaessArtNr, A::Wert, false}, {M::VolAnlage, A::Wert, false},
                {M::pSV, A::Wert, false}, {M::SichVentilArtNr, A::Wert, true}};
    return {};
}

// The article database source is taken once, at construction, and used by
// AuslegungEntspannungsgefäße.
Sicherheitstechnik::Sicherheitstechnik() : m_ArtikelDataSource(zustand().Artikel_Data_Source) {}

Sicherheitstechnik::~Sicherheitstechnik() = default;

void Sicherheitstechnik::Init(const std::shared_ptr<GlobDaten>& objekt)
{
    // Binds to the object's member register and keeps the object itself as the holder.
    Init(objekt->Member(), objekt);
}

void Sicherheitstechnik::Init(MemberRegister& objekt, std::shared_ptr<void> halter)
{
    // m_objekt is a plain pointer; m_halter keeps its owner alive as long as this object, so the
    // register stays valid.
    m_objekt = &objekt;
    m_halter = std::move(halter);
}

// --- Reading the data object ---

bool Sicherheitstechnik::GefäßGewählt() const
{
    // A vessel counts as chosen when m_GefaessArtNr holds a real article.
    return !KeinArtikel(m_objekt->lese(M::GefaessArtNr).toString());
}

int32_t Sicherheitstechnik::Zahl(const QString& name) const
{
    return m_objekt->lese(name).toLong();
}

int32_t Sicherheitstechnik::Leistung(int nr) const
{
    // Output of generator nr, read through the indexed member m_Leist_m_value.
    return m_objekt->lese(M::Leist, {Index(nr)}).toLong();
}

double Sicherheitstechnik::Gesamtleistung() const
{
    return m_objekt->lese(M::LeistGes).toDouble();
}

int32_t Sicherheitstechnik::GesamtleistungGerundet() const
{
    return Zahlen::CLng(Gesamtleistung());
}

int32_t Sicherheitstechnik::Wert(const DNListe& liste, int16_t Index)
{
    // Outside 1..6 the result is 0, so any index is accepted.
    return Index >= 1 && Index <= kAnzahlErzeuger ? liste[Index] : 0;
}

int32_t Sicherheitstechnik::NennDN_SiV_Heizung(int16_t Index) const
{
    return Wert(m_NennDN, Index);
}

int32_t Sicherheitstechnik::EntspannGefaessDN_Eingang(int16_t Index) const
{
    return Wert(m_EntspDNEingang, Index);
}

int32_t Sicherheitstechnik::EntspannGefaessDN_Ausgang(int16_t Index) const
{
    return Wert(m_EntspDNAusgang, Index);
}

// --- Heating ---

void Sicherheitstechnik::Ermittel_EinzelkesselOderMehrkessel()
try {
    // True when the floored Sum_Waermeleistung is non-zero; 0.6 floors to 0 and gives false. True
    // designs each generator on its own, false one valve for the total output in slot 1. On
    // MemberFehler the previous value stays.
    m_Einzelkessel = std::floor(m_objekt->rufe(M::SumWaermeleistung).toDouble()) != 0.0;
} catch (const MemberFehler& f) {
    MeldeMemberFehler(f);
}

int32_t Sicherheitstechnik::AuslegungSicherheitstechnikHeizung(bool erlaubenOhneGefaess)
try {
    // Without a chosen vessel, and unless the caller allows it, returns 1 before anything is
    // written.
    if (!erlaubenOhneGefaess && !GefäßGewählt())
        return 1;

    // The valve tables live only for the valve passes and are released below.
    m_Vollhub = std::make_unique<TabelleVollhubSV>();
    m_Membran = std::make_unique<TabelleMembranSV>();

    // All six slots are cleared first, so a slot not designed in this run (slots 2..6 in total
    // mode) keeps no old result.
    for (int i = 1; i <= kAnzahlErzeuger; ++i) {
        m_objekt->schreibe(M::SichVentilAnzI, {Index(i)}, Ganzzahl(0));
        m_objekt->schreibe(M::SichVentilArtNrI, {Index(i)}, ArtikelAbfrage::KeinArtikel);
        m_NennDN[i] = m_EntspDNEingang[i] = m_EntspDNAusgang[i] = 0;
        m_SVfehlt[i] = false;
    }

    if (m_Einzelkessel) {
        // A switch to full-lift valves during a pass redesigns the generators before it; the
        // second pass is on full-lift valves and cannot switch again (the bound keeps a data
        // object that does not hold the switch from looping).
        for (int durchgang = 1; durchgang <= 2; ++durchgang) {
            // Set by AuslegungSiVWärmeerzeuger when it switches to full-lift valves.
            m_Wiederholen = false;
            for (int i = 1; i <= kAnzahlErzeuger; ++i)
                AuslegungSiVWärmeerzeuger(static_cast<int16_t>(i), Leistung(i));
            if (!m_Wiederholen)
                break;
        }
    } else {
        // The whole plant is designed as one generator in slot 1.
        AuslegungSiVWärmeerzeuger(1, GesamtleistungGerundet());
    }
    // Each valve that could not be designed is named once, as the last pass left it.
    for (int i = 1; i <= kAnzahlErzeuger; ++i)
        if (m_SVfehlt[i])
            ArtikelAbfrage::Auslegungsfehler(2350, QString::number(i));

    m_Vollhub.reset();
    m_Membran.reset();

    // Order matters: the blow-off vessels read m_NennDN that the valve design has just filled.
    AuslegungEntspannungsgefäße();
    AuslegungWassermangelsicherung();
    AuslegungMaxDruckbegrenzer();
    return 0;
} catch (const MemberFehler& f) {
    MeldeMemberFehler(f);
    return AuslegungFehlgeschlagen;
}

QString Sicherheitstechnik::AuslegungSiVWärmeerzeuger(int16_t nr, int32_t leistung)
{
    const VbVariant index = Index(nr);
    // No output: the slot is cleared, not flagged as an error, and the placeholder is returned.
    if (leistung < 1) {
        m_objekt->schreibe(M::SichVentilAnzI, {index}, Ganzzahl(0));
        m_objekt->schreibe(M::SichVentilArtNrI, {index}, ArtikelAbfrage::KeinArtikel);
        m_NennDN[nr] = 0;
        m_SVfehlt[nr] = false;
        return ArtikelAbfrage::KeinArtikel;
    }

    const double ansprechdruck = m_objekt->lese(M::pSV).toDouble();
    QString artNr;
    int32_t anzahl = 0;
    int32_t nennDN = 0;
    // AusfuehrSV zero tries diaphragm valves first; non-zero goes straight to full-lift valves.
    bool vollhub = Zahl(M::AusfuehrSV) != 0;

    if (!vollhub) {
        // When no diaphragm valve fits, the user is informed, AusfuehrSV is set to 1 so this and
        // every later generator use full-lift valves, and m_Wiederholen asks the caller for a
        // second pass over the earlier ones.
        if (m_Membran->ErmittelMembranSV(ansprechdruck, leistung)) {
            artNr = m_Membran->GetArtNrMemranSV();
            anzahl = m_Membran->GetAnzMembranSV();
            nennDN = m_Membran->GetNennDN();
        } else {
            Meldung(Meldungsart::Information, LadeText(2200 + zustand().Sprachoffset));
            m_Wiederholen = true;
            m_objekt->schreibe(M::AusfuehrSV, Ganzzahl(1));
            vollhub = true;
        }
    }

    if (vollhub) {
        // Indirect heating whose primary side cannot raise the vapour pressure to the set
        // pressure needs only the smallest full-lift valve.
        const bool indirekt = Zahl(M::Beheiz) == 1;
        // Stays 0 when m_Int_Tab is not available, so indirect heating with a positive set
        // pressure then takes the smallest-valve branch.
        double dampfdruck = 0.0;
        if (indirekt) {
            if (const TabellenConst* tab = m_objekt->objekt<TabellenConst>(M::IntTab))
                dampfdruck = tab->GetDampfdruck(m_objekt->lese(M::Primärtemp).toDouble());
        }
        // The set pressure is rounded to three decimals before the comparison; vapour pressure 2.5
        // bar against a 3 bar set pressure takes SucheVollhubSV.
        if (indirekt && dampfdruck < Zahlen::RundenGerade(ansprechdruck, 3))
            m_Vollhub->SucheVollhubSV(25);
        else
            m_Vollhub->ErmittelVollhubSV(ansprechdruck, leistung);
        artNr = m_Vollhub->GetArtNrVollhubSV();
        anzahl = Zahlen::CInt(m_Vollhub->GetAnzVollhubSV());
        nennDN = m_Vollhub->GetNennDN();
    }

    m_objekt->schreibe(M::SichVentilAnzI, {index}, Ganzzahl(anzahl));
    m_objekt->schreibe(M::SichVentilArtNrI, {index}, artNr);
    m_NennDN[nr] = nennDN;

    // A missing article is only flagged here; the caller reports it after the last pass.
    m_SVfehlt[nr] = KeinArtikel(artNr);
    return artNr;
}

void Sicherheitstechnik::AuslegungEntspannungsgefäße()
{
    // All six slots start at the placeholder, also those this run does not design.
    for (int i = 1; i <= kAnzahlErzeuger; ++i)
        m_objekt->schreibe(M::EntspGefäßArtNrI, {Index(i)}, ArtikelAbfrage::KeinArtikel);

    datenbank db;
    // If the table cannot be opened (non-zero result), the method returns with every slot at the
    // placeholder.
    if (db.OpenTab(m_ArtikelDataSource, QStringLiteral("SELECT * FROM [Entspannungsgefäße]"), kClientCursor,
                   Kennwort::Artikeldatenbank, true) != 0)
        return;

    const int anzahl = m_Einzelkessel ? kAnzahlErzeuger : 1;
    for (int i = 1; i <= anzahl; ++i) {
        const int32_t leistung = m_Einzelkessel ? Leistung(i) : GesamtleistungGerundet();
        if (leistung <= 0)
            continue;
        QString artNr = ArtikelAbfrage::KeinArtikel;
        // Only outputs above Grenzleistung with a designed valve get a vessel; the others keep the
        // placeholder without an error.
        if (leistung > Grenzleistung && m_NennDN[i] != 0) {
            QString spalte;
            // The column is chosen by valve kind: diaphragm valves use "DN MSV"; full-lift valves
            // split at 5 bar, so 6 bar uses "DN bei > 5 bar" and exactly 5 bar "DN bei <= 5 bar".
            if (Zahl(M::AusfuehrSV) == 0)
                spalte = QStringLiteral("DN MSV");
            else if (m_objekt->lese(M::pSV).toDouble() > 5.0)
                spalte = QStringLiteral("DN bei > 5 bar");
            else
                spalte = QStringLiteral("DN bei <= 5 bar");
            const VbVariant dn = VbVariant::lng(m_NennDN[i]);
            // The row is found by the valve's nominal size in that column; an empty article
            // becomes the placeholder and raises error 2351 for that slot.
            artNr = db.GetValFromFeld(dn, spalte, QStringLiteral("Art Nr")).toString();
            if (artNr.isEmpty())
                artNr = ArtikelAbfrage::KeinArtikel;
            m_EntspDNEingang[i] = db.GetValFromFeld(dn, spalte, QStringLiteral("DN_Eingang")).toLong();
            m_EntspDNAusgang[i] = db.GetValFromFeld(dn, spalte, QStringLiteral("DN_Ausgang")).toLong();
            if (artNr == ArtikelAbfrage::KeinArtikel)
                ArtikelAbfrage::Auslegungsfehler(2351, QString::number(i));
        }
        m_objekt->schreibe(M::EntspGefäßArtNrI, {Index(i)}, artNr);
    }
}

void Sicherheitstechnik::AuslegungWassermangelsicherung()
try {
    int32_t wms = 0;
    int32_t minDruck = 0;
    // Counts only when m_Anlage is 1 or m_Beheiz is 0; otherwise both counts are written as 0.
    if (Zahl(M::Anlage) == 1 || Zahl(M::Beheiz) == 0) {
        const int16_t art = m_objekt->lese(M::WMangelSichArt).toInteger();
        const bool sicherung = art == Schwimmer || art == Elektronisch;
        if (m_Einzelkessel) {
            for (int i = 1; i <= kAnzahlErzeuger; ++i) {
                const int32_t leistung = Leistung(i);
                // Per generator: a float or electronic protection for each one with output; with
                // minimum pressure limiters chosen, a generator above Grenzleistung counts as a
                // low-water protection and a smaller one with output as a minimum pressure
                // limiter.
                if (sicherung && leistung > 0)
                    ++wms;
                else if (art == MinDruckbegrenzer && leistung > Grenzleistung)
                    ++wms;
                else if (art == MinDruckbegrenzer && leistung > 0)
                    ++minDruck;
            }
        } else if (sicherung) {
            wms = 1;
        } else if (art == MinDruckbegrenzer) {
            (Gesamtleistung() <= Grenzleistung ? minDruck : wms) = 1;
        }
    }
    m_objekt->schreibe(M::WMangelSichAnz, Ganzzahl(wms));
    m_objekt->schreibe(M::AltMinDruBegrAnz, Ganzzahl(minDruck));
} catch (const MemberFehler& f) {
    MeldeMemberFehler(f);
}

void Sicherheitstechnik::AuslegungMaxDruckbegrenzer()
{
    int32_t anzahl = 0;
    // Maximum pressure limiters only when m_Beheiz is 0: one per generator above Grenzleistung, or
    // one when the total is above it.
    if (Zahl(M::Beheiz) == 0) {
        if (m_Einzelkessel) {
            for (int i = 1; i <= kAnzahlErzeuger; ++i)
                anzahl += Leistung(i) > Grenzleistung ? 1 : 0;
        } else {
            anzahl = Gesamtleistung() > Grenzleistung ? 1 : 0;
        }
    }
    m_objekt->schreibe(M::MaxDruBegrAnz, Ganzzahl(anzahl));
}

bool Sicherheitstechnik::AlleKesselMangelsicherung_erforderlich() const
try {
    // m_Anlage 1 always needs protection on all generators; in total mode the total decides; per
    // generator, any one with output at or below Grenzleistung gives false. A MemberFehler gives
    // true.
    if (Zahl(M::Anlage) == 1)
        return true;
    if (!m_Einzelkessel)
        return Gesamtleistung() > Grenzleistung;
    for (int i = 1; i <= kAnzahlErzeuger; ++i) {
        const int32_t leistung = Leistung(i);
        if (leistung > 0 && leistung <= Grenzleistung)
            return false;
    }
    return true;
} catch (const MemberFehler& f) {
    MeldeMemberFehler(f);
    return true;
}

// --- Cooling, solar, drinking water ---

int32_t Sicherheitstechnik::AuslegungSicherheitstechnikKälte()
try {
    if (!GefäßGewählt())
        return 1;
    // Once a vessel is chosen, cooling always gets exactly one valve of this fixed article.
    m_objekt->schreibe(M::SichVentilArtNr, kKälteSicherheitsventil);
    m_objekt->schreibe(M::SichVentilAnz, Ganzzahl(1));
    return 0;
} catch (const MemberFehler& f) {
    MeldeMemberFehler(f);
    return AuslegungFehlgeschlagen;
}

int32_t Sicherheitstechnik::AuslegungSicherheitstechnikSolaranlagen()
try {
    if (!GefäßGewählt())
        return 1;
    // The absorber area is rounded with CLng before the table lookup.
    const QString artNr = ErmittelSiVSolar(Zahlen::CLng(m_objekt->lese(M::Absorberflaeche).toDouble()));
    m_objekt->schreibe(M::SichVentilArtNr, artNr);
    return 0;
} catch (const MemberFehler& f) {
    MeldeMemberFehler(f);
    return AuslegungFehlgeschlagen;
}

QString Sicherheitstechnik::ErmittelSiVSolar(int32_t kollektorfläche)
{
    TabelleMembranSVSolar tabelle;
    // The valve is chosen from set pressure and collector area; the member is written here and
    // again by the caller with the same value, and no article raises error 2373.
    tabelle.ErmittelMembranSV(m_objekt->lese(M::pSV).toDouble(), kollektorfläche);
    const QString artNr = tabelle.GetArtNrMemranSV();
    m_objekt->schreibe(M::SichVentilArtNr, artNr);
    if (KeinArtikel(artNr))
        ArtikelAbfrage::Auslegungsfehler(2373);
    return artNr;
}

int32_t Sicherheitstechnik::AuslegungSicherheitstechnikTrinkwasser()
try {
    if (!GefäßGewählt())
        return 1;
    // The plant volume is rounded with CLng before the table lookup.
    const QString artNr = ErmittelSiVTrinkwasser(Zahlen::CLng(m_objekt->lese(M::VolAnlage).toDouble()));
    m_objekt->schreibe(M::SichVentilArtNr, artNr);
    return 0;
} catch (const MemberFehler& f) {
    MeldeMemberFehler(f);
    return AuslegungFehlgeschlagen;
}

QString Sicherheitstechnik::ErmittelSiVTrinkwasser(int32_t wasserinhalt)
{
    TabelleSiVTrinkw tabelle;
    // The valve is chosen from set pressure and water content; no article raises error 2364.
    tabelle.ErmittelSiV(m_objekt->lese(M::pSV).toDouble(), wasserinhalt);
    const QString artNr = tabelle.GetArtNrMemranSV();
    m_objekt->schreibe(M::SichVentilArtNr, artNr);
    if (KeinArtikel(artNr))
        ArtikelAbfrage::Auslegungsfehler(2364);
    return artNr;
}
