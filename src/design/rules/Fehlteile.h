#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <utility>

// The fixed articles of an automat's accessories: the record, the reports and the host's basket
// order them alike.
namespace Automatenzubehör {
// The further accessory bits of the control with their articles, one per control vessel, in
// print order.
inline constexpr std::array<std::pair<int, const char*>, 6> Steuerung{
    {{2, "17739"}, {4, "17790"}, {8, "17792"}, {32, "17797"}, {64, "17795"}, {128, "17798"}}};
// The connection set of each add-on vessel of a compressor automat.
inline constexpr const char* Anschlussset = "22380";
// The membrane sensor of each vessel: the compressor automat's own where its unit controls it.
inline constexpr const char* MembranbruchKompressor = "17791";
inline constexpr const char* Membranbruch = "22386";
}  // namespace Automatenzubehör

class MemberRegister;

// What a stored design needed and could not provide: each part the designers call for, by their
// own rules and thresholds, whose article slot they left blank or holds a number the article data
// do not hold (any more). Every output reads it here.
// A part that only serves a missing one (the intermediate vessel of a generator whose own vessel
// is missing, the insulation of a missing dirt separator, the vessels' cap valves where no vessel
// left takes one) is not missing itself and is not ordered: `entfällt` names it. One drawn inside the symbol of the part it serves (the make-up
// automat's system separator, or its connection without one) is missing with it instead: named
// and marked, not ordered. One
// table of the article slots the pages fill decides it (Fehlteile.cpp).
class Fehlteile {
public:
    // In the order the bills list them.
    enum class Teil { Hauptgefäß, Steuermodul, Beistellbehälter, Zusatzkompressor, Beistellanschluss, Membranbruchsensor,
                      Steuerungszubehör, Einzelgefäß, Sicherheitsventil,
                      Entspannungsgefäß, Wassermangelsicherung, Mindestdruckbegrenzer, Höchstdruckbegrenzer,
                      KappenventileBehälter, Sammelleitung, KappenventilErzeuger, Nachspeisung,
                      Nachspeiseanschluss, Systemtrenner, Vorlagebehälter, VorlagebehälterEinzel, Schlammabscheider, SchlammabscheiderIsolierung,
                      Absorptionsabscheider, Zentrifugalabscheider, Lufttopf, Entlüftung };
    static constexpr Teil LetzterTeil = Teil::Entlüftung;
    // A part of heat generator `erzeuger` (1..6), or of the plant (0).
    struct Eintrag {
        Teil teil;
        int erzeuger;
        bool operator==(const Eintrag&) const = default;
    };
    static constexpr int Erzeugerzahl = 6;

    Fehlteile() = default;
    // The record of the design in `daten`, a data object of the system type `projektart` ("He",
    // "Kü", "Tr", "Dr", "Sp", "So"); reads the members of Membernamen (a missing one throws),
    // the article data through its article view "DBTabArtikel".
    Fehlteile(const MemberRegister& daten, const QString& projektart);

    bool fehlt(Teil teil, int erzeuger = 0) const { return m_fehlend.contains(Eintrag{teil, erzeuger}); }
    // The design calls for the part, by the rule that decides whether it is missing: where an
    // output draws or orders a part it reads here, whatever its slot still holds.
    bool gefordert(Teil teil, int erzeuger = 0) const { return m_gefordert.contains(Eintrag{teil, erzeuger}); }
    // Serves only a part that is missing: no output orders it, nor names it as missing (unless it
    // is missing with it: see above).
    bool entfällt(Teil teil, int erzeuger = 0) const { return m_entfallend.contains(Eintrag{teil, erzeuger}); }
    // The missing parts in bill order: by part, the plant's before generators 1..6.
    const QList<Eintrag>& liste() const { return m_fehlend; }
    bool leer() const { return m_fehlend.isEmpty(); }

    // How many of a missing part the design needed: the add-on vessels' and the system separators'
    // count, the count of the list's rows whose article is missing, of every article missing for a
    // part ordered as several (an automat's accessories), one of any other.
    int anzahl(Teil teil, int erzeuger = 0) const;

    // How many cap valves of the vessels the outputs order: the count the design stored, less
    // those of vessels that are missing (the valves serve their vessel alone).
    int kappenventileBehälter() const { return m_kappen.anzahl; }
    // Whether the cap valves the outputs order sit on the control vessels (on the plant's vessels
    // where it has no automat) and on the add-on vessels: on the vessels left whose group the
    // article data give some. Every vessel the drawing draws with a cap valve has one ordered.
    bool kappenventilAmGefäß() const { return m_kappen.amGefäß; }
    bool kappenventilAmBeistell() const { return m_kappen.amBeistell; }

    // The notice of a missing part: "... nicht ausgelegt", with "(Erz. n)" for a generator's and
    // the count before the name where more than one is missing.
    static QString Hinweis(Teil teil, int erzeuger, int anzahl = 1);
    // The notices of every missing part, in bill order.
    QStringList Hinweise() const;

    // Every member the record reads on a data object of the type ("Sum_Waermeleistung()" a
    // method, "(i)" an indexed member).
    static QStringList Membernamen(const QString& projektart);

private:
    struct Kappen {
        int anzahl = 0;
        bool amGefäß = false;
        bool amBeistell = false;
    };
    Kappen Kappenventile(const MemberRegister& daten, const QString& projektart) const;

    QList<Eintrag> m_gefordert;
    QList<Eintrag> m_fehlend;
    QList<Eintrag> m_entfallend;
    QList<int> m_anzahl;  // of each missing part, in the list's order
    Kappen m_kappen;
};
