// The blocks every report is built from: page header, cover, article lines, text blocks, VAT
// totals, supplier footer and the preview's page separators.
#include "output/reports/Drucken.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <utility>

#include "base/AllgFunktionen.h"
#include "base/Festkomma.h"
#include "base/ModResFiles.h"
#include "base/Programmzustand.h"
#include "base/Zahlen.h"
#include "base/Zeichenflaeche.h"
#include "data/JetDialekt.h"
#include "data/datenbank.h"
#include "design/rules/Rohrtabelle.h"
#include "design/rules/WaermedaemmKelvormat.h"
#include "output/reports/Ausschreibungsschreiber.h"
#include "output/reports/Berichtsnamen.h"

namespace {

// An amount of ten-thousandths beyond what a Festkomma holds, written whole as a price is.
QString GanzerBetrag(__int128 t)
{
    // Works on the magnitude so that the rounding and the digits deal with an unsigned value. The
    // sign is put back at the end.
    const unsigned __int128 b = t < 0 ? static_cast<unsigned __int128>(-t) : static_cast<unsigned __int128>(t);
    // Turns ten-thousandths into hundredths, rounding half up on the magnitude: 123456 gives 1234,
    // plus 1 because the remainder 56 is at least 50, so 1235.
    const unsigned __int128 h = b / 100 + (b % 100 >= 50 ? 1 : 0);
    QString ganz;
    // The loop runs at least once, so a whole part of zero is written as 0. Digits come from the
    // right by prepending: 1235 / 100 = 12 gives 2, then 1, so "12".
    for (unsigned __int128 g = h / 100; ganz.isEmpty() || g != 0; g /= 10)
        ganz.prepend(QLatin1Char(static_cast<char>('0' + static_cast<int>(g % 10))));
    // The hundredths are zero-padded to two digits after a comma: 1235 gives "12,35", and 5 gives
    // "0,05".
    const QString text = ganz + QLatin1Char(',') + QStringLiteral("%1").arg(static_cast<int>(h % 100), 2, 10, QLatin1Char('0'));
    return t < 0 ? QLatin1Char('-') + text : text;
}

constexpr int TextNrKopfProjekt = 1611;
constexpr int TextNrKopfBezeichnung = 1612;
constexpr int TextNrKopfLangtext = 1613;
constexpr int TextNrKopfKurztext = 1614;
constexpr int TextNrDeckBezeichnung = 1620;
constexpr int TextNrDeckNummer = 1621;
constexpr int TextNrDeckBauherr = 1622;
constexpr int TextNrDeckStraße = 1623;
constexpr int TextNrDeckOrt = 1624;
constexpr int TextNrDeckBemerkung = 1625;
constexpr int TextNrDeckBemerkungWeiter = 1626;
constexpr int TextNrLieferant = 1630;
constexpr int TextNrMwStKopf = 1640;
constexpr int TextNrMwStZeile = 1641;
constexpr int TextNrEndsumme = 1642;
constexpr int TextNrBrutto = 1643;
constexpr int TextNrArtikelKurz = 1655;
constexpr int TextNrBestellNr = 1656;
constexpr int TextNrBestellNrErzeuger = 1657;
constexpr int TextNrBlockzeile = 1658;
constexpr int TextNrPosition = 1660;
constexpr int TextNrPositionZeile2 = 1661;
constexpr int TextNrPositionWeiter = 1662;
constexpr int TextNrAlternativ = 1663;
constexpr int TextNrArtikelFehlt = 2361;
constexpr int TextNrHilfe = 3020;
constexpr int TextNrPreisZuGroß = 3552;
constexpr int TextNrSummeZuGroß = 3960;
constexpr int TextNrZeilenpreisZuGroß = 3961;
// The supplier address is five consecutive texts, from the first to the last of these.
// AusgabeLieferantenanschrift shifts each by the country offset.
constexpr int ErsteLieferantenzeile = 3001;
constexpr int LetzteLieferantenzeile = 3005;
constexpr int Vollbreite = 80;
constexpr int Bemerkungsbreite = 60;
constexpr int Umbruchbreite = 40;
// AusgabeMwStSumme both reserves this many lines and moves to this many lines above the page end,
// so the VAT block always sits at the foot of a page.
constexpr int MwStBlockzeilen = 8;
constexpr int EndsummeSpalte = 41;
constexpr const char* Geldmuster = "#0.00";
// Printed wherever a price is not shown or cannot be held, including the VAT block's sums.
const QString OhnePreis = QStringLiteral(".........");
constexpr int TitelSpalte = 10;
constexpr int TextNrInbetriebnahme = 3030;
// Equipment groups that count as automats in AusgabeInbetriebnahme. The compressor group also
// picks article variants in Behälterartikel.
constexpr int GruppeKompressor = 9;
constexpr int GruppePumpe11 = 11;
constexpr int GruppePumpe14 = 14;
constexpr int NachspeiseAutomat = 3;

// Accessory bits of an automat.
namespace Bit {
// Tested against the bits of m_ZubehörSteuerung in Behälterartikel.
constexpr int Membranbruch = 1, Dämmung = 16;
}
// Lines a heading keeps with what follows it.
constexpr int Zusammenhalt = 4;

// The length member of a pipe size.
QByteArray Längenmember(const Rohrgröße& r)
{
    // For example, a DN of 25 gives "m_LaengeDN25". Berichtsnamen::Rohrnetz and AusgabeRohrnetz
    // both use this, so the checked names and the read names match.
    return "m_LaengeDN" + QByteArray::number(r.dn);
}

// Air-venting families in print order: article and count members, and the part the record names
// where a row's article is missing.
struct Entlüfterfamilie {
    const char* artikel;
    const char* anzahl;
    Fehlteile::Teil teil;
};
// The array order is the print order in AusgabeEntlüfterKurz and AusgabeEntlüfterLang.
constexpr std::array<Entlüfterfamilie, 3> Entlüfterfamilien{{
    {"m_Zub_AbsAbsch_ArtNr_m_value", "m_Zub_AbsAbsch_Anz_m_value", Fehlteile::Teil::Absorptionsabscheider},
    {"m_Zub_ZentrAbsch_ArtNr_m_value", "m_Zub_ZentrAbsch_Anz_m_value", Fehlteile::Teil::Zentrifugalabscheider},
    {"m_Zub_Lufttopf_ArtNr_m_value", "m_Zub_Lufttopf_Anz_m_value", Fehlteile::Teil::Lufttopf}}};

QString Kriterium(const QString& artNr)
{
    // The article number goes into the Jet criterion as a text literal, not pasted in raw.
    return QStringLiteral("[arArtikelnr] = ") + JetDialekt::Textliteral(artNr);
}

} // namespace

void Drucken::AusgabeSeitenkopf()
{
    AusgabeNormal(Vorlage(TextNrKopfProjekt,
                          {Projektfeld(QStringLiteral("Projekt Nr")), Projektfeld(QStringLiteral("Datum")),
                           VbVariant::integer(Seite)}));
    AusgabeLinieMitte(Vollbreite, 0, true);
    // Kopfart 1 prints the long heading text and 2 the short one. Any other value prints the
    // project name through its template.
    switch (Kopfart) {
    case 1:
        AusgabeNormal(LadeText(TextNrKopfLangtext));
        break;
    case 2:
        AusgabeNormal(LadeText(TextNrKopfKurztext));
        break;
    default:
        AusgabeNormal(Vorlage(TextNrKopfBezeichnung, {Projektfeld(QStringLiteral("Projektbezeichnung"))}));
        break;
    }
    AusgabeLinieMitte(Vollbreite, 0, true);
    NeueZeile();
}

void Drucken::AusgabeDeckblatt()
{
    AusgabeNormal(Vorlage(TextNrKopfProjekt,
                          {Projektfeld(QStringLiteral("Projekt Nr")), Projektfeld(QStringLiteral("Datum")),
                           VbVariant::integer(Seite)}));
    AusgabeLinieMitte(Vollbreite, 0, true);
    // The user's own lines are printed as they are, between two rules.
    for (const QString& z : Nutzerzeilen)
        AusgabeNormal(z);
    AusgabeLinieMitte(Vollbreite, 0, true);
    AusgabeNormal(Vorlage(TextNrDeckBezeichnung, {Projektfeld(QStringLiteral("Projektbezeichnung"))}));
    AusgabeNormal(Vorlage(TextNrDeckNummer, {Projektfeld(QStringLiteral("Projekt Nr"))}));
    AusgabeNormal(Vorlage(TextNrDeckBauherr, {Projektfeld(QStringLiteral("Bauherr"))}));
    AusgabeNormal(Vorlage(TextNrDeckStraße, {Projektfeld(QStringLiteral("Straße"))}));
    AusgabeNormal(Vorlage(TextNrDeckOrt, {Projektfeld(QStringLiteral("PLZ")), Projektfeld(QStringLiteral("Ort"))}));
    ZerlegeInZeilen(NullZuText(Projektfeld(QStringLiteral("Bemerkungen"))));
    // Only the first m_zeilenAnzahl entries of m_zeilenliste are taken as the remark's lines.
    const QStringList bemerkung = m_zeilenliste.mid(0, m_zeilenAnzahl);
    // value(0) gives an empty string when the remark is empty, so the remark line still prints
    // once. Each line is cut to 60 characters.
    AusgabeNormal(Vorlage(TextNrDeckBemerkung, {bemerkung.value(0).left(Bemerkungsbreite)}));
    for (qsizetype i = 1; i < bemerkung.size(); ++i)
        AusgabeNormal(Vorlage(TextNrDeckBemerkungWeiter, {bemerkung.at(i).left(Bemerkungsbreite)}));
    AusgabeLinieMitte(Vollbreite, 0, true);
    NeueZeile();
}

bool Drucken::FindeArtikel(const QString& artNr)
{
    // With no article table, every article counts as missing and is reported. After a hit, callers
    // read the article's fields with GetFeld.
    if (ArtikelDB && ArtikelDB->Find(Kriterium(artNr)))
        return true;
    // Reported once per article and report.
    if (!m_fehlendeArtikel.contains(artNr)) {
        m_fehlendeArtikel << artNr;
        Meldung(Meldungsart::Auslegungsfehler, LadeText(TextNrArtikelFehlt) + LadeText(TextNrHilfe), artNr);
    }
    return false;
}

std::optional<Festkomma> Drucken::Artikelpreis(const QString& artNr)
{
    // Reads the record that FindeArtikel found, so it must come right after a successful
    // FindeArtikel.
    const VbVariant feld = ArtikelDB->GetFeld(QStringLiteral("arPreis"));
    Festkomma preis;
    // A non-numeric field gives the default-constructed Festkomma. A numeric value that AusDouble
    // cannot hold is reported and gives no price.
    if (!feld.isNumeric() || Festkomma::AusDouble(feld.toDouble(), preis))
        return preis;
    PreisfehlerMelden(artNr, feld.toDouble());
    return std::nullopt;
}

void Drucken::PreisfehlerMelden(const QString& artNr, double preis)
{
    // m_preisfehler is shared with the line-total overflow in Preistexte, so each article is
    // reported at most once for either fault.
    if (m_preisfehler.contains(artNr))
        return;
    m_preisfehler << artNr;
    Meldung(Meldungsart::Anwendungsfehler, LadeText(TextNrPreisZuGroß), artNr, Zahlen::CStr(preis));
}

void Drucken::Preistexte(int16_t anzahl, std::optional<Festkomma> einzelpreis, const QString& artNr, bool alternativ,
                         QString& einzel, QString& gesamt)
{
    // Without prices, every column shows dots, except that an alternative position leaves its
    // total empty.
    if (!MitPreisen) {
        einzel = OhnePreis;
        gesamt = alternativ ? QString() : OhnePreis;
        return;
    }
    einzel = einzelpreis ? Zahlen::Geldtext(*einzelpreis) : OhnePreis;
    gesamt.clear();
    // Alternative positions show a unit price but neither get a total nor add to the running sum.
    if (alternativ)
        return;
    Festkomma summe;
    // The line total is the unit price times the count: 12,50 × 3 = 37,50, which is then added to
    // Summe.
    if (einzelpreis && !Festkomma::Vielfaches(*einzelpreis, anzahl, summe)) {
        if (!m_preisfehler.contains(artNr)) {
            m_preisfehler << artNr;
            Meldung(Meldungsart::Anwendungsfehler, LadeText(TextNrZeilenpreisZuGroß), VbVariant::integer(anzahl), artNr,
                    GanzerBetrag(static_cast<__int128>(einzelpreis->Zehntausendstel()) * anzahl));
        }
        // From here on, an overflowing line total is treated like an unknown price.
        einzelpreis.reset();
    }
    if (!einzelpreis) {
        // Once Summe is empty, the checks below skip it, so every later line leaves it empty. Only
        // BeginneLangtexte sets it again, and until then the VAT block shows dots.
        Summe.reset();
        gesamt = OhnePreis;
        return;
    }
    gesamt = Zahlen::Geldtext(summe);
    // The running total is no article's price: it is named as the total.
    if (Summe && !Festkomma::Summe(*Summe, summe, *Summe)) {
        // std::exchange returns the old flag, so only the first sum overflow in a report is
        // announced.
        if (!std::exchange(m_summenfehler, true))
            Meldung(Meldungsart::Anwendungsfehler, LadeText(TextNrSummeZuGroß),
                    GanzerBetrag(static_cast<__int128>(Summe->Zehntausendstel()) + summe.Zehntausendstel()));
        Summe.reset();
    }
}

void Drucken::AusgabeArtikelKurz(int16_t anzahl, const QString& artNr, int16_t erzeuger, bool alternativ)
{
    // (a bill has no line of none)
    if (artNr.trimmed().isEmpty() || anzahl <= 0)
        return;
    // Keeps the article line and its order-number line on one page.
    NeueSeiteWennNötig(2);
    QString kurztext = QStringLiteral(" ");
    // An article missing from the table prints with a blank short text. It keeps the
    // default-constructed price, not an empty one, so it does not empty the running sum.
    std::optional<Festkomma> preis = Festkomma();
    if (FindeArtikel(artNr)) {
        kurztext = NullZuText(ArtikelDB->GetFeld(SpalteKurztext1));
        if (MitPreisen)
            preis = Artikelpreis(artNr);
    }
    QString einzel, gesamt;
    Preistexte(anzahl, preis, artNr, alternativ, einzel, gesamt);
    AusgabeNormal(Vorlage(TextNrArtikelKurz, {VbVariant::integer(anzahl), kurztext, einzel, gesamt}));
    const QString marke = alternativ ? LadeText(TextNrAlternativ) : QString();
    // A nonzero generator number selects the order-number template that also names the generator.
    if (erzeuger != 0)
        AusgabeNormal(Vorlage(TextNrBestellNrErzeuger, {artNr, VbVariant::integer(erzeuger), marke}));
    else
        AusgabeNormal(Vorlage(TextNrBestellNr, {artNr, marke}));
}

void Drucken::AusgabeArtikelLang(int16_t anzahl, const QString& artNr, bool alternativ)
{
    // In GAEB mode, nothing more is written once a GAEB step has failed.
    if (artNr.trimmed().isEmpty() || anzahl <= 0 || (GaebModus && m_gaebAbbruch))
        return;
    // Unlike the short list, a missing article gets no position at all, and PositionNr does not
    // advance.
    if (!FindeArtikel(artNr))
        return;
    const QString kurztext = NullZuText(ArtikelDB->GetFeld(SpalteKurztext1));
    const QString langtext = UmbrechenText(Umbruchbreite, NullZuText(ArtikelDB->GetFeld(SpalteLangtext)));
    const std::optional<Festkomma> preis = MitPreisen ? Artikelpreis(artNr) : Festkomma();
    QString einfügung;
    // An article with an entry in the insertion table gets its mask filled with that entry's text
    // line, appended after the long text.
    const bool mitEinfügung = EinfügetextDB && EinfügetextDB->Find(Kriterium(artNr));
    if (mitEinfügung)
        einfügung = FülleMaske(NullZuText(EinfügetextDB->GetFeld(SpalteEinfügetext)),
                               NullZuText(EinfügetextDB->GetFeld(QStringLiteral("diTextzeile"))));

    if (GaebModus) {
        // Each GAEB call goes through GaebSchritt. A false result stops the position before
        // PositionNr advances. The GAEB branch never calls Preistexte, so it leaves Summe
        // unchanged.
        if (!GaebSchritt(Gaeb->WritePosAndKurztext(PositionNr, alternativ, anzahl, kurztext, QString())))
            return;
        QString text = langtext;
        if (mitEinfügung)
            text += QStringLiteral("\r\n") + einfügung;
        ZerlegeInZeilen(text);
        const QStringList zeilen = m_zeilenliste.mid(0, m_zeilenAnzahl);
        // An empty long text is still written as one blank long-text line.
        if (zeilen.isEmpty())
            GaebSchritt(Gaeb->WriteLangtext(QStringLiteral(" ")));
        for (const QString& z : zeilen)
            if (!GaebSchritt(Gaeb->WriteLangtext(z)))
                return;
        ++PositionNr;
        return;
    }

    // Three lines are kept together: the position line, its second line and the first
    // continuation.
    NeueSeiteWennNötig(3);
    // The short text, long text and insertion text are joined with CRLF and split again, so they
    // wrap as one block.
    QString block = kurztext;
    if (!langtext.isEmpty())
        block += QStringLiteral("\r\n") + langtext;
    if (mitEinfügung)
        block += QStringLiteral("\r\n") + einfügung;
    ZerlegeInZeilen(block);
    const QStringList zeilen = m_zeilenliste.mid(0, m_zeilenAnzahl);
    QString einzel, gesamt;
    Preistexte(anzahl, preis, artNr, alternativ, einzel, gesamt);
    // The position number is padded to two digits, so 7 prints as "07".
    AusgabeNormal(Vorlage(TextNrPosition, {Muster(PositionNr, "00"), VbVariant::integer(anzahl), zeilen.value(0),
                                         einzel, gesamt}));
    // The alternative mark goes on the second line of the position.
    if (zeilen.size() > 1)
        AusgabeNormal(Vorlage(TextNrPositionZeile2, {zeilen.at(1), alternativ ? LadeText(TextNrAlternativ) : QString()}));
    for (qsizetype i = 2; i < zeilen.size(); ++i)
        AusgabeNormal(Vorlage(TextNrPositionWeiter, {zeilen.at(i)}));
    ++PositionNr;
    // Two blank lines separate one position from the next.
    NeueZeile();
    NeueZeile();
}

void Drucken::AusgabeTextblock(const QString& text, bool eingerückt)
{
    // Line breaks in the text are normalised before splitting.
    ZerlegeInZeilen(ErsetzeZeilenumbruch(text));
    const QStringList zeilen = m_zeilenliste.mid(0, m_zeilenAnzahl);
    if (GaebModus) {
        // An empty text writes nothing to GAEB, not even the notice-text entry.
        if (zeilen.isEmpty() || m_gaebAbbruch)
            return;
        if (!GaebSchritt(Gaeb->WriteEinleitungHinweistext()))
            return;
        for (const QString& z : zeilen)
            if (!GaebSchritt(Gaeb->WriteLangtext(z)))
                return;
        return;
    }
    NeueSeiteWennNötig(3);
    // Indented blocks use the position continuation template, so they line up under the position
    // texts and end with the same two blank lines.
    const int vorlage = eingerückt ? TextNrPositionWeiter : TextNrBlockzeile;
    // An empty text still prints one empty line.
    if (zeilen.isEmpty())
        AusgabeNormal(Vorlage(vorlage, {QString()}));
    for (const QString& z : zeilen)
        AusgabeNormal(Vorlage(vorlage, {z}));
    if (eingerückt) {
        NeueZeile();
        NeueZeile();
    }
}

void Drucken::AusgabeMwStSumme()
{
    if (!MitPreisen)
        return;
    // The rate is a percentage, for example 19.
    const double satz = Zahlen::AlsSingle(zustand().Mehrwertsteuersatz);
    // The VAT amount to the cent, half to even; a total that cannot be held shows no number.
    Festkomma mwst, brutto;
    // For example, Summe 12,50 at 19 gives 2.375, which rounds to 2,38, so the gross is 14,88.
    // With Summe empty, the net, the tax and the gross all show dots.
    const bool steuerGehalten =
        Summe && Festkomma::AusDouble(Zahlen::RundenGerade(satz * Summe->AlsDouble() / 100.0, 2), mwst);
    const bool bruttoGehalten = steuerGehalten && Festkomma::Summe(*Summe, mwst, brutto);
    const QString netto = Summe ? Zahlen::Geldtext(*Summe) : OhnePreis;
    const QString steuer = steuerGehalten ? Zahlen::Geldtext(mwst) : OhnePreis;
    const QString gesamt = bruttoGehalten ? Zahlen::Geldtext(brutto) : OhnePreis;
    const QString währung = zustand().Währungskürzel;

    NeueSeiteWennNötig(MwStBlockzeilen);
    // Moves to the fixed position 8 lines above the page end after reserving them, so the block
    // closes the page.
    GeheZuZeile(ZeilenProSeite - MwStBlockzeilen);
    NeueZeile();
    NeueZeile();
    AusgabeNormal(LadeText(TextNrMwStKopf));
    AusgabeLinieMitte(Vollbreite, 0, true);
    // The last argument false keeps the line open, so the bold gross amount follows on the same
    // line.
    AusgabeNormal(Vorlage(TextNrMwStZeile, {Muster(satz, Geldmuster), netto, steuer}),
                  0, false);
    AusgabeFett(Vorlage(TextNrBrutto, {gesamt}), 0, true);
    NeueZeile();
    // An empty text placed at column 41 starts the final-total line at that column.
    AusgabeNormal(QString(), EndsummeSpalte, false);
    AusgabeFett(Vorlage(TextNrEndsumme, {währung}), 0, false);
    AusgabeNormal(QStringLiteral("     "), 0, false);
    AusgabeFett(Vorlage(TextNrBrutto, {gesamt}), 0, true);
    AusgabeLinieMitte(Vollbreite, 0, true);
}

void Drucken::AusgabeLieferantenanschrift()
{
    NeueSeiteWennNötig(5);
    AusgabeNormal(LadeText(TextNrLieferant));
    // Each address line goes through AusgabeTextblock unindented, so it wraps and, in GAEB mode,
    // is written as notice text.
    for (int id = ErsteLieferantenzeile; id <= LetzteLieferantenzeile; ++id)
        AusgabeTextblock(LadeText(id + zustand().Länderoffset), false);
}

void Drucken::ZeichneSeitentrenner()
{
    // Drawn only for output target 1 and when a drawing surface exists.
    if (Ziel != 1 || !AusgabeDC)
        return;
    const QColor grau(128, 128, 128);
    AusgabeDC->setzeStrichart(0);
    // One grey line per page printed so far, 5 units below that page's bottom edge: page index i
    // lies i × Seitenabstand down.
    for (int i = 0; i < Seite; ++i) {
        const double y = i * Seitenabstand + SeitenhöheMon + 5;
        AusgabeDC->linie(QPointF(0, y), QPointF(SeitenbreiteMon, y), grau, 10);
    }
}

// --- Blocks the type procedures share ---

const QStringList& Berichtsnamen::Rohrnetz()
{
    // Built once, on the first call, in the pipe table's order.
    static const QStringList namen = [] {
        QStringList n;
        for (const Rohrgröße& r : Rohrtabelle)
            n << QString::fromLatin1(Längenmember(r));
        return n;
    }();
    return namen;
}

const QStringList& Berichtsnamen::Entlüfter()
{
    // Lists both the article member and the count member of each family.
    static const QStringList namen = [] {
        QStringList n;
        for (const auto& [artikel, anzahl, teil] : Entlüfterfamilien)
            n << QString::fromUtf8(artikel) << QString::fromUtf8(anzahl);
        return n;
    }();
    return namen;
}

void Drucken::AusgabeDatenblattkopf(int projektiert, int titel)
{
    AusgabeNormal(LadeText(projektiert));
    NeueZeile();
    AusgabeLinieMitte(Vollbreite, 0, true);
    NeueZeile();
    // The title starts at column 10.
    AusgabeTitelzeile(LadeText(titel), TitelSpalte, true);
    NeueZeile();
}

bool Drucken::StandErreicht(const char* member, int hinweis)
{
    // A true member lets the caller go on. Otherwise, two blank lines and the notice text are
    // printed, and false tells the caller to stop the data sheet.
    if (Wert(member).toBool())
        return true;
    NeueZeile();
    NeueZeile();
    AusgabeZeile(hinweis);
    return false;
}

void Drucken::ÜberschriftZusammen(int id)
{
    // Keeps the heading on one page with the next 4 lines.
    NeueSeiteWennNötig(Zusammenhalt);
    Überschrift(id);
}

void Drucken::AusgabeArtikelabschnitt(int überschrift, int16_t anzahl, const QString& artNr, bool zusammen,
                                      std::optional<Fehlteil> teil)
{
    if (zusammen)
        ÜberschriftZusammen(überschrift);
    else
        Überschrift(überschrift);
    AusgabeArtikelKurz(anzahl, artNr, 0, false);
    // The missing-part note prints only if the record says that part is missing.
    if (teil)
        AusgabeFehlteilKurz(*teil);
    NeueZeile();
    NeueZeile();
}

void Drucken::AusgabeKappenventileKurz(int überschrift)
{
    // Passing false leaves the control module out of the test, so only the ordered count or a
    // missing cap valve opens the section.
    if (Kappenventilabschnitt(false))
        AusgabeArtikelabschnitt(überschrift, KappenventileBestellt(), ArtNr("m_Zub_KappV_Beh_ArtNr"), true,
                                Fehlteil::KappenventileBehälter);
}

void Drucken::AusgabeKappenventileLang()
{
    if (Kappenventilabschnitt(false)) {
        AusgabeArtikelLang(KappenventileBestellt(), ArtNr("m_Zub_KappV_Beh_ArtNr"), false);
        AusgabeFehlteilLang(Fehlteil::KappenventileBehälter);
    }
}

std::vector<std::pair<QString, int16_t>> Drucken::GewählteArtikel(const char* artikel, const char* anzahl, int n) const
{
    std::vector<std::pair<QString, int16_t>> a;
    // Index 1 to n. Entries with an empty article or a count of 0 or less are dropped.
    for (int i = 1; i <= n; ++i) {
        const QString artNr = ArtNr(artikel, i);
        const int16_t k = Ganz(anzahl, i);
        if (!Leer(artNr) && k > 0)
            a.emplace_back(artNr, k);
    }
    return a;
}

void Drucken::AusgabeEntlüfterKurz(int n)
{
    for (const auto& [artikel, anzahl, teil] : Entlüfterfamilien) {
        const auto gewählt = GewählteArtikel(artikel, anzahl, n);
        for (const auto& [artNr, k] : gewählt)
            AusgabeArtikelKurz(k, artNr, 0, false);
        // A family's missing-part note prints even when nothing of it was chosen. The blank line
        // follows only when articles were printed.
        AusgabeFehlteilKurz(teil);
        if (!gewählt.empty())
            NeueZeile();
    }
}

void Drucken::AusgabeEntlüfterLang(int n)
{
    for (const auto& [artikel, anzahl, teil] : Entlüfterfamilien) {
        for (const auto& [artNr, k] : GewählteArtikel(artikel, anzahl, n))
            AusgabeArtikelLang(k, artNr, false);
        AusgabeFehlteilLang(teil);
    }
}

QList<int16_t> Drucken::Schlammposten(Fehlteil teil, int n) const
{
    QList<int16_t> posten;
    // Index 0 is the plant's own entry and reads the first generator's members (std::max(0, 1) =
    // 1). Parts that are not required, or that are dropped, are skipped.
    for (int i = 0; i <= n; ++i)
        if (Fehlteilbefund().gefordert(teil, i) && !Entfällt(teil, i))
            posten << static_cast<int16_t>(std::max(i, 1));
    return posten;
}

void Drucken::AusgabeSchlammabscheiderKurz(int n)
{
    if (Ganz("m_Zub_Schlamm_Anordnung") != 0) {
        NeueZeile();
        NeueSeiteWennNötig(Zusammenhalt);
        for (const int16_t i : Schlammposten(Fehlteil::Schlammabscheider, n))
            AusgabeArtikelKurz(1, ArtNr("m_Zub_Schlamm_ArtNr_m_value", i), i, false);
        for (int i = 0; i <= n; ++i)
            AusgabeFehlteilKurz(Fehlteil::Schlammabscheider, i);
    }
    if (Ganz("m_Zub_SchlammIso") != 0) {
        for (const int16_t i : Schlammposten(Fehlteil::SchlammabscheiderIsolierung, n))
            AusgabeArtikelKurz(1, ArtNr("m_Zub_SchlammIso_ArtNr_m_value", i), i, false);
        for (int i = 0; i <= n; ++i)
            AusgabeFehlteilKurz(Fehlteil::SchlammabscheiderIsolierung, i);
        NeueZeile();
    }
}

void Drucken::AusgabeSchlammabscheiderLang(int n)
{
    // Equal separators (and insulations) of several generators become one position.
    for (const auto& [schalter, teil, artikel] :
         {std::tuple{"m_Zub_Schlamm_Anordnung", Fehlteil::Schlammabscheider, "m_Zub_Schlamm_ArtNr_m_value"},
          std::tuple{"m_Zub_SchlammIso", Fehlteil::SchlammabscheiderIsolierung, "m_Zub_SchlammIso_ArtNr_m_value"}}) {
        if (Ganz(schalter) == 0)
            continue;
        InitArtikelliste();
        for (const int16_t i : Schlammposten(teil, n))
            AddArtikelliste(ArtNr(artikel, i), 1);
        ArtikellisteAlsPositionen();
    }
    AusgabeFehlteilLang(Fehlteil::Schlammabscheider);
    AusgabeFehlteilLang(Fehlteil::SchlammabscheiderIsolierung);
}

std::vector<std::pair<QString, int16_t>> Drucken::Behälterartikel(bool mitDämmung) const
{
    std::vector<std::pair<QString, int16_t>> a;
    const int g = Ganz("m_GefaessGruppe");
    const int16_t steuer = Ganz("m_SteuerbehAnzahl");
    // Add-on vessels that could not be designed are named, not ordered, nor what serves them.
    const bool ohneBeistell = Fehlt(Fehlteil::Beistellbehälter);
    // With the add-on vessel missing, only the control vessels count. For example, 1 control
    // vessel and m_GefaessAnzahl 3 give 2 add-on vessels, or 0 when they are missing.
    const int16_t alle = ohneBeistell ? steuer : Ganz("m_GefaessAnzahl");
    // What each vessel takes (its membrane sensor, its insulation): not for control vessels that
    // could not be designed either.
    const auto jeBehälter = static_cast<int16_t>(steuer > 0 && Fehlt(Fehlteil::Hauptgefäß) ? alle - steuer : alle);
    // Each control vessel brings its compressor or pump article. In the compressor group, each
    // add-on vessel also gets a connection set.
    if (steuer > 0) {
        a.emplace_back(ArtNr("m_GefaessArtNr"), steuer);
        a.emplace_back(ArtNr("m_KomprPumpeArtNr"), steuer);
        const auto beistell = static_cast<int16_t>(alle - steuer);
        if (beistell > 0) {
            a.emplace_back(ArtNr("m_BeistellArtNr"), beistell);
            if (g == GruppeKompressor)
                a.emplace_back(QString::fromLatin1(Automatenzubehör::Anschlussset), beistell);
        }
    } else {
        a.emplace_back(ArtNr("m_GefaessArtNr"), alle);
    }
    if (g == GruppeKompressor) {
        const QString zusatz = ArtNr("m_ZusKomprPumpeArtNr");
        if (!Leer(zusatz))
            a.emplace_back(zusatz, 1);
    }
    const int32_t bits = Zahlen::CLng(Zahl("m_ZubehörSteuerung"));
    if ((bits & Bit::Membranbruch) && jeBehälter > 0) {
        // In the compressor group without a control module, the compressor variant of the membrane
        // sensor is used.
        const bool kompressor = g == GruppeKompressor && Ganz("m_SteuerModulKomp") == 0;
        a.emplace_back(QString::fromLatin1(kompressor ? Automatenzubehör::MembranbruchKompressor : Automatenzubehör::Membranbruch), jeBehälter);
    }
    // Control accessories are counted once per control vessel.
    for (const auto& [bit, artikel] : Automatenzubehör::Steuerung)
        if (bits & bit)
            a.emplace_back(QString::fromLatin1(artikel), steuer);
    if (mitDämmung && (bits & Bit::Dämmung) && jeBehälter > 0) {
        // The insulation article depends on the vessel's content. An empty result adds nothing.
        const QString dämmung = WärmedämmKelvormat().GetArtNrWärmedämmung(Ganz("m_GefaessInhalt"));
        if (!dämmung.isEmpty())
            a.emplace_back(dämmung, jeBehälter);
    }
    return a;
}

void Drucken::AusgabeInbetriebnahme(bool lang)
{
    const int g = Ganz("m_GefaessGruppe");
    const bool automat = g == GruppeKompressor || g == GruppePumpe11 || g == GruppePumpe14;
    // The commissioning text applies only to automatic make-up or to the automat groups 9, 11 and
    // 14.
    if (Ganz("m_Zub_Nachspeisung") != NachspeiseAutomat && !automat)
        return;
    // The short report inserts a blank line before the text. The long report prints the text as an
    // indented block.
    if (!lang)
        NeueZeile();
    AusgabeTextblock(LadeText(TextNrInbetriebnahme + zustand().Länderoffset), lang);
}

void Drucken::AusgabeRohrnetz(int vorlage)
{
    for (const Rohrgröße& r : Rohrtabelle) {
        const double länge = Zahl(Längenmember(r).constData());
        // Only sizes with a length print. The content is the length times the litres per metre: 12
        // m at 0.5 gives 6, both rounded to whole numbers.
        if (länge > 0)
            AusgabeZeile(vorlage, {VbVariant::integer(static_cast<int16_t>(r.dn)), Muster(länge, "#0"),
                                   Muster(länge * r.literJeMeter, "#0")});
    }
}

bool Drucken::BeginneLangtexte()
{
    if (!ÖffneLangtextsichten())
        return false;
    // An engaged 0 restarts the running sum and position 1 restarts the numbering. If the views
    // fail to open, neither is touched.
    Summe = 0;
    PositionNr = 1;
    return true;
}

void Drucken::BeendeArtikelliste()
{
    AusgabeLieferantenanschrift();
    // After this, FindeArtikel treats every article as missing.
    ArtikelDB = nullptr;
}
