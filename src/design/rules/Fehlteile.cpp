#include "design/rules/Fehlteile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "base/AllgFunktionen.h"
#include "base/MemberRegister.h"
#include "base/VbVariant.h"
#include "base/Zahlen.h"
#include "data/JetDialekt.h"
#include "data/datenbank.h"
#include "design/rules/ArtikelAbfrage.h"
#include "design/rules/Sicherheitstechnik.h"
#include "design/rules/Zubehoertechnik.h"

namespace {

using Teil = Fehlteile::Teil;

constexpr int FehlteiltextErzeuger = 1664;
constexpr int FehlteiltextAnlage = 1665;
// The vessel groups of automats: a unit (pump, compressor, their control) beside the vessel.
constexpr std::array<int, 5> Automatgruppen{9, 11, 14, 60, 61};
constexpr bool IstAutomat(int gruppe) { return std::find(Automatgruppen.begin(), Automatgruppen.end(), gruppe) != Automatgruppen.end(); }
// The compressor automat, the one group whose design may add a second compressor.
constexpr int Kompressorautomat = 9;

// Reads a data object by member name: only the members its slot's rule names ("m_x", "m_x(i)"
// for an indexed one, "x()" for a method), so that the names the record declares are all it reads.
class Platzleser {
public:
    Platzleser(const MemberRegister& m, QStringList erlaubt) : m_m(m), m_erlaubt(std::move(erlaubt)) {}
    double zahl(const char* n) const { return m_m.lese(erlaubt(n, "")).toDouble(); }
    double zahl(const char* n, int i) const
    {
        return m_m.lese(erlaubt(n, "(i)"), {VbVariant::integer(static_cast<int16_t>(i))}).toDouble();
    }
    int16_t ganz(const char* n) const { return Zahlen::CInt(zahl(n)); }
    int32_t lang(const char* n, int i) const { return Zahlen::CLng(zahl(n, i)); }
    bool ja(const char* n) const { return m_m.lese(erlaubt(n, "")).toBool(); }
    QString text(const char* n) const { return m_m.lese(erlaubt(n, "")).toString(); }
    QString text(const char* n, int i) const
    {
        return m_m.lese(erlaubt(n, "(i)"), {VbVariant::integer(static_cast<int16_t>(i))}).toString();
    }
    // No article: empty or blanks only.
    bool leer(const char* n) const { return text(n).trimmed().isEmpty(); }
    bool leer(const char* n, int i) const { return text(n, i).trimmed().isEmpty(); }
    double rufe(const char* n) const { return m_m.rufe(erlaubt(n, "()")).toDouble(); }

private:
    QString erlaubt(const char* n, const char* art) const
    {
        const QString name = QString::fromUtf8(n);
        if (!m_erlaubt.contains(name + QLatin1String(art)))
            throw MemberFehler(MemberFehler::Grund::Unbekannt, QStringLiteral("%1%2 is not named by its slot's rule").arg(name, QLatin1String(art)));
        return name;
    }

    const MemberRegister& m_m;
    QStringList m_erlaubt;
};

// The article data as the outputs read them: the data object's article view, in which the report
// finds an article's texts and price and the drawing its size. An article number it does not hold
// orders nothing and draws no size, whatever slot holds it.
class Artikelbestand {
public:
    explicit Artikelbestand(const MemberRegister& m) : m_sicht(m.objekt<datenbank>(QStringLiteral("DBTabArtikel"))) {}
    // Without a view (a data object whose article data did not open, which no output runs on)
    // a number counts as held.
    bool hält(const QString& artNr) const
    {
        return !m_sicht || m_sicht->Enthält(QStringLiteral("[arArtikelnr] = ") + JetDialekt::Textliteral(artNr));
    }

private:
    datenbank* m_sicht;
};

// Where a part's article stands.
enum class Ort {
    Anlage,        // the plant's, in a member of its own
    AnlageErstes,  // the plant's, in item 1 of the generators' list
    Erzeuger,      // each generator's (1..6), in its item
    Zeilen,        // the plant's, in the rows (1..6) of a list the user filled, each with its count
};

// An article slot the pages fill: the part it orders, the system types whose pages fill it,
// where it stands, when the design calls for it (at generator i, 0 for the plant's; for a list's
// row i: when its count is above 0), the other members that decision reads (blank separated),
// and the part it serves alone, if any.
struct Platz {
    Teil teil;
    const char* arten;
    const char* artikel;
    Ort ort;
    bool (*gefordert)(const Platzleser&, int);
    const char* liest;
    std::optional<Teil> dient;
    int text;  // the part's name
    // The slot holds a nominal size, not an article: below 1 it is blank.
    bool maß = false;
    // How many of the part the design orders, where more than one (the members it reads are in
    // liest).
    int (*anzahl)(const Platzleser&) = nullptr;
    // A list's rows: the member of each row's count.
    const char* zeilenanzahl = nullptr;
    // Drawn inside the symbol of the part it serves: where that part is missing it is missing with
    // it (named and marked, not ordered) instead of left out. The part it serves comes before it.
    bool fehltMitDemGedienten = false;
    // The article the design orders whatever the pages chose (artikel then names no member): the
    // part is missing where the article data do not hold it.
    const char* festeNummer = nullptr;
};

// A generator's own safety devices: one set per generator with an output of its own, else one for
// the whole output at generator 1.
int32_t Absicherungsleistung(const Platzleser& d, int i)
{
    if (std::floor(d.rufe("Sum_Waermeleistung")) != 0)
        return d.lang("m_Leist_m_value", i);
    return i == 1 ? Zahlen::CLng(d.zahl("m_Leist_ges")) : 0;
}
constexpr const char* AbsicherungLiest = "Sum_Waermeleistung() m_Leist_m_value(i) m_Leist_ges";

int MitLeistung(const Platzleser& d)
{
    int n = 0;
    for (int i = 1; i <= Fehlteile::Erzeugerzahl; ++i)
        n += d.zahl("m_Leist_m_value", i) > 0 ? 1 : 0;
    return n;
}

bool Einzeln(const Platzleser& d) { return d.ganz("m_Sicherung") == 1; }

// An automat whose vessel was chosen: its unit and add-on vessels go with it.
bool AutomatGewählt(const Platzleser& d)
{
    return IstAutomat(d.ganz("m_GefaessGruppe")) && d.ganz("m_SteuerbehAnzahl") > 0 && !d.leer("m_GefaessArtNr");
}
constexpr const char* AutomatLiest = "m_GefaessGruppe m_SteuerbehAnzahl m_GefaessArtNr";

int Beistellbehälter(const Platzleser& d) { return d.ganz("m_GefaessAnzahl") - d.ganz("m_SteuerbehAnzahl"); }

// The accessories the user chose for an automat's control, by the bits of their member.
bool Steuerungsbit(const Platzleser& d, int bit) { return (Zahlen::CLng(d.zahl("m_ZubehörSteuerung")) & bit) != 0; }
// The membrane sensors of the vessels: the compressor automat's own (kompressor) where its unit
// controls it, the plain one otherwise.
template <bool kompressor>
bool Membranbruch(const Platzleser& d, int)
{
    const bool eigener = d.ganz("m_GefaessGruppe") == Kompressorautomat && d.zahl("m_SteuerModulKomp") == 0;
    return Steuerungsbit(d, 1) && d.ganz("m_GefaessAnzahl") > 0 && eigener == kompressor;
}
constexpr const char* MembranbruchLiest = "m_ZubehörSteuerung m_GefaessAnzahl m_GefaessGruppe m_SteuerModulKomp";
int Gefäße(const Platzleser& d) { return d.ganz("m_GefaessAnzahl"); }
template <int bit>
bool Zubehör(const Platzleser& d, int)
{
    return Steuerungsbit(d, bit) && d.ganz("m_SteuerbehAnzahl") > 0;
}
constexpr const char* ZubehörLiest = "m_ZubehörSteuerung m_SteuerbehAnzahl";
int Steuerbehälter(const Platzleser& d) { return d.ganz("m_SteuerbehAnzahl"); }
// The slot of the control's accessory i, one for each control vessel, with its fixed number.
template <std::size_t i>
constexpr Platz Steuerungsplatz()
{
    return Platz{Teil::Steuerungszubehör, "He Kü", nullptr, Ort::Anlage, Zubehör<Automatenzubehör::Steuerung[i].first>,
                 ZubehörLiest, std::nullopt, 1705, false, Steuerbehälter, nullptr, false, Automatenzubehör::Steuerung[i].second};
}
// Each of them has its slot below.
static_assert(Automatenzubehör::Steuerung.size() == 6);

constexpr const char* WassermangelLiest = "m_Zub_WMangelSichArt m_Zub_WMangelSich_Anz";
int Wassermangelsicherungen(const Platzleser& d) { return d.ganz("m_Zub_WMangelSich_Anz"); }

// The make-up automat, one of the make-up kinds the accessories page offers.
constexpr int Nachspeiseautomat = 3;
// The modular automat, whose units each take a system separator where the user chose one.
constexpr int Modulautomat = 14;

bool VorlageNötig(const Platzleser& d)
{
    return d.zahl("m_Temp_R") > Zubehörtechnik::VorlageAbRücklauf && d.ganz("m_Temp_V") >= Zubehörtechnik::VorlageAbVorlauf;
}

// The dirt separators the user chose: one in the plant's return, or one in each generator's
// return with an output of its own.
bool SchlammZentral(const Platzleser& d, int) { return d.ganz("m_Zub_Schlamm_Anordnung") == 1; }
bool SchlammJeErzeuger(const Platzleser& d, int i)
{
    return d.ganz("m_Zub_Schlamm_Anordnung") == 2 && d.lang("m_Leist_m_value", i) >= 1;
}

// The slots, in the order the bills list their parts.
constexpr std::array Plätze{
    // The plant's vessels (an automat's control vessels): the article the user chose on the
    // vessel page.
    Platz{Teil::Hauptgefäß, "Tr Dr So", "m_GefaessArtNr", Ort::Anlage,
          [](const Platzleser& d, int) { return d.ganz("m_GefaessAnzahl") > 0; }, "m_GefaessAnzahl", std::nullopt, 1667},
    // (an automat's units each carry a control vessel, whatever count of vessels is stored beside
    // them)
    Platz{Teil::Hauptgefäß, "He Kü", "m_GefaessArtNr", Ort::Anlage,
          [](const Platzleser& d, int) {
              return d.ganz("m_GefaessAnzahl") > 0 || (IstAutomat(d.ganz("m_GefaessGruppe")) && d.ganz("m_SteuerbehAnzahl") > 0);
          },
          "m_GefaessAnzahl m_GefaessGruppe m_SteuerbehAnzahl", std::nullopt, 1667},
    // An automat's unit that its vessel was chosen for: the page looks its article up by the
    // unit's type, and a type the article table lacks leaves it blank.
    Platz{Teil::Steuermodul, "He Kü", "m_KomprPumpeArtNr", Ort::Anlage, [](const Platzleser& d, int) { return AutomatGewählt(d); },
          AutomatLiest, std::nullopt, 1674},
    // An automat's vessels beyond its control vessels are add-on vessels of one article.
    Platz{Teil::Beistellbehälter, "He Kü", "m_BeistellArtNr", Ort::Anlage,
          [](const Platzleser& d, int) { return d.ganz("m_SteuerbehAnzahl") > 0 && Beistellbehälter(d) > 0; },
          "m_SteuerbehAnzahl m_GefaessAnzahl", std::nullopt, 533, false, Beistellbehälter},
    // The compressor automat's second compressor, where the user asked for one: looked up for the
    // unit's type like the unit itself.
    Platz{Teil::Zusatzkompressor, "He Kü", "m_ZusKomprPumpeArtNr", Ort::Anlage,
          [](const Platzleser& d, int) {
              return d.ganz("m_GefaessGruppe") == Kompressorautomat && d.ja("m_ZusKomprPumpe") && AutomatGewählt(d);
          },
          "m_GefaessGruppe m_SteuerbehAnzahl m_GefaessArtNr m_ZusKomprPumpe", std::nullopt, 1676},
    // A compressor automat's add-on vessels each take a connection set; it serves them alone.
    Platz{Teil::Beistellanschluss, "He Kü", nullptr, Ort::Anlage,
          [](const Platzleser& d, int) {
              return d.ganz("m_GefaessGruppe") == Kompressorautomat && d.ganz("m_SteuerbehAnzahl") > 0 && Beistellbehälter(d) > 0;
          },
          "m_GefaessGruppe m_SteuerbehAnzahl m_GefaessAnzahl", Teil::Beistellbehälter, 1703, false, Beistellbehälter, nullptr, false,
          Automatenzubehör::Anschlussset},
    // The accessories the user chose for an automat's control: the membrane sensor of each vessel
    // (the compressor automat's own where its unit controls it), and the further accessories, one
    // for each control vessel.
    Platz{Teil::Membranbruchsensor, "He Kü", nullptr, Ort::Anlage, Membranbruch<true>, MembranbruchLiest, std::nullopt, 1704, false,
          Gefäße, nullptr, false, Automatenzubehör::MembranbruchKompressor},
    Platz{Teil::Membranbruchsensor, "He Kü", nullptr, Ort::Anlage, Membranbruch<false>, MembranbruchLiest, std::nullopt, 1704, false,
          Gefäße, nullptr, false, Automatenzubehör::Membranbruch},
    Steuerungsplatz<0>(),
    Steuerungsplatz<1>(),
    Steuerungsplatz<2>(),
    Steuerungsplatz<3>(),
    Steuerungsplatz<4>(),
    Steuerungsplatz<5>(),
    // Single protection: each generator with an output of its own needs its own vessel; a plant
    // given by its whole output only is one generator, generator 1.
    Platz{Teil::Einzelgefäß, "He", "m_Einzel_GefässArtNr_m_value", Ort::Erzeuger,
          [](const Platzleser& d, int i) {
              return Einzeln(d) && (std::floor(d.rufe("Sum_Waermeleistung")) != 0 ? d.zahl("m_Leist_m_value", i) > 0 : i == 1);
          },
          "m_Sicherung Sum_Waermeleistung() m_Leist_m_value(i)", std::nullopt, 1667},
    // The plant's one valve; cooling's is a fixed article the design sets with the plant's vessel.
    Platz{Teil::Sicherheitsventil, "Tr So", "m_Zub_SichVentil_ArtNr", Ort::Anlage, [](const Platzleser&, int) { return true; }, "",
          std::nullopt, 1668},
    Platz{Teil::Sicherheitsventil, "Kü", "m_Zub_SichVentil_ArtNr", Ort::Anlage,
          [](const Platzleser& d, int) { return !d.leer("m_GefaessArtNr"); }, "m_GefaessArtNr", std::nullopt, 1668},
    Platz{Teil::Sicherheitsventil, "He", "m_Zub_SichVentil_ArtNr_m_value", Ort::Erzeuger,
          [](const Platzleser& d, int i) { return Absicherungsleistung(d, i) >= 1; }, AbsicherungLiest, std::nullopt, 1668},
    // Every generator above the threshold needs its trap, whatever valve it has: one its valve
    // gives no size to (a valve that is missing itself) is missing as well.
    Platz{Teil::Entspannungsgefäß, "He", "m_Zub_EntspGefäß_ArtNr_m_value", Ort::Erzeuger,
          [](const Platzleser& d, int i) { return Absicherungsleistung(d, i) > Sicherheitstechnik::Grenzleistung; },
          AbsicherungLiest, std::nullopt, 1669},
    // The low-water cut-outs and pressure limiters the safety design counted (a float-switch
    // cut-out for the float kind and for the minimum-pressure kind above the threshold, an
    // electronic one for its kind): fixed articles.
    Platz{Teil::Wassermangelsicherung, "He", nullptr, Ort::Anlage,
          [](const Platzleser& d, int) {
              const int art = d.ganz("m_Zub_WMangelSichArt");
              return (art == 1 || art == 3) && d.ganz("m_Zub_WMangelSich_Anz") > 0;
          },
          WassermangelLiest, std::nullopt, 571, false, Wassermangelsicherungen, nullptr, false, "27455"},
    Platz{Teil::Wassermangelsicherung, "He", nullptr, Ort::Anlage,
          [](const Platzleser& d, int) { return d.ganz("m_Zub_WMangelSichArt") == 2 && d.ganz("m_Zub_WMangelSich_Anz") > 0; },
          WassermangelLiest, std::nullopt, 571, false, Wassermangelsicherungen, nullptr, false, "27450"},
    Platz{Teil::Mindestdruckbegrenzer, "He", nullptr, Ort::Anlage,
          [](const Platzleser& d, int) { return d.ganz("m_Zub_AltMinDruBegr_Anz") > 0; }, "m_Zub_AltMinDruBegr_Anz", std::nullopt,
          1679, false, [](const Platzleser& d) { return static_cast<int>(d.ganz("m_Zub_AltMinDruBegr_Anz")); }, nullptr, false,
          "27459"},
    Platz{Teil::Höchstdruckbegrenzer, "He", nullptr, Ort::Anlage,
          [](const Platzleser& d, int) { return d.ganz("m_Zub_MaxDruBegr_Anz") > 0; }, "m_Zub_MaxDruBegr_Anz", std::nullopt, 1680,
          false, [](const Platzleser& d) { return static_cast<int>(d.ganz("m_Zub_MaxDruBegr_Anz")); }, nullptr, false, "27458"},
    // (their count by the vessels there and their groups: Kappenventile)
    Platz{Teil::KappenventileBehälter, "He Kü Tr Dr So", "m_Zub_KappV_Beh_ArtNr", Ort::Anlage,
          [](const Platzleser& d, int) { return d.ganz("m_Zub_KappV_Beh_Anz") > 0; }, "m_Zub_KappV_Beh_Anz m_GefaessGruppe m_GefaessAnzahl",
          std::nullopt, 1671},
    // Several generators with an output join their expansion lines in one collector line.
    Platz{Teil::Sammelleitung, "He", "m_Zub_Sammelleit_DN", Ort::Anlage, [](const Platzleser& d, int) { return MitLeistung(d) > 1; },
          "m_Leist_m_value(i)", std::nullopt, 1673, true},
    // Single protection: the cap valve of each generator's own vessel; else one per generator
    // where several have an output.
    Platz{Teil::KappenventilErzeuger, "He", "m_Zub_KappV_Erz_ArtNr_m_value", Ort::Erzeuger,
          [](const Platzleser& d, int i) {
              if (Einzeln(d))
                  return d.zahl("m_KesselVol_m_value", i) > 0 && !d.leer("m_Einzel_GefässArtNr_m_value", i);
              return MitLeistung(d) > 1 && d.lang("m_Leist_m_value", i) > 0;
          },
          "m_Sicherung m_KesselVol_m_value(i) m_Einzel_GefässArtNr_m_value(i) m_Leist_m_value(i)", Teil::Einzelgefäß, 1672},
    // The make-up the user chose on the accessories page (a make-up set, a pump set, the make-up
    // automat or the compact unit): the page sets the article of its kind, the make-up automat's
    // from its table, which may have none for the plant.
    Platz{Teil::Nachspeisung, "He Kü", "m_Zub_Nachspeise_ArtNr", Ort::Anlage,
          [](const Platzleser& d, int) { return d.ganz("m_Zub_Nachspeisung") != 0; }, "m_Zub_Nachspeisung", std::nullopt, 597},
    // The make-up automat without a system separator takes its water through a connection of its
    // own, an article in the separator's slot, drawn inside the automat like the separator.
    Platz{Teil::Nachspeiseanschluss, "He Kü", "m_Zub_Systemtrenner_ArtNr", Ort::Anlage,
          [](const Platzleser& d, int) {
              return d.ganz("m_Zub_Systemtrenner") != 1 && d.ganz("m_Zub_Nachspeisung") == Nachspeiseautomat;
          },
          "m_Zub_Systemtrenner m_Zub_Nachspeisung m_Zub_Nachspeise_Anz", Teil::Nachspeisung, 1678, false,
          [](const Platzleser& d) { return static_cast<int>(d.ganz("m_Zub_Nachspeise_Anz")); }, nullptr, true},
    // The system separator the user chose: the make-up automat's, which serves that automat alone
    // and is drawn inside it, or one at each unit of a modular automat (their count the make-up's).
    Platz{Teil::Systemtrenner, "He Kü", "m_Zub_Systemtrenner_ArtNr", Ort::Anlage,
          [](const Platzleser& d, int) {
              return d.ganz("m_Zub_Systemtrenner") == 1 && d.ganz("m_Zub_Nachspeisung") == Nachspeiseautomat;
          },
          "m_Zub_Systemtrenner m_Zub_Nachspeisung m_Zub_Nachspeise_Anz", Teil::Nachspeisung, 603, false,
          [](const Platzleser& d) { return static_cast<int>(d.ganz("m_Zub_Nachspeise_Anz")); }, nullptr, true},
    Platz{Teil::Systemtrenner, "He Kü", "m_Zub_Systemtrenner_ArtNr", Ort::Anlage,
          [](const Platzleser& d, int) {
              return d.ganz("m_Zub_Systemtrenner") == 1 && d.ganz("m_Zub_Nachspeisung") != Nachspeiseautomat
                     && d.ganz("m_GefaessGruppe") == Modulautomat;
          },
          "m_Zub_Systemtrenner m_Zub_Nachspeisung m_GefaessGruppe m_Zub_Nachspeise_Anz", std::nullopt, 603, false,
          [](const Platzleser& d) { return static_cast<int>(d.ganz("m_Zub_Nachspeise_Anz")); }},
    Platz{Teil::Vorlagebehälter, "He", "m_Zub_Vorlagebeh_ArtNr", Ort::Anlage, [](const Platzleser& d, int) { return VorlageNötig(d); },
          "m_Temp_R m_Temp_V", std::nullopt, 1670},
    Platz{Teil::Vorlagebehälter, "So", "m_Zub_Vorlagebeh_ArtNr", Ort::Anlage,
          [](const Platzleser& d, int) { return d.ganz("m_Zub_MitVorlagebehälter") == 1; }, "m_Zub_MitVorlagebehälter", std::nullopt,
          1670},
    // A generator's intermediate vessel protects its own vessel.
    Platz{Teil::VorlagebehälterEinzel, "He", "m_Zub_VorlBehEinz_ArtNr_m_value", Ort::Erzeuger,
          [](const Platzleser& d, int i) { return Einzeln(d) && d.lang("m_Leist_m_value", i) > 0 && VorlageNötig(d); },
          "m_Sicherung m_Leist_m_value(i) m_Temp_R m_Temp_V", Teil::Einzelgefäß, 1670},
    Platz{Teil::Schlammabscheider, "He Kü", "m_Zub_Schlamm_ArtNr_m_value", Ort::AnlageErstes, SchlammZentral,
          "m_Zub_Schlamm_Anordnung", std::nullopt, 1675},
    Platz{Teil::Schlammabscheider, "He Kü", "m_Zub_Schlamm_ArtNr_m_value", Ort::Erzeuger, SchlammJeErzeuger,
          "m_Zub_Schlamm_Anordnung m_Leist_m_value(i)", std::nullopt, 1675},
    // The insulation the user chose for the separators: the article the separator's row names.
    Platz{Teil::SchlammabscheiderIsolierung, "He Kü", "m_Zub_SchlammIso_ArtNr_m_value", Ort::AnlageErstes,
          [](const Platzleser& d, int i) { return SchlammZentral(d, i) && d.ganz("m_Zub_SchlammIso") != 0; },
          "m_Zub_Schlamm_Anordnung m_Zub_SchlammIso", Teil::Schlammabscheider, 1677},
    Platz{Teil::SchlammabscheiderIsolierung, "He Kü", "m_Zub_SchlammIso_ArtNr_m_value", Ort::Erzeuger,
          [](const Platzleser& d, int i) { return SchlammJeErzeuger(d, i) && d.ganz("m_Zub_SchlammIso") != 0; },
          "m_Zub_Schlamm_Anordnung m_Leist_m_value(i) m_Zub_SchlammIso", Teil::Schlammabscheider, 1677},
    // The air vents the user chose on the further-products page, three families of six rows each,
    // all in the plant's flow: a row with a count holds its article.
    Platz{Teil::Absorptionsabscheider, "He Kü", "m_Zub_AbsAbsch_ArtNr_m_value", Ort::Zeilen, nullptr, "", std::nullopt, 636,
          false, nullptr, "m_Zub_AbsAbsch_Anz_m_value"},
    Platz{Teil::Zentrifugalabscheider, "He Kü", "m_Zub_ZentrAbsch_ArtNr_m_value", Ort::Zeilen, nullptr, "", std::nullopt, 637,
          false, nullptr, "m_Zub_ZentrAbsch_Anz_m_value"},
    Platz{Teil::Lufttopf, "He Kü", "m_Zub_Lufttopf_ArtNr_m_value", Ort::Zeilen, nullptr, "", std::nullopt, 638, false, nullptr,
          "m_Zub_Lufttopf_Anz_m_value"},
    // The solar plant's venting list, on its further-products page, holds articles of all three
    // families side by side; an article the data no longer hold has no family to be read: the
    // rows are named by the list's own dialog.
    Platz{Teil::Entlüftung, "So", "m_Zub_Entlüfter_ArtNr_m_value", Ort::Zeilen, nullptr, "", std::nullopt, 680, false, nullptr,
          "m_Zub_Entlüfter_Anz_m_value"},
};

// Each part has its slots (and so its name), listed in bill order: the record lists the parts
// as the table does.
constexpr bool InRechnungsfolge()
{
    for (int t = 0; t <= int(Fehlteile::LetzterTeil); ++t)
        if (std::none_of(Plätze.begin(), Plätze.end(), [t](const Platz& p) { return int(p.teil) == t; }))
            return false;
    return std::is_sorted(Plätze.begin(), Plätze.end(), [](const Platz& a, const Platz& b) {
        return std::pair(a.teil, a.ort == Ort::Erzeuger) < std::pair(b.teil, b.ort == Ort::Erzeuger);
    });
}
static_assert(InRechnungsfolge());

bool FülltTyp(const Platz& p, const QString& projektart)
{
    return QString::fromUtf8(p.arten).split(u' ').contains(projektart);
}

// The members a slot's rule reads: its slot and what decides whether the design calls for it.
QStringList Gelesen(const Platz& p)
{
    QStringList namen = QString::fromUtf8(p.liest).split(u' ', Qt::SkipEmptyParts);
    if (p.artikel)
        namen << QString::fromUtf8(p.artikel) + (p.ort == Ort::Anlage ? QString() : QStringLiteral("(i)"));
    if (p.zeilenanzahl)
        namen << QString::fromUtf8(p.zeilenanzahl) + QStringLiteral("(i)");
    return namen;
}

}  // namespace

Fehlteile::Fehlteile(const MemberRegister& daten, const QString& projektart)
{
    // What the design calls for; of it, what its slot holds blank, or as a number the article
    // data do not hold: missing.
    // (In the table's order: by part, the plant's before generators 1..6.)
    const Artikelbestand bestand(daten);
    // (a part ordered as several articles is missing once, with the count of all that are)
    const auto merke = [this](Eintrag e, int anzahl) {
        if (const qsizetype k = m_fehlend.indexOf(e); k >= 0) {
            m_anzahl[k] += anzahl;
            return;
        }
        m_fehlend.append(e);
        m_anzahl.append(anzahl);
    };
    for (const Platz& p : Plätze) {
        if (!FülltTyp(p, projektart))
            continue;
        const Platzleser d(daten, Gelesen(p));
        const auto leer = [&](int item) {
            if (p.festeNummer)
                return !bestand.hält(QString::fromLatin1(p.festeNummer));
            if (p.maß)
                return d.zahl(p.artikel) < 1;
            const QString artNr = item == 0 ? d.text(p.artikel) : d.text(p.artikel, item);
            return artNr.trimmed().isEmpty() || !bestand.hält(artNr);
        };
        const int anzahl = p.anzahl ? p.anzahl(d) : 1;
        // (a part drawn inside the one it serves is missing with it)
        const auto fehltHier = [&](int i) { return leer(i) || (p.fehltMitDemGedienten && fehlt(*p.dient, i)); };
        if (p.ort == Ort::Zeilen) {
            // (called for where a row has a count; missing by the rows whose article is)
            int gezählt = 0, fehlend = 0;
            for (int i = 1; i <= Erzeugerzahl; ++i) {
                const int k = Zahlen::CInt(d.zahl(p.zeilenanzahl, i));
                gezählt += std::max(k, 0);
                if (k > 0 && leer(i))
                    fehlend += k;
            }
            if (gezählt > 0)
                m_gefordert.append({p.teil, 0});
            if (fehlend > 0)
                merke({p.teil, 0}, fehlend);
        } else if (p.ort == Ort::Erzeuger) {
            for (int i = 1; i <= Erzeugerzahl; ++i) {
                if (!p.gefordert(d, i))
                    continue;
                m_gefordert.append({p.teil, i});
                if (fehltHier(i))
                    merke({p.teil, i}, anzahl);
            }
        } else if (p.gefordert(d, 0)) {
            m_gefordert.append({p.teil, 0});
            if (p.ort == Ort::AnlageErstes ? leer(1) : fehltHier(0))
                merke({p.teil, 0}, anzahl);
        }
    }
    // Serving only a missing part, whatever its slot holds: not ordered, and not missing itself
    // (unless drawn inside it).
    for (const Platz& p : Plätze) {
        if (!p.dient || !FülltTyp(p, projektart))
            continue;
        for (int i = p.ort == Ort::Erzeuger ? 1 : 0; i <= (p.ort == Ort::Erzeuger ? Erzeugerzahl : 0); ++i)
            if (fehlt(*p.dient, i)) {
                if (const qsizetype k = m_fehlend.indexOf(Eintrag{p.teil, i}); k >= 0 && !p.fehltMitDemGedienten) {
                    m_fehlend.removeAt(k);
                    m_anzahl.removeAt(k);
                }
                m_entfallend.append({p.teil, i});
            }
    }
    m_kappen = Kappenventile(daten, projektart);
    // The vessels' cap valves serve the vessels alone: where none of the vessels left takes one,
    // they serve only missing ones.
    if (gefordert(Teil::KappenventileBehälter) && m_kappen.anzahl == 0) {
        if (const qsizetype k = m_fehlend.indexOf(Eintrag{Teil::KappenventileBehälter, 0}); k >= 0) {
            m_fehlend.removeAt(k);
            m_anzahl.removeAt(k);
        }
        m_entfallend.append({Teil::KappenventileBehälter, 0});
    }
}

// The cap valves of the vessels there. With every vessel there the count the design stored (each
// vessel its group's valves by the article data, an add-on vessel those of the add-on vessels'
// group where the design had their article); where a vessel is missing those of the vessels left
// by their groups as the data stand, never more than the design stored, none where the data cannot
// be read. None where the design counted none (it left their article blank), nor where no vessel
// is there. They sit on the vessels there whose groups the data give some; on all of them where
// the data give none to those there or cannot be read (a count stored from data that changed since
// the design then stands alone).
Fehlteile::Kappen Fehlteile::Kappenventile(const MemberRegister& daten, const QString& projektart) const
{
    if (!QStringList{QStringLiteral("He"), QStringLiteral("Kü"), QStringLiteral("Tr"), QStringLiteral("Dr"), QStringLiteral("So")}
             .contains(projektart))
        return {};
    const bool automat = projektart == u"He" || projektart == u"Kü";
    QStringList namen{QStringLiteral("m_Zub_KappV_Beh_Anz"), QStringLiteral("m_GefaessAnzahl"), QStringLiteral("m_GefaessGruppe")};
    if (automat)
        namen << QStringLiteral("m_SteuerbehAnzahl") << QStringLiteral("m_BeistellArtNr");
    const Platzleser d(daten, namen);
    const int gespeichert = std::max<int>(d.ganz("m_Zub_KappV_Beh_Anz"), 0);
    const int gruppe = d.ganz("m_GefaessGruppe");
    const int gefäße = std::max<int>(d.ganz("m_GefaessAnzahl"), 0);
    // (without a count of control vessels every vessel counts as one, as the design counts them)
    const int steuer = automat && d.ganz("m_SteuerbehAnzahl") >= 1 ? d.ganz("m_SteuerbehAnzahl") : gefäße;
    const bool mitBeistell = automat && steuer < gefäße && !d.leer("m_BeistellArtNr");
    const int steuerDa = fehlt(Teil::Hauptgefäß) ? 0 : steuer;
    const int beistellDa = mitBeistell && !fehlt(Teil::Beistellbehälter) ? gefäße - steuer : 0;
    if (gespeichert == 0 || steuerDa + beistellDa == 0)
        return {};
    const bool vollständig = steuerDa == steuer && (beistellDa > 0 || !mitBeistell);
    // Each group's valves from a query of its own row: one the data no longer answer counts as
    // unreadable. With every vessel there the design named any fault in the data: no word again.
    bool lesbar = true;
    const auto ventile = [&](int g) {
        datenbank db;
        if (!ArtikelAbfrage::Öffne(db,
                                   QStringLiteral("SELECT AnzahlAbsperrventile FROM [Gruppen MAG] WHERE Gruppe = %1").arg(g),
                                   !vollständig)) {
            lesbar = false;
            return 0;
        }
        return db.EmptyTab() ? 0 : std::max<int>(Zahlen::CLng(db.GetFeld(QStringLiteral("AnzahlAbsperrventile")).toDouble()), 0);
    };
    const int amSteuer = steuerDa > 0 ? ventile(gruppe) : 0;
    const int amBeistell = beistellDa > 0 ? ventile(Zubehörtechnik::GetBeistellGruppe(static_cast<int16_t>(gruppe))) : 0;
    const double bleiben = lesbar ? double(steuerDa) * amSteuer + double(beistellDa) * amBeistell : 0.0;
    const int n = vollständig ? gespeichert : !lesbar ? 0 : static_cast<int>(std::clamp(bleiben, 0.0, double(gespeichert)));
    if (n == 0)
        return {};
    // (on the vessels whose groups take them; on all where the data give none to those there or
    // cannot be read)
    const bool verteilt = bleiben > 0;
    const bool amGefäß = steuerDa > 0 && (!verteilt || amSteuer > 0);
    const bool amBeistellgefäß = beistellDa > 0 && (!verteilt || amBeistell > 0);
    // (the vessels of an automat without a count of control vessels are drawn as its add-on
    // vessels alone)
    const bool ohneSteuerzahl = automat && d.ganz("m_SteuerbehAnzahl") < 1 && IstAutomat(gruppe);
    return {n, amGefäß && !ohneSteuerzahl, amBeistellgefäß || (ohneSteuerzahl && amGefäß)};
}

int Fehlteile::anzahl(Teil teil, int erzeuger) const
{
    const qsizetype k = m_fehlend.indexOf(Eintrag{teil, erzeuger});
    return k < 0 ? 0 : m_anzahl[k];
}

QString Fehlteile::Hinweis(Teil teil, int erzeuger, int anzahl)
{
    const auto platz = std::find_if(Plätze.begin(), Plätze.end(), [teil](const Platz& p) { return p.teil == teil; });
    const QString name = LadeText(platz->text);
    const QString genannt = anzahl > 1 ? QStringLiteral("%1 %2").arg(anzahl).arg(name) : name;
    if (erzeuger == 0)
        return FormatZeile(LadeText(FehlteiltextAnlage), {genannt});
    return FormatZeile(LadeText(FehlteiltextErzeuger), {genannt, VbVariant::integer(static_cast<int16_t>(erzeuger))});
}

QStringList Fehlteile::Hinweise() const
{
    QStringList h;
    for (const Eintrag& e : m_fehlend)
        h << Hinweis(e.teil, e.erzeuger, anzahl(e.teil, e.erzeuger));
    return h;
}

QStringList Fehlteile::Membernamen(const QString& projektart)
{
    QStringList namen;
    for (const Platz& p : Plätze)
        if (FülltTyp(p, projektart))
            namen += Gelesen(p);
    if (!namen.isEmpty())
        namen << QStringLiteral("DBTabArtikel");
    namen.removeDuplicates();
    return namen;
}
