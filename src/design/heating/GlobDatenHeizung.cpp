/*
 * Binds GlobDatenHeizung's members to the columns of Heizungsparameter with the values of a new
 * row, and provides the members reached by index. HeizungsFelder also binds item lists whose
 * column names carry %1 for the item number. The six boiler volumes are read and written through
 * one indexed accessor, and the item lists through accessors made by the KELVOR macros.
 * registriereMember then exposes the tables, the indexed boiler volume and the heating calculation
 * by name, including one method that returns values through its arguments.
 */
#include "design/heating/GlobDatenHeizung.h"

#include "base/Zahlen.h"
#include "data/Feldtabelle.h"

// The bindings of the members to the fields of Heizungsparameter, with the defaults of a new row.
struct HeizungsFelder : Feldtabelle<GlobDatenHeizung> {
    using G = GlobDatenHeizung;

    // Boiler i (1..6): water content; nullptr outside 1..6.
    template <class Self>
    static auto kesselVol(Self& g, int16_t i) -> decltype(&g.m_KesselVol_1)
    {
        // Self may be const, so the same helper gives a const pointer for the reader and a
        // writable one for the writer. Index 1 maps to k[0] and index 6 to k[5].
        const std::array k = {&g.m_KesselVol_1, &g.m_KesselVol_2, &g.m_KesselVol_3,
                              &g.m_KesselVol_4, &g.m_KesselVol_5, &g.m_KesselVol_6};
        return i >= 1 && i <= 6 ? k[i - 1] : nullptr;
    }

    static constexpr auto optionen = folge(
        std::to_array<Option>({
            {&G::m_Beheiz, "m_Beheiz", "Beheizung direkt", "Beheizung indirekt"},
            {&G::m_Anlage, "m_Anlage", "tiefliegende Zentrale", "Dachzentrale"},
            {&G::m_Sicherung, "m_Sicherung", "Gesamtabsicherung", "Einzelabsicherung"},
            {&G::m_AnordnungMAG, "m_AnordnungMAG", "AnordnungMAG Zulaufseitig Pumpe", "AnordnungMAG Druckseitig Pumpe"},
            {&G::m_AusfuehrSV, "m_AusfuehrSV", "Membran-SV", "Vollhub-SV"},
        }),
        Feldgruppen::KreislaufanlageFelder<G>::optionen);

    static constexpr auto zahlen = folge(
        std::to_array<Zahl>({
            {&G::m_Leist_ges, "m_Leist_ges", "GesamtwärmeleistungQ", 3, -1},
            {&G::m_VolAnlage, "m_VolAnlage", "AnlagenvolumenSumme", 0, -1},
            {&G::m_Primärtemp, "m_Primärtemp", "Primärtemperatur", 5, -1},
            {&G::m_Temp_V, "m_Temp_V", "Vorlauftemperatur", 30, -1},
            {&G::m_Temp_R, "m_Temp_R", "Ruecklauftemp", 10, -1},
            {&G::m_FrostZusatz, "m_FrostZusatz", "Frostschutzzusatz", 0, -1},
            {&G::m_GebäudeHöhe, "m_GebäudeHöhe", "Gebäudehöhe", 0, 1},
            {&G::m_p_stat, "m_p_stat", "p statisch", 1, 1},
            {&G::m_p_dyn, "m_p_dyn", "p dynamisch", 0, 1},
            {&G::m_p_Extra, "m_p_Extra", "pExtra", 0, 1},
            {&G::m_p_SV, "m_p_SV", "p Sicherheitsventil", 2.5, 1},
            {&G::m_p_soll, "m_p_soll", "p Soll", 1.7, 1},
            {&G::m_Wasservorlage, "m_Wasservorlage", "Wasservorlage", 3, -1},
        }),
        Feldgruppen::ErzeugerleistungFelder<G>::zahlen,
        std::to_array<Zahl>({
            {&G::m_KesselVol_1, "m_KesselVol_1", "Kesselvolumen1", 0, -1},
            {&G::m_KesselVol_2, "m_KesselVol_2", "Kesselvolumen2", 0, -1},
            {&G::m_KesselVol_3, "m_KesselVol_3", "Kesselvolumen3", 0, -1},
            {&G::m_KesselVol_4, "m_KesselVol_4", "Kesselvolumen4", 0, -1},
            {&G::m_KesselVol_5, "m_KesselVol_5", "Kesselvolumen5", 0, -1},
            {&G::m_KesselVol_6, "m_KesselVol_6", "Kesselvolumen6", 0, -1},
            {&G::m_P_Radiatoren, "m_P_Radiatoren", "RadiatorenkW", 0, -1},
            {&G::m_P_PlattenHK, "m_P_PlattenHK", "PlattenheizkörperkW", 0, -1},
            {&G::m_P_LueftGer, "m_P_LueftGer", "LüftungsgerätekW", 0, -1},
            {&G::m_P_Konvektoren, "m_P_Konvektoren", "KonvektorenkW", 0, -1},
            {&G::m_P_FBHeiz, "m_P_FBHeiz", "FußbodenheizungkW", 0, -1},
            {&G::m_P_Sonstiges, "m_P_Sonstiges", "SonstigeskW", 0, -1},
            {&G::m_P_Summe, "m_P_Summe", "SummekW", 0, -1},
            {&G::m_V_Radiatoren, "m_V_Radiatoren", "RadiatorenLiter", 0, -1},
            {&G::m_V_PlattenHK, "m_V_PlattenHK", "PlattenheizkörperLiter", 0, -1},
            {&G::m_V_LueftGer, "m_V_LueftGer", "LüftungsgeräteLiter", 0, -1},
            {&G::m_V_Konvektoren, "m_V_Konvektoren", "KonvektorenLiter", 0, -1},
            {&G::m_V_FBHeiz, "m_V_FBHeiz", "FußbodenheizungLiter", 0, -1},
            {&G::m_V_Sonstiges, "m_V_Sonstiges", "SonstigesLiter", 0, -1},
            {&G::m_V_Summe, "m_V_Summe", "SummeLiter", 0, -1},
        }),
        Feldgruppen::RohrlängenFelder<G>::zahlen,
        std::to_array<Zahl>({
            {&G::m_V_Fernleit, "m_V_Fernleit", "FernleitungSumme", 0, -1},
            {&G::m_r_psatt, "m_r_psatt", "Sattdampfdruck", 0, 1},
        }),
        Feldgruppen::KreislaufanlageFelder<G>::zahlen);

    static constexpr auto flags = Feldgruppen::KreislaufanlageFelder<G>::flags;

    static constexpr auto werte = folge(
        Feldgruppen::KreislaufanlageFelder<G>::werte,
        std::to_array<Wert>({
            {&G::m_Zub_WMangelSichArt, "m_Zub_WMangelSichArt", "Mangelsicherung", Vorgabe::Integer, 1},
            {&G::m_Zub_WMangelSich_Anz, "m_Zub_WMangelSich_Anz", "MangelsicherungAnz", Vorgabe::Integer, 0},
            {&G::m_Zub_AltMinDruBegr_Anz, "m_Zub_AltMinDruBegr_Anz", "AlterMinDruckBegrAnz", Vorgabe::Integer, 0},
            {&G::m_Zub_MaxDruBegr_Anz, "m_Zub_MaxDruBegr_Anz", "MaxDruckBegrAnz", Vorgabe::Integer, 0},
        }),
        Feldgruppen::KappenventilFelder<G>::anzahl, Feldgruppen::KappenventilFelder<G>::artNr,
        std::to_array<Wert>({
            {&G::m_Zub_Sammelleit_DN, "m_Zub_Sammelleit_DN", "SammelleitungDN", Vorgabe::Integer, 0},
        }),
        Feldgruppen::KreislaufzubehörFelder<G>::nachspeisung,
        std::to_array<Wert>({
            {&G::m_Zub_Vorlagebeh_ArtNr, "m_Zub_Vorlagebeh_ArtNr", "VorlagebehArtNr", Vorgabe::Leer, 0},
        }),
        Feldgruppen::KreislaufzubehörFelder<G>::schlamm);

    // The flag is true exactly for the lists whose accessors below are made with
    // KELVOR_POSITIONEN_TEXT. The second value is the name those accessors are registered under.
    static constexpr auto listen = folge(
        std::to_array<Liste>({
            {&G::m_Einzel_AusdVol, "m_Einzel_AusdVol_m_value", "EinzelAusdehnVol_%1", false},
            {&G::m_Einzel_AufnVol, "m_Einzel_AufnVol_m_value", "EinzelAufnahmeVol_%1", false},
            {&G::m_Einzel_BehGesVol, "m_Einzel_BehGesVol_m_value", "EinzelBehälterVol_%1", false},
            {&G::m_Einzel_GefässArtNr, "m_Einzel_GefässArtNr_m_value", "EinzelGefäßArtNr_%1", true},
            {&G::m_Zub_SichVentil_ArtNr, "m_Zub_SichVentil_ArtNr_m_value", "SichventilArtNr%1", true},
            {&G::m_Zub_SichVentil_Anz, "m_Zub_SichVentil_Anz_m_value", "SichventAnz%1", false},
            {&G::m_Zub_EntspGefäß_ArtNr, "m_Zub_EntspGefäß_ArtNr_m_value", "EntspannGefäßArtNr%1", true},
            {&G::m_Zub_KappV_Erz_ArtNr, "m_Zub_KappV_Erz_ArtNr_m_value", "KappenventilErzArtNr%1", true},
            {&G::m_Zub_VorlBehEinz_ArtNr, "m_Zub_VorlBehEinz_ArtNr_m_value", "VorlagebehEinzArtNr%1", true},
        }),
        Feldgruppen::KreislaufzubehörFelder<G>::listen);
};

GlobDatenHeizung::GlobDatenHeizung() : GlobDaten(QStringLiteral("GlobDatenHeizung"), QStringLiteral("Heizungsparameter"))
{
    if (Oeffnungscode() == 0)
        m_Int_Tab = std::make_unique<TabellenConst>();
    bindeTabelle<HeizungsFelder>(*this);
    registriereMember();
}

GlobDatenHeizung::~GlobDatenHeizung()
{
    Freigeben();
}

// --- Indexed members ---

int16_t GlobDatenHeizung::m_KesselVol_m_value(int16_t Index) const
{
    // An index outside 1..6 reads as 0 without an error, unlike the item lists.
    const conTextBoxAdodb* k = HeizungsFelder::kesselVol(*this, Index);
    if (!k)
        return 0;
    bool ok = false;
    // A value outside the int16_t range, such as 40000 litres, fails the conversion and throws
    // instead of being cut.
    const int16_t v = Zahlen::CInt(k->m_Value, &ok);
    if (!ok)
        throw MemberFehler(MemberFehler::Grund::Typ, QStringLiteral("m_KesselVol_m_value: overflow"));
    return v;
}

void GlobDatenHeizung::m_KesselVol_m_value(int16_t Index, int16_t wert)
{
    // A write with an index outside 1..6 is dropped silently.
    if (conTextBoxAdodb* k = HeizungsFelder::kesselVol(*this, Index))
        k->m_Value = wert;
}

// The item lists, read and written as their names are (Index outside 1..6: MemberFehler).
KELVOR_POSITIONEN_ZAHL(GlobDatenHeizung, m_Einzel_AusdVol_m_value, m_Einzel_AusdVol)
KELVOR_POSITIONEN_ZAHL(GlobDatenHeizung, m_Einzel_AufnVol_m_value, m_Einzel_AufnVol)
KELVOR_POSITIONEN_ZAHL(GlobDatenHeizung, m_Einzel_BehGesVol_m_value, m_Einzel_BehGesVol)
KELVOR_POSITIONEN_TEXT(GlobDatenHeizung, m_Einzel_GefässArtNr_m_value, m_Einzel_GefässArtNr)
KELVOR_POSITIONEN_TEXT(GlobDatenHeizung, m_Zub_SichVentil_ArtNr_m_value, m_Zub_SichVentil_ArtNr)
KELVOR_POSITIONEN_ZAHL(GlobDatenHeizung, m_Zub_SichVentil_Anz_m_value, m_Zub_SichVentil_Anz)
KELVOR_POSITIONEN_TEXT(GlobDatenHeizung, m_Zub_EntspGefäß_ArtNr_m_value, m_Zub_EntspGefäß_ArtNr)
KELVOR_POSITIONEN_TEXT(GlobDatenHeizung, m_Zub_KappV_Erz_ArtNr_m_value, m_Zub_KappV_Erz_ArtNr)
KELVOR_POSITIONEN_TEXT(GlobDatenHeizung, m_Zub_VorlBehEinz_ArtNr_m_value, m_Zub_VorlBehEinz_ArtNr)

// --- Access by name (bound members and item lists are registered with their binding) ---

namespace {

// Converts argument i to int16_t, with the member's name given for the conversion's error.
int16_t indexArgument(const QList<VbVariant>& index, int i, const QString& name)
{
    return MemberWandlung::ausVariant<int16_t>(index.at(i), name);
}

}  // namespace

void GlobDatenHeizung::registriereMember()
{
    MemberRegister& r = m_member;
    r.objekt<TabellenConst>(QStringLiteral("m_Int_Tab"), [this] { return m_Int_Tab.get(); });

    registriereLeistungen(r);
    const QString kessel = QStringLiteral("m_KesselVol_m_value");
    // Registers one index argument with a getter and a setter. The getter returns an Integer
    // value, and the setter converts the new value to int16_t before storing it.
    r.indiziert(
        kessel, 1,
        [this, kessel](const QList<VbVariant>& i) {
            return VbVariant::integer(m_KesselVol_m_value(indexArgument(i, 0, kessel)));
        },
        [this, kessel](const QList<VbVariant>& i, const VbVariant& w) {
            m_KesselVol_m_value(indexArgument(i, 0, kessel), MemberWandlung::ausVariant<int16_t>(w, kessel));
        });
    registriereEntlüftung(r);

    // Operations.
    const auto prozedur = [&r](const QString& name, std::function<void()> f) {
        r.methode(name, 0, 0, [f](const QList<VbVariant>&) {
            f();
            return VbVariant();
        });
    };
    const auto funktion = [&r](const QString& name, std::function<VbVariant()> f) {
        r.methode(name, 0, 0, [f](const QList<VbVariant>&) { return f(); });
    };
    funktion(QStringLiteral("Sum_Waermeleistung"), [this] { return VbVariant(Sum_Waermeleistung()); });
    funktion(QStringLiteral("Sum_P_Verbraucher"), [this] { return VbVariant(Sum_P_Verbraucher()); });
    prozedur(QStringLiteral("Berechne_EinzelVol_Verbraucher"), [this] { Berechne_EinzelVol_Verbraucher(); });
    prozedur(QStringLiteral("Sum_V_Verbraucher"), [this] { Sum_V_Verbraucher(); });
    prozedur(QStringLiteral("Sum_V_Fernleit"), [this] { Sum_V_Fernleit(); });
    funktion(QStringLiteral("Sum_KesselinterneMAGs"), [this] { return VbVariant::integer(Sum_KesselinterneMAGs()); });
    funktion(QStringLiteral("TyvoSonderfallKeinMAGerlaubt"), [this] { return VbVariant(TyvoSonderfallKeinMAGerlaubt()); });
    const QString druckSV = QStringLiteral("BerechneDruckSicherheitsventil");
    // Unlike the cooling variant, this method's result is passed back to the caller.
    r.methode(druckSV, 1, 1, [this, druckSV](const QList<VbVariant>& a) {
        return VbVariant(BerechneDruckSicherheitsventil(MemberWandlung::ausVariant<bool>(a.at(0), druckSV)));
    });
    funktion(QStringLiteral("BerechneEnddruck"), [this] { return VbVariant(BerechneEnddruck()); });
    funktion(QStringLiteral("Rechnen_Heizung"), [this] { return VbVariant(Rechnen_Heizung()); });
    prozedur(QStringLiteral("Rechnen_Ausdehnungsvolumen"), [this] { Rechnen_Ausdehnungsvolumen(); });
    const QString fülldruck = QStringLiteral("GetFülldruck");
    r.methode(fülldruck, 1, 1, [this, fülldruck](const QList<VbVariant>& a) {
        return VbVariant(GetFülldruck(MemberWandlung::ausVariant<double>(a.at(0), fülldruck)));
    });
    // Volume per vessel and filling degree come back in the second and third argument.
    const QString füllvolumen = QStringLiteral("GetFüllvolumen");
    // The list is writable, so results go back through it. Arguments 1 and 2 are converted to
    // int32_t before the call, so a caller must pass convertible values there too; after the call
    // both are replaced with Long values.
    r.methodeMitReferenzen(füllvolumen, 3, 3, [this, füllvolumen](QList<VbVariant>& a) {
        int32_t jeGefäß = MemberWandlung::ausVariant<int32_t>(a.at(1), füllvolumen);
        int32_t füllgrad = MemberWandlung::ausVariant<int32_t>(a.at(2), füllvolumen);
        GetFüllvolumen(MemberWandlung::ausVariant<double>(a.at(0), füllvolumen), jeGefäß, füllgrad);
        a[1] = VbVariant::lng(jeGefäß);
        a[2] = VbVariant::lng(füllgrad);
        return VbVariant();
    });
    const QString gültig = QStringLiteral("FüllungGültig");
    // The single argument is converted to double, and the result of FüllungGültig is returned.
    r.methode(gültig, 1, 1, [this, gültig](const QList<VbVariant>& a) {
        return VbVariant(FüllungGültig(MemberWandlung::ausVariant<double>(a.at(0), gültig)));
    });
}
