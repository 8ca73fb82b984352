#include <gtest/gtest.h>

#include <cerrno>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <array>

#include "base/AllgFunktionen.h"
#include "base/MemberRegister.h"
#include "base/Programmzustand.h"
#include "data/datenbank.h"
#include "design/cooling/GlobDatenKaelte.h"
#include "design/heating/GlobDatenHeizung.h"
#include "design/solar/GlobDatenSolar.h"
#include "design/storage_heater/GlobDatenSpeicher.h"
#include "design/water_pressure/GlobDatenDruck.h"
#include "design/water_pressure/GlobDatenTrinkw.h"
#include "design/rules/Fehlteile.h"
#include "output/schematic/DXFOrderAufbau.h"
#include "output/schematic/Orderdatei.h"
#include "base/Arbeitsdatei.h"
#include "support/Arbeitsdateien.h"
#include "support/Datenobjektdatenbanken.h"
#include "support/MeldungsRecorder.h"
#include "support/QStringAusgabe.h"
#include "support/Schreibfehler.h"
#include "Anlagenwert.h"
#include "support/Testpfade.h"

namespace {

// A data object of any type made of the names its builder reads (the other types' classes are
// filled the same way through their registries where they have the names).
class Testanlage {
public:
    explicit Testanlage(const QString& art) : m_member(QStringLiteral("Testanlage"))
    {
        for (QString name : DXFOrderAufbau::Membernamen(art)) {
            if (name.endsWith(QLatin1String("(i)"))) {
                name.chop(3);
                auto& liste = m_listen[name];
                liste.fill(VbVariant(0));
                m_member.indiziert(name, 1, [&liste](const QList<VbVariant>& i) { return liste.at(static_cast<size_t>(i[0].toLong())); },
                                   [&liste](const QList<VbVariant>& i, const VbVariant& w) { liste[static_cast<size_t>(i[0].toLong())] = w; });
            } else if (name == QLatin1String("DBTabArtikel")) {
                // no article data: the record judges the slots by their blanks alone
                m_member.objekt<datenbank>(name, [] { return nullptr; });
            } else if (name.endsWith(QLatin1String("()"))) {
                name.chop(2);
                VbVariant& w = m_werte[name];
                w = VbVariant(0);
                m_member.methode(name, 0, 0, [&w](const QList<VbVariant>&) { return w; });
            } else {
                VbVariant& w = m_werte[name];
                w = name.contains(QLatin1String("ArtNr")) ? VbVariant(QStringLiteral(" ")) : VbVariant(0);
                m_member.variable(name, w);
            }
        }
    }
    void setze(const Wert& w)
    {
        const QString n = QString::fromUtf8(w.name);
        if (w.index > 0)
            m_listen[n][static_cast<size_t>(w.index)] = w.wert;
        else
            m_werte[n] = w.wert;
    }
    const MemberRegister& member() const { return m_member; }

private:
    MemberRegister m_member;
    std::map<QString, VbVariant> m_werte;
    std::map<QString, std::array<VbVariant, 7>> m_listen;
};

QString dxfText(const QString& artNr)
{
    static const QHash<QString, QString> texte{
        {"V-50", "Gefäß 50 l"}, {"V-80", "Gefäß 80 l, 10 bar"}, {"ST-9", "Steuergerät K"}, {"K-9", "Kompressor"},
        {"KZ-9", "Zusatzkompressor"}, {"B-9", "Beistellgefäß"}, {"N-1", "Nachspeisung"}, {"ENA-1", "Nachspeiseautomat"},
        {"VB-1", "Vorlagebehälter"}, {"VE-1", "Einzelgefäß"}, {"VBE-1", "Einzelvorlage"}, {"AS-1", "Abscheider\tzentral"},
        {"AS-150", "SA 150"}, {"AS-600", "SA 600"}, {"CR-1", "Gefäß\r\n[ENDE]"}, {"SV-32", "DN 32"}, {"SV-20", "DN 20"},
        {"ET-50", "DN 50"}};
    return texte.value(artNr);
}

// Lines written as "block|symbol|text|" with | for TAB.
QStringList zeilen(const QStringList& mitStrich)
{
    QStringList r;
    for (QString z : mitStrich)
        r << z.replace(u'|', u'\t');
    return r;
}

struct Fall {
    const char* name;
    QList<Wert> werte;
    QStringList erwartet;  // from key 5 on
};

// Two boilers of 150 and 400 kW entered one by one, direct heating, minimum pressure limiter
// choice, two plain vessels of group 1, the vessels' and the generators' cap valves and collector
// line (articles without a DXF text).
const QList<Wert> zweiKessel{{"m_Zub_KappV_Beh_Anz", 2}, {"m_Zub_KappV_Beh_ArtNr", "KV-1"},{"m_Leist_m_value", 150, 1}, {"m_Leist_m_value", 400, 2}, {"m_Zub_WMangelSichArt", 3},
                             {"m_GefaessGruppe", 1}, {"m_GefaessAnzahl", 2}, {"m_GefaessArtNr", "V-50"},
                             {"m_Zub_KappV_Erz_ArtNr_m_value", "KE-1", 1}, {"m_Zub_KappV_Erz_ArtNr_m_value", "KE-1", 2},
                             {"m_Zub_Sammelleit_DN", 32}};
// One boiler entered as a total of 100 kW with its valve (an article without a DXF text), nothing else.
const QList<Wert> einKessel{{"m_Leist_ges", 100.0}, {"m_Zub_SichVentil_ArtNr_m_value", "SV-1", 1}};
const QStringList einKesselZeilen{"1|Kessel.dxf|100 kW| |", "1|NoKappv.dxf|", "2|Entlueft_NO.dxf|", "2|AnbindOhneENA.dxf|",
                                  "2|As_NO.dxf|"};

// Each case's design ordered the vessels' cap valves, one to each vessel of a group that takes
// them (the fixture's article data give each group one), unless it says otherwise.
const QList<Wert> kappenBestellt{{"m_Zub_KappV_Beh_Anz", 1}, {"m_Zub_KappV_Beh_ArtNr", "KV-1"}};

QList<Wert> mit(QList<Wert> basis, const QList<Wert>& dazu) { return basis << dazu; }
QStringList nach(const QStringList& kopf, const QStringList& basis, const QStringList& rest) { return kopf + basis + rest; }

const QList<Fall>& Heizungsfälle()
{
    // (no valve designed: each generator's note beside it, and the trap it would size above 300 kW
    // drawn with its own)
    static const QStringList zweiKesselZeilen{"1|Kessel.dxf|150 kW| |", "1|SVfehlt.dxf|", "2|Kessel.dxf|400 kW| |", "2|SVfehlt.dxf|",
                                              "2|Entspato.dxf| |", "2|ETfehlt.dxf|", "1|Mindrube.dxf|",
                                              "2|Wasmansi.dxf|", "2|Maxdrube.dxf|", "1|Kappenv.dxf|", "2|Kappenv.dxf|",
                                              "3|Entlueft_NO.dxf|", "3|AnbindOhneENA.dxf|", "3|As_NO.dxf|",
                                              "100|Pravon.dxf|", "101|Pravon.dxf|"};
    static const QList<Fall> fälle{
        {"zwei Kessel einzeln", zweiKessel, QStringList{"5=2 Stck Gefäß 50 l", "[OBJEKT]"} + zweiKesselZeilen},
        {"Lücke zwischen den Erzeugern",
         {{"m_Leist_m_value", 150, 1}, {"m_Leist_m_value", 400, 3}, {"m_Zub_WMangelSichArt", 3}, {"m_GefaessGruppe", 1},
          {"m_GefaessAnzahl", 2}, {"m_GefaessArtNr", "V-50"}, {"m_Zub_KappV_Erz_ArtNr_m_value", "KE-1", 1},
          {"m_Zub_KappV_Erz_ArtNr_m_value", "KE-1", 3}, {"m_Zub_Sammelleit_DN", 32}},
         QStringList{"5=2 Stck Gefäß 50 l", "[OBJEKT]"} + zweiKesselZeilen},
        {"Gesamtleistung",
         {{"m_Leist_ges", 550.5}, {"m_Zub_WMangelSichArt", 3}, {"m_GefaessGruppe", 1}, {"m_GefaessAnzahl", 2},
          {"m_GefaessArtNr", "V-50"}},
         {"5=2 Stck Gefäß 50 l", "[OBJEKT]", "1|Kessel.dxf|550,5 kW| |", "1|SVfehlt.dxf|", "1|Entspato.dxf| |", "1|ETfehlt.dxf|", "1|Wasmansi.dxf|", "1|Maxdrube.dxf|",
          "1|NoKappv.dxf|", "2|Entlueft_NO.dxf|", "2|AnbindOhneENA.dxf|", "2|As_NO.dxf|", "100|Pravon.dxf|",
          "101|Pravon.dxf|"}},
        {"Kompressorautomat Gruppe 9",
         mit(einKessel, {{"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 9}, {"m_SteuerbehAnzahl", 2}, {"m_GefaessAnzahl", 5},
                         {"m_GefaessArtNr", "ST-9"}, {"m_KomprPumpeArtNr", "K-9"}, {"m_ZusKomprPumpeArtNr", "KZ-9"},
                         {"m_BeistellArtNr", "B-9"}, {"m_Zub_Nachspeisung", 1}, {"m_Zub_Nachspeise_Anz", 1},
                         {"m_Zub_Nachspeise_ArtNr", "N-1"}}),
         nach({"5=1 Stck Nachspeisung, 2 Stck Steuergerät K, 2 Stck Kompressor, 1 Stck Zusatzkompressor, "
               "3 Stck Beistellgefäß",
               "[OBJEKT]"},
              einKesselZeilen,
              {"100|Mkbeil.dxf|", "101|Mk.dxf|", "102|Mkbeir.dxf|", "103|Mkbeil.dxf|", "104|Mk.dxf|", "101|Sta.dxf|"})},
        {"Pumpenautomat Gruppe 11 ohne Systemtrenner-Symbol",
         mit(einKessel, {{"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 11}, {"m_SteuerModulKomp", 2},
                         {"m_SteuerbehAnzahl", 1}, {"m_GefaessAnzahl", 2}, {"m_BeistellArtNr", "B-9"}, {"m_Zub_Systemtrenner", 1},
                         {"m_Zub_Nachspeisung", 1}}),
         nach({"5=1 Stck Beistellgefäß", "[OBJEKT]"}, einKesselZeilen, {"100|Mpbeistl.dxf|", "101|Mp2_ohneKV.dxf|", "101|MAGAfehlt.dxf|", "101|Stamp_ohneArtikel.dxf|"})},
        {"Pumpenautomat Gruppe 14 mit Systemtrenner",
         {{"m_Leist_ges", 100.0}, {"m_Zub_SichVentil_ArtNr_m_value", "SV-1", 1}, {"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 14}, {"m_SteuerbehAnzahl", 1},
          {"m_GefaessAnzahl", 1}, {"m_Zub_Systemtrenner", 1}, {"m_Zub_Systemtrenner_ArtNr", "ST-1"}, {"m_Zub_Nachspeisung", 2}, {"m_Zub_Nachspeise_Anz", 1}},
         {"5=", "[OBJEKT]", "1|Kessel.dxf|100 kW| |", "1|NoKappv.dxf|", "2|Entlueft_NO.dxf|", "2|AnbindOhneENA.dxf|",
          "2|As_NO.dxf|", "100|Kelmat_ohneKV.dxf|", "100|Systemtr.dxf|", "100|MAGAfehlt.dxf|", "100|Pa_ohneArtikel.dxf|"}},
        {"Automat Gruppe 60 mit zwei Beistellgefäßen",
         {{"m_Leist_ges", 100.0}, {"m_Zub_SichVentil_ArtNr_m_value", "SV-1", 1}, {"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 60}, {"m_SteuerbehAnzahl", 1},
          {"m_GefaessAnzahl", 3}, {"m_BeistellArtNr", "B-9"}, {"m_Zub_Nachspeisung", 2}},
         {"5=2 Stck Beistellgefäß", "[OBJEKT]", "1|Kessel.dxf|100 kW| |", "1|NoKappv.dxf|", "2|Entlueft_NO.dxf|", "2|AnbindOhneENA.dxf|",
          "2|As_NO.dxf|", "100|Pumbrix_ohneKV.dxf|", "100|MAGAfehlt.dxf|", "101|PumBei1.dxf|", "102|PumBei2.dxf|", "100|Pa_ohneArtikel.dxf|"}},
        {"Nachspeisung Pumpenausführung am Gefäß",
         mit(einKessel, {{"m_GefaessGruppe", 7}, {"m_GefaessInhalt", 80}, {"m_GefaessAnzahl", 1},
                         {"m_Zub_Nachspeisung", 2}, {"m_Zub_Nachspeise_Anz", 1}, {"m_Zub_Nachspeise_ArtNr", "N-1"}}),
         nach({"5=1 Stck Nachspeisung", "[OBJEKT]"}, einKesselZeilen, {"100|M80_ohneKV.dxf|", "100|MAGfehlt.dxf|", "100|Pm.dxf|"})},
        {"Nachspeiseautomat",
         mit(einKessel, {{"m_GefaessGruppe", 1}, {"m_GefaessAnzahl", 1}, {"m_GefaessArtNr", "V-50"},
                         {"m_Zub_Nachspeisung", 3}, {"m_Zub_Nachspeise_Anz", 1}, {"m_Zub_Nachspeise_ArtNr", "ENA-1"},
                         {"m_Zub_Systemtrenner", 1}, {"m_Zub_Systemtrenner_ArtNr", "ST-1"}}),
         {"5=1 Stck Gefäß 50 l, 1 Stck Nachspeiseautomat", "[OBJEKT]", "1|Kessel.dxf|100 kW| |", "1|NoKappv.dxf|",
          "2|Entlueft_NO.dxf|", "2|As_NO.dxf|", "100|Pravon.dxf|", "101|ENA_ohneVB.dxf|Nachspeiseautomat|"}},
        // several automats drawn once with their count; no separator where none was chosen
        {"Nachspeiseautomaten ohne Systemtrenner an der Vorlage",
         mit(einKessel, {{"m_GefaessGruppe", 1}, {"m_GefaessAnzahl", 1}, {"m_Zub_Vorlagebeh_ArtNr", "VB-1"},
                         {"m_Zub_Nachspeisung", 3}, {"m_Zub_Nachspeise_Anz", 4}, {"m_Zub_Nachspeise_ArtNr", "ENA-1"},
                         {"m_Zub_Systemtrenner", 0}, {"m_Zub_Systemtrenner_ArtNr", "17096"}}),
         {"5=1 Stck Vorlagebehälter, 4 Stck Nachspeiseautomat", "[OBJEKT]", "1|Kessel.dxf|100 kW| |", "1|NoKappv.dxf|",
          "2|Entlueft_NO.dxf|", "2|As_NO.dxf|", "100|Pravon_ohneKV.dxf|", "100|MAGfehlt.dxf|", "101|VB_mitENA.dxf|",
          "102|ENA_fuerVB_ohneST.dxf|Nachspeiseautomat|4 x|"}},
        // each generator's valves drawn once with their size and count, its traps with the
        // valves' count; a valve without a text of its own keeps its count in its field
        {"Sicherheitsventile und Entspannungstöpfe je Erzeuger",
         mit(zweiKessel, {{"m_Zub_SichVentil_ArtNr_m_value", "SV-32", 1}, {"m_Zub_SichVentil_Anz_m_value", 2, 1},
                          {"m_Zub_EntspGefäß_ArtNr_m_value", "ET-50", 1}, {"m_Zub_SichVentil_ArtNr_m_value", "SV-X", 2},
                          {"m_Zub_SichVentil_Anz_m_value", 2, 2}, {"m_Zub_EntspGefäß_ArtNr_m_value", "ET-X", 2}}),
         {"5=2 Stck Gefäß 50 l", "[OBJEKT]", "1|Kessel.dxf|150 kW|DN 32|2 x|", "2|Kessel.dxf|400 kW| |2 x|",
          "1|Entspato.dxf|DN 50|2 x|", "2|Entspato.dxf| |2 x|", "1|Mindrube.dxf|", "2|Wasmansi.dxf|", "2|Maxdrube.dxf|",
          "1|Kappenv.dxf|", "2|Kappenv.dxf|", "3|Entlueft_NO.dxf|", "3|AnbindOhneENA.dxf|", "3|As_NO.dxf|",
          "100|Pravon.dxf|", "101|Pravon.dxf|"}},
        {"Gruppe ohne Symbol",
         mit(einKessel, {{"m_GefaessGruppe", 6}, {"m_GefaessAnzahl", 2}}),
         nach({"5=", "[OBJEKT]"}, einKesselZeilen, {"100||", "100|MAGfehlt.dxf|", "101||"})},
        {"indirekt, Einzelabsicherung, Vorlage, Entlüftung, zentraler Abscheider",
         {{"m_Beheiz", 1}, {"m_Anlage", 1}, {"m_Sicherung", 1}, {"m_Leist_m_value", 200, 1}, {"m_Leist_m_value", 350, 2},
          {"m_Zub_WMangelSichArt", 1}, {"m_Zub_EntspGefäß_ArtNr_m_value", "E-1", 2},
          {"m_Einzel_GefässArtNr_m_value", "VE-1", 1}, {"m_Zub_VorlBehEinz_ArtNr_m_value", "VBE-1", 1},
          {"m_Einzel_GefässArtNr_m_value", "VE-1", 2}, {"m_Zub_Vorlagebeh_ArtNr", "VB-1"},
          {"m_Zub_Lufttopf_Anz_m_value", 1, 4}, {"m_Zub_Lufttopf_ArtNr_m_value", "LT-1", 4}, {"m_Zub_Schlamm_Anordnung", 1},
          {"m_Zub_Schlamm_ArtNr_m_value", "AS-1", 1},
          {"m_GefaessGruppe", 2}, {"m_GefaessAnzahl", 1}, {"m_Zub_Sammelleit_DN", 32}},
         {"5=1 Stck Vorlagebehälter", "[OBJEKT]", "1|Waermeta.dxf|200 kW| |", "1|SVfehlt.dxf|", "2|Waermeta.dxf|350 kW| |",
          "2|SVfehlt.dxf|", "2|Entspato.dxf| |",
          "1|Wasmansi.dxf|", "2|Wasmansi.dxf|", "1|Kseinvb.dxf|Einzelvorlage|Einzelgefäß|",
          "2|Kseinabs.dxf|Einzelgefäß|", "1|NoKappv.dxf|", "2|NoKappv.dxf|", "3|Entlueft.dxf|",
          "3|AnbindOhneENA.dxf|", "3|As.dxf|Abscheider zentral|", "100|Sirtova_ohneKV.dxf|", "100|MAGfehlt.dxf|", "101|VB_ohneENA.dxf|"}},
        // (separators per generator kept from a design with generator outputs: the plant given
        // by its whole output alone has no generator to call for one)
        {"Vorlage mit Nachspeiseautomat, Abscheider je Erzeuger ohne Erzeugerleistung",
         mit(einKessel, {{"m_GefaessGruppe", 1}, {"m_GefaessAnzahl", 1}, {"m_Zub_Vorlagebeh_ArtNr", "VB-1"},
                         {"m_Zub_Nachspeisung", 3}, {"m_Zub_Schlamm_Anordnung", 2}, {"m_Zub_Schlamm_ArtNr_m_value", "AS-1", 1},
                         {"m_Zub_Systemtrenner", 1}, {"m_Zub_Systemtrenner_ArtNr", "ST-1"}}),
         {"5=1 Stck Vorlagebehälter", "[OBJEKT]", "1|Kessel.dxf|100 kW| |", "1|NoKappv.dxf|", "2|Entlueft_NO.dxf|",
          "2|As_NO.dxf|", "100|Pravon_ohneKV.dxf|", "100|MAGfehlt.dxf|", "101|VB_mitENA.dxf|",
          "102|ENA_fuerVB_ohneArtikel.dxf|"}},
        // each generator's separator of its own size in its own return, one without an article
        // unlabelled; a generator whose own vessel was not designed gets the note, no line
        {"Abscheider je Erzeuger verschieden groß, Einzelgefäß nicht ausgelegt",
         {{"m_Leist_m_value", 100, 1}, {"m_Leist_m_value", 600, 2}, {"m_Leist_m_value", 150, 3}, {"m_Sicherung", 1},
          {"m_Einzel_GefässArtNr_m_value", "VE-1", 1}, {"m_Zub_VorlBehEinz_ArtNr_m_value", "VBE-1", 2},
          {"m_Zub_Schlamm_Anordnung", 2}, {"m_Zub_Schlamm_ArtNr_m_value", "AS-150", 1},
          {"m_Zub_Schlamm_ArtNr_m_value", "AS-600", 2}, {"m_Zub_Sammelleit_DN", 32}},
         {"5=", "[OBJEKT]", "1|Kessel.dxf|100 kW| |", "1|SVfehlt.dxf|", "2|Kessel.dxf|600 kW| |", "2|SVfehlt.dxf|",
          "3|Kessel.dxf|150 kW| |", "3|SVfehlt.dxf|", "2|Entspato.dxf| |", "2|ETfehlt.dxf|", "2|Maxdrube.dxf|",
          "1|Kseinabs.dxf|Einzelgefäß|", "2|Kseinfehlt.dxf|", "3|Kseinfehlt.dxf|", "1|NoKappv.dxf|", "2|NoKappv.dxf|",
          "3|NoKappv.dxf|", "4|Entlueft_NO.dxf|", "4|AnbindOhneENA.dxf|", "1|AsErz.dxf|SA 150|", "2|AsErz.dxf|SA 600|",
          "3|AsErz.dxf||", "3|AsErzfehlt.dxf|", "4|As_NO.dxf|"}},
        // The lower row: each device a symbol of its own while all fit with their labels at a
        // legible size (seven blocks), otherwise each kind once with its count; nothing left out.
        {"sieben Gefäße, jedes gezeichnet", mit(einKessel, {{"m_GefaessGruppe", 1}, {"m_GefaessAnzahl", 7}}),
         nach({"5=", "[OBJEKT]"}, einKesselZeilen,
              {"100|Pravon_ohneKV.dxf|", "100|MAGfehlt.dxf|", "101|Pravon_ohneKV.dxf|", "102|Pravon_ohneKV.dxf|", "103|Pravon_ohneKV.dxf|", "104|Pravon_ohneKV.dxf|",
               "105|Pravon_ohneKV.dxf|", "106|Pravon_ohneKV.dxf|"})},
        // modular units with their separators, whose names are wider than a block: side by side
        // only once, with their count; parted by add-on vessels each on its own
        {"drei Modulautomaten mit Systemtrenner, ein Beistellgefäß",
         mit(einKessel, {{"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 14}, {"m_SteuerbehAnzahl", 3}, {"m_GefaessAnzahl", 4},
                         {"m_BeistellArtNr", "B-9"}, {"m_Zub_Systemtrenner", 1}, {"m_Zub_Systemtrenner_ArtNr", "ST-1"}, {"m_Zub_Nachspeise_Anz", 3}}),
         nach({"5=1 Stck Beistellgefäß", "[OBJEKT]"}, einKesselZeilen, {"100|Kelmatbl.dxf|", "101|Kelmat_ohneKV.dxf|3 x|", "101|Systemtr.dxf|", "101|MAGAfehlt.dxf|"})},
        {"zwei Modulautomaten mit Systemtrenner, zwei Beistellgefäße",
         mit(einKessel, {{"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 14}, {"m_SteuerbehAnzahl", 2}, {"m_GefaessAnzahl", 4},
                         {"m_BeistellArtNr", "B-9"}, {"m_Zub_Systemtrenner", 1}, {"m_Zub_Systemtrenner_ArtNr", "ST-1"}, {"m_Zub_Nachspeise_Anz", 2}}),
         nach({"5=2 Stck Beistellgefäß", "[OBJEKT]"}, einKesselZeilen,
              {"100|Kelmatbl.dxf|", "101|Kelmat_ohneKV.dxf|", "101|Systemtr.dxf|", "101|MAGAfehlt.dxf|", "102|Kelmatbl.dxf|", "103|Kelmat_ohneKV.dxf|",
               "103|Systemtr.dxf|"})},
        {"acht Gefäße einmal mit Anzahl", mit(einKessel, {{"m_GefaessGruppe", 1}, {"m_GefaessAnzahl", 8}}),
         nach({"5=", "[OBJEKT]"}, einKesselZeilen, {"100|Pravon_ohneKV.dxf|8 x|", "100|MAGfehlt.dxf|"})},
        {"zwanzig Gefäße einmal mit Anzahl", mit(einKessel, {{"m_GefaessGruppe", 1}, {"m_GefaessAnzahl", 20}}),
         nach({"5=", "[OBJEKT]"}, einKesselZeilen, {"100|Pravon_ohneKV.dxf|20 x|", "100|MAGfehlt.dxf|"})},
        {"acht Gefäße, Vorlagebehälter und Nachspeiseautomaten",
         mit(einKessel, {{"m_GefaessGruppe", 1}, {"m_GefaessAnzahl", 8}, {"m_Zub_Vorlagebeh_ArtNr", "VB-1"},
                         {"m_Zub_Nachspeisung", 3}, {"m_Zub_Nachspeise_Anz", 4}, {"m_Zub_Nachspeise_ArtNr", "ENA-1"},
                         {"m_Zub_Systemtrenner", 1}, {"m_Zub_Systemtrenner_ArtNr", "ST-1"}}),
         {"5=1 Stck Vorlagebehälter, 4 Stck Nachspeiseautomat", "[OBJEKT]", "1|Kessel.dxf|100 kW| |", "1|NoKappv.dxf|",
          "2|Entlueft_NO.dxf|", "2|As_NO.dxf|", "100|Pravon_ohneKV.dxf|8 x|", "100|MAGfehlt.dxf|", "101|VB_mitENA.dxf|",
          "102|ENA_fuerVB.dxf|Nachspeiseautomat|4 x|"}},
        {"Kompressorautomat, zwei Einheiten zwischen vier Beistellgefäßen",
         mit(einKessel, {{"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 9}, {"m_SteuerbehAnzahl", 2}, {"m_GefaessAnzahl", 6},
                         {"m_BeistellArtNr", "B-9"}}),
         nach({"5=4 Stck Beistellgefäß", "[OBJEKT]"}, einKesselZeilen,
              {"100|Mkbeil.dxf|", "101|Mk_ohneKV.dxf|", "101|MAGAfehlt.dxf|", "102|Mkbeir.dxf|", "103|Mkbeil.dxf|", "104|Mk_ohneKV.dxf|", "105|Mkbeir.dxf|"})},
        {"Kompressorautomat, drei Einheiten und sechs Beistellgefäße",
         mit(einKessel, {{"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 9}, {"m_SteuerbehAnzahl", 3}, {"m_GefaessAnzahl", 9},
                         {"m_BeistellArtNr", "B-9"}}),
         nach({"5=6 Stck Beistellgefäß", "[OBJEKT]"}, einKesselZeilen, {"100|Mkbeil.dxf|6 x|", "101|Mk_ohneKV.dxf|3 x|", "101|MAGAfehlt.dxf|"})},
        {"Kompressorautomat, drei Einheiten und siebzehn Beistellgefäße",
         mit(einKessel, {{"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 9}, {"m_SteuerbehAnzahl", 3}, {"m_GefaessAnzahl", 20},
                         {"m_BeistellArtNr", "B-9"}}),
         nach({"5=17 Stck Beistellgefäß", "[OBJEKT]"}, einKesselZeilen, {"100|Mkbeil.dxf|17 x|", "101|Mk_ohneKV.dxf|3 x|", "101|MAGAfehlt.dxf|"})},
        // add-on vessels the design could not provide: one in their place with their count, and
        // the note below the count; one alone without a count
        {"Beistellgefäße nicht ausgelegt",
         mit(einKessel, {{"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 9}, {"m_SteuerbehAnzahl", 2}, {"m_GefaessAnzahl", 5},
                         {"m_BeistellArtNr", " "}}),
         nach({"5=", "[OBJEKT]"}, einKesselZeilen,
              {"100|Beistell_ohneKV.dxf|3 x|", "100|BBfehlt.dxf|", "101|Mk_ohneKV.dxf|", "101|MAGAfehlt.dxf|", "102|Mk_ohneKV.dxf|"})},
        {"ein Beistellgefäß nicht ausgelegt",
         mit(einKessel, {{"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 9}, {"m_SteuerbehAnzahl", 2}, {"m_GefaessAnzahl", 3},
                         {"m_BeistellArtNr", " "}}),
         nach({"5=", "[OBJEKT]"}, einKesselZeilen,
              {"100|Beistell_ohneKV.dxf|", "100|BBfehlt.dxf|", "101|Mk_ohneKV.dxf|", "101|MAGAfehlt.dxf|", "102|Mk_ohneKV.dxf|"})},
        {"Modulautomaten mit Systemtrennern, ihre Nachspeisung am Automaten",
         mit(einKessel, {{"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 14}, {"m_SteuerModulKomp", 1}, {"m_SteuerbehAnzahl", 2},
                         {"m_GefaessAnzahl", 19}, {"m_BeistellArtNr", "B-9"}, {"m_Zub_Systemtrenner", 1}, {"m_Zub_Systemtrenner_ArtNr", "ST-1"}, {"m_Zub_Nachspeisung", 1},
                         {"m_Zub_Nachspeise_Anz", 2}}),
         {"5=17 Stck Beistellgefäß", "[OBJEKT]", "1|Kessel.dxf|100 kW| |", "1|NoKappv.dxf|", "2|Entlueft_NO.dxf|", "2|AnbindOhneENA.dxf|",
          "2|As_NO.dxf|", "100|Kelmatbl.dxf|17 x|", "101|Kelmat2_ohneKV.dxf|2 x|", "101|Systemtr.dxf|", "101|MAGAfehlt.dxf|", "101|Sta_ohneArtikel.dxf|"}},
        {"Nachspeiseautomat mit fünf Beistellgefäßen",
         mit(einKessel, {{"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 60}, {"m_SteuerbehAnzahl", 1}, {"m_GefaessAnzahl", 6},
                         {"m_BeistellArtNr", "B-9"}}),
         {"5=5 Stck Beistellgefäß", "[OBJEKT]", "1|Kessel.dxf|100 kW| |", "1|NoKappv.dxf|", "2|Entlueft_NO.dxf|", "2|AnbindOhneENA.dxf|",
          "2|As_NO.dxf|", "100|Pumbrix_ohneKV.dxf|", "100|MAGAfehlt.dxf|", "101|PumBei1.dxf|", "102|PumBei2.dxf|", "103|PumBei1.dxf|",
          "104|PumBei2.dxf|", "105|PumBei1.dxf|"}},
        {"Nachspeiseautomat mit neunzehn Beistellgefäßen",
         mit(einKessel, {{"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 61}, {"m_SteuerbehAnzahl", 1}, {"m_GefaessAnzahl", 20},
                         {"m_BeistellArtNr", "B-9"}}),
         {"5=19 Stck Beistellgefäß", "[OBJEKT]", "1|Kessel.dxf|100 kW| |", "1|NoKappv.dxf|", "2|Entlueft_NO.dxf|", "2|AnbindOhneENA.dxf|",
          "2|As_NO.dxf|", "100|Pumbrix_ohneKV.dxf|", "100|MAGAfehlt.dxf|", "101|PumBei1.dxf|19 x|"}},
    };
    return fälle;
}

class Schaltschema : public ::testing::Test {
protected:
    void SetUp() override
    {
        zustandZuruecksetzen();
        db = std::make_unique<Datenobjektdatenbanken>();
        // Every article the heating cases choose is in the article data (most without a DXF text),
        // so that only a blank slot is missing there.
        QSet<QString> nummern{QStringLiteral("KV-1")};
        for (const Fall& f : Heizungsfälle())
            for (const Wert& w : f.werte)
                if (QString::fromUtf8(w.name).contains(QLatin1String("ArtNr")) && !w.wert.toString().trimmed().isEmpty())
                    nummern.insert(w.wert.toString());
        // (each group of vessels with a cap valve each)
        QStringList zeilen{QStringLiteral("CREATE TABLE [Gruppen MAG] (Gruppe INTEGER, AnzahlAbsperrventile INTEGER)")};
        for (int g : {1, 2, 3, 4, 5, 7, 8, 9, 11, 14, 15, 17, 18, 19, 21, 25, 26, 27, 30, 31, 32, 70, 74})
            zeilen << QStringLiteral("INSERT INTO [Gruppen MAG] VALUES (%1, 1)").arg(g);
        for (const QString& nr : nummern)
            zeilen << QStringLiteral("INSERT INTO ARTIKEL VALUES ('%1', 'Artikel %1', '', 1.0, NULL)").arg(nr)
                   << QStringLiteral("INSERT INTO Artikel_Zusatz VALUES ('%1', NULL)").arg(nr);
        ASSERT_TRUE(db->artikel().ausfuehren(zeilen));
        zustand().aktProjektnummer = QStringLiteral("S-1");
        zustand().Datenpfad = ordner.path();
        zustand().Installationspfad = installation.path();
        // The work files of this test apart from those of other runs.
        ASSERT_TRUE(QDir(ordner.path()).mkdir(QStringLiteral("tmp")));
        zustand().TempOrdner = ordner.filePath(QStringLiteral("tmp"));
    }
    void TearDown() override
    {
        DXFOrderAufbau::SetzeErzeuger({});
        zustandZuruecksetzen();
    }
    // Articles of the numbers in the article data, without a DXF text.
    static bool artikel(std::initializer_list<const char*> nummern, Datenobjektdatenbanken& db)
    {
        QStringList zeilen;
        for (const char* nr : nummern)
            zeilen << QStringLiteral("INSERT INTO ARTIKEL VALUES ('%1', 'Artikel %1', '', 1.0, NULL)").arg(nr)
                   << QStringLiteral("INSERT INTO Artikel_Zusatz VALUES ('%1', NULL)").arg(nr);
        return db.artikel().ausfuehren(zeilen);
    }
    // The lower row of a heating's drawing: block and symbol of each of its lines.
    static QStringList untereReihe(const GlobDaten& h)
    {
        QStringList unten;
        for (const QString& z : DXFOrderAufbau::Objekte(QStringLiteral("He"), h.Member(), dxfText))
            if (z.section(u'\t', 0, 0).toInt() >= 100)
                unten << z.section(u'\t', 0, 1);
        return unten;
    }
    // Each block of the lower row of a drawing with the symbols in it.
    static QMap<int, QStringList> untereBlöcke(const QString& art, const MemberRegister& daten)
    {
        QMap<int, QStringList> blöcke;
        for (const QString& z : DXFOrderAufbau::Objekte(art, daten, dxfText))
            if (const int block = z.section(u'\t', 0, 0).toInt(); block >= 100)
                blöcke[block] << z.section(u'\t', 1, 1);
        return blöcke;
    }
    // The last of those blocks with a symbol whose name begins so; -1 for none.
    static int blockMit(const QMap<int, QStringList>& blöcke, const char* anfang)
    {
        int gefunden = -1;
        for (auto b = blöcke.begin(); b != blöcke.end(); ++b)
            for (const QString& symbol : b.value())
                if (symbol.startsWith(QLatin1String(anfang)))
                    gefunden = b.key();
        return gefunden;
    }
    // The order file the builder wrote, read as the drawing reads it.
    static QByteArray inhalt(const DXFOrderAufbau& aufbau)
    {
        QByteArray b;
        if (aufbau.Order())
            aufbau.Order()->lies(b, Orderdatei::MaxDateigroesse);
        return b;
    }
    // A designed heating project stored in the project's row.
    void speichereHeizung(const QList<Wert>& werte, bool ausgelegt = true)
    {
        GlobDatenHeizung h;
        ASSERT_EQ(h.Init(), 0);
        for (const Wert& w : werte)
            Schreibe(h, w);
        h.schreibe(QStringLiteral("m_IstBerechnet"), true);
        h.schreibe(QStringLiteral("m_IstAusgelegt"), ausgelegt);
    }

    MeldungsRecorder meldungen;
    QTemporaryDir ordner;
    QTemporaryDir installation;  // the shipped symbol library lies apart from the user's files
    std::unique_ptr<Datenobjektdatenbanken> db;
};

}  // namespace

TEST_F(Schaltschema, HeizungMitDerEchtenDatenklasse)
{
    for (const Fall& f : Heizungsfälle()) {
        SCOPED_TRACE(f.name);
        GlobDatenHeizung h;
        for (const Wert& w : kappenBestellt + f.werte)
            Schreibe(h, w);
        EXPECT_EQ(DXFOrderAufbau::Objekte(QStringLiteral("He"), h.Member(), dxfText), zeilen(f.erwartet));
        h.m_TerminateMitUpdate = false;
    }
}

TEST_F(Schaltschema, HostSonderfallZeichnetGruppe25)
{
    zustand().AktProjektArtErstellung = 1;
    GlobDatenHeizung h;
    for (const Wert& w : QList<Wert>{{"m_Leist_ges", 100.0}, {"m_Leist_m_value", 100, 1},
                                     {"m_Einzel_BehGesVol_m_value", 20, 1}, {"m_r_vges", 10}, {"m_GefaessGruppe", 8}})
        Schreibe(h, w);
    const QStringList z = DXFOrderAufbau::Objekte(QStringLiteral("He"), h.Member(), dxfText);
    EXPECT_EQ(z.mid(z.size() - 1), zeilen({"100|Pravon.dxf|"}));
    h.schreibe(QStringLiteral("m_r_vges"), 30);  // more than the boilers hold: no vessel line
    EXPECT_EQ(DXFOrderAufbau::Objekte(QStringLiteral("He"), h.Member(), dxfText).last(), QStringLiteral("2\tAs_NO.dxf\t"));
    h.m_TerminateMitUpdate = false;
}

TEST_F(Schaltschema, AndereAnlagentypen)
{
    const QList<std::tuple<const char*, QString, QList<Wert>, QStringList>> fälle{
        {"Kälte einzeln mit Pumpenautomat", QStringLiteral("Kü"),
         {{"Sum_Waermeleistung", 150.0}, {"m_Leist_m_value", 100, 1}, {"m_Leist_m_value", 50, 3}, {"m_ArtDruckhaltung", 1},
          {"m_GefaessGruppe", 11}, {"m_SteuerModulKomp", 2}, {"m_SteuerbehAnzahl", 1}, {"m_GefaessAnzahl", 2},
          {"m_BeistellArtNr", "B-9"}, {"m_Zub_Nachspeisung", 2}, {"m_Zub_Schlamm_Anordnung", 1},
          {"m_Zub_Schlamm_ArtNr_m_value", "AS-1", 1}, {"m_Zub_ZentrAbsch_Anz_m_value", 1, 1},
          {"m_Zub_ZentrAbsch_ArtNr_m_value", "ZA-1", 1}, {"m_Zub_SichVentil_ArtNr", "SV-20"},
          {"m_Zub_SichVentil_Anz", 1}},
         // the plant's one valve at the first chiller
         {"5=1 Stck Beistellgefäß", "[OBJEKT]", "1|Kaeltema.dxf|100 kW|DN 20|", "2|Kaeltema_ohneSV.dxf|50 kW|", "1|NoKappv.dxf|", "2|NoKappv.dxf|",
          "3|Entlueft.dxf|", "3|AnbindOhneENA.dxf|", "3|As.dxf|Abscheider zentral|", "100|Mpbeistl.dxf|", "101|Mp2_ohneKV.dxf|", "101|MAGAfehlt.dxf|",
          "101|Pa_ohneArtikel.dxf|"}},
        {"Kälte gesamt mit Nachspeiseautomat", QStringLiteral("Kü"),
         {{"m_Leist_ges", 80.0}, {"m_GefaessGruppe", 1}, {"m_GefaessAnzahl", 0}, {"m_Zub_Nachspeisung", 3},
          {"m_Zub_Nachspeise_Anz", 1}, {"m_Zub_Nachspeise_ArtNr", "ENA-1"}, {"m_Zub_Systemtrenner_ArtNr", "17096"}},
         {"5=1 Stck Nachspeiseautomat", "[OBJEKT]", "1|Kaeltema.dxf|80 kW| |", "1|NoKappv.dxf|", "2|Entlueft_NO.dxf|",
          "2|As_NO.dxf|", "100|ENA_ohneVB_ohneST.dxf|Nachspeiseautomat|"}},
        {"Trinkwasser", QStringLiteral("Tr"),
         {{"m_VolAnlage", 200}, {"m_Temp_Betr", 60}, {"m_GefaessGruppe", 17}, {"m_GefaessAnzahl", 2},
          {"m_GefaessArtNr", "V-80"}, {"m_Zub_SichVentil_ArtNr", "SV-1"}},
         {"5=2 Stck Gefäß 80 l, 10 bar", "[OBJEKT]", "1|Speicher.dxf|200 Liter, |60 °C|", "1|Quendoa.dxf|2 x Gefäß 80 l, 10 bar|"}},
        {"Trinkwasser Gruppe ohne Symbol", QStringLiteral("Tr"),
         {{"m_VolAnlage", 312.5}, {"m_Temp_Betr", 55}, {"m_GefaessGruppe", 6}, {"m_GefaessAnzahl", 1},
          {"m_Zub_SichVentil_ArtNr", "SV-1"}},
         {"5=", "[OBJEKT]", "1|Speicher.dxf|312,5 Liter, |55 °C|", "1||", "1|TrMAGfehlt.dxf|"}},
        {"Druckerhöhung halb auf gerade", QStringLiteral("Dr"),
         {{"m_MaxVolStrom", 2.25}, {"m_GefaessGruppe", 18}, {"m_GefaessAnzahl", 1}, {"m_GefaessArtNr", "V-50"}},
         {"5=1 Stck Gefäß 50 l", "[OBJEKT]", "1|Druckerh.dxf|2,2 m³/h|", "1|Quendoa.dxf|Gefäß 50 l|"}},
        {"Zeilenwechsel im Artikeltext", QStringLiteral("Dr"),
         {{"m_MaxVolStrom", 1.0}, {"m_GefaessGruppe", 15}, {"m_GefaessAnzahl", 1}, {"m_GefaessArtNr", "CR-1"}},
         {"5=1 Stck Gefäß  [ENDE]", "[OBJEKT]", "1|Druckerh.dxf|1 m³/h|", "1|Quendod.dxf|Gefäß  [ENDE]|"}},
        // (no vessel counted: none takes a cap valve)
        {"Druckerhöhung ganze Zahl", QStringLiteral("Dr"), {{"m_MaxVolStrom", 3.0}, {"m_GefaessGruppe", 15}},
         {"5=", "[OBJEKT]", "1|Druckerh.dxf|3 m³/h|", "1|Quendod_ohneKV.dxf|"}},
        // the vessels' cap valves not designed: one note beside the vessel, whatever the type
        {"Druckerhöhung ohne Kappenventile", QStringLiteral("Dr"),
         {{"m_MaxVolStrom", 3.0}, {"m_GefaessGruppe", 15}, {"m_GefaessAnzahl", 2}, {"m_GefaessArtNr", "V-50"},
          {"m_Zub_KappV_Beh_Anz", 2}, {"m_Zub_KappV_Beh_ArtNr", " "}},
         {"5=2 Stck Gefäß 50 l", "[OBJEKT]", "1|Druckerh.dxf|3 m³/h|", "1|Quendod.dxf|2 x Gefäß 50 l|", "1|KVGobenfehlt.dxf|"}},
        {"Trinkwasser ohne Kappenventile", QStringLiteral("Tr"),
         {{"m_VolAnlage", 200}, {"m_Temp_Betr", 60}, {"m_GefaessGruppe", 19}, {"m_GefaessAnzahl", 1}, {"m_GefaessArtNr", "V-80"},
          {"m_Zub_SichVentil_ArtNr", "SV-1"}, {"m_Zub_KappV_Beh_Anz", 1}, {"m_Zub_KappV_Beh_ArtNr", " "}},
         {"5=1 Stck Gefäß 80 l, 10 bar", "[OBJEKT]", "1|Speicher.dxf|200 Liter, |60 °C|", "1|Quendode.dxf|Gefäß 80 l, 10 bar|",
          "1|KVGobenfehlt.dxf|"}},
        // ... and its vessel not designed either: the cap valves would serve it alone, neither
        // drawn nor named
        {"Trinkwasser ohne Gefäß und Kappenventile", QStringLiteral("Tr"),
         {{"m_VolAnlage", 200}, {"m_Temp_Betr", 60}, {"m_GefaessGruppe", 19}, {"m_GefaessAnzahl", 1},
          {"m_Zub_SichVentil_ArtNr", "SV-1"}, {"m_Zub_KappV_Beh_Anz", 1}, {"m_Zub_KappV_Beh_ArtNr", " "}},
         {"5=", "[OBJEKT]", "1|Speicher.dxf|200 Liter, |60 °C|", "1|Quendode_ohneKV.dxf|", "1|TrMAGfehlt.dxf|"}},
        {"Solar ohne Kappenventile", QStringLiteral("So"),
         {{"m_GefaessGruppe", 21}, {"m_GefaessArtNr", "V-50"}, {"m_GefaessAnzahl", 1}, {"m_Zub_SichVentil_ArtNr", "SV-1"},
          {"m_Zub_KappV_Beh_Anz", 1}, {"m_Zub_KappV_Beh_ArtNr", " "}},
         {"5=1 Stck Gefäß 50 l", "[OBJEKT]", "100|Solaranlage_DE.dxf|Gefäß 50 l|", "100|SoKVfehlt.dxf|"}},
        // a cap valve article chosen: nothing missing
        {"Druckerhöhung mit Kappenventilen", QStringLiteral("Dr"),
         {{"m_MaxVolStrom", 3.0}, {"m_GefaessGruppe", 15}, {"m_GefaessAnzahl", 2}, {"m_GefaessArtNr", "V-50"},
          {"m_Zub_KappV_Beh_Anz", 2}, {"m_Zub_KappV_Beh_ArtNr", "KV-1"}},
         {"5=2 Stck Gefäß 50 l", "[OBJEKT]", "1|Druckerh.dxf|3 m³/h|", "1|Quendod.dxf|2 x Gefäß 50 l|"}},
        // an intermediate vessel chosen and not designed: drawn in its place, not listed, with the note
        {"Solar", QStringLiteral("So"),
         {{"m_GefaessGruppe", 21}, {"m_GefaessArtNr", "V-50"}, {"m_GefaessAnzahl", 3}, {"m_Zub_MitVorlagebehälter", 1}, {"m_Zub_SichVentil_ArtNr", "SV-1"}},
         {"5=3 Stck Gefäß 50 l", "[OBJEKT]", "100|SolarVB.dxf|3 x Gefäß 50 l| |", "100|SoVBfehlt.dxf|"}},
        // a valve not designed: the note beside it
        {"Solar ohne Sicherheitsventil", QStringLiteral("So"), {{"m_GefaessGruppe", 21}, {"m_GefaessArtNr", "V-50"}, {"m_GefaessAnzahl", 1}},
         {"5=1 Stck Gefäß 50 l", "[OBJEKT]", "100|Solaranlage_DE.dxf|Gefäß 50 l|", "100|SoSVfehlt.dxf|"}},
        {"Solar ohne Vorlagebehälter", QStringLiteral("So"),
         {{"m_GefaessGruppe", 21}, {"m_GefaessArtNr", "V-50"}, {"m_GefaessAnzahl", 1}, {"m_Zub_SichVentil_ArtNr", "SV-1"}},
         {"5=1 Stck Gefäß 50 l", "[OBJEKT]", "100|Solaranlage_DE.dxf|Gefäß 50 l|"}},
        // the plant's safety valve with its size, whatever else the labels before it hold (here
        // vessels without an article: their count and their note)
        {"Solar Sicherheitsventil", QStringLiteral("So"), {{"m_GefaessAnzahl", 2}, {"m_Zub_SichVentil_ArtNr", "SV-20"}},
         {"5=", "[OBJEKT]", "100|Solaranlage_DE_ohneKV.dxf|2 x|DN 20|", "100|SoMAGfehlt.dxf|"}},
        {"Solar Vorlagebehälter und Sicherheitsventil", QStringLiteral("So"),
         {{"m_GefaessGruppe", 21}, {"m_GefaessArtNr", "V-50"}, {"m_GefaessAnzahl", 3}, {"m_Zub_MitVorlagebehälter", 1},
          {"m_Zub_Vorlagebeh_ArtNr", "VB-1"}, {"m_Zub_SichVentil_ArtNr", "SV-32"}},
         {"5=3 Stck Gefäß 50 l, 1 Stck Vorlagebehälter", "[OBJEKT]",
          "100|SolarVB.dxf|3 x Gefäß 50 l|Vorlagebehälter|DN 32|"}},
        {"Trinkwasser Sicherheitsventil", QStringLiteral("Tr"),
         {{"m_VolAnlage", 200}, {"m_Temp_Betr", 60}, {"m_GefaessGruppe", 17}, {"m_GefaessAnzahl", 1},
          {"m_GefaessArtNr", "V-80"}, {"m_Zub_SichVentil_ArtNr", "SV-20"}},
         {"5=1 Stck Gefäß 80 l, 10 bar", "[OBJEKT]", "1|Speicher.dxf|200 Liter, |60 °C|DN 20|", "1|Quendoa.dxf|Gefäß 80 l, 10 bar|"}},
        {"Solar mit Vorlagebehälter", QStringLiteral("So"),
         {{"m_GefaessGruppe", 21}, {"m_GefaessArtNr", "V-50"}, {"m_GefaessAnzahl", 1}, {"m_Zub_MitVorlagebehälter", 1},
          {"m_Zub_Vorlagebeh_ArtNr", "VB-1"}, {"m_Zub_SichVentil_ArtNr", "SV-1"}},
         {"5=1 Stck Gefäß 50 l, 1 Stck Vorlagebehälter", "[OBJEKT]", "100|SolarVB.dxf|Gefäß 50 l|Vorlagebehälter|"}},
    };
    for (const auto& [name, art, werte, erwartet] : fälle) {
        SCOPED_TRACE(name);
        Testanlage t(art);
        for (const Wert& w : kappenBestellt + werte)
            t.setze(w);
        EXPECT_EQ(DXFOrderAufbau::Objekte(art, t.member(), dxfText), zeilen(erwartet));
    }
    EXPECT_TRUE(DXFOrderAufbau::Objekte(QStringLiteral("Sp"), Testanlage(QStringLiteral("He")).member(), dxfText).isEmpty());
}

TEST_F(Schaltschema, JederGeleseneNameGibtEsAufDerKlasseSeinerArt)
{
    const auto prüfe = [](GlobDaten& d, const char* art) {
        d.m_TerminateMitUpdate = false;
        for (QString n : DXFOrderAufbau::Membernamen(QString::fromUtf8(art))
                             + QStringList{"m_IstBerechnet", "m_IstAusgelegt"}) {
            n.remove(QStringLiteral("(i)")).remove(QStringLiteral("()"));
            EXPECT_TRUE(d.Member().hat(n)) << art << ": " << n.toStdString();
        }
    };
    GlobDatenHeizung he;
    prüfe(he, "He");
    GlobDatenKälte kü;
    prüfe(kü, "Kü");
    GlobDatenTrinkw tr;
    prüfe(tr, "Tr");
    GlobDatenDruck dr;
    prüfe(dr, "Dr");
    GlobDatenSolar so;
    prüfe(so, "So");
}

// An automat whose control vessel is missing beside add-on vessels: where the article data give
// the add-on vessels' group no cap valves (any more), the outputs order none and name none
// missing (their article is blank here), and the add-on vessels are drawn without them; where the
// group gives them some, they keep theirs, named missing beside them.
TEST_F(Schaltschema, KappenventileNurAnVerbliebenenBehaeldernDieSieNehmen)
{
    ASSERT_TRUE(db->artikel().ausfuehren(
        {QStringLiteral("INSERT INTO ARTIKEL VALUES ('B-9', 'Beistellgefäß', '', 1.0, NULL)"),
         QStringLiteral("INSERT INTO Artikel_Zusatz VALUES ('B-9', NULL)")}));
    for (const int beistellventile : {0, 1}) {
        SCOPED_TRACE(beistellventile);
        ASSERT_TRUE(db->artikel().ausfuehren({QStringLiteral("DELETE FROM [Gruppen MAG]"),
                                              QStringLiteral("INSERT INTO [Gruppen MAG] VALUES (9, 2), (30, %1)").arg(beistellventile)}));
        GlobDatenHeizung h;
        for (const Wert& w : QList<Wert>{{"m_Leist_ges", 100.0}, {"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 9},
                                         {"m_SteuerbehAnzahl", 1}, {"m_GefaessAnzahl", 3}, {"m_GefaessArtNr", " "},
                                         {"m_BeistellArtNr", "B-9"}, {"m_Zub_KappV_Beh_Anz", 4}, {"m_Zub_KappV_Beh_ArtNr", " "}})
            Schreibe(h, w);
        const QStringList unten = untereReihe(h);
        if (beistellventile == 0)
            EXPECT_EQ(unten, QStringList({"100\tBeistell_ohneKV.dxf", "101\tMk_ohneKV.dxf", "101\tMAGAfehlt.dxf",
                                          "102\tBeistell_ohneKV.dxf"}));
        else
            EXPECT_EQ(unten.filter(QRegularExpression(QStringLiteral("Mkbei|Mk_|KVG"))).size(), 4) << unten.join(u' ').toStdString();
        EXPECT_TRUE(meldungen.texte().isEmpty()) << meldungen.texte().join(u'\n').toStdString();
        h.m_TerminateMitUpdate = false;
    }
}

// Every vessel there and its article held, the design's count of the vessels' cap valves made
// from article data that give some groups none (as the data still do): the outputs order those of
// the groups that take them, and the vessels of a group that takes none are drawn without one.
// Where the data cannot be read any more, the count stored stands, on every vessel, unannounced
// (the design named the fault).
TEST_F(Schaltschema, KappenventileNurAnBehaeldernDerenGruppeSieNimmt)
{
    ASSERT_TRUE(artikel({"V-50", "ST-9", "K-9", "B-9", "KV-1", "E-14", "P-60", "PU-60"}, *db));
    struct Fall {
        const char* name;
        const char* gruppen;  // the rows of [Gruppen MAG]; none: the table is gone
        QList<Wert> werte;
        QStringList erwartet;  // the lower row
    };
    const QList<Wert> kompressorautomat{{"m_GefaessGruppe", 9}, {"m_ArtDruckhaltung", 1}, {"m_SteuerbehAnzahl", 1},
                                        {"m_GefaessAnzahl", 3}, {"m_GefaessArtNr", "ST-9"}, {"m_KomprPumpeArtNr", "K-9"},
                                        {"m_BeistellArtNr", "B-9"}, {"m_Zub_KappV_Beh_Anz", 2}, {"m_Zub_KappV_Beh_ArtNr", "KV-1"}};
    // (the count each design stores: two for the control vessel, none for the add-on vessels and
    // the plain vessels)
    const QList<Fall> fälle{
        {"Kompressorautomat, Beistellgefäße ohne", "(1, 0), (9, 2), (30, 0)", kompressorautomat,
         {"100\tBeistell_ohneKV.dxf", "101\tMk.dxf", "102\tBeistell_ohneKV.dxf"}},
        {"Gefäße der Gruppe ohne", "(1, 0), (9, 2), (30, 0)",
         {{"m_GefaessGruppe", 1}, {"m_GefaessAnzahl", 2}, {"m_GefaessArtNr", "V-50"}, {"m_Zub_KappV_Beh_Anz", 0}},
         {"100\tPravon_ohneKV.dxf", "101\tPravon_ohneKV.dxf"}},
        {"Gruppen nicht mehr lesbar", nullptr, kompressorautomat,
         {"100\tMkbeil.dxf", "101\tMk.dxf", "102\tMkbeir.dxf"}},
        // (an automat without a count of control vessels: its vessels, drawn as add-on vessels,
        // with the valves stored for them)
        {"Gruppen nicht mehr lesbar, Automat ohne Zahl der Steuergefäße", nullptr,
         mit(kompressorautomat, {{"m_SteuerbehAnzahl", 0}, {"m_Zub_KappV_Beh_Anz", 6}}),
         {"100\tMkbeil.dxf", "101\tMkbeir.dxf", "102\tMkbeil.dxf"}},
        {"Gruppen nicht mehr lesbar, Modulautomat ohne Zahl der Steuergefäße", nullptr,
         mit(kompressorautomat, {{"m_GefaessGruppe", 14}, {"m_KomprPumpeArtNr", "E-14"}, {"m_SteuerbehAnzahl", 0},
                                 {"m_GefaessAnzahl", 2}, {"m_Zub_KappV_Beh_Anz", 2}}),
         {"100\tKelmatbl.dxf", "101\tKelmatbr.dxf"}},
        // (a make-up automat's unit carries them)
        {"Gruppen nicht mehr lesbar, Nachspeiseautomat ohne Zahl der Steuergefäße", nullptr,
         {{"m_GefaessGruppe", 60}, {"m_ArtDruckhaltung", 1}, {"m_SteuerbehAnzahl", 0}, {"m_GefaessAnzahl", 1},
          {"m_GefaessArtNr", "P-60"}, {"m_KomprPumpeArtNr", "PU-60"}, {"m_Zub_KappV_Beh_Anz", 1}, {"m_Zub_KappV_Beh_ArtNr", "KV-1"}},
         {"100\tMkbeil.dxf"}},
        // (and on a make-up automat's add-on vessels as on its unit)
        {"Gruppen nicht mehr lesbar, Nachspeiseautomat mit Beistellgefäßen", nullptr,
         {{"m_GefaessGruppe", 60}, {"m_ArtDruckhaltung", 1}, {"m_SteuerbehAnzahl", 1}, {"m_GefaessAnzahl", 3}, {"m_GefaessArtNr", "P-60"},
          {"m_KomprPumpeArtNr", "PU-60"}, {"m_BeistellArtNr", "B-9"}, {"m_Zub_KappV_Beh_Anz", 3}, {"m_Zub_KappV_Beh_ArtNr", "KV-1"}},
         {"100\tPumbrix.dxf", "101\tMkbeil.dxf", "102\tMkbeir.dxf"}},
    };
    for (const auto& [name, gruppen, werte, erwartet] : fälle) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(db->artikel().ausfuehren(
            gruppen ? QStringList{QStringLiteral("DELETE FROM [Gruppen MAG]"), QStringLiteral("INSERT INTO [Gruppen MAG] VALUES %1").arg(gruppen)}
                    : QStringList{QStringLiteral("DROP TABLE IF EXISTS [Gruppen MAG]")}));
        GlobDatenHeizung h;
        Schreibe(h, {"m_Leist_ges", 100.0});
        for (const Wert& w : werte)
            Schreibe(h, w);
        const QStringList unten = untereReihe(h);
        EXPECT_EQ(unten, erwartet);
        EXPECT_TRUE(meldungen.texte().isEmpty()) << meldungen.texte().join(u'\n').toStdString();
        h.m_TerminateMitUpdate = false;
    }
}

// The cap valves drawn above the vessels are the ones the outputs order: the vessels drawn with
// one, each with its group's valves by the article data, make up the record's count. Also for a
// stored count without vessels, and an automat without a count of control vessels (its vessels
// counted as the plant's, of the automat's group, and drawn as add-on vessels).
TEST_F(Schaltschema, GezeichneteKappenventileSindDieBestellten)
{
    ASSERT_TRUE(artikel({"ST-9", "K-9", "B-9", "P-60", "PU-60"}, *db));
    struct Fall {
        const char* name;
        int jeGefäß;     // valves of each plain or control vessel, by the article data
        int jeBeistell;  // of each add-on vessel
        QList<Wert> werte;
    };
    const QList<Wert> kompressorautomat{{"m_GefaessGruppe", 9}, {"m_ArtDruckhaltung", 1}, {"m_SteuerbehAnzahl", 1},
                                        {"m_GefaessAnzahl", 3}, {"m_GefaessArtNr", "ST-9"}, {"m_KomprPumpeArtNr", "K-9"},
                                        {"m_BeistellArtNr", "B-9"}, {"m_Zub_KappV_Beh_ArtNr", "KV-1"}};
    // (a stored count that the vessels there and the data as they stand do not make up, from data
    // changed since the design, stands as the design showed it: not a case here)
    const QList<Fall> fälle{
        {"Ventile ohne Gefäße", 1, 0,
         {{"m_GefaessGruppe", 1}, {"m_GefaessAnzahl", 0}, {"m_Zub_KappV_Beh_Anz", 2}, {"m_Zub_KappV_Beh_ArtNr", "KV-1"}}},
        // (its add-on vessels' group given the automat's valves, so that they count alike drawn as
        // either)
        {"Automat ohne Zahl der Steuergefäße", 2, 2, mit(kompressorautomat, {{"m_SteuerbehAnzahl", 0}, {"m_Zub_KappV_Beh_Anz", 6}})},
        // (a negative count stored for them counts as none: the three vessels, not four)
        {"Automat mit negativer Zahl der Steuergefäße", 2, 2, mit(kompressorautomat, {{"m_SteuerbehAnzahl", -1}, {"m_Zub_KappV_Beh_Anz", 6}})},
        {"Kompressorautomat wie ausgelegt", 2, 1, mit(kompressorautomat, {{"m_Zub_KappV_Beh_Anz", 4}})},
        {"Kompressorautomat, Beistellgefäße ohne", 2, 0, mit(kompressorautomat, {{"m_Zub_KappV_Beh_Anz", 2}})},
        {"Kompressorautomat, Steuergefäß ohne", 0, 1, mit(kompressorautomat, {{"m_Zub_KappV_Beh_Anz", 2}})},
        {"Zwei Einheiten, zwei Beistellgefäße", 2, 1,
         mit(kompressorautomat, {{"m_SteuerbehAnzahl", 2}, {"m_GefaessAnzahl", 4}, {"m_Zub_KappV_Beh_Anz", 6}})},
        // (units and add-on vessels drawn once with their count, beside the note of the cap valve
        // article the design could not provide)
        {"Zwei Einheiten, drei Beistellgefäße ohne, Kappenventile ohne Artikel", 2, 0,
         mit(kompressorautomat,
             {{"m_SteuerbehAnzahl", 2}, {"m_GefaessAnzahl", 5}, {"m_Zub_KappV_Beh_Anz", 4}, {"m_Zub_KappV_Beh_ArtNr", " "}})},
        // (a make-up automat without a count of control vessels: each of its vessels counts as
        // one, drawn as an add-on vessel)
        {"Nachspeiseautomat ohne Zahl der Steuergefäße, zwei Gefäße", 1, 1,
         {{"m_GefaessGruppe", 60}, {"m_ArtDruckhaltung", 1}, {"m_SteuerbehAnzahl", 0}, {"m_GefaessAnzahl", 2},
          {"m_GefaessArtNr", "P-60"}, {"m_KomprPumpeArtNr", "PU-60"}, {"m_Zub_KappV_Beh_Anz", 2}, {"m_Zub_KappV_Beh_ArtNr", "KV-1"}}},
    };
    for (const auto& [name, jeGefäß, jeBeistell, werte] : fälle) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(db->artikel().ausfuehren({QStringLiteral("DELETE FROM [Gruppen MAG]"),
                                              QStringLiteral("INSERT INTO [Gruppen MAG] VALUES (1, %1), (9, %1), (60, %1), (30, %2)")
                                                  .arg(jeGefäß)
                                                  .arg(jeBeistell)}));
        GlobDatenHeizung h;
        Schreibe(h, {"m_Leist_ges", 100.0});
        for (const Wert& w : werte)
            Schreibe(h, w);
        // (each symbol as many times as the count beside it says)
        int gezeichnet = 0;
        QStringList unten;
        for (const QString& z : DXFOrderAufbau::Objekte(QStringLiteral("He"), h.Member(), dxfText)) {
            if (z.section(u'\t', 0, 0).toInt() < 100)
                continue;
            unten << z;
            const QString symbol = z.section(u'\t', 1, 1);
            const QRegularExpressionMatch anzahl = QRegularExpression(QStringLiteral("^(\\d+) x$")).match(z.section(u'\t', 2, 2));
            const int mal = anzahl.hasMatch() ? anzahl.captured(1).toInt() : 1;
            if (symbol == u"Pravon.dxf" || symbol == u"Mk.dxf" || symbol == u"Pumbrix.dxf")
                gezeichnet += mal * jeGefäß;
            else if (symbol.startsWith(QLatin1String("Mkbei")))
                gezeichnet += mal * jeBeistell;
        }
        EXPECT_EQ(gezeichnet, Fehlteile(h.Member(), QStringLiteral("He")).kappenventileBehälter()) << unten.join(u' ').toStdString();
        h.m_TerminateMitUpdate = false;
    }
}

// The cap valves of a design whose vessels are all there: their count stands as stored, whether
// the article data can still be read or not, and so the outputs read them without a word: here
// from a table of the vessel groups that lacks a column it had.
TEST_F(Schaltschema, KappenventileEinesVollstaendigenEntwurfsOhneMeldung)
{
    ASSERT_TRUE(artikel({"ST-9", "K-9", "B-9"}, *db));
    for (const char* spalten : {"Gruppe INTEGER, Bezeichnung TEXT", "Nummer INTEGER, AnzahlAbsperrventile INTEGER"}) {
        SCOPED_TRACE(spalten);
        ASSERT_TRUE(db->artikel().ausfuehren({QStringLiteral("DROP TABLE [Gruppen MAG]"),
                                              QStringLiteral("CREATE TABLE [Gruppen MAG] (%1)").arg(spalten),
                                              QStringLiteral("INSERT INTO [Gruppen MAG] VALUES (9, 2), (30, 0)")}));
        meldungen.leeren();
        GlobDatenHeizung h;
        for (const Wert& w : QList<Wert>{{"m_Leist_ges", 100.0}, {"m_GefaessGruppe", 9}, {"m_ArtDruckhaltung", 1},
                                         {"m_SteuerbehAnzahl", 1}, {"m_GefaessAnzahl", 3}, {"m_GefaessArtNr", "ST-9"},
                                         {"m_KomprPumpeArtNr", "K-9"}, {"m_BeistellArtNr", "B-9"}, {"m_Zub_KappV_Beh_Anz", 2},
                                         {"m_Zub_KappV_Beh_ArtNr", "KV-1"}})
            Schreibe(h, w);
        const QStringList unten = untereReihe(h);
        EXPECT_EQ(unten, QStringList({"100\tMkbeil.dxf", "101\tMk.dxf", "102\tMkbeir.dxf"}));
        EXPECT_EQ(Fehlteile(h.Member(), QStringLiteral("He")).kappenventileBehälter(), 2);
        EXPECT_TRUE(meldungen.texte().isEmpty()) << meldungen.texte().join(u'\n').toStdString();
        h.m_TerminateMitUpdate = false;
    }
}

// A modular automat whose add-on vessels' group takes no cap valves by the article data, under a
// cap valve article the design could not provide and a system separator it could not provide
// either: the note of the vessels' cap valves stands beside a device drawn with one, not left of
// an add-on vessel drawn without, far from the unit's valve.
TEST_F(Schaltschema, KappennotizNichtBeiBeistellgefaessOhneKappenventil)
{
    ASSERT_TRUE(artikel({"K-1", "K-2", "E-14"}, *db));
    ASSERT_TRUE(db->artikel().ausfuehren({QStringLiteral("DELETE FROM [Gruppen MAG]"),
                                          QStringLiteral("INSERT INTO [Gruppen MAG] VALUES (14, 1), (32, 0)")}));
    const QList<Wert> modulautomat{{"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 14}, {"m_SteuerModulKomp", 1},
                                   {"m_GefaessArtNr", "K-1"}, {"m_KomprPumpeArtNr", "E-14"}, {"m_BeistellArtNr", "K-2"},
                                   {"m_Zub_Systemtrenner", 1}, {"m_Zub_Systemtrenner_ArtNr", " "}, {"m_Zub_KappV_Beh_ArtNr", " "}};
    const QList<std::tuple<const char*, QString, QList<Wert>>> fälle{
        {"Heizung, eine Einheit", QStringLiteral("He"),
         mit(modulautomat, {{"m_Leist_m_value", 250, 1}, {"m_SteuerbehAnzahl", 1}, {"m_GefaessAnzahl", 2}, {"m_Zub_KappV_Beh_Anz", 1}})},
        {"Kälte, zwei Einheiten", QStringLiteral("Kü"),
         mit(modulautomat, {{"m_Leist_m_value", 300, 1}, {"m_Leist_m_value", 200, 2}, {"m_SteuerbehAnzahl", 2},
                            {"m_GefaessAnzahl", 4}, {"m_Zub_KappV_Beh_Anz", 2}})},
    };
    for (const auto& [name, art, werte] : fälle) {
        SCOPED_TRACE(name);
        Testanlage t(art);
        for (const Wert& w : werte)
            t.setze(w);
        const QMap<int, QStringList> blöcke = untereBlöcke(art, t.member());
        const int notiz = blockMit(blöcke, "KVG");
        ASSERT_GE(notiz, 100);
        const QStringList neben = blöcke.value(notiz);
        EXPECT_TRUE(std::any_of(neben.begin(), neben.end(),
                                [](const QString& s) { return s.startsWith(QLatin1String("Kelmat")) && !s.contains(QLatin1String("ohneKV")); }))
            << notiz << ": " << neben.join(u' ').toStdString();
    }
}

// A make-up pump automat without a count of control vessels: the outputs order its vessels and
// their cap valves by the automat's group, no unit; its vessels are drawn as add-on vessels with
// their valves, and where the cap valve article could not be provided its note stands by the
// first of them.
TEST_F(Schaltschema, NachspeiseautomatOhneZahlDerSteuergefaesseMitSeinenKappenventilen)
{
    ASSERT_TRUE(artikel({"P-60", "PU-60"}, *db));
    ASSERT_TRUE(db->artikel().ausfuehren({QStringLiteral("INSERT INTO [Gruppen MAG] VALUES (60, 1)")}));
    for (const char* kappenartikel : {"KV-1", " "}) {
        SCOPED_TRACE(kappenartikel);
        GlobDatenHeizung h;
        for (const Wert& w : QList<Wert>{{"m_Leist_ges", 100.0}, {"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 60},
                                         {"m_SteuerbehAnzahl", 0}, {"m_GefaessAnzahl", 1}, {"m_GefaessArtNr", "P-60"},
                                         {"m_KomprPumpeArtNr", "PU-60"}, {"m_Zub_KappV_Beh_Anz", 1},
                                         {"m_Zub_KappV_Beh_ArtNr", kappenartikel}})
            Schreibe(h, w);
        ASSERT_EQ(Fehlteile(h.Member(), QStringLiteral("He")).kappenventileBehälter(), 1);
        const QMap<int, QStringList> blöcke = untereBlöcke(QStringLiteral("He"), h.Member());
        const int gefäß = blockMit(blöcke, "Mkbeil");
        const int notiz = blockMit(blöcke, "KVG");
        ASSERT_GE(gefäß, 100);
        EXPECT_EQ(blockMit(blöcke, "Pumbrix"), -1) << blöcke.value(gefäß).join(u' ').toStdString();
        if (notiz >= 0)
            EXPECT_EQ(notiz, gefäß);
        h.m_TerminateMitUpdate = false;
    }
}

// The make-up set of an automat drawn without add-on vessels before its first unit stands by that
// unit, the automat's first block: also by a make-up automat without a count of control vessels,
// whose vessels are drawn as its units (not one block on, past a single unit or by its second),
// and by a make-up automat's unit, whose add-on vessels follow it (not by the first of those).
TEST_F(Schaltschema, NachspeisungBeimErstenGeraetDesAutomatenOhneBeistellgefaesse)
{
    ASSERT_TRUE(artikel({"ST-9", "K-9", "P-60", "PU-60"}, *db));
    const struct {
        const char* name;
        QList<Wert> werte;
    } fälle[]{
        {"Kompressorautomat, zwei Einheiten",
         {{"m_GefaessGruppe", 9}, {"m_SteuerbehAnzahl", 2}, {"m_GefaessAnzahl", 2}, {"m_GefaessArtNr", "ST-9"}, {"m_KomprPumpeArtNr", "K-9"}}},
        {"Nachspeiseautomat, eine Einheit",
         {{"m_GefaessGruppe", 60}, {"m_SteuerbehAnzahl", 1}, {"m_GefaessAnzahl", 1}, {"m_GefaessArtNr", "P-60"}, {"m_KomprPumpeArtNr", "PU-60"}}},
        {"Nachspeiseautomat ohne Zahl der Steuergefäße, ein Gefäß",
         {{"m_GefaessGruppe", 60}, {"m_SteuerbehAnzahl", 0}, {"m_GefaessAnzahl", 1}, {"m_GefaessArtNr", "P-60"}, {"m_KomprPumpeArtNr", "PU-60"}}},
        {"Nachspeiseautomat 10 bar ohne Zahl der Steuergefäße, drei Gefäße",
         {{"m_GefaessGruppe", 61}, {"m_SteuerbehAnzahl", 0}, {"m_GefaessAnzahl", 3}, {"m_GefaessArtNr", "P-60"}, {"m_KomprPumpeArtNr", "PU-60"}}},
        {"Nachspeiseautomat, eine Einheit, zwei Beistellgefäße",
         {{"m_GefaessGruppe", 60}, {"m_SteuerbehAnzahl", 1}, {"m_GefaessAnzahl", 3}, {"m_GefaessArtNr", "P-60"}, {"m_KomprPumpeArtNr", "PU-60"},
          {"m_BeistellArtNr", "B-9"}}},
    };
    for (const auto& f : fälle) {
        SCOPED_TRACE(f.name);
        GlobDatenHeizung h;
        for (const Wert& w : QList<Wert>{{"m_Leist_ges", 100.0}, {"m_ArtDruckhaltung", 1}, {"m_Zub_Nachspeisung", 2}} + f.werte)
            Schreibe(h, w);
        const QMap<int, QStringList> blöcke = untereBlöcke(QStringLiteral("He"), h.Member());
        const int nachspeisung = blockMit(blöcke, "Pa");
        EXPECT_EQ(nachspeisung, blöcke.firstKey()) << nachspeisung << ": " << blöcke.value(nachspeisung).join(u' ').toStdString();
        h.m_TerminateMitUpdate = false;
    }
}

// An automat without a count of control vessels and without vessels: the bills order nothing of
// it and the record names nothing missing, so the drawing draws none of its devices either.
TEST_F(Schaltschema, AutomatOhneZahlDerSteuergefaesseOhneGefaesseZeichnetNichts)
{
    ASSERT_TRUE(artikel({"ST-9", "K-9", "P-60", "PU-60"}, *db));
    for (const auto& [gruppe, gefäß, einheit] : {std::tuple{9, "ST-9", "K-9"}, std::tuple{60, "P-60", "PU-60"}, std::tuple{61, "P-60", "PU-60"}}) {
        SCOPED_TRACE(gruppe);
        GlobDatenHeizung h;
        for (const Wert& w : QList<Wert>{{"m_Leist_ges", 100.0}, {"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", gruppe},
                                         {"m_SteuerbehAnzahl", 0}, {"m_GefaessAnzahl", 0}, {"m_GefaessArtNr", gefäß},
                                         {"m_KomprPumpeArtNr", einheit}, {"m_Zub_KappV_Beh_Anz", 1}, {"m_Zub_KappV_Beh_ArtNr", "KV-1"}})
            Schreibe(h, w);
        EXPECT_EQ(untereReihe(h), QStringList());
        h.m_TerminateMitUpdate = false;
    }
}

// An automat without a count of control vessels whose parts the design could not provide: the
// record names them, and the drawing, which draws the automat's vessels, marks each with its note
// (the vessels' note, a modular automat's separator drawn without article).
TEST_F(Schaltschema, AutomatOhneZahlDerSteuergefaesseZeigtSeineFehlteile)
{
    ASSERT_TRUE(artikel({"ST-9", "K-9", "B-9", "E-14", "PU-60"}, *db));
    const struct {
        const char* name;
        QList<Wert> werte;
        QStringList noten;  // the beginnings of the notes' symbols
    } fälle[]{
        {"Nachspeiseautomat, Gefäß fehlt", {{"m_GefaessGruppe", 60}, {"m_GefaessAnzahl", 2}, {"m_KomprPumpeArtNr", "PU-60"}}, {"MAG"}},
        {"Kompressorautomat, Gefäß fehlt", {{"m_GefaessGruppe", 9}, {"m_GefaessAnzahl", 3}, {"m_KomprPumpeArtNr", "K-9"}, {"m_BeistellArtNr", "B-9"}},
         {"MAG"}},
        {"Modulautomat, zwanzig Gefäße, Gefäß und Systemtrenner fehlen",
         {{"m_GefaessGruppe", 14}, {"m_GefaessAnzahl", 20}, {"m_KomprPumpeArtNr", "E-14"}, {"m_Zub_Systemtrenner", 1}},
         {"MAG", "Systemtr_ohneArtikel"}},
        {"Modulautomat, Systemtrenner fehlt",
         {{"m_GefaessGruppe", 14}, {"m_GefaessAnzahl", 2}, {"m_GefaessArtNr", "ST-9"}, {"m_KomprPumpeArtNr", "E-14"}, {"m_Zub_Systemtrenner", 1}},
         {"Systemtr_ohneArtikel"}},
    };
    for (const auto& f : fälle) {
        SCOPED_TRACE(f.name);
        GlobDatenHeizung h;
        for (const Wert& w : QList<Wert>{{"m_Leist_ges", 100.0}, {"m_ArtDruckhaltung", 1}, {"m_SteuerbehAnzahl", 0}, {"m_GefaessArtNr", " "},
                                         {"m_Zub_Systemtrenner_ArtNr", " "}} + f.werte)
            Schreibe(h, w);
        const QMap<int, QStringList> blöcke = untereBlöcke(QStringLiteral("He"), h.Member());
        for (const QString& note : f.noten)
            EXPECT_GE(blockMit(blöcke, note.toLatin1().constData()), 100)
                << note.toStdString() << ": " << untereReihe(h).join(u' ').toStdString() << " / "
                << Fehlteile(h.Member(), QStringLiteral("He")).Hinweise().join(u';').toStdString();
        h.m_TerminateMitUpdate = false;
    }
}

// A make-up automat's units, each a vessel with its pump, are drawn as many as the bills order
// its pump (the drawing's article list as they do): with a count of control vessels that many,
// without one none (the bills order its vessels alone).
TEST_F(Schaltschema, NachspeiseautomatZeichnetSeineEinheitenWieBestellt)
{
    ASSERT_TRUE(artikel({"V-50", "ENA-1", "B-9"}, *db));
    const struct {
        const char* name;
        QList<Wert> werte;
    } fälle[]{
        {"eine Einheit", {{"m_SteuerbehAnzahl", 1}, {"m_GefaessAnzahl", 1}}},
        {"eine Einheit, zwei Beistellgefäße", {{"m_SteuerbehAnzahl", 1}, {"m_GefaessAnzahl", 3}, {"m_BeistellArtNr", "B-9"}}},
        {"ohne Zahl der Steuergefäße, ein Gefäß", {{"m_SteuerbehAnzahl", 0}, {"m_GefaessAnzahl", 1}}},
        {"10 bar, ohne Zahl der Steuergefäße, vier Gefäße", {{"m_GefaessGruppe", 61}, {"m_SteuerbehAnzahl", 0}, {"m_GefaessAnzahl", 4}}},
        {"ohne Zahl der Steuergefäße, zwanzig Gefäße", {{"m_SteuerbehAnzahl", 0}, {"m_GefaessAnzahl", 20}}},
    };
    for (const auto& f : fälle) {
        SCOPED_TRACE(f.name);
        GlobDatenHeizung h;
        for (const Wert& w : QList<Wert>{{"m_Leist_ges", 100.0}, {"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 60},
                                         {"m_GefaessArtNr", "V-50"}, {"m_KomprPumpeArtNr", "ENA-1"}} + f.werte)
            Schreibe(h, w);
        const QStringList z = DXFOrderAufbau::Objekte(QStringLiteral("He"), h.Member(), dxfText);
        ASSERT_FALSE(z.isEmpty());
        const QRegularExpressionMatch pumpe = QRegularExpression(QStringLiteral("(\\d+) Stck Nachspeiseautomat")).match(z.first());
        const int bestellt = pumpe.hasMatch() ? pumpe.captured(1).toInt() : 0;
        int gezeichnet = 0;
        for (const QString& zeile : z)
            if (zeile.section(u'\t', 0, 0).toInt() >= 100 && zeile.section(u'\t', 1, 1).startsWith(QLatin1String("Pumbrix"))) {
                const QRegularExpressionMatch anzahl = QRegularExpression(QStringLiteral("^(\\d+) x$")).match(zeile.section(u'\t', 2, 2));
                gezeichnet += anzahl.hasMatch() ? anzahl.captured(1).toInt() : 1;
            }
        EXPECT_EQ(gezeichnet, bestellt) << z.join(u' ').toStdString();
        h.m_TerminateMitUpdate = false;
    }
}

// The drawing's article list names an automat's parts as the bills order them. Without a count
// of control vessels: its vessels alone, by the vessel's article (none of them a unit or an
// add-on vessel, none counted 0). With a count of control vessels above the count of all vessels
// (data that changed since the design): the units as counted and no add-on vessels (no negative
// count of them).
TEST_F(Schaltschema, ArtikellisteDesAutomatenWieDieRechnungen)
{
    ASSERT_TRUE(artikel({"ST-9", "K-9", "KZ-9", "B-9", "V-50", "ENA-1"}, *db));
    const QList<Wert> kompressorautomat{{"m_GefaessGruppe", 9}, {"m_GefaessArtNr", "ST-9"}, {"m_KomprPumpeArtNr", "K-9"}, {"m_BeistellArtNr", "B-9"}};
    const QList<Wert> nachspeiseautomat{{"m_GefaessGruppe", 60}, {"m_GefaessArtNr", "V-50"}, {"m_KomprPumpeArtNr", "ENA-1"}, {"m_BeistellArtNr", "B-9"}};
    const struct {
        const char* name;
        QList<Wert> werte;
        const char* liste;
    } fälle[]{
        {"Kompressorautomat", mit(kompressorautomat, {{"m_GefaessAnzahl", 3}}), "5=3 Stck Steuergerät K"},
        {"Nachspeiseautomat", mit(nachspeiseautomat, {{"m_GefaessAnzahl", 2}}), "5=2 Stck Gefäß 50 l"},
        // (the second compressor stored with it the bills order all the same)
        {"Kompressorautomat mit Zusatzkompressor",
         mit(kompressorautomat, {{"m_GefaessAnzahl", 3}, {"m_ZusKomprPumpe", 1}, {"m_ZusKomprPumpeArtNr", "KZ-9"}}),
         "5=3 Stck Steuergerät K, 1 Stck Zusatzkompressor"},
        // (without vessels the bills order none: no line of none)
        {"Kompressorautomat ohne Gefäße", mit(kompressorautomat, {{"m_GefaessAnzahl", 0}}), "5="},
        {"Nachspeiseautomat ohne Gefäße", mit(nachspeiseautomat, {{"m_GefaessAnzahl", 0}}), "5="},
        {"Kompressorautomat, mehr Steuergefäße als Gefäße", mit(kompressorautomat, {{"m_SteuerbehAnzahl", 3}, {"m_GefaessAnzahl", 1}}),
         "5=3 Stck Steuergerät K, 3 Stck Kompressor"},
        {"Nachspeiseautomat, mehr Steuergefäße als Gefäße", mit(nachspeiseautomat, {{"m_SteuerbehAnzahl", 3}, {"m_GefaessAnzahl", 1}}),
         "5=3 Stck Gefäß 50 l, 3 Stck Nachspeiseautomat"},
    };
    for (const auto& f : fälle) {
        SCOPED_TRACE(f.name);
        GlobDatenHeizung h;
        Schreibe(h, {"m_Leist_ges", 100.0});
        Schreibe(h, {"m_ArtDruckhaltung", 1});
        Schreibe(h, {"m_SteuerbehAnzahl", 0});
        for (const Wert& w : f.werte)
            Schreibe(h, w);
        const QStringList z = DXFOrderAufbau::Objekte(QStringLiteral("He"), h.Member(), dxfText);
        ASSERT_FALSE(z.isEmpty());
        EXPECT_EQ(z.first(), QString::fromUtf8(f.liste));
        h.m_TerminateMitUpdate = false;
    }
}

// The system separators drawn with their article are the ones the bills order: the make-up's
// count of them (which the design sets to the modular automat's count of control vessels), for a
// modular automat's units or for the make-up automat, which serves them all. A separator beside a
// unit counts for each unit the unit's symbol stands for; the make-up automat's with its count.
TEST_F(Schaltschema, GezeichneteSystemtrennerSindDieBestellten)
{
    ASSERT_TRUE(artikel({"K-1", "E-14", "17736", "17095", "ENA-1", "ST-9", "K-9"}, *db));
    const struct {
        const char* name;
        const char* art;
        QList<Wert> werte;
        int bestellt;  // as the report and the basket order them
    } fälle[]{
        {"Modulautomat, zwei Einheiten", "He",
         {{"m_GefaessGruppe", 14}, {"m_SteuerbehAnzahl", 2}, {"m_GefaessAnzahl", 2}, {"m_Zub_Systemtrenner_ArtNr", "17736"},
          {"m_Zub_Nachspeise_Anz", 2}},
         2},
        {"Modulautomat ohne Zahl der Steuergefäße", "He",
         {{"m_GefaessGruppe", 14}, {"m_SteuerbehAnzahl", 0}, {"m_GefaessAnzahl", 3}, {"m_Zub_Systemtrenner_ArtNr", "17736"},
          {"m_Zub_Nachspeise_Anz", 0}},
         0},
        {"Modulautomat, eine Einheit, Nachspeiseautomat", "He",
         {{"m_GefaessGruppe", 14}, {"m_SteuerbehAnzahl", 1}, {"m_GefaessAnzahl", 1}, {"m_Zub_Systemtrenner_ArtNr", "17095"},
          {"m_Zub_Nachspeisung", 3}, {"m_Zub_Nachspeise_Anz", 1}, {"m_Zub_Nachspeise_ArtNr", "ENA-1"}},
         1},
        {"Modulautomat ohne Zahl der Steuergefäße, Nachspeiseautomat, Kälte", "Kü",
         {{"m_GefaessGruppe", 14}, {"m_SteuerbehAnzahl", 0}, {"m_GefaessAnzahl", 2}, {"m_Zub_Systemtrenner_ArtNr", "17095"},
          {"m_Zub_Nachspeisung", 3}, {"m_Zub_Nachspeise_Anz", 1}, {"m_Zub_Nachspeise_ArtNr", "ENA-1"}},
         1},
        {"Kompressorautomat, Nachspeiseautomat", "He",
         {{"m_GefaessGruppe", 9}, {"m_SteuerbehAnzahl", 1}, {"m_GefaessAnzahl", 1}, {"m_GefaessArtNr", "ST-9"}, {"m_KomprPumpeArtNr", "K-9"},
          {"m_Zub_Systemtrenner_ArtNr", "17095"}, {"m_Zub_Nachspeisung", 3}, {"m_Zub_Nachspeise_Anz", 1}, {"m_Zub_Nachspeise_ArtNr", "ENA-1"}},
         1},
    };
    const QRegularExpression anzahlText(QStringLiteral("^(\\d+) x$"));
    const auto anzahl = [&](const QString& zeile) {
        for (const QString& feld : zeile.split(u'\t').mid(2))
            if (const QRegularExpressionMatch m = anzahlText.match(feld); m.hasMatch())
                return m.captured(1).toInt();
        return 1;
    };
    for (const auto& f : fälle) {
        SCOPED_TRACE(f.name);
        std::unique_ptr<GlobDaten> d;
        if (QString::fromUtf8(f.art) == u"Kü")
            d = std::make_unique<GlobDatenKälte>();
        else
            d = std::make_unique<GlobDatenHeizung>();
        for (const Wert& w : QList<Wert>{{"m_Leist_ges", 100.0}, {"m_ArtDruckhaltung", 1}, {"m_GefaessArtNr", "K-1"}, {"m_KomprPumpeArtNr", "E-14"},
                                         {"m_SteuerModulKomp", 1}, {"m_Zub_Systemtrenner", 1}}
                                 + f.werte)
            Schreibe(*d, w);
        const QStringList z = DXFOrderAufbau::Objekte(QString::fromUtf8(f.art), d->Member(), dxfText);
        QMap<int, int> einheiten;  // each block's units
        for (const QString& zeile : z)
            if (zeile.section(u'\t', 1, 1).startsWith(QLatin1String("Kelmat")) && !zeile.section(u'\t', 1, 1).startsWith(QLatin1String("Kelmatb")))
                einheiten[zeile.section(u'\t', 0, 0).toInt()] += anzahl(zeile);
        int gezeichnet = 0;
        for (const QString& zeile : z) {
            const QString symbol = zeile.section(u'\t', 1, 1);
            if (symbol == u"Systemtr.dxf")
                gezeichnet += einheiten.value(zeile.section(u'\t', 0, 0).toInt(), 1);
            else if (symbol == u"ENA_ohneVB.dxf" || symbol == u"ENA_fuerVB.dxf")
                gezeichnet += anzahl(zeile);
        }
        EXPECT_EQ(gezeichnet, f.bestellt) << z.join(u' ').toStdString();
        d->m_TerminateMitUpdate = false;
    }
}

// A count of control vessels stored above the count of all vessels (data changed since the
// design), the vessels' article blank: the units are drawn, each with its control vessel, which no
// bill orders; so the record names the vessels missing and the drawing marks them by the first
// unit, whatever count of vessels is stored beside them.
TEST_F(Schaltschema, SteuergefaesseUeberDerGefaesszahlOhneArtikelSindMarkiert)
{
    ASSERT_TRUE(artikel({"K-9", "PU-60"}, *db));
    const struct {
        const char* name;
        const char* art;
        QList<Wert> werte;
    } fälle[]{
        {"Kompressorautomat, drei Einheiten, ein Gefäß", "He", {{"m_GefaessGruppe", 9}, {"m_SteuerbehAnzahl", 3}, {"m_GefaessAnzahl", 1}, {"m_KomprPumpeArtNr", "K-9"}}},
        {"Kompressorautomat, zwei Einheiten, kein Gefäß", "He", {{"m_GefaessGruppe", 9}, {"m_SteuerbehAnzahl", 2}, {"m_GefaessAnzahl", 0}, {"m_KomprPumpeArtNr", "K-9"}}},
        {"Nachspeiseautomat, eine Einheit, kein Gefäß, Kälte", "Kü", {{"m_GefaessGruppe", 60}, {"m_SteuerbehAnzahl", 1}, {"m_GefaessAnzahl", 0}, {"m_KomprPumpeArtNr", "PU-60"}}},
    };
    for (const auto& f : fälle) {
        SCOPED_TRACE(f.name);
        const QString art = QString::fromUtf8(f.art);
        std::unique_ptr<GlobDaten> d;
        if (art == u"Kü")
            d = std::make_unique<GlobDatenKälte>();
        else
            d = std::make_unique<GlobDatenHeizung>();
        for (const Wert& w : QList<Wert>{{"m_Leist_ges", 100.0}, {"m_ArtDruckhaltung", 1}, {"m_GefaessArtNr", " "}} + f.werte)
            Schreibe(*d, w);
        const QMap<int, QStringList> blöcke = untereBlöcke(art, d->Member());
        EXPECT_TRUE(Fehlteile(d->Member(), art).fehlt(Fehlteile::Teil::Hauptgefäß));
        EXPECT_GE(blockMit(blöcke, "MAG"), 100) << DXFOrderAufbau::Objekte(art, d->Member(), dxfText).join(u' ').toStdString();
        d->m_TerminateMitUpdate = false;
    }
}

TEST_F(Schaltschema, SymbolTabellen)
{
    EXPECT_EQ(DXFOrderAufbau::GefäßSymbol(7, 80), QStringLiteral("M80.dxf"));
    EXPECT_EQ(DXFOrderAufbau::GefäßSymbol(7, 50), QStringLiteral("Mgefaess.dxf"));
    for (int g : {1, 3, 25, 27, 70, 72, 74, 75, 76}) {
        EXPECT_EQ(DXFOrderAufbau::GefäßSymbol(g, 0), QStringLiteral("Pravon.dxf")) << g;
        EXPECT_EQ(DXFOrderAufbau::GefäßSymbol(g, 0, false), QStringLiteral("Pravon_ohneKV.dxf")) << g;
    }
    for (int g : {0, 6, 9, 71, 77})
        EXPECT_TRUE(DXFOrderAufbau::GefäßSymbol(g, 0).isEmpty()) << g;
    EXPECT_EQ(DXFOrderAufbau::AutomatSymbol(14, 1), QStringLiteral("Kelmat2.dxf"));
    EXPECT_EQ(DXFOrderAufbau::AutomatSymbol(61, 0), QStringLiteral("Pumbrix.dxf"));
    EXPECT_EQ(DXFOrderAufbau::BeistellSymbol(14, false), QStringLiteral("Kelmatbr.dxf"));
    EXPECT_EQ(DXFOrderAufbau::BeistellSymbol(14, false, false), QStringLiteral("Beistell_ohneKV.dxf"));
    EXPECT_EQ(DXFOrderAufbau::BeistellSymbol(61, false, false), QStringLiteral("PumBei2.dxf"));
    EXPECT_TRUE(DXFOrderAufbau::BeistellSymbol(1, true).isEmpty());
}

TEST_F(Schaltschema, OrderdateiEinesAusgelegtenHeizungsprojekts)
{
    zustand().Projektart = QStringLiteral("He");
    speichereHeizung(zweiKessel);
    DXFOrderAufbau aufbau;
    ASSERT_TRUE(aufbau.AufbauOrderdatei());
    const QByteArray erwartet = QByteArray("[ORDER]\r\n1=\r\n2=\r\n3=\r\n4=") + QDir(installation.path()).filePath("DXF/").toLocal8Bit()
                                + "\r\n5=2 Stck \r\n[OBJEKT]\r\n1\tKessel.dxf\t150 kW\t \t\r\n1\tSVfehlt.dxf\t\r\n"
                                  "2\tKessel.dxf\t400 kW\t \t\r\n2\tSVfehlt.dxf\t\r\n2\tEntspato.dxf\t \t\r\n2\tETfehlt.dxf\t\r\n"
                                  "1\tMindrube.dxf\t\r\n2\tWasmansi.dxf\t\r\n2\tMaxdrube.dxf\t\r\n1\tKappenv.dxf\t\r\n"
                                  "2\tKappenv.dxf\t\r\n3\tEntlueft_NO.dxf\t\r\n3\tAnbindOhneENA.dxf\t\r\n3\tAs_NO.dxf\t\r\n"
                                  "100\tPravon.dxf\t\r\n101\tPravon.dxf\t\r\n[ENDE]\r\n";
    EXPECT_EQ(inhalt(aufbau), erwartet);
    EXPECT_TRUE(meldungen.boxen.isEmpty());
}

// The safety valves' and traps' sizes come from the shipped article data: a diaphragm valve's, a
// full-lift valve's and a trap's, each named by its own short text.
TEST_F(Schaltschema, SicherheitsventileUndToepfeMitNennweiteAusDenArtikeldaten)
{
    const TestDatenbank ausgeliefert(TestDatenbank::KopieVon{ArtikelDbPfad()}, {}, QStringLiteral("Artikeld.db"));
    zustand().Artikel_Data_Source = ausgeliefert.pfad();
    zustand().Projektart = QStringLiteral("He");
    speichereHeizung(mit(zweiKessel, {{"m_Zub_SichVentil_ArtNr_m_value", "26032", 1}, {"m_Zub_SichVentil_Anz_m_value", 2, 1},
                                      {"m_Zub_EntspGefäß_ArtNr_m_value", "27040", 1},
                                      {"m_Zub_SichVentil_ArtNr_m_value", "30050", 2}, {"m_Zub_SichVentil_Anz_m_value", 1, 2}}));
    DXFOrderAufbau aufbau;
    ASSERT_TRUE(aufbau.AufbauOrderdatei());
    const QByteArray b = inhalt(aufbau);
    for (const char* zeile : {"\r\n1\tKessel.dxf\t150 kW\tDN 32\t2 x\t\r\n", "\r\n2\tKessel.dxf\t400 kW\tDN 50\t\r\n",
                              "\r\n1\tEntspato.dxf\tDN 50\t2 x\t\r\n"})
        EXPECT_TRUE(b.contains(zeile)) << zeile << "\n" << b.toStdString();
    EXPECT_TRUE(meldungen.boxen.isEmpty());
}

TEST_F(Schaltschema, AbbruecheGebenKeineOrderdatei)
{
    struct Fall {
        const char* art;
        bool ausgelegt;
        int meldung;  // 0: none
    };
    for (const Fall& fall : {Fall{"Sp", true, 2205}, Fall{"He", false, 2206}, Fall{"Xx", true, 0}}) {
        SCOPED_TRACE(fall.art);
        meldungen.leeren();
        zustand().Projektart = QString::fromUtf8(fall.art);
        speichereHeizung(zweiKessel, fall.ausgelegt);
        DXFOrderAufbau aufbau;
        EXPECT_FALSE(aufbau.AufbauOrderdatei());
        ASSERT_EQ(meldungen.boxen.size(), fall.meldung ? 1 : 0);
        if (fall.meldung) {
            EXPECT_EQ(meldungen.boxen[0].art, 1);
            EXPECT_EQ(meldungen.boxen[0].vorlage, LadeText(fall.meldung));
        }
        EXPECT_EQ(aufbau.Order(), nullptr);
        EXPECT_EQ(Arbeitsdateien(), QStringList());
    }
}

TEST_F(Schaltschema, FehlgeschlagenesInitOhneMeldung)
{
    zustand().Projektart = QStringLiteral("He");
    DXFOrderAufbau::SetzeErzeuger([](const QString&) {
        zustand().Projekt_Data_Source = QStringLiteral("/fehlt/Projekte.db");
        return std::make_shared<GlobDatenHeizung>();
    });
    DXFOrderAufbau aufbau;
    EXPECT_FALSE(aufbau.AufbauOrderdatei());
    EXPECT_TRUE(meldungen.boxen.isEmpty() || meldungen.boxen[0].art != 1);
    EXPECT_EQ(aufbau.Order(), nullptr);
}

TEST_F(Schaltschema, OhneArbeitsordnerWirdDerOrdnerGemeldet)
{
    zustand().Projektart = QStringLiteral("He");
    speichereHeizung(zweiKessel);
    zustand().TempOrdner = ordner.filePath(QStringLiteral("fehlt"));
    DXFOrderAufbau aufbau;
    EXPECT_FALSE(aufbau.AufbauOrderdatei());
    ASSERT_EQ(meldungen.boxen.size(), 1);
    EXPECT_EQ(meldungen.boxen[0].art, 3);
    EXPECT_EQ(meldungen.boxen[0].werte.value(0), ordner.filePath(QStringLiteral("fehlt/Arbeitsdateien")));
    EXPECT_EQ(aufbau.Order(), nullptr);
}

TEST_F(Schaltschema, SchreibfehlerGebenKeineOrderdateiUndNennenSie)
{
    zustand().Projektart = QStringLiteral("He");
    speichereHeizung(zweiKessel);
    for (const Schreibfehler::Schritt schritt : AlleSchritte) {
        if (schritt == Schreibfehler::Schritt::Ordnersync)
            continue;  // the file is already complete then
        SCOPED_TRACE(Schreibfehler::Name(schritt));
        meldungen.leeren();
        DXFOrderAufbau aufbau;
        {
            Schreibfehler fehler(schritt, EIO);
            EXPECT_FALSE(aufbau.AufbauOrderdatei());
        }
        ASSERT_EQ(meldungen.boxen.size(), 1);
        EXPECT_TRUE(meldungen.boxen[0].text.contains(aufbau.OrderPfad()));
        EXPECT_EQ(aufbau.Order(), nullptr);
        EXPECT_EQ(Arbeitsdateien(), QStringList());
    }
}

// Whatever lies under the order file's old name in the data folder (a link to another file of
// the user's) is neither read nor written: the order goes into the program's own work folder.
TEST_F(Schaltschema, NichtsUnterDemAltenNamenImDatenordner)
{
    zustand().Projektart = QStringLiteral("He");
    speichereHeizung(zweiKessel);
    const QString opfer = ordner.filePath(QStringLiteral("Opfer.db"));
    {
        QFile f(opfer);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("alt");
    }
    ASSERT_TRUE(QFile::link(opfer, ordner.filePath(QStringLiteral("DxfOrder.tmp"))));
    DXFOrderAufbau aufbau;
    ASSERT_TRUE(aufbau.AufbauOrderdatei());
    EXPECT_TRUE(meldungen.boxen.isEmpty());
    EXPECT_TRUE(inhalt(aufbau).startsWith("[ORDER]\r\n"));
    QFile f(opfer);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("alt"));
    EXPECT_NE(QFileInfo(aufbau.OrderPfad()).absolutePath(), ordner.path());
}

TEST_F(Schaltschema, HostModusNimmtDasHeizungsobjektDesHauptfenstersOhneInit)
{
    zustand().Projektart = QStringLiteral("He");
    zustand().TyvoModus = 1;
    speichereHeizung({{"m_Leist_ges", 100.0}}, false);  // the row is not designed; the held object is
    auto h = std::make_shared<GlobDatenHeizung>();
    h->m_TerminateMitUpdate = false;
    for (const Wert& w : QList<Wert>{{"m_Leist_ges", 70.0}, {"m_IstBerechnet", true}, {"m_IstAusgelegt", true}})
        Schreibe(*h, w);
    zustand().g_heizdat = h;
    DXFOrderAufbau aufbau;
    ASSERT_TRUE(aufbau.AufbauOrderdatei());
    EXPECT_TRUE(inhalt(aufbau).contains("1\tKessel.dxf\t70 kW\t"));
}

TEST_F(Schaltschema, FehlenderMemberGibtMeldungUndKeineDatei)
{
    // A data class that lacks a name the builder reads (here: the count of the vessels' cap
    // valves, which the record of missing parts reads before the booster's own values).
    zustand().Projektart = QStringLiteral("Dr");
    DXFOrderAufbau::SetzeErzeuger([](const QString&) {
        auto d = std::make_shared<GlobDatenSpeicher>();
        d->m_TerminateMitUpdate = false;
        return d;
    });
    {
        GlobDatenSpeicher s;
        ASSERT_EQ(s.Init(), 0);
        s.schreibe(QStringLiteral("m_IstBerechnet"), true);
        s.schreibe(QStringLiteral("m_IstAusgelegt"), true);
    }
    DXFOrderAufbau aufbau;
    EXPECT_FALSE(aufbau.AufbauOrderdatei());
    ASSERT_EQ(meldungen.boxen.size(), 1);
    EXPECT_EQ(meldungen.boxen[0].art, 3);
    EXPECT_TRUE(meldungen.boxen[0].text.contains(QStringLiteral("m_Zub_KappV_Beh_Anz"), Qt::CaseInsensitive))
        << meldungen.boxen[0].text;
    EXPECT_EQ(aufbau.Order(), nullptr);
}
