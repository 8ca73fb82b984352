// The heating report: data sheet, article list and long texts of a heating project. The data
// object is read by member name only.
#include "output/reports/Drucken.h"

#include <array>
#include <utility>
#include <vector>

#include "base/AllgFunktionen.h"
#include "base/MemberRegister.h"
#include "base/Programmzustand.h"
#include "base/Zahlen.h"
#include "data/GlobDaten.h"
#include "data/datenbank.h"
#include "design/rules/Sicherheitstechnik.h"
#include "design/rules/TabellePumpenKM.h"

namespace {

// Number of heat generators. Every per-generator loop in this file runs i from 1 to this count
// inclusive, so indexed members such as m_Leist_m_value are read at indices 1 to 6.
constexpr int AnzahlErzeuger = 6;
// Vessel group that gets extra parts. When m_GefaessGruppe equals it, the cap-valve section adds
// two cap valves for the control module, and NachspeiseArtikel also adds the system separator if
// m_Zub_Systemtrenner is 1.
constexpr int GruppePumpe14 = 14;
// Value of m_Zub_Nachspeisung for which NachspeiseArtikel adds the system separator article on its
// own, unless that part is dropped.
constexpr int NachspeiseAutomat = 3;
// Up to this flow temperature (°C) expansion traps get the alternative article.
constexpr int GrenztemperaturFalle = 100;

// Base id of the header text. The current country offset from the program state is added to it
// when the data sheet head is printed.
constexpr int TextNrProjektiert = 3050;
constexpr int TextNrTechnischeDaten = 1681;
constexpr int TextNrLeistungErzeuger = 1690;
constexpr int TextNrGesamtleistung = 1691;
constexpr int TextNrEinbringbreite = 1692;
constexpr int TextNrRaumhöhe = 1693;
constexpr int TextNrVerbraucher = 1694;
constexpr int TextNrSonstiges = 1700;
constexpr int TextNrFernleitungen = 1701;
constexpr int TextNrFernleitung = 1702;
constexpr int TextNrVolumenVorgegeben = 1715;
constexpr int TextNrVolumenErmittelt = 1716;
constexpr int TextNrEnthalten = 1717;
constexpr int TextNrErzeugerkreis = 1718;
constexpr int TextNrPrimär = 1719;
constexpr int TextNrVorlauf = 1720;
constexpr int TextNrRücklauf = 1751;
constexpr int TextNrFrostschutz = 1721;
constexpr int TextNrGebäudehöhe = 1722;
constexpr int TextNrStatisch = 1723;
constexpr int TextNrDynamisch = 1724;
constexpr int TextNrAnsprechdruck = 1726;
// Printed only when m_ArtDruckhaltung is 1.
constexpr int TextNrSystemsolldruck = 1764;
// Passed to StandErreicht as the text for an unreached calculation state; the cooling report uses
// the same id.
constexpr int TextNrNichtBerechnet = 1650;
// Passed to StandErreicht as the text for an unreached design state.
constexpr int TextNrNichtAusgelegt = 1651;
constexpr int TextNrDampfdruck = 1728;
constexpr int TextNrAusdehnungsfaktor = 1729;
constexpr int TextNrVordruck = 1731;
constexpr int TextNrEnddruck = 1732;
constexpr int TextNrAusdehnungsvolumen = 1733;
constexpr int TextNrWasservorlage = 1727;
constexpr int TextNrAufnahmevolumen = 1734;
constexpr int TextNrDruckfaktor = 1735;
constexpr int TextNrGesamtvolumen = 1736;
// The two temperature tables: title, three lines of explanation, two column heads, the row.
struct Temperaturtabelle {
    // Text id of the title line, printed at TitelSpalte.
    int titel;
    // Three text ids, each printed as its own line below the title.
    std::array<int, 3> erklärung;
    // Two text ids for the column heads, both printed at TabellenSpalte.
    std::array<int, 2> kopf;
    // Template id for one row. The heating sheet fills it with the temperature and then one or two
    // values.
    int zeile;
};
constexpr int TextNrFülldrucktabelle = 1737;
constexpr int TextNrFülldruckKopf = 1741;
constexpr int TextNrFülldruckKopf2 = 1742;
constexpr int TextNrFülldruckZeile = 1743;
constexpr int TextNrFüllvolumenKopf = 1748;
constexpr int TextNrFüllvolumenKopf2 = 1749;
constexpr int TextNrFüllvolumenZeile = 1750;
constexpr int TextNrFüllvolumentabelle = 1744;
// Chosen when pressure is maintained by vessels (m_ArtDruckhaltung 0). Each row gets the
// temperature and a filling pressure from GetFülldruck.
constexpr Temperaturtabelle Fülldrucktabelle{TextNrFülldrucktabelle, {1738, 1739, 1740},
                                             {TextNrFülldruckKopf, TextNrFülldruckKopf2}, TextNrFülldruckZeile};
// Chosen when m_ArtDruckhaltung is 1. Each row gets the temperature and the two values that
// GetFüllvolumen returns by reference.
constexpr Temperaturtabelle Füllvolumentabelle{TextNrFüllvolumentabelle, {1745, 1746, 1747},
                                               {TextNrFüllvolumenKopf, TextNrFüllvolumenKopf2}, TextNrFüllvolumenZeile};
constexpr int TextNrBehälterAnlage = 1755;
constexpr int TextNrBehälterErzeuger = 1756;
constexpr int TextNrSicherheitstechnik = 1757;
constexpr int TextNrKappenventileBehälter = 1758;
constexpr int TextNrKappenventileErzeuger = 1759;
constexpr int TextNrKappenventileEinzel = 1760;
constexpr int TextNrSammelleitung = 1761;
constexpr int TextNrWeiteresZubehör = 1763;
// Column where the table heads, the rule and every row start.
constexpr int TabellenSpalte = 15;
// Length of the rule drawn under the table heads.
constexpr int TabellenBreite = 45;
constexpr int TitelSpalte = 10;

// The plant lines: member, text for option 0 (the next id is option 1).
constexpr std::array<std::pair<const char*, int>, 4> Anlagenzeilen{{
    {"m_Beheiz", 1682}, {"m_Anlage", 1684}, {"m_Sicherung", 1686}, {"m_AnordnungMAG", 1688}}};

// Consumer kinds: text, output member, content member.
struct Verbraucher {
    // Text id of the line; the first value is the output and the second is the content.
    int text;
    const char* leistung;
    const char* inhalt;
};
// Consumer kinds in print order. A kind is printed only when its content member is above zero. Its
// output member is shown beside it even when that output is zero.
constexpr std::array<Verbraucher, 5> Verbraucherarten{{{1695, "m_P_Radiatoren", "m_V_Radiatoren"},
                                                      {1696, "m_P_PlattenHK", "m_V_PlattenHK"},
                                                      {1697, "m_P_LueftGer", "m_V_LueftGer"},
                                                      {1698, "m_P_Konvektoren", "m_V_Konvektoren"},
                                                      {1699, "m_P_FBHeiz", "m_V_FBHeiz"}}};

} // namespace

// Prints the heating data sheet. It returns false and stops at the first state gate that is not
// reached (calculation, then design). It returns true when it ends after the design gate, also
// when the temperature table is left out.
bool Drucken::AusgabeTechnischeDatenHeizung()
{
    AusgabeDatenblattkopf(TextNrProjektiert + zustand().Länderoffset, TextNrTechnischeDaten);

    // A member value of 1 selects the id after the base text; any other value, 0 included, keeps
    // the base. Example: m_Anlage 1 prints text 1685, m_Anlage 0 prints 1684.
    for (const auto& [member, text] : Anlagenzeilen)
        AusgabeZeile(Ganz(member) == 1 ? text + 1 : text);
    NeueZeile();

    // Per-generator lines are printed only when the summed output is positive, and generators with
    // zero output are skipped. The total line after the loop is printed in every case.
    if (Rufe("Sum_Waermeleistung").toDouble() > 0)
        for (int i = 1; i <= AnzahlErzeuger; ++i)
            if (Zahl("m_Leist_m_value", i) > 0)
                AusgabeZeile(TextNrLeistungErzeuger, {VbVariant::integer(static_cast<int16_t>(i)),
                                                    Muster(Zahl("m_Leist_m_value", i), "#0")});
    AusgabeZeile(TextNrGesamtleistung, {Muster(Zahl("m_Leist_ges"), "#0")});
    AusgabeLinieOben(80, 0, true);
    NeueZeile();

    AusgabeZeile(TextNrEinbringbreite, {Muster(Zahl("m_EinbringBreite"), "#0")});
    AusgabeZeile(TextNrRaumhöhe, {Muster(Zahl("m_EinbringHoehe"), "#0")});
    NeueZeile();

    // Where the water content comes from.
    bool ermittelt = false;
    // The consumer block needs a positive summed content. Inside it, kinds with no content and a
    // zero "other" volume are left out.
    if (Zahl("m_V_Summe") > 0) {
        ermittelt = true;
        AusgabeZeile(TextNrVerbraucher);
        for (const Verbraucher& v : Verbraucherarten)
            if (Zahl(v.inhalt) > 0)
                AusgabeZeile(v.text, {Muster(Zahl(v.leistung), "#0"), Muster(Zahl(v.inhalt), "#0")});
        if (Zahl("m_V_Sonstiges") > 0)
            AusgabeZeile(TextNrSonstiges, {Muster(Zahl("m_V_Sonstiges"), "#0")});
        NeueZeile();
    }
    // The distance-pipe block is independent of the consumer block. Either block marks the content
    // as determined.
    if (Zahl("m_V_Fernleit") > 0) {
        ermittelt = true;
        AusgabeZeile(TextNrFernleitungen);
        AusgabeRohrnetz(TextNrFernleitung);
        NeueZeile();
    }
    // Only the label depends on the blocks above: "determined" if either block was printed,
    // otherwise "given". The value is m_VolAnlage in both cases.
    AusgabeZeile(ermittelt ? TextNrVolumenErmittelt : TextNrVolumenVorgegeben, {Muster(Zahl("m_VolAnlage"), "#0")});
    NeueZeile();

    // The circuit contents are listed only with own vessels per generator (m_Sicherung 1), and
    // only for generators with a positive volume. The blank line after it is printed either way.
    if (Ganz("m_Sicherung") == 1) {
        AusgabeZeile(TextNrEnthalten);
        for (int i = 1; i <= AnzahlErzeuger; ++i)
            if (Zahl("m_KesselVol_m_value", i) > 0)
                AusgabeZeile(TextNrErzeugerkreis, {VbVariant::integer(static_cast<int16_t>(i)),
                                                 Muster(Zahl("m_KesselVol_m_value", i), "#0")});
    }
    NeueZeile();

    // The primary temperature is shown only when m_Beheiz is 1.
    if (Ganz("m_Beheiz") == 1)
        AusgabeZeile(TextNrPrimär, {Muster(Zahl("m_Primärtemp"), "#0")});
    AusgabeZeile(TextNrVorlauf, {Muster(Zahl("m_Temp_V"), "#0")});
    AusgabeZeile(TextNrRücklauf, {Muster(Zahl("m_Temp_R"), "#0")});
    AusgabeZeile(TextNrFrostschutz, {Muster(Zahl("m_FrostZusatz"), "#0")});
    // The building height line belongs to m_Anlage 1 only.
    if (Ganz("m_Anlage") == 1)
        AusgabeZeile(TextNrGebäudehöhe, {Muster(Zahl("m_GebäudeHöhe"), "#0.0")});
    AusgabeZeile(TextNrStatisch, {Muster(Zahl("m_p_stat"), "#0.0")});
    AusgabeZeile(TextNrDynamisch, {Muster(Zahl("m_p_dyn"), "#0.0")});
    AusgabeZeile(TextNrAnsprechdruck, {Muster(Zahl("m_p_SV"), "#0.0")});
    // Kept for the table further down: 0 selects the filling pressure table, 1 the filling volume
    // table, and any other value prints no table.
    const int druckhaltung = Ganz("m_ArtDruckhaltung");
    if (druckhaltung == 1)
        AusgabeZeile(TextNrSystemsolldruck, {Muster(Zahl("m_p_soll"), "#0.0")});
    NeueZeile();

    // Without a calculation the results and the table are not printed, and the caller gets false.
    if (!StandErreicht("m_IstBerechnet", TextNrNichtBerechnet))
        return false;
    // The vapour pressure line appears only when it is positive.
    if (Zahl("m_r_psatt") > 0)
        AusgabeZeile(TextNrDampfdruck, {Muster(Zahl("m_r_psatt"), "#0.0")});
    AusgabeZeile(TextNrAusdehnungsfaktor, {Muster(Zahl("m_r_af"), "#0.00")});
    AusgabeZeile(TextNrVordruck, {Muster(Zahl("m_r_pVordruck"), "#0.0")});
    AusgabeZeile(TextNrEnddruck, {Muster(Zahl("m_r_pend"), "#0.0")});
    NeueZeile();
    AusgabeZeile(TextNrAusdehnungsvolumen, {Muster(Zahl("m_r_vaus"), "#0")});
    AusgabeZeile(TextNrWasservorlage, {Muster(Zahl("m_Wasservorlage"), "#0")});
    AusgabeZeile(TextNrAufnahmevolumen, {Muster(Zahl("m_r_vauf"), "#0")});
    AusgabeZeile(TextNrDruckfaktor, {Muster(Zahl("m_r_pfak"), "#0.00")});
    AusgabeZeile(TextNrGesamtvolumen, {Muster(Zahl("m_r_vges"), "#0")});
    NeueZeile();
    NeueZeile();

    // The table needs the design state. An undesigned project ends here with false, after the
    // results above.
    if (!StandErreicht("m_IstAusgelegt", TextNrNichtAusgelegt))
        return false;

    // Operating temperatures 10, 20, ... up to the flow temperature rounded up to tens.
    const int tV = Zahlen::CInt(Zahl("m_Temp_V"));
    // Integer ceiling of tV/10 gives the row count. Example: tV 75 gives (75+9)/10 = 8 rows for 10
    // to 80. tV 70 gives 7 rows, and tV 0 or less gives none.
    const int zeilen = (tV + 9) / 10;
    const bool gefäße = druckhaltung == 0;
    // With vessels and a non-zero sum of generator-internal expansion vessels, no table is printed
    // and the sheet still counts as complete.
    if (gefäße && Rufe("Sum_KesselinterneMAGs").toDouble() != 0)
        return true;
    if (druckhaltung != 0 && druckhaltung != 1)
        return true;
    // The ten extra lines are exactly the lines printed before the rows: title, blank, three
    // explanations, two blanks, two heads and the rule.
    NeueSeiteWennNötig(zeilen + 10);
    const Temperaturtabelle& tabelle = gefäße ? Fülldrucktabelle : Füllvolumentabelle;
    AusgabeTitelzeile(LadeText(tabelle.titel), TitelSpalte, true);
    NeueZeile();
    for (int id : tabelle.erklärung)
        AusgabeZeile(id);
    NeueZeile();
    NeueZeile();
    for (int id : tabelle.kopf)
        AusgabeNormal(LadeText(id), TabellenSpalte, true);
    AusgabeLinieMitte(TabellenBreite, TabellenSpalte, true);
    // Placeholder shown instead of a value at temperatures marked invalid.
    const QString strich = QStringLiteral("-");
    // The bound tV + 9 gives the same count as zeilen. Example: tV 75 stops after t = 80, because
    // 90 exceeds 84.
    for (int t = 10; t <= tV + 9; t += 10) {
        const VbVariant temperatur = VbVariant::integer(static_cast<int16_t>(t));
        // A temperature at which the vessels cannot take the water has no usable value.
        const bool gültig = Rufe("FüllungGültig", {VbVariant(static_cast<double>(t))}).toBool();
        if (gefäße) {
            const QString druck =
                gültig ? Muster(Rufe("GetFülldruck", {VbVariant(static_cast<double>(t))}).toDouble(), "#0.0") : strich;
            AusgabeNormal(Vorlage(tabelle.zeile, {temperatur, druck}), TabellenSpalte, true);
        } else {
            // Slots 1 and 2 receive the volume and the percentage by reference. The call is made
            // even when the temperature is invalid, but its results are shown only when valid.
            QList<VbVariant> argumente{VbVariant(static_cast<double>(t)), VbVariant::lng(0), VbVariant::lng(0)};
            Daten->Member().rufeMitReferenzen(QStringLiteral("GetFüllvolumen"), argumente);
            const QString vol = gültig ? Muster(argumente.at(1).toDouble(), "#0") : strich;
            const QString pct = gültig ? Muster(argumente.at(2).toDouble(), "#0") : strich;
            AusgabeNormal(Vorlage(tabelle.zeile, {temperatur, vol, pct}), TabellenSpalte, true);
        }
    }
    return true;
}

// Prints the short article list section by section. The article table and the reset of Summe must
// come before the first article is output, and BeendeArtikelliste closes the list at the end.
void Drucken::AusgabeArtikellisteHeizung()
{
    ArtikelDB = Daten->DBTabArtikel.get();
    Summe = 0;
    const int g = Ganz("m_GefaessGruppe");

    Überschrift(TextNrBehälterAnlage);
    // Vessel articles of the heating variant, each as an article number with its count.
    for (const auto& [artNr, n] : Behälterartikel(true))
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

    // Also chooses the heading of the generator cap-valve section further down.
    const bool einzeln = Ganz("m_Sicherung") == 1;
    if (einzeln) {
        ÜberschriftZusammen(TextNrBehälterErzeuger);
        for (int i = 1; i <= AnzahlErzeuger; ++i) {
            // a generator whose own vessel could not be designed is named, not left out
            AusgabeArtikelKurz(1, ArtNr("m_Einzel_GefässArtNr_m_value", i), static_cast<int16_t>(i), false);
            AusgabeFehlteilKurz(Fehlteil::Einzelgefäß, i);
        }
        NeueZeile();
        NeueZeile();
    }

    ÜberschriftZusammen(TextNrSicherheitstechnik);
    // Each generator's safety valves are printed with their own count and article, followed by any
    // missing-part note for that generator.
    for (int i = 1; i <= AnzahlErzeuger; ++i) {
        AusgabeArtikelKurz(Ganz("m_Zub_SichVentil_Anz_m_value", i), ArtNr("m_Zub_SichVentil_ArtNr_m_value", i),
                           static_cast<int16_t>(i), false);
        AusgabeFehlteilKurz(Fehlteil::Sicherheitsventil, i);
    }
    // Counts the generators that have a non-empty trap article. Each trap is ordered in the
    // quantity of that generator's safety valves.
    int16_t fallen = 0;
    for (int i = 1; i <= AnzahlErzeuger; ++i) {
        const QString falle = ArtNr("m_Zub_EntspGefäß_ArtNr_m_value", i);
        if (!Leer(falle)) {
            AusgabeArtikelKurz(Ganz("m_Zub_SichVentil_Anz_m_value", i), falle, static_cast<int16_t>(i), false);
            ++fallen;
        }
        AusgabeFehlteilKurz(Fehlteil::Entspannungsgefäß, i);
    }
    const int tV = Zahlen::CInt(Zahl("m_Temp_V"));
    // The alternative trap article, in the number of generators with traps, is added only when the
    // rounded flow temperature is at most 100 °C.
    if (tV <= GrenztemperaturFalle && fallen > 0) {
        NeueZeile();
        AusgabeArtikelKurz(fallen, QStringLiteral("00000"), 0, true);
    }
    // Example: two generators above the limit output add article 27458 twice. The same article
    // number is also used for the maximum pressure limiter.
    const int16_t grosse = ErzeugerÜberGrenzleistung();
    if (grosse > 0) {
        NeueZeile();
        AusgabeArtikelKurz(grosse, QStringLiteral("27458"), 0, true);
    }
    NeueZeile();
    // Kept in a variable so that the trailing blank lines depend on the same list that was
    // printed.
    const std::vector<Begrenzer> begrenzer = Begrenzerartikel();
    for (const auto& [artNr, anzahl, teil] : begrenzer) {
        AusgabeArtikelKurz(anzahl, artNr, 0, false);
        AusgabeFehlteilKurz(teil);
    }
    if (!begrenzer.empty()) {
        NeueZeile();
        NeueZeile();
    }

    if (Kappenventilabschnitt(g == GruppePumpe14)) {
        ÜberschriftZusammen(TextNrKappenventileBehälter);
        AusgabeArtikelKurz(KappenventileBestellt(), ArtNr("m_Zub_KappV_Beh_ArtNr"), 0, false);
        AusgabeFehlteilKurz(Fehlteil::KappenventileBehälter);
        // Only group 14 gets two cap valves for its control module. None are added when the module
        // is missing or the table gives no article.
        if (g == GruppePumpe14) {
            const QString modul = KappenventilSteuermodul();
            if (!modul.isEmpty())
                AusgabeArtikelKurz(2, modul, 0, false);
        }
        NeueZeile();
    }

    // The collector pipe line needs a positive nominal diameter. A missing collector pipe is noted
    // on its own, so both lines can appear.
    const VbVariant dn = Wert("m_Zub_Sammelleit_DN");
    if (dn.toDouble() > 0) {
        AusgabeZeile(TextNrSammelleitung, {dn});
        NeueZeile();
    }
    if (Fehlt(Fehlteil::Sammelleitung)) {
        AusgabeFehlteilKurz(Fehlteil::Sammelleitung);
        NeueZeile();
    }
    NeueZeile();

    // (the cap valve of an own vessel that is missing serves nothing: not ordered)
    const auto kappeErzeuger = [this](int i) {
        // Yields an empty number for dropped cap valves. The presence check and the output both go
        // through it, so dropped valves are neither counted nor printed.
        return Entfällt(Fehlteil::KappenventilErzeuger, i) ? QString() : ArtNr("m_Zub_KappV_Erz_ArtNr_m_value", i);
    };
    bool kappenErzeuger = false;
    // The section appears if any generator has a non-blank cap valve or a missing one.
    for (int i = 1; i <= AnzahlErzeuger; ++i)
        kappenErzeuger = kappenErzeuger || !kappeErzeuger(i).trimmed().isEmpty() || Fehlt(Fehlteil::KappenventilErzeuger, i);
    if (kappenErzeuger) {
        // The heading names own vessels when m_Sicherung is 1.
        ÜberschriftZusammen(einzeln ? TextNrKappenventileEinzel : TextNrKappenventileErzeuger);
        for (int i = 1; i <= AnzahlErzeuger; ++i) {
            AusgabeArtikelKurz(1, kappeErzeuger(i), static_cast<int16_t>(i), false);
            AusgabeFehlteilKurz(Fehlteil::KappenventilErzeuger, i);
        }
        NeueZeile();
        NeueZeile();
    }

    ÜberschriftZusammen(TextNrWeiteresZubehör);
    for (const auto& [artNr, anzahl] : NachspeiseArtikel(g))
        AusgabeArtikelKurz(anzahl, artNr, 0, false);
    AusgabeFehlteilKurz(Fehlteil::Nachspeisung);
    AusgabeFehlteilKurz(Fehlteil::Nachspeiseanschluss);
    AusgabeFehlteilKurz(Fehlteil::Systemtrenner);
    AusgabeArtikelKurz(1, ArtNr("m_Zub_Vorlagebeh_ArtNr"), 0, false);
    AusgabeFehlteilKurz(Fehlteil::Vorlagebehälter);
    // Single make-up vessels are listed per generator except the dropped ones, with position 0
    // unlike the other per-generator rows.
    for (int i = 1; i <= AnzahlErzeuger; ++i) {
        if (!Entfällt(Fehlteil::VorlagebehälterEinzel, i))
            AusgabeArtikelKurz(1, ArtNr("m_Zub_VorlBehEinz_ArtNr_m_value", i), 0, false);
        AusgabeFehlteilKurz(Fehlteil::VorlagebehälterEinzel, i);
    }
    // Dirt separators and vents are printed for all six generators.
    AusgabeSchlammabscheiderKurz(AnzahlErzeuger);
    AusgabeEntlüfterKurz(AnzahlErzeuger);
    AusgabeInbetriebnahme(false);
    NeueZeile();
    NeueZeile();
    BeendeArtikelliste();
}

// Prints the long texts in the same section order as the short list. Nothing is printed when
// BeginneLangtexte fails. Grouped articles are collected between InitArtikelliste and
// ArtikellisteAlsPositionen, and each group is started with a fresh InitArtikelliste.
void Drucken::AusgabeLangtexteHeizung()
{
    if (!BeginneLangtexte())
        return;
    const int g = Ganz("m_GefaessGruppe");

    for (const auto& [artNr, n] : Behälterartikel(true))
        AusgabeArtikelLang(n, artNr, false);
    AusgabeFehlteilLang(Fehlteil::Hauptgefäß);
    AusgabeFehlteilLang(Fehlteil::Steuermodul);
    AusgabeFehlteilLang(Fehlteil::Beistellbehälter);
    AusgabeFehlteilLang(Fehlteil::Zusatzkompressor);
    AusgabeFehlteilLang(Fehlteil::Beistellanschluss);
    AusgabeFehlteilLang(Fehlteil::Membranbruchsensor);
    AusgabeFehlteilLang(Fehlteil::Steuerungszubehör);

    if (Ganz("m_Sicherung") == 1) {
        // With own vessels, every generator's vessel is added with count 1 and output as one
        // group.
        InitArtikelliste();
        for (int i = 1; i <= AnzahlErzeuger; ++i)
            AddArtikelliste(ArtNr("m_Einzel_GefässArtNr_m_value", i), 1);
        ArtikellisteAlsPositionen();
        AusgabeFehlteilLang(Fehlteil::Einzelgefäß);
    }

    InitArtikelliste();
    for (int i = 1; i <= AnzahlErzeuger; ++i)
        AddArtikelliste(ArtNr("m_Zub_SichVentil_ArtNr_m_value", i), Ganz("m_Zub_SichVentil_Anz_m_value", i));
    ArtikellisteAlsPositionen();
    AusgabeFehlteilLang(Fehlteil::Sicherheitsventil);

    InitArtikelliste();
    // Traps are counted the same way as in the short list, so the alternative article gets the
    // same count.
    int16_t fallen = 0;
    for (int i = 1; i <= AnzahlErzeuger; ++i) {
        const QString falle = ArtNr("m_Zub_EntspGefäß_ArtNr_m_value", i);
        if (Leer(falle))
            continue;
        AddArtikelliste(falle, Ganz("m_Zub_SichVentil_Anz_m_value", i));
        ++fallen;
    }
    ArtikellisteAlsPositionen();
    AusgabeFehlteilLang(Fehlteil::Entspannungsgefäß);
    if (Zahlen::CInt(Zahl("m_Temp_V")) <= GrenztemperaturFalle && fallen > 0)
        AusgabeArtikelLang(fallen, QStringLiteral("00000"), true);

    const int16_t grosse = ErzeugerÜberGrenzleistung();
    if (grosse > 0)
        AusgabeArtikelLang(grosse, QStringLiteral("27458"), true);
    for (const auto& [artNr, anzahl, teil] : Begrenzerartikel()) {
        AusgabeArtikelLang(anzahl, artNr, false);
        AusgabeFehlteilLang(teil);
    }

    // The vessel cap valves, the module valves and all generator cap valves that are not dropped
    // form one group. The vessel part is added only when the cap-valve section applies.
    InitArtikelliste();
    if (Kappenventilabschnitt(g == GruppePumpe14)) {
        AddArtikelliste(ArtNr("m_Zub_KappV_Beh_ArtNr"), KappenventileBestellt());
        if (g == GruppePumpe14) {
            const QString modul = KappenventilSteuermodul();
            if (!modul.isEmpty())
                AddArtikelliste(modul, 2);
        }
    }
    for (int i = 1; i <= AnzahlErzeuger; ++i)
        if (!Entfällt(Fehlteil::KappenventilErzeuger, i))
            AddArtikelliste(ArtNr("m_Zub_KappV_Erz_ArtNr_m_value", i), 1);
    ArtikellisteAlsPositionen();
    AusgabeFehlteilLang(Fehlteil::KappenventileBehälter);
    AusgabeFehlteilLang(Fehlteil::Sammelleitung);
    AusgabeFehlteilLang(Fehlteil::KappenventilErzeuger);

    for (const auto& [artNr, anzahl] : NachspeiseArtikel(g))
        AusgabeArtikelLang(anzahl, artNr, false);
    AusgabeFehlteilLang(Fehlteil::Nachspeisung);
    AusgabeFehlteilLang(Fehlteil::Nachspeiseanschluss);
    AusgabeFehlteilLang(Fehlteil::Systemtrenner);

    // The central make-up vessel and the single vessels that are not dropped form one group.
    InitArtikelliste();
    AddArtikelliste(ArtNr("m_Zub_Vorlagebeh_ArtNr"), 1);
    for (int i = 1; i <= AnzahlErzeuger; ++i)
        if (!Entfällt(Fehlteil::VorlagebehälterEinzel, i))
            AddArtikelliste(ArtNr("m_Zub_VorlBehEinz_ArtNr_m_value", i), 1);
    ArtikellisteAlsPositionen();
    AusgabeFehlteilLang(Fehlteil::Vorlagebehälter);
    AusgabeFehlteilLang(Fehlteil::VorlagebehälterEinzel);

    AusgabeSchlammabscheiderLang(AnzahlErzeuger);
    AusgabeEntlüfterLang(AnzahlErzeuger);

    // true selects the long form.
    AusgabeInbetriebnahme(true);
    SchließeLangtextsichten();
}

// Counts the generators above Sicherheitstechnik::Grenzleistung when per-generator outputs exist
// (positive summed output). Otherwise the total output decides between 1 and 0. The comparison is
// strictly greater, so an output equal to the limit does not count.
int16_t Drucken::ErzeugerÜberGrenzleistung() const
{
    if (Rufe("Sum_Waermeleistung").toDouble() > 0) {
        int16_t h = 0;
        for (int i = 1; i <= AnzahlErzeuger; ++i)
            if (Zahl("m_Leist_m_value", i) > Sicherheitstechnik::Grenzleistung)
                ++h;
        return h;
    }
    return Zahl("m_Leist_ges") > Sicherheitstechnik::Grenzleistung ? 1 : 0;
}

// Lists the limiters in the order: water shortage protection, minimum pressure limiter, maximum
// pressure limiter. Each entry needs a positive count.
std::vector<Drucken::Begrenzer> Drucken::Begrenzerartikel() const
{
    std::vector<Begrenzer> a;
    const int art = Ganz("m_Zub_WMangelSichArt");
    const int16_t mangel = Ganz("m_Zub_WMangelSich_Anz");
    // Kind 2 gives article 27450, kinds 1 and 3 give 27455, and any other positive kind adds
    // nothing.
    if (art > 0 && mangel > 0) {
        if (art == 2)
            a.push_back({QStringLiteral("27450"), mangel, Fehlteil::Wassermangelsicherung});
        else if (art == 1 || art == 3)
            a.push_back({QStringLiteral("27455"), mangel, Fehlteil::Wassermangelsicherung});
    }
    if (const int16_t n = Ganz("m_Zub_AltMinDruBegr_Anz"); n > 0)
        a.push_back({QStringLiteral("27459"), n, Fehlteil::Mindestdruckbegrenzer});
    if (const int16_t n = Ganz("m_Zub_MaxDruBegr_Anz"); n > 0)
        a.push_back({QStringLiteral("27458"), n, Fehlteil::Höchstdruckbegrenzer});
    return a;
}

QString Drucken::KappenventilSteuermodul() const
{
    // A missing control module yields an empty number, which callers treat as no module valve.
    if (Fehlt(Fehlteil::Steuermodul))
        return {};
    // The lookup result is trimmed, so a blank table entry also counts as empty.
    return TabellePumpenKM().GetArtikelNrKappenventilVonSteuermodul(ArtNr("m_KomprPumpeArtNr")).trimmed();
}

std::vector<std::pair<QString, int16_t>> Drucken::NachspeiseArtikel(int gruppe) const
{
    std::vector<std::pair<QString, int16_t>> a;
    const int16_t n = Ganz("m_Zub_Nachspeise_Anz");
    const int art = Ganz("m_Zub_Nachspeisung");
    // The make-up article needs a positive count and a non-zero kind. The system separator below
    // is added with the same count n, even when n is zero.
    if (n > 0 && art != 0)
        a.emplace_back(ArtNr("m_Zub_Nachspeise_ArtNr"), n);
    // (the make-up automat's connection serves that automat alone)
    if ((art == NachspeiseAutomat || (Ganz("m_Zub_Systemtrenner") == 1 && gruppe == GruppePumpe14))
        && !Entfällt(Fehlteil::Systemtrenner, 0))
        a.emplace_back(ArtNr("m_Zub_Systemtrenner_ArtNr"), n);
    return a;
}
