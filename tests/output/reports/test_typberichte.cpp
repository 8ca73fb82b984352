// The reports of cooling, drinking-water and pressure-boosting projects, on data objects that
// offer exactly the member names each report keeps in its list.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include <functional>

#include "Typberichtsfixture.h"
#include "base/Programmzustand.h"
#include "design/cooling/GlobDatenKaelte.h"
#include "design/water_pressure/GlobDatenDruck.h"
#include "design/water_pressure/GlobDatenTrinkw.h"
#include "output/reports/Berichtsnamen.h"
#include "output/reports/Drucken.h"
#include "support/QStringAusgabe.h"

namespace {

// Exercises the report entry points of the fixture for the cooling, drinking-water and
// pressure-boosting kinds, keyed by the three short strings defined here. Each test first loads a
// kind through Typ: the fixture's base field values, any changes, and that kind's member-name
// list. It then runs Bericht with a mode and a second argument, or Vorschau, and inspects what the
// fixture records. Mode 4 is read from the clipboard record ablage, mode 5 from the tender-file
// lines gaeb, and modes 2 and 3 from the printer calls in drucker. Message boxes collect in
// meldungen. Recorded state lives in the fixture, so tests clear ablage, meldungen, gaeb or
// drucker.aufrufe before a report whose output they count.
const QString Kü = QStringLiteral("Kü");
const QString Tr = QStringLiteral("Tr");
const QString Dr = QStringLiteral("Dr");

// Any key other than Kü and Tr falls through to the pressure-boosting list, so a misspelled key
// silently selects that report.
const QStringList& NamenVon(const QString& art)
{
    if (art == Kü)
        return Berichtsnamen::Kälte();
    if (art == Tr)
        return Berichtsnamen::Trinkwasser();
    return Berichtsnamen::Druckerhöhung();
}

// Same fall-through as NamenVon; for cooling the base is the automat set, not KälteGefäße.
const QList<Feldwert>& Basis(const QString& art)
{
    if (art == Kü)
        return Typberichtsfixture::KälteAutomat();
    if (art == Tr)
        return Typberichtsfixture::Trinkwasser();
    return Typberichtsfixture::Druckerhöhung();
}

class Typbericht : public Typberichtsfixture {
protected:
    // The changes follow the base values in one list handed to Anlage, together with the member
    // names the report of that kind keeps.
    void Typ(const QString& art, const QList<Feldwert>& basis, const QList<Feldwert>& änderungen = {})
    {
        Anlage(art, NamenVon(art), basis + änderungen);
    }
    // The lines of the clipboard text between a heading and the next empty line.
    static QStringList Abschnitt(const QString& text, const QString& überschrift)
    {
        // The report text uses CRLF line breaks, so a plain "\n" split would leave a trailing "\r"
        // on each line and no heading would match.
        const QStringList z = text.split(QStringLiteral("\r\n"));
        // The heading must equal a whole line; only its first occurrence is used.
        const qsizetype i = z.indexOf(überschrift);
        // A placeholder instead of an empty list, so a missing heading cannot pass a case that
        // expects an empty section.
        if (i < 0)
            return {QStringLiteral("<keine Überschrift>")};
        QStringList r;
        // Starts two lines past the heading, skipping the line right after it, and stops at the
        // first empty line or at the end of the text.
        for (qsizetype k = i + 2; k < z.size() && !z.at(k).isEmpty(); ++k)
            r << z.at(k).left(53).trimmed();
        return r;
    }
};

// --- Golden tender texts (mode 4) ---

struct Goldfall {
    // Golden file name handed to vergleiche along with the clipboard text.
    const char* datei;
    QString art;
    // Points into the fixture's static base lists, so the case list copies no base values.
    const QList<Feldwert>* basis;
    QList<Feldwert> änderungen;
    // Second argument of Bericht; the cases use 1 and 2.
    int preise;
};

TEST_F(Typbericht, AusschreibungstexteByteGenau)
{
    const QList<Goldfall> fälle{
        {"kaelte_automat_preise.txt", Kü, &KälteAutomat(), {}, 1},
        {"kaelte_gefaesse_ohne_preise.txt", Kü, &KälteGefäße(), {}, 2},
        {"trinkwasser_preise.txt", Tr, &Trinkwasser(), {}, 1},
        {"trinkwasser_ohne_ventil_und_kappen.txt", Tr, &Trinkwasser(),
         {{"m_Zub_SichVentil_ArtNr", " "}, {"m_Zub_KappV_Beh_Anz", 0}}, 2},
        {"druckerhoehung_preise.txt", Dr, &Druckerhöhung(), {}, 1},
        {"druckerhoehung_ohne_kappen.txt", Dr, &Druckerhöhung(),
         {{"m_MaxVolStrom", 0.1}, {"m_Zub_KappV_Beh_Anz", 0}}, 2}};
    for (const Goldfall& f : fälle) {
        SCOPED_TRACE(f.datei);
        Typ(f.art, *f.basis, f.änderungen);
        // Both records are reset per case, so the single clipboard set and the empty message list
        // are checked for this case alone.
        ablage = {};
        meldungen.leeren();
        Bericht(4, f.preise);
        // value(0) yields a default entry on an empty list, so the failure text can be streamed
        // whether or not a box exists.
        EXPECT_TRUE(meldungen.boxen.isEmpty()) << meldungen.boxen.value(0).text.toStdString();
        EXPECT_EQ(ablage.gesetzt, 1);
        vergleiche(QString::fromLatin1(f.datei), ablage.text);
    }
}

// --- Cooling branches ---

TEST_F(Typbericht, KälteMitPumpenautomatGruppe14NimmtDasKappenventilDesModuls)
{
    // Group 14 with a pump article, two vessels, no make-up but a separator, and a make-up count
    // of 2 that later sets the separator quantity.
    Typ(Kü, KälteAutomat(),
        {{"m_GefaessGruppe", 14}, {"m_KomprPumpeArtNr", "P-14"}, {"m_GefaessAnzahl", 2},
         {"m_ZubehörSteuerung", 1}, {"m_Zub_Nachspeisung", 0}, {"m_Zub_Systemtrenner", 1},
         {"m_Zub_Nachspeise_Anz", 2}});
    Bericht(4, 2);
    const QString& t = ablage.text;
    EXPECT_EQ(Abschnitt(t, QStringLiteral("Behälter zur Absicherung der Anlage:")),
              (QStringList{"1   Stück  Grundbehälter 300 l", "Bestell-Nr: GB-300", "1   Stück  Pumpeneinheit P-14",
                           "Bestell-Nr: P-14", "1   Stück  Beistellbehälter 300 l", "Bestell-Nr: BB-300",
                           "2   Stück  Membranbruchsensor", "Bestell-Nr: 22386"}));
    EXPECT_EQ(Abschnitt(t, QStringLiteral("Kappenventile, Anschlußgruppen für Ausdehnungsgefäß(e):")),
              (QStringList{"1   Stück  Kappenventil R 1", "Bestell-Nr: KV-1", "2   Stück  Kappenventil Steuermodul",
                           "Bestell-Nr: KV-M"}));
    // Without make-up the separator of a group-14 automat still follows, with the make-up count.
    EXPECT_EQ(Abschnitt(t, QStringLiteral("Weiteres Zubehör:")),
              (QStringList{"2   Stück  Systemtrenner BA", "Bestell-Nr: ST-1"}));
    // The same module valve also appears in a second layout, using "Stck" and a two-space indent.
    EXPECT_TRUE(t.contains(QStringLiteral("  2  Stck Kappenventil Steuermodul"))) << t.toStdString();
    // Exactly two occurrences of the hint line are expected for this setup.
    EXPECT_EQ(t.count(QStringLiteral("Inbetriebnahme durch den Kelvor-")), 2);
}

TEST_F(Typbericht, KälteNachspeisearten)
{
    // art is written to m_Zub_Nachspeisung, gruppe to m_GefaessGruppe, zubehör is the expected
    // "Weiteres Zubehör:" section, and hinweis says whether the hint appears twice or not at all.
    struct Fall {
        int art;
        int gruppe;
        QStringList zubehör;
        bool hinweis;
    };
    // Kind 0 gives no accessory and 1 or 2 give the module. The separator appears with kind 2 in
    // group 14 and with kind 3. The hint appears for group 14, for kind 3, and for group 11 even
    // without a separator.
    const QList<Fall> fälle{
        {0, 3, {}, false},
        {1, 3, {"1   Stück  Nachspeisemodul", "Bestell-Nr: NS-1"}, false},
        {2, 3, {"1   Stück  Nachspeisemodul", "Bestell-Nr: NS-1"}, false},
        {2, 14, {"1   Stück  Nachspeisemodul", "Bestell-Nr: NS-1", "1   Stück  Systemtrenner BA", "Bestell-Nr: ST-1"}, true},
        {3, 3,
         {"1   Stück  Nachspeisemodul", "Bestell-Nr: NS-1", "1   Stück  Systemtrenner BA", "Bestell-Nr: ST-1"}, true},
        {1, 11, {"1   Stück  Nachspeisemodul", "Bestell-Nr: NS-1"}, true}};
    for (const Fall& f : fälle) {
        SCOPED_TRACE(testing::Message() << "Nachspeisung " << f.art << " Gruppe " << f.gruppe);
        Typ(Kü, KälteGefäße(), {{"m_Zub_Nachspeisung", f.art}, {"m_GefaessGruppe", f.gruppe}});
        Bericht(4, 2);
        EXPECT_EQ(Abschnitt(ablage.text, QStringLiteral("Weiteres Zubehör:")), f.zubehör);
        EXPECT_EQ(ablage.text.count(QStringLiteral("Inbetriebnahme durch den Kelvor-")), f.hinweis ? 2 : 0);
    }
}

TEST_F(Typbericht, KälteMembranbruchsensorNachGruppeUndModul)
{
    struct Fall {
        int gruppe;
        int modul;
        const char* artikel;
    };
    // The base automat lists three sensors. Only group 9 without the module takes article 17791;
    // the module or group 11 take 22386.
    for (const Fall& f : {Fall{9, 0, "17791"}, Fall{9, 1, "22386"}, Fall{11, 0, "22386"}}) {
        Typ(Kü, KälteAutomat(), {{"m_GefaessGruppe", f.gruppe}, {"m_SteuerModulKomp", f.modul}});
        Bericht(4, 2);
        EXPECT_TRUE(ablage.text.contains(QStringLiteral("  3   Stück  Membranbruchsensor")))
            << f.gruppe << "/" << f.modul;
        EXPECT_TRUE(ablage.text.contains(QStringLiteral("Bestell-Nr: ") + QString::fromLatin1(f.artikel)))
            << f.gruppe << "/" << f.modul;
        // "22380" and the additional compressor belong to group 9 only.
        EXPECT_EQ(ablage.text.contains(QStringLiteral("Anschluss-Set")), f.gruppe == 9);
        EXPECT_EQ(ablage.text.contains(QStringLiteral("Zusatzkompressor")), f.gruppe == 9);
    }
}

TEST_F(Typbericht, FehlenderArtikelMitApostrophEinmalGemeldet)
{
    for (const QString& art : {Kü, Tr, Dr}) {
        SCOPED_TRACE(art.toStdString());
        // An article number containing an apostrophe, set on each kind's cap-valve field.
        Typ(art, Basis(art), {{"m_Zub_KappV_Beh_ArtNr", "K'FEHLT"}});
        meldungen.leeren();
        Bericht(4, 1);
        // Listed in the short list and in the long texts, reported once.
        ASSERT_EQ(meldungen.boxen.size(), 1);
        // One box carries both text ids, although the number appears in several places of the
        // report.
        EXPECT_EQ(meldungen.boxen[0].textIds, (QList<int>{2361, 3020}));
        EXPECT_EQ(meldungen.boxen[0].werte, QStringList{"K'FEHLT"});
        // The unknown number is still written into the report.
        EXPECT_TRUE(ablage.text.contains(QStringLiteral("Bestell-Nr: K'FEHLT"))) << ablage.text.toStdString();
    }
}

// --- Data sheet outcomes for every type ---

TEST_F(Typbericht, NichtBerechnetEndetDasDatenblattOhneArtikelliste)
{
    for (const QString& art : {Kü, Tr, Dr}) {
        SCOPED_TRACE(art.toStdString());
        Typ(art, Basis(art));
        // Stand(false, true) takes the not-computed path, which the expected text below shows.
        Stand(false, true);
        Bericht(4, 1);
        const QString& t = ablage.text;
        // The notice follows two empty lines, which the three leading CRLF pairs pin down.
        EXPECT_TRUE(t.contains(QStringLiteral("\r\n\r\n\r\n               Behälter wurde noch nicht berechnet !\r\n")))
            << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("Behälter zur Absicherung der Anlage:")));
        // "Stck " belongs to the long-text article lines, as at the module valve check above, so
        // its absence shows no article list was written.
        EXPECT_FALSE(t.contains(QStringLiteral("Stck ")));
        // The VAT block still closes the report.
        EXPECT_TRUE(t.contains(QStringLiteral("0,00"))) << t.toStdString();
    }
}

TEST_F(Typbericht, NichtAusgelegtMeldet2206)
{
    for (const QString& art : {Kü, Tr, Dr}) {
        Typ(art, Basis(art));
        // With the second flag false, the report stops with a single box and never sets the
        // clipboard.
        Stand(true, false);
        meldungen.leeren();
        Bericht(4, 1);
        ASSERT_EQ(meldungen.boxen.size(), 1) << art.toStdString();
        EXPECT_EQ(meldungen.boxen[0].textIds, QList<int>{2206});
        EXPECT_EQ(ablage.gesetzt, 0);
    }
}

// --- Names ---

TEST_F(Typbericht, JederNameDerListenGibtEsImEchtenDatenobjekt)
{
    // Default-constructed objects, so the check covers the members each class registers,
    // independent of field values.
    const GlobDatenKälte kälte;
    const GlobDatenTrinkw trinkw;
    const GlobDatenDruck druck;
    const std::array<std::pair<const GlobDaten*, const QStringList*>, 3> paare{
        {{&kälte, &Berichtsnamen::Kälte()}, {&trinkw, &Berichtsnamen::Trinkwasser()},
         {&druck, &Berichtsnamen::Druckerhöhung()}}};
    for (const auto& [daten, namen] : paare) {
        // An empty list would make the inner loop pass vacuously.
        EXPECT_FALSE(namen->isEmpty());
        for (const QString& n : *namen) {
            // ASSERT ends the test at the first missing name, before art() is asked about it.
            ASSERT_TRUE(daten->Member().hat(n)) << daten->Member().klasse().toStdString() << ": " << n.toStdString();
            // Read the way the report reads it.
            const MemberRegister::Art art = n.endsWith(QStringLiteral("_m_value")) ? MemberRegister::Art::Indiziert
                : n.startsWith(QStringLiteral("Sum_"))                             ? MemberRegister::Art::Methode
                : n == QStringLiteral("DBTabArtikel")                              ? MemberRegister::Art::Objekt
                                                                                   : MemberRegister::Art::Wert;
            EXPECT_EQ(daten->Member().art(n), art) << n.toStdString();
        }
    }
}

// The program's own data objects, designed and stored, give the report as they are.
TEST_F(Typbericht, EchteDatenobjekteGebenDenBericht)
{
    Drucken::SetzeErzeuger({});
    struct Fall {
        QString art;
        // A factory per case, so each case creates its own object inside the block below.
        std::function<std::unique_ptr<GlobDaten>()> neu;
        QList<Feldwert> werte;
        // One line expected verbatim somewhere in the clipboard text.
        const char* zeile;
    };
    const QList<Fall> fälle{
        {Kü, [] { return std::make_unique<GlobDatenKälte>(); },
         {{"m_GefaessGruppe", 3}, {"m_GefaessAnzahl", 2}, {"m_SteuerbehAnzahl", 0}, {"m_GefaessArtNr", "MAG-140"},
          {"m_Zub_Schlamm_Anordnung", 1}, {"m_Zub_Schlamm_ArtNr_m_value", "SA-80", 1}, {"m_Zub_SchlammIso", 0}},
         "  1   Stück  Schlammabscheider DN 80"},
        {Tr, [] { return std::make_unique<GlobDatenTrinkw>(); },
         {{"m_GefaessArtNr", "TW-25"}, {"m_GefaessAnzahl", 1}, {"m_Zub_SichVentil_ArtNr", "SVT-10"}},
         "  1   Stück  Trinkwasser-Sicherheitsventil 10 bar"},
        {Dr, [] { return std::make_unique<GlobDatenDruck>(); },
         {{"m_GefaessArtNr", "DE-300"}, {"m_GefaessAnzahl", 2}, {"m_p_SV", 5.5}},
         "Ausschaltdruck (bar):                                                        5,5"}};
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.art.toStdString());
        // The kind is set on the program state directly, since this test does not go through Typ.
        zustand().Projektart = f.art;
        {
            // The object ends its life at the close of this block, before Bericht runs; the test
            // expects the report to succeed afterwards.
            const std::unique_ptr<GlobDaten> d = f.neu();
            // Init must return 0 before any write.
            ASSERT_EQ(d->Init(), 0);
            // Both flags are appended as true, so the report takes the full path, not the
            // not-computed or not-designed one.
            for (const Feldwert& w : f.werte + QList<Feldwert>{{"m_IstBerechnet", true}, {"m_IstAusgelegt", true}}) {
                // An index above 0 selects the indexed write with a 16-bit integer index; for
                // example SA-80 goes to m_Zub_Schlamm_ArtNr_m_value at index 1. Otherwise the
                // plain write is used.
                if (w.index > 0)
                    d->schreibe(QString::fromUtf8(w.name), {VbVariant::integer(static_cast<int16_t>(w.index))}, w.wert);
                else
                    d->schreibe(QString::fromUtf8(w.name), w.wert);
            }
        }
        ablage = {};
        meldungen.leeren();
        Bericht(4, 2);
        EXPECT_TRUE(meldungen.boxen.isEmpty()) << meldungen.boxen.value(0).text.toStdString();
        EXPECT_TRUE(ablage.text.contains(QString::fromUtf8(f.zeile))) << ablage.text.toStdString();
        EXPECT_TRUE(ablage.text.contains(QStringLiteral("Behälter zur Absicherung der Anlage:")));
    }
}

TEST_F(Typbericht, FehlenderNameBeendetDenBerichtMitMeldungOhneHalbenText)
{
    for (const QString& art : {Kü, Tr, Dr}) {
        SCOPED_TRACE(art.toStdString());
        // The last name of the list is read last; its absence must stop the report before a line.
        QStringList ohne = NamenVon(art);
        // Removes the last name from the copy and keeps it, so the message can be checked for it.
        const QString fehlt = ohne.takeLast();
        Anlage(art, ohne, Basis(art));
        ablage = {};
        // A marker text reveals whether any mode touched the clipboard.
        ablage.text = QStringLiteral("vorher");
        // Mode 1 is reached through Vorschau, the others through Bericht.
        for (int modus : {1, 2, 4, 5}) {
            meldungen.leeren();
            gaeb.clear();
            if (modus == 1)
                Vorschau(1);
            else
                Bericht(modus, 1);
            ASSERT_EQ(meldungen.boxen.size(), 1) << modus;
            // Every mode must raise exactly one box of kind 6.
            EXPECT_EQ(meldungen.boxen[0].art, 6) << modus;
            EXPECT_TRUE(meldungen.boxen[0].text.contains(fehlt)) << meldungen.boxen[0].text.toStdString();
            // Neither the closing "ende" line nor the saved marker may reach the tender file.
            EXPECT_FALSE(gaeb.contains(QStringLiteral("gespeichert"))) << modus;
            EXPECT_FALSE(gaeb.contains(QStringLiteral("ende"))) << modus;
        }
        // The clipboard keeps what it had.
        EXPECT_EQ(ablage.gesetzt, 0);
        EXPECT_EQ(ablage.geleert, 0);
        EXPECT_EQ(ablage.text, QStringLiteral("vorher"));
    }
}

// --- Tender file ---

TEST_F(Typbericht, AusschreibungsdateiKälteMitZusammengefasstenAbscheidern)
{
    Typ(Kü, KälteAutomat());
    Bericht(5, 1);
    EXPECT_TRUE(meldungen.boxen.isEmpty()) << meldungen.boxen.value(0).text.toStdString();
    QStringList positionen;
    for (const QString& z : gaeb)
        if (z.startsWith(QStringLiteral("pos ")))
            positionen << z;
    // Sixteen numbered positions with the count as third field. Separators of one kind are merged
    // into one position with their total count, for example two sludge separators in position 13.
    EXPECT_EQ(positionen,
              (QStringList{"pos 1 0 1 Grundbehälter 300 l", "pos 2 0 1 Kompressoreinheit K-02",
                           "pos 3 0 2 Beistellbehälter 300 l", "pos 4 0 2 Anschluss-Set Beistellbehälter",
                           "pos 5 0 1 Zusatzkompressor", "pos 6 0 3 Membranbruchsensor Kompressorautomat",
                           "pos 7 0 1 Impulswasserzähler", "pos 8 0 1 Fernanzeige",
                           "pos 9 0 2 Sicherheitsventil 6 bar", "pos 10 0 1 Kappenventil R 1",
                           "pos 11 0 1 Entgasungs- und Nachspeiseautomat", "pos 12 0 1 Systemtrenner BA",
                           "pos 13 0 2 Schlammabscheider DN 65", "pos 14 0 2 Dämmschale Schlammabscheider DN 65",
                           "pos 15 0 2 Mikroblasenabscheider DN 50", "pos 16 0 1 Zentrifugalabscheider DN 50"}));
    // At least eight lines, so first() and the last seven lines after it exist without overlap.
    ASSERT_GE(gaeb.size(), 8);
    // The file opens with the project's header line.
    EXPECT_EQ(gaeb.first(), QStringLiteral("kopf Rechenzentrum Nord"));
    EXPECT_EQ(gaeb.mid(gaeb.size() - 7),
              (QStringList{"hinweis", "lang Inbetriebnahme durch den Kelvor-", "lang Kundendienst beträgt innerhalb der",
                           "lang Bundesrepublik Deutschland", "lang 260,- EUR Netto als Pauschalpreis.", "ende",
                           "gespeichert"}));
}

TEST_F(Typbericht, AusschreibungsdateiTrinkwasserUndDruckerhöhung)
{
    // An article number of a single blank removes the safety valve, leaving the vessel and the cap
    // valve as the only positions.
    Typ(Tr, Trinkwasser(), {{"m_Zub_SichVentil_ArtNr", " "}});
    Bericht(5, 1);
    EXPECT_EQ(gaeb.filter(QRegularExpression(QStringLiteral("^pos "))),
              (QStringList{"pos 1 0 1 Trinkwasser-Ausdehnungsgefäß 25 l", "pos 2 0 2 Kappenventil Rp 3/4"}));
    EXPECT_TRUE(gaeb.contains(QStringLiteral("lang Durchmesser  280 mm, Höhe  490 mm"))) << gaeb.join(u'|').toStdString();
    // Cleared, so the pressure-boosting lines are read without the drinking-water ones.
    gaeb.clear();
    // With zero cap valves only the vessel remains as a position.
    Typ(Dr, Druckerhöhung(), {{"m_Zub_KappV_Beh_Anz", 0}});
    Bericht(5, 1);
    EXPECT_EQ(gaeb.filter(QRegularExpression(QStringLiteral("^pos "))),
              (QStringList{"pos 1 0 2 Druckausdehnungsgefäß 300 l"}));
    EXPECT_EQ(gaeb.last(), QStringLiteral("gespeichert"));
}

// --- Printer and preview ---

// A text call of the recorder: page (from 1), line on the page and text.
struct Gezeichnet {
    // Counts from 1 and rises at each "seite" call.
    int seite;
    // Line index on the page, rounded from the y coordinate.
    int zeile;
    QString text;
    // True for a horizontal line entry, whose text stays empty.
    bool linie;
};

// Printer geometry of the recorder job: top margin 207 twips, 220 twips a line.
QList<Gezeichnet> Zeilen(const QStringList& aufrufe)
{
    // A text call carries x, y, the text and a colour; a line call is read only for its second
    // field, its y coordinate.
    static const QRegularExpression textmuster(QStringLiteral("^text (\\S+) (\\S+) (.*) (#[0-9a-f]{6})$"));
    static const QRegularExpression linienmuster(QStringLiteral("^linie \\S+ (\\S+) \\S+ \\S+ "));
    QList<Gezeichnet> r;
    int seite = 1;
    for (const QString& a : aufrufe) {
        if (a == QStringLiteral("seite")) {
            ++seite;
            continue;
        }
        if (const auto m = textmuster.match(a); m.hasMatch()) {
            // Line = round((y − 207) / 220); for example y 1307 gives (1307 − 207) / 220 = 5.
            r.append({seite, qRound((m.captured(2).toDouble() - 207) / 220), m.captured(3), false});
        } else if (const auto l = linienmuster.match(a); l.hasMatch()) {
            // y 1307 gives exactly 5 and is kept, while y 1417 gives 5.5 and is dropped.
            const double y = (l.captured(1).toDouble() - 207) / 220;
            // Overlines lie on a line's top edge, middle rules half a line lower.
            if (qAbs(y - qRound(y)) < 0.01)
                r.append({seite, qRound(y), QString(), true});
        }
    }
    return r;
}

TEST_F(Typbericht, DruckHältÜberschriftenUndArtikelzeilenZusammen)
{
    // Headings that must not be left alone at a page end.
    const QStringList überschriften{QStringLiteral("Weitere sicherheitstechnische Einrichtungen:"),
                                    QStringLiteral("Kappenventile, Anschlußgruppen für Ausdehnungsgefäß(e):"),
                                    QStringLiteral("Weiteres Zubehör:"), QStringLiteral("Sicherheitsventil:"),
                                    QStringLiteral("Kappenventile:")};
    for (const QString& art : {Kü, Tr, Dr}) {
        Typ(art, Basis(art));
        // From 14 to 40 lines a page, so that every heading meets the page end somewhere.
        for (int zeilen = 14; zeilen <= 40; ++zeilen) {
            SCOPED_TRACE(testing::Message() << art.toStdString() << " " << zeilen << " Zeilen");
            // Page height grows by one 220-twip line per step; with 14 lines it is 1985 + 3080 =
            // 5065 twips.
            drucker.seitenhöhe = 1985 + 220.0 * zeilen;
            // Both print modes are checked at each height.
            for (int modus : {2, 3}) {
                drucker.aufrufe.clear();
                Bericht(modus, 1);
                const QList<Gezeichnet> z = Zeilen(drucker.aufrufe);
                ASSERT_FALSE(z.isEmpty());
                for (qsizetype i = 0; i < z.size(); ++i) {
                    const Gezeichnet& g = z.at(i);
                    // No text or line may fall on or past the last line index of the page.
                    ASSERT_LT(g.zeile, zeilen) << g.text.toStdString();
                    if (überschriften.contains(g.text)) {
                        EXPECT_LE(g.zeile, zeilen - 4) << g.text.toStdString();
                        ASSERT_LT(i + 1, z.size());
                        // Its overline right below, on the same page.
                        EXPECT_TRUE(z.at(i + 1).linie && z.at(i + 1).seite == g.seite &&
                                    z.at(i + 1).zeile == g.zeile + 1)
                            << g.text.toStdString();
                    }
                    // The order-number line stays with its article line.
                    if (g.text.contains(QStringLiteral("Bestell-Nr:"))) {
                        // An order-number line never opens the list.
                        ASSERT_GT(i, 0);
                        // It must share a page with the article line right before it, and that
                        // line must hold "Stück".
                        EXPECT_EQ(z.at(i - 1).seite, g.seite) << g.text.toStdString();
                        EXPECT_TRUE(z.at(i - 1).text.contains(QStringLiteral("Stück"))) << g.text.toStdString();
                    }
                }
            }
        }
    }
    // Across all kinds, heights and modes, no message box is raised.
    EXPECT_TRUE(meldungen.boxen.isEmpty());
}

TEST_F(Typbericht, DruckUndVorschauFolgenDenSeitenfolgen)
{
    struct Fall {
        QString art;
        // Name expected for the document of the Bericht(2, 2) job; lang is the name for the
        // Bericht(3, 2) job.
        const char* kurz;
        const char* lang;
        const char* datenblatt;
        const char* überschrift;
    };
    const QList<Fall> fälle{
        {Kü, "Kurztext Kälteanlage", "Langtext Kälteanlage", "Es wurde eine Kälteanlage projektiert",
         "Behälter zur Absicherung der Anlage:"},
        {Tr, "Kurztext Trinkwasseranlage", "Langtext Trinkwasseranlage", "Es wurde eine Trinkwasseranlage projektiert",
         "Behälter zur Absicherung der Anlage:"},
        {Dr, "Kurztext Druckerhöhungsanlage", "Langtext Druckerhöhungsanlage",
         "Es wurde eine Druckerhöhungsanlage projektiert", "Behälter zur Absicherung der Anlage:"}};
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.art.toStdString());
        Typ(f.art, Basis(f.art));
        drucker.dokumente.clear();
        // A fixed page height of 15840 twips.
        drucker.seitenhöhe = 15840;

        drucker.aufrufe.clear();
        Bericht(2, 2);
        QList<Gezeichnet> z = Zeilen(drucker.aufrufe);
        // Returns the first match, or a page of 0 and a line of −1, so a missing text fails every
        // page check.
        const auto finde = [&z](const QString& text) {
            for (const Gezeichnet& g : z)
                if (g.text == text)
                    return g;
            return Gezeichnet{0, -1, QString(), false};
        };
        // Data sheet on page 1; the article list opens page 2 under the short-list header.
        EXPECT_EQ(finde(QString::fromUtf8(f.datenblatt)).seite, 1);
        const Gezeichnet liste = finde(QString::fromUtf8(f.überschrift));
        EXPECT_EQ(liste.seite, 2);
        EXPECT_EQ(liste.zeile, 5);
        // The supplier block's page, used below to locate the long-text positions.
        const int lieferant = finde(QStringLiteral("Ihr Lieferant:")).seite;
        EXPECT_GE(lieferant, 2);
        // Mode 2 prints no long-text article lines.
        EXPECT_FALSE(drucker.aufrufe.join(u'\n').contains(QStringLiteral("Stck ")));

        // The long text adds the positions on a page of their own.
        drucker.aufrufe.clear();
        Bericht(3, 2);
        z = Zeilen(drucker.aufrufe);
        // The page of the first line starting with " 01  ", which must be the page right after the
        // supplier block.
        int ersteposition = 0;
        for (const Gezeichnet& g : z)
            if (g.text.startsWith(QStringLiteral(" 01  ")) && !ersteposition)
                ersteposition = g.seite;
        EXPECT_EQ(ersteposition, lieferant + 1);
        // Both jobs were recorded since the list was cleared, short one first.
        EXPECT_EQ(drucker.dokumente, (QStringList{QString::fromUtf8(f.kurz), QString::fromUtf8(f.lang)}));

        // The preview shows the article list without a data sheet.
        const QStringList vorschau = Vorschau(1).filter(QRegularExpression(QStringLiteral("^text ")));
        EXPECT_TRUE(vorschau.join(u'\n').contains(QString::fromUtf8(f.überschrift)));
        EXPECT_FALSE(vorschau.join(u'\n').contains(QString::fromUtf8(f.datenblatt)));
        EXPECT_TRUE(vorschau.join(u'\n').contains(QStringLiteral("MwSt-Satz"))) << vorschau.join(u'\n').toStdString();
    }
    // One preview per kind.
    EXPECT_EQ(vorschauen, 3);
    EXPECT_TRUE(meldungen.boxen.isEmpty()) << meldungen.boxen.value(0).text.toStdString();
}

} // namespace
