/*
 * Binds the solar project's members to the fields of Solarparameter through the static tables of
 * SolarFelder, which also give the defaults of a new row. The constructor creates the physical
 * tables only when the parameter table opened (Oeffnungscode 0), binds the tables and then
 * registers the extra names. The six air-separator rows are two arrays of bound values reached
 * only through the indexed accessors, which pass the array and its registered name to itemLesen
 * and itemSchreiben. registriereMember makes m_Int_Tab and the calculation methods callable by
 * name, each wrapping its result in a VbVariant.
 */
#include "design/solar/GlobDatenSolar.h"

#include "data/Feldtabelle.h"

#include "design/rules/TabelleMembranSVSolar.h"

// The bindings of the members to the fields of Solarparameter, with the defaults of a new row.
struct SolarFelder : Feldtabelle<GlobDatenSolar> {
    using G = GlobDatenSolar;

    // The option keeps each of its two choices in its own field, in the order of its values: 0
    // suction side, 1 pressure side of the pump.
    static constexpr std::array<Option, 1> optionen{{
        {&G::m_AnordnungMAG, "m_AnordnungMAG", "AnordnungMAG Zulaufseitig Pumpe", "AnordnungMAG Druckseitig Pumpe"},
    }};

    // The solar fields come first, followed by the expansion-result volumes and the vessel-choice
    // numbers of the field groups. The fourth entry is the default of a new row, e.g. static
    // pressure 1.5, safety valve 6 and antifreeze 40.
    static constexpr auto zahlen = folge(
        std::to_array<Zahl>({
            {&G::m_Absorberflaeche, "m_Absorberflaeche", "Absorberflaeche", 0, -1},
            {&G::m_VolAnlage, "m_VolAnlage", "AnlagenvolumenSumme", 0, -1},
            {&G::m_FrostZusatz, "m_FrostZusatz", "Frostschutzzusatz", 40, -1},
            {&G::m_p_stat, "m_p_stat", "p statisch", 1.5, 1},
            {&G::m_p_dyn, "m_p_dyn", "p dynamisch", 0, 1},
            {&G::m_p_SV, "m_p_SV", "p Sicherheitsventil", 6, 1},
            {&G::m_Wasservorlage, "m_Wasservorlage", "Wasservorlage", 3, -1},
            {&G::m_spezVolKollektoren, "m_spezVolKollektoren", "Kollektorvolumen", 0.6, -1},
            {&G::m_VolRohre, "m_VolRohre", "VolRohreGesamt", 0, -1},
            {&G::m_VolRohreUeberKol, "m_VolRohreUeberKol", "VolRohreUeberWTGesamt", 1.5, -1},
            {&G::m_VolSolarWTGes, "m_VolSolarWTGes", "VolWTSolarGesamt", 0, -1},
            {&G::m_LaengeGes_12x1, "m_LaengeGes_12x1", "LngRGes12x1", 0, -1},
            {&G::m_LaengeGes_15x1, "m_LaengeGes_15x1", "LngRGes15x1", 0, -1},
            {&G::m_LaengeGes_18x1, "m_LaengeGes_18x1", "LngRGes18x1", 0, -1},
            {&G::m_LaengeGes_22x1, "m_LaengeGes_22x1", "LngRGes22x1", 0, -1},
            {&G::m_LaengeGes_28x1, "m_LaengeGes_28x1", "LngRGes28x1", 0, -1},
            {&G::m_LaengeGes_32x1, "m_LaengeGes_32x1", "LngRGes32x1", 0, -1},
            {&G::m_LaengeGes_42x1, "m_LaengeGes_42x1", "LngRGes42x1", 0, -1},
            {&G::m_LaengeUebKol_12x1, "m_LaengeUebKol_12x1", "LngRUeberK12x1", 0, -1},
            {&G::m_LaengeUebKol_15x1, "m_LaengeUebKol_15x1", "LngRUeberK15x1", 0, -1},
            {&G::m_LaengeUebKol_18x1, "m_LaengeUebKol_18x1", "LngRUeberK18x1", 0, -1},
            {&G::m_LaengeUebKol_22x1, "m_LaengeUebKol_22x1", "LngRUeberK22x1", 0, -1},
            {&G::m_LaengeUebKol_28x1, "m_LaengeUebKol_28x1", "LngRUeberK28x1", 0, -1},
            {&G::m_LaengeUebKol_32x1, "m_LaengeUebKol_32x1", "LngRUeberK32x1", 0, -1},
            {&G::m_LaengeUebKol_42x1, "m_LaengeUebKol_42x1", "LngRUeberK42x1", 0, -1},
            {&G::m_AnzSolarWT_1, "m_AnzSolarWT_1", "AnzWTSolar1", 0, -1},
            {&G::m_AnzSolarWT_2, "m_AnzSolarWT_2", "AnzWTSolar2", 0, -1},
            {&G::m_AnzSolarWT_3, "m_AnzSolarWT_3", "AnzWTSolar3", 0, -1},
            {&G::m_AnzSolarWT_4, "m_AnzSolarWT_4", "AnzWTSolar4", 0, -1},
            {&G::m_VolSolarWT_1, "m_VolSolarWT_1", "VolWTSolar1", 0, -1},
            {&G::m_VolSolarWT_2, "m_VolSolarWT_2", "VolWTSolar2", 0, -1},
            {&G::m_VolSolarWT_3, "m_VolSolarWT_3", "VolWTSolar3", 0, -1},
            {&G::m_VolSolarWT_4, "m_VolSolarWT_4", "VolWTSolar4", 0, -1},
            {&G::m_r_af, "m_r_af", "Ausdehnungsfaktor", 0, 2},
            {&G::m_r_pVordruck, "m_r_pVordruck", "Vordruck", 0, 1},
            {&G::m_r_panf, "m_r_panf", "Anfangsdruck", 0, 1},
        }),
        Feldgruppen::AusdehnungsergebnisFelder<G>::volumen, Feldgruppen::GefäßwahlFelder<G>::zahlen);

    // The order is vessel-choice values, the safety valve, the cap valves' counts and article
    // numbers, then the intermediate vessel. Article numbers default to Vorgabe::Leer, and the
    // vessel flag to Vorgabe::Integer.
    static constexpr auto werte = folge(
        Feldgruppen::GefäßwahlFelder<G>::werte,
        std::to_array<Wert>({
            {&G::m_Zub_SichVentil_ArtNr, "m_Zub_SichVentil_ArtNr", "SichventilArtNr", Vorgabe::Leer, 0},
        }),
        Feldgruppen::KappenventilFelder<G>::anzahl, Feldgruppen::KappenventilFelder<G>::artNr,
        std::to_array<Wert>({
            {&G::m_Zub_MitVorlagebehälter, "m_Zub_MitVorlagebehälter", "MitVorlagebehälter", Vorgabe::Integer, 0},
            {&G::m_Zub_Vorlagebeh_ArtNr, "m_Zub_Vorlagebeh_ArtNr", "VorlagebehArtNr", Vorgabe::Leer, 0},
        }));

    // Each list binds the six entries of an array to fields whose name fills %1 with the entry's
    // number, e.g. EntlüfterArtNr1 to EntlüfterArtNr6.
    static constexpr std::array<Liste, 2> listen{{
        {&G::m_EntlüfterArtNr, "m_Zub_Entlüfter_ArtNr_m_value", "EntlüfterArtNr%1", true},
        {&G::m_EntlüfterAnz, "m_Zub_Entlüfter_Anz_m_value", "EntlüfterAnz%1", false},
    }};
};

namespace {

// The same names as the list bindings above; each accessor passes them along with its array.
const QString entlüfterArtNr = QStringLiteral("m_Zub_Entlüfter_ArtNr_m_value");
const QString entlüfterAnz = QStringLiteral("m_Zub_Entlüfter_Anz_m_value");

}  // namespace

GlobDatenSolar::GlobDatenSolar() : GlobDaten(QStringLiteral("GlobDatenSolar"), QStringLiteral("Solarparameter"))
{
    // When the parameter table did not open, both tables stay empty, and the registered m_Int_Tab
    // then yields nullptr.
    if (Oeffnungscode() == 0) {
        m_Int_Tab = std::make_unique<TabellenConst>();
        m_TabMembranSVSolar = std::make_unique<TabelleMembranSVSolar>();
    }
    // Binding comes first, since it also registers the bound members and lists by name;
    // registriereMember only adds what binding does not cover.
    bindeTabelle<SolarFelder>(*this);
    registriereMember();
}

GlobDatenSolar::~GlobDatenSolar()
{
    // Releases the binding before the members are destroyed.
    Freigeben();
}

QString GlobDatenSolar::m_Zub_Entlüfter_ArtNr_m_value(int16_t Index) const
{
    // Reads entry Index (1..6) as a String; outside that range the header gives MemberFehler and
    // nothing is read.
    return itemLesen(m_EntlüfterArtNr, entlüfterArtNr, Index, VbVariant::Typ::String).toString();
}

void GlobDatenSolar::m_Zub_Entlüfter_ArtNr_m_value(int16_t Index, const QString& wert)
{
    // Writes through the same binding, so the value lands in the field of that row.
    itemSchreiben(m_EntlüfterArtNr, entlüfterArtNr, Index, VbVariant::Typ::String, VbVariant(wert));
}

int16_t GlobDatenSolar::m_Zub_Entlüfter_Anz_m_value(int16_t Index) const
{
    // Read as Integer and narrowed with toInteger.
    return itemLesen(m_EntlüfterAnz, entlüfterAnz, Index, VbVariant::Typ::Integer).toInteger();
}

void GlobDatenSolar::m_Zub_Entlüfter_Anz_m_value(int16_t Index, int16_t wert)
{
    itemSchreiben(m_EntlüfterAnz, entlüfterAnz, Index, VbVariant::Typ::Integer, VbVariant::integer(wert));
}

// --- Access by name (bound members and the item lists are registered with their binding) ---

void GlobDatenSolar::registriereMember()
{
    MemberRegister& r = m_member;
    r.objekt<TabellenConst>(QStringLiteral("m_Int_Tab"), [this] { return m_Int_Tab.get(); });
    // Wraps a result-only function as a method taking exactly zero arguments; r is captured by
    // reference and used only while this function runs.
    const auto funktion = [&r](const QString& name, std::function<VbVariant()> f) {
        r.methode(name, 0, 0, [f](const QList<VbVariant>&) { return f(); });
    };
    // The whole-litre sums are wrapped as Long, while the sum above the collector is a double,
    // since it keeps tenths of a litre.
    funktion(QStringLiteral("Sum_Vol_Rohrleitung"), [this] { return VbVariant::lng(Sum_Vol_Rohrleitung()); });
    funktion(QStringLiteral("Sum_Vol_RohrleitungUeberKollektor"),
             [this] { return VbVariant(Sum_Vol_RohrleitungUeberKollektor()); });
    funktion(QStringLiteral("Sum_Vol_Wärmetauscher"), [this] { return VbVariant::lng(Sum_Vol_Wärmetauscher()); });
    funktion(QStringLiteral("Sum_Vol_Anlage"), [this] { return VbVariant::lng(Sum_Vol_Anlage()); });
    // A procedure without a result returns an empty VbVariant.
    funktion(QStringLiteral("AufbauAktuelleDruckstufungSiVentil"), [this] {
        AufbauAktuelleDruckstufungSiVentil();
        return VbVariant();
    });
    const QString druckSV = QStringLiteral("BerechneDruckSicherheitsventil");
    // Takes exactly one argument; MemberWandlung turns it into bool and gets the method's name
    // along with it.
    r.methode(druckSV, 1, 1, [this, druckSV](const QList<VbVariant>& a) {
        BerechneDruckSicherheitsventil(MemberWandlung::ausVariant<bool>(a.at(0), druckSV));
        return VbVariant();
    });
    funktion(QStringLiteral("Rechnen_Solaranlage"), [this] { return VbVariant(Rechnen_Solaranlage()); });
}
