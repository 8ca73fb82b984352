#pragma once
#include <QString>

#include <array>
#include <cstdint>

#include "data/Feldtabelle.h"
#include "data/conCheckBoxAdodb.h"
#include "data/conOptButtAdodb.h"
#include "data/conTextBoxAdodb.h"
#include "data/conValueAdodb.h"

class MemberRegister;

// The bound members several data classes have alike, each group with its field rows written once.
// A data class inherits the groups it has; its binding table joins the groups' rows with its own
// (Feldtabelle::folge) in the order the class binds them.

namespace Feldgruppen {

// The vessel (or tank) chosen and the room it must be brought into.
struct Gefäßwahl {
    conTextBoxAdodb m_EinbringBreite;  // door width, mm
    conTextBoxAdodb m_EinbringHoehe;   // room height, mm
    conTextBoxAdodb m_GefaessGruppe;   // vessel group, 0 none
    conValueAdodb m_GefaessInhalt;     // nominal content of the chosen vessel, l
    conTextBoxAdodb m_GefaessAnzahl;
    conValueAdodb m_GefaessArtNr;
};

template <class G>
struct GefäßwahlFelder : Feldtabelle<G> {
    using T = Feldtabelle<G>;
    using V = typename T::Vorgabe;
    using S = Gefäßwahl;
    static constexpr std::array<typename T::Zahl, 4> zahlen{{
        {&S::m_EinbringBreite, "m_EinbringBreite", "Türbreite", 1000, -1},
        {&S::m_EinbringHoehe, "m_EinbringHoehe", "Raumhöhe", 2000, -1},
        {&S::m_GefaessGruppe, "m_GefaessGruppe", "Behältergruppe", 0, -1},
        {&S::m_GefaessAnzahl, "m_GefaessAnzahl", "Behälteranzahl", 1, -1},
    }};
    static constexpr std::array<typename T::Wert, 2> werte{{
        {&S::m_GefaessInhalt, "m_GefaessInhalt", "Behälterinhalt", V::Integer, 0},
        {&S::m_GefaessArtNr, "m_GefaessArtNr", "GefäßArtNr", V::Leer, 0},
    }};
};

// Cap valves of the vessels: count and article.
struct Kappenventile {
    conValueAdodb m_Zub_KappV_Beh_Anz;
    conValueAdodb m_Zub_KappV_Beh_ArtNr;
};

// One row each: the classes bind the two in either order.
template <class G>
struct KappenventilFelder : Feldtabelle<G> {
    using T = Feldtabelle<G>;
    using V = typename T::Vorgabe;
    using S = Kappenventile;
    static constexpr std::array<typename T::Wert, 1> anzahl{
        {{&S::m_Zub_KappV_Beh_Anz, "m_Zub_KappV_Beh_Anz", "KappenventilBehAnz", V::Integer, 0}}};
    static constexpr std::array<typename T::Wert, 1> artNr{
        {{&S::m_Zub_KappV_Beh_ArtNr, "m_Zub_KappV_Beh_ArtNr", "KappenventilBehArtNr", V::Leer, 0}}};
};

// The results of the vessel calculation with an expansion volume (heating, cooling, solar).
struct Ausdehnungsergebnisse {
    conTextBoxAdodb m_r_af;         // expansion factor, %
    conTextBoxAdodb m_r_pVordruck;  // pre-charge pressure, bar
    conTextBoxAdodb m_r_pend;       // end pressure, bar
    conTextBoxAdodb m_r_vaus;       // expansion volume, l
    conTextBoxAdodb m_r_vauf;       // acceptance volume, l
    conTextBoxAdodb m_r_pfak;       // pressure factor
    conTextBoxAdodb m_r_vges;       // total vessel volume, l
};

// vordruck: factor and pre-charge pressure as heating and cooling store them; volumen: the rest.
template <class G>
struct AusdehnungsergebnisFelder : Feldtabelle<G> {
    using T = Feldtabelle<G>;
    using S = Ausdehnungsergebnisse;
    static constexpr std::array<typename T::Zahl, 2> vordruck{{
        {&S::m_r_af, "m_r_af", "Ausdehnungsfaktor", 0, 2},
        {&S::m_r_pVordruck, "m_r_pVordruck", "Anfangsdruck", 0, 1},
    }};
    static constexpr std::array<typename T::Zahl, 5> volumen{{
        {&S::m_r_pend, "m_r_pend", "Enddruck", 0, 1},
        {&S::m_r_vaus, "m_r_vaus", "Ausdehnungsvolumen", 0, -1},
        {&S::m_r_vauf, "m_r_vauf", "Aufnahmevolumen MAG", 0, -1},
        {&S::m_r_pfak, "m_r_pfak", "Druckfaktor", 0, 2},
        {&S::m_r_vges, "m_r_vges", "Behälter-Gesamtvolumen", 0, -1},
    }};
};

// The outputs of the six heat generators or chillers, kW.
struct Erzeugerleistungen {
    conTextBoxAdodb m_Leist_1;
    conTextBoxAdodb m_Leist_2;
    conTextBoxAdodb m_Leist_3;
    conTextBoxAdodb m_Leist_4;
    conTextBoxAdodb m_Leist_5;
    conTextBoxAdodb m_Leist_6;

    // Output i (1..6); outside 1..6 a write is ignored and a read gives 0.
    int32_t m_Leist_m_value(int16_t Index) const;
    void m_Leist_m_value(int16_t Index, int32_t wert);
    // Total output of the six, kW.
    double Sum_Waermeleistung() const;

protected:
    // Makes m_Leist_m_value known by name.
    void registriereLeistungen(MemberRegister& r);
};

template <class G>
struct ErzeugerleistungFelder : Feldtabelle<G> {
    using T = Feldtabelle<G>;
    using S = Erzeugerleistungen;
    static constexpr std::array<typename T::Zahl, 6> zahlen{{
        {&S::m_Leist_1, "m_Leist_1", "Wärmeerzeuger1", 0, -1},
        {&S::m_Leist_2, "m_Leist_2", "Wärmeerzeuger2", 0, -1},
        {&S::m_Leist_3, "m_Leist_3", "Wärmeerzeuger3", 0, -1},
        {&S::m_Leist_4, "m_Leist_4", "Wärmeerzeuger4", 0, -1},
        {&S::m_Leist_5, "m_Leist_5", "Wärmeerzeuger5", 0, -1},
        {&S::m_Leist_6, "m_Leist_6", "Wärmeerzeuger6", 0, -1},
    }};
};

// Lengths of the distribution pipes by nominal size, m.
struct Rohrlängen {
    conTextBoxAdodb m_LaengeDN20;
    conTextBoxAdodb m_LaengeDN25;
    conTextBoxAdodb m_LaengeDN32;
    conTextBoxAdodb m_LaengeDN40;
    conTextBoxAdodb m_LaengeDN50;
    conTextBoxAdodb m_LaengeDN65;
    conTextBoxAdodb m_LaengeDN80;
    conTextBoxAdodb m_LaengeDN100;
    conTextBoxAdodb m_LaengeDN125;
    conTextBoxAdodb m_LaengeDN150;
    conTextBoxAdodb m_LaengeDN200;
    conTextBoxAdodb m_LaengeDN250;
    conTextBoxAdodb m_LaengeDN300;
    conTextBoxAdodb m_LaengeDN350;
    conTextBoxAdodb m_LaengeDN400;

    // Water in the pipes, l (not rounded).
    double Rohrnetzinhalt() const;
};

template <class G>
struct RohrlängenFelder : Feldtabelle<G> {
    using T = Feldtabelle<G>;
    using S = Rohrlängen;
    static constexpr std::array<typename T::Zahl, 15> zahlen{{
        {&S::m_LaengeDN20, "m_LaengeDN20", "FernleitungDN20", 0, -1},
        {&S::m_LaengeDN25, "m_LaengeDN25", "FernleitungDN25", 0, -1},
        {&S::m_LaengeDN32, "m_LaengeDN32", "FernleitungDN32", 0, -1},
        {&S::m_LaengeDN40, "m_LaengeDN40", "FernleitungDN40", 0, -1},
        {&S::m_LaengeDN50, "m_LaengeDN50", "FernleitungDN50", 0, -1},
        {&S::m_LaengeDN65, "m_LaengeDN65", "FernleitungDN65", 0, -1},
        {&S::m_LaengeDN80, "m_LaengeDN80", "FernleitungDN80", 0, -1},
        {&S::m_LaengeDN100, "m_LaengeDN100", "FernleitungDN100", 0, -1},
        {&S::m_LaengeDN125, "m_LaengeDN125", "FernleitungDN125", 0, -1},
        {&S::m_LaengeDN150, "m_LaengeDN150", "FernleitungDN150", 0, -1},
        {&S::m_LaengeDN200, "m_LaengeDN200", "FernleitungDN200", 0, -1},
        {&S::m_LaengeDN250, "m_LaengeDN250", "FernleitungDN250", 0, -1},
        {&S::m_LaengeDN300, "m_LaengeDN300", "FernleitungDN300", 0, -1},
        {&S::m_LaengeDN350, "m_LaengeDN350", "FernleitungDN350", 0, -1},
        {&S::m_LaengeDN400, "m_LaengeDN400", "FernleitungDN400", 0, -1},
    }};
};

// The pressure-maintenance automat beside the vessels and the kind of diaphragm.
struct Druckhaltungsautomat {
    conOptButtAdodb m_ArtMembran;       // 0 fixed, 1 exchangeable diaphragm
    conOptButtAdodb m_ArtDruckhaltung;  // 0 constant gas cushion, 1 pressure-maintenance automat
    conTextBoxAdodb m_SteuerbehAnzahl;  // control vessels of an automat
    conValueAdodb m_BeistellArtNr;
    conValueAdodb m_KomprPumpeArtNr;
    conValueAdodb m_ZusKomprPumpeArtNr;
    conValueAdodb m_SteuerModulKomp;  // control module of the automat
    conCheckBoxAdodb m_ZusKomprPumpe;
    conCheckBoxAdodb m_Wechselstörschalt;
    conValueAdodb m_ZubehörSteuerung;  // automat accessories as bits
};

template <class G>
struct DruckhaltungsautomatFelder : Feldtabelle<G> {
    using T = Feldtabelle<G>;
    using V = typename T::Vorgabe;
    using S = Druckhaltungsautomat;
    static constexpr std::array<typename T::Option, 2> optionen{{
        {&S::m_ArtMembran, "m_ArtMembran", "FesteMembran", "AustauschMembran"},
        {&S::m_ArtDruckhaltung, "m_ArtDruckhaltung", "KonstGaspolster", "DruckHalteAutom"},
    }};
    static constexpr std::array<typename T::Zahl, 1> zahlen{
        {{&S::m_SteuerbehAnzahl, "m_SteuerbehAnzahl", "SteuerbehAnzahl", 1, -1}}};
    static constexpr std::array<typename T::Flag, 2> flags{{
        {&S::m_ZusKomprPumpe, "m_ZusKomprPumpe", "ZusKomprPumpe"},
        {&S::m_Wechselstörschalt, "m_Wechselstörschalt", "Wechselstörschalt"},
    }};
    static constexpr std::array<typename T::Wert, 5> werte{{
        {&S::m_BeistellArtNr, "m_BeistellArtNr", "BeistellArtNr", V::Leer, 0},
        {&S::m_KomprPumpeArtNr, "m_KomprPumpeArtNr", "KomprPumpeArtNr", V::Leer, 0},
        {&S::m_ZusKomprPumpeArtNr, "m_ZusKomprPumpeArtNr", "ZusKomprPumpeArtNr", V::Leer, 0},
        {&S::m_SteuerModulKomp, "m_SteuerModulKomp", "SteuerModulKomp", V::Integer, 0},
        {&S::m_ZubehörSteuerung, "m_ZubehörSteuerung", "ZubehoerSteuerung", V::Integer, 0},
    }};
};

// The accessories of a closed circuit: make-up with system separator, dirt separators and the
// three venting families (0 absorption or microbubble separators, 1 centrifugal separators,
// 2 air pots) in rows 1..6.
struct Kreislaufzubehör {
    conValueAdodb m_Zub_Nachspeisung;  // kind of make-up
    conValueAdodb m_Zub_Nachspeise_Anz;
    conValueAdodb m_Zub_Nachspeise_ArtNr;
    conValueAdodb m_Zub_Systemtrenner;  // 0 without, 1 with system separator
    conValueAdodb m_Zub_Systemtrenner_ArtNr;
    conValueAdodb m_Zub_Schlamm_Anordnung;
    conValueAdodb m_Zub_SchlammIso;

    // Item lists: outside 1..6 the call throws MemberFehler and nothing is read or written. The
    // venting members take the family first; another family ignores the write and reads "" or 0.
    QString m_Zub_Schlamm_ArtNr_m_value(int16_t Index) const;
    void m_Zub_Schlamm_ArtNr_m_value(int16_t Index, const QString& wert);
    QString m_Zub_SchlammIso_ArtNr_m_value(int16_t Index) const;
    void m_Zub_SchlammIso_ArtNr_m_value(int16_t Index, const QString& wert);
    QString m_Zub_AbsAbsch_ArtNr_m_value(int16_t Index) const;
    void m_Zub_AbsAbsch_ArtNr_m_value(int16_t Index, const QString& wert);
    int16_t m_Zub_AbsAbsch_Anz_m_value(int16_t Index) const;
    void m_Zub_AbsAbsch_Anz_m_value(int16_t Index, int16_t wert);
    QString m_Zub_ZentrAbsch_ArtNr_m_value(int16_t Index) const;
    void m_Zub_ZentrAbsch_ArtNr_m_value(int16_t Index, const QString& wert);
    int16_t m_Zub_ZentrAbsch_Anz_m_value(int16_t Index) const;
    void m_Zub_ZentrAbsch_Anz_m_value(int16_t Index, int16_t wert);
    QString m_Zub_Lufttopf_ArtNr_m_value(int16_t Index) const;
    void m_Zub_Lufttopf_ArtNr_m_value(int16_t Index, const QString& wert);
    int16_t m_Zub_Lufttopf_Anz_m_value(int16_t Index) const;
    void m_Zub_Lufttopf_Anz_m_value(int16_t Index, int16_t wert);
    QString m_Zub_Entlüftung_ArtNr_m_value(int16_t Entlüfterfamilie, int16_t Index) const;
    void m_Zub_Entlüftung_ArtNr_m_value(int16_t Entlüfterfamilie, int16_t Index, const QString& wert);
    int16_t m_Zub_Entlüftung_Anz_m_value(int16_t Entlüfterfamilie, int16_t Index) const;
    void m_Zub_Entlüftung_Anz_m_value(int16_t Entlüfterfamilie, int16_t Index, int16_t wert);

protected:
    using Positionen = std::array<conValueAdodb, 6>;

    // Makes the two venting members known by name (the lists are registered with their binding).
    void registriereEntlüftung(MemberRegister& r);

    Positionen m_Zub_Schlamm_ArtNr;
    Positionen m_Zub_SchlammIso_ArtNr;
    Positionen m_Zub_AbsAbsch_ArtNr;
    Positionen m_Zub_AbsAbsch_Anz;
    Positionen m_Zub_ZentrAbsch_ArtNr;
    Positionen m_Zub_ZentrAbsch_Anz;
    Positionen m_Zub_Lufttopf_ArtNr;
    Positionen m_Zub_Lufttopf_Anz;

private:
    // The venting items of a family: articles or counts; nullptr for another family.
    template <class Self>
    static auto entlüftung(Self& g, int16_t familie, bool artNr) -> decltype(&g.m_Zub_AbsAbsch_ArtNr);

    template <class G>
    friend struct KreislaufzubehörFelder;
};

// nachspeisung and schlamm: values in two runs (heating binds others between them); listen: the
// item lists.
template <class G>
struct KreislaufzubehörFelder : Feldtabelle<G> {
    using T = Feldtabelle<G>;
    using V = typename T::Vorgabe;
    using S = Kreislaufzubehör;
    static constexpr std::array<typename T::Wert, 5> nachspeisung{{
        {&S::m_Zub_Nachspeisung, "m_Zub_Nachspeisung", "Nachspeisung", V::Integer, 0},
        {&S::m_Zub_Nachspeise_Anz, "m_Zub_Nachspeise_Anz", "NachspeiseAnz", V::Integer, 0},
        {&S::m_Zub_Nachspeise_ArtNr, "m_Zub_Nachspeise_ArtNr", "NachspeiseArtNr", V::Leer, 0},
        {&S::m_Zub_Systemtrenner, "m_Zub_Systemtrenner", "Systemtrenner", V::Integer, 1},
        {&S::m_Zub_Systemtrenner_ArtNr, "m_Zub_Systemtrenner_ArtNr", "SystemtrennerArtNr", V::Leer, 0},
    }};
    static constexpr std::array<typename T::Wert, 2> schlamm{{
        {&S::m_Zub_Schlamm_Anordnung, "m_Zub_Schlamm_Anordnung", "SchlammAnordnung", V::Integer, 0},
        {&S::m_Zub_SchlammIso, "m_Zub_SchlammIso", "SchlammabschIso", V::Integer, 1},
    }};
    static constexpr std::array<typename T::Liste, 8> listen{{
        {&S::m_Zub_Schlamm_ArtNr, "m_Zub_Schlamm_ArtNr_m_value", "SchlammabArtNr%1", true},
        {&S::m_Zub_SchlammIso_ArtNr, "m_Zub_SchlammIso_ArtNr_m_value", "SchlammabIsoArtNr%1", true},
        {&S::m_Zub_AbsAbsch_ArtNr, "m_Zub_AbsAbsch_ArtNr_m_value", "AbsorpAbschArtNr%1", true},
        {&S::m_Zub_AbsAbsch_Anz, "m_Zub_AbsAbsch_Anz_m_value", "AbsorpAbschAnz%1", false},
        {&S::m_Zub_ZentrAbsch_ArtNr, "m_Zub_ZentrAbsch_ArtNr_m_value", "ZentrifAbschArtNr%1", true},
        {&S::m_Zub_ZentrAbsch_Anz, "m_Zub_ZentrAbsch_Anz_m_value", "ZentrifAbschAnz%1", false},
        {&S::m_Zub_Lufttopf_ArtNr, "m_Zub_Lufttopf_ArtNr_m_value", "LufttöpfeArtNr%1", true},
        {&S::m_Zub_Lufttopf_Anz, "m_Zub_Lufttopf_Anz_m_value", "LufttöpfeAnz%1", false},
    }};
};

// What heating and cooling plants have alike: the generators, pipe network, results, vessel or
// automat, cap valves and circuit accessories.
struct Kreislaufanlage : Erzeugerleistungen,
                         Rohrlängen,
                         Ausdehnungsergebnisse,
                         Gefäßwahl,
                         Druckhaltungsautomat,
                         Kappenventile,
                         Kreislaufzubehör {};

// The vessel's part of their tables, bound after the plant's own options, numbers and values.
template <class G>
struct KreislaufanlageFelder : Feldtabelle<G> {
    using T = Feldtabelle<G>;
    static constexpr auto optionen = DruckhaltungsautomatFelder<G>::optionen;
    static constexpr auto zahlen =
        T::folge(AusdehnungsergebnisFelder<G>::vordruck, AusdehnungsergebnisFelder<G>::volumen,
                 GefäßwahlFelder<G>::zahlen, DruckhaltungsautomatFelder<G>::zahlen);
    static constexpr auto flags = DruckhaltungsautomatFelder<G>::flags;
    static constexpr auto werte = T::folge(GefäßwahlFelder<G>::werte, DruckhaltungsautomatFelder<G>::werte);
};

}  // namespace Feldgruppen
