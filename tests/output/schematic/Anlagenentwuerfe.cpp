#include "Anlagenentwuerfe.h"

#include <algorithm>

#include <QHash>
#include <QMap>
#include <QPair>
#include <QSet>

#include "design/cooling/GlobDatenKaelte.h"
#include "design/heating/GlobDatenHeizung.h"
#include "design/solar/GlobDatenSolar.h"
#include "design/water_pressure/GlobDatenDruck.h"
#include "design/water_pressure/GlobDatenTrinkw.h"
#include "base/Programmzustand.h"
#include "data/datenbank.h"
#include "design/rules/ArtikelAbfrage.h"
#include "design/rules/Zubehoertechnik.h"
#include "output/schematic/DXFOrderAufbau.h"
#include "support/Datenobjektdatenbanken.h"
#include "support/Testpfade.h"

namespace schema {

namespace {

// A value the plant's table sets, 0 when it leaves the default.
double Wertvon(const QList<Wert>& werte, const char* name)
{
    for (const Wert& w : werte)
        if (qstrcmp(w.name, name) == 0)
            return w.wert.toDouble();
    return 0;
}

bool Gesetzt(const QList<Wert>& werte, const char* name)
{
    return std::any_of(werte.begin(), werte.end(), [name](const Wert& w) { return qstrcmp(w.name, name) == 0; });
}

// The plant's values with the vessels' cap valves the design stores, where they do not give them:
// each control vessel (each vessel, where the plant has no automat) the valves the demo
// catalogue gives its group, each add-on vessel whose article the plant has those of the add-on
// vessels' group; under a cap valve article of the catalogue.
QList<Wert> MitGefäßkappen(const QString& art, QList<Wert> werte)
{
    if (!QStringList{"He", "Kü", "Tr", "Dr", "So"}.contains(art) || Gesetzt(werte, "m_Zub_KappV_Beh_Anz"))
        return werte;
    Programmzustand& z = zustand();
    const QString vorher = z.Artikel_Data_Source;
    z.Artikel_Data_Source = ArtikelDbPfad();
    datenbank db;
    const bool offen = ArtikelAbfrage::Öffne(db, QStringLiteral("SELECT * FROM [Gruppen MAG]"));
    const auto ventile = [&](int g) {
        return offen ? db.GetValFromFeld(VbVariant::integer(static_cast<int16_t>(g)), QStringLiteral("Gruppe"),
                                         QStringLiteral("AnzahlAbsperrventile"))
                           .toLong()
                     : 0;
    };
    const int gruppe = int(Wertvon(werte, "m_GefaessGruppe"));
    const int gefäße = int(Wertvon(werte, "m_GefaessAnzahl"));
    const int steuer = art == u"He" || art == u"Kü" ? int(Wertvon(werte, "m_SteuerbehAnzahl")) : 0;
    const auto beistellArtikel = std::find_if(werte.begin(), werte.end(), [](const Wert& w) { return qstrcmp(w.name, "m_BeistellArtNr") == 0; });
    const int beistell = steuer > 0 && beistellArtikel != werte.end() && !beistellArtikel->wert.toString().trimmed().isEmpty()
                             ? std::max(gefäße - steuer, 0) : 0;
    // (a solar plant that names no group: each solar group takes one)
    const int jeGefäß = art == u"So" && !Gesetzt(werte, "m_GefaessGruppe") ? 1 : ventile(gruppe);
    const int anzahl = steuer > 0 ? steuer * jeGefäß + beistell * ventile(Zubehörtechnik::GetBeistellGruppe(static_cast<int16_t>(gruppe)))
                                  : gefäße * jeGefäß;
    z.Artikel_Data_Source = vorher;
    if (anzahl > 0)
        werte << Wert{"m_Zub_KappV_Beh_Anz", anzahl} << Wert{"m_Zub_KappV_Beh_ArtNr", QStringLiteral("24125")};
    return werte;
}

}  // namespace

// The DXF text the article database holds for an article: the sizes of the articles the plants
// below choose, the number itself for the rest.
QString Dxftext(const QString& nr)
{
    static const QHash<QString, QString> texte{
        {"32002", "SA 150"}, {"32003", "SA 300"}, {"32004", "SA 600"}, {"44001", "VB 35"}, {"44003", "VB 60"},
        {"40201", "MAG 35"}, {"40202", "MAG 50"}, {"40203", "MAG 80"},
        {"40214", "MAG 140"}, {"40215", "MAG 200"}, {"44005", "VB 150"}, {"26015", "DN 15"}, {"26020", "DN 20"},
        {"26025", "DN 25"}, {"26032", "DN 32"}, {"26040", "DN 40"}, {"29495", "DN 15"}, {"27032", "DN 40"},
        {"27040", "DN 50"}, {"23752", "NSE-KP"}, {"23801", "ENA 1"}, {"23802", "ENA 2"}, {"23803", "ENA 3"}};
    return texte.value(nr, nr);
}

namespace {

// The diaphragm valve the design sizes for an output (kW) and how many of it.
QPair<const char*, int> Sicherheitsventil(double kw)
{
    if (kw <= 50)
        return {"26015", 1};
    if (kw <= 100)
        return {"26020", 1};
    if (kw <= 200)
        return {"26025", 1};
    if (kw <= 350)
        return {"26032", 1};
    return {"26040", kw <= 600 ? 1 : 2};
}

// A plant's values with the safety valves its design chose where the values leave them out: each
// heat generator's for its output, cooling's one valve for the plant.
QList<Wert> MitSicherheitsventilen(const QString& art, QList<Wert> werte)
{
    const bool gesetzt = std::any_of(werte.begin(), werte.end(), [](const Wert& w) {
        return QByteArray(w.name).startsWith("m_Zub_SichVentil");
    });
    if (gesetzt)
        return werte;
    if (art == u"Kü")
        return werte << Wert{"m_Zub_SichVentil_ArtNr", "29495"} << Wert{"m_Zub_SichVentil_Anz", 1};
    if (art == u"Tr" || art == u"So")
        return werte << Wert{"m_Zub_SichVentil_ArtNr", art == u"Tr" ? "26025" : "26020"};
    if (art != u"He")
        return werte;
    for (const Wert& w : QList<Wert>(werte))
        if (qstrcmp(w.name, "m_Leist_m_value") == 0 || qstrcmp(w.name, "m_Leist_ges") == 0) {
            const auto [nr, anzahl] = Sicherheitsventil(w.wert.toDouble());
            const int i = std::max(w.index, 1);
            werte << Wert{"m_Zub_SichVentil_ArtNr_m_value", nr, i} << Wert{"m_Zub_SichVentil_Anz_m_value", anzahl, i};
        }
    return werte;
}

// An automat's unit as its page looks it up for the vessel it chose: an article of its group where
// the values name none (a plant whose unit could not be designed names it blank).
QList<Wert> MitAutomateinheit(const QString& art, QList<Wert> werte)
{
    const int g = int(Wertvon(werte, "m_GefaessGruppe"));
    const bool automat = (art == u"He" || art == u"Kü") && QList<int>{9, 11, 14, 60, 61}.contains(g);
    const bool gesetzt = std::any_of(werte.begin(), werte.end(), [](const Wert& w) { return qstrcmp(w.name, "m_KomprPumpeArtNr") == 0; });
    if (automat && !gesetzt)
        werte << Wert{"m_KomprPumpeArtNr", QStringLiteral("E-%1").arg(g)};
    return werte;
}

// The article the accessories page sets in the system separator's slot where the values leave it
// out: a modular automat's units' separator where the user chose one; the make-up automat's
// separator, or without one the connection it takes its water through.
QList<Wert> MitSystemtrenner(const QString& art, QList<Wert> werte)
{
    if ((art != u"He" && art != u"Kü")
        || std::any_of(werte.begin(), werte.end(), [](const Wert& w) { return qstrcmp(w.name, "m_Zub_Systemtrenner_ArtNr") == 0; }))
        return werte;
    const bool trenner = Wertvon(werte, "m_Zub_Systemtrenner") == 1;
    if (Wertvon(werte, "m_Zub_Nachspeisung") == 3)
        werte << Wert{"m_Zub_Systemtrenner_ArtNr", trenner ? "17095" : "17096"};
    else if (trenner && Wertvon(werte, "m_GefaessGruppe") == 14)
        werte << Wert{"m_Zub_Systemtrenner_ArtNr", "17736"};
    return werte;
}

// The insulation the page adds to the dirt separators the user chose, where the values leave it
// out: 80 mm, the choice every arrangement click stores, and for each separator the shell its row
// names.
QList<Wert> MitIsolierung(const QString& art, QList<Wert> werte)
{
    if ((art != u"He" && art != u"Kü") || Wertvon(werte, "m_Zub_Schlamm_Anordnung") == 0)
        return werte;
    const QList<Wert> gesetzt = werte;
    if (std::none_of(gesetzt.begin(), gesetzt.end(), [](const Wert& v) { return qstrcmp(v.name, "m_Zub_SchlammIso") == 0; }))
        werte << Wert{"m_Zub_SchlammIso", 1};
    for (const Wert& w : gesetzt) {
        const QString nr = w.wert.toString().trimmed();
        if (qstrcmp(w.name, "m_Zub_Schlamm_ArtNr_m_value") != 0 || nr.isEmpty())
            continue;
        if (std::none_of(gesetzt.begin(), gesetzt.end(), [&](const Wert& v) {
                return qstrcmp(v.name, "m_Zub_SchlammIso_ArtNr_m_value") == 0 && v.index == w.index;
            }))
            werte << Wert{"m_Zub_SchlammIso_ArtNr_m_value", QStringLiteral("34") + nr.mid(2), w.index};
    }
    return werte;
}

// A plant's values with the generators' cap valves and the expansion collector line a heating's
// design adds where the values leave them out. Under total protection a cap valve for each generator
// where several have an output; under single protection each generator's water content (the pages
// ask for it) and the cap valve of its own vessel, where one was designed. The collector line where
// several have an output.
QList<Wert> MitKappenventilen(const QString& art, QList<Wert> werte)
{
    if (art != u"He")
        return werte;
    const auto gesetzt = [&](const char* name, int index) {
        return std::any_of(werte.begin(), werte.end(),
                           [&](const Wert& w) { return qstrcmp(w.name, name) == 0 && w.index == index; });
    };
    // the last value set for a generator (later ones overwrite earlier ones)
    const auto artikel = [&](const char* name, int index) {
        QString nr;
        for (const Wert& w : werte)
            if (qstrcmp(w.name, name) == 0 && w.index == index)
                nr = w.wert.toString().trimmed();
        return nr;
    };
    QList<int> mitLeistung;
    for (const Wert& w : werte)
        if (qstrcmp(w.name, "m_Leist_m_value") == 0 && w.wert.toDouble() > 0)
            mitLeistung << w.index;
    const bool einzeln = Wertvon(werte, "m_Sicherung") == 1;
    // (a plant given by its whole output only is one generator, generator 1)
    const QList<int> erzeuger = mitLeistung.isEmpty() && Wertvon(werte, "m_Leist_ges") > 0 ? QList<int>{1} : mitLeistung;
    for (int i : erzeuger) {
        if (einzeln && !gesetzt("m_KesselVol_m_value", i))
            werte << Wert{"m_KesselVol_m_value", 40, i};
        const bool bestellt = einzeln ? !artikel("m_Einzel_GefässArtNr_m_value", i).isEmpty() : mitLeistung.size() > 1;
        if (bestellt && !gesetzt("m_Zub_KappV_Erz_ArtNr_m_value", i))
            werte << Wert{"m_Zub_KappV_Erz_ArtNr_m_value", "KE-1", i};
    }
    if (mitLeistung.size() > 1 && !gesetzt("m_Zub_Sammelleit_DN", 0))
        werte << Wert{"m_Zub_Sammelleit_DN", 32};
    return werte;
}

}  // namespace

// Designed plants as their pages leave them; the builder reads only these values. Together they
// draw every symbol the builder can write for each type.
const QList<Anlage>& AusgelegteAnlagen()
{
    static const QList<Anlage> a = [] {
    QList<Anlage> a{
        {"Heizung 250 kW", "He",
         {{"m_Leist_m_value", 250, 1}, {"m_Beheiz", 0}, {"m_Zub_WMangelSichArt", 3}, {"m_GefaessGruppe", 1},
          {"m_GefaessAnzahl", 1}, {"m_GefaessInhalt", 300}, {"m_GefaessArtNr", "V-300"}, {"m_Zub_Nachspeisung", 2},
          {"m_Zub_Nachspeise_Anz", 1}, {"m_Zub_Nachspeise_ArtNr", "NP-1"}, {"m_Zub_ZentrAbsch_Anz_m_value", 1, 1},
          {"m_Zub_ZentrAbsch_ArtNr_m_value", "ZA-1", 1},
          {"m_Zub_Schlamm_Anordnung", 1}, {"m_Zub_Schlamm_ArtNr_m_value", "AS-1", 1}},
         true},
        // a group whose vessels are ordered without cap valves
        {"Heizung 16 bar Gruppe 72", "He",
         {{"m_Leist_m_value", 250, 1}, {"m_Beheiz", 0}, {"m_Zub_WMangelSichArt", 3}, {"m_GefaessGruppe", 72},
          {"m_GefaessAnzahl", 2}, {"m_GefaessInhalt", 500}, {"m_GefaessArtNr", "V-500"}},
         true},
        {"Heizung zwei Kessel ohne Automat", "He",
         {{"m_Leist_m_value", 150, 1}, {"m_Leist_m_value", 100, 2}, {"m_Beheiz", 0}, {"m_GefaessGruppe", 1},
          {"m_GefaessAnzahl", 5}, {"m_GefaessInhalt", 50}, {"m_GefaessArtNr", "V-50"}},
         true},
        {"Heizung zwei Kessel Einzelabsicherung", "He",
         {{"m_Leist_m_value", 150, 1}, {"m_Leist_m_value", 400, 2}, {"m_Beheiz", 0}, {"m_Zub_WMangelSichArt", 3},
          {"m_Zub_EntspGefäß_ArtNr_m_value", "ET-1", 2}, {"m_Sicherung", 1},
          {"m_Einzel_GefässArtNr_m_value", "VE-1", 1}, {"m_Zub_VorlBehEinz_ArtNr_m_value", "VBE-1", 1},
          {"m_Einzel_GefässArtNr_m_value", "VE-1", 2}, {"m_GefaessGruppe", 2}, {"m_GefaessAnzahl", 2},
          {"m_GefaessArtNr", "V-80"}, {"m_Zub_Vorlagebeh_ArtNr", "VB-1"}, {"m_Zub_Nachspeisung", 1},
          {"m_Zub_Nachspeise_Anz", 1}, {"m_Zub_Nachspeise_ArtNr", "NS-1"}, {"m_Zub_Schlamm_Anordnung", 2}},
         true},
        {"Heizung indirekt Vorschaltgefaess und ENA", "He",
         {{"m_Leist_m_value", 300, 1}, {"m_Leist_m_value", 300, 2}, {"m_Beheiz", 1}, {"m_GefaessGruppe", 4},
          {"m_GefaessAnzahl", 2}, {"m_GefaessArtNr", "V-200"}, {"m_Zub_Vorlagebeh_ArtNr", "VB-1"},
          {"m_Zub_Nachspeisung", 3}, {"m_Zub_Nachspeise_Anz", 1}, {"m_Zub_Nachspeise_ArtNr", "ENA-1"},
          {"m_Zub_Systemtrenner", 1}, {"m_Zub_Lufttopf_Anz_m_value", 1, 2}, {"m_Zub_Lufttopf_ArtNr_m_value", "LT-1", 2}},
         true},
        {"Heizung Wechselmembrane", "He",
         {{"m_Leist_ges", 60.0}, {"m_Beheiz", 1}, {"m_Anlage", 1}, {"m_Zub_WMangelSichArt", 2},
          {"m_GefaessGruppe", 5}, {"m_GefaessAnzahl", 1}, {"m_GefaessArtNr", "V-80"}},
         true},
        {"Heizung kompakt 80", "He",
         {{"m_Leist_ges", 40.0}, {"m_GefaessGruppe", 7}, {"m_GefaessInhalt", 80}, {"m_GefaessAnzahl", 2},
          {"m_GefaessArtNr", "V-80"}},
         true},
        {"Heizung kompakt und liegend", "He",
         {{"m_Leist_ges", 90.0}, {"m_GefaessGruppe", 7}, {"m_GefaessInhalt", 300}, {"m_GefaessAnzahl", 1},
          {"m_GefaessArtNr", "V-300"}},
         true},
        {"Heizung liegend", "He",
         {{"m_Leist_ges", 90.0}, {"m_GefaessGruppe", 8}, {"m_GefaessAnzahl", 2}, {"m_GefaessArtNr", "V-300"}},
         true},
        {"Heizung Kompressorautomat", "He",
         {{"m_Leist_ges", 500.0}, {"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 9}, {"m_SteuerbehAnzahl", 1},
          {"m_GefaessAnzahl", 3}, {"m_GefaessArtNr", "ST-9"}, {"m_KomprPumpeArtNr", "K-9"},
          {"m_BeistellArtNr", "B-9"}, {"m_Zub_Nachspeisung", 1}, {"m_Zub_Nachspeise_Anz", 1},
          {"m_Zub_Nachspeise_ArtNr", "NS-1"}},
         true},
        {"Heizung Pumpenautomat Doppelpumpe", "He",
         {{"m_Leist_ges", 400.0}, {"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 11}, {"m_SteuerModulKomp", 2},
          {"m_SteuerbehAnzahl", 1}, {"m_GefaessAnzahl", 3}, {"m_GefaessArtNr", "ST-11"}, {"m_BeistellArtNr", "B-11"},
          {"m_Zub_Nachspeisung", 1}, {"m_Zub_Nachspeise_Anz", 1}, {"m_Zub_Nachspeise_ArtNr", "NS-1"}},
         true},
        {"Heizung zwei Kessel Modulautomat", "He",
         {{"m_Leist_m_value", 150, 1}, {"m_Leist_m_value", 100, 2}, {"m_Beheiz", 0}, {"m_Zub_WMangelSichArt", 1},
          {"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 14}, {"m_SteuerModulKomp", 1}, {"m_SteuerbehAnzahl", 1},
          {"m_GefaessAnzahl", 3}, {"m_GefaessArtNr", "K-1"}, {"m_BeistellArtNr", "K-2"}, {"m_Zub_Systemtrenner", 1},
          {"m_Zub_Nachspeisung", 2}, {"m_Zub_Nachspeise_Anz", 1}, {"m_Zub_Nachspeise_ArtNr", "NP-1"}},
         true},
        {"Heizung Modulautomat eine Pumpe und ENA", "He",
         {{"m_Leist_ges", 120.0}, {"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 14}, {"m_SteuerbehAnzahl", 1},
          {"m_GefaessAnzahl", 1}, {"m_GefaessArtNr", "K-1"}, {"m_Zub_Nachspeisung", 3}, {"m_Zub_Nachspeise_Anz", 1},
          {"m_Zub_Nachspeise_ArtNr", "ENA-1"}, {"m_Zub_Systemtrenner", 1}},
         true},
        {"Heizung Nachspeiseautomat mit Beistellgefaessen", "He",
         {{"m_Leist_ges", 80.0}, {"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 60}, {"m_SteuerbehAnzahl", 1},
          {"m_GefaessAnzahl", 3}, {"m_GefaessArtNr", "P-60"}, {"m_BeistellArtNr", "B-60"}},
         true},
        // Add-on vessels (L, R) between automats (A): L A R L A, L A L A; cooling L A L A A.
        {"Heizung Kompressorautomat zwei Einheiten", "He",
         {{"m_Leist_ges", 900.0}, {"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 9}, {"m_SteuerbehAnzahl", 2},
          {"m_GefaessAnzahl", 5}, {"m_GefaessArtNr", "ST-9"}, {"m_KomprPumpeArtNr", "K-9"},
          {"m_ZusKomprPumpeArtNr", "K-9Z"}, {"m_BeistellArtNr", "B-9"}, {"m_Zub_Nachspeisung", 2},
          {"m_Zub_Nachspeise_Anz", 1}, {"m_Zub_Nachspeise_ArtNr", "NP-1"}},
         true},
        {"Heizung Modulautomat zwei Einheiten", "He",
         {{"m_Leist_ges", 700.0}, {"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 14}, {"m_SteuerModulKomp", 1},
          {"m_SteuerbehAnzahl", 2}, {"m_GefaessAnzahl", 4}, {"m_GefaessArtNr", "K-1"}, {"m_BeistellArtNr", "K-2"},
          {"m_Zub_Systemtrenner", 1}, {"m_Zub_Nachspeisung", 1}, {"m_Zub_Nachspeise_Anz", 1},
          {"m_Zub_Nachspeise_ArtNr", "NS-1"}},
         true},
        {"Heizung Nachspeiseautomat 10 bar ein Beistellgefaess", "He",
         {{"m_Leist_ges", 150.0}, {"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 61}, {"m_SteuerbehAnzahl", 1},
          {"m_GefaessAnzahl", 2}, {"m_GefaessArtNr", "P-61"}, {"m_BeistellArtNr", "B-61"}},
         true},
        // Six boilers of mixed sizes, each with its own dirt separator of its size.
        {"Heizung sechs Kessel Schlammabscheider je Erzeuger", "He",
         {{"m_Leist_m_value", 100, 1}, {"m_Leist_m_value", 400, 2}, {"m_Leist_m_value", 250, 3},
          {"m_Leist_m_value", 350, 4}, {"m_Leist_m_value", 200, 5}, {"m_Leist_m_value", 600, 6}, {"m_Beheiz", 0},
          {"m_Zub_WMangelSichArt", 3}, {"m_GefaessGruppe", 1}, {"m_GefaessAnzahl", 10}, {"m_GefaessArtNr", "40213"},
          {"m_Zub_Nachspeisung", 1}, {"m_Zub_Nachspeise_Anz", 1}, {"m_Zub_Nachspeise_ArtNr", "23760"},
          {"m_Zub_Schlamm_Anordnung", 2}, {"m_Zub_Schlamm_ArtNr_m_value", "32002", 1},
          {"m_Zub_Schlamm_ArtNr_m_value", "32004", 2}, {"m_Zub_Schlamm_ArtNr_m_value", "32003", 3},
          {"m_Zub_Schlamm_ArtNr_m_value", "32004", 4}, {"m_Zub_Schlamm_ArtNr_m_value", "32003", 5},
          {"m_Zub_Schlamm_ArtNr_m_value", "32004", 6}},
         true},
        // Single protection at 105 °C: each boiler through its cap valve into an intermediate
        // vessel and on into its own vessel.
        {"Heizung Einzelabsicherung mit Vorlagebehaeltern", "He",
         {{"m_Leist_m_value", 100, 1}, {"m_Leist_m_value", 400, 2}, {"m_Leist_m_value", 250, 3},
          {"m_Leist_m_value", 350, 4}, {"m_Leist_m_value", 200, 5}, {"m_Leist_m_value", 600, 6}, {"m_Beheiz", 0},
          {"m_Zub_WMangelSichArt", 3}, {"m_Sicherung", 1}, {"m_Einzel_GefässArtNr_m_value", "40201", 1},
          {"m_Einzel_GefässArtNr_m_value", "40201", 2}, {"m_Einzel_GefässArtNr_m_value", "40202", 3},
          {"m_Einzel_GefässArtNr_m_value", "40201", 4}, {"m_Einzel_GefässArtNr_m_value", "40201", 5},
          {"m_Einzel_GefässArtNr_m_value", "40203", 6}, {"m_Zub_VorlBehEinz_ArtNr_m_value", "44001", 1},
          {"m_Zub_VorlBehEinz_ArtNr_m_value", "44001", 2}, {"m_Zub_VorlBehEinz_ArtNr_m_value", "44001", 3},
          {"m_Zub_VorlBehEinz_ArtNr_m_value", "44001", 4}, {"m_Zub_VorlBehEinz_ArtNr_m_value", "44001", 5},
          {"m_Zub_VorlBehEinz_ArtNr_m_value", "44003", 6}, {"m_Zub_EntspGefäß_ArtNr_m_value", "ET-1", 2},
          {"m_Zub_EntspGefäß_ArtNr_m_value", "ET-1", 4}, {"m_GefaessGruppe", 1}, {"m_GefaessAnzahl", 2},
          {"m_GefaessArtNr", "40213"}, {"m_Zub_Vorlagebeh_ArtNr", "44003"}},
         true},
        // Single protection whose vessels could not be designed (105/85 °C, 250/150/100 kW):
        // their intermediate vessels are sized, but nothing protects the boilers on their own.
        {"Heizung Einzelabsicherung nicht ausgelegt", "He",
         {{"m_Leist_m_value", 250, 1}, {"m_Leist_m_value", 150, 2}, {"m_Leist_m_value", 100, 3}, {"m_Beheiz", 0},
          {"m_Zub_WMangelSichArt", 3}, {"m_Sicherung", 1}, {"m_Zub_VorlBehEinz_ArtNr_m_value", "44001", 1},
          {"m_Zub_VorlBehEinz_ArtNr_m_value", "44001", 2}, {"m_Zub_VorlBehEinz_ArtNr_m_value", "44001", 3},
          {"m_GefaessGruppe", 1}, {"m_GefaessAnzahl", 2}, {"m_GefaessArtNr", "40213"}},
         true},
        {"Kaelte drei Kaeltemaschinen Schlammabscheider je Erzeuger", "Kü",
         {{"m_Leist_m_value", 600, 1}, {"m_Leist_m_value", 300, 2}, {"m_Leist_m_value", 300, 3},
          {"m_GefaessGruppe", 1}, {"m_GefaessAnzahl", 2}, {"m_GefaessArtNr", "40213"}, {"m_Zub_Schlamm_Anordnung", 2},
          {"m_Zub_Schlamm_ArtNr_m_value", "32004", 1}, {"m_Zub_Schlamm_ArtNr_m_value", "32003", 2},
          {"m_Zub_Schlamm_ArtNr_m_value", "32003", 3}},
         true},
        {"Kaelte 150 kW", "Kü",
         {{"m_Leist_m_value", 150, 1}, {"m_GefaessGruppe", 1}, {"m_GefaessAnzahl", 1}, {"m_GefaessInhalt", 300},
          {"m_GefaessArtNr", "V-300"}},
         true},
        {"Kaelte zwei Kaeltemaschinen", "Kü",
         {{"m_Leist_m_value", 100, 1}, {"m_Leist_m_value", 50, 3}, {"m_GefaessGruppe", 1}, {"m_GefaessAnzahl", 3},
          {"m_GefaessArtNr", "V-300"}, {"m_Zub_Nachspeisung", 2}, {"m_Zub_Nachspeise_Anz", 1},
          {"m_Zub_Nachspeise_ArtNr", "NP-1"}, {"m_Zub_AbsAbsch_Anz_m_value", 1, 1}, {"m_Zub_AbsAbsch_ArtNr_m_value", "MB-1", 1},
          {"m_Zub_Schlamm_Anordnung", 1},
          {"m_Zub_Schlamm_ArtNr_m_value", "AS-1", 1}},
         true},
        {"Kaelte Pumpenautomat", "Kü",
         {{"m_Leist_ges", 200.0}, {"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 11}, {"m_SteuerbehAnzahl", 1},
          {"m_GefaessAnzahl", 2}, {"m_GefaessArtNr", "ST-11"}, {"m_BeistellArtNr", "B-11"}, {"m_Zub_Nachspeisung", 1},
          {"m_Zub_Nachspeise_Anz", 1}, {"m_Zub_Nachspeise_ArtNr", "NS-1"}},
         true},
        {"Kaelte Pumpenautomat zwei Einheiten", "Kü",
         {{"m_Leist_m_value", 300, 1}, {"m_Leist_m_value", 300, 2}, {"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 11},
          {"m_SteuerbehAnzahl", 3}, {"m_GefaessAnzahl", 5}, {"m_GefaessArtNr", "ST-11"}, {"m_BeistellArtNr", "B-11"},
          {"m_Zub_Nachspeisung", 1}, {"m_Zub_Nachspeise_Anz", 1}, {"m_Zub_Nachspeise_ArtNr", "NS-1"}},
         true},
        {"Kaelte zwei Kaeltemaschinen ENA", "Kü",
         {{"m_Leist_m_value", 120, 1}, {"m_Leist_m_value", 80, 2}, {"m_GefaessGruppe", 1}, {"m_GefaessAnzahl", 1},
          {"m_GefaessArtNr", "V-300"}, {"m_Zub_Nachspeisung", 3}, {"m_Zub_Nachspeise_Anz", 1},
          {"m_Zub_Nachspeise_ArtNr", "ENA-1"}, {"m_Zub_Systemtrenner", 1}},
         true},
        {"Solar 20 m2", "So", {{"m_GefaessArtNr", "V-50"}, {"m_GefaessAnzahl", 1}}, true},
        {"Solar mit Vorlagebehaelter", "So",
         {{"m_GefaessArtNr", "42105"}, {"m_GefaessAnzahl", 4}, {"m_Zub_MitVorlagebehälter", 1},
          {"m_Zub_Vorlagebeh_ArtNr", "44004"}},
         true},
        {"Trinkwasser 500 l", "Tr",
         {{"m_VolAnlage", 500}, {"m_Temp_Betr", 60}, {"m_GefaessGruppe", 17}, {"m_GefaessAnzahl", 1},
          {"m_GefaessArtNr", "V-80"}},
         true},
        {"Trinkwasser 1500 l", "Tr",
         {{"m_VolAnlage", 1500}, {"m_Temp_Betr", 60}, {"m_GefaessGruppe", 18}, {"m_GefaessAnzahl", 2},
          {"m_GefaessArtNr", "V-200"}},
         true},
        {"Trinkwasser 6 bar", "Tr",
         {{"m_VolAnlage", 300}, {"m_Temp_Betr", 55}, {"m_GefaessGruppe", 19}, {"m_GefaessAnzahl", 1},
          {"m_GefaessArtNr", "V-50"}},
         true},
        {"Druckerhoehung 6 m3h", "Dr",
         {{"m_MaxVolStrom", 6.0}, {"m_GefaessGruppe", 15}, {"m_GefaessAnzahl", 1}, {"m_GefaessArtNr", "V-50"}},
         false},
        // Two diaphragm valves and two traps at each boiler, in single and in total protection.
        {"Heizung zwei Kessel je zwei Sicherheitsventile Einzelabsicherung", "He",
         {{"m_Leist_m_value", 1000, 1}, {"m_Leist_m_value", 800, 2}, {"m_Beheiz", 0}, {"m_Zub_WMangelSichArt", 3},
          {"m_Sicherung", 1}, {"m_Einzel_GefässArtNr_m_value", "40203", 1}, {"m_Einzel_GefässArtNr_m_value", "40203", 2},
          {"m_Zub_SichVentil_ArtNr_m_value", "26040", 1}, {"m_Zub_SichVentil_Anz_m_value", 2, 1},
          {"m_Zub_SichVentil_ArtNr_m_value", "26040", 2}, {"m_Zub_SichVentil_Anz_m_value", 2, 2},
          {"m_Zub_EntspGefäß_ArtNr_m_value", "27040", 1}, {"m_Zub_EntspGefäß_ArtNr_m_value", "27040", 2},
          {"m_GefaessGruppe", 1}, {"m_GefaessAnzahl", 2}, {"m_GefaessArtNr", "40213"}},
         true},
        {"Heizung zwei Kessel je zwei Sicherheitsventile Gesamtabsicherung", "He",
         {{"m_Leist_m_value", 900, 1}, {"m_Leist_m_value", 900, 2}, {"m_Beheiz", 0}, {"m_Zub_WMangelSichArt", 3},
          {"m_Zub_SichVentil_ArtNr_m_value", "26040", 1}, {"m_Zub_SichVentil_Anz_m_value", 2, 1},
          {"m_Zub_SichVentil_ArtNr_m_value", "26032", 2}, {"m_Zub_SichVentil_Anz_m_value", 2, 2},
          {"m_Zub_EntspGefäß_ArtNr_m_value", "27040", 1}, {"m_Zub_EntspGefäß_ArtNr_m_value", "27032", 2},
          {"m_GefaessGruppe", 1}, {"m_GefaessAnzahl", 4}, {"m_GefaessArtNr", "40213"}},
         true},
        // The make-up automat without a system separator: its make-up water is no drinking water.
        {"Heizung zwei Kessel ENA ohne Systemtrenner", "He",
         {{"m_Leist_m_value", 250, 1}, {"m_Leist_m_value", 250, 2}, {"m_Beheiz", 0}, {"m_Zub_WMangelSichArt", 1},
          {"m_GefaessGruppe", 1}, {"m_GefaessAnzahl", 2}, {"m_GefaessArtNr", "40213"}, {"m_Zub_Vorlagebeh_ArtNr", "44003"},
          {"m_Zub_Nachspeisung", 3}, {"m_Zub_Nachspeise_Anz", 1}, {"m_Zub_Nachspeise_ArtNr", "23801"},
          {"m_Zub_Systemtrenner", 0}},
         true},
        {"Kaelte ENA ohne Systemtrenner", "Kü",
         {{"m_Leist_m_value", 300, 1}, {"m_GefaessGruppe", 1}, {"m_GefaessAnzahl", 2}, {"m_GefaessArtNr", "40213"},
          {"m_Zub_Nachspeisung", 3}, {"m_Zub_Nachspeise_Anz", 1}, {"m_Zub_Nachspeise_ArtNr", "23801"},
          {"m_Zub_Systemtrenner", 0}},
         true},
        // Several make-up automats, drawn once with their count (the heating's without a separator).
        {"Heizung vier ENA 2", "He",
         {{"m_Leist_m_value", 600, 1}, {"m_Leist_m_value", 600, 2}, {"m_Beheiz", 0}, {"m_Zub_WMangelSichArt", 3},
          {"m_GefaessGruppe", 1}, {"m_GefaessAnzahl", 6}, {"m_GefaessArtNr", "40213"}, {"m_Zub_Nachspeisung", 3},
          {"m_Zub_Nachspeise_Anz", 4}, {"m_Zub_Nachspeise_ArtNr", "23802"}, {"m_Zub_Systemtrenner", 0}},
         true},
        // More vessels than the row holds at a legible size: drawn once with their count, the
        // intermediate vessel, the make-up automats and their separators all the same.
        {"Heizung 600 kW 16 MAG 140", "He",
         {{"m_Leist_m_value", 600, 1}, {"m_Beheiz", 0}, {"m_Zub_WMangelSichArt", 3}, {"m_GefaessGruppe", 2},
          {"m_GefaessAnzahl", 16}, {"m_GefaessInhalt", 140}, {"m_GefaessArtNr", "40214"}},
         true},
        {"Heizung 15 MAG 200", "He",
         {{"m_Leist_m_value", 450, 1}, {"m_Beheiz", 0}, {"m_Zub_WMangelSichArt", 3}, {"m_GefaessGruppe", 1},
          {"m_GefaessAnzahl", 15}, {"m_GefaessInhalt", 200}, {"m_GefaessArtNr", "40215"}},
         true},
        {"Kaelte 18 MAG 200", "Kü",
         {{"m_Leist_m_value", 500, 1}, {"m_Leist_m_value", 400, 2}, {"m_GefaessGruppe", 1}, {"m_GefaessAnzahl", 18},
          {"m_GefaessInhalt", 200}, {"m_GefaessArtNr", "40215"}},
         true},
        {"Heizung 105 85 16 MAG 140 Vorlagebehaelter vier ENA 2 Systemtrenner", "He",
         {{"m_Leist_m_value", 600, 1}, {"m_Beheiz", 0}, {"m_Zub_WMangelSichArt", 3}, {"m_GefaessGruppe", 2},
          {"m_GefaessAnzahl", 16}, {"m_GefaessInhalt", 140}, {"m_GefaessArtNr", "40214"}, {"m_Zub_Vorlagebeh_ArtNr", "44005"},
          {"m_Zub_Nachspeisung", 3}, {"m_Zub_Nachspeise_Anz", 4}, {"m_Zub_Nachspeise_ArtNr", "23802"},
          {"m_Zub_Systemtrenner", 1}},
         true},
        // As many vessels as the row holds, each drawn.
        {"Heizung neun MAG 80 Nachspeisung", "He",
         {{"m_Leist_m_value", 350, 1}, {"m_Beheiz", 0}, {"m_Zub_WMangelSichArt", 3}, {"m_GefaessGruppe", 1},
          {"m_GefaessAnzahl", 9}, {"m_GefaessInhalt", 80}, {"m_GefaessArtNr", "40203"}, {"m_Zub_Nachspeisung", 1},
          {"m_Zub_Nachspeise_Anz", 1}, {"m_Zub_Nachspeise_ArtNr", "NS-1"}},
         true},
        {"Kaelte drei ENA 3", "Kü",
         {{"m_Leist_m_value", 500, 1}, {"m_Leist_m_value", 500, 2}, {"m_GefaessGruppe", 1}, {"m_GefaessAnzahl", 4},
          {"m_GefaessArtNr", "40213"}, {"m_Zub_Nachspeisung", 3}, {"m_Zub_Nachspeise_Anz", 3},
          {"m_Zub_Nachspeise_ArtNr", "23803"}, {"m_Zub_Systemtrenner", 1}},
         true},
        // Parts the design could not provide: each drawn where the scheme needs it, with its note.
        // A boiler beyond the cap valves' table.
        {"Heizung 12700 kW Kappenventil nicht ausgelegt", "He",
         {{"m_Leist_m_value", 12700, 1}, {"m_Leist_m_value", 7300, 2}, {"m_Beheiz", 0}, {"m_Zub_WMangelSichArt", 2},
          {"m_Zub_SichVentil_ArtNr_m_value", "26040", 1}, {"m_Zub_SichVentil_Anz_m_value", 2, 1},
          {"m_Zub_SichVentil_ArtNr_m_value", "26040", 2}, {"m_Zub_SichVentil_Anz_m_value", 2, 2},
          {"m_Zub_EntspGefäß_ArtNr_m_value", "27040", 1}, {"m_Zub_EntspGefäß_ArtNr_m_value", "27040", 2},
          {"m_Zub_KappV_Erz_ArtNr_m_value", " ", 1}, {"m_GefaessGruppe", 2}, {"m_GefaessAnzahl", 19},
          {"m_GefaessInhalt", 100}, {"m_GefaessArtNr", "V-100"}, {"m_Zub_Nachspeisung", 1},
          {"m_Zub_Nachspeise_Anz", 1}, {"m_Zub_Nachspeise_ArtNr", "NS-1"}},
         true},
        // An article database without a trap above 300 kW.
        {"Heizung 600 kW Entspannungstopf nicht ausgelegt", "He",
         {{"m_Leist_m_value", 600, 1}, {"m_Leist_m_value", 200, 2}, {"m_Beheiz", 0}, {"m_Zub_WMangelSichArt", 2},
          {"m_Zub_SichVentil_ArtNr_m_value", "26025", 1}, {"m_Zub_SichVentil_Anz_m_value", 3, 1},
          {"m_Zub_SichVentil_ArtNr_m_value", "26025", 2}, {"m_Zub_SichVentil_Anz_m_value", 1, 2},
          {"m_Zub_EntspGefäß_ArtNr_m_value", " ", 1}, {"m_GefaessGruppe", 2}, {"m_GefaessAnzahl", 10},
          {"m_GefaessInhalt", 80}, {"m_GefaessArtNr", "40203"}},
         true},
        // The low-water cut-out and the limiters, ordered by their fixed numbers, gone from the
        // article data: both devices of the strip at one boiler; the cut-out alone, beside a
        // limiter the data hold; the minimum limiter.
        {"Heizung 600 kW Wassermangelsicherung und Hoechstdruckbegrenzer verloren", "He",
         {{"m_Leist_m_value", 600, 1}, {"m_Leist_m_value", 200, 2}, {"m_Beheiz", 0}, {"m_Zub_WMangelSichArt", 1},
          {"m_Zub_WMangelSich_Anz", 2}, {"m_Zub_MaxDruBegr_Anz", 1},
          {"m_Zub_SichVentil_ArtNr_m_value", "26025", 1}, {"m_Zub_SichVentil_Anz_m_value", 3, 1},
          {"m_Zub_SichVentil_ArtNr_m_value", "26025", 2}, {"m_Zub_SichVentil_Anz_m_value", 1, 2},
          {"m_Zub_EntspGefäß_ArtNr_m_value", "27040", 1}, {"m_GefaessGruppe", 2}, {"m_GefaessAnzahl", 10},
          {"m_GefaessInhalt", 80}, {"m_GefaessArtNr", "40203"}},
         true, {"27455", "27458"}},
        {"Heizung 600 und 200 kW elektronische Wassermangelsicherung verloren", "He",
         {{"m_Leist_m_value", 600, 1}, {"m_Leist_m_value", 200, 2}, {"m_Beheiz", 0}, {"m_Zub_WMangelSichArt", 2},
          {"m_Zub_WMangelSich_Anz", 2}, {"m_Zub_MaxDruBegr_Anz", 1},
          {"m_Zub_SichVentil_ArtNr_m_value", "26025", 1}, {"m_Zub_SichVentil_Anz_m_value", 3, 1},
          {"m_Zub_SichVentil_ArtNr_m_value", "26025", 2}, {"m_Zub_SichVentil_Anz_m_value", 1, 2},
          {"m_Zub_EntspGefäß_ArtNr_m_value", "27040", 1}, {"m_GefaessGruppe", 2}, {"m_GefaessAnzahl", 10},
          {"m_GefaessInhalt", 80}, {"m_GefaessArtNr", "40203"}},
         true, {"27450"}},
        {"Heizung Mindestdruckbegrenzer verloren", "He",
         {{"m_Leist_m_value", 150, 1}, {"m_Leist_m_value", 250, 2}, {"m_Beheiz", 0}, {"m_Zub_WMangelSichArt", 3},
          {"m_Zub_AltMinDruBegr_Anz", 2}, {"m_GefaessGruppe", 1}, {"m_GefaessAnzahl", 2}, {"m_GefaessArtNr", "40213"}},
         true, {"27459"}},
        // An output below 1 kW is held in whole kW, 0: the one generator left with an output
        // still has the cap valve its article row names (as a stored design may hold it).
        {"Heizung 0,4 kW neben 150 kW", "He",
         {{"m_Leist_m_value", 0.4, 1}, {"m_Leist_m_value", 150, 2}, {"m_Beheiz", 0}, {"m_Zub_WMangelSichArt", 3},
          {"m_Zub_KappV_Erz_ArtNr_m_value", " ", 1}, {"m_Zub_KappV_Erz_ArtNr_m_value", "KE-1", 2},
          {"m_GefaessGruppe", 1}, {"m_GefaessAnzahl", 2}, {"m_GefaessArtNr", "40213"}},
         true},
        {"Heizung Sicherheitsventil und Sammelleitung nicht ausgelegt", "He",
         {{"m_Leist_m_value", 150, 1}, {"m_Leist_m_value", 400, 2}, {"m_Beheiz", 0}, {"m_Zub_WMangelSichArt", 3},
          {"m_Zub_SichVentil_ArtNr_m_value", "26025", 1}, {"m_Zub_SichVentil_Anz_m_value", 1, 1},
          {"m_Zub_SichVentil_ArtNr_m_value", " ", 2}, {"m_Zub_SichVentil_Anz_m_value", 0, 2},
          {"m_Zub_Sammelleit_DN", 0}, {"m_GefaessGruppe", 1}, {"m_GefaessAnzahl", 2}, {"m_GefaessArtNr", "40213"}},
         true},
        // Single protection at 105/85 °C: a cap valve of one own vessel, the intermediate vessel of
        // the second, both of the third, the plant's intermediate vessel before the make-up automat.
        {"Heizung 105 85 Einzelabsicherung Kappenventil und Vorlagebehaelter nicht ausgelegt", "He",
         {{"m_Leist_m_value", 150, 1}, {"m_Leist_m_value", 400, 2}, {"m_Leist_m_value", 80, 3}, {"m_Beheiz", 0},
          {"m_Zub_WMangelSichArt", 3}, {"m_Temp_V", 105.0}, {"m_Temp_R", 85.0}, {"m_Sicherung", 1},
          {"m_KesselVol_m_value", 30, 1}, {"m_KesselVol_m_value", 60, 2}, {"m_KesselVol_m_value", 20, 3},
          {"m_Einzel_GefässArtNr_m_value", "40201", 1}, {"m_Einzel_GefässArtNr_m_value", "40202", 2},
          {"m_Einzel_GefässArtNr_m_value", "40201", 3}, {"m_Zub_VorlBehEinz_ArtNr_m_value", "44001", 1},
          {"m_Zub_VorlBehEinz_ArtNr_m_value", " ", 2}, {"m_Zub_VorlBehEinz_ArtNr_m_value", " ", 3},
          {"m_Zub_EntspGefäß_ArtNr_m_value", "27040", 2}, {"m_Zub_KappV_Erz_ArtNr_m_value", " ", 1},
          {"m_Zub_KappV_Erz_ArtNr_m_value", " ", 3}, {"m_Zub_Vorlagebeh_ArtNr", " "}, {"m_GefaessGruppe", 1},
          {"m_GefaessAnzahl", 2}, {"m_GefaessArtNr", "40213"}, {"m_Zub_Nachspeisung", 3}, {"m_Zub_Nachspeise_Anz", 1},
          {"m_Zub_Nachspeise_ArtNr", "23801"}, {"m_Zub_Systemtrenner", 1}},
         true},
        // Article data without full-lift valves above 100 kW and diaphragm valves above 50 kW: no
        // valve for either generator, and the 600 kW one's trap has no size to be chosen by.
        {"Heizung 600 und 80 kW Sicherheitsventile nicht ausgelegt", "He",
         {{"m_Leist_m_value", 600, 1}, {"m_Leist_m_value", 80, 2}, {"m_Beheiz", 0}, {"m_Zub_WMangelSichArt", 3},
          {"m_Zub_SichVentil_ArtNr_m_value", " ", 1}, {"m_Zub_SichVentil_Anz_m_value", 0, 1},
          {"m_Zub_SichVentil_ArtNr_m_value", " ", 2}, {"m_Zub_SichVentil_Anz_m_value", 0, 2},
          {"m_Zub_EntspGefäß_ArtNr_m_value", " ", 1}, {"m_Zub_KappV_Erz_ArtNr_m_value", "KE-1", 1},
          {"m_Zub_KappV_Erz_ArtNr_m_value", "KE-1", 2}, {"m_Zub_Sammelleit_DN", 40}, {"m_GefaessGruppe", 1},
          {"m_GefaessAnzahl", 2}, {"m_GefaessArtNr", "40213"}},
         true},
        // Single protection, no cap valve for any own vessel, a dirt separator in each generator's
        // return: each cap valve's note beside its own line, clear of the next generator's labels.
        {"Heizung 600 150 600 Einzelabsicherung Kappenventile nicht ausgelegt Schlammabscheider je Erzeuger", "He",
         {{"m_Leist_m_value", 600, 1}, {"m_Leist_m_value", 150, 2}, {"m_Leist_m_value", 600, 3}, {"m_Beheiz", 0},
          {"m_Zub_WMangelSichArt", 3}, {"m_Sicherung", 1}, {"m_Einzel_GefässArtNr_m_value", "40201", 1},
          {"m_Einzel_GefässArtNr_m_value", "40201", 2}, {"m_Einzel_GefässArtNr_m_value", "40201", 3},
          {"m_Zub_EntspGefäß_ArtNr_m_value", "27040", 1}, {"m_Zub_EntspGefäß_ArtNr_m_value", "27040", 3},
          {"m_Zub_KappV_Erz_ArtNr_m_value", " ", 1}, {"m_Zub_KappV_Erz_ArtNr_m_value", " ", 2},
          {"m_Zub_KappV_Erz_ArtNr_m_value", " ", 3}, {"m_Zub_Schlamm_Anordnung", 2},
          {"m_Zub_Schlamm_ArtNr_m_value", "32004", 1}, {"m_Zub_Schlamm_ArtNr_m_value", "32002", 2},
          {"m_Zub_Schlamm_ArtNr_m_value", "32004", 3}, {"m_GefaessGruppe", 1}, {"m_GefaessAnzahl", 2},
          {"m_GefaessArtNr", "40213"}},
         true},
        // Single protection whose own vessels of the large generators could not be designed, their
        // traps sized, and with no trap at all: the traps' labels and notes and the vessels' notes
        // each by their own symbol.
        {"Heizung 150 600 400 Einzelabsicherung eigene Gefaesse nicht ausgelegt", "He",
         {{"m_Leist_m_value", 150, 1}, {"m_Leist_m_value", 600, 2}, {"m_Leist_m_value", 400, 3}, {"m_Beheiz", 0},
          {"m_Zub_WMangelSichArt", 3}, {"m_Sicherung", 1}, {"m_Einzel_GefässArtNr_m_value", "40201", 1},
          {"m_Zub_EntspGefäß_ArtNr_m_value", "27040", 2}, {"m_Zub_EntspGefäß_ArtNr_m_value", "27040", 3},
          {"m_GefaessGruppe", 1}, {"m_GefaessAnzahl", 2}, {"m_GefaessArtNr", "40213"}},
         true},
        {"Heizung 150 600 400 Einzelabsicherung eigene Gefaesse und Entspannungstoepfe nicht ausgelegt", "He",
         {{"m_Leist_m_value", 150, 1}, {"m_Leist_m_value", 600, 2}, {"m_Leist_m_value", 400, 3}, {"m_Beheiz", 0},
          {"m_Zub_WMangelSichArt", 3}, {"m_Sicherung", 1}, {"m_Einzel_GefässArtNr_m_value", "40201", 1},
          {"m_Zub_EntspGefäß_ArtNr_m_value", " ", 2}, {"m_Zub_EntspGefäß_ArtNr_m_value", " ", 3},
          {"m_GefaessGruppe", 1}, {"m_GefaessAnzahl", 2}, {"m_GefaessArtNr", "40213"}},
         true},
        // Six 600 kW boilers under single protection on article data without large valves: each
        // trap's note above its own vessel's label.
        {"Heizung sechs 600 kW Einzelabsicherung Sicherheitsventile nicht ausgelegt", "He",
         {{"m_Leist_m_value", 600, 1}, {"m_Leist_m_value", 600, 2}, {"m_Leist_m_value", 600, 3},
          {"m_Leist_m_value", 600, 4}, {"m_Leist_m_value", 600, 5}, {"m_Leist_m_value", 600, 6}, {"m_Beheiz", 0},
          {"m_Zub_WMangelSichArt", 3}, {"m_Sicherung", 1},
          {"m_Zub_SichVentil_ArtNr_m_value", " ", 1}, {"m_Zub_SichVentil_Anz_m_value", 0, 1},
          {"m_Zub_SichVentil_ArtNr_m_value", " ", 2}, {"m_Zub_SichVentil_Anz_m_value", 0, 2},
          {"m_Zub_SichVentil_ArtNr_m_value", " ", 3}, {"m_Zub_SichVentil_Anz_m_value", 0, 3},
          {"m_Zub_SichVentil_ArtNr_m_value", " ", 4}, {"m_Zub_SichVentil_Anz_m_value", 0, 4},
          {"m_Zub_SichVentil_ArtNr_m_value", " ", 5}, {"m_Zub_SichVentil_Anz_m_value", 0, 5},
          {"m_Zub_SichVentil_ArtNr_m_value", " ", 6}, {"m_Zub_SichVentil_Anz_m_value", 0, 6},
          {"m_Zub_EntspGefäß_ArtNr_m_value", " ", 1}, {"m_Zub_EntspGefäß_ArtNr_m_value", " ", 2},
          {"m_Zub_EntspGefäß_ArtNr_m_value", " ", 3}, {"m_Zub_EntspGefäß_ArtNr_m_value", " ", 4},
          {"m_Zub_EntspGefäß_ArtNr_m_value", " ", 5}, {"m_Zub_EntspGefäß_ArtNr_m_value", " ", 6},
          {"m_Einzel_GefässArtNr_m_value", "40201", 1}, {"m_Einzel_GefässArtNr_m_value", "40201", 2},
          {"m_Einzel_GefässArtNr_m_value", "40201", 3}, {"m_Einzel_GefässArtNr_m_value", "40201", 4},
          {"m_Einzel_GefässArtNr_m_value", "40201", 5}, {"m_Einzel_GefässArtNr_m_value", "40201", 6},
          {"m_GefaessGruppe", 1}, {"m_GefaessAnzahl", 4}, {"m_GefaessArtNr", "40213"}},
         true},
        // The plant's intermediate vessel at 105/85 °C, not designed, before plain vessels.
        {"Heizung 105 85 Vorlagebehaelter ohne Nachspeiseautomat nicht ausgelegt", "He",
         {{"m_Leist_m_value", 250, 1}, {"m_Beheiz", 0}, {"m_Zub_WMangelSichArt", 3}, {"m_Temp_V", 105.0},
          {"m_Temp_R", 85.0}, {"m_Zub_Vorlagebeh_ArtNr", " "}, {"m_GefaessGruppe", 1}, {"m_GefaessAnzahl", 2},
          {"m_GefaessArtNr", "40213"}, {"m_Zub_Nachspeisung", 1}, {"m_Zub_Nachspeise_Anz", 1},
          {"m_Zub_Nachspeise_ArtNr", "NS-1"}},
         true},
        {"Heizung Kompressorautomat Beistellbehaelter nicht ausgelegt", "He",
         {{"m_Leist_m_value", 400, 1}, {"m_Beheiz", 0}, {"m_Zub_WMangelSichArt", 3},
          {"m_Zub_EntspGefäß_ArtNr_m_value", "27040", 1}, {"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 9},
          {"m_SteuerbehAnzahl", 1}, {"m_GefaessAnzahl", 3}, {"m_GefaessArtNr", "ST-1"}, {"m_KomprPumpeArtNr", "K-1"},
          {"m_BeistellArtNr", " "}, {"m_Zub_Nachspeisung", 1}, {"m_Zub_Nachspeise_Anz", 1},
          {"m_Zub_Nachspeise_ArtNr", "NS-1"}},
         true},
        {"Heizung Kompressorautomat 16 Beistellbehaelter nicht ausgelegt", "He",
         {{"m_Leist_m_value", 400, 1}, {"m_Beheiz", 0}, {"m_Zub_WMangelSichArt", 3},
          {"m_Zub_EntspGefäß_ArtNr_m_value", "27040", 1}, {"m_ArtDruckhaltung", 1},
          {"m_GefaessGruppe", 9}, {"m_SteuerbehAnzahl", 1}, {"m_GefaessAnzahl", 17}, {"m_GefaessArtNr", "ST-1"},
          {"m_KomprPumpeArtNr", "K-1"}, {"m_BeistellArtNr", " "}, {"m_Zub_Nachspeisung", 1}, {"m_Zub_Nachspeise_Anz", 1},
          {"m_Zub_Nachspeise_ArtNr", "NS-1"}},
         true},
        {"Kaelte Pumpenautomat Beistellbehaelter nicht ausgelegt", "Kü",
         {{"m_Leist_m_value", 300, 1}, {"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 11}, {"m_SteuerbehAnzahl", 1},
          {"m_GefaessAnzahl", 4}, {"m_GefaessArtNr", "ST-1"}, {"m_KomprPumpeArtNr", "P-1"}, {"m_BeistellArtNr", " "}},
         true},
        {"Kaelte Pumpenautomat ein Beistellbehaelter nicht ausgelegt", "Kü",
         {{"m_Leist_m_value", 300, 1}, {"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 11}, {"m_SteuerbehAnzahl", 1},
          {"m_GefaessAnzahl", 2}, {"m_GefaessArtNr", "ST-1"}, {"m_KomprPumpeArtNr", "P-1"}, {"m_BeistellArtNr", " "}},
         true},
        // An automat whose unit the article data lack: the vessel ordered, the unit marked at the
        // automat; the plant's dirt separator the user chose marked where its label stands.
        {"Heizung Pumpenautomat Steuermodul und Schlammabscheider nicht ausgelegt", "He",
         {{"m_Leist_m_value", 250, 1}, {"m_Beheiz", 0}, {"m_Zub_WMangelSichArt", 3}, {"m_ArtDruckhaltung", 1},
          {"m_GefaessGruppe", 11}, {"m_SteuerModulKomp", 1}, {"m_SteuerbehAnzahl", 1}, {"m_GefaessAnzahl", 2},
          {"m_GefaessArtNr", "ST-1"}, {"m_KomprPumpeArtNr", " "}, {"m_BeistellArtNr", "B-1"},
          {"m_Zub_Nachspeisung", 1}, {"m_Zub_Nachspeise_Anz", 1}, {"m_Zub_Nachspeise_ArtNr", "NS-1"},
          {"m_Zub_Schlamm_Anordnung", 1}, {"m_Zub_Schlamm_ArtNr_m_value", " ", 1}},
         true},
        // Two compressor units without their article: drawn once with their count and the note;
        // each generator's dirt separator, the second's not designed.
        {"Heizung zwei Kompressoren Steuermodul nicht ausgelegt Schlammabscheider je Erzeuger", "He",
         {{"m_Leist_m_value", 600, 1}, {"m_Leist_m_value", 400, 2}, {"m_Beheiz", 0}, {"m_Zub_WMangelSichArt", 3},
          {"m_Zub_EntspGefäß_ArtNr_m_value", "27040", 1}, {"m_Zub_EntspGefäß_ArtNr_m_value", "27040", 2},
          {"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 9}, {"m_SteuerModulKomp", 1}, {"m_SteuerbehAnzahl", 2},
          {"m_GefaessAnzahl", 3}, {"m_GefaessArtNr", "ST-9"}, {"m_KomprPumpeArtNr", " "}, {"m_BeistellArtNr", "B-9"},
          {"m_Zub_Schlamm_Anordnung", 2}, {"m_Zub_Schlamm_ArtNr_m_value", "32004", 1},
          {"m_Zub_Schlamm_ArtNr_m_value", " ", 2}},
         true},
        {"Kaelte Modulautomat Steuermodul nicht ausgelegt Schlammabscheider je Erzeuger", "Kü",
         {{"m_Leist_m_value", 300, 1}, {"m_Leist_m_value", 200, 2}, {"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 14},
          {"m_SteuerbehAnzahl", 1}, {"m_GefaessAnzahl", 2}, {"m_GefaessArtNr", "K-1"}, {"m_KomprPumpeArtNr", " "},
          {"m_BeistellArtNr", "K-2"}, {"m_Zub_Systemtrenner", 1}, {"m_Zub_Schlamm_Anordnung", 2},
          {"m_Zub_Schlamm_ArtNr_m_value", " ", 1}, {"m_Zub_Schlamm_ArtNr_m_value", "32003", 2}},
         true},
        {"Kaelte Pumpenautomat Steuermodul und Schlammabscheider nicht ausgelegt", "Kü",
         {{"m_Leist_m_value", 300, 1}, {"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 11}, {"m_SteuerbehAnzahl", 1},
          {"m_GefaessAnzahl", 1}, {"m_GefaessArtNr", "ST-1"}, {"m_KomprPumpeArtNr", " "},
          {"m_Zub_Schlamm_Anordnung", 1}, {"m_Zub_Schlamm_ArtNr_m_value", " ", 1}},
         true},
        // Air vents of two families, those of one without their article: the one vent symbol
        // carries the note; beside the plant's dirt separator.
        {"Heizung Luftabscheider nicht ausgelegt", "He",
         {{"m_Leist_m_value", 250, 1}, {"m_Beheiz", 0}, {"m_Zub_WMangelSichArt", 3}, {"m_GefaessGruppe", 1},
          {"m_GefaessAnzahl", 2}, {"m_GefaessArtNr", "40213"}, {"m_Zub_AbsAbsch_Anz_m_value", 1, 1},
          {"m_Zub_AbsAbsch_ArtNr_m_value", "MB-1", 1}, {"m_Zub_ZentrAbsch_Anz_m_value", 2, 1},
          {"m_Zub_ZentrAbsch_ArtNr_m_value", " ", 1}, {"m_Zub_Schlamm_Anordnung", 1},
          {"m_Zub_Schlamm_ArtNr_m_value", "32003", 1}},
         true},
        // an air pot in the list's second row
        {"Kaelte Lufttopf nicht ausgelegt", "Kü",
         {{"m_Leist_m_value", 300, 1}, {"m_GefaessGruppe", 1}, {"m_GefaessAnzahl", 2}, {"m_GefaessArtNr", "40213"},
          {"m_Zub_Lufttopf_Anz_m_value", 1, 2}, {"m_Zub_Lufttopf_ArtNr_m_value", " ", 2}},
         true},
        // A compressor automat whose second compressor, asked for, the article data lack: the
        // automat drawn as it is, its unit ordered; a dirt separator whose insulation shell is
        // missing, and one in each generator's return where one of them has no shell: neither has
        // a symbol of its own.
        {"Heizung Kompressorautomat Zusatzkompressor und Isolierung nicht ausgelegt", "He",
         {{"m_Leist_m_value", 250, 1}, {"m_Beheiz", 0}, {"m_Zub_WMangelSichArt", 3}, {"m_ArtDruckhaltung", 1},
          {"m_GefaessGruppe", 9}, {"m_SteuerModulKomp", 0}, {"m_SteuerbehAnzahl", 1}, {"m_GefaessAnzahl", 2},
          {"m_GefaessArtNr", "ST-9"}, {"m_KomprPumpeArtNr", "K-9"}, {"m_ZusKomprPumpe", true},
          {"m_ZusKomprPumpeArtNr", " "}, {"m_BeistellArtNr", "B-9"}, {"m_Zub_Nachspeisung", 1},
          {"m_Zub_Nachspeise_Anz", 1}, {"m_Zub_Nachspeise_ArtNr", "NS-1"}, {"m_Zub_Schlamm_Anordnung", 1},
          {"m_Zub_Schlamm_ArtNr_m_value", "32003", 1}, {"m_Zub_SchlammIso_ArtNr_m_value", " ", 1}},
         true},
        {"Kaelte Kompressorautomat Zusatzkompressor nicht ausgelegt Isolierung je Erzeuger", "Kü",
         {{"m_Leist_m_value", 300, 1}, {"m_Leist_m_value", 200, 2}, {"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 9},
          {"m_SteuerbehAnzahl", 1}, {"m_GefaessAnzahl", 1}, {"m_GefaessArtNr", "ST-9"}, {"m_KomprPumpeArtNr", "K-9"},
          {"m_ZusKomprPumpe", true}, {"m_ZusKomprPumpeArtNr", " "}, {"m_Zub_Schlamm_Anordnung", 2},
          {"m_Zub_Schlamm_ArtNr_m_value", "32003", 1}, {"m_Zub_Schlamm_ArtNr_m_value", "32003", 2},
          {"m_Zub_SchlammIso_ArtNr_m_value", " ", 2}},
         true},
        {"Trinkwasser Sicherheitsventil nicht ausgelegt", "Tr",
         {{"m_VolAnlage", 300}, {"m_Temp_Betr", 55}, {"m_GefaessGruppe", 19}, {"m_GefaessAnzahl", 1},
          {"m_GefaessArtNr", "V-50"}, {"m_Zub_SichVentil_ArtNr", " "}},
         true},
        {"Solar Sicherheitsventil und Vorlagebehaelter nicht ausgelegt", "So",
         {{"m_GefaessArtNr", "V-50"}, {"m_GefaessAnzahl", 2}, {"m_Zub_MitVorlagebehälter", 1},
          {"m_Zub_Vorlagebeh_ArtNr", " "}, {"m_Zub_SichVentil_ArtNr", " "}},
         true},
        // The vessels' cap valves, one note for all: beside the first of a full row, at an
        // automat's add-on vessel, and at the one vessel of the plants drawn in their own block.
        {"Heizung fuenf MAG Vorschaltgefaess ENA Kappenventile nicht ausgelegt", "He",
         {{"m_Leist_m_value", 400, 1}, {"m_Leist_m_value", 150, 2}, {"m_Beheiz", 0}, {"m_Zub_WMangelSichArt", 3},
          {"m_Zub_EntspGefäß_ArtNr_m_value", "27040", 1}, {"m_GefaessGruppe", 1}, {"m_GefaessAnzahl", 5},
          {"m_GefaessArtNr", "40213"}, {"m_Zub_KappV_Beh_Anz", 5}, {"m_Zub_KappV_Beh_ArtNr", " "},
          {"m_Zub_Vorlagebeh_ArtNr", "44003"}, {"m_Zub_Nachspeisung", 3}, {"m_Zub_Nachspeise_Anz", 1},
          {"m_Zub_Nachspeise_ArtNr", "23801"}, {"m_Zub_Systemtrenner", 1}},
         true},
        {"Kaelte Modulautomat Kappenventile nicht ausgelegt", "Kü",
         {{"m_Leist_m_value", 300, 1}, {"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 14}, {"m_SteuerModulKomp", 1},
          {"m_SteuerbehAnzahl", 2}, {"m_GefaessAnzahl", 4}, {"m_GefaessArtNr", "K-1"}, {"m_BeistellArtNr", "K-2"},
          {"m_Zub_Systemtrenner", 1}, {"m_Zub_KappV_Beh_Anz", 4}, {"m_Zub_KappV_Beh_ArtNr", " "}},
         true},
        {"Trinkwasser durchstroemt Kappenventile nicht ausgelegt", "Tr",
         {{"m_VolAnlage", 500}, {"m_Temp_Betr", 60}, {"m_GefaessGruppe", 17}, {"m_GefaessAnzahl", 2},
          {"m_GefaessArtNr", "V-80"}, {"m_Zub_KappV_Beh_Anz", 2}, {"m_Zub_KappV_Beh_ArtNr", " "}},
         true},
        // a group whose vessels are ordered without cap valves
        {"Druckerhoehung Gruppe 16", "Dr",
         {{"m_MaxVolStrom", 6.0}, {"m_GefaessGruppe", 16}, {"m_GefaessAnzahl", 2}, {"m_GefaessInhalt", 300},
          {"m_GefaessArtNr", "41603"}},
         false},
        {"Druckerhoehung Kappenventile nicht ausgelegt", "Dr",
         {{"m_MaxVolStrom", 6.0}, {"m_GefaessGruppe", 15}, {"m_GefaessAnzahl", 1}, {"m_GefaessArtNr", "V-50"},
          {"m_Zub_KappV_Beh_Anz", 1}, {"m_Zub_KappV_Beh_ArtNr", " "}},
         false},
        {"Solar mit Vorlagebehaelter Kappenventile nicht ausgelegt", "So",
         {{"m_GefaessArtNr", "42105"}, {"m_GefaessAnzahl", 4}, {"m_Zub_MitVorlagebehälter", 1},
          {"m_Zub_Vorlagebeh_ArtNr", "44004"}, {"m_Zub_KappV_Beh_Anz", 4}, {"m_Zub_KappV_Beh_ArtNr", " "}},
         true},
        // The plant's vessels whose article the design could not provide, one note by the first:
        // plain vessels of heating and cooling, an automat's control vessel, and the vessels of the
        // plants drawn in their own block.
        {"Heizung Gefaesse nicht ausgelegt", "He",
         {{"m_Leist_ges", 200.0}, {"m_GefaessGruppe", 1}, {"m_GefaessAnzahl", 3}, {"m_GefaessArtNr", " "},
          {"m_Zub_Nachspeisung", 1}, {"m_Zub_Nachspeise_Anz", 1}, {"m_Zub_Nachspeise_ArtNr", "NS-1"}},
         true},
        {"Kaelte Gefaesse mit Anzahl nicht ausgelegt", "Kü",
         {{"m_Leist_m_value", 800, 1}, {"m_GefaessGruppe", 2}, {"m_GefaessAnzahl", 16}, {"m_GefaessInhalt", 100},
          {"m_GefaessArtNr", " "}, {"m_Zub_Nachspeisung", 1}, {"m_Zub_Nachspeise_Anz", 1}, {"m_Zub_Nachspeise_ArtNr", "NS-1"}},
         true},
        // The make-up the design could not provide, of each kind: drawn in its place, its name
        // saying so (the make-up automats with their count); the compact unit has no symbol.
        {"Heizung Nachspeisepumpe fuer MAG nicht ausgelegt", "He",
         {{"m_Leist_m_value", 250, 1}, {"m_Beheiz", 0}, {"m_Zub_WMangelSichArt", 3}, {"m_GefaessGruppe", 1},
          {"m_GefaessAnzahl", 2}, {"m_GefaessInhalt", 300}, {"m_GefaessArtNr", "V-300"}, {"m_Zub_Nachspeisung", 2},
          {"m_Zub_Nachspeise_Anz", 1}, {"m_Zub_Nachspeise_ArtNr", " "}},
         true},
        {"Kaelte Nachspeisung fuer MAG nicht ausgelegt", "Kü",
         {{"m_Leist_m_value", 150, 1}, {"m_GefaessGruppe", 1}, {"m_GefaessAnzahl", 1}, {"m_GefaessInhalt", 300},
          {"m_GefaessArtNr", "V-300"}, {"m_Zub_Nachspeisung", 1}, {"m_Zub_Nachspeise_Anz", 1}, {"m_Zub_Nachspeise_ArtNr", " "}},
         true},
        {"Heizung Kompressorautomat Nachspeisung nicht ausgelegt", "He",
         {{"m_Leist_ges", 500.0}, {"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 9}, {"m_SteuerbehAnzahl", 1},
          {"m_GefaessAnzahl", 3}, {"m_GefaessArtNr", "ST-9"}, {"m_KomprPumpeArtNr", "K-9"}, {"m_BeistellArtNr", "B-9"},
          {"m_Zub_Nachspeisung", 1}, {"m_Zub_Nachspeise_Anz", 1}, {"m_Zub_Nachspeise_ArtNr", " "}},
         true},
        {"Kaelte Pumpenautomat Nachspeisepumpe nicht ausgelegt", "Kü",
         {{"m_Leist_ges", 200.0}, {"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 11}, {"m_SteuerbehAnzahl", 1},
          {"m_GefaessAnzahl", 2}, {"m_GefaessArtNr", "ST-11"}, {"m_BeistellArtNr", "B-11"}, {"m_Zub_Nachspeisung", 2},
          {"m_Zub_Nachspeise_Anz", 1}, {"m_Zub_Nachspeise_ArtNr", " "}},
         true},
        {"Heizung Pumpenautomat Nachspeisung nicht ausgelegt", "He",
         {{"m_Leist_ges", 400.0}, {"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 11}, {"m_SteuerbehAnzahl", 1},
          {"m_GefaessAnzahl", 2}, {"m_GefaessArtNr", "ST-11"}, {"m_BeistellArtNr", "B-11"}, {"m_Zub_Nachspeisung", 1},
          {"m_Zub_Nachspeise_Anz", 1}, {"m_Zub_Nachspeise_ArtNr", " "}},
         true},
        {"Heizung vier ENA ohne Systemtrenner nicht ausgelegt", "He",
         {{"m_Leist_m_value", 600, 1}, {"m_Leist_m_value", 600, 2}, {"m_Beheiz", 0}, {"m_Zub_WMangelSichArt", 3},
          {"m_GefaessGruppe", 1}, {"m_GefaessAnzahl", 6}, {"m_GefaessArtNr", "40213"}, {"m_Zub_Nachspeisung", 3},
          {"m_Zub_Nachspeise_Anz", 4}, {"m_Zub_Nachspeise_ArtNr", " "}, {"m_Zub_Systemtrenner", 0}},
         true},
        {"Heizung 105 85 Vorlagebehaelter ENA ohne Systemtrenner nicht ausgelegt", "He",
         {{"m_Leist_m_value", 250, 1}, {"m_Beheiz", 0}, {"m_Zub_WMangelSichArt", 3}, {"m_Temp_V", 105.0},
          {"m_Temp_R", 85.0}, {"m_Zub_Vorlagebeh_ArtNr", "44003"}, {"m_GefaessGruppe", 1}, {"m_GefaessAnzahl", 2},
          {"m_GefaessArtNr", "40213"}, {"m_Zub_Nachspeisung", 3}, {"m_Zub_Nachspeise_Anz", 1},
          {"m_Zub_Nachspeise_ArtNr", " "}, {"m_Zub_Systemtrenner", 0}},
         true},
        {"Kaelte drei ENA mit Systemtrenner nicht ausgelegt", "Kü",
         {{"m_Leist_m_value", 500, 1}, {"m_Leist_m_value", 500, 2}, {"m_GefaessGruppe", 1}, {"m_GefaessAnzahl", 4},
          {"m_GefaessArtNr", "40213"}, {"m_Zub_Nachspeisung", 3}, {"m_Zub_Nachspeise_Anz", 3},
          {"m_Zub_Nachspeise_ArtNr", " "}, {"m_Zub_Systemtrenner", 1}},
         true},
        // A make-up automat whose system separator the design could not provide: the automat
        // ordered, the separator marked beside it, with the intermediate vessel and hanging from
        // the header.
        {"Heizung Vorschaltgefaess ENA Systemtrenner nicht ausgelegt", "He",
         {{"m_Leist_m_value", 250, 1}, {"m_Beheiz", 0}, {"m_Zub_WMangelSichArt", 3}, {"m_Temp_V", 105.0},
          {"m_Temp_R", 85.0}, {"m_Zub_Vorlagebeh_ArtNr", "44003"}, {"m_GefaessGruppe", 1}, {"m_GefaessAnzahl", 2},
          {"m_GefaessArtNr", "40213"}, {"m_Zub_Nachspeisung", 3}, {"m_Zub_Nachspeise_Anz", 1},
          {"m_Zub_Nachspeise_ArtNr", "23801"}, {"m_Zub_Systemtrenner", 1}, {"m_Zub_Systemtrenner_ArtNr", " "}},
         true},
        {"Heizung zwei ENA Systemtrenner nicht ausgelegt", "He",
         {{"m_Leist_m_value", 600, 1}, {"m_Leist_m_value", 300, 2}, {"m_Beheiz", 0}, {"m_Zub_WMangelSichArt", 3},
          {"m_Zub_EntspGefäß_ArtNr_m_value", "27040", 1}, {"m_GefaessGruppe", 1}, {"m_GefaessAnzahl", 4}, {"m_GefaessArtNr", "40213"}, {"m_Zub_Nachspeisung", 3},
          {"m_Zub_Nachspeise_Anz", 2}, {"m_Zub_Nachspeise_ArtNr", "23802"}, {"m_Zub_Systemtrenner", 1},
          {"m_Zub_Systemtrenner_ArtNr", " "}},
         true},
        {"Kaelte ENA Systemtrenner nicht ausgelegt", "Kü",
         {{"m_Leist_m_value", 150, 1}, {"m_GefaessGruppe", 1}, {"m_GefaessAnzahl", 1}, {"m_GefaessInhalt", 300},
          {"m_GefaessArtNr", "V-300"}, {"m_Zub_Nachspeisung", 3}, {"m_Zub_Nachspeise_Anz", 1},
          {"m_Zub_Nachspeise_ArtNr", "23801"}, {"m_Zub_Systemtrenner", 1}, {"m_Zub_Systemtrenner_ArtNr", " "}},
         true},
        // The same automat without a separator: the connection its make-up water comes in
        // through, in the separator's slot, marked on its inlet as the separator would be.
        {"Heizung Vorschaltgefaess ENA Nachspeiseanschluss nicht ausgelegt", "He",
         {{"m_Leist_m_value", 250, 1}, {"m_Beheiz", 0}, {"m_Zub_WMangelSichArt", 3}, {"m_Temp_V", 105.0},
          {"m_Temp_R", 85.0}, {"m_Zub_Vorlagebeh_ArtNr", "44003"}, {"m_GefaessGruppe", 1}, {"m_GefaessAnzahl", 2},
          {"m_GefaessArtNr", "40213"}, {"m_Zub_Nachspeisung", 3}, {"m_Zub_Nachspeise_Anz", 1},
          {"m_Zub_Nachspeise_ArtNr", "23801"}, {"m_Zub_Systemtrenner", 0}, {"m_Zub_Systemtrenner_ArtNr", " "}},
         true},
        {"Kaelte zwei ENA Nachspeiseanschluss nicht ausgelegt", "Kü",
         {{"m_Leist_m_value", 300, 1}, {"m_Leist_m_value", 200, 2}, {"m_GefaessGruppe", 1}, {"m_GefaessAnzahl", 2},
          {"m_GefaessInhalt", 300}, {"m_GefaessArtNr", "V-300"}, {"m_Zub_Nachspeisung", 3}, {"m_Zub_Nachspeise_Anz", 2},
          {"m_Zub_Nachspeise_ArtNr", "23801"}, {"m_Zub_Systemtrenner", 0}, {"m_Zub_Systemtrenner_ArtNr", " "}},
         true},
        // A modular automat's separator the design could not provide, at one unit and at two
        {"Heizung Modulautomat Systemtrenner nicht ausgelegt", "He",
         {{"m_Leist_m_value", 250, 1}, {"m_Beheiz", 0}, {"m_Zub_WMangelSichArt", 3}, {"m_ArtDruckhaltung", 1},
          {"m_GefaessGruppe", 14}, {"m_SteuerModulKomp", 1}, {"m_SteuerbehAnzahl", 1}, {"m_GefaessAnzahl", 2},
          {"m_GefaessArtNr", "K-1"}, {"m_BeistellArtNr", "K-2"}, {"m_Zub_Systemtrenner", 1},
          {"m_Zub_Systemtrenner_ArtNr", " "}},
         true},
        {"Kaelte Modulautomat zwei Einheiten Systemtrenner nicht ausgelegt", "Kü",
         {{"m_Leist_m_value", 300, 1}, {"m_Leist_m_value", 200, 2}, {"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 14},
          {"m_SteuerModulKomp", 1}, {"m_SteuerbehAnzahl", 2}, {"m_GefaessAnzahl", 4}, {"m_GefaessArtNr", "K-1"},
          {"m_BeistellArtNr", "K-2"}, {"m_Zub_Systemtrenner", 1}, {"m_Zub_Systemtrenner_ArtNr", " "}},
         true},
        // The compact make-up set for small plants with a plain vessel, drawn with its type; its
        // article chosen, gone from the article data, and left blank.
        {"Heizung Kompaktnachspeisung", "He",
         {{"m_Leist_ges", 40.0}, {"m_GefaessGruppe", 7}, {"m_GefaessInhalt", 80}, {"m_GefaessAnzahl", 1},
          {"m_GefaessArtNr", "V-80"}, {"m_Zub_Nachspeisung", 4}, {"m_Zub_Nachspeise_Anz", 1}, {"m_Zub_Nachspeise_ArtNr", "23752"}},
         true},
        {"Kaelte zwei Kaeltemaschinen Kompaktnachspeisung", "Kü",
         {{"m_Leist_m_value", 120, 1}, {"m_Leist_m_value", 80, 2}, {"m_GefaessGruppe", 1}, {"m_GefaessAnzahl", 2},
          {"m_GefaessArtNr", "V-300"}, {"m_Zub_Nachspeisung", 4}, {"m_Zub_Nachspeise_Anz", 1}, {"m_Zub_Nachspeise_ArtNr", "23752"}},
         true},
        {"Kaelte Kompaktnachspeisung nicht mehr im Bestand", "Kü",
         {{"m_Leist_ges", 60.0}, {"m_GefaessGruppe", 1}, {"m_GefaessAnzahl", 1}, {"m_GefaessArtNr", "V-300"},
          {"m_Zub_Nachspeisung", 4}, {"m_Zub_Nachspeise_Anz", 1}, {"m_Zub_Nachspeise_ArtNr", "23752"}},
         true, {"m_Zub_Nachspeise_ArtNr"}},
        // The air separators chosen for a solar plant, of two families: one vent at its flow; and
        // one whose article the data no longer hold.
        {"Solar mit Vorlagebehaelter Entlueftung", "So",
         {{"m_GefaessArtNr", "42105"}, {"m_GefaessAnzahl", 4}, {"m_Zub_MitVorlagebehälter", 1},
          {"m_Zub_Vorlagebeh_ArtNr", "44004"}, {"m_Zub_Entlüfter_ArtNr_m_value", "33002", 1},
          {"m_Zub_Entlüfter_Anz_m_value", 1, 1}, {"m_Zub_Entlüfter_ArtNr_m_value", "33201", 2}, {"m_Zub_Entlüfter_Anz_m_value", 2, 2}},
         true},
        {"Solar Entlueftung nicht mehr im Bestand", "So",
         {{"m_GefaessArtNr", "V-50"}, {"m_GefaessAnzahl", 1}, {"m_Zub_Entlüfter_ArtNr_m_value", "33002", 1},
          {"m_Zub_Entlüfter_Anz_m_value", 1, 1}},
         true, {"m_Zub_Entlüfter_ArtNr_m_value"}},
        {"Heizung Kompaktnachspeisung nicht ausgelegt", "He",
         {{"m_Leist_ges", 40.0}, {"m_GefaessGruppe", 7}, {"m_GefaessInhalt", 80}, {"m_GefaessAnzahl", 1},
          {"m_GefaessArtNr", "V-80"}, {"m_Zub_Nachspeisung", 4}, {"m_Zub_Nachspeise_Anz", 1}, {"m_Zub_Nachspeise_ArtNr", " "}},
         true},
        {"Heizung Pumpenautomat Grundbehaelter nicht ausgelegt", "He",
         {{"m_Leist_ges", 400.0}, {"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 11}, {"m_SteuerbehAnzahl", 1},
          {"m_GefaessAnzahl", 2}, {"m_GefaessArtNr", " "}, {"m_BeistellArtNr", "B-11"}, {"m_Zub_Nachspeisung", 2},
          {"m_Zub_Nachspeise_Anz", 1}, {"m_Zub_Nachspeise_ArtNr", "NP-1"}},
         true},
        // Automats whose control vessel and unit the article data lost after the design: both
        // notes, each by its part; of each group, between add-on vessels and after them, and two
        // units drawn once with their count.
        {"Heizung Pumpenautomat Grundbehaelter und Steuermodul verloren", "He",
         {{"m_Leist_ges", 300.0}, {"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 11}, {"m_SteuerModulKomp", 1},
          {"m_SteuerbehAnzahl", 1}, {"m_GefaessAnzahl", 3}, {"m_GefaessArtNr", "ST-11"}, {"m_BeistellArtNr", "B-11"},
          {"m_Zub_Nachspeisung", 1}, {"m_Zub_Nachspeise_Anz", 1}, {"m_Zub_Nachspeise_ArtNr", "NS-1"}},
         true, {"m_GefaessArtNr", "m_KomprPumpeArtNr"}},
        {"Kaelte Kompressorautomat Grundbehaelter und Steuermodul verloren", "Kü",
         {{"m_Leist_m_value", 300, 1}, {"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 9}, {"m_SteuerbehAnzahl", 1},
          {"m_GefaessAnzahl", 2}, {"m_GefaessArtNr", "ST-9"}, {"m_KomprPumpeArtNr", "K-9"}, {"m_BeistellArtNr", "B-9"}},
         true, {"m_GefaessArtNr", "m_KomprPumpeArtNr"}},
        {"Kaelte Modulautomat Systemtrenner Grundbehaelter und Steuermodul verloren", "Kü",
         {{"m_Leist_m_value", 300, 1}, {"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 14}, {"m_SteuerModulKomp", 1},
          {"m_SteuerbehAnzahl", 1}, {"m_GefaessAnzahl", 2}, {"m_GefaessArtNr", "K-1"}, {"m_BeistellArtNr", "K-2"},
          {"m_Zub_Systemtrenner", 1}},
         true, {"m_GefaessArtNr", "m_KomprPumpeArtNr"}},
        {"Heizung Nachspeiseautomat Grundbehaelter und Steuermodul verloren", "He",
         {{"m_Leist_ges", 80.0}, {"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 60}, {"m_SteuerbehAnzahl", 1},
          {"m_GefaessAnzahl", 3}, {"m_GefaessArtNr", "P-60"}, {"m_BeistellArtNr", "B-60"}},
         true, {"m_GefaessArtNr", "m_KomprPumpeArtNr"}},
        {"Heizung Nachspeiseautomat 10 bar Grundbehaelter und Steuermodul verloren", "He",
         {{"m_Leist_ges", 150.0}, {"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 61}, {"m_SteuerbehAnzahl", 1},
          {"m_GefaessAnzahl", 1}, {"m_GefaessArtNr", "P-61"}},
         true, {"m_GefaessArtNr", "m_KomprPumpeArtNr"}},
        {"Heizung Kompressorautomat zwei Einheiten Grundbehaelter und Steuermodul verloren", "He",
         {{"m_Leist_ges", 300.0}, {"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 9}, {"m_SteuerbehAnzahl", 2},
          {"m_GefaessAnzahl", 5}, {"m_GefaessArtNr", "ST-9"}, {"m_KomprPumpeArtNr", "K-9"},
          {"m_BeistellArtNr", "B-9"}, {"m_Zub_Nachspeisung", 2}, {"m_Zub_Nachspeise_Anz", 1},
          {"m_Zub_Nachspeise_ArtNr", "NP-1"}},
         true, {"m_GefaessArtNr", "m_KomprPumpeArtNr"}},
        // A modular automat first in its row whose unit the article data lost, its separator
        // supplied, the vessels' cap valves not designed: the unit's note right of the automat's
        // line, the cap valves' note left of it, above the unit and the separator.
        {"Heizung Modulautomat Systemtrenner Steuermodul verloren Kappenventile nicht ausgelegt", "He",
         {{"m_Leist_ges", 300.0}, {"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 14}, {"m_SteuerModulKomp", 1},
          {"m_SteuerbehAnzahl", 1}, {"m_GefaessAnzahl", 1}, {"m_GefaessArtNr", "ST-14"}, {"m_KomprPumpeArtNr", "K-14"},
          {"m_Zub_Systemtrenner", 1}, {"m_Zub_KappV_Beh_Anz", 1}, {"m_Zub_KappV_Beh_ArtNr", " "}},
         true, {"m_KomprPumpeArtNr"}},
        // The same with its separator not designed: the row's first block left empty, the cap
        // valves' note in it, below the separator's note and clear of its make-up line.
        {"Heizung Modulautomat Systemtrenner und Kappenventile nicht ausgelegt Steuermodul verloren", "He",
         {{"m_Leist_ges", 300.0}, {"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 14}, {"m_SteuerModulKomp", 1},
          {"m_SteuerbehAnzahl", 1}, {"m_GefaessAnzahl", 1}, {"m_GefaessArtNr", "ST-14"}, {"m_KomprPumpeArtNr", "K-14"},
          {"m_Zub_Systemtrenner", 1}, {"m_Zub_Systemtrenner_ArtNr", " "}, {"m_Zub_KappV_Beh_Anz", 1},
          {"m_Zub_KappV_Beh_ArtNr", " "}},
         true, {"m_KomprPumpeArtNr"}},
        // The same whose control vessel the article data lost too, its separator supplied: the
        // cap valves' note above the unit and the separator, the unit's note right of the
        // automat's line, the vessel's note below it, beside the vessel.
        {"Heizung Modulautomat Systemtrenner Kappenventile nicht ausgelegt Grundbehaelter und Steuermodul verloren", "He",
         {{"m_Leist_ges", 300.0}, {"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 14}, {"m_SteuerModulKomp", 1},
          {"m_SteuerbehAnzahl", 1}, {"m_GefaessAnzahl", 1}, {"m_GefaessArtNr", "ST-14"}, {"m_KomprPumpeArtNr", "K-14"},
          {"m_Zub_Systemtrenner", 1}, {"m_Zub_KappV_Beh_Anz", 1}, {"m_Zub_KappV_Beh_ArtNr", " "}},
         true, {"m_GefaessArtNr", "m_KomprPumpeArtNr"}},
        // A unit between two add-on vessels whose control vessel and unit the article data lost,
        // its separator not designed: the separator's note above the unit, the unit's and the
        // vessel's notes right of the automat's line, the add-on vessels drawn once before it.
        {"Kaelte Modulautomat Systemtrenner nicht ausgelegt Grundbehaelter und Steuermodul verloren", "Kü",
         {{"m_Leist_m_value", 300, 1}, {"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 14}, {"m_SteuerModulKomp", 1},
          {"m_SteuerbehAnzahl", 1}, {"m_GefaessAnzahl", 3}, {"m_GefaessArtNr", "K-1"}, {"m_BeistellArtNr", "K-2"},
          {"m_Zub_Systemtrenner", 1}, {"m_Zub_Systemtrenner_ArtNr", " "}},
         true, {"m_GefaessArtNr", "m_KomprPumpeArtNr"}},
        // Add-on vessels that could not be designed, drawn first without cap valves, before two
        // units drawn once whose unit and separator could not be designed either, whose notes
        // take both sides of the automat's line; the vessels' cap valves not designed: their note
        // by the units' cap valve all the same.
        {"Heizung Modulautomat zwei Einheiten Beistellbehaelter Systemtrenner Steuermodul und Kappenventile nicht ausgelegt", "He",
         {{"m_Leist_ges", 300.0}, {"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 14}, {"m_SteuerModulKomp", 1},
          {"m_SteuerbehAnzahl", 2}, {"m_GefaessAnzahl", 5}, {"m_GefaessArtNr", "ST-14"}, {"m_KomprPumpeArtNr", " "},
          {"m_BeistellArtNr", " "}, {"m_Zub_Systemtrenner", 1}, {"m_Zub_Systemtrenner_ArtNr", " "},
          {"m_Zub_KappV_Beh_Anz", 2}, {"m_Zub_KappV_Beh_ArtNr", " "}, {"m_Zub_Nachspeisung", 1},
          {"m_Zub_Nachspeise_Anz", 1}, {"m_Zub_Nachspeise_ArtNr", "NS-1"}},
         true},
        // Each kind of vessel and automat whose vessel the article data lost: drawn without the
        // cap valve that would serve it alone; the add-on vessels left keep theirs.
        {"Heizung feste Membrane Gefaesse verloren", "He",
         {{"m_Leist_ges", 300.0}, {"m_GefaessGruppe", 2}, {"m_GefaessAnzahl", 2}, {"m_GefaessArtNr", "V-1"},
          {"m_Zub_KappV_Beh_Anz", 2}},
         true, {"m_GefaessArtNr"}},
        {"Heizung Standfuesse Gefaess verloren", "He",
         {{"m_Leist_ges", 300.0}, {"m_GefaessGruppe", 4}, {"m_GefaessAnzahl", 1}, {"m_GefaessArtNr", "V-1"}},
         true, {"m_GefaessArtNr"}},
        {"Heizung Wechselblase Gefaess verloren", "He",
         {{"m_Leist_ges", 300.0}, {"m_GefaessGruppe", 5}, {"m_GefaessAnzahl", 1}, {"m_GefaessArtNr", "V-1"}},
         true, {"m_GefaessArtNr"}},
        {"Heizung Kompaktgefaess 80 l verloren", "He",
         {{"m_Leist_ges", 60.0}, {"m_GefaessGruppe", 7}, {"m_GefaessAnzahl", 1}, {"m_GefaessInhalt", 80}, {"m_GefaessArtNr", "V-1"}},
         true, {"m_GefaessArtNr"}},
        {"Heizung Kompaktgefaesse verloren", "He",
         {{"m_Leist_ges", 100.0}, {"m_GefaessGruppe", 7}, {"m_GefaessAnzahl", 2}, {"m_GefaessInhalt", 200}, {"m_GefaessArtNr", "V-1"}},
         true, {"m_GefaessArtNr"}},
        {"Kaelte liegendes Gefaess verloren", "Kü",
         {{"m_Leist_ges", 200.0}, {"m_GefaessGruppe", 8}, {"m_GefaessAnzahl", 1}, {"m_GefaessArtNr", "V-1"}},
         true, {"m_GefaessArtNr"}},
        {"Heizung Kompressorautomat Grundbehaelter verloren", "He",
         {{"m_Leist_ges", 600.0}, {"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 9}, {"m_SteuerbehAnzahl", 1},
          {"m_GefaessAnzahl", 3}, {"m_GefaessArtNr", "ST-9"}, {"m_KomprPumpeArtNr", "K-9"}, {"m_BeistellArtNr", "B-9"},
          {"m_Zub_KappV_Beh_Anz", 4}},
         true, {"m_GefaessArtNr"}},
        {"Kaelte Modulautomat Grundbehaelter verloren", "Kü",
         {{"m_Leist_ges", 400.0}, {"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 14}, {"m_SteuerbehAnzahl", 1},
          {"m_GefaessAnzahl", 2}, {"m_GefaessArtNr", "K-1"}, {"m_KomprPumpeArtNr", "P-14"}, {"m_BeistellArtNr", "K-2"},
          {"m_Zub_KappV_Beh_Anz", 2}},
         true, {"m_GefaessArtNr"}},
        {"Heizung Pumpenautomat Doppelpumpe Grundbehaelter verloren", "He",
         {{"m_Leist_ges", 500.0}, {"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 11}, {"m_SteuerModulKomp", 2},
          {"m_SteuerbehAnzahl", 1}, {"m_GefaessAnzahl", 1}, {"m_GefaessArtNr", "P-11"}, {"m_KomprPumpeArtNr", "PP-11"},
          {"m_Zub_KappV_Beh_Anz", 2}},
         true, {"m_GefaessArtNr"}},
        {"Heizung Nachspeiseautomat Grundbehaelter verloren", "He",
         {{"m_Leist_ges", 80.0}, {"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 60}, {"m_SteuerbehAnzahl", 1},
          {"m_GefaessAnzahl", 3}, {"m_GefaessArtNr", "P-60"}, {"m_KomprPumpeArtNr", "PU-60"}, {"m_BeistellArtNr", "B-60"},
          {"m_Zub_KappV_Beh_Anz", 1}},
         true, {"m_GefaessArtNr"}},
        // A make-up automat whose add-on vessels, drawn after it, could not be designed: the note
        // of its unit or its vessel, right of the automat's line, and the add-on vessels' note,
        // right of theirs, each keep their own place; with the note of the vessels' cap valves
        // left of the automat.
        {"Heizung Nachspeiseautomat Beistellbehaelter nicht ausgelegt Steuermodul verloren", "He",
         {{"m_Leist_ges", 80.0}, {"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 60}, {"m_SteuerbehAnzahl", 1},
          {"m_GefaessAnzahl", 3}, {"m_GefaessArtNr", "P-60"}, {"m_KomprPumpeArtNr", "PU-60"}, {"m_BeistellArtNr", " "}},
         true, {"m_KomprPumpeArtNr"}},
        {"Heizung Nachspeiseautomat Beistellbehaelter nicht ausgelegt Grundbehaelter verloren", "He",
         {{"m_Leist_ges", 80.0}, {"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 60}, {"m_SteuerbehAnzahl", 1},
          {"m_GefaessAnzahl", 3}, {"m_GefaessArtNr", "P-60"}, {"m_KomprPumpeArtNr", "PU-60"}, {"m_BeistellArtNr", " "}},
         true, {"m_GefaessArtNr"}},
        {"Heizung Nachspeiseautomat Beistellbehaelter und Kappenventile nicht ausgelegt Steuermodul verloren", "He",
         {{"m_Leist_ges", 80.0}, {"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 60}, {"m_SteuerbehAnzahl", 1},
          {"m_GefaessAnzahl", 3}, {"m_GefaessArtNr", "P-60"}, {"m_KomprPumpeArtNr", "PU-60"}, {"m_BeistellArtNr", " "},
          {"m_Zub_KappV_Beh_Anz", 1}, {"m_Zub_KappV_Beh_ArtNr", " "}},
         true, {"m_KomprPumpeArtNr"}},
        {"Heizung Nachspeiseautomat 10 bar Beistellbehaelter nicht ausgelegt Grundbehaelter und Steuermodul verloren", "He",
         {{"m_Leist_ges", 150.0}, {"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 61}, {"m_SteuerbehAnzahl", 1},
          {"m_GefaessAnzahl", 4}, {"m_GefaessArtNr", "P-61"}, {"m_KomprPumpeArtNr", "PU-61"}, {"m_BeistellArtNr", " "}},
         true, {"m_GefaessArtNr", "m_KomprPumpeArtNr"}},
        // Double-pump units drawn once with their count: beside the add-on vessels drawn once, and
        // two units whose unit the article data lost, with their control vessel's cap valve and
        // without it (the vessel lost too).
        {"Heizung Pumpenautomat drei Doppelpumpen siebzehn Beistellgefaesse", "He",
         {{"m_Leist_ges", 600.0}, {"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 11}, {"m_SteuerModulKomp", 2},
          {"m_SteuerbehAnzahl", 3}, {"m_GefaessAnzahl", 20}, {"m_GefaessArtNr", "ST-11"}, {"m_KomprPumpeArtNr", "P-11"},
          {"m_BeistellArtNr", "B-11"}},
         true},
        {"Heizung Pumpenautomat zwei Doppelpumpen Steuermodul verloren", "He",
         {{"m_Leist_ges", 300.0}, {"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 11}, {"m_SteuerModulKomp", 2},
          {"m_SteuerbehAnzahl", 2}, {"m_GefaessAnzahl", 3}, {"m_GefaessArtNr", "ST-11"}, {"m_KomprPumpeArtNr", "P-11"},
          {"m_BeistellArtNr", "B-11"}},
         true, {"m_KomprPumpeArtNr"}},
        {"Heizung Pumpenautomat zwei Doppelpumpen Grundbehaelter und Steuermodul verloren", "He",
         {{"m_Leist_ges", 300.0}, {"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 11}, {"m_SteuerModulKomp", 2},
          {"m_SteuerbehAnzahl", 2}, {"m_GefaessAnzahl", 3}, {"m_GefaessArtNr", "ST-11"}, {"m_KomprPumpeArtNr", "P-11"},
          {"m_BeistellArtNr", "B-11"}},
         true, {"m_GefaessArtNr", "m_KomprPumpeArtNr"}},
        {"Trinkwasser Gefaess nicht ausgelegt", "Tr",
         {{"m_VolAnlage", 500}, {"m_Temp_Betr", 60}, {"m_GefaessGruppe", 17}, {"m_GefaessAnzahl", 2},
          {"m_GefaessArtNr", " "}},
         true},
        {"Trinkwasser Grossbehaelter verloren", "Tr",
         {{"m_VolAnlage", 1500}, {"m_Temp_Betr", 60}, {"m_GefaessGruppe", 19}, {"m_GefaessAnzahl", 2},
          {"m_GefaessArtNr", "V-19"}, {"m_Zub_KappV_Beh_Anz", 2}},
         true, {"m_GefaessArtNr"}},
        {"Druckerhoehung Gefaess nicht ausgelegt", "Dr",
         {{"m_MaxVolStrom", 6.0}, {"m_GefaessGruppe", 15}, {"m_GefaessAnzahl", 1}, {"m_GefaessArtNr", " "}},
         false},
        {"Solar Gefaess nicht ausgelegt", "So", {{"m_GefaessArtNr", " "}, {"m_GefaessAnzahl", 2}}, true},
        {"Solar mit Vorlagebehaelter Gefaess nicht ausgelegt", "So",
         {{"m_GefaessArtNr", " "}, {"m_GefaessAnzahl", 2}, {"m_Zub_MitVorlagebehälter", 1}, {"m_Zub_Vorlagebeh_ArtNr", "44004"}},
         true},
    };
    // Everything a plant can miss missing at once, its notes side by side: six generators of
    // different outputs, each without its valve, its trap (above 300 kW), its dirt separator and
    // its own vessel's cap valve and intermediate vessel (or its own vessel), beside an automat
    // without unit, add-on vessels and the vessels' cap valves; cooling's six beside its automat;
    // and each plant without generators with all it can miss.
    {
        QList<Wert> he{{"m_Beheiz", 0}, {"m_Zub_WMangelSichArt", 3}, {"m_Sicherung", 1}, {"m_Temp_V", 105.0},
                       {"m_Temp_R", 85.0}, {"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 9}, {"m_SteuerbehAnzahl", 1},
                       {"m_GefaessAnzahl", 3}, {"m_GefaessArtNr", "ST-9"}, {"m_KomprPumpeArtNr", " "},
                       {"m_BeistellArtNr", " "}, {"m_Zub_KappV_Beh_Anz", 2}, {"m_Zub_KappV_Beh_ArtNr", " "},
                       {"m_Zub_Vorlagebeh_ArtNr", " "}, {"m_Zub_Sammelleit_DN", 0}, {"m_Zub_Nachspeisung", 3},
                       {"m_Zub_Nachspeise_Anz", 2}, {"m_Zub_Nachspeise_ArtNr", " "}, {"m_Zub_Systemtrenner", 1},
                       {"m_Zub_Schlamm_Anordnung", 2}};
        QList<Wert> kue{{"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", 11}, {"m_SteuerbehAnzahl", 1},
                        {"m_GefaessAnzahl", 4}, {"m_GefaessArtNr", "ST-11"}, {"m_KomprPumpeArtNr", " "},
                        {"m_BeistellArtNr", " "}, {"m_Zub_KappV_Beh_Anz", 2}, {"m_Zub_KappV_Beh_ArtNr", " "},
                        {"m_Zub_Nachspeisung", 1}, {"m_Zub_Nachspeise_Anz", 1}, {"m_Zub_Nachspeise_ArtNr", " "},
                        {"m_Zub_Schlamm_Anordnung", 2}};
        QList<Wert> ohneGefäße = he;
        const int kw[] = {100, 400, 250, 350, 200, 600};
        for (int i = 1; i <= 6; ++i) {
            const QList<Wert> erzeuger{{"m_Leist_m_value", kw[i - 1], i}, {"m_Zub_SichVentil_ArtNr_m_value", " ", i},
                                       {"m_Zub_SichVentil_Anz_m_value", 0, i}, {"m_Zub_EntspGefäß_ArtNr_m_value", " ", i},
                                       {"m_KesselVol_m_value", 40, i}, {"m_Zub_Schlamm_ArtNr_m_value", " ", i}};
            he << erzeuger << Wert{"m_Zub_KappV_Erz_ArtNr_m_value", " ", i} << Wert{"m_Einzel_GefässArtNr_m_value", "40201", i}
               << Wert{"m_Zub_VorlBehEinz_ArtNr_m_value", " ", i};
            ohneGefäße << erzeuger << Wert{"m_Einzel_GefässArtNr_m_value", " ", i};
            kue << Wert{"m_Leist_m_value", kw[i - 1], i} << Wert{"m_Zub_Schlamm_ArtNr_m_value", " ", i};
        }
        QList<Wert> zentral = he;
        zentral << Wert{"m_Zub_Schlamm_Anordnung", 1} << Wert{"m_Sicherung", 0};
        // the make-up automats ordered, their separator not; cooling's modular automats, each
        // unit's separator missing beside its missing pump, and the vessels' cap valves
        const auto mit = [](QList<Wert> werte, const QList<Wert>& neu) {
            for (const Wert& n : neu)
                werte.removeIf([&](const Wert& w) { return qstrcmp(w.name, n.name) == 0 && w.index == n.index; });
            return werte << neu;
        };
        const QList<Wert> heTrenner = mit(he, {{"m_Zub_Nachspeise_ArtNr", "23802"}, {"m_Zub_Systemtrenner_ArtNr", " "}});
        const QList<Wert> kueModul = mit(kue, {{"m_GefaessGruppe", 14}, {"m_SteuerbehAnzahl", 2}, {"m_GefaessArtNr", "K-1"},
                                               {"m_Zub_Nachspeisung", 0}, {"m_Zub_Systemtrenner", 1},
                                               {"m_Zub_Systemtrenner_ArtNr", " "}});
        a << Anlage{"Heizung sechs Einzelabsicherung alles nicht ausgelegt", "He", he, true}
          << Anlage{"Heizung sechs Einzelabsicherung eigene Gefaesse und alles nicht ausgelegt", "He", ohneGefäße, true}
          << Anlage{"Heizung sechs Gesamtabsicherung alles nicht ausgelegt Schlammabscheider zentral", "He", zentral, true}
          << Anlage{"Heizung sechs Einzelabsicherung alles nicht ausgelegt Systemtrenner am ENA", "He", heTrenner, true}
          << Anlage{"Kaelte sechs alles nicht ausgelegt", "Kü", kue, true}
          << Anlage{"Kaelte sechs Modulautomaten alles nicht ausgelegt", "Kü", kueModul, true}
          << Anlage{"Trinkwasser alles nicht ausgelegt", "Tr",
                    {{"m_VolAnlage", 800}, {"m_Temp_Betr", 60}, {"m_Zub_SichVentil_ArtNr", " "}, {"m_GefaessGruppe", 18},
                     {"m_GefaessAnzahl", 2}, {"m_GefaessArtNr", "V-1"}, {"m_Zub_KappV_Beh_Anz", 2},
                     {"m_Zub_KappV_Beh_ArtNr", " "}},
                    true}
          << Anlage{"Solar alles nicht ausgelegt", "So",
                    {{"m_GefaessArtNr", "V-50"}, {"m_GefaessAnzahl", 2}, {"m_Zub_MitVorlagebehälter", 1},
                     {"m_Zub_Vorlagebeh_ArtNr", " "}, {"m_Zub_SichVentil_ArtNr", " "}, {"m_Zub_KappV_Beh_Anz", 2},
                     {"m_Zub_KappV_Beh_ArtNr", " "}},
                    true}
          << Anlage{"Druckerhoehung alles nicht ausgelegt", "Dr",
                    {{"m_MaxVolStrom", 4.0}, {"m_GefaessGruppe", 15}, {"m_GefaessAnzahl", 1}, {"m_GefaessArtNr", "V-1"},
                     {"m_Zub_KappV_Beh_Anz", 2}, {"m_Zub_KappV_Beh_ArtNr", " "}},
                    false};
    }
    for (Anlage& anlage : a)
        anlage.werte = MitSystemtrenner(
            anlage.art, MitIsolierung(anlage.art, MitAutomateinheit(anlage.art, MitKappenventilen(anlage.art, MitSicherheitsventilen(anlage.art, anlage.werte)))));
    return a;
    }();
    return a;
}

std::shared_ptr<GlobDaten> Datenobjekt(const QString& art)
{
    if (art == u"He")
        return std::make_shared<GlobDatenHeizung>();
    if (art == u"Kü")
        return std::make_shared<GlobDatenKälte>();
    if (art == u"So")
        return std::make_shared<GlobDatenSolar>();
    if (art == u"Tr")
        return std::make_shared<GlobDatenTrinkw>();
    return std::make_shared<GlobDatenDruck>();
}

// A modular automat's separators where the plant does not count them: one for each unit, as the
// design counts them (in the make-up's count).
QList<Wert> MitTrennerzahl(const QString& art, QList<Wert> werte)
{
    if ((art == u"He" || art == u"Kü") && int(Wertvon(werte, "m_GefaessGruppe")) == 14 && int(Wertvon(werte, "m_Zub_Systemtrenner")) == 1
        && !Gesetzt(werte, "m_Zub_Nachspeise_Anz"))
        werte << Wert{"m_Zub_Nachspeise_Anz", int(Wertvon(werte, "m_SteuerbehAnzahl"))};
    return werte;
}

Entwurf Auslegung(const QString& art, const QList<Wert>& gegeben, const QStringList& verloren)
{
    const QList<Wert> werte = MitTrennerzahl(art, MitGefäßkappen(art, gegeben));
    Entwurf a{art, nullptr};
    for (const Wert& w : werte)
        if (verloren.contains(QString::fromUtf8(w.name)) && !w.wert.toString().trimmed().isEmpty())
            a.verloren << w.wert.toString().trimmed();
    // (an article the design orders by its fixed number, named by that number)
    for (const QString& v : verloren)
        if (!v.isEmpty() && std::all_of(v.begin(), v.end(), [](QChar c) { return c.isDigit(); }))
            a.verloren << v;
    Programmzustand& z = zustand();
    if (a.verloren.isEmpty()) {
        // (without article data of its own the object opens no article view: every number it
        // holds counts as held)
        z.Artikel_Data_Source.clear();
        a.d = Datenobjekt(art);
    } else {
        // The object opens its article view as the program's do, on article data of their own
        // (with a project database for its parameters), kept as long as the object lives.
        const QString projekt = z.Projekt_Data_Source;
        auto daten = std::make_shared<Datenobjektdatenbanken>();
        // (and the articles the design orders by their fixed numbers, as every catalogue holds
        // them: the automats' accessories, the low-water cut-outs and pressure limiters)
        QStringList nummern{"22380", "17791", "22386", "17739", "17790", "17792", "17795", "17797", "17798",
                            "27450", "27455", "27458", "27459"};
        for (const Wert& w : werte)
            if (QString::fromUtf8(w.name).contains(QLatin1String("ArtNr")))
                nummern << w.wert.toString().trimmed();
        QStringList sql;
        for (const QString& nr : nummern)
            if (!nr.isEmpty() && !a.verloren.contains(nr))
                sql << QStringLiteral("INSERT INTO ARTIKEL VALUES ('%1', 'Artikel', '', 1, 0)").arg(nr)
                    << QStringLiteral("INSERT INTO Artikel_Zusatz VALUES ('%1', '%2')").arg(nr, Dxftext(nr));
        sql.removeDuplicates();
        daten->artikel().ausfuehren(sql);
        std::shared_ptr<GlobDaten> d = Datenobjekt(art);
        a.d = std::shared_ptr<GlobDaten>(d.get(), [d, daten](GlobDaten*) mutable { d.reset(); });
        z.Projekt_Data_Source = projekt;
    }
    // What the outputs read of the article data besides the object's view (the vessel groups'
    // cap valves) they read from the demo catalogue, as the expectations do.
    z.Artikel_Data_Source = ArtikelDbPfad();
    a.d->m_TerminateMitUpdate = false;
    for (const Wert& w : werte)
        Schreibe(*a.d, w);
    return a;
}

Entwurf Auslegung(const Anlage& anlage)
{
    return Auslegung(anlage.art, anlage.werte, anlage.verloren);
}

QStringList Orderzeilen(const Entwurf& a)
{
    return DXFOrderAufbau::Objekte(a.art, a.d->Member(), Dxftext);
}

QStringList Symbolzeilen(const QString& art, const QList<Wert>& werte)
{
    return Orderzeilen(Auslegung(art, werte)).mid(2);
}

QStringList Symbolzeilen(const Anlage& anlage)
{
    return Orderzeilen(Auslegung(anlage)).mid(2);
}

// --- Every plant the builder can draw ----------------------------------------------------------

namespace {

// Parts of a plant's values, each with its name.
struct Teil {
    QString name;
    QList<Wert> werte;
    QStringList verloren = {};  // slots whose articles the article data no longer hold
};

Teil operator+(Teil a, const Teil& b)
{
    a.name += u' ' + b.name;
    a.werte << b.werte;
    a.verloren << b.verloren;
    return a;
}

// Generators by their outputs (kW): one entered as the total, or one to six entered each.
Teil Erzeuger(const QList<int>& leistungen, bool gesamt = false)
{
    if (gesamt)
        return {QStringLiteral("1 gesamt"), {{"m_Leist_ges", double(leistungen[0])}}};
    Teil t{QString::number(leistungen.size()) + QStringLiteral(" Erzeuger"), {}};
    for (int i = 0; i < leistungen.size(); ++i)
        t.werte << Wert{"m_Leist_m_value", leistungen[i], i + 1};
    return t;
}

// The generators' indices of a generator part (total output: generator 1).
QList<int> Indizes(const Teil& erzeuger)
{
    QList<int> i;
    for (const Wert& w : erzeuger.werte)
        i << std::max(w.index, 1);
    return i;
}

Teil Gefäße(int gruppe, int anzahl, int inhalt = 0)
{
    return {QStringLiteral("Gruppe %1 %2x%3").arg(gruppe).arg(anzahl).arg(inhalt ? QStringLiteral(" %1 l").arg(inhalt) : QString()),
            {{"m_ArtDruckhaltung", 0}, {"m_GefaessGruppe", gruppe}, {"m_GefaessAnzahl", anzahl},
             {"m_GefaessInhalt", inhalt}, {"m_GefaessArtNr", "V-1"}}};
}

// An automat of a group with its control units, add-on vessels and control module.
Teil Automat(int gruppe, int einheiten, int beistell, int modul = 0)
{
    return {QStringLiteral("Automat %1/%4 %2+%3").arg(gruppe).arg(einheiten).arg(beistell).arg(modul),
            {{"m_ArtDruckhaltung", 1}, {"m_GefaessGruppe", gruppe}, {"m_SteuerbehAnzahl", einheiten},
             {"m_GefaessAnzahl", einheiten + beistell}, {"m_GefaessArtNr", "ST-1"}, {"m_KomprPumpeArtNr", "K-1"},
             {"m_BeistellArtNr", beistell > 0 ? "B-1" : " "}, {"m_SteuerModulKomp", modul}}};
}

// The make-up (kind 3 the make-up automat, of which the design may choose several).
Teil Nachspeisung(int art, int anzahl = 1)
{
    return {QStringLiteral("Nachspeisung %1x%2").arg(art).arg(anzahl),
            {{"m_Zub_Nachspeisung", art}, {"m_Zub_Nachspeise_Anz", anzahl}, {"m_Zub_Nachspeise_ArtNr", art == 3 ? "23802" : "NS-1"}}};
}

// The dirt separator for an output, as the design sizes it: up to 150, 300 or 600 kW.
const char* Schlammabscheider(int kw)
{
    return kw <= 150 ? "32002" : kw <= 300 ? "32003" : "32004";
}

// Dirt separators (0 none, 1 central for the total output, 2 each generator's for its own) and
// the further accessories.
Teil Zubehör(const Teil& erzeuger, bool systemtrenner, bool vorschaltgefäß, int schlamm, bool entlüftung)
{
    Teil t{QStringLiteral("Trenner %1 VG %2 Schlamm %3 LA %4").arg(systemtrenner).arg(vorschaltgefäß).arg(schlamm).arg(entlüftung),
           {{"m_Zub_Systemtrenner", int(systemtrenner)}, {"m_Zub_Schlamm_Anordnung", schlamm}}};
    int gesamt = 0;
    for (const Wert& w : erzeuger.werte)
        gesamt += int(w.wert.toDouble());
    if (schlamm == 1)
        t.werte << Wert{"m_Zub_Schlamm_ArtNr_m_value", Schlammabscheider(gesamt), 1};
    for (const Wert& w : erzeuger.werte)
        if (schlamm == 2)
            t.werte << Wert{"m_Zub_Schlamm_ArtNr_m_value", Schlammabscheider(int(w.wert.toDouble())), std::max(w.index, 1)};
    if (vorschaltgefäß)
        t.werte << Wert{"m_Zub_Vorlagebeh_ArtNr", "VB-1"};
    if (entlüftung)
        t.werte << Wert{"m_Zub_ZentrAbsch_Anz_m_value", 1, 1} << Wert{"m_Zub_ZentrAbsch_ArtNr_m_value", "ZA-1", 1};
    return t;
}

// Direct or indirect heating, the low-water protection, expansion traps and the protection (0
// total, 1 single, 2 single with an intermediate vessel each, 3 single whose vessels could not be
// designed, their intermediate vessels sized all the same) of a heating's generators. The
// generators take one and two safety valves in turn (the first two with traps, one without), each
// with a trap for each valve where there are traps.
Teil Sicherheit(const Teil& erzeuger, int beheiz, int mangel, bool topf, int sicherung)
{
    Teil t{QStringLiteral("Beheiz %1 WMS %2 ET %3 Sicherung %4").arg(beheiz).arg(mangel).arg(topf).arg(sicherung),
           {{"m_Beheiz", beheiz}, {"m_Zub_WMangelSichArt", mangel}, {"m_Sicherung", int(sicherung > 0)}}};
    const QList<int> indizes = Indizes(erzeuger);
    for (qsizetype p = 0; p < indizes.size(); ++p) {
        const int i = indizes[p];
        const double kw = erzeuger.werte[p].wert.toDouble();
        t.werte << Wert{"m_Zub_SichVentil_ArtNr_m_value", Sicherheitsventil(kw).first, i}
                << Wert{"m_Zub_SichVentil_Anz_m_value", int((p + topf) % 2) + 1, i};
        if (topf)
            t.werte << Wert{"m_Zub_EntspGefäß_ArtNr_m_value", kw > 350 ? "27040" : "27032", i};
        if (sicherung == 1 || sicherung == 2)
            t.werte << Wert{"m_Einzel_GefässArtNr_m_value", "40201", i};
        if (sicherung > 1)
            t.werte << Wert{"m_Zub_VorlBehEinz_ArtNr_m_value", "44001", i};
    }
    return t;
}

// The same values, in whatever order the parts set them (a later value overwrites an earlier one).
bool GleicheWerte(const QList<Wert>& a, const QList<Wert>& b)
{
    const auto gesetzt = [](const QList<Wert>& werte) {
        QMap<QPair<QByteArray, int>, QString> m;
        for (const Wert& w : werte)
            m.insert({QByteArray(w.name), w.index}, w.wert.toString());
        return m;
    };
    return gesetzt(a) == gesetzt(b);
}

// Why the pages do not leave a plant so: empty when they do.
QString Abgelehnt(const QList<Wert>& werte)
{
    if (Wertvon(werte, "m_Zub_Systemtrenner") == 1 && Wertvon(werte, "m_GefaessGruppe") != 14 &&
        Wertvon(werte, "m_Zub_Nachspeisung") != 3)
        return QStringLiteral("the separator choice is cleared for a group other than 14 without the make-up automat");
    return QString();
}

}  // namespace

// The designs the pages allow, chosen by their values alone: the generators' row (one to six
// generators, direct and indirect heating, the kinds of low-water protection, one and two safety
// valves with and without traps, every kind of protection) with the three ways the lower row
// changes it, the lower row in all of its options on one and two generators (vessel groups and
// counts, automats with their units and add-on vessels, every make-up with and without a separator,
// make-up automats one and several), and the largest counts the design proposes. Plants the pages
// refuse are listed with the reason.
const QList<Kombination>& Kombinationen(QStringList* abgelehnt)
{
    static QStringList abgelehnte;
    static const QList<Kombination> alle = [] {
        QList<Kombination> k;
        const auto dazu = [&](const QString& art, const QList<Teil>& teile) {
            Kombination n{art, art, {}};
            for (const Teil& t : teile) {
                n.name += u' ' + t.name;
                n.werte << t.werte;
                n.verloren << t.verloren;
            }
            const QString grund = Abgelehnt(n.werte);
            if (!grund.isEmpty()) {
                abgelehnte << n.name + QStringLiteral(": ") + grund;
                return;
            }
            n.werte = MitSystemtrenner(
                art, MitIsolierung(art, MitAutomateinheit(art, MitKappenventilen(art, MitSicherheitsventilen(art, n.werte)))));
            // Two loops may reach the same plant: it is kept once. A name is a file name of the
            // outputs, so two plants under one name are refused.
            const auto gleich = [&](const Kombination& a) { return a.name == n.name; };
            if (const auto da = std::find_if(k.cbegin(), k.cend(), gleich); da != k.cend()) {
                if (!GleicheWerte(da->werte, n.werte))
                    abgelehnte << n.name + QStringLiteral(": a different plant of the same name");
                return;
            }
            k << n;
        };
        const QList<Teil> erzeuger{Erzeuger({90}, true), Erzeuger({400}), Erzeuger({150, 400}),
                                   Erzeuger({100, 400, 250, 350, 200, 600})};
        const QList<Teil> vessels{Gefäße(1, 1), Gefäße(1, 2), Gefäße(2, 2), Gefäße(4, 2), Gefäße(5, 2),
                                  Gefäße(7, 2, 80), Gefäße(7, 2, 300), Gefäße(8, 2), Gefäße(70, 2),
                                  Gefäße(72, 2)};
        const QList<Teil> untenKurz{Gefäße(1, 2) + Nachspeisung(1), Automat(14, 1, 1) + Nachspeisung(1),
                                    Gefäße(1, 1) + Nachspeisung(3)};
        // heating: the generators' row, the traps in turn, so that each heating and protection
        // has them with one generator set and not with the next
        // (the electronic low-water protection draws as the float-controlled one; indirect heating
        // draws no limiters, whatever the kind)
        const QList<QPair<int, int>> beheizungen{{0, 0}, {0, 1}, {0, 3}, {1, 1}};
        for (qsizetype n = 0; n < erzeuger.size(); ++n)
            for (qsizetype b = 0; b < beheizungen.size(); ++b)
                for (int sicherung : {0, 1, 2, 3}) {
                    const Teil& e = erzeuger[n];
                    const bool topf = (n + b + sicherung) % 2 == 1;
                    dazu(QStringLiteral("He"), {e, Sicherheit(e, beheizungen[b].first, beheizungen[b].second, topf, sicherung),
                                                untenKurz[0], Zubehör(e, false, false, 1, false)});
                }
        for (const Teil& e : erzeuger)
            for (const Teil& u : untenKurz)
                for (int schlamm : {0, 1, 2})
                    dazu(QStringLiteral("He"), {e, Sicherheit(e, 0, 3, false, 0), u,
                                                 Zubehör(e, u.name.contains(u"Automat"), false, schlamm, schlamm == 1)});
        // heating: the lower row
        QList<Teil> druckhaltung;
        for (const Teil& v : vessels)
            druckhaltung << v;
        for (int g : {1, 4, 7, 8})
            druckhaltung << Gefäße(g, 10, g == 7 ? 80 : 0);
        // (three units and one add-on vessel: the units stand side by side)
        for (const auto& [g, modul] : QList<QPair<int, int>>{{9, 0}, {11, 0}, {11, 2}, {14, 0}, {14, 1}})
            for (const auto& [j, b] : QList<QPair<int, int>>{{1, 0}, {1, 1}, {1, 2}, {2, 3}, {3, 6}, {3, 1}})
                druckhaltung << Automat(g, j, b, modul);
        for (int b : {0, 1, 2})
            druckhaltung << Automat(60, 1, b);
        const Teil zwei = Erzeuger({150, 400});
        for (const Teil& d : druckhaltung)
            dazu(QStringLiteral("He"), {zwei, Sicherheit(zwei, 0, 3, false, 0), d, Nachspeisung(1),
                                        Zubehör(zwei, d.name.startsWith(u"Automat 14"), false, 1, false)});
        const Teil einer = Erzeuger({400});
        for (const Teil& d : {Gefäße(1, 2), Automat(9, 1, 1), Automat(11, 1, 1), Automat(14, 1, 1), Automat(60, 1, 1)})
            for (int art : {0, 1, 2, 3, 4})
                for (bool trenner : {false, true})
                    for (bool vorschalt : {false, true})
                        dazu(QStringLiteral("He"), {einer, Sicherheit(einer, 0, 3, false, 0), d,
                                                    Nachspeisung(art, art == 3 && !vorschalt ? 3 : 1),
                                                    Zubehör(einer, trenner, vorschalt, 1, false)});
        // heating: the largest plants
        const Teil sechs = erzeuger.last();
        for (const Teil& d : {Gefäße(1, 10), Automat(9, 3, 6), Automat(14, 3, 6, 1)})
            for (int art : {1, 3})
                for (bool vorschalt : {false, true})
                    dazu(QStringLiteral("He"), {sechs, Sicherheit(sechs, 0, 3, true, 1), d, Nachspeisung(art, art == 3 ? 4 : 1),
                                                Zubehör(sechs, d.name.startsWith(u"Automat 14"), vorschalt, 2, true)});
        // the lower row up to the counts the pages allow (the vessel count up to 20, automats to
        // 9 and 3 vessels in the automatic choice and 20 by hand), with and without an intermediate
        // vessel and make-up automats after them: around the row's room and beyond it
        {
            // vessels with each of the four; automats with the least and the most after them
            const QList<QPair<int, bool>> alleFolgen{{1, false}, {3, false}, {3, true}, {1, true}};
            const QList<QPair<int, bool>> randFolgen{{1, false}, {3, true}};
            QList<QPair<Teil, QList<QPair<int, bool>>>> voll;
            for (int n : {8, 9, 10, 14, 15, 16, 20})
                voll << qMakePair(Gefäße(1, n), alleFolgen);
            voll << qMakePair(Gefäße(7, 20, 80), alleFolgen) << qMakePair(Gefäße(8, 12), alleFolgen);
            for (int j : {1, 2, 3})
                voll << qMakePair(Automat(9, j, 9 - j), randFolgen);
            for (const Teil& d : {Automat(9, 3, 17), Automat(11, 1, 2, 2), Automat(11, 3, 17), Automat(14, 1, 2, 1),
                                  Automat(14, 3, 17, 1), Automat(60, 1, 2), Automat(61, 1, 8), Automat(60, 1, 19)})
                voll << qMakePair(d, randFolgen);
            for (const auto& [d, folgen] : voll)
                for (const auto& [art, vorschalt] : folgen)
                    dazu(QStringLiteral("He"), {einer, Sicherheit(einer, 0, 3, false, 0), d, Nachspeisung(art, art == 3 ? 4 : 1),
                                                Zubehör(einer, art == 3 || d.name.startsWith(u"Automat 14"), vorschalt, 1, false)});
            for (const Teil& d : {Gefäße(1, 18), Gefäße(1, 20), Automat(9, 3, 17), Automat(14, 2, 7, 1)})
                for (int art : {1, 3})
                    dazu(QStringLiteral("Kü"), {Erzeuger({600, 300, 300}), d, Nachspeisung(art, art == 3 ? 2 : 1),
                                                Zubehör(Erzeuger({600, 300, 300}), art == 3 || d.name.startsWith(u"Automat 14"),
                                                        false, 1, false)});
        }
        // heating and cooling with parts the design could not provide, each kind on one and on
        // several generators (the pages leave an article blank where the table has none)
        {
            const QList<Teil> fehlend{
                // (a valve that could not be designed leaves its traps unsized)
                {QStringLiteral("ohne SV 2"), {{"m_Zub_SichVentil_ArtNr_m_value", " ", 2}, {"m_Zub_SichVentil_Anz_m_value", 0, 2},
                                               {"m_Zub_EntspGefäß_ArtNr_m_value", " ", 2}}},
                {QStringLiteral("ohne ET 2"), {{"m_Zub_EntspGefäß_ArtNr_m_value", " ", 2}}},
                {QStringLiteral("ohne Kappenventil 1"), {{"m_Zub_KappV_Erz_ArtNr_m_value", " ", 1}}},
                {QStringLiteral("ohne Sammelleitung"), {{"m_Zub_Sammelleit_DN", 0}}},
                {QStringLiteral("ohne Vorlagebehälter"), {{"m_Temp_V", 105.0}, {"m_Temp_R", 85.0}, {"m_Zub_Vorlagebeh_ArtNr", " "}}}};
            for (const Teil& e : {zwei, sechs})
                for (const Teil& f : fehlend)
                    for (int sicherung : {0, 2})
                        dazu(QStringLiteral("He"), {e, Sicherheit(e, 0, 3, true, sicherung), f, Gefäße(1, 2), Nachspeisung(3),
                                                    Zubehör(e, false, false, 1, false)});
            // the collector line on the largest plants, with a make-up set whose line comes down
            // beside the expansion line: direct heating with a full row of vessels, heat exchangers
            // with a pump automat
            const Teil ohneSammelleitung{QStringLiteral("ohne Sammelleitung"), {{"m_Zub_Sammelleit_DN", 0}}};
            for (const Teil& e : {zwei, sechs}) {
                dazu(QStringLiteral("He"), {e, Sicherheit(e, 0, 3, true, 0), ohneSammelleitung, Gefäße(1, 19),
                                            Nachspeisung(1), Zubehör(e, false, false, 1, false)});
                dazu(QStringLiteral("He"), {e, Sicherheit(e, 1, 1, false, 0), ohneSammelleitung, Automat(11, 1, 2),
                                            Nachspeisung(2), Zubehör(e, false, false, 2, true)});
            }
            // an own vessel's intermediate vessel and cap valve, each alone and both at one
            // generator; the cap valve with and without the intermediate vessel, on one generator too
            for (const auto& [e, i] : {qMakePair(einer, 1), qMakePair(zwei, 2), qMakePair(sechs, 2)}) {
                const Teil ohneVorlage{QStringLiteral("ohne VB %1").arg(i), {{"m_Temp_V", 105.0}, {"m_Temp_R", 85.0},
                                                                             {"m_Zub_VorlBehEinz_ArtNr_m_value", " ", i}}};
                const Teil ohneKappe{QStringLiteral("ohne Kappenventil %1").arg(i), {{"m_KesselVol_m_value", 40, i},
                                                                                     {"m_Zub_KappV_Erz_ArtNr_m_value", " ", i}}};
                for (const auto& [f, sicherung] : {qMakePair(ohneVorlage, 2), qMakePair(ohneKappe, 1), qMakePair(ohneKappe, 2),
                                                   qMakePair(ohneVorlage + ohneKappe, 2)})
                    // (the cap valve's note with a dirt separator in each generator's return too,
                    // whose label stands left of the next generator's)
                    for (int schlamm : {1, 2})
                        if (schlamm == 1 || f.name.contains(u"Kappenventil"))
                            dazu(QStringLiteral("He"), {e, Sicherheit(e, 0, 3, false, sicherung), f, Gefäße(1, 2), Nachspeisung(1),
                                                        Zubehör(e, false, false, schlamm, false)});
            }
            // every part a generator's column draws missing at once: its valve (its trap unsized),
            // the trap above the threshold, the own vessel's cap valve and intermediate vessel, its
            // dirt separator; at one generator and at each of six
            for (const auto& [e, nur] : {qMakePair(einer, 0), qMakePair(zwei, 2), qMakePair(sechs, 0), qMakePair(sechs, 6)}) {
                Teil ohneAlles{QStringLiteral("ohne alles %1").arg(nur ? QString::number(nur) : QStringLiteral("je Erzeuger")),
                               {{"m_Temp_V", 105.0}, {"m_Temp_R", 85.0}}};
                for (int i : Indizes(e))
                    if (nur == 0 || i == nur)
                        ohneAlles.werte << Wert{"m_Zub_SichVentil_ArtNr_m_value", " ", i} << Wert{"m_Zub_SichVentil_Anz_m_value", 0, i}
                                        << Wert{"m_Zub_EntspGefäß_ArtNr_m_value", " ", i} << Wert{"m_KesselVol_m_value", 40, i}
                                        << Wert{"m_Zub_KappV_Erz_ArtNr_m_value", " ", i}
                                        << Wert{"m_Zub_VorlBehEinz_ArtNr_m_value", " ", i} << Wert{"m_Zub_Schlamm_ArtNr_m_value", " ", i};
                dazu(QStringLiteral("He"), {e, Sicherheit(e, 0, 3, true, 2), Gefäße(1, 2), Nachspeisung(1),
                                            Zubehör(e, false, false, 2, false), ohneAlles});
            }
            // the low-water cut-out and the limiters, ordered by fixed numbers the article data no
            // longer hold: the cut-out alone (beside a maximum limiter the data hold), and all three
            // (the minimum limiter at the smaller boiler, the others at the larger)
            const QList<Wert> begrenzer{{"m_Zub_WMangelSich_Anz", 1}, {"m_Zub_AltMinDruBegr_Anz", 1}, {"m_Zub_MaxDruBegr_Anz", 1}};
            for (const QStringList& verloren : {QStringList{"27455"}, QStringList{"27455", "27458", "27459"}})
                dazu(QStringLiteral("He"), {zwei, Sicherheit(zwei, 0, 3, true, 0), Gefäße(1, 2), Nachspeisung(1),
                                            Zubehör(zwei, false, false, 1, false),
                                            Teil{QStringLiteral("ohne ") + verloren.join(u' '), begrenzer, verloren}});
            const Teil ohneBeistell{QStringLiteral("ohne Beistellbehälter"), {{"m_BeistellArtNr", " "}}};
            // (a modular automat with its control module carries the separator's name beside the note)
            for (const Teil& d : {Automat(9, 1, 2), Automat(11, 2, 3), Automat(14, 1, 1), Automat(60, 1, 2), Automat(9, 3, 17),
                                  Automat(14, 1, 2, 1), Automat(14, 2, 3, 1), Automat(14, 3, 16, 1)})
                for (int art : {1, 3}) {
                    dazu(QStringLiteral("He"), {zwei, Sicherheit(zwei, 0, 3, false, 0), d, ohneBeistell, Nachspeisung(art),
                                                Zubehör(zwei, art == 3 || d.name.startsWith(u"Automat 14"), false, 1, false)});
                    dazu(QStringLiteral("Kü"), {Erzeuger({100, 50}), d, ohneBeistell, Nachspeisung(art),
                                                Zubehör(Erzeuger({100, 50}), art == 3 || d.name.startsWith(u"Automat 14"), false, 1, false)});
                }
            // an automat's unit, drawn once for all units with its note beside it; with and without
            // add-on vessels, in each group
            const Teil ohneModul{QStringLiteral("ohne Steuermodul"), {{"m_KomprPumpeArtNr", " "}}};
            for (const Teil& d : {Automat(9, 1, 2), Automat(9, 3, 6), Automat(11, 1, 0, 2), Automat(11, 2, 3), Automat(14, 1, 1),
                                  Automat(14, 2, 3, 1), Automat(60, 1, 2), Automat(61, 1, 0)})
                for (int art : {1, 3}) {
                    dazu(QStringLiteral("He"), {zwei, Sicherheit(zwei, 0, 3, false, 0), d, ohneModul, Nachspeisung(art),
                                                Zubehör(zwei, art == 3 || d.name.startsWith(u"Automat 14"), false, 1, false)});
                    dazu(QStringLiteral("Kü"), {Erzeuger({100, 50}), d, ohneModul, Nachspeisung(art),
                                                Zubehör(Erzeuger({100, 50}), art == 3 || d.name.startsWith(u"Automat 14"), false, 1, false)});
                }
            // an automat whose control vessel and unit the article data lost after the design: both
            // notes, in each group, between add-on vessels, after them and drawn once with a count
            const Teil verloren{QStringLiteral("Grundbehälter und Steuermodul verloren"), {}, {"m_GefaessArtNr", "m_KomprPumpeArtNr"}};
            for (const Teil& d : {Automat(9, 1, 2), Automat(9, 3, 6), Automat(11, 2, 3), Automat(14, 1, 1, 1), Automat(60, 1, 2),
                                  Automat(61, 1, 0)})
                dazu(QStringLiteral("He"), {zwei, Sicherheit(zwei, 0, 3, false, 0), d, verloren, Nachspeisung(1),
                                            Zubehör(zwei, d.name.startsWith(u"Automat 14"), false, 1, false)});
            dazu(QStringLiteral("Kü"), {Erzeuger({100, 50}), Automat(11, 1, 2), verloren, Nachspeisung(1),
                                        Zubehör(Erzeuger({100, 50}), false, false, 1, false)});
            // the dirt separators the user chose: the plant's one, or the first generator's of its
            // own, and every generator's
            for (const Teil& e : {einer, zwei, sechs})
                for (int schlamm : {1, 2}) {
                    Teil ohne{QStringLiteral("ohne Schlammabscheider %1").arg(schlamm), {}};
                    for (int i : schlamm == 1 ? QList<int>{1} : Indizes(e))
                        ohne.werte << Wert{"m_Zub_Schlamm_ArtNr_m_value", " ", i};
                    for (int sicherung : {0, 1})
                        dazu(QStringLiteral("He"), {e, Sicherheit(e, 0, 3, true, sicherung), Gefäße(1, 2), Nachspeisung(1),
                                                    Zubehör(e, false, false, schlamm, false), ohne});
                    dazu(QStringLiteral("Kü"), {e, Gefäße(1, 2), Nachspeisung(1), Zubehör(e, false, false, schlamm, false), ohne});
                }
            // the make-up the user chose, of every kind, where the design could not provide it: its
            // symbol's name says so (the make-up automats keep their count); beside vessels and
            // automats, with and without an intermediate vessel
            const Teil ohneNachspeisung{QStringLiteral("ohne Nachspeisung"), {{"m_Zub_Nachspeise_ArtNr", " "}}};
            // (the make-up automats with and without their separator; not beside a modular
            // automat: the accessories page clears the make-up there, and the units carry the
            // separators)
            for (const Teil& d : {Gefäße(1, 2), Automat(11, 1, 1), Automat(14, 1, 1, 1)}) {
                const bool modular = d.name.startsWith(u"Automat 14");
                for (int art : {1, 2, 3})
                    for (bool vorschalt : {false, true})
                        for (bool trenner : art == 3 ? QList<bool>{false, true} : QList<bool>{modular})
                            if (art != 3 || !modular)
                                dazu(QStringLiteral("He"), {einer, Sicherheit(einer, 0, 3, false, 0), d, Nachspeisung(art, art == 3 ? 3 : 1),
                                                            ohneNachspeisung, Zubehör(einer, trenner, vorschalt, 1, false)});
            }
            dazu(QStringLiteral("He"), {einer, Sicherheit(einer, 0, 3, false, 0), Gefäße(7, 1, 80), Nachspeisung(4), ohneNachspeisung,
                                        Zubehör(einer, false, false, 1, false)});
            for (const Teil& d : {Gefäße(1, 2), Automat(9, 1, 1)})
                for (int art : {1, 2, 3})
                    dazu(QStringLiteral("Kü"), {Erzeuger({100, 50}), d, Nachspeisung(art), ohneNachspeisung,
                                                Zubehör(Erzeuger({100, 50}), art == 3, false, 1, false)});
            // air vents the user chose whose article is missing: one note at the one vent symbol
            const Teil ohneEntlüfter{QStringLiteral("ohne Luftabscheider"), {{"m_Zub_ZentrAbsch_ArtNr_m_value", " ", 1}}};
            dazu(QStringLiteral("He"), {zwei, Sicherheit(zwei, 0, 3, true, 0), Gefäße(1, 2), Nachspeisung(1),
                                        Zubehör(zwei, false, false, 1, true), ohneEntlüfter});
            dazu(QStringLiteral("Kü"), {einer, Gefäße(1, 2), Nachspeisung(1), Zubehör(einer, false, false, 2, true), ohneEntlüfter});
            // the system separator the user chose where the design could not provide it: each
            // unit's of a modular automat first in its row, beside its add-on vessels, side by side
            // and drawn once for several, and the make-up automats', with and without an
            // intermediate vessel; without a separator the connection the make-up automats take
            // their water through, in its slot
            const Teil ohneTrenner{QStringLiteral("ohne Systemtrenner"), {{"m_Zub_Systemtrenner_ArtNr", " "}}};
            for (const Teil& d : {Automat(14, 1, 0), Automat(14, 1, 1), Automat(14, 1, 2, 1), Automat(14, 2, 3, 1),
                                  Automat(14, 3, 16, 1)}) {
                dazu(QStringLiteral("He"), {zwei, Sicherheit(zwei, 0, 3, false, 0), d, Nachspeisung(1), ohneTrenner,
                                            Zubehör(zwei, true, false, 1, false)});
                dazu(QStringLiteral("Kü"), {Erzeuger({100, 50}), d, ohneTrenner, Zubehör(Erzeuger({100, 50}), true, false, 1, false)});
            }
            for (const bool trenner : {true, false}) {
                for (const Teil& d : {Gefäße(1, 2), Automat(11, 1, 1)})
                    for (bool vorschalt : {false, true})
                        dazu(QStringLiteral("He"), {einer, Sicherheit(einer, 0, 3, false, 0), d, Nachspeisung(3, 3), ohneTrenner,
                                                    Zubehör(einer, trenner, vorschalt, 1, false)});
                for (const Teil& d : {Gefäße(1, 2), Automat(9, 1, 1)})
                    dazu(QStringLiteral("Kü"), {Erzeuger({100, 50}), d, Nachspeisung(3), ohneTrenner,
                                                Zubehör(Erzeuger({100, 50}), trenner, false, 1, false)});
            }
            // the vessels' cap valves: one note beside the first device of every kind of lower row,
            // on its own and in a full row
            const Teil ohneGefäßkappen{QStringLiteral("ohne Kappenventile der Gefäße"),
                                       {{"m_Zub_KappV_Beh_Anz", 2}, {"m_Zub_KappV_Beh_ArtNr", " "}}};
            for (const Teil& d : {Gefäße(1, 2), Gefäße(2, 2), Gefäße(4, 2), Gefäße(5, 2), Gefäße(7, 2, 80), Gefäße(7, 2, 300),
                                  Gefäße(8, 2), Gefäße(1, 7), Automat(9, 1, 1), Automat(9, 2, 5), Automat(11, 1, 0, 2),
                                  Automat(14, 1, 1, 1), Automat(14, 3, 17, 1), Automat(60, 1, 2), Automat(61, 1, 0)})
                dazu(QStringLiteral("He"), {zwei, Sicherheit(zwei, 0, 3, false, 0), d, ohneGefäßkappen, Nachspeisung(1),
                                            Zubehör(zwei, d.name.startsWith(u"Automat 14"), false, 1, false)});
            for (int art : {1, 3})
                dazu(QStringLiteral("He"), {einer, Sicherheit(einer, 0, 3, false, 0), Gefäße(1, 5), ohneGefäßkappen,
                                            Nachspeisung(art), Zubehör(einer, art == 3, true, 1, false)});
            for (const Teil& d : {Gefäße(1, 2), Gefäße(8, 2), Automat(11, 1, 1, 2), Automat(14, 2, 5), Automat(60, 1, 2)})
                dazu(QStringLiteral("Kü"), {Erzeuger({100, 50}), d, ohneGefäßkappen, Nachspeisung(3),
                                            Zubehör(Erzeuger({100, 50}), true, false, 1, false)});
            // beside an add-on vessel before a unit whose vessel and unit the article data lost,
            // whose note stands on the unit's left
            for (const Teil& d : {Automat(9, 1, 2), Automat(14, 1, 1, 1)})
                dazu(QStringLiteral("He"), {zwei, Sicherheit(zwei, 0, 3, false, 0), d, verloren, ohneGefäßkappen, Nachspeisung(1),
                                            Zubehör(zwei, d.name.startsWith(u"Automat 14"), false, 1, false)});
            dazu(QStringLiteral("Kü"), {Erzeuger({100, 50}), Automat(11, 1, 2), verloren, ohneGefäßkappen, Nachspeisung(1),
                                        Zubehör(Erzeuger({100, 50}), false, false, 1, false)});
            // beside a unit first in its row whose unit the article data lost, with its note right
            // of the automat's line: in each group, a modular one's separator supplied and missing
            const Teil modulVerloren{QStringLiteral("Steuermodul verloren"), {}, {"m_KomprPumpeArtNr"}};
            for (const Teil& d : {Automat(9, 1, 0), Automat(11, 1, 0, 2), Automat(14, 1, 0, 1), Automat(60, 1, 0),
                                  Automat(60, 1, 2), Automat(61, 1, 0)})
                for (const bool trennerFehlt : {false, true}) {
                    const bool modular = d.name.startsWith(u"Automat 14");
                    if (trennerFehlt && !modular)
                        continue;
                    QList<Teil> teile{zwei, Sicherheit(zwei, 0, 3, false, 0), d, modulVerloren, ohneGefäßkappen, Nachspeisung(1),
                                      Zubehör(zwei, modular, false, 1, false)};
                    if (trennerFehlt)
                        teile << ohneTrenner;
                    dazu(QStringLiteral("He"), teile);
                }
            for (const Teil& d : {Automat(11, 1, 0, 2), Automat(14, 1, 0, 1)})
                dazu(QStringLiteral("Kü"), {Erzeuger({100, 50}), d, modulVerloren, ohneGefäßkappen, Nachspeisung(1),
                                            Zubehör(Erzeuger({100, 50}), d.name.startsWith(u"Automat 14"), false, 1, false)});
            // an automat whose vessel and unit the article data lost, first in its row, beside the
            // note of the vessels' cap valves, in each group
            for (const Teil& d : {Automat(9, 1, 0), Automat(11, 1, 0, 2), Automat(60, 1, 2), Automat(61, 1, 0)}) {
                dazu(QStringLiteral("He"), {zwei, Sicherheit(zwei, 0, 3, false, 0), d, verloren, ohneGefäßkappen, Nachspeisung(1),
                                            Zubehör(zwei, false, false, 1, false)});
                dazu(QStringLiteral("Kü"), {Erzeuger({100, 50}), d, verloren, ohneGefäßkappen, Nachspeisung(1),
                                            Zubehör(Erzeuger({100, 50}), false, false, 1, false)});
            }
            // a modular one, whose separator's and cap valves' notes want the place of the unit's
            // note left of the automat's line: first in its row, drawn once for two, after an
            // add-on vessel, between two and after several; its separator supplied and missing,
            // the vessels' cap valves supplied and missing, then in heating with an intermediate
            // vessel after it too
            for (const Teil& d : {Automat(14, 1, 0, 1), Automat(14, 2, 0, 1), Automat(14, 1, 1, 1), Automat(14, 1, 2, 1),
                                  Automat(14, 2, 3, 1)})
                for (const bool trennerFehlt : {false, true})
                    for (const bool kappenFehlen : {false, true}) {
                        QList<Teil> fehlend;
                        if (trennerFehlt)
                            fehlend << ohneTrenner;
                        if (kappenFehlen)
                            fehlend << ohneGefäßkappen;
                        for (const bool vorschalt : kappenFehlen ? QList<bool>{false, true} : QList<bool>{false})
                            dazu(QStringLiteral("He"), QList<Teil>{zwei, Sicherheit(zwei, 0, 3, false, 0), d, verloren, Nachspeisung(1),
                                                                   Zubehör(zwei, true, vorschalt, 1, false)}
                                                           + fehlend);
                        dazu(QStringLiteral("Kü"), QList<Teil>{Erzeuger({100, 50}), d, verloren, Nachspeisung(1),
                                                               Zubehör(Erzeuger({100, 50}), true, false, 1, false)}
                                                       + fehlend);
                    }
            // the make-up automats' separator, or without one their connection, missing after the
            // fullest lower rows the pages allow, four automats (two in cooling), with and without
            // an intermediate vessel; and with the automats missing too
            for (const Teil& d : {Gefäße(1, 20), Gefäße(7, 20, 80), Automat(9, 3, 17), Automat(61, 1, 8)})
                for (const bool vorschalt : {false, true})
                    for (const bool trenner : {false, true}) {
                        dazu(QStringLiteral("He"), {einer, Sicherheit(einer, 0, 3, false, 0), d, Nachspeisung(3, 4), ohneTrenner,
                                                    Zubehör(einer, trenner, vorschalt, 1, false)});
                        dazu(QStringLiteral("He"), {einer, Sicherheit(einer, 0, 3, false, 0), d, Nachspeisung(3, 4), ohneTrenner,
                                                    ohneNachspeisung, Zubehör(einer, trenner, vorschalt, 1, false)});
                    }
            for (const Teil& d : {Gefäße(1, 20), Automat(9, 3, 17)})
                for (const bool trenner : {false, true})
                    dazu(QStringLiteral("Kü"), {Erzeuger({600, 300, 300}), d, Nachspeisung(3, 2), ohneTrenner,
                                                Zubehör(Erzeuger({600, 300, 300}), trenner, false, 1, false)});
            // the plant's intermediate vessel missing as well, where the make-up automats' note
            // would stand beside it; or one generator's own intermediate vessel
            const Teil ohneVorlage{QStringLiteral("ohne Vorlagebehälter"),
                                   {{"m_Temp_V", 105.0}, {"m_Temp_R", 85.0}, {"m_Zub_Vorlagebeh_ArtNr", " "}}};
            const Teil ohneEigeneVorlage{QStringLiteral("ohne VB 1"),
                                         {{"m_Temp_V", 105.0}, {"m_Temp_R", 85.0}, {"m_Zub_VorlBehEinz_ArtNr_m_value", " ", 1}}};
            for (const Teil& e : {einer, sechs})
                for (const Teil& d : {Gefäße(1, 20), Automat(61, 1, 8)})
                    for (const bool trenner : {false, true}) {
                        dazu(QStringLiteral("He"), {e, Sicherheit(e, 0, 3, false, 0), ohneVorlage, d, Nachspeisung(3, 4), ohneTrenner,
                                                    Zubehör(e, trenner, false, 1, false)});
                        dazu(QStringLiteral("He"), {e, Sicherheit(e, 0, 3, false, 2), d, Nachspeisung(3, 4), ohneTrenner,
                                                    Zubehör(e, trenner, true, 1, false), ohneEigeneVorlage});
                    }
            // an automat whose vessel and unit the article data lost, the make-up automats after
            // it without their connection, the vessels' cap valves missing too, around the row's
            // room and beyond it; and with the intermediate vessel between them missing
            for (const Teil& d : {Automat(9, 1, 0), Automat(9, 3, 17), Automat(11, 1, 0, 2)})
                for (const bool vorschalt : {false, true})
                    dazu(QStringLiteral("He"), {einer, Sicherheit(einer, 0, 3, false, 0), d, verloren, ohneGefäßkappen,
                                                Nachspeisung(3, 4), ohneTrenner, Zubehör(einer, false, vorschalt, 1, false)});
            for (const Teil& d : {Automat(9, 1, 0), Automat(9, 1, 2), Automat(11, 3, 17)})
                dazu(QStringLiteral("He"), {zwei, Sicherheit(zwei, 0, 3, false, 0), ohneVorlage, d, verloren, ohneGefäßkappen,
                                            Nachspeisung(3, 4), ohneTrenner, Zubehör(zwei, false, false, 1, false)});
            for (const Teil& d : {Automat(9, 1, 0), Automat(11, 3, 6)})
                dazu(QStringLiteral("Kü"), {Erzeuger({100, 50}), d, verloren, ohneGefäßkappen, Nachspeisung(3, 2), ohneTrenner,
                                            Zubehör(Erzeuger({100, 50}), false, false, 1, false)});
            // a modular automat whose vessel and unit the article data lost: its separator and the
            // vessels' cap valves missing, one or both, with up to three units and the most add-on
            // vessels; with an intermediate vessel after it, supplied and missing, where both are
            for (const Teil& d : {Automat(14, 3, 0, 1), Automat(14, 3, 1, 1), Automat(14, 2, 5, 1), Automat(14, 3, 17, 1),
                                  Automat(14, 1, 19, 1)})
                for (const bool trennerFehlt : {false, true})
                    for (const bool kappenFehlen : {false, true}) {
                        if (!trennerFehlt && !kappenFehlen)
                            continue;
                        QList<Teil> fehlend;
                        if (trennerFehlt)
                            fehlend << ohneTrenner;
                        if (kappenFehlen)
                            fehlend << ohneGefäßkappen;
                        const QList<Teil> anlage{zwei, Sicherheit(zwei, 0, 3, false, 0), d, verloren, Nachspeisung(1)};
                        dazu(QStringLiteral("He"), anlage + QList<Teil>{Zubehör(zwei, true, false, 1, false)} + fehlend);
                        if (trennerFehlt && kappenFehlen) {
                            dazu(QStringLiteral("He"), anlage + QList<Teil>{Zubehör(zwei, true, true, 1, false)} + fehlend);
                            dazu(QStringLiteral("He"), QList<Teil>{ohneVorlage} + anlage
                                                           + QList<Teil>{Zubehör(zwei, true, false, 1, false)} + fehlend);
                        }
                        if (trennerFehlt)
                            dazu(QStringLiteral("Kü"), QList<Teil>{Erzeuger({100, 50}), d, verloren, Nachspeisung(1),
                                                                   Zubehör(Erzeuger({100, 50}), true, false, 1, false)}
                                                           + fehlend);
                    }
            // a modular automat's add-on vessels missing beside a unit whose separator is missing,
            // the unit's vessel and unit lost or supplied, the vessels' cap valves missing or not
            for (const Teil& d : {Automat(14, 1, 1, 1), Automat(14, 1, 2, 1), Automat(14, 2, 3, 1), Automat(14, 3, 17, 1)})
                for (const bool verlorenDazu : {false, true})
                    for (const bool kappenFehlen : {false, true}) {
                        QList<Teil> teile{zwei, Sicherheit(zwei, 0, 3, false, 0), d, ohneBeistell, Nachspeisung(1),
                                          Zubehör(zwei, true, false, 1, false), ohneTrenner};
                        if (verlorenDazu)
                            teile << verloren;
                        if (kappenFehlen)
                            teile << ohneGefäßkappen;
                        dazu(QStringLiteral("He"), teile);
                    }
            // ... the unit's module missing instead, its separator missing, the vessels' cap valves
            // too: their note by the unit's cap valve, whose both sides hold the unit's and the
            // separator's notes; with an intermediate vessel after it
            for (const Teil& d : {Automat(14, 1, 1, 1), Automat(14, 2, 3, 1), Automat(14, 3, 17, 1)})
                for (const bool vorschalt : {false, true})
                    dazu(QStringLiteral("He"), {zwei, Sicherheit(zwei, 0, 3, false, 0), d, ohneBeistell, ohneModul, ohneTrenner,
                                                ohneGefäßkappen, Nachspeisung(1), Zubehör(zwei, true, vorschalt, 1, false)});
            // an automat's add-on vessels missing, left blank or lost from the article data, drawn
            // first in the row without cap valves, the vessels' cap valves missing too: their note
            // by a unit's cap valve; in each group, side by side and drawn once with counts
            const Teil beistellVerloren{QStringLiteral("Beistellbehälter verloren"), {}, {"m_BeistellArtNr"}};
            for (const Teil& d : {Automat(9, 1, 2), Automat(11, 2, 3), Automat(14, 1, 1), Automat(9, 3, 17), Automat(60, 1, 2)})
                for (const Teil& ohne : {ohneBeistell, beistellVerloren}) {
                    dazu(QStringLiteral("He"), {zwei, Sicherheit(zwei, 0, 3, false, 0), d, ohne, ohneGefäßkappen, Nachspeisung(1),
                                                Zubehör(zwei, false, false, 1, false)});
                    dazu(QStringLiteral("Kü"), {Erzeuger({100, 50}), d, ohne, ohneGefäßkappen, Nachspeisung(1),
                                                Zubehör(Erzeuger({100, 50}), false, false, 1, false)});
                }
            // (group 20's vessels take no cap valve: the design stores none for them)
            for (int g : {17, 18, 19})
                dazu(QStringLiteral("Tr"), {{QStringLiteral("Speicher"), {{"m_VolAnlage", 800}, {"m_Temp_Betr", 60},
                                                                          {"m_Zub_SichVentil_ArtNr", g == 18 ? " " : "26020"}}},
                                            {QStringLiteral("Gruppe %1 2x").arg(g),
                                             {{"m_GefaessGruppe", g}, {"m_GefaessAnzahl", 2}, {"m_GefaessArtNr", "V-1"}}},
                                            ohneGefäßkappen});
            for (int n : {1, 20})
                dazu(QStringLiteral("Dr"), {{QStringLiteral("Druckerhöhung %1x").arg(n),
                                             {{"m_MaxVolStrom", 4.0}, {"m_GefaessGruppe", 15}, {"m_GefaessAnzahl", n}, {"m_GefaessArtNr", "V-1"}}},
                                            ohneGefäßkappen});
            for (const char* vorlage : {"VB-1", " "})
                dazu(QStringLiteral("So"), {{QStringLiteral("Solar Vorlage '%1'").arg(QString::fromUtf8(vorlage)),
                                             {{"m_GefaessArtNr", "V-50"}, {"m_GefaessAnzahl", 2}, {"m_Zub_MitVorlagebehälter", 1},
                                              {"m_Zub_Vorlagebeh_ArtNr", vorlage}, {"m_Zub_SichVentil_ArtNr", " "}}},
                                            ohneGefäßkappen});
            // the plant's vessels without their article: one note by the first device of the kinds
            // of lower row, and by the vessel of the plants drawn in their own block
            const Teil ohneGefäße{QStringLiteral("ohne Gefäßartikel"), {{"m_GefaessArtNr", " "}}};
            // (each kind of vessel and automat drawn without the cap valve that would serve it alone)
            for (const Teil& d : {Gefäße(1, 2), Gefäße(1, 7), Gefäße(2, 2), Gefäße(4, 1), Gefäße(5, 1), Gefäße(7, 1, 80), Gefäße(7, 2),
                                  Gefäße(8, 1), Automat(9, 1, 2), Automat(11, 1, 1), Automat(11, 1, 1, 2), Automat(14, 1, 0),
                                  Automat(14, 1, 1, 1), Automat(60, 1, 2)})
                dazu(QStringLiteral("He"), {zwei, Sicherheit(zwei, 0, 3, false, 0), d, ohneGefäße, Nachspeisung(1),
                                            Zubehör(zwei, d.name.startsWith(u"Automat 14"), false, 1, false)});
            // ... with the cap valves' article missing too: named by the cap valves of the vessels
            // left, not at all where none is left to take one
            for (const Teil& d : {Gefäße(1, 2), Automat(9, 1, 2), Automat(14, 2, 3, 1), Automat(60, 1, 2), Automat(11, 1, 0)})
                dazu(QStringLiteral("He"), {zwei, Sicherheit(zwei, 0, 3, false, 0), d, ohneGefäße, ohneGefäßkappen, Nachspeisung(1),
                                            Zubehör(zwei, d.name.startsWith(u"Automat 14"), false, 1, false)});
            for (const int gruppe : {17, 19})
                dazu(QStringLiteral("Tr"), {{QStringLiteral("Speicher"), {{"m_VolAnlage", 800}, {"m_Temp_Betr", 60}, {"m_Zub_SichVentil_ArtNr", "26020"}}},
                                            {QStringLiteral("Gruppe %1 2x").arg(gruppe), {{"m_GefaessGruppe", gruppe}, {"m_GefaessAnzahl", 2}}},
                                            ohneGefäße});
            dazu(QStringLiteral("So"), {{QStringLiteral("Solar Vorlage"),
                                         {{"m_GefaessAnzahl", 2}, {"m_Zub_MitVorlagebehälter", 1}, {"m_Zub_Vorlagebeh_ArtNr", "VB-1"},
                                          {"m_Zub_SichVentil_ArtNr", "26020"}}},
                                        ohneGefäße, ohneGefäßkappen});
            dazu(QStringLiteral("Dr"), {{QStringLiteral("Druckerhöhung 1x"), {{"m_MaxVolStrom", 4.0}, {"m_GefaessGruppe", 15}, {"m_GefaessAnzahl", 1}}},
                                        ohneGefäße});
            dazu(QStringLiteral("So"), {{QStringLiteral("Solar"), {{"m_GefaessAnzahl", 2}, {"m_Zub_SichVentil_ArtNr", "26020"}}}, ohneGefäße});
        }
        // cooling
        for (const Teil& e : {Erzeuger({150}, true), Erzeuger({100, 50}), Erzeuger({600, 300, 300}),
                              Erzeuger({100, 400, 250, 350, 200, 600})})
            for (const Teil& d : {Gefäße(1, 2), Automat(11, 1, 1, 2), Automat(14, 1, 1), Gefäße(1, 10), Automat(11, 3, 6)})
                dazu(QStringLiteral("Kü"), {e, d, Nachspeisung(1), Zubehör(e, d.name.startsWith(u"Automat 14"), false, 1, false)});
        for (int schlamm : {0, 1, 2})
            dazu(QStringLiteral("Kü"), {Erzeuger({600, 300, 300}), Gefäße(1, 2), Nachspeisung(1),
                                        Zubehör(Erzeuger({600, 300, 300}), false, false, schlamm, false)});
        for (int art : {0, 1, 2, 3, 4})
            for (int schlamm : {0, 1, 2})
                dazu(QStringLiteral("Kü"), {Erzeuger({100, 50}), Gefäße(1, 2), Nachspeisung(art, art == 3 ? schlamm + 1 : 1),
                                            Zubehör(Erzeuger({100, 50}), art == 3 && schlamm != 1, false, schlamm, true)});
        // drinking water, pressure boosting, solar
        for (int g : {17, 18, 19, 20})
            for (int n : {1, 2, 20})
                dazu(QStringLiteral("Tr"), {{QStringLiteral("Speicher"), {{"m_VolAnlage", 800}, {"m_Temp_Betr", 60},
                                                                          {"m_Zub_SichVentil_ArtNr", "26020"}}},
                                            {QStringLiteral("Gruppe %1 %2x").arg(g).arg(n),
                                             {{"m_GefaessGruppe", g}, {"m_GefaessAnzahl", n}, {"m_GefaessArtNr", "V-1"}}}});
        // pressure boosting with each vessel symbol: the end-pressure vessel, flow-through vessels
        // and the plain drinking-water vessel (groups an article database may release for it)
        for (int g : {15, 16, 17, 18, 19, 20})
            for (int n : {1, 20})
                dazu(QStringLiteral("Dr"), {{QStringLiteral("Druckerhöhung Gruppe %1 %2x").arg(g).arg(n),
                                             {{"m_MaxVolStrom", 4.0}, {"m_GefaessGruppe", g}, {"m_GefaessAnzahl", n},
                                              {"m_GefaessArtNr", "V-1"}}}});
        for (int n : {1, 20}) {
            dazu(QStringLiteral("Tr"), {{QStringLiteral("Speicher ohne SV %1x").arg(n),
                                         {{"m_VolAnlage", 800}, {"m_Temp_Betr", 60}, {"m_Zub_SichVentil_ArtNr", " "},
                                          {"m_GefaessGruppe", 19}, {"m_GefaessAnzahl", n}, {"m_GefaessArtNr", "V-1"}}}});
            for (const char* vorlage : {"VB-1", " "})
                dazu(QStringLiteral("So"), {{QStringLiteral("Solar ohne SV Vorlage '%1' %2x").arg(QString::fromUtf8(vorlage)).arg(n),
                                             {{"m_GefaessArtNr", "V-50"}, {"m_GefaessAnzahl", n}, {"m_Zub_MitVorlagebehälter", 1},
                                              {"m_Zub_Vorlagebeh_ArtNr", vorlage}, {"m_Zub_SichVentil_ArtNr", " "}}}});
            dazu(QStringLiteral("So"), {{QStringLiteral("Solar Vorlage nicht ausgelegt %1x").arg(n),
                                         {{"m_GefaessArtNr", "V-50"}, {"m_GefaessAnzahl", n}, {"m_Zub_MitVorlagebehälter", 1},
                                          {"m_Zub_Vorlagebeh_ArtNr", " "}, {"m_Zub_SichVentil_ArtNr", "26020"}}}});
            dazu(QStringLiteral("So"), {{QStringLiteral("Solar %1x").arg(n),
                                         {{"m_GefaessArtNr", "V-50"}, {"m_GefaessAnzahl", n}, {"m_Zub_SichVentil_ArtNr", "26025"}}}});
            dazu(QStringLiteral("So"), {{QStringLiteral("Solar Vorlage %1x").arg(n),
                                         {{"m_GefaessArtNr", "V-50"}, {"m_GefaessAnzahl", n}, {"m_Zub_MitVorlagebehälter", 1},
                                          {"m_Zub_Vorlagebeh_ArtNr", "VB-1"}, {"m_Zub_SichVentil_ArtNr", "26020"}}}});
            // the air separators of the further-products page: rows of two families, and a row
            // counted without its article, beside each of the plant's other parts
            const QList<Teil> entlüftung{
                {QStringLiteral("LA"), {{"m_Zub_Entlüfter_ArtNr_m_value", "33002", 1}, {"m_Zub_Entlüfter_Anz_m_value", 1, 1},
                                        {"m_Zub_Entlüfter_ArtNr_m_value", "33201", 3}, {"m_Zub_Entlüfter_Anz_m_value", 2, 3}}},
                {QStringLiteral("LA ohne Artikel"), {{"m_Zub_Entlüfter_ArtNr_m_value", "33002", 1}, {"m_Zub_Entlüfter_Anz_m_value", 1, 1},
                                                     {"m_Zub_Entlüfter_ArtNr_m_value", " ", 2}, {"m_Zub_Entlüfter_Anz_m_value", 2, 2}}}};
            for (const Teil& la : entlüftung)
                for (const char* vorlage : {"", "VB-1", " "}) {
                    Teil anlage{QStringLiteral("Solar Vorlage '%1' %2x").arg(QString::fromUtf8(vorlage)).arg(n),
                                {{"m_GefaessArtNr", "V-50"}, {"m_GefaessAnzahl", n}, {"m_Zub_SichVentil_ArtNr", "26020"}}};
                    if (*vorlage)
                        anlage.werte << Wert{"m_Zub_MitVorlagebehälter", 1} << Wert{"m_Zub_Vorlagebeh_ArtNr", vorlage};
                    dazu(QStringLiteral("So"), {anlage, la});
                }
            dazu(QStringLiteral("So"), {{QStringLiteral("Solar alles nicht ausgelegt %1x").arg(n),
                                         {{"m_GefaessArtNr", " "}, {"m_GefaessAnzahl", n}, {"m_Zub_MitVorlagebehälter", 1},
                                          {"m_Zub_Vorlagebeh_ArtNr", " "}, {"m_Zub_SichVentil_ArtNr", " "}}},
                                        entlüftung.last()});
        }
        return k;
    }();
    if (abgelehnt)
        *abgelehnt = abgelehnte;
    return alle;
}

}  // namespace schema
