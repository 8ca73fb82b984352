#include "output/schematic/DXFOrderAufbau.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/AllgFunktionen.h"
#include "base/MemberRegister.h"
#include "base/Programmzustand.h"
#include "base/Zahlen.h"
#include "base/Arbeitsdatei.h"
#include "data/GlobDaten.h"
#include "data/datenbank.h"
#include "design/heating/GlobDatenHeizung.h"
#include "design/rules/Fehlteile.h"
#include "design/rules/Sicherheitstechnik.h"
#include "output/Datenobjekte.h"
#include "output/schematic/DXFzeichnen.h"
#include "output/schematic/Orderdatei.h"
#include "projects/Projektseite.h"

namespace {

constexpr int TextStck = 93;
constexpr int TextSpeicherNichtVerfügbar = 2205;
constexpr int TextNichtAusgelegt = 2206;
constexpr int TextOrderdateiNichtGeschrieben = 2241;
constexpr int TextSchaltschemaNichtErstellt = 2242;
constexpr int Meldungsart_Information = 1;
constexpr int Meldungsart_Fehler = 3;
constexpr int ErsterDruckhaltungsblock = 100;
constexpr int MaxErzeuger = 6;

DXFOrderAufbau::Erzeuger& erzeuger()
{
    static DXFOrderAufbau::Erzeuger e;
    return e;
}

std::shared_ptr<GlobDaten> Erzeuge(const QString& art)
{
    return erzeuger() ? erzeuger()(art) : NeuesDatenobjekt(art);
}

bool Gewählt(const QString& artNr) { return !artNr.isEmpty() && artNr != QStringLiteral(" "); }
bool GewähltGetrimmt(const QString& artNr) { return !artNr.trimmed().isEmpty(); }

// The count written beside a device drawn once for all of them; nothing for one.
QString Anzahltext(int anzahl)
{
    return anzahl > 1 ? QString::number(anzahl) + QStringLiteral(" x") : QString();
}

// German number text of a member value (a Single as a Single).
QString Zahltext(const VbVariant& v)
{
    return Zahlen::CStr(v.toDouble(), v.typ() == VbVariant::Typ::Single);
}

// One run of a type builder: the data object's members, the lines, the block counters.
class Lauf {
public:
    Lauf(const MemberRegister& m, const DXFOrderAufbau::DxfText& dxf) : m_m(m), m_dxf(dxf) {}

    QStringList Heizung();
    QStringList Kälte();
    QStringList Trinkwasser();
    QStringList Druckerhöhung();
    QStringList Solar();

private:
    VbVariant wert(const char* n) const { return m_m.lese(QString::fromUtf8(n)); }
    VbVariant wert(const char* n, int i) const { return m_m.lese(QString::fromUtf8(n), {VbVariant(i)}); }
    int ganz(const char* n) const { return Zahlen::CLng(wert(n).toDouble()); }
    int ganz(const char* n, int i) const { return Zahlen::CLng(wert(n, i).toDouble()); }
    QString text(const char* n) const { return wert(n).toString(); }
    QString text(const char* n, int i) const { return wert(n, i).toString(); }
    QString dxfText(const QString& artNr) const { return Gewählt(artNr) && m_dxf ? m_dxf(artNr) : QString(); }
    bool fehlt(Fehlteile::Teil teil, int erzeuger = 0) const { return m_fehlteile.fehlt(teil, erzeuger); }
    // The vessels whose article the design could not provide, and their cap valves: one note for
    // all of them, beside the first vessel, in its block (each type's vessel stands elsewhere: the
    // type's own note).
    void Gefäßnotiz(int block, const QString& symbol)
    {
        if (fehlt(Fehlteile::Teil::Hauptgefäß))
            schreibe(block, symbol);
    }
    void Gefäßkappen(int block, const QString& symbol)
    {
        if (fehlt(Fehlteile::Teil::KappenventileBehälter))
            schreibe(block, symbol);
    }
    // In the lower row beside its first device drawn with a cap valve: right of the valve, or left
    // of it where a note or a device drawn without one takes that place (Druckhaltung says where).
    void UntereGefäßkappen() { Gefäßkappen(m_kappenblock, m_kappennotiz); }

    // An article of the list, as many as the bills order of the part (none counted 0 or less):
    // only where the design provided the part; one the record names missing carries its note at
    // its symbol instead.
    void ArtikelZuListe(Fehlteile::Teil teil, int anzahl, const QString& artNr)
    {
        if (anzahl < 1 || !GewähltGetrimmt(artNr) || fehlt(teil))
            return;
        if (!m_liste.isEmpty())
            m_liste += QStringLiteral(", ");
        m_liste += QString::number(anzahl) + u' ' + LadeText(TextStck) + u' ' + dxfText(artNr);
    }
    void Kopf()
    {
        m_zeilen << QStringLiteral("5=") + Orderdatei::Einzeilig(m_liste) << QString::fromLatin1(Orderdatei::MarkeObjekt);
    }
    void schreibe(int block, const QString& symbol, const QStringList& texte = {})
    {
        m_zeilen << Symbolzeile{block, symbol, texte}.Zeile();
    }
    // A symbol whose texts may be empty: the reader takes the fields up to the first empty one,
    // clears that one and keeps the earlier lines' values in those after it. So only the last
    // text may stay empty (it is left out); an empty one before it is written as a blank.
    void schreibeLückenlos(int block, const QString& symbol, QStringList texte)
    {
        if (!texte.isEmpty() && texte.last().isEmpty())
            texte.removeLast();
        for (QString& t : texte)
            if (t.isEmpty())
                t = QStringLiteral(" ");
        schreibe(block, symbol, texte);
    }

    // The summary of the pressure-maintenance articles shared by heating and cooling.
    void Druckhaltungsartikel();
    // The make-up the user chose, as many as the design counted.
    void Nachspeiseartikel()
    {
        ArtikelZuListe(Fehlteile::Teil::Nachspeisung, ganz("m_Zub_Nachspeise_Anz"), text("m_Zub_Nachspeise_ArtNr"));
    }
    // Generator blocks (1..6, 0 for none); true in per-generator mode.
    void Erzeugerblöcke(bool einzeln);
    // Each generator's cap valve in its return where the design orders it there (imRücklauf): where
    // its article row names one or the record names it missing. Under a heating's single protection the
    // one it orders is the own vessel's, drawn in the vessel's line; cooling orders none. A cap
    // valve the design could not provide gets its note beside it, wherever it stands.
    void Kappenventile(bool einzeln, bool imRücklauf);
    void Hauptkreis(bool ena);
    // The pressure maintenance's devices, with weitere symbols of the row after them.
    void Druckhaltung(bool sonderfallErlaubt, int weitere);
    void Nachspeisung();
    // The make-up automat after the vessels: its separator only where the design chose one, its
    // article and count beside it.
    void Nachspeiseautomat(bool vorlage);
    // The label of a plant's one vessel symbol: the size of its vessels, with their count when
    // there are several; no text when the vessel has no size to show.
    QStringList Gefäßschild() const;
    // The vessel of a drinking-water or pressure-boosting plant, in the plant's block: with its cap
    // valve where the record orders one for it (not where the design could not provide the vessel).
    QString Eigengefäß() const
    {
        return DXFOrderAufbau::GefäßSymbol(ganz("m_GefaessGruppe"), ganz("m_GefaessInhalt"), m_fehlteile.kappenventilAmGefäß());
    }
    // The plant's vessels in the article list.
    void Gefäßartikel() { ArtikelZuListe(Fehlteile::Teil::Hauptgefäß, ganz("m_GefaessAnzahl"), text("m_GefaessArtNr")); }
    // The size of the plant's one safety valve (drinking water, solar); empty for none.
    QString Ventilgröße() const { return dxfText(text("m_Zub_SichVentil_ArtNr")); }

    const MemberRegister& m_m;
    const DXFOrderAufbau::DxfText& m_dxf;
    // What the design could not provide: drawn where the scheme needs it, its note beside it.
    Fehlteile m_fehlteile;
    QStringList m_zeilen;
    QString m_liste;
    int m_kreisnummer = 1;
    int m_blocknummer = ErsterDruckhaltungsblock;
    int m_druckhaltungsblock = ErsterDruckhaltungsblock;
    // the note of the vessels' cap valves beside the lower row's first device drawn with one, and
    // that device's block
    QString m_kappennotiz = QStringLiteral("KVGfehlt.dxf");
    int m_kappenblock = ErsterDruckhaltungsblock;
    std::array<int, MaxErzeuger + 1> m_block{};
};

void Lauf::Druckhaltungsartikel()
{
    const int g = ganz("m_GefaessGruppe");
    const int steuer = ganz("m_SteuerbehAnzahl");
    // (an automat without a count of control vessels: its vessels alone, as the bills order them)
    const bool einheiten = DXFOrderAufbau::IstAutomatGruppe(g) && steuer >= 1;
    if (einheiten) {
        ArtikelZuListe(Fehlteile::Teil::Hauptgefäß, steuer, text("m_GefaessArtNr"));
        ArtikelZuListe(Fehlteile::Teil::Steuermodul, steuer, text("m_KomprPumpeArtNr"));
    } else {
        Gefäßartikel();
    }
    // (the bills order a compressor automat's second compressor whatever its count of units)
    if (g == 9)
        ArtikelZuListe(Fehlteile::Teil::Zusatzkompressor, 1, text("m_ZusKomprPumpeArtNr"));
    if (einheiten)
        ArtikelZuListe(Fehlteile::Teil::Beistellbehälter, ganz("m_GefaessAnzahl") - steuer, text("m_BeistellArtNr"));
}

void Lauf::Erzeugerblöcke(bool einzeln)
{
    m_block.fill(0);
    if (einzeln) {
        for (int i = 1; i <= MaxErzeuger; ++i)
            if (ganz("m_Leist_m_value", i) > 0)
                m_block[i] = m_kreisnummer++;
    } else {
        m_block[1] = 1;
        m_kreisnummer = 2;
    }
}

void Lauf::Kappenventile(bool einzeln, bool imRücklauf)
{
    const int bis = einzeln ? MaxErzeuger : 1;
    for (int i = 1; i <= bis; ++i)
        if (m_block[i] != 0) {
            // as the article row has it: ordered, or named missing
            const bool fehlend = fehlt(Fehlteile::Teil::KappenventilErzeuger, i);
            const bool kappe = imRücklauf && (Gewählt(text("m_Zub_KappV_Erz_ArtNr_m_value", i)) || fehlend);
            schreibe(m_block[i], kappe ? QStringLiteral("Kappenv.dxf") : QStringLiteral("NoKappv.dxf"));
            // (the own vessel's below it in its line; lower, below the note of an own
            // intermediate vessel that could not be designed, where that note takes the room
            // beside it)
            if (fehlend)
                schreibe(m_block[i], imRücklauf                                          ? QStringLiteral("KVfehlt.dxf")
                                     : fehlt(Fehlteile::Teil::VorlagebehälterEinzel, i) ? QStringLiteral("KVeinuntenfehlt.dxf")
                                                                                         : QStringLiteral("KVeinfehlt.dxf"));
        }
}

void Lauf::Hauptkreis(bool ena)
{
    const int m = m_kreisnummer;
    bool entlüftung = false;
    for (int i = 1; i <= MaxErzeuger; ++i)
        entlüftung = entlüftung || ganz("m_Zub_AbsAbsch_Anz_m_value", i) > 0
                     || ganz("m_Zub_ZentrAbsch_Anz_m_value", i) > 0 || ganz("m_Zub_Lufttopf_Anz_m_value", i) > 0;
    schreibe(m, entlüftung ? QStringLiteral("Entlueft.dxf") : QStringLiteral("Entlueft_NO.dxf"));
    // One symbol for the vents of every family: one note where any of them could not be provided.
    if (fehlt(Fehlteile::Teil::Absorptionsabscheider) || fehlt(Fehlteile::Teil::Zentrifugalabscheider)
        || fehlt(Fehlteile::Teil::Lufttopf))
        schreibe(m, QStringLiteral("LAfehlt.dxf"));
    if (!ena)
        schreibe(m, QStringLiteral("AnbindOhneENA.dxf"));
    // No symbol of its own: the note where the generators' expansion lines leave the row.
    if (fehlt(Fehlteile::Teil::Sammelleitung))
        schreibe(m, QStringLiteral("SLfehlt.dxf"));
    // The dirt separators the design calls for (those the outputs order or name as missing),
    // each with its article, or its note where the design could not provide it: the plant's, its
    // article in item 1, or one in each generator's own return with its own article. A choice
    // the plant no longer serves (one per generator, no generator with an output) draws none.
    if (m_fehlteile.gefordert(Fehlteile::Teil::Schlammabscheider)) {
        const QString artNr = text("m_Zub_Schlamm_ArtNr_m_value", 1);
        schreibe(m, QStringLiteral("As.dxf"), {GewähltGetrimmt(artNr) ? dxfText(artNr) : QString()});
        if (fehlt(Fehlteile::Teil::Schlammabscheider))
            schreibe(m, QStringLiteral("Asfehlt.dxf"));
    } else {
        for (int i = 1; i <= MaxErzeuger; ++i) {
            if (m_block[i] == 0 || !m_fehlteile.gefordert(Fehlteile::Teil::Schlammabscheider, i))
                continue;
            const QString artNr = text("m_Zub_Schlamm_ArtNr_m_value", i);
            schreibe(m_block[i], QStringLiteral("AsErz.dxf"), {GewähltGetrimmt(artNr) ? dxfText(artNr) : QString()});
            if (fehlt(Fehlteile::Teil::Schlammabscheider, i))
                schreibe(m_block[i], QStringLiteral("AsErzfehlt.dxf"));
        }
        schreibe(m, QStringLiteral("As_NO.dxf"));
    }
    m_druckhaltungsblock = m_blocknummer;
    m_kappenblock = m_blocknummer;
}

void Lauf::Druckhaltung(bool sonderfallErlaubt, int weitere)
{
    // The row holds each device as a symbol of its own where they all fit beside the weitere
    // symbols that follow them; otherwise each kind is drawn once with its count.
    const auto passt = [&](int symbole) { return symbole + weitere <= Schemazeichner::UntereReiheHöchstens; };
    const int g = ganz("m_GefaessGruppe");
    if (DXFOrderAufbau::IstAutomatGruppe(g)) {
        // An automat without a count of control vessels (none stored, or one below 1) has no
        // units the bills order: its vessels alone, drawn as add-on vessels are, the first with
        // the notes of the vessels and of a modular automat's separator that the design could not
        // provide.
        int j = std::max(ganz("m_SteuerbehAnzahl"), 0);
        int k = std::max(ganz("m_GefaessAnzahl") - j, 0);
        const bool ohneEinheiten = j == 0;
        // (a make-up automat's units drawn before its add-on vessels)
        const bool nachspeiseautomat = (g == 60 || g == 61) && !ohneEinheiten;
        // Add-on vessels that could not be designed: one in their place with their count, and the
        // note above them; without a cap valve, which would serve them alone.
        const int beistellFehlend = m_fehlteile.anzahl(Fehlteile::Teil::Beistellbehälter);
        if (beistellFehlend > 0)
            k = 1;
        // A modular automat's own separators, one at each unit, where the record calls for them
        // (not where the make-up automat's separator serves the plant, drawn inside that automat):
        // where the bills order some (the make-up's count of them), or with the note of the
        // article the design could not provide.
        const bool systemtrenner = g == 14 && ganz("m_Zub_Nachspeisung") != 3 && m_fehlteile.gefordert(Fehlteile::Teil::Systemtrenner)
                                   && (ganz("m_Zub_Nachspeise_Anz") > 0 || fehlt(Fehlteile::Teil::Systemtrenner));
        const bool modulFehlt = fehlt(Fehlteile::Teil::Steuermodul);
        const bool trennerFehlt = systemtrenner && fehlt(Fehlteile::Teil::Systemtrenner);
        bool ersteOhneEinheiten = ohneEinheiten;
        const auto beistell = [&](bool links, const QStringList& texte) {
            if (beistellFehlend > 0) {
                schreibeLückenlos(m_blocknummer, QStringLiteral("Beistell_ohneKV.dxf"), {Anzahltext(beistellFehlend)});
                // (right of their line where they follow the make-up automat, whose notes stand
                // right of its own line)
                schreibe(m_blocknummer, nachspeiseautomat ? QStringLiteral("BBrechtsfehlt.dxf") : QStringLiteral("BBfehlt.dxf"));
                // (the note of the vessels' cap valves goes to the device after them)
                if (m_blocknummer == m_kappenblock)
                    ++m_kappenblock;
            } else {
                const bool kappe = m_fehlteile.kappenventilAmBeistell();
                schreibeLückenlos(m_blocknummer, DXFOrderAufbau::BeistellSymbol(g, links, kappe), texte);
                // (nor by add-on vessels drawn without a cap valve; by the first with one left of
                // it where the units after it are drawn without one, whose valveless top right of
                // it would stand nearer to the note than the valve)
                if (!kappe && m_blocknummer == m_kappenblock)
                    ++m_kappenblock;
                else if (kappe && m_blocknummer == m_kappenblock && !ohneEinheiten && !m_fehlteile.kappenventilAmGefäß())
                    m_kappennotiz = QStringLiteral("KVGlinksfehlt.dxf");
                if (ersteOhneEinheiten) {
                    if (systemtrenner)
                        schreibe(m_blocknummer, trennerFehlt ? QStringLiteral("Systemtr_ohneArtikel.dxf") : QStringLiteral("Systemtr.dxf"));
                    if (fehlt(Fehlteile::Teil::Hauptgefäß))
                        schreibe(m_blocknummer, QStringLiteral("MAGfehlt.dxf"));
                    ersteOhneEinheiten = false;
                }
            }
            ++m_blocknummer;
        };
        // (each unit with the cap valve the record orders for its control vessel: none where the
        // design could not provide the vessel, nor where the vessel's group takes none)
        const QString automat = DXFOrderAufbau::AutomatSymbol(g, ganz("m_SteuerModulKomp"), m_fehlteile.kappenventilAmGefäß());
        // A unit (anzahl units drawn as one, their count beside them) with its separator; one whose
        // pump or compressor could not be designed with its note, drawn once for all of them. The
        // control vessel's note by the first unit alone, above the vessel: the unit's note gives
        // it that place and stands on the unit's side of the automat's line, above the unit.
        // Where another note takes that place (the separator's, or the note of the vessels' cap
        // valves beside the row's first unit, whose separator's line runs left of its vessel), the
        // unit's note keeps its place right of the line and the vessel's note stands below it,
        // beside the vessel.
        bool gefäßFehlt = fehlt(Fehlteile::Teil::Hauptgefäß);
        const bool kappenFehlen = fehlt(Fehlteile::Teil::KappenventileBehälter);
        const auto einheit = [&](int anzahl) {
            // (the first device drawn with a cap valve, beside which their note stands)
            const bool erster = m_blocknummer == m_kappenblock;
            const bool überEinheitBelegt = trennerFehlt || (erster && systemtrenner && kappenFehlen);
            const bool einheitLinks = modulFehlt && gefäßFehlt && !überEinheitBelegt;
            schreibeLückenlos(m_blocknummer, automat, {Anzahltext(anzahl)});
            if (systemtrenner)
                schreibe(m_blocknummer, trennerFehlt ? QStringLiteral("Systemtr_ohneArtikel.dxf") : QStringLiteral("Systemtr.dxf"));
            if (modulFehlt)
                schreibe(m_blocknummer, einheitLinks ? QStringLiteral("Mlinksfehlt.dxf") : QStringLiteral("Mfehlt.dxf"));
            if (gefäßFehlt)
                schreibe(m_blocknummer, modulFehlt && !einheitLinks ? QStringLiteral("MAGAuntenfehlt.dxf") : QStringLiteral("MAGAfehlt.dxf"));
            // The note of the vessels' cap valves leaves the place right of the row's first device
            // to the unit's note there or to the make-up automat's add-on vessels, drawn without
            // cap valves, and to the separator's or the unit's note on the left of the unit after
            // it or to that unit drawn without its cap valve: it stands left of the device, below
            // its top; above the unit where the unit's separator's line runs there, farther left
            // in the empty block before a unit whose separator's make-up line comes down there.
            // After add-on vessels drawn without cap valves, where the separator's note takes the
            // place above the unit, it stands right of the unit's vessel, below the unit's note.
            const bool notizRechts = erster && (modulFehlt || gefäßFehlt || (nachspeiseautomat && k > 0));
            const bool notizLinksDanach = m_blocknummer == m_kappenblock + 1 && (trennerFehlt || einheitLinks || gefäßFehlt);
            // (a unit after add-on vessels drawn without cap valves: above it, as the line of
            // those vessels runs below)
            const bool nachFehlendenBeistell = m_kappenblock != m_druckhaltungsblock;
            if (notizRechts || notizLinksDanach)
                m_kappennotiz = !erster || (!systemtrenner && !nachFehlendenBeistell) ? QStringLiteral("KVGlinksfehlt.dxf")
                                : trennerFehlt && nachFehlendenBeistell              ? QStringLiteral("KVGrechtsfehlt.dxf")
                                : trennerFehlt                                       ? QStringLiteral("KVGlinksweitfehlt.dxf")
                                                                                     : QStringLiteral("KVGlinksobenfehlt.dxf");
            gefäßFehlt = false;
            ++m_blocknummer;
        };
        // A separator's note reaches farther left than its block: a unit (or an automat's first
        // vessel without units) with one that stands first in its row leaves the row's first
        // block empty, so that the note keeps inside the frame.
        if (trennerFehlt && (k == 0 || ohneEinheiten))
            m_kappenblock = m_druckhaltungsblock = ++m_blocknummer;
        // A separator's name is wider than a block: units that carry one never stand side by side
        // (as they would with fewer add-on vessels than units between them), they are drawn once.
        const bool trennerNebeneinander = systemtrenner && j > 1 && j > k;
        // The vessel's note below the unit's, right of the vessel, takes the room up to the next
        // block's line: no add-on vessel stands right of that unit (as one would with more add-on
        // vessels than units), they are drawn once before it.
        const bool gefäßnotizUnten = modulFehlt && gefäßFehlt && trennerFehlt && k > j;
        // So does the note of the vessels' cap valves by the first unit where the add-on vessels
        // are drawn without cap valves: none stands right of it, nearer to the note than its valve
        // (as one would between units, whatever their count).
        const bool kappennotizAnEinheit =
            kappenFehlen && !nachspeiseautomat && beistellFehlend == 0 && !m_fehlteile.kappenventilAmBeistell() && k > 0;
        if (!passt(j + k) || trennerNebeneinander || (modulFehlt && j > 1) || gefäßnotizUnten || kappennotizAnEinheit) {
            // Add-on vessels first, so that the automat keeps its place beside them.
            if (nachspeiseautomat) {
                einheit(j);
                if (k > 0)
                    beistell(true, {Anzahltext(k)});
                return;
            }
            if (k > 0)
                beistell(true, {Anzahltext(k)});
            if (j > 0)
                einheit(j);
            return;
        }
        if (nachspeiseautomat) {
            for (int i = 0; i < j; ++i)
                einheit(1);
            for (int i = 0; i < k; ++i)
                beistell(i % 2 == 0, {});
            return;
        }
        // Each unit between add-on vessels: left of it one, right of it one while more remain
        // than units.
        while (j > 0 || k > 0) {
            if (k > 0) {
                beistell(true, {});
                --k;
            }
            if (j > 0) {
                einheit(1);
                --j;
            }
            if (k > 0 && j < k) {
                beistell(false, {});
                --k;
            }
        }
        return;
    }
    int n = ganz("m_GefaessAnzahl");
    int gruppe = g;
    if (n < 1 && sonderfallErlaubt && m_m.rufe(QStringLiteral("TyvoSonderfallKeinMAGerlaubt")).toBool()) {
        gruppe = 25;
        n = 1;
    }
    // The vessels' article the design could not provide: one note, by the first of them. Each
    // drawn with the cap valve the record orders for it (none where the vessels are missing); the
    // boiler-internal vessels that take the whole volume keep theirs, as the boiler brings them.
    const bool gefäßFehlt = fehlt(Fehlteile::Teil::Hauptgefäß);
    const bool kesselintern = gruppe != g;
    const QString symbol = DXFOrderAufbau::GefäßSymbol(gruppe, ganz("m_GefaessInhalt"), kesselintern || m_fehlteile.kappenventilAmGefäß());
    if (n > 1 && !passt(n)) {
        schreibe(m_blocknummer, symbol, {Anzahltext(n)});
        if (gefäßFehlt)
            schreibe(m_blocknummer, QStringLiteral("MAGfehlt.dxf"));
        ++m_blocknummer;
        return;
    }
    for (int i = 0; i < n; ++i) {
        schreibe(m_blocknummer, symbol);
        if (i == 0 && gefäßFehlt)
            schreibe(m_blocknummer, QStringLiteral("MAGfehlt.dxf"));
        ++m_blocknummer;
    }
}

// A make-up symbol, or its variant that says in its name that the design could not provide it.
QString Variante(bool fehlend, const char* ausgelegt, const char* ohneArtikel)
{
    return QString::fromLatin1(fehlend ? ohneArtikel : ausgelegt);
}

void Lauf::Nachspeisung()
{
    const int art = ganz("m_Zub_Nachspeisung");
    const int druckhaltung = ganz("m_ArtDruckhaltung");
    // each set's symbol, and the one whose name says the design could not provide it
    const bool fehlend = fehlt(Fehlteile::Teil::Nachspeisung);
    QString symbol;
    if (art == 1)
        symbol = druckhaltung == 0 ? Variante(fehlend, "Stm.dxf", "Stm_ohneArtikel.dxf")
                 : ganz("m_GefaessGruppe") == 11 ? Variante(fehlend, "Stamp.dxf", "Stamp_ohneArtikel.dxf")
                                                 : Variante(fehlend, "Sta.dxf", "Sta_ohneArtikel.dxf");
    else if (art == 2)
        symbol = druckhaltung == 0 ? Variante(fehlend, "Pm.dxf", "Pm_ohneArtikel.dxf") : Variante(fehlend, "Pa.dxf", "Pa_ohneArtikel.dxf");
    else if (art == 4)
        symbol = Variante(fehlend, "Stk.dxf", "Stk_ohneArtikel.dxf");
    else
        return;
    // With add-on vessels before its units the automat's first block holds one of them (not a
    // make-up automat's, drawn after its unit; without a count of control vessels its vessels
    // alone stand there): the set stands by the first unit.
    const int g = ganz("m_GefaessGruppe");
    const int steuer = ganz("m_SteuerbehAnzahl");
    const bool beistell = druckhaltung == 1 && steuer >= 1 && ganz("m_GefaessAnzahl") - steuer > 0 && g != 60 && g != 61;
    // (the compact set names its type, the others theirs in their symbol)
    schreibeLückenlos(m_druckhaltungsblock + (beistell ? 1 : 0), symbol,
                      art == 4 && !fehlend ? QStringList{dxfText(text("m_Zub_Nachspeise_ArtNr"))}
                                               : QStringList{});
}

void Lauf::Nachspeiseautomat(bool vorlage)
{
    const bool trenner = ganz("m_Zub_Systemtrenner") == 1;
    // One the design could not provide carries its note in its article's place and keeps its
    // count.
    const bool fehlend = fehlt(Fehlteile::Teil::Nachspeisung);
    // (a separator the design could not provide carries its own note beside it, and so does the
    // connection the automat without one takes its water through; the automat's variant without
    // article carries it too, its separator or connection missing with it)
    const bool trennerFehlt = !fehlend && fehlt(Fehlteile::Teil::Systemtrenner);
    const bool anschlussFehlt = !fehlend && fehlt(Fehlteile::Teil::Nachspeiseanschluss);
    const QString symbol = vorlage ? (trenner ? (trennerFehlt ? QStringLiteral("ENA_fuerVB_STohneArtikel.dxf")
                                                              : Variante(fehlend, "ENA_fuerVB.dxf", "ENA_fuerVB_ohneArtikel.dxf"))
                                              : (anschlussFehlt ? QStringLiteral("ENA_fuerVB_ohneST_ANohneArtikel.dxf")
                                                                : Variante(fehlend, "ENA_fuerVB_ohneST.dxf", "ENA_fuerVB_ohneST_ohneArtikel.dxf")))
                                   : (trenner ? (trennerFehlt ? QStringLiteral("ENA_ohneVB_STohneArtikel.dxf")
                                                              : Variante(fehlend, "ENA_ohneVB.dxf", "ENA_ohneVB_ohneArtikel.dxf"))
                                              : (anschlussFehlt ? QStringLiteral("ENA_ohneVB_ohneST_ANohneArtikel.dxf")
                                                                : Variante(fehlend, "ENA_ohneVB_ohneST.dxf", "ENA_ohneVB_ohneST_ohneArtikel.dxf")));
    const QString anzahl = Anzahltext(ganz("m_Zub_Nachspeise_Anz"));
    if (fehlend)
        schreibeLückenlos(m_blocknummer++, symbol, {anzahl});
    else
        schreibeLückenlos(m_blocknummer++, symbol, {dxfText(text("m_Zub_Nachspeise_ArtNr")), anzahl});
}

QStringList Lauf::Heizung()
{
    m_fehlteile = Fehlteile(m_m, QStringLiteral("He"));
    const bool einzeln = m_m.rufe(QStringLiteral("Sum_Waermeleistung")).toDouble() != 0;
    const int nachspeisung = ganz("m_Zub_Nachspeisung");
    const bool ena = nachspeisung == 3;
    const bool vorlage = GewähltGetrimmt(text("m_Zub_Vorlagebeh_ArtNr"));
    const bool vorlageFehlt = fehlt(Fehlteile::Teil::Vorlagebehälter);

    if (nachspeisung != 0 && !ena)
        Nachspeiseartikel();
    Druckhaltungsartikel();
    ArtikelZuListe(Fehlteile::Teil::Vorlagebehälter, 1, text("m_Zub_Vorlagebeh_ArtNr"));
    if (ena)
        Nachspeiseartikel();
    Kopf();

    Erzeugerblöcke(einzeln);
    const bool direkt = ganz("m_Beheiz") == 0;
    const QString erzeuger = direkt ? QStringLiteral("Kessel.dxf") : QStringLiteral("Waermeta.dxf");
    auto leistung = [&](int i) { return einzeln ? wert("m_Leist_m_value", i) : wert("m_Leist_ges"); };
    // Each generator's safety valves and their expansion traps (one for each valve): drawn once,
    // their size and count beside them.
    for (int i = 1; i <= MaxErzeuger; ++i)
        if (m_block[i] != 0) {
            schreibeLückenlos(m_block[i], erzeuger,
                              {Zahltext(leistung(i)) + QStringLiteral(" kW"), dxfText(text("m_Zub_SichVentil_ArtNr_m_value", i)),
                               Anzahltext(ganz("m_Zub_SichVentil_Anz_m_value", i))});
            if (fehlt(Fehlteile::Teil::Sicherheitsventil, i))
                schreibe(m_block[i], QStringLiteral("SVfehlt.dxf"));
        }

    for (int i = 1; i <= MaxErzeuger; ++i) {
        if (m_block[i] == 0)
            continue;
        const QString topf = text("m_Zub_EntspGefäß_ArtNr_m_value", i);
        const bool fehlend = fehlt(Fehlteile::Teil::Entspannungsgefäß, i);
        if (Gewählt(topf))
            schreibeLückenlos(m_block[i], QStringLiteral("Entspato.dxf"),
                              {dxfText(topf), Anzahltext(ganz("m_Zub_SichVentil_Anz_m_value", i))});
        else if (fehlend)
            schreibeLückenlos(m_block[i], QStringLiteral("Entspato.dxf"), {QString(), QString()});
        // (one whose article the article data do not hold is drawn, and marked, as well)
        if (fehlend)
            schreibe(m_block[i], QStringLiteral("ETfehlt.dxf"));
    }

    std::array<bool, MaxErzeuger + 1> wms{}, mindr{}, maxdr{};
    const int sicherungsart = ganz("m_Zub_WMangelSichArt");
    for (int i = 1; i <= MaxErzeuger; ++i) {
        if (m_block[i] == 0)
            continue;
        const double kw = leistung(i).toDouble();
        if (direkt || ganz("m_Anlage") == 1) {
            if (sicherungsart == 1 || sicherungsart == 2)
                wms[i] = true;
            else if (sicherungsart == 3)
                (kw > Sicherheitstechnik::Grenzleistung ? wms[i] : mindr[i]) = true;
        }
        if (direkt && kw > Sicherheitstechnik::Grenzleistung)
            maxdr[i] = true;
    }
    // The record names these devices for the plant: the first generator that draws one carries
    // its note, after the device's label. The strip left of the flow has room for one note; the
    // maximum limiter then stands right of the flow, where its own note finds room as well.
    bool wmsNotiz = fehlt(Fehlteile::Teil::Wassermangelsicherung), minNotiz = fehlt(Fehlteile::Teil::Mindestdruckbegrenzer),
         maxNotiz = fehlt(Fehlteile::Teil::Höchstdruckbegrenzer);
    for (int i = 1; i <= MaxErzeuger; ++i) {
        const bool wmsHier = wms[i] && std::exchange(wmsNotiz, false);
        const bool maxHier = maxdr[i] && std::exchange(maxNotiz, false);
        if (wms[i]) {
            schreibe(m_block[i], QStringLiteral("Wasmansi.dxf"));
            if (wmsHier)
                schreibe(m_block[i], QStringLiteral("WMSfehlt.dxf"));
        }
        if (mindr[i]) {
            schreibe(m_block[i], QStringLiteral("Mindrube.dxf"));
            if (std::exchange(minNotiz, false))
                schreibe(m_block[i], QStringLiteral("Minfehlt.dxf"));
        }
        if (maxdr[i] && (wmsHier || maxHier)) {
            schreibe(m_block[i], QStringLiteral("Maxdruberechts.dxf"));
            if (maxHier)
                schreibe(m_block[i], QStringLiteral("Maxfehlt.dxf"));
        } else if (maxdr[i]) {
            schreibe(m_block[i], QStringLiteral("Maxdrube.dxf"));
        }
    }

    // single protection: each generator with a vessel of its own
    const bool eigeneGefäße = ganz("m_Sicherung") == 1;
    if (eigeneGefäße) {
        for (int i = 1; i <= MaxErzeuger; ++i) {
            if (m_block[i] == 0)
                continue;
            // The generator's own line: through an intermediate vessel into its vessel, into its
            // vessel alone, or, when no vessel was designed for it, no line but the note.
            const QString gefäß = text("m_Einzel_GefässArtNr_m_value", i);
            const QString zwischen = text("m_Zub_VorlBehEinz_ArtNr_m_value", i);
            if (fehlt(Fehlteile::Teil::Einzelgefäß, i)) {
                schreibe(m_block[i], QStringLiteral("Kseinfehlt.dxf"));
            } else if (fehlt(Fehlteile::Teil::VorlagebehälterEinzel, i)) {
                schreibeLückenlos(m_block[i], QStringLiteral("Kseinvb.dxf"), {QString(), dxfText(gefäß)});
                schreibe(m_block[i], QStringLiteral("VBeinfehlt.dxf"));
            } else if (Gewählt(zwischen)) {
                schreibe(m_block[i], QStringLiteral("Kseinvb.dxf"), {dxfText(zwischen), dxfText(gefäß)});
            } else {
                schreibe(m_block[i], QStringLiteral("Kseinabs.dxf"), {dxfText(gefäß)});
            }
        }
    }

    Kappenventile(einzeln, !eigeneGefäße);
    Hauptkreis(ena);
    const bool vorlageGezeichnet = vorlage || vorlageFehlt;
    Druckhaltung(true, int(vorlageGezeichnet) + int(ena));
    UntereGefäßkappen();
    if (vorlageGezeichnet) {
        // one that could not be designed without its cap valve, which would serve it alone
        if (vorlageFehlt)
            schreibe(m_blocknummer, ena ? QStringLiteral("VB_mitENA_ohneKV.dxf") : QStringLiteral("VB_ohneENA_ohneKV.dxf"));
        else
            schreibe(m_blocknummer, ena ? QStringLiteral("VB_mitENA.dxf") : QStringLiteral("VB_ohneENA.dxf"));
        if (vorlageFehlt)
            schreibe(m_blocknummer, QStringLiteral("Untenfehlt.dxf"));
        ++m_blocknummer;
    }
    if (ena)
        Nachspeiseautomat(vorlageGezeichnet);
    Nachspeisung();
    return m_zeilen;
}

QStringList Lauf::Kälte()
{
    m_fehlteile = Fehlteile(m_m, QStringLiteral("Kü"));
    const bool einzeln = m_m.rufe(QStringLiteral("Sum_Waermeleistung")).toDouble() != 0;
    const int nachspeisung = ganz("m_Zub_Nachspeisung");
    const bool ena = nachspeisung == 3;

    if (nachspeisung != 0 && !ena)
        Nachspeiseartikel();
    Druckhaltungsartikel();
    if (ena)
        Nachspeiseartikel();
    Kopf();

    Erzeugerblöcke(einzeln);
    // One safety valve set protects the whole plant: it sits at the first chiller, which the others
    // reach through the expansion line.
    bool erste = true;
    for (int i = 1; i <= MaxErzeuger; ++i) {
        if (m_block[i] == 0)
            continue;
        const QString leistung = Zahltext(einzeln ? wert("m_Leist_m_value", i) : wert("m_Leist_ges")) + QStringLiteral(" kW");
        if (erste) {
            schreibeLückenlos(m_block[i], QStringLiteral("Kaeltema.dxf"),
                              {leistung, dxfText(text("m_Zub_SichVentil_ArtNr")), Anzahltext(ganz("m_Zub_SichVentil_Anz"))});
            // (the chiller's valve stands where the boiler's does)
            if (fehlt(Fehlteile::Teil::Sicherheitsventil))
                schreibe(m_block[i], QStringLiteral("SVfehlt.dxf"));
        } else {
            schreibe(m_block[i], QStringLiteral("Kaeltema_ohneSV.dxf"), {leistung});
        }
        erste = false;
    }
    Kappenventile(einzeln, false);
    Hauptkreis(ena);
    Druckhaltung(false, int(ena));
    UntereGefäßkappen();
    if (ena)
        Nachspeiseautomat(false);
    Nachspeisung();
    return m_zeilen;
}

QStringList Lauf::Gefäßschild() const
{
    const QString größe = dxfText(text("m_GefaessArtNr"));
    const int anzahl = ganz("m_GefaessAnzahl");
    // (one whose article the design could not provide keeps its count)
    if (größe.isEmpty())
        return anzahl > 1 ? QStringList{Anzahltext(anzahl)} : QStringList{};
    return {anzahl > 1 ? QStringLiteral("%1 x %2").arg(anzahl).arg(größe) : größe};
}

QStringList Lauf::Trinkwasser()
{
    m_fehlteile = Fehlteile(m_m, QStringLiteral("Tr"));
    Gefäßartikel();
    Kopf();
    schreibeLückenlos(1, QStringLiteral("Speicher.dxf"),
                      {Zahltext(wert("m_VolAnlage")) + QStringLiteral(" Liter, "), Zahltext(wert("m_Temp_Betr")) + QStringLiteral(" °C"),
                       Ventilgröße()});
    if (fehlt(Fehlteile::Teil::Sicherheitsventil))
        schreibe(1, QStringLiteral("TrSVfehlt.dxf"));
    schreibe(1, Eigengefäß(), Gefäßschild());
    Gefäßnotiz(1, QStringLiteral("TrMAGfehlt.dxf"));
    Gefäßkappen(1, QStringLiteral("KVGobenfehlt.dxf"));
    return m_zeilen;
}

QStringList Lauf::Druckerhöhung()
{
    m_fehlteile = Fehlteile(m_m, QStringLiteral("Dr"));
    Gefäßartikel();
    Kopf();
    const VbVariant strom = wert("m_MaxVolStrom");
    const double gerundet = Zahlen::RundenGerade(strom.toDouble(), 1);
    schreibe(1, QStringLiteral("Druckerh.dxf"),
             {Zahlen::CStr(gerundet, strom.typ() == VbVariant::Typ::Single) + QStringLiteral(" m³/h")});
    schreibe(1, Eigengefäß(), Gefäßschild());
    Gefäßnotiz(1, QStringLiteral("TrMAGfehlt.dxf"));
    Gefäßkappen(1, QStringLiteral("KVGobenfehlt.dxf"));
    return m_zeilen;
}

QStringList Lauf::Solar()
{
    m_fehlteile = Fehlteile(m_m, QStringLiteral("So"));
    Gefäßartikel();
    if (ganz("m_Zub_MitVorlagebehälter") == 1)
        ArtikelZuListe(Fehlteile::Teil::Vorlagebehälter, 1, text("m_Zub_Vorlagebeh_ArtNr"));
    Kopf();
    // The plant with its vessels, and the intermediate vessel in their line where there is one;
    // one that was chosen but could not be designed is drawn with the note beside it.
    const QString vorlage = text("m_Zub_Vorlagebeh_ArtNr");
    const bool vorlageFehlt = fehlt(Fehlteile::Teil::Vorlagebehälter);
    const bool mitVorlage = (ganz("m_Zub_MitVorlagebehälter") == 1 && Gewählt(vorlage)) || vorlageFehlt;
    QStringList texte{Gefäßschild().value(0)};
    if (mitVorlage)
        texte << dxfText(vorlage);
    // (with the cap valve the record orders for the vessels: none where the design could not
    // provide them)
    const bool kappe = m_fehlteile.kappenventilAmGefäß();
    const QString anlage = mitVorlage ? (kappe ? QStringLiteral("SolarVB.dxf") : QStringLiteral("SolarVB_ohneKV.dxf"))
                                      : (kappe ? QStringLiteral("Solaranlage_DE.dxf") : QStringLiteral("Solaranlage_DE_ohneKV.dxf"));
    schreibeLückenlos(ErsterDruckhaltungsblock, anlage, texte << Ventilgröße());
    if (vorlageFehlt)
        schreibe(ErsterDruckhaltungsblock, QStringLiteral("SoVBfehlt.dxf"));
    if (fehlt(Fehlteile::Teil::Sicherheitsventil))
        schreibe(ErsterDruckhaltungsblock, QStringLiteral("SoSVfehlt.dxf"));
    Gefäßnotiz(ErsterDruckhaltungsblock, QStringLiteral("SoMAGfehlt.dxf"));
    Gefäßkappen(ErsterDruckhaltungsblock, QStringLiteral("SoKVfehlt.dxf"));
    // The air separators the user chose (of any family): one vent at the flow's high point.
    if (m_fehlteile.gefordert(Fehlteile::Teil::Entlüftung))
        schreibe(ErsterDruckhaltungsblock, QStringLiteral("SoEntlueft.dxf"));
    if (fehlt(Fehlteile::Teil::Entlüftung))
        schreibe(ErsterDruckhaltungsblock, QStringLiteral("SoLAfehlt.dxf"));
    return m_zeilen;
}

}  // namespace

DXFOrderAufbau::DXFOrderAufbau()
    : m_dxfPfad(zustand().Installationspfad + QStringLiteral("/DXF/"))
{
}

void DXFOrderAufbau::SetzeErzeuger(Erzeuger e) { erzeuger() = std::move(e); }

bool DXFOrderAufbau::IstAutomatGruppe(int gruppe)
{
    return gruppe == 9 || gruppe == 11 || gruppe == 14 || gruppe == 60 || gruppe == 61;
}

QString DXFOrderAufbau::GefäßSymbol(int gruppe, int gefäßInhalt, bool mitKappe)
{
    const auto symbol = [mitKappe](const char* mit, const char* ohne) { return QString::fromLatin1(mitKappe ? mit : ohne); };
    switch (gruppe) {
    case 1: case 3: case 25: case 27: case 70: case 72: case 74: case 75: case 76:
        return symbol("Pravon.dxf", "Pravon_ohneKV.dxf");
    case 2:
        return symbol("Sirtova.dxf", "Sirtova_ohneKV.dxf");
    case 4: case 26:
        return symbol("Mabrine.dxf", "Mabrine_ohneKV.dxf");
    case 5:
        return symbol("Bgefaess.dxf", "Bgefaess_ohneKV.dxf");
    case 7:
        return gefäßInhalt == 80 ? symbol("M80.dxf", "M80_ohneKV.dxf") : symbol("Mgefaess.dxf", "Mgefaess_ohneKV.dxf");
    case 8:
        return symbol("Mlieg.dxf", "Mlieg_ohneKV.dxf");
    case 15: case 16:
        return symbol("Quendod.dxf", "Quendod_ohneKV.dxf");
    case 17: case 18: case 20:
        return symbol("Quendoa.dxf", "Quendoa_ohneKV.dxf");
    case 19:
        return symbol("Quendode.dxf", "Quendode_ohneKV.dxf");
    default:
        return QString();
    }
}

QString DXFOrderAufbau::AutomatSymbol(int gruppe, int steuerModulKomp, bool mitKappe)
{
    const auto symbol = [mitKappe](const char* mit, const char* ohne) { return QString::fromLatin1(mitKappe ? mit : ohne); };
    switch (gruppe) {
    case 9:
        return symbol("Mk.dxf", "Mk_ohneKV.dxf");
    case 11:
        return steuerModulKomp == 2 ? symbol("Mp2.dxf", "Mp2_ohneKV.dxf") : symbol("Mp.dxf", "Mp_ohneKV.dxf");
    case 14:
        return steuerModulKomp == 1 ? symbol("Kelmat2.dxf", "Kelmat2_ohneKV.dxf") : symbol("Kelmat.dxf", "Kelmat_ohneKV.dxf");
    case 60: case 61:
        return symbol("Pumbrix.dxf", "Pumbrix_ohneKV.dxf");
    default:
        return QString();
    }
}

QString DXFOrderAufbau::BeistellSymbol(int gruppe, bool links, bool mitKappe)
{
    if (!mitKappe && (gruppe == 9 || gruppe == 11 || gruppe == 14))
        return QStringLiteral("Beistell_ohneKV.dxf");
    switch (gruppe) {
    case 9:
        return links ? QStringLiteral("Mkbeil.dxf") : QStringLiteral("Mkbeir.dxf");
    case 11:
        return links ? QStringLiteral("Mpbeistl.dxf") : QStringLiteral("Mpbeistr.dxf");
    case 14:
        return links ? QStringLiteral("Kelmatbl.dxf") : QStringLiteral("Kelmatbr.dxf");
    case 60: case 61:
        // (the same vessel as the others' with its cap valve where the record orders one for it)
        if (mitKappe)
            return links ? QStringLiteral("Mkbeil.dxf") : QStringLiteral("Mkbeir.dxf");
        return links ? QStringLiteral("PumBei1.dxf") : QStringLiteral("PumBei2.dxf");
    default:
        return QString();
    }
}

QStringList DXFOrderAufbau::Objekte(const QString& art, const MemberRegister& daten, const DxfText& dxfText)
{
    Lauf lauf(daten, dxfText);
    if (art == QStringLiteral("He"))
        return lauf.Heizung();
    if (art == QStringLiteral("Kü"))
        return lauf.Kälte();
    if (art == QStringLiteral("Tr"))
        return lauf.Trinkwasser();
    if (art == QStringLiteral("Dr"))
        return lauf.Druckerhöhung();
    if (art == QStringLiteral("So"))
        return lauf.Solar();
    return {};
}

QStringList DXFOrderAufbau::Membernamen(const QString& art)
{
    const QStringList druckhaltung{
        "Sum_Waermeleistung()", "m_Leist_m_value(i)", "m_Leist_ges", "m_Zub_Nachspeisung", "m_Zub_Nachspeise_Anz",
        "m_Zub_Nachspeise_ArtNr", "m_GefaessGruppe", "m_GefaessArtNr", "m_GefaessAnzahl", "m_GefaessInhalt",
        "m_SteuerbehAnzahl", "m_KomprPumpeArtNr", "m_ZusKomprPumpeArtNr", "m_BeistellArtNr", "m_SteuerModulKomp",
        "m_ArtDruckhaltung", "m_Zub_AbsAbsch_Anz_m_value(i)", "m_Zub_ZentrAbsch_Anz_m_value(i)",
        "m_Zub_Lufttopf_Anz_m_value(i)", "m_Zub_Schlamm_ArtNr_m_value(i)",
        "m_Zub_Systemtrenner"};
    QStringList namen;
    if (art == QStringLiteral("He"))
        namen = druckhaltung
                + QStringList{"m_Beheiz", "m_Anlage", "m_Sicherung", "m_Zub_Vorlagebeh_ArtNr", "m_Zub_EntspGefäß_ArtNr_m_value(i)",
                              "m_Zub_WMangelSichArt", "m_Einzel_GefässArtNr_m_value(i)", "m_Zub_VorlBehEinz_ArtNr_m_value(i)",
                              "m_Zub_SichVentil_ArtNr_m_value(i)", "m_Zub_SichVentil_Anz_m_value(i)",
                              "TyvoSonderfallKeinMAGerlaubt()"};
    else if (art == QStringLiteral("Kü"))
        namen = druckhaltung + QStringList{"m_Zub_SichVentil_ArtNr", "m_Zub_SichVentil_Anz"};
    else if (art == QStringLiteral("Tr"))
        namen = {"m_GefaessGruppe", "m_GefaessArtNr", "m_GefaessAnzahl", "m_GefaessInhalt", "m_VolAnlage", "m_Temp_Betr",
                 "m_Zub_SichVentil_ArtNr"};
    else if (art == QStringLiteral("Dr"))
        namen = {"m_GefaessGruppe", "m_GefaessArtNr", "m_GefaessAnzahl", "m_GefaessInhalt", "m_MaxVolStrom"};
    else if (art == QStringLiteral("So"))
        namen = {"m_GefaessArtNr", "m_GefaessAnzahl", "m_Zub_MitVorlagebehälter", "m_Zub_Vorlagebeh_ArtNr",
                 "m_Zub_SichVentil_ArtNr"};
    else
        return {};
    // the record of what the design could not provide, which every type reads
    namen += Fehlteile::Membernamen(art);
    namen.removeDuplicates();
    return namen;
}

bool DXFOrderAufbau::AufbauOrderdatei()
{
    const QString art = zustand().Projektart;
    if (art == QStringLiteral("Sp")) {
        Meldung(Meldungsart_Information, LadeText(TextSpeicherNichtVerfügbar));
        return false;
    }
    std::shared_ptr<GlobDaten> daten;
    if (art == QStringLiteral("He") && zustand().TyvoModus != 0) {
        // Host mode: the main window's heating object, as it stands.
        daten = std::static_pointer_cast<GlobDaten>(zustand().g_heizdat);
    } else {
        if (Membernamen(art).isEmpty())
            return false;
        daten = Erzeuge(art);
        if (daten && daten->Init() != 0)
            return false;
    }
    if (!daten)
        return false;
    try {
        return Schreibe(art, *daten);
    } catch (const MemberFehler& e) {
        // A data class without a member the builder reads: no file rather than a wrong one.
        Meldung(Meldungsart_Fehler, LadeText(TextSchaltschemaNichtErstellt), e.text());
        return false;
    }
}

bool DXFOrderAufbau::Schreibe(const QString& art, GlobDaten& daten)
{
    if (!daten.lese(QStringLiteral("m_IstBerechnet")).toBool() || !daten.lese(QStringLiteral("m_IstAusgelegt")).toBool()) {
        Meldung(Meldungsart_Information, LadeText(TextNichtAusgelegt));
        return false;
    }

    QStringList zeilen{QString::fromLatin1(Orderdatei::MarkeOrder)};
    Projektseite* seite = Projektseite::Instanz();
    auto feld = [&](const char* name) {
        return seite ? Orderdatei::Einzeilig(seite->projektDB.GetFeld(QString::fromUtf8(name)).toString()) : QString();
    };
    zeilen << QStringLiteral("1=") + feld("Projekt Nr") << QStringLiteral("2=") + feld("Projektbezeichnung")
           << QStringLiteral("3=") + feld("Datum") << QStringLiteral("4=") + Orderdatei::Einzeilig(m_dxfPfad);
    datenbank* artikel = daten.DBTabArtikel.get();
    const DxfText dxf = [artikel](const QString& artNr) {
        return artikel ? artikel->GetValFromStrgFeld(artNr, QStringLiteral("arArtikelnr"), QStringLiteral("dxfText")).toString()
                       : QString();
    };
    zeilen << Objekte(art, daten.Member(), dxf) << QString::fromLatin1(Orderdatei::MarkeEnde);

    // A work file of its own for each order; the drawing reads it through the descriptor that wrote it.
    auto order = std::make_shared<Arbeitsdatei>(QStringLiteral("DxfOrder"));
    const QByteArray inhalt = Orderdatei::Kodiere(zeilen);
    if (!order->öffnen() || order->gerät().write(inhalt) != inhalt.size() || !order->abschließen()) {
        m_orderPfad = order->pfad().isEmpty() ? order->ordner() : order->pfad();
        Meldung(Meldungsart_Fehler, LadeText(TextOrderdateiNichtGeschrieben), m_orderPfad, order->fehler());
        return false;
    }
    m_orderPfad = order->pfad();
    m_order = std::move(order);
    return true;
}
