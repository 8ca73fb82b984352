/*
 * Binds GlobDatenKälte's members to the columns of Kälteparameter and exposes the cooling
 * calculation by name. KälteFelder lists, for each kind of binding, the member pointer, its name,
 * its column and its new-project value. folge joins this class's own entries with those of the
 * shared field groups. The constructor passes the table to bindeTabelle and then registers the
 * members that the binding does not cover.
 */
#include "design/cooling/GlobDatenKaelte.h"

#include "data/Feldtabelle.h"

// The bindings of the members to the fields of Kälteparameter, with the values of a new project.
struct KälteFelder : Feldtabelle<GlobDatenKälte> {
    using G = GlobDatenKälte;

    static constexpr auto optionen = folge(
        std::to_array<Option>({
            {&G::m_AnordnungMAG, "m_AnordnungMAG", "AnordnungMAG Zulaufseitig Pumpe", "AnordnungMAG Druckseitig Pumpe"},
        }),
        Feldgruppen::KreislaufanlageFelder<G>::optionen);

    // The fourth entry value is the new project's value; m_p_stat starts at 0.5 bar and m_p_SV at
    // 2.0 bar.
    static constexpr auto zahlen = folge(
        std::to_array<Zahl>({
            {&G::m_Leist_ges, "m_Leist_ges", "GesamtwärmeleistungQ", 3, -1},
            {&G::m_VolAnlage, "m_VolAnlage", "AnlagenvolumenSumme", 0, -1},
            {&G::m_Temp_Vorl, "m_Temp_Vorl", "Vorlauftemperatur", 0, -1},
            {&G::m_Temp_Rückl, "m_Temp_Rückl", "Rücklauftemperatur", 0, -1},
            {&G::m_Temp_Umgeb, "m_Temp_Umgeb", "Umgebungstemperatur", 0, -1},
            {&G::m_FrostZusatz, "m_FrostZusatz", "Frostschutzzusatz", 0, -1},
            {&G::m_p_stat, "m_p_stat", "p statisch", 0.5, 1},
            {&G::m_p_dyn, "m_p_dyn", "p dynamisch", 0, 1},
            {&G::m_p_SV, "m_p_SV", "p Sicherheitsventil", 2.0, 1},
            {&G::m_p_soll, "m_p_soll", "p Soll", 1.2, 1},
            // The column default is 0; a new project starts with 3 litres.
            {&G::m_Wasservorlage, "m_Wasservorlage", "Wasservorlage", 3, -1},
        }),
        Feldgruppen::ErzeugerleistungFelder<G>::zahlen, Feldgruppen::RohrlängenFelder<G>::zahlen,
        std::to_array<Zahl>({{&G::m_V_Sonstiges, "m_V_Sonstiges", "SonstigesLiter", 0, -1}}),
        Feldgruppen::KreislaufanlageFelder<G>::zahlen);

    static constexpr auto flags = Feldgruppen::KreislaufanlageFelder<G>::flags;

    static constexpr auto werte = folge(
        Feldgruppen::KreislaufanlageFelder<G>::werte,
        std::to_array<Wert>({
            {&G::m_Zub_SichVentil_ArtNr, "m_Zub_SichVentil_ArtNr", "SichventilArtNr", Vorgabe::Leer, 0},
            {&G::m_Zub_SichVentil_Anz, "m_Zub_SichVentil_Anz", "SichventAnz", Vorgabe::Integer, 0},
        }),
        Feldgruppen::KappenventilFelder<G>::anzahl,
        Feldgruppen::KappenventilFelder<G>::artNr,
        Feldgruppen::KreislaufzubehörFelder<G>::nachspeisung,
        Feldgruppen::KreislaufzubehörFelder<G>::schlamm);

    static constexpr auto listen = Feldgruppen::KreislaufzubehörFelder<G>::listen;
};

// The physical tables exist only when the open code is 0. Without them
// BerechneDruckSicherheitsventil does nothing and Rechnen_Kälteanlage returns false.
GlobDatenKälte::GlobDatenKälte() : GlobDaten(QStringLiteral("GlobDatenKälte"), QStringLiteral("Kälteparameter"))
{
    if (Oeffnungscode() == 0)
        m_Int_Tab = std::make_unique<TabellenConst>();
    // The binding comes first, because it registers the bound members and item lists;
    // registriereMember only adds the rest.
    bindeTabelle<KälteFelder>(*this);
    registriereMember();
}

GlobDatenKälte::~GlobDatenKälte()
{
    Freigeben();
}

// --- Access by name (bound members and item lists are registered with their binding) ---

void GlobDatenKälte::registriereMember()
{
    MemberRegister& r = m_member;
    // Reached through a getter, so the name gives nullptr while the tables are absent.
    r.objekt<TabellenConst>(QStringLiteral("m_Int_Tab"), [this] { return m_Int_Tab.get(); });

    registriereLeistungen(r);
    registriereEntlüftung(r);

    // The calculation.
    const auto funktion = [&r](const QString& name, std::function<VbVariant()> f) {
        r.methode(name, 0, 0, [f](const QList<VbVariant>&) { return f(); });
    };
    funktion(QStringLiteral("Sum_Waermeleistung"), [this] { return VbVariant(Sum_Waermeleistung()); });
    funktion(QStringLiteral("Sum_V_Anlage"), [this] { return VbVariant(Sum_V_Anlage()); });
    const QString druckSV = QStringLiteral("BerechneDruckSicherheitsventil");
    // The single argument is converted to bool, with the method's name given for the conversion's
    // error. The call then returns an empty value.
    r.methode(druckSV, 1, 1, [this, druckSV](const QList<VbVariant>& a) {
        BerechneDruckSicherheitsventil(MemberWandlung::ausVariant<bool>(a.at(0), druckSV));
        return VbVariant();
    });
    funktion(QStringLiteral("BerechneEnddruck"), [this] { return VbVariant(BerechneEnddruck()); });
    funktion(QStringLiteral("Rechnen_Kälteanlage"), [this] { return VbVariant(Rechnen_Kälteanlage()); });
}
