// The cooling report: data sheet, article list and long texts of a cooling project. The data
// object is read by member name only.
#include "output/reports/Drucken.h"

#include "base/AllgFunktionen.h"
#include "data/GlobDaten.h"
#include "output/reports/Berichtsnamen.h"

namespace {

// Number of chillers, passed to the dirt separator and vent output.
constexpr int AnzahlKälteerzeuger = 6;
constexpr int GruppePumpe14 = 14;

// Header text id; unlike the heating sheet, no country offset is added.
constexpr int TextProjektiert = 1790;
constexpr int TextTechnischeDaten = 1791;
constexpr int TextZulaufseitig = 1792;
constexpr int TextDruckseitig = 1793;
constexpr int TextLeistungErzeuger = 1794;
constexpr int TextGesamtleistung = 1795;
constexpr int TextEinbringbreite = 1796;
constexpr int TextRaumhöhe = 1797;
constexpr int TextWasserinhalt = 1798;
constexpr int TextFernleitung = 1799;
constexpr int TextSonstiges = 1812;
constexpr int TextVolumenVorgegeben = 1813;
constexpr int TextVolumenErmittelt = 1814;
constexpr int TextVorlauf = 1815;
constexpr int TextRücklauf = 1816;
constexpr int TextUmgebung = 1817;
constexpr int TextFrostschutz = 1818;
constexpr int TextStatisch = 1819;
constexpr int TextDynamisch = 1820;
constexpr int TextAnsprechdruck = 1822;
constexpr int TextWasservorlage = 1823;
constexpr int TextAusdehnungsfaktor = 1824;
constexpr int TextVordruck = 1826;
constexpr int TextEnddruck = 1827;
constexpr int TextAusdehnungsvolumen = 1828;
constexpr int TextAufnahmevolumen = 1829;
constexpr int TextDruckfaktor = 1830;
constexpr int TextGesamtvolumen = 1831;
// Printed only when m_ArtDruckhaltung is 1.
constexpr int TextSystemsolldruck = 1836;
// Passed to StandErreicht when the calculation is missing; shared with the heating sheet.
constexpr int TextNichtBerechnet = 1650;
// Passed to StandErreicht when the design is missing; its result is the sheet's return value.
constexpr int TextNichtAusgelegt = 1651;
constexpr int TextBehälter = 1832;
constexpr int TextSicherheitstechnik = 1833;
constexpr int TextKappenventile = 1834;
constexpr int TextWeiteresZubehör = 1835;

} // namespace

// Returns the member names the cooling outputs read. The list is built once, on the first call,
// into a function-local static, so the returned reference stays valid and later calls reuse it.
const QStringList& Berichtsnamen::Kälte()
{
    static const QStringList namen = [] {
        QStringList n{QStringLiteral("m_AnordnungMAG"),
                      QStringLiteral("Sum_Waermeleistung"),
                      QStringLiteral("m_Leist_m_value"),
                      QStringLiteral("m_Leist_ges"),
                      QStringLiteral("m_EinbringBreite"),
                      QStringLiteral("m_EinbringHoehe"),
                      QStringLiteral("Sum_V_Anlage"),
                      QStringLiteral("m_V_Sonstiges"),
                      QStringLiteral("m_VolAnlage"),
                      QStringLiteral("m_Temp_Vorl"),
                      QStringLiteral("m_Temp_Rückl"),
                      QStringLiteral("m_Temp_Umgeb"),
                      QStringLiteral("m_FrostZusatz"),
                      QStringLiteral("m_p_stat"),
                      QStringLiteral("m_p_dyn"),
                      QStringLiteral("m_p_SV"),
                      QStringLiteral("m_p_soll"),
                      QStringLiteral("m_ArtDruckhaltung"),
                      QStringLiteral("m_IstBerechnet"),
                      QStringLiteral("m_IstAusgelegt"),
                      QStringLiteral("m_r_af"),
                      QStringLiteral("m_r_pVordruck"),
                      QStringLiteral("m_r_pend"),
                      QStringLiteral("m_r_vaus"),
                      QStringLiteral("m_r_vauf"),
                      QStringLiteral("m_r_pfak"),
                      QStringLiteral("m_r_vges"),
                      QStringLiteral("m_Wasservorlage"),
                      QStringLiteral("DBTabArtikel"),
                      QStringLiteral("m_GefaessGruppe"),
                      QStringLiteral("m_GefaessAnzahl"),
                      QStringLiteral("m_SteuerbehAnzahl"),
                      QStringLiteral("m_GefaessArtNr"),
                      QStringLiteral("m_KomprPumpeArtNr"),
                      QStringLiteral("m_BeistellArtNr"),
                      QStringLiteral("m_ZusKomprPumpeArtNr"),
                      QStringLiteral("m_SteuerModulKomp"),
                      QStringLiteral("m_ZubehörSteuerung"),
                      QStringLiteral("m_Zub_SichVentil_ArtNr"),
                      QStringLiteral("m_Zub_SichVentil_Anz"),
                      QStringLiteral("m_Zub_KappV_Beh_ArtNr"),
                      QStringLiteral("m_Zub_KappV_Beh_Anz"),
                      QStringLiteral("m_Zub_Nachspeisung"),
                      QStringLiteral("m_Zub_Nachspeise_ArtNr"),
                      QStringLiteral("m_Zub_Nachspeise_Anz"),
                      QStringLiteral("m_Zub_Systemtrenner"),
                      QStringLiteral("m_Zub_Systemtrenner_ArtNr"),
                      QStringLiteral("m_Zub_Schlamm_Anordnung"),
                      QStringLiteral("m_Zub_Schlamm_ArtNr_m_value"),
                      QStringLiteral("m_Zub_SchlammIso"),
                      QStringLiteral("m_Zub_SchlammIso_ArtNr_m_value")};
        // The pipe network and vent name lists are appended, since AusgabeRohrnetz and
        // AusgabeEntlüfterKurz also read from the data object.
        n << Berichtsnamen::Rohrnetz() << Berichtsnamen::Entlüfter();
        // The stored list is whatever MitBefund returns for the assembled names and this tag.
        return MitBefund(n, QStringLiteral("Kü"));
    }();
    return namen;
}

bool Drucken::AusgabeTechnischeDatenKälte()
{
    // Each of the three cooling outputs checks the data object against the name list first.
    Berichtsnamen::Prüfe(*Daten, Berichtsnamen::Kälte());
    AusgabeDatenblattkopf(TextProjektiert, TextTechnischeDaten);

    // Value 0 prints the inlet-side line and 1 the pressure-side line. Any other value prints
    // neither, but the blank line still follows.
    const int anordnung = Ganz("m_AnordnungMAG");
    if (anordnung == 0)
        AusgabeZeile(TextZulaufseitig);
    else if (anordnung == 1)
        AusgabeZeile(TextDruckseitig);
    NeueZeile();

    // Per-chiller lines need a positive summed output, and chillers with zero output are skipped.
    // The total line is always printed.
    if (Rufe("Sum_Waermeleistung").toDouble() > 0)
        for (int i = 1; i <= AnzahlKälteerzeuger; ++i)
            if (Zahl("m_Leist_m_value", i) > 0)
                AusgabeZeile(TextLeistungErzeuger, {VbVariant::integer(static_cast<int16_t>(i)),
                                                    Muster(Zahl("m_Leist_m_value", i), "#0")});
    AusgabeZeile(TextGesamtleistung, {Muster(Zahl("m_Leist_ges"), "#0")});
    AusgabeLinieOben(80, 0, true);
    NeueZeile();

    AusgabeZeile(TextEinbringbreite, {Muster(Zahl("m_EinbringBreite"), "#0")});
    AusgabeZeile(TextRaumhöhe, {Muster(Zahl("m_EinbringHoehe"), "#0")});
    NeueZeile();

    // Pipe network and further litres; without them the content was entered as a whole.
    const bool ermittelt = Rufe("Sum_V_Anlage").toDouble() > 0;
    if (ermittelt) {
        AusgabeZeile(TextWasserinhalt);
        AusgabeRohrnetz(TextFernleitung);
        if (Zahl("m_V_Sonstiges") > 0)
            AusgabeZeile(TextSonstiges, {Muster(Zahl("m_V_Sonstiges"), "#0")});
        NeueZeile();
    }
    AusgabeZeile(ermittelt ? TextVolumenErmittelt : TextVolumenVorgegeben, {Muster(Zahl("m_VolAnlage"), "#0")});
    NeueZeile();

    AusgabeZeile(TextVorlauf, {Muster(Zahl("m_Temp_Vorl"), "#0")});
    AusgabeZeile(TextRücklauf, {Muster(Zahl("m_Temp_Rückl"), "#0")});
    AusgabeZeile(TextUmgebung, {Muster(Zahl("m_Temp_Umgeb"), "#0")});
    AusgabeZeile(TextFrostschutz, {Muster(Zahl("m_FrostZusatz"), "#0")});
    AusgabeZeile(TextStatisch, {Muster(Zahl("m_p_stat"), "#0.0")});
    AusgabeZeile(TextDynamisch, {Muster(Zahl("m_p_dyn"), "#0.0")});
    AusgabeZeile(TextAnsprechdruck, {Muster(Zahl("m_p_SV"), "#0.0")});
    // The set pressure belongs to an automat only.
    if (Ganz("m_ArtDruckhaltung") == 1)
        AusgabeZeile(TextSystemsolldruck, {Muster(Zahl("m_p_soll"), "#0.0")});
    NeueZeile();

    // Without a calculation the results are left out and the caller gets false.
    if (!StandErreicht("m_IstBerechnet", TextNichtBerechnet))
        return false;
    AusgabeZeile(TextAusdehnungsfaktor, {Muster(Zahl("m_r_af"), "#0.00")});
    AusgabeZeile(TextVordruck, {Muster(Zahl("m_r_pVordruck"), "#0.0")});
    AusgabeZeile(TextEnddruck, {Muster(Zahl("m_r_pend"), "#0.0")});
    NeueZeile();
    AusgabeZeile(TextAusdehnungsvolumen, {Muster(Zahl("m_r_vaus"), "#0")});
    AusgabeZeile(TextWasservorlage, {Muster(Zahl("m_Wasservorlage"), "#0")});
    AusgabeZeile(TextAufnahmevolumen, {Muster(Zahl("m_r_vauf"), "#0")});
    AusgabeZeile(TextDruckfaktor, {Muster(Zahl("m_r_pfak"), "#0.00")});
    AusgabeZeile(TextGesamtvolumen, {Muster(Zahl("m_r_vges"), "#0")});
    NeueZeile();
    NeueZeile();

    // No temperature table follows for cooling. The design gate only decides the return value and
    // any text it prints.
    return StandErreicht("m_IstAusgelegt", TextNichtAusgelegt);
}

// Prints the short cooling article list in the same way as the heating list. The name check, the
// article table and the reset of Summe come before any output, and the list ends with
// BeendeArtikelliste.
void Drucken::AusgabeArtikellisteKälte()
{
    Berichtsnamen::Prüfe(*Daten, Berichtsnamen::Kälte());
    ArtikelDB = Daten->DBTabArtikel.get();
    Summe = 0;
    const int g = Ganz("m_GefaessGruppe");

    Überschrift(TextBehälter);
    // Vessel articles of the cooling variant (false), each as an article number with its count.
    for (const auto& [artNr, n] : Behälterartikel(false))
        AusgabeArtikelKurz(n, artNr, 0, false);
    AusgabeFehlteilKurz(Fehlteil::Hauptgefäß);
    AusgabeFehlteilKurz(Fehlteil::Steuermodul);
    AusgabeFehlteilKurz(Fehlteil::Beistellbehälter);
    AusgabeFehlteilKurz(Fehlteil::Zusatzkompressor);
    AusgabeFehlteilKurz(Fehlteil::Beistellanschluss);
    AusgabeFehlteilKurz(Fehlteil::Membranbruchsensor);
    AusgabeFehlteilKurz(Fehlteil::Steuerungszubehör);

    NeueZeile();
    NeueZeile();
    // Safety valves form a single section with one count and one article, not one row per chiller.
    AusgabeArtikelabschnitt(TextSicherheitstechnik, Ganz("m_Zub_SichVentil_Anz"), ArtNr("m_Zub_SichVentil_ArtNr"), true,
                            Fehlteil::Sicherheitsventil);

    // Without cap valves the section is left out, heading included.
    if (Kappenventilabschnitt(g == GruppePumpe14)) {
        // The group 14 control-module valves below follow the same rule as in the heating list.
        ÜberschriftZusammen(TextKappenventile);
        AusgabeArtikelKurz(KappenventileBestellt(), ArtNr("m_Zub_KappV_Beh_ArtNr"), 0, false);
        AusgabeFehlteilKurz(Fehlteil::KappenventileBehälter);
        if (g == GruppePumpe14) {
            const QString modul = KappenventilSteuermodul();
            if (!modul.isEmpty())
                AusgabeArtikelKurz(2, modul, 0, false);
        }
        NeueZeile();
        NeueZeile();
    }

    ÜberschriftZusammen(TextWeiteresZubehör);
    // The make-up articles come from the same helper as in heating, with the same group 14 rule
    // for the system separator.
    for (const auto& [artNr, anzahl] : NachspeiseArtikel(g))
        AusgabeArtikelKurz(anzahl, artNr, 0, false);
    AusgabeFehlteilKurz(Fehlteil::Nachspeisung);
    AusgabeFehlteilKurz(Fehlteil::Nachspeiseanschluss);
    AusgabeFehlteilKurz(Fehlteil::Systemtrenner);

    // Dirt separators and their insulation, each at its chiller.
    AusgabeSchlammabscheiderKurz(AnzahlKälteerzeuger);
    AusgabeEntlüfterKurz(AnzahlKälteerzeuger);

    // false selects the short form.
    AusgabeInbetriebnahme(false);
    NeueZeile();
    NeueZeile();
    BeendeArtikelliste();
}

// Prints the long cooling texts in the same order as the short list. Nothing is printed when
// BeginneLangtexte fails. No article groups are collected here, and every article is output on its
// own.
void Drucken::AusgabeLangtexteKälte()
{
    Berichtsnamen::Prüfe(*Daten, Berichtsnamen::Kälte());
    if (!BeginneLangtexte())
        return;
    const int g = Ganz("m_GefaessGruppe");

    for (const auto& [artNr, n] : Behälterartikel(false))
        AusgabeArtikelLang(n, artNr, false);
    AusgabeFehlteilLang(Fehlteil::Hauptgefäß);
    AusgabeFehlteilLang(Fehlteil::Steuermodul);
    AusgabeFehlteilLang(Fehlteil::Beistellbehälter);
    AusgabeFehlteilLang(Fehlteil::Zusatzkompressor);
    AusgabeFehlteilLang(Fehlteil::Beistellanschluss);
    AusgabeFehlteilLang(Fehlteil::Membranbruchsensor);
    AusgabeFehlteilLang(Fehlteil::Steuerungszubehör);

    // One safety valve article with its single count.
    AusgabeArtikelLang(Ganz("m_Zub_SichVentil_Anz"), ArtNr("m_Zub_SichVentil_ArtNr"), false);
    AusgabeFehlteilLang(Fehlteil::Sicherheitsventil);

    // The cap-valve long texts appear only when the short list shows that section.
    if (Kappenventilabschnitt(g == GruppePumpe14)) {
        AusgabeArtikelLang(KappenventileBestellt(), ArtNr("m_Zub_KappV_Beh_ArtNr"), false);
        AusgabeFehlteilLang(Fehlteil::KappenventileBehälter);
        if (g == GruppePumpe14) {
            const QString modul = KappenventilSteuermodul();
            if (!modul.isEmpty())
                AusgabeArtikelLang(2, modul, false);
        }
    }

    for (const auto& [artNr, anzahl] : NachspeiseArtikel(g))
        AusgabeArtikelLang(anzahl, artNr, false);
    AusgabeFehlteilLang(Fehlteil::Nachspeisung);
    AusgabeFehlteilLang(Fehlteil::Nachspeiseanschluss);
    AusgabeFehlteilLang(Fehlteil::Systemtrenner);

    AusgabeSchlammabscheiderLang(AnzahlKälteerzeuger);
    AusgabeEntlüfterLang(AnzahlKälteerzeuger);

    // true selects the long form.
    AusgabeInbetriebnahme(true);
    SchließeLangtextsichten();
}
