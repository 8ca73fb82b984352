// The file side of XML_Tools: the exchange file read into the document within the program's
// bounds, and the document written back as the file stored it.
#include "exchange/XML_Tools.h"

#include "base/AllgFunktionen.h"
#include "base/Dateileser.h"
#include "base/Dateischreiber.h"
#include "base/Programmzustand.h"
#include "exchange/XmlAusgabe.h"
#include "exchange/XmlDurchlauf.h"
#include "exchange/XmlKodierung.h"
#include "exchange/XmlVorzaehlung.h"

#include <QBuffer>
#include <QDir>

#include <algorithm>
#include <string>

namespace {

QString Text(int id, const QList<VbVariant>& werte = {})
{
    return FormatText(LadeText(zustand().Sprachoffset + id), werte);
}

// What stands beside the root element of a document parsed as a fragment: only white space
// (which is then removed, as a document parse keeps none there), the declaration, the document
// type, comments and processing instructions. Gives the reason and the node when more is there.
std::pair<const char*, pugi::xml_node> AusserhalbDerWurzel(pugi::xml_document& dokument)
{
    pugi::xml_node wurzel;
    for (pugi::xml_node k = dokument.first_child(); k;) {
        const pugi::xml_node nächster = k.next_sibling();
        switch (k.type()) {
        case pugi::node_element:
            if (wurzel)
                return {"Content after the root element", k};
            wurzel = k;
            break;
        case pugi::node_pcdata:
            for (const char* c = k.value(); *c; ++c)
                if (*c != ' ' && *c != '\t' && *c != '\r' && *c != '\n')
                    return {"Text outside the root element", k};
            dokument.remove_child(k);
            break;
        case pugi::node_cdata:
            return {"Text outside the root element", k};
        default:
            break;
        }
        k = nächster;
    }
    if (!wurzel)
        return {"No document element found", pugi::xml_node()};
    return {nullptr, pugi::xml_node()};
}

// A character's number as U+ shows it: four hexadecimal digits at least.
QString Zeichennummer(char32_t zeichen)
{
    return QStringLiteral("%1").arg(uint(zeichen), 4, 16, QLatin1Char('0')).toUpper();
}

}  // namespace

int32_t XML_Tools::Zeile(std::ptrdiff_t stelle) const
{
    const size_t bis = stelle < 0 ? m_zeilen.size() * 64 : std::min(static_cast<size_t>(stelle), m_zeilen.size() * 64);
    int64_t n = 0;
    for (size_t w = 0; w < bis / 64; ++w)
        n += __builtin_popcountll(m_zeilen[w]);
    if (bis % 64 != 0)
        n += __builtin_popcountll(m_zeilen[bis / 64] & ((uint64_t(1) << (bis % 64)) - 1));
    return static_cast<int32_t>(std::min<int64_t>(n + 1, INT32_MAX));
}

int32_t XML_Tools::scheitern(const QString& beschreibung, int32_t zeile)
{
    m_errorCode = 2;
    m_errorDescription = beschreibung + QStringLiteral("\r\n");
    m_errorLine = zeile;
    Entladen();
    return m_errorCode;
}

int32_t XML_Tools::abweisen(const QString& beschreibung, int32_t zeile)
{
    m_abgewiesen = true;
    return scheitern(beschreibung, zeile);
}

int32_t XML_Tools::LoadXMLDocument(const QString& pfad)
{
    Zurücksetzen();
    m_kontextPfad.clear();
    m_basisPfad.clear();
    m_abgewiesen = false;
    Entladen();
    m_gelesen = {};
    QByteArray roh;
    QString grund;
    Dateikennung datei;
    const Fremdlesen gelesen = LeseFremdeDatei(pfad, MaxDateigroesse, roh, &grund, &datei);
    if (gelesen == Fremdlesen::ZuGroß)
        return abweisen(Text(3171, {grund, pfad}), 0);
    if (gelesen != Fremdlesen::Gelesen)
        return scheitern(Text(3171, {grund, pfad}), 0);
    if (m_gebunden.gültig() && datei != m_gebunden)
        return scheitern(Text(3409, {QDir::toNativeSeparators(pfad)}), 0);
    if (laden(std::move(roh)) != 0)
        return m_errorCode;
    m_dateiname = pfad;
    m_gelesen = datei;
    return m_errorCode;
}

int32_t XML_Tools::laden(QByteArray roh)
{
    const qint64 dateigröße = roh.size();
    QByteArray kodierung;
    bool bom = false;
    QString fehler;
    // The decoded text is parsed in place and stays as the document's store; a UTF-8 file is
    // not copied.
    if (!XmlKodierung::NachUtf8(roh, m_puffer, kodierung, bom, fehler))
        return abweisen(fehler, 1);
    roh = QByteArray();  // shared with the buffer, or no longer needed
    // What the parser builds is bounded before it runs. The line feeds are marked on the way,
    // for the lines of later errors.
    m_zeilen.assign(static_cast<size_t>(m_puffer.size()) / 64 + 1, 0);
    const XmlVorzählung vorher =
        XmlVorzählen(std::string_view(m_puffer.constData(), static_cast<size_t>(m_puffer.size())), m_zeilen.data());
    if (vorher.marken > MaxMarken || vorher.zuweisungen > MaxZuweisungen)
        return abweisen(Text(3175, {VbVariant(MaxMarken), VbVariant(MaxZuweisungen)}), 1);
    const qint64 höchstensBaum = std::max(MaxBaumGrund, MaxBaumFaktor * dateigröße);
    const auto zuGroß = [&](qint64 baum) {
        return abweisen(Text(3282, {VbVariant((baum + (1 << 20) - 1) >> 20)}), 1);
    };
    if (vorher.baum > höchstensBaum)
        return zuGroß(vorher.baum);
    // Bytes that are no text in the file's encoding make no document of that encoding; a
    // character XML does not allow makes no XML document. (The parser would take a NUL for the
    // end of the file, and a save would drop the rest.)
    if (const XmlKodierung::Fehlstelle f =
            XmlKodierung::ErsteFehlstelle(std::string_view(m_puffer.constData(), static_cast<size_t>(m_puffer.size())));
        f.stelle >= 0) {
        const int32_t zeile = Zeile(f.stelle);
        if (f.kaputt)
            return abweisen(Text(3801, {VbVariant(zeile)}), zeile);
        if (f.zeichen == 0)
            return scheitern(Text(3172), zeile);
        return abweisen(Text(3802, {VbVariant(zeile), Zeichennummer(f.zeichen)}), zeile);
    }
    QByteArray deklaration;
    if (m_puffer.startsWith("<?xml")) {
        if (const qsizetype ende = m_puffer.indexOf("?>"); ende >= 0 && ende < 4096)
            deklaration = m_puffer.left(ende + 2);
    }
    // Texts and attribute values stay as the file wrote them, references included: a save writes
    // back unchanged what the program did not change, so an entity of the document type keeps
    // its meaning for the host. Reading resolves the references (KnotenText). Nothing is
    // fetched: the parser knows no DTDs. Line ends and white space stay as they stand.
    // Parsed as a fragment, so that nothing outside the root element is passed over unseen: a
    // second element or text there makes the file no XML document.
    // The buffer's closing NUL is parsed with it: the parser ends its input there instead of
    // overwriting the last character.
    const unsigned int optionen = (pugi::parse_full | pugi::parse_ws_pcdata | pugi::parse_fragment)
                                  & ~(pugi::parse_eol | pugi::parse_escapes | pugi::parse_wconv_attribute);
    const pugi::xml_parse_result r =
        m_puffer.isEmpty() ? m_dokument.load_string("", optionen)
                           : m_dokument.load_buffer_inplace(m_puffer.data(), static_cast<size_t>(m_puffer.size()) + 1,
                                                            optionen, pugi::encoding_utf8);
    if (!r)
        return scheitern(AusUtf8(r.description()), Zeile(r.offset));
    // The count before parsing reads the document type as this reader does; what the parser
    // made is counted as well.
    if (const qint64 baum = XmlBaumumfang(m_dokument); baum > höchstensBaum)
        return zuGroß(baum);
    // The white space beside the root element: after the declaration and at the end, written
    // back by a save.
    const pugi::xml_node erstes = m_dokument.first_child();
    const char* trenner = erstes.type() == pugi::node_declaration && erstes.next_sibling().type() == pugi::node_pcdata
                              ? erstes.next_sibling().value()
                              : "";
    const char* ende = m_dokument.last_child().type() == pugi::node_pcdata ? m_dokument.last_child().value() : "";
    if (const auto [fehler, knoten] = AusserhalbDerWurzel(m_dokument); fehler) {
        const int32_t zeile = knoten ? Zeile(knoten.offset_debug()) : 1;
        return scheitern(AusUtf8(fehler), zeile);
    }
    // A file nested absurdly deep is no exchange file: refused like one that does not parse.
    int32_t zuTief = 0;
    XmlDurchlaufe(m_dokument, [&](pugi::xml_node k, int tiefe) {
        if (tiefe <= MaxTiefe || k.type() != pugi::node_element)
            return true;
        zuTief = Zeile(k.offset_debug());
        return false;
    });
    if (zuTief > 0)
        return scheitern(Text(3173, {VbVariant(MaxTiefe)}), zuTief);
    // Every reference is checked as an XML 1.0 reader resolves it, wherever references count:
    // texts, attribute values, entity values and attribute defaults, through entities at every
    // depth. A character XML does not allow, reached directly or not, makes no XML document, nor
    // does a reference no reader can resolve; an answer would carry it. What resolving costs is
    // counted on the way, so that entities multiplying each other are refused at once.
    const auto referenzfehler = [&](const XmlEntitaeten::Fehler& f) {
        const std::ptrdiff_t p = f.stelle ? f.stelle - m_puffer.constData() : -1;
        const int32_t zeile = p >= 0 && p <= m_puffer.size() ? Zeile(p) : 1;
        const QString text = QString::fromUtf8(f.text.data(), static_cast<qsizetype>(f.text.size()));
        using A = XmlEntitaeten::Fehlerart;
        switch (f.art) {
        case A::VerbotenesZeichen: return abweisen(Text(3802, {VbVariant(zeile), Zeichennummer(f.zeichen)}), zeile);
        case A::KeinZeichen: return abweisen(Text(3803, {VbVariant(zeile), text}), zeile);
        case A::KeinVerweis: return abweisen(Text(3965, {VbVariant(zeile), text}), zeile);
        case A::NichtDeklariert: return abweisen(Text(3962, {VbVariant(zeile), text}), zeile);
        case A::Rekursiv: return abweisen(Text(3963, {VbVariant(zeile), text}), zeile);
        case A::Markup: return abweisen(Text(3964, {VbVariant(zeile), text}), zeile);
        case A::Parameterverweis: return abweisen(Text(3966, {VbVariant(zeile)}), zeile);
        case A::ZuTief: return abweisen(Text(3967, {VbVariant(zeile), VbVariant(XmlEntitaeten::MaxTiefe)}), zeile);
        case A::Extern: return abweisen(Text(3955, {VbVariant(zeile), text}), zeile);
        case A::Keiner: break;
        }
        return m_errorCode;
    };
    m_entitäten = XmlEntitaeten(Doctype(m_dokument));
    if (const XmlEntitaeten::Fehler& f = m_entitäten.Deklarationsfehler())
        return referenzfehler(f);
    XmlEntitaeten::Fehler fehlerhaft;
    XmlEntitaeten::Aufwand aufwand;
    int32_t zuTeuer = 0;
    const auto prüfe = [&](pugi::xml_node k, const char* wert, bool attribut) {
        fehlerhaft = m_entitäten.Prüfe(wert, aufwand, attribut);
        if (fehlerhaft)
            return false;
        if (aufwand.auflösungen <= MaxAufloesungen && aufwand.zeichen <= MaxEntitaetZeichen)
            return true;
        zuTeuer = Zeile(k.offset_debug());
        return false;
    };
    XmlDurchlaufe(m_dokument, [&](pugi::xml_node k, int) {
        if (k.type() == pugi::node_pcdata)
            return prüfe(k, k.value(), false);
        if (k.type() == pugi::node_element)
            for (pugi::xml_attribute a = k.first_attribute(); a; a = a.next_attribute())
                if (!prüfe(k, a.value(), true))
                    return false;
        return true;
    });
    if (fehlerhaft)
        return referenzfehler(fehlerhaft);
    if (zuTeuer > 0)
        return scheitern(Text(3174, {VbVariant(MaxAufloesungen), VbVariant(MaxEntitaetZeichen)}), zuTeuer);
    m_zeilen = {};
    m_trenner = trenner;
    m_ende = ende;
    m_deklaration = deklaration;
    m_kodierung = kodierung;
    m_bom = bom;
    m_kontext = m_dokument;
    return m_errorCode;
}

void XML_Tools::Verwerfen(const QString& grund)
{
    m_abgewiesen = true;
    m_errorCode = 2;
    m_errorDescription = Text(3171, {grund, m_dateiname}) + QStringLiteral("\r\n");
    m_errorLine = 0;
    m_dateiname.clear();
    Entladen();
}

void XML_Tools::Ausgeben(XmlAusgabe& a) const
{
    for (pugi::xml_node k = m_dokument.first_child(); k; k = k.next_sibling()) {
        if (k != m_dokument.first_child())
            a.Text(std::string_view(m_trenner.constData(), static_cast<size_t>(m_trenner.size())));
        if (k.type() == pugi::node_declaration && k == m_dokument.first_child() && !m_deklaration.isEmpty())
            a.Text(std::string_view(m_deklaration.constData(), static_cast<size_t>(m_deklaration.size())));
        else
            a.Knoten(k);
    }
    a.Text(std::string_view(m_ende.constData(), static_cast<size_t>(m_ende.size())));
}

XML_Tools::Umfang XML_Tools::Dokumentumfang() const
{
    XmlAusgabe a(m_kodierung, m_bom, nullptr);
    Ausgeben(a);
    a.Ende();
    return a.umfang;
}

XML_Tools::Umfang XML_Tools::Knotenumfang(pugi::xml_node n) const
{
    XmlAusgabe a(m_kodierung, m_bom, nullptr, false);
    if (n)
        a.Knoten(n);
    a.Ende();
    return a.umfang;
}

XML_Tools::Umfang XML_Tools::Textumfang(const QString& text) const
{
    XmlAusgabe a(m_kodierung, m_bom, nullptr, false);
    const QByteArray m = Maskiert(text);
    a.Text(std::string_view(m.constData(), static_cast<size_t>(m.size())));
    a.Ende();
    return a.umfang;
}

int32_t XML_Tools::SaveXMLDocument(const QString& pfad)
{
    Zurücksetzen();
    const QString ziel = pfad.isEmpty() ? m_dateiname : pfad;
    if (ziel.isEmpty()) {
        m_errorCode = 4;
        m_errorDescription = QStringLiteral("No file name to save to");
        return m_errorCode;
    }
    // What the program would refuse to read back is not written: the file stays as it was.
    const Umfang umfang = Dokumentumfang();
    if (!umfang.Lesbar()) {
        m_errorCode = 4;
        m_errorDescription = Text(3280, {VbVariant(MaxDateigroesse >> 20), VbVariant(MaxMarken),
                                         VbVariant(MaxZuweisungen)});
        return m_errorCode;
    }
    // The answer is read back as the host will read it, every entity resolved and every
    // character checked, before it replaces the file; one that would not parse is not written.
    QByteArray antwort;
    {
        QBuffer puffer(&antwort);
        puffer.open(QIODevice::WriteOnly);
        XmlAusgabe a(m_kodierung, m_bom, &puffer);
        Ausgeben(a);
        a.Ende();
    }
    {
        XML_Tools zurück;
        if (zurück.laden(antwort) != 0) {
            m_errorCode = 4;
            m_errorDescription =
                Text(3968, {zurück.Error_Description().trimmed() + QStringLiteral(" (Zeile %1)").arg(zurück.ErrorLine())});
            return m_errorCode;
        }
    }
    // A failed write leaves the old file as it was.
    Dateischreiber datei(ziel);
    datei.erwarteGröße(antwort.size());
    if (ziel == m_dateiname && m_gelesen.gültig())
        datei.erwarteDatei(m_gelesen);
    bool ok = datei.öffnen();
    if (ok)
        ok = datei.write(antwort) == antwort.size() && datei.abschließen();
    if (!ok) {
        datei.verwerfen();
        m_errorCode = 4;
        m_errorDescription = datei.fehler();
    } else if (ziel == m_dateiname) {
        m_gelesen = datei.geschrieben();  // the loaded document is now in this file
    }
    return m_errorCode;
}
