/*
 * Binds the drinking-water data object to its row of Trinkwasserparameter and makes its tables and
 * calculations reachable by name. TrinkwasserFelder pairs each member with its registered name,
 * its column and its new-row value. The constructor creates the tables, binds the fields and then
 * registers the named members. The destructor hands the row back through Freigeben.
 */
#include "design/water_pressure/GlobDatenTrinkw.h"

#include "data/Feldtabelle.h"
#include "design/rules/TabelleSiVTrinkw.h"

// The bindings of the members to the fields of Trinkwasserparameter, with the defaults of a new
// row.
struct TrinkwasserFelder : Feldtabelle<GlobDatenTrinkw> {
    using G = GlobDatenTrinkw;

    // The plain numeric fields come first, followed by the numeric fields of the vessel-choice
    // group.
    static constexpr auto zahlen = folge(
        std::to_array<Zahl>({
            {&G::m_VolAnlage, "m_VolAnlage", "AnlagenvolumenSumme", 50, -1},
            {&G::m_Temp_Betr, "m_Temp_Betr", "Betriebstemperatur", 60, -1},
            {&G::m_p_anf, "m_p_anf", "Anfangsdruck", 4, 1},
            {&G::m_p_SV, "m_p_SV", "p Sicherheitsventil", 10, 1},
            {&G::m_r_af, "m_r_af", "Ausdehnungsfaktor", 0, 2},
            {&G::m_r_p_vor, "m_r_p_vor", "Vordruck", 0, 1},
            {&G::m_r_pend, "m_r_pend", "Enddruck", 0, 1},
            {&G::m_r_vaus, "m_r_vaus", "Ausdehnungsvolumen", 0, -1},
            {&G::m_r_pfak, "m_r_pfak", "Druckfaktor", 0, 2},
            {&G::m_r_vges, "m_r_vges", "Behälter-Gesamtvolumen", 0, -1},
        }),
        Feldgruppen::GefäßwahlFelder<G>::zahlen);

    // Order: vessel-choice values, the safety-valve article number (empty in a new row), then the
    // cap-valve article numbers and their counts.
    static constexpr auto werte = folge(
        Feldgruppen::GefäßwahlFelder<G>::werte,
        std::to_array<Wert>({
            {&G::m_Zub_SichVentil_ArtNr, "m_Zub_SichVentil_ArtNr", "SichventilArtNr", Vorgabe::Leer, 0},
        }),
        Feldgruppen::KappenventilFelder<G>::artNr, Feldgruppen::KappenventilFelder<G>::anzahl);
};

GlobDatenTrinkw::GlobDatenTrinkw() : GlobDaten(QStringLiteral("GlobDatenTrinkw"), QStringLiteral("Trinkwasserparameter"))
{
    // The tables are created only for open code 0. Otherwise m_Int_Tab and m_SiVTabelle stay null,
    // so every user of them must expect null.
    if (Oeffnungscode() == 0) {
        m_Int_Tab = std::make_unique<TabellenConst>();
        m_SiVTabelle = std::make_unique<TabelleSiVTrinkw>();
    }
    bindeTabelle<TrinkwasserFelder>(*this);
    registriereMember();
}

GlobDatenTrinkw::~GlobDatenTrinkw()
{
    Freigeben();
}

void GlobDatenTrinkw::registriereMember()
{
    MemberRegister& r = m_member;
    // Each lambda reads the pointer at call time, so a caller gets null when the tables were never
    // created.
    r.objekt<TabellenConst>(QStringLiteral("m_Int_Tab"), [this] { return m_Int_Tab.get(); });
    r.objekt<datenbank>(QStringLiteral("trinkwDB"), [this] { return Parameterdatenbank(); });
    r.methode(QStringLiteral("AufbauAktuelleDruckstufungSiVentil"), 0, 0, [this](const QList<VbVariant>&) {
        AufbauAktuelleDruckstufungSiVentil();
        return VbVariant();
    });
    const QString druckSV = QStringLiteral("BerechneDruckSicherheitsventil");
    // Exactly one argument. The method name is passed to the conversion and is captured by value
    // so the lambda keeps its own copy.
    r.methode(druckSV, 1, 1, [this, druckSV](const QList<VbVariant>& a) {
        BerechneDruckSicherheitsventil(MemberWandlung::ausVariant<bool>(a.at(0), druckSV));
        return VbVariant();
    });
    // The result is the change flag of Rechnen_Trinkwasser: true when the total volume in whole
    // litres changed.
    r.methode(QStringLiteral("Rechnen_Trinkwasser"), 0, 0,
              [this](const QList<VbVariant>&) { return VbVariant(Rechnen_Trinkwasser()); });
}
