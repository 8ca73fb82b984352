// The solar report: data sheet with the vapour volume, article list under its four headings and
// the long texts. The data object is read by member name only.
#include "output/reports/Drucken.h"

#include "base/AllgFunktionen.h"
#include "base/MemberRegister.h"
#include "base/Zahlen.h"
#include "data/GlobDaten.h"
#include "data/datenbank.h"
#include "output/reports/Berichtsnamen.h"

namespace {

// Text numbers for the headings and the row labels passed to AusgabeDatenblattkopf, AusgabeZeile
// and the article sections; TextNichtBerechnet and TextNichtAusgelegt carry the same numbers as in
// the drinking-water report.
constexpr int TextProjektiert = 1960;
constexpr int TextTechnischeDaten = 1961;
constexpr int TextZulaufseitig = 1962;
constexpr int TextDruckseitig = 1963;
constexpr int TextKollektorfläche = 1964;
constexpr int TextEinbringbreite = 1965;
constexpr int TextRaumhöhe = 1966;
constexpr int TextWasserinhalt = 1967;
constexpr int TextInhaltKollektoren = 1968;
constexpr int TextInhaltRohre = 1969;
constexpr int TextRohreÜberKollektor = 1970;
constexpr int TextInhaltWärmetauscher = 1971;
constexpr int TextAnlagenvolumen = 1972;
constexpr int TextFrostschutz = 1973;
constexpr int TextStatisch = 1974;
constexpr int TextDynamisch = 1975;
constexpr int TextAnsprechdruck = 1976;
constexpr int TextWasservorlage = 1977;
constexpr int TextDampfvolumen = 1978;
constexpr int TextAusdehnungsfaktor = 1979;
constexpr int TextVordruck = 1980;
constexpr int TextEnddruck = 1981;
constexpr int TextAusdehnungsvolumen = 1982;
constexpr int TextAufnahmevolumen = 1983;
constexpr int TextDruckfaktor = 1984;
constexpr int TextGesamtvolumen = 1985;
constexpr int TextBehälter = 1986;
constexpr int TextSicherheitstechnik = 1987;
constexpr int TextKappenventile = 1988;
constexpr int TextWeiteresZubehör = 1989;
constexpr int TextNichtBerechnet = 1650;
constexpr int TextNichtAusgelegt = 1651;
// The width handed to AusgabeLinieOben for the rule drawn under the collector-area row.
constexpr int Vollbreite = 80;
// The number of vent rows GewählteArtikel reads from the paired article-number and count members;
// the article list and the long texts pass the same count, so they show the same vents.
constexpr int Entlüfterzeilen = 6;

}  // namespace

// Built once, on the first call, as a function-local static and then shared by reference; each of
// the three solar methods passes it to Berichtsnamen::Prüfe before it reads any member.
const QStringList& Berichtsnamen::Solar()
{
    static const QStringList namen = MitBefund(QStringList{
        // data sheet
        "m_AnordnungMAG", "m_Absorberflaeche", "m_spezVolKollektoren", "m_EinbringBreite", "m_EinbringHoehe",
        "m_VolRohre", "m_VolRohreUeberKol", "m_VolSolarWTGes", "m_VolAnlage", "m_FrostZusatz", "m_p_stat",
        "m_p_dyn", "m_p_SV", "m_IstBerechnet", "m_r_af", "m_r_pVordruck", "m_r_pend", "m_r_vaus",
        "m_Wasservorlage", "m_r_vauf", "m_r_pfak", "m_r_vges", "m_IstAusgelegt",
        // article list and long texts
        "DBTabArtikel", "m_GefaessAnzahl", "m_GefaessArtNr", "m_Zub_SichVentil_ArtNr", "m_Zub_KappV_Beh_ArtNr",
        "m_Zub_KappV_Beh_Anz", "m_Zub_Vorlagebeh_ArtNr", "m_Zub_Entlüfter_ArtNr_m_value",
        "m_Zub_Entlüfter_Anz_m_value", "m_Zub_MitVorlagebehälter"}, QStringLiteral("So"));
    return namen;
}

// Returns false and stops after the input rows when m_IstBerechnet's stand is not reached;
// otherwise it prints the results and returns whether the design stand m_IstAusgelegt is reached.
bool Drucken::AusgabeTechnischeDatenSolar()
{
    Berichtsnamen::Prüfe(*Daten, Berichtsnamen::Solar());
    AusgabeDatenblattkopf(TextProjektiert, TextTechnischeDaten);

    // Only the value 1 selects the pressure-side text; every other value, 0 included, prints the
    // inlet-side text.
    AusgabeZeile(Ganz("m_AnordnungMAG") == 1 ? TextDruckseitig : TextZulaufseitig);
    NeueZeile();

    const double fläche = Zahl("m_Absorberflaeche");
    // The collector contents are computed once and used twice, in the contents row and in the
    // vapour volume; for example, 10 of area at 1.5 per unit gives 15.
    const double kollektoren = fläche * Zahl("m_spezVolKollektoren");
    AusgabeZeile(TextKollektorfläche, {Muster(fläche, "#0")});
    // The rule follows the area row and comes before the blank line.
    AusgabeLinieOben(Vollbreite, 0, true);
    NeueZeile();

    AusgabeZeile(TextEinbringbreite, {Muster(Zahl("m_EinbringBreite"), "#0")});
    AusgabeZeile(TextRaumhöhe, {Muster(Zahl("m_EinbringHoehe"), "#0")});
    NeueZeile();

    // The contents, also when they are 0.
    AusgabeZeile(TextWasserinhalt);
    AusgabeZeile(TextInhaltKollektoren, {Muster(kollektoren, "#0")});
    AusgabeZeile(TextInhaltRohre, {Muster(Zahl("m_VolRohre"), "#0")});
    AusgabeZeile(TextRohreÜberKollektor, {Muster(Zahl("m_VolRohreUeberKol"), "#0")});
    AusgabeZeile(TextInhaltWärmetauscher, {Muster(Zahl("m_VolSolarWTGes"), "#0")});
    NeueZeile();
    AusgabeZeile(TextAnlagenvolumen, {Muster(Zahl("m_VolAnlage"), "#0")});
    NeueZeile();

    AusgabeZeile(TextFrostschutz, {Muster(Zahl("m_FrostZusatz"), "#0")});
    // Pressures are printed with one decimal and volumes with none.
    AusgabeZeile(TextStatisch, {Muster(Zahl("m_p_stat"), "#0.0")});
    AusgabeZeile(TextDynamisch, {Muster(Zahl("m_p_dyn"), "#0.0")});
    AusgabeZeile(TextAnsprechdruck, {Muster(Zahl("m_p_SV"), "#0.0")});
    NeueZeile();

    // Nothing of the results is printed before the calculation stand is reached.
    if (!StandErreicht("m_IstBerechnet", TextNichtBerechnet))
        return false;
    AusgabeZeile(TextAusdehnungsfaktor, {Muster(Zahl("m_r_af"), "#0.00")});
    AusgabeZeile(TextVordruck, {Muster(Zahl("m_r_pVordruck"), "#0.0")});
    AusgabeZeile(TextEnddruck, {Muster(Zahl("m_r_pend"), "#0.0")});
    NeueZeile();

    // The water that can evaporate: the pipes above the collectors and the collectors
    // themselves, in single precision.
    const float dampf = Zahlen::CSng(Zahl("m_VolRohreUeberKol") + kollektoren);
    AusgabeZeile(TextAusdehnungsvolumen, {Muster(Zahl("m_r_vaus"), "#0")});
    AusgabeZeile(TextDampfvolumen, {Zahlen::Format(dampf, QStringLiteral("#0.0"), true)});
    AusgabeZeile(TextWasservorlage, {Muster(Zahl("m_Wasservorlage"), "#.00")});
    AusgabeZeile(TextAufnahmevolumen, {Muster(Zahl("m_r_vauf"), "#0")});
    AusgabeZeile(TextDruckfaktor, {Muster(Zahl("m_r_pfak"), "#0.00")});
    AusgabeZeile(TextGesamtvolumen, {Muster(Zahl("m_r_vges"), "#0")});
    NeueZeile();
    NeueZeile();

    // The final blank lines are written before this check, so they appear even when the design
    // stand is not reached.
    return StandErreicht("m_IstAusgelegt", TextNichtAusgelegt);
}

void Drucken::AusgabeArtikellisteSolar()
{
    Berichtsnamen::Prüfe(*Daten, Berichtsnamen::Solar());
    // The article table is looked up by member name, and Summe is reset before the first section
    // is written.
    ArtikelDB = Daten->Member().objekt<datenbank>(QStringLiteral("DBTabArtikel"));
    Summe = 0;

    // The vessel count comes from the data, while the safety valve below is always passed as one.
    AusgabeArtikelabschnitt(TextBehälter, Ganz("m_GefaessAnzahl"), ArtNr("m_GefaessArtNr"), false, Fehlteil::Hauptgefäß);

    // One safety valve and one intermediate vessel, whatever else is chosen.
    AusgabeArtikelabschnitt(TextSicherheitstechnik, 1, ArtNr("m_Zub_SichVentil_ArtNr"), true,
                            Fehlteil::Sicherheitsventil);

    AusgabeKappenventileKurz(TextKappenventile);

    // One heading covers both the intermediate vessel and the vents.
    ÜberschriftZusammen(TextWeiteresZubehör);
    const QString vorlage = ArtNr("m_Zub_Vorlagebeh_ArtNr");
    // The row is written when an article number is chosen or when the record names the vessel
    // missing; in the second case the article number passed on may be empty.
    if (!Leer(vorlage) || Fehlt(Fehlteil::Vorlagebehälter)) {
        AusgabeArtikelKurz(1, vorlage, 0, false);
        AusgabeFehlteilKurz(Fehlteil::Vorlagebehälter);
        NeueZeile();
    }
    for (const auto& [artNr, n] : GewählteArtikel("m_Zub_Entlüfter_ArtNr_m_value", "m_Zub_Entlüfter_Anz_m_value",
                                                  Entlüfterzeilen))
        AusgabeArtikelKurz(n, artNr, 0, false);
    // The vents' missing-part note follows their rows, however many rows there are.
    AusgabeFehlteilKurz(Fehlteil::Entlüftung);
    NeueZeile();
    NeueZeile();
    // This closes the list that ArtikelDB and Summe were prepared for above.
    BeendeArtikelliste();
}

// The long texts follow the article list's order: vessel, valve, cap valves, intermediate vessel,
// vents.
void Drucken::AusgabeLangtexteSolar()
{
    Berichtsnamen::Prüfe(*Daten, Berichtsnamen::Solar());
    // When BeginneLangtexte fails, nothing is written and SchließeLangtextsichten is not called.
    if (!BeginneLangtexte())
        return;
    AusgabeArtikelLang(Ganz("m_GefaessAnzahl"), ArtNr("m_GefaessArtNr"), false);
    AusgabeFehlteilLang(Fehlteil::Hauptgefäß);
    AusgabeArtikelLang(1, ArtNr("m_Zub_SichVentil_ArtNr"), false);
    AusgabeFehlteilLang(Fehlteil::Sicherheitsventil);
    AusgabeKappenventileLang();
    // Unlike in the article list, this call is made whether or not an intermediate vessel is
    // chosen.
    AusgabeArtikelLang(1, ArtNr("m_Zub_Vorlagebeh_ArtNr"), false);
    AusgabeFehlteilLang(Fehlteil::Vorlagebehälter);
    for (const auto& [artNr, n] : GewählteArtikel("m_Zub_Entlüfter_ArtNr_m_value", "m_Zub_Entlüfter_Anz_m_value",
                                                  Entlüfterzeilen))
        AusgabeArtikelLang(n, artNr, false);
    AusgabeFehlteilLang(Fehlteil::Entlüftung);
    SchließeLangtextsichten();
}
