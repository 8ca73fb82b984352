/*
 * Runs report output for the current project type. DruckenModus takes or builds the data object,
 * asks about prices, opens a print job where one is needed, and sets the page geometry and
 * margins. It then dispatches by mode: preview (1), printer (2, 3), clipboard text (4) or tender
 * file (5). GDIAusgabe chooses printer or screen metrics and runs the type's page sequence. That
 * sequence writes through AusgabeText, AusgabeLinie, NeueZeile and NeueSeite, which either append
 * to the text buffer (Ziel 2) or draw on a surface at a position taken from Seite, Zeile and
 * Spalte. When set, the static hooks Erzeuger and Projektfeldquelle take the place of data-object
 * creation and project-field reads.
 */
#include "output/reports/Drucken.h"

#include <QCoreApplication>
#include <QFont>

#include "base/AllgFunktionen.h"
#include "base/DruckerSeam.h"
#include "base/MemberRegister.h"
#include "base/Programmzustand.h"
#include "base/Zahlen.h"
#include "base/Zeichenflaeche.h"
#include "data/GlobDaten.h"
#include "data/datenbank.h"
#include "design/heating/GlobDatenHeizung.h"
#include "output/Datenobjekte.h"
#include "output/reports/Ausschreibungsschreiber.h"
#include "projects/NutzerInfo.h"
#include "projects/Projektseite.h"

namespace {

constexpr int TextNrNichtAusgelegt = 2206;
constexpr int TextNrSeitenwechsel = 1610;
constexpr int TextNrDruckNichtBeendet = 2378;
// Document names: short and long text of each type in turn, from this id.
constexpr int TextNrErsterDokumentname = 2500;
// Answers Preisauswahl may give; any other value, including the 0 used when no callback is set,
// cancels the report.
constexpr int PreiseJa = 1;
constexpr int PreiseNein = 2;
// The report font and its cell height on the printer (twips) and the preview (pixels).
constexpr const char* Berichtsschrift = "Courier New";
constexpr double SchrifthöheDrucker = 220;
constexpr double SchrifthöheVorschau = 15;
// Margins wanted from the paper's edge, in twips.
constexpr int32_t RandLinksPapier = 1134;
constexpr int32_t RandObenPapier = 567;
constexpr int32_t RandUntenPapier = 1418;
// Gap in preview units between two pages stacked on the preview picture.
constexpr int32_t Vorschaulücke = 10;
// Report width in characters; the probe string of this many "X" measures the font, and titles are
// centred within it.
constexpr int Berichtsbreite = 80;

// Function-local statics, so each hook exists from first use and is shared by every Drucken
// object.
Drucken::Erzeuger& erzeuger()
{
    static Drucken::Erzeuger e;
    return e;
}

Drucken::Projektfeldquelle& projektfeldquelle()
{
    static Drucken::Projektfeldquelle q;
    return q;
}

std::shared_ptr<GlobDaten> Erzeuge(const QString& art)
{
    // An unset creator falls back to NeuesDatenobjekt for the type.
    return erzeuger() ? erzeuger()(art) : NeuesDatenobjekt(art);
}

// Index of a type in the document-name table (texts 2500..2511 in pairs).
int Typindex(const QString& art)
{
    static const QStringList arten{QStringLiteral("He"), QStringLiteral("Kü"), QStringLiteral("Tr"),
                                   QStringLiteral("Dr"), QStringLiteral("Sp"), QStringLiteral("So")};
    // -1 for an unknown type, which makes DruckenModus return without output; e.g. "Tr" is 2, so
    // its names are texts 2504 and 2505.
    return static_cast<int>(arten.indexOf(art));
}

// "Courier New" where it is installed, else a monospace font of the same advance (0.6 em).
void SchriftersatzEinrichten()
{
    // The lambda runs once per process, so the substitutions are registered only on first
    // measurement.
    static const bool eingerichtet = [] {
        QFont::insertSubstitutions(QString::fromLatin1(Berichtsschrift),
                                   {QStringLiteral("Liberation Mono"), QStringLiteral("Cousine"),
                                    QStringLiteral("Nimbus Mono PS"), QStringLiteral("Courier"),
                                    QStringLiteral("DejaVu Sans Mono")});
        return true;
    }();
    (void)eingerichtet;
}

// Keeps the windows painted during a long report; user input waits, so nothing changes the
// project while the report reads it.
void NachrichtenVerarbeiten()
{
    // Without an application object there is no event loop to serve, so the call is skipped.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

// --- Text buffer ---

void Berichtspuffer::Text(int spalte, const QString& text, bool neueZeile)
{
    // spalte is a count of spaces put before the text on the current line, with negatives taken as
    // 0.
    m_text += QString(qMax(0, spalte), u' ') + text;
    if (neueZeile)
        NeueZeile();
}

void Berichtspuffer::Linie(int länge, int art, int spalte, bool neueZeile)
{
    // Art 1 draws a line of macrons (U+00AF); any other art draws hyphens.
    m_text += QString(qMax(0, spalte), u' ') + QString(qMax(0, länge), art == 1 ? QChar(0x00AF) : QChar(u'-'));
    if (neueZeile)
        NeueZeile();
}

void Berichtspuffer::NeueZeile()
{
    // CRLF line ends; ZerlegeInZeilen splits on the same pair.
    m_text += QStringLiteral("\r\n");
}

void Berichtspuffer::Seitenwechsel()
{
    // In text output a page break is the page-break text set between blank lines.
    m_text += QStringLiteral("\r\n\r\n") + LadeText(TextNrSeitenwechsel) + QStringLiteral("\r\n\r\n\r\n");
}

// --- Object ---

Drucken::Drucken() = default;

Drucken::~Drucken() = default;

void Drucken::SetzeErzeuger(Erzeuger e)
{
    // Replaces the creator for every later report; an empty function restores NeuesDatenobjekt.
    erzeuger() = std::move(e);
}

void Drucken::SetzeProjektfeldquelle(Projektfeldquelle q)
{
    projektfeldquelle() = std::move(q);
}

void Drucken::Druckereinrichtung()
{
    drucker().einrichten();
}

// Druck outside 1..5, or an unknown project type, returns with nothing done except setting
// Projektart and resetting m_fehlteile.
void Drucken::DruckenModus(int Druck)
{
    Projektart = zustand().Projektart;
    m_fehlteile.reset();
    if (Druck < 1 || Druck > 5 || Typindex(Projektart) < 0)
        return;
    // Heating in host mode reuses the object held by the program state; the reset at the end drops
    // only this reference to it.
    if (Projektart == QStringLiteral("He") && zustand().TyvoModus != 0) {
        // Host mode: the main window's heating object as it stands.
        Daten = std::static_pointer_cast<GlobDaten>(zustand().g_heizdat);
    } else {
        Daten = Erzeuge(Projektart);
        // A non-zero Init result counts as failure and drops the object.
        if (Daten && Daten->Init() != 0)
            Daten.reset();
    }
    if (!Daten)
        return;
    // Only a designed project has results to print.
    if (!Daten->m_IstAusgelegt.m_Value.toBool()) {
        Meldung(Meldungsart::Information, LadeText(TextNrNichtAusgelegt));
        Daten.reset();
        return;
    }
    Modus = Druck;

    if (Modus == 5) {
        MitPreisen = false;
    } else {
        // Mode 5 never shows prices; every other mode asks, and no callback yields 0, which
        // cancels.
        const int wahl = Preisauswahl ? Preisauswahl() : 0;
        if (wahl != PreiseJa && wahl != PreiseNein) {
            Daten.reset();
            return;
        }
        MitPreisen = wahl == PreiseJa;
    }

    QString dokumentname = QStringLiteral(" ");
    if (Modus == 2 || Modus == 3)
    {
        // e.g. type "Sp" (index 4) in mode 3 gives 2500 + 8 + 1 = 2509.
        const int id = TextNrErsterDokumentname + 2 * Typindex(Projektart) + (Modus == 3 ? 1 : 0);
        dokumentname = LadeText(id);
    }

    std::unique_ptr<Druckauftrag> auftrag;
    if (Modus == 2 || Modus == 3) {
        Druckanfrage anfrage;
        anfrage.dokumentname = dokumentname;
        anfrage.querformat = false;
        anfrage.einheitenJeZoll = 1440;
        // 1440 units per inch makes the job's coordinates twips, the unit of the margin constants.
        auftrag = drucker().drucken(anfrage);
        // A file that cannot be opened is a failure, not a cancel.
        if (!auftrag && MeldeDruckdateifehler(drucker().dateifehler())) {
            Daten.reset();
            return;
        }
    }
    // Only modes that lay out pages need geometry; without a job the default page is used.
    if (Modus >= 1 && Modus <= 4) {
        if (auftrag)
            Druckergeometrie(*auftrag);
        else
            Standardgeometrie();
        Ränder();
    }

    {
        const NutzerInfo nutzer(false);
        for (int i = 0; i < 4; ++i)
            Nutzerzeilen[static_cast<size_t>(i)] = nutzer.Zeile(i + 1);
    }

    switch (Modus) {
    case 5:
        AusgabeGaeb();
        break;
    case 4:
        // Mode 4 writes into the text buffer (target 2); an empty buffer leaves the clipboard as
        // it was.
        GDIAusgabe(2, nullptr);
        if (m_puffer.text().isEmpty())
            break;
        zwischenablage().leeren();
        zwischenablage().setzeText(m_puffer.text());
        break;
    case 1:
        if (Vorschau)
            Vorschau(*this, false);
        break;
    case 2:
    case 3:
        // A cancelled dialog leaves no job and no file error, so nothing prints and no message is
        // shown.
        if (auftrag) {
            GDIAusgabe(0, &auftrag->fläche(), auftrag.get());
            // A job that does not finish reports its file error when it has one, else the
            // not-finished text with the document name.
            if (!auftrag->beenden() && !MeldeDruckdateifehler(auftrag->dateifehler()))
                Meldung(Meldungsart::Anwendungsfehler, LadeText(TextNrDruckNichtBeendet), dokumentname);
        }
        break;
    default:
        break;
    }
    // Every path that reaches here drops the data object, so none outlives one report.
    Daten.reset();
}

// --- Geometry ---

void Drucken::Standardgeometrie()
{
    // 12240 by 15840 twips is 8.5 by 11 inches; with a 360-twip offset at top and bottom, 15840 -
    // 720 = 15120 remain printable.
    Seitenbreite = 12240;
    Seitenhöhe = 15840;
    DruckerOffsetX = 360;
    DruckerOffsetY = 360;
    DruckbereichHöhe = 15120;
    ZeichenbreiteDrucker = 121;
    ZeilenhöheDrucker = 220;
}

void Drucken::Druckergeometrie(Druckauftrag& auftrag)
{
    const QSizeF seite = auftrag.seitengröße();
    const QSizeF offset = auftrag.druckerOffset();
    Seitenbreite = Zahlen::CLng(seite.width());
    // qAbs keeps the height and Y offset positive whatever sign the job reports.
    Seitenhöhe = qAbs(Zahlen::CLng(seite.height()));
    DruckerOffsetX = Zahlen::CLng(offset.width());
    DruckerOffsetY = qAbs(Zahlen::CLng(offset.height()));
    // The printable height assumes the same offset at top and bottom.
    DruckbereichHöhe = Seitenhöhe - 2 * DruckerOffsetY;
    MesseSchrift(auftrag.fläche(), SchrifthöheDrucker, ZeichenbreiteDrucker, ZeilenhöheDrucker);
}

void Drucken::Ränder()
{
    // Margins are wanted from the paper edge but applied from the printable origin; e.g. offset
    // 360 gives RandLinks 1134 - 360 = 774, and an offset beyond the wanted margin gives 0.
    RandLinks = DruckerOffsetX < RandLinksPapier ? RandLinksPapier - DruckerOffsetX : 0;
    RandOben = DruckerOffsetY < RandObenPapier ? RandObenPapier - DruckerOffsetY : 0;
    RandUnten = DruckerOffsetY < RandUntenPapier ? RandUntenPapier - DruckerOffsetY : 0;
    // E.g. default geometry: (15120 - 207 - 1058) / 220 = 13855 / 220, so 62 whole lines; a zero
    // line height gives 0.
    ZeilenProSeite = static_cast<int16_t>(ZeilenhöheDrucker > 0
                                              ? (DruckbereichHöhe - RandOben - RandUnten) / ZeilenhöheDrucker
                                              : 0);
}

// Measures at 10 points and scales linearly: if 10 points give a cell 200 units high and 220 are
// wanted, the result is 11 points; a zero measure falls back to 10.
double Drucken::Schriftpunkte(Zeichenflaeche& f, double höhe)
{
    SchriftersatzEinrichten();
    const QString name = QString::fromLatin1(Berichtsschrift);
    const QString probe(Berichtsbreite, u'X');
    // The surface takes points: scale so that the cell is `höhe` of its units high.
    constexpr double Probe = 10;
    f.setzeSchrift(name, Probe, false);
    const double h = f.textHöhe(probe);
    return h > 0 ? Probe * höhe / h : Probe;
}

void Drucken::WähleSchrift(bool fett)
{
    if (AusgabeDC)
        AusgabeDC->setzeSchrift(QString::fromLatin1(Berichtsschrift), m_schriftpunkte, fett);
}

void Drucken::MesseSchrift(Zeichenflaeche& f, double höhe, int32_t& breite, int32_t& zeilenhöhe)
{
    const double punkte = Schriftpunkte(f, höhe);
    f.setzeSchrift(QString::fromLatin1(Berichtsschrift), punkte, false);
    const QString probe(Berichtsbreite, u'X');
    // The width is the average over the 80 probe characters, at least 1, so positions and later
    // divisions never use 0.
    breite = qMax(1, Zahlen::CLng(f.textBreite(probe) / Berichtsbreite));
    zeilenhöhe = qMax(1, Zahlen::CLng(f.textHöhe(probe)));
}

void Drucken::BlattGrößeSeitenvorschau(Zeichenflaeche& dc_mon, int32_t& breite, int32_t& höhe)
{
    // Printer twips are turned into character cells, then into screen cells, so a preview page
    // holds as many characters and lines as the paper.
    MesseSchrift(dc_mon, SchrifthöheVorschau, ZeichenbreiteMon, ZeilenhöheMon);
    const double zb = ZeichenbreiteDrucker, zh = ZeilenhöheDrucker;
    SeitenbreiteMon = Zahlen::CLng((Seitenbreite - DruckerOffsetX) / zb * ZeichenbreiteMon);
    SeitenhöheMon = Zahlen::CLng(Seitenhöhe / zh * ZeilenhöheMon);
    RandLinksMon = Zahlen::CLng((DruckerOffsetX + RandLinks) / zb * ZeichenbreiteMon);
    RandObenMon = Zahlen::CLng((RandOben + DruckerOffsetY) / zh * ZeilenhöheMon);
    SeitenabstandMon = SeitenhöheMon + Vorschaulücke;
    // BildhöheMon only grows, so a picture that NeueSeite has already enlarged keeps its height.
    BildhöheMon = qMax(BildhöheMon, SeitenabstandMon);
    breite = SeitenbreiteMon;
    höhe = SeitenhöheMon + Vorschaulücke;
}

// ID 0 is the printer, 2 the text buffer, and any other value a preview surface; every target
// except the buffer needs a surface.
int32_t Drucken::GDIAusgabe(int ID, Zeichenflaeche* dc, Druckauftrag* auftrag)
{
    GaebModus = false;
    Ziel = static_cast<int16_t>(ID);
    AusgabeDC = dc;
    m_auftrag = auftrag;
    if (Ziel != 2 && !AusgabeDC)
        return 0;
    if (AusgabeDC)
        m_schriftpunkte = Schriftpunkte(*AusgabeDC, ID == 0 ? SchrifthöheDrucker : SchrifthöheVorschau);
    if (ID == 0) {
        Zeichenbreite = ZeichenbreiteDrucker;
        Zeilenhöhe = ZeilenhöheDrucker;
        RandLinksAkt = RandLinks;
        RandObenAkt = RandOben;
        Seitenabstand = 0;
        Stiftbreite = 10;
    } else {
        Zeichenbreite = ZeichenbreiteMon;
        Zeilenhöhe = ZeilenhöheMon;
        RandLinksAkt = RandLinksMon;
        RandObenAkt = RandObenMon;
        Seitenabstand = SeitenabstandMon;
        Stiftbreite = 1;
    }
    // A type without a page-sequence table outputs nothing.
    const Berichtsteile* t = Teile(Projektart);
    if (!t)
        return 0;
    // A data class without a member the report reads: the message, and the report ends there.
    const int32_t ergebnis = MitMemberFehlerMeldung(int32_t{-1}, [&]() -> int32_t {
        switch (Modus) {
        case 1:
            return SeitenfolgeErgebnisse(*t);
        case 2:
            return SeitenfolgeText(*t, false);
        case 3:
        case 4:
            return SeitenfolgeText(*t, true);
        default:
            return 0;
        }
    });
    // A negative result, such as the -1 given as the fallback for a missing member, discards the
    // buffer and returns 0.
    if (ergebnis >= 0)
        return ergebnis;
    // Cut short: no half report is left for the clipboard.
    m_puffer = Berichtspuffer();
    return 0;
}

// --- Primitives ---

void Drucken::AusgabeText(const QString& text, int fett, int spalte, bool neueZeile)
{
    // A full page breaks only when more is written, and buffer output has no pages.
    if (Ziel != 2 && Zeile >= ZeilenProSeite)
        NeueSeite();
    spalte = qMax(0, spalte);
    if (Ziel == 2) {
        m_puffer.Text(spalte, text, neueZeile);
    } else if (AusgabeDC) {
        WähleSchrift(fett != 0);
        // spalte is relative to the current column Spalte; e.g. column 10 with 121-twip characters
        // and a 774 margin gives x = 774 + 1210 = 1984.
        const double x = RandLinksAkt + (Spalte + spalte) * Zeichenbreite;
        // y counts downwards on every surface, the printer's twips included.
        const double y = (Seite - 1) * Seitenabstand + RandObenAkt + Zeile * Zeilenhöhe;
        AusgabeDC->textImRaster(QPointF(x, y), text, Zeichenbreite);
        if (neueZeile) {
            Spalte = 0;
            ++Zeile;
        } else {
            // Without a line end the column advances past the offset and the text, so the next
            // call continues after it.
            Spalte = static_cast<int16_t>(Spalte + spalte + text.size());
        }
    }
    NachrichtenVerarbeiten();
}

void Drucken::AusgabeLinie(int länge, int art, int spalte, bool neueZeile)
{
    if (Ziel != 2 && Zeile >= ZeilenProSeite)
        NeueSeite();
    spalte = qMax(0, spalte);
    if (Ziel == 2) {
        m_puffer.Linie(länge, art, spalte, neueZeile);
    } else if (AusgabeDC) {
        // Art 1 lies at the top of the cell, other lines at half the line height.
        const int32_t d = art == 1 ? 0 : Zahlen::CLng(Zeilenhöhe / 2.0);
        const double y = (Seite - 1) * Seitenabstand + RandObenAkt + Zeile * Zeilenhöhe + d;
        const double x1 = RandLinksAkt + (Spalte + spalte) * Zeichenbreite;
        AusgabeDC->setzeStrichart(0);
        AusgabeDC->linie(QPointF(x1, y), QPointF(x1 + länge * Zeichenbreite, y), Qt::black, Stiftbreite);
        if (neueZeile) {
            Spalte = 0;
            ++Zeile;
        } else {
            Spalte = static_cast<int16_t>(Spalte + spalte + länge);
        }
    }
    NachrichtenVerarbeiten();
}

int Drucken::Titelrand(const QString& text, int spalte)
{
    // Centres the text, with a line on each side, within 80 columns less two gaps of two; e.g. a
    // 20-character title at column 0: (80 - 0 - 4 - 20) / 2 = 28. A title too long gets 0.
    const double e = Zahlen::RundenGerade((Berichtsbreite - 2.0 * spalte - 4 - text.size()) / 2.0);
    return e < 0 ? 0 : static_cast<int>(e);
}

void Drucken::AusgabeTitelzeile(const QString& text, int spalte, bool neueZeile)
{
    const int e = Titelrand(text, spalte);
    AusgabeLinie(e, 0, spalte, false);
    AusgabeText(text, 0, 2, false);
    AusgabeLinie(e, 0, 2, neueZeile);
}

void Drucken::NeueZeile()
{
    // Tender output has no lines, so line ends are ignored while it runs.
    if (GaebModus)
        return;
    if (Ziel != 2 && Zeile >= ZeilenProSeite)
        NeueSeite();
    if (Ziel == 2) {
        m_puffer.NeueZeile();
    } else {
        Spalte = 0;
        ++Zeile;
    }
}

void Drucken::NeueSeite()
{
    if (Ziel == 2) {
        m_puffer.Seitenwechsel();
        return;
    }
    Zeile = 0;
    Spalte = 0;
    ++Seite;
    // On the printer the job starts a new page; on the preview the picture grows and a separator
    // is drawn. Both then write the page header.
    if (Ziel == 0) {
        if (m_auftrag)
            m_auftrag->neueSeite();
    } else {
        // e.g. page 3 with a spacing of 1100 needs 3300; the callback hears of each growth.
        const int32_t nötig = Seite * SeitenabstandMon;
        if (nötig > BildhöheMon) {
            BildhöheMon = nötig;
            if (BildhöheGeändert)
                BildhöheGeändert(BildhöheMon);
        }
        ZeichneSeitentrenner();
    }
    AusgabeSeitenkopf();
}

void Drucken::NeueSeiteWennNötig(int zeilen)
{
    // Keeps a block of zeilen lines together by breaking first when fewer remain on the page.
    if (Ziel != 2 && ZeilenProSeite - Zeile < zeilen)
        NeueSeite();
}

void Drucken::GeheZuZeile(int zeile)
{
    // A target at or past the page's last line would run into a page break, so it is ignored, as
    // is one already passed.
    if (Ziel == 2 || GaebModus || zeile >= ZeilenProSeite)
        return;
    while (Zeile < zeile)
        NeueZeile();
}

// --- Lines and the quantity list ---

void Drucken::ZerlegeInZeilen(const QString& text)
{
    m_zeilenliste.clear();
    qsizetype pos = 0;
    while (pos < text.size()) {
        // Splits only on CRLF, so a lone LF stays inside its line, and a final CRLF adds no empty
        // line.
        const qsizetype ende = text.indexOf(QStringLiteral("\r\n"), pos);
        if (ende < 0) {
            m_zeilenliste << text.mid(pos);
            break;
        }
        m_zeilenliste << text.mid(pos, ende - pos);
        pos = ende + 2;
    }
    m_zeilenAnzahl = static_cast<int16_t>(m_zeilenliste.size());
    // Empty text keeps m_zeilenAnzahl at 0 but leaves one empty line, so index 0 still exists.
    if (m_zeilenliste.isEmpty())
        m_zeilenliste << QString();
}

QString Drucken::GetZeile(int i) const
{
    return i >= 0 && i < m_zeilenliste.size() ? m_zeilenliste.at(i) : QString();
}

void Drucken::InitArtikelliste()
{
    // Entry 0 is a placeholder; real entries start at 1, as GetArtikellisteEintrag numbers them.
    m_artikelliste = {Artikelposten{}};
}

void Drucken::AddArtikelliste(const QString& artNr, int16_t anzahl)
{
    // Blank numbers and counts of zero or less are ignored.
    if (artNr.isEmpty() || artNr == QStringLiteral(" ") || anzahl <= 0)
        return;
    bool gefunden = false;
    // An existing number adds to its count; e.g. 3 and then 2 of the same number leave one entry
    // of 5.
    for (qsizetype i = 1; i < m_artikelliste.size(); ++i) {
        if (m_artikelliste[i].artNr == artNr) {
            m_artikelliste[i].anzahl = static_cast<int16_t>(m_artikelliste[i].anzahl + anzahl);
            gefunden = true;
        }
    }
    if (!gefunden)
        m_artikelliste.append(Artikelposten{artNr, anzahl});
    // Ascending by character code.
    for (qsizetype i = 1; i < m_artikelliste.size(); ++i)
        for (qsizetype j = i + 1; j < m_artikelliste.size(); ++j)
            if (QString::compare(m_artikelliste[j].artNr, m_artikelliste[i].artNr, Qt::CaseSensitive) < 0)
                std::swap(m_artikelliste[i], m_artikelliste[j]);
}

Artikelposten Drucken::GetArtikellisteEintrag(int nr) const
{
    return nr >= 1 && nr < m_artikelliste.size() ? m_artikelliste.at(nr) : Artikelposten{};
}

// --- Tender file ---

void Drucken::AusgabeGaeb()
{
    // GaebModus turns NeueZeile into a no-op while the type's long-text routine writes through
    // Gaeb.
    GaebModus = true;
    m_gaebAbbruch = false;
    Gaeb = NeuerAusschreibungsschreiber();
    if (!Gaeb) {
        // Records that no writer could be made, and the run ends with nothing written.
        m_ohneSchreiber = true;
        GaebModus = false;
        return;
    }
    const QDate datum = Zahlen::DatumAusText(Projektfeld(QStringLiteral("Datum")).toString()).date();
    // The header takes the project's date, name and remarks; if it fails, the writer is dropped
    // before any text is written.
    if (!Gaeb->WriteKopf(datum, Projektfeld(QStringLiteral("Projektbezeichnung")).toString(),
                         Projektfeld(QStringLiteral("Bemerkungen")).toString())) {
        Gaeb.reset();
        GaebModus = false;
        return;
    }
    if (const Berichtsteile* t = Teile(Projektart))
        if (!MitMemberFehlerMeldung([&] { (this->*t->Langtexte)(); }))
            m_gaebAbbruch = true;
    // SaveAndClose runs only when no step failed and the end was written.
    if (!m_gaebAbbruch && Gaeb->WriteEnde())
        Gaeb->SaveAndClose();
    Gaeb.reset();
    GaebModus = false;
}

bool Drucken::GaebSchritt(bool ok)
{
    // A single false step marks the whole run as aborted, and ok is passed through so the caller
    // can act on it too.
    if (!ok)
        m_gaebAbbruch = true;
    return ok;
}

// --- Helpers ---

VbVariant Drucken::Projektfeld(const QString& feld) const
{
    // A set source replaces the project page; with neither, the result is an empty VbVariant.
    if (projektfeldquelle())
        return projektfeldquelle()(feld);
    Projektseite* seite = Projektseite::Instanz();
    return seite ? seite->projektDB.GetFeld(feld) : VbVariant();
}

VbVariant Drucken::Wert(const char* name) const
{
    // Daten must be set, which is the case only while DruckenModus runs.
    return Daten->lese(QString::fromUtf8(name));
}

VbVariant Drucken::Wert(const char* name, int i) const
{
    // An indexed member takes its index as a 16-bit integer argument.
    return Daten->lese(QString::fromUtf8(name), {VbVariant::integer(static_cast<int16_t>(i))});
}

int16_t Drucken::Ganz(const char* name) const
{
    return Zahlen::CInt(Zahl(name));
}

int16_t Drucken::Ganz(const char* name, int i) const
{
    return Zahlen::CInt(Zahl(name, i));
}

VbVariant Drucken::Rufe(const char* name, const QList<VbVariant>& argumente) const
{
    return Daten->rufe(QString::fromUtf8(name), argumente);
}

QString Drucken::Vorlage(int id, const QList<VbVariant>& werte)
{
    return FormatZeile(LadeText(id), werte);
}

QString Drucken::Muster(double wert, const char* muster)
{
    return Zahlen::Format(wert, QString::fromLatin1(muster));
}

void Drucken::Überschrift(int id)
{
    const QString text = LadeText(id);
    AusgabeNormal(text);
    // The underline is as long as the heading text.
    AusgabeLinieOben(static_cast<int>(text.size()), 0, true);
}
