// The file side of XML_Tools: the exchange file read into the document within the program's
// bounds, and the document written back as the file stored it.
#include "exchange/XML_Tools.h"

#include "base/AllgFunktionen.h"
#include "base/Dateileser.h"
#include "base/Dateischreiber.h"
#include "base/Programmzustand.h"
#include "base/Speicherpuffer.h"
#include "exchange/XmlAusgabe.h"
#include "exchange/XmlDurchlauf.h"
#include "exchange/XmlKodierung.h"
#include "exchange/XmlVerweise.h"
#include "exchange/XmlVorzaehlung.h"
#include "exchange/XmlWohlgeformt.h"

#include <QDir>
#include <QHashFunctions>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>
#include <vector>

namespace {

QString Text(int id, const QList<VbVariant>& werte = {})
{
    return FormatText(LadeText(zustand().Sprachoffset + id), werte);
}

// What stands beside the root element of a document parsed as a fragment: only white space
// (which is then removed, as a document parse keeps none there), the declaration, the document
// type, comments and processing instructions. Gives the reason (its text number) and where in the
// buffer it begins (-1: at the end) when more is there.
std::pair<int, std::ptrdiff_t> AusserhalbDerWurzel(pugi::xml_document& dokument)
{
    pugi::xml_node wurzel;
    for (pugi::xml_node k = dokument.first_child(); k;) {
        const pugi::xml_node nächster = k.next_sibling();
        switch (k.type()) {
        case pugi::node_element:
            if (wurzel)
                return {3983, k.offset_debug()};
            wurzel = k;
            break;
        case pugi::node_pcdata:
            for (const char* c = k.value(); *c; ++c)
                if (*c != ' ' && *c != '\t' && *c != '\r' && *c != '\n')
                    return {wurzel ? 3983 : 3984, k.offset_debug() + (c - k.value())};
            dokument.remove_child(k);
            break;
        case pugi::node_cdata:
            return {wurzel ? 3983 : 3984, k.offset_debug()};
        default:
            break;
        }
        k = nächster;
    }
    if (!wurzel)
        return {3985, -1};
    return {0, -1};
}

// The reason for a parse the parser itself refused, when the reader before it found nothing.
int Parsergrund(pugi::xml_parse_status status)
{
    switch (status) {
    case pugi::status_end_element_mismatch: return 3982;
    case pugi::status_no_document_element: return 3985;
    default: return 0;
    }
}

// A document type as an exchange file may have it: the root element's name and at most an
// external identifier, which is not read; anything more declares something. wert: what follows
// "<!DOCTYPE" and its blanks, up to the closing ">".
bool NurNameUndBezeichner(std::string_view wert)
{
    static const QRegularExpression form([] {
        const QString start = QStringLiteral(
            ":A-Z_a-z\\x{C0}-\\x{D6}\\x{D8}-\\x{F6}\\x{F8}-\\x{2FF}\\x{370}-\\x{37D}\\x{37F}-\\x{1FFF}\\x{200C}-\\x{200D}"
            "\\x{2070}-\\x{218F}\\x{2C00}-\\x{2FEF}\\x{3001}-\\x{D7FF}\\x{F900}-\\x{FDCF}\\x{FDF0}-\\x{FFFD}\\x{10000}-\\x{EFFFF}");
        const QString name = QStringLiteral("[%1][%1\\-.0-9\\x{B7}\\x{300}-\\x{36F}\\x{203F}-\\x{2040}]*").arg(start);
        const QString leer = QStringLiteral("[ \\t\\r\\n]+");
        const QString literal = QStringLiteral("(?:\"[^\"]*\"|'[^']*')");
        const QString pubid = QStringLiteral("a-zA-Z0-9 \\r\\n\\-()+,./:=?;!*#@$_%");
        const QString öffentlich = QStringLiteral("(?:\"[%1']*\"|'[%1]*')").arg(pubid);
        return QStringLiteral("\\A%1(?:%2(?:SYSTEM%2%3|PUBLIC%2%4%2%3))?[ \\t\\r\\n]*\\z")
            .arg(name, leer, literal, öffentlich);
    }());
    return form.match(QString::fromUtf8(wert.data(), static_cast<qsizetype>(wert.size()))).hasMatch();
}

// The document type declaration the parser reads before the root element, looked at before
// anything is counted or parsed: its place (of "<"), and whether it holds more than a name and an
// external identifier (an internal subset, or no ">" at all), or a name or literal longer than a
// reader takes. No place when there is none.
struct Vorabtyp {
    size_t stelle = std::string_view::npos;
    bool mehr = false;
    bool zuLang = false;
    size_t ende = 0;       // after its ">"
    size_t nachName = 0;  // after its name: the external identifier up to ">"
};
Vorabtyp DoctypeVorab(std::string_view t)
{
    constexpr std::string_view anfang = "<!DOCTYPE";
    size_t i = 0;
    while ((i = t.find('<', i)) != std::string_view::npos) {
        const std::string_view rest = t.substr(i);
        if (rest.starts_with(anfang))
            break;
        if (rest.starts_with("<?"))
            i = t.find("?>", i);
        else if (rest.starts_with("<!--"))
            i = t.find("-->", i);
        else
            return {};
    }
    if (i == std::string_view::npos)
        return {};
    // Up to its ">" outside quoted literals; a "[" before it opens an internal subset.
    size_t j = i + anfang.size();
    const size_t namensanfang = std::min(t.find_first_not_of(" \t\r\n", j), t.size());
    const size_t namensende = std::min(t.find_first_of(" \t\r\n>[\"'", namensanfang), t.size());
    // The name's characters as UTF-16 counts them: a four-byte character is two.
    const std::string_view name = t.substr(namensanfang, namensende - namensanfang);
    const auto zeichen = std::count_if(name.begin(), name.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }) + std::count_if(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) >= 0xF0; });
    bool zuLang = zeichen > XmlWohlgeformt::MaxNamenzeichen;
    while (j < t.size() && t[j] != '>' && t[j] != '[') {
        if (t[j] == '"' || t[j] == '\'') {
            const size_t e = t.find(t[j], j + 1);
            zuLang = zuLang || (e == std::string_view::npos ? t.size() : e) - j - 1
                                   > static_cast<size_t>(XmlWohlgeformt::MaxBezeichnerbytes);
            j = e == std::string_view::npos ? t.size() : e + 1;
        } else {
            ++j;
        }
    }
    if (zuLang)
        return {i, false, true};
    if (j >= t.size() || t[j] == '[')
        return {i, true};
    const std::string_view nach = t.substr(i + anfang.size(), j - i - anfang.size());
    const size_t a = nach.find_first_not_of(" \t\r\n");
    return {i, a == 0 || a == std::string_view::npos || !NurNameUndBezeichner(nach.substr(a)), false, j + 1,
            std::min(namensende, j)};
}

// The place of a further document type declaration from ab on, where it stands as markup: not in
// a comment, a CDATA section, a processing instruction or a tag's quoted value. npos when there is
// none. (A reader would read its declarations wherever it stands.)
size_t WeitererDoctype(std::string_view t, size_t ab)
{
    constexpr std::string_view anfang = "<!DOCTYPE";
    constexpr auto npos = std::string_view::npos;
    if (t.find(anfang, ab) == npos)
        return npos;
    const auto bis = [&](size_t i, std::string_view ende) {
        const size_t e = t.find(ende, i);
        return e == npos ? npos : e + ende.size();
    };
    for (size_t i = t.find('<', ab); i != npos; i = t.find('<', i)) {
        const std::string_view rest = t.substr(i);
        if (rest.starts_with(anfang))
            return i;
        if (rest.starts_with("<!--")) {
            i = bis(i + 4, "-->");
        } else if (rest.starts_with("<![CDATA[")) {
            i = bis(i + 9, "]]>");
        } else if (rest.starts_with("<?")) {
            i = bis(i + 2, "?>");
        } else {
            // A tag, up to its ">" outside quoted values.
            ++i;
            while (i < t.size() && t[i] != '>' && t[i] != '<')
                i = t[i] == '"' || t[i] == '\'' ? bis(i + 1, t.substr(i, 1)) : i + 1;
        }
        if (i == npos)
            return npos;
    }
    return npos;
}

// The first reference in a text or an element's attribute value below start that no XML reader
// resolves, and where it stands.
std::pair<XmlVerweise::Fehler, const char*> ErsterVerweisfehler(pugi::xml_node start)
{
    std::pair<XmlVerweise::Fehler, const char*> r;
    const auto prüfe = [&r](const char* wert) {
        r.first = XmlVerweise::Prüfe(wert);
        r.second = wert + r.first.stelle;
        return !r.first;
    };
    XmlDurchlaufe(start, [&](pugi::xml_node k, int) {
        if (k.type() == pugi::node_pcdata)
            return prüfe(k.value());
        if (k.type() == pugi::node_element)
            for (pugi::xml_attribute a = k.first_attribute(); a; a = a.next_attribute())
                if (!prüfe(a.value()))
                    return false;
        return true;
    });
    return r;
}

// The bytes a reader of XML makes of a text, value, comment, CDATA section or instruction as the
// file wrote it: a CR LF one line end, and in a text or value (verweise) a reference the
// character it stands for (the file holds no others than character references and the five
// predefined entities).
qint64 Leselänge(std::string_view roh, bool verweise)
{
    auto n = static_cast<qint64>(roh.size());
    for (size_t i = roh.find('\r'); i != std::string_view::npos; i = roh.find('\r', i + 1))
        n -= i + 1 < roh.size() && roh[i + 1] == '\n';
    for (size_t i = verweise ? roh.find('&') : std::string_view::npos; i != std::string_view::npos; i = roh.find('&', i + 1)) {
        const size_t ende = roh.find(';', i);
        if (ende == std::string_view::npos)
            break;
        qint64 zeichen = 1;
        if (roh[i + 1] == '#') {
            const bool hex = roh[i + 2] == 'x';
            uint32_t z = 0;
            std::from_chars(roh.data() + i + (hex ? 3 : 2), roh.data() + ende, z, hex ? 16 : 10);
            zeichen = z < 0x80 ? 1 : z < 0x800 ? 2 : z < 0x10000 ? 3 : 4;
        }
        n -= static_cast<qint64>(ende - i + 1) - zeichen;
    }
    return n;
}

// A name's characters as UTF-16 counts them (a four-byte character is two), as the reader here
// bounds them.
qsizetype Namenszeichen(const char* name)
{
    qsizetype n = 0;
    for (const char* c = name; *c; ++c) {
        const auto b = static_cast<unsigned char>(*c);
        n += (b & 0xC0) != 0x80 ? (b >= 0xF0 ? 2 : 1) : 0;
    }
    return n;
}

// What libxml2 (without its option for huge documents) may still hold of its input, which it
// bounds: it stops once it would read on holding more than 10,000,000 bytes (decoded) since the
// last place it let go. It lets go only where it reads on with less than 500 bytes ahead, never
// inside a start tag, and surely inside a text, comment, CDATA section or instruction longer than
// Weit (it reads ahead at most 12 KB decoded) and in a stretch of Weit bytes of nodes each under
// Klein bytes. Counted here from the last such place (with Weit for what it read ahead) to the end
// of each node, so start tags with long values add up unless such a place lies between them.
struct Vorrat {
    static constexpr qint64 Weit = 32 * 1024;
    static constexpr qint64 Klein = 200;
    qint64 gehalten = 0;
    qint64 kleine = 0;  // the stretch of small nodes up to here
    // A node and what follows it up to the next one, stück bytes; danach: the bytes after the
    // place in it where a long text lets go, -1 when it has none.
    void weiter(qint64 stück, qint64 danach)
    {
        if (danach >= 0) {
            gehalten = Weit + danach;
            kleine = 0;
            return;
        }
        gehalten += stück;
        kleine = stück < Klein ? kleine + stück : 0;
        if (kleine >= Weit)
            gehalten = std::min(gehalten, Weit);
    }
};

// Where in a comment, CDATA section or instruction, counted from its first byte, the stretch ends
// inside which a reader surely lets go of what it holds; -1 when it is too short. (A text is read
// up to each reference, and each reference on its own: those are its pieces.)
qint64 Loslassen(pugi::xml_node k)
{
    qint64 davor = 0;
    switch (k.type()) {
    case pugi::node_comment: davor = 4; break;
    case pugi::node_cdata: davor = 9; break;
    case pugi::node_pi: davor = 3 + static_cast<qint64>(std::strlen(k.name())); break;
    default: return -1;
    }
    const auto n = static_cast<qint64>(std::strlen(k.value()));
    return n < Vorrat::Weit ? -1 : davor + n;
}

// A node's own markup as an answer writes it (an element's start tag: each value in double
// quotes, a double quote in it as "&quot;"), without an element's children and end tag.
qint64 Geschrieben(pugi::xml_node k)
{
    const auto n = [](const char* s) { return static_cast<qint64>(std::strlen(s)); };
    switch (k.type()) {
    case pugi::node_element:
    case pugi::node_declaration: {
        // "<" name ">", "<" name "/>", "<?" name "?>"
        qint64 g = n(k.name()) + (k.type() == pugi::node_declaration ? 4 : k.first_child() ? 2 : 3);
        for (pugi::xml_attribute a = k.first_attribute(); a; a = a.next_attribute()) {
            const std::string_view wert = a.value();
            g += n(a.name()) + static_cast<qint64>(wert.size()) + 4 + 5 * std::count(wert.begin(), wert.end(), '"');
        }
        return g;
    }
    case pugi::node_pcdata: return n(k.value());
    case pugi::node_comment: return n(k.value()) + 7;
    case pugi::node_cdata: return n(k.value()) + 12;
    case pugi::node_pi: return n(k.name()) + n(k.value()) + 5;
    default: return n(k.value()) + 11;
    }
}

// Where a node's markup begins in the buffer it was parsed from in place; -1 when it is not from
// there.
qint64 Markupanfang(pugi::xml_node k, std::string_view puffer)
{
    const auto von = [&](const char* p, qint64 davor) {
        const auto a = reinterpret_cast<uintptr_t>(puffer.data());
        const auto q = reinterpret_cast<uintptr_t>(p);
        return !puffer.empty() && q >= a + uintptr_t(davor) && q <= a + puffer.size() ? qint64(q - a) - davor : -1;
    };
    switch (k.type()) {
    case pugi::node_element: return von(k.name(), 1);
    case pugi::node_pcdata: return von(k.value(), 0);
    case pugi::node_comment: return von(k.value(), 4);
    case pugi::node_cdata: return von(k.value(), 9);
    case pugi::node_pi:
    case pugi::node_declaration: return von(k.name(), 2);
    default: return von(k.value(), 10);
    }
}

// The first node of a document that a reader of XML does not take in one piece, or after which it
// would hold more than it takes (as the document was parsed in place from puffer, when it was, and
// as an answer writes it), or the first name longer than the reader here takes; stelle: where it
// begins (in puffer, when it is from there).
struct Überlänge {
    enum Art { Keine, Name, Text, Gehalten } art = Keine;
    const char* stelle = nullptr;
};
Überlänge ErsteÜberlänge(pugi::xml_node dokument, std::string_view puffer)
{
    Überlänge r;
    const auto name = [&](const char* n) {
        if (Namenszeichen(n) > XmlWohlgeformt::MaxNamenzeichen)
            r = {Überlänge::Name, n};
        return r.art == Überlänge::Keine;
    };
    // What a reader holds, of the file and of an answer. The node before the one visited: where it
    // begins, its own markup as written, and where a long text in it lets go.
    Vorrat datei;
    Vorrat antwort;
    qint64 voriger = puffer.empty() ? -1 : 0;
    qint64 vorigerUmfang = 0;
    qint64 vorigesLoslassen = -1;
    std::vector<std::pair<int, qint64>> offen;  // elements with children: depth, their end tag's bytes
    const auto prüfe = [&] {
        if (datei.gehalten > XML_Tools::MaxGehaltenbytes || antwort.gehalten > XML_Tools::MaxGehaltenbytes)
            r = {Überlänge::Gehalten, voriger >= 0 ? puffer.data() + voriger : nullptr};
    };
    const auto bis = [&](qint64 anfang, int tiefe) {
        qint64 endtags = 0;
        for (; !offen.empty() && offen.back().first >= tiefe; offen.pop_back())
            endtags += offen.back().second;
        const qint64 geschrieben = vorigerUmfang + endtags;
        antwort.weiter(geschrieben, vorigesLoslassen < 0 ? -1 : geschrieben - vorigesLoslassen);
        if (voriger >= 0 && anfang >= voriger) {
            const qint64 stück = anfang - voriger;
            datei.weiter(stück, vorigesLoslassen < 0 ? -1 : std::max<qint64>(0, stück - vorigesLoslassen));
        }
        prüfe();
        return r.art == Überlänge::Keine;
    };
    // A text's pieces before its last: as long in the file as in an answer.
    const auto textstück = [&](qint64 n, bool lauf) {
        const qint64 danach = lauf && n >= Vorrat::Weit ? 0 : -1;
        antwort.weiter(n, danach);
        if (voriger >= 0)
            datei.weiter(n, danach);
        prüfe();
        if (voriger >= 0)
            voriger += n;
        return r.art == Überlänge::Keine;
    };
    // libxml2 joins CDATA sections that follow each other with nothing between into one text, and
    // so texts an answer writes side by side once a node between them was removed.
    struct Lauf {
        pugi::xml_node voriger, anfang;
        qint64 roh = 0;
        qint64 gelesen = -1;  // as a reader counts it; -1 while the bytes as written are few enough
    };
    Lauf cdata, text;
    // k joins the run of its kind when it follows the run's last node; verweise: references count
    // as the characters they stand for.
    const auto laufen = [&](Lauf& l, pugi::xml_node k, bool verweise) {
        if (!l.voriger || k.previous_sibling() != l.voriger)
            l = {k, k};
        l.voriger = k;
        l.roh += static_cast<qint64>(std::strlen(k.value()));
        if (l.gelesen >= 0) {
            l.gelesen += Leselänge(k.value(), verweise);
        } else if (l.roh > XML_Tools::MaxTextbytes) {
            l.gelesen = 0;
            for (pugi::xml_node t = l.anfang;; t = t.next_sibling()) {
                l.gelesen += Leselänge(t.value(), verweise);
                if (t == k)
                    break;
            }
        }
        if (l.gelesen > XML_Tools::MaxTextbytes)
            r = {Überlänge::Text, l.anfang.value()};
    };
    XmlDurchlaufe(dokument, [&](pugi::xml_node k, int tiefe) {
        const char* wert = k.value();
        switch (k.type()) {
        case pugi::node_cdata:
            laufen(cdata, k, false);
            break;
        case pugi::node_pcdata:
            laufen(text, k, true);
            break;
        case pugi::node_comment:
            if (std::strlen(wert) > XML_Tools::MaxTextbytes && Leselänge(wert, false) > XML_Tools::MaxTextbytes)
                r = {Überlänge::Text, wert};
            break;
        case pugi::node_pi:
            if (name(k.name()) && std::strlen(wert) > XML_Tools::MaxTextbytes && Leselänge(wert, false) > XML_Tools::MaxTextbytes)
                r = {Überlänge::Text, k.name()};
            break;
        case pugi::node_element:
            if (!name(k.name()))
                return false;
            for (pugi::xml_attribute a = k.first_attribute(); a; a = a.next_attribute())
                if (!name(a.name()))
                    return false;
            break;
        default: break;
        }
        const qint64 anfang = Markupanfang(k, puffer);
        if (r.art != Überlänge::Keine || !bis(anfang, tiefe))
            return false;
        voriger = anfang;
        vorigerUmfang = Geschrieben(k);
        vorigesLoslassen = Loslassen(k);
        if (k.type() == pugi::node_pcdata) {
            const std::string_view t = wert;
            size_t a = 0;
            for (size_t e; (e = t.find('&', a)) != std::string_view::npos;) {
                const size_t ende = std::min(t.find(';', e), t.size() - 1);
                if ((e > a && !textstück(static_cast<qint64>(e - a), true)) || !textstück(static_cast<qint64>(ende + 1 - e), false))
                    return false;
                a = ende + 1;
            }
            vorigerUmfang = static_cast<qint64>(t.size() - a);
            vorigesLoslassen = vorigerUmfang >= Vorrat::Weit ? vorigerUmfang : -1;
        }
        if (k.type() == pugi::node_element && k.first_child())
            offen.emplace_back(tiefe, static_cast<qint64>(std::strlen(k.name())) + 3);
        return true;
    });
    if (r.art == Überlänge::Keine)
        bis(static_cast<qint64>(puffer.size()), 0);
    return r;
}

// A large number as the German texts write it: "10.000.000".
QString Tausender(qint64 n)
{
    return QLocale(QLocale::German).toString(n);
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

namespace {
constexpr qsizetype Kennungsblock = qsizetype(1) << 16;
}

void XML_Tools::Inhaltskennung::block(const char* daten, qsizetype größe)
{
    const size_t saat = QHashSeed::globalSeed();
    m_a = qHashMulti(saat, m_a, qHashBits(daten, size_t(größe), saat));
    m_b = qHashMulti(~saat, m_b, qHashBits(daten, size_t(größe), ~saat));
}

void XML_Tools::Inhaltskennung::addData(const char* daten, qsizetype größe)
{
    m_größe += größe;
    if (!m_rest.isEmpty()) {
        const qsizetype n = std::min(größe, Kennungsblock - m_rest.size());
        m_rest.append(daten, n);
        daten += n;
        größe -= n;
        if (m_rest.size() < Kennungsblock)
            return;
        block(m_rest.constData(), m_rest.size());
        m_rest.clear();
    }
    for (; größe >= Kennungsblock; daten += Kennungsblock, größe -= Kennungsblock)
        block(daten, Kennungsblock);
    m_rest.append(daten, größe);
}

QByteArray XML_Tools::Inhaltskennung::result()
{
    if (!m_rest.isEmpty())
        block(m_rest.constData(), m_rest.size());
    m_rest.clear();
    QByteArray aus;
    for (const quint64 w : {quint64(m_größe), quint64(m_a), quint64(m_b)})
        aus.append(reinterpret_cast<const char*>(&w), sizeof w);
    return aus;
}

QByteArray XML_Tools::Inhaltskennung::Von(const QByteArray& daten)
{
    Inhaltskennung k;
    k.addData(daten);
    return k.result();
}

int32_t XML_Tools::LoadXMLDocument(const QString& pfad)
{
    Zurücksetzen();
    m_kontextPfad.clear();
    m_basisPfad.clear();
    Entladen();
    m_gelesen = {};
    QByteArray roh;
    QString grund;
    Dateikennung datei;
    const Fremdlesen gelesen = LeseFremdeDatei(pfad, MaxDateigroesse, roh, &grund, &datei);
    if (gelesen == Fremdlesen::ZuGroß)
        return scheitern(Text(3171, {grund, pfad}), 0);
    if (gelesen != Fremdlesen::Gelesen)
        return scheitern(Text(3171, {grund, pfad}), 0);
    // The file is read once here; a host that rewrote it in place since the first load gets no
    // answer built from what it holds now.
    QByteArray inhalt = Inhaltskennung::Von(roh);
    if (m_gebunden.gültig() && (datei != m_gebunden || (!m_gebundenerInhalt.isEmpty() && inhalt != m_gebundenerInhalt)))
        return scheitern(Text(3409, {QDir::toNativeSeparators(pfad)}), 0);
    if (laden(std::move(roh), pfad) != 0)
        return m_errorCode;
    m_dateiname = pfad;
    m_gelesen = datei;
    m_inhalt = std::move(inhalt);
    return m_errorCode;
}

int32_t XML_Tools::laden(QByteArray roh, const QString& pfad)
{
    const qint64 dateigröße = roh.size();
    QByteArray kodierung;
    bool bom = false;
    QString fehler;
    // Every refusal names the file.
    const QString datei = QDir::toNativeSeparators(pfad);
    const auto abweisen = [&](const QString& grund, int32_t zeile) {
        m_ladegrund = grund;
        return scheitern(Text(3993, {grund, datei}), zeile);
    };
    const auto nichtWohlgeformt = [&](const XmlWohlgeformt::Befund& b) {
        m_ladegrund = b.grund;
        return scheitern(Text(3973, {VbVariant(b.zeile), b.grund, datei}), b.zeile);
    };
    // The decoded text is parsed in place and stays as the document's store; a UTF-8 file is
    // not copied.
    if (qint64 zeile = 1; !XmlKodierung::NachUtf8(roh, m_puffer, kodierung, bom, fehler, &zeile))
        return abweisen(fehler, static_cast<int32_t>(std::min<qint64>(zeile, INT32_MAX)));
    roh = QByteArray();  // shared with the buffer, or no longer needed
    // A reader takes one byte order mark; a second one is content before the document.
    if (m_puffer.startsWith("\xEF\xBB\xBF"))
        return nichtWohlgeformt({1, Text(3996)});
    // The buffer the parser works in, so that places in the parsed document lie in this text (a
    // text the caller still holds is copied here, once).
    const std::string_view text(m_puffer.data(), static_cast<size_t>(m_puffer.size()));
    // The exchange file declares nothing: a document type with more than a name and an external
    // identifier is refused before anything is counted or parsed, however large its declarations.
    // Nor can a reader meet one further on: it would read its declarations.
    const auto zeileBis = [&](size_t stelle) {
        return static_cast<int32_t>(std::min<qint64>(XmlZeilenenden(text.substr(0, stelle)) + 1, INT32_MAX));
    };
    const Vorabtyp d = DoctypeVorab(text);
    if (d.zuLang) {
        const int32_t zeile = zeileBis(d.stelle);
        return scheitern(Text(3974, {VbVariant(zeile), VbVariant(XmlWohlgeformt::MaxNamenzeichen),
                                     VbVariant(XmlWohlgeformt::MaxBezeichnerbytes), datei}),
                         zeile);
    }
    if (d.mehr) {
        const int32_t zeile = zeileBis(d.stelle);
        return scheitern(Text(3971, {VbVariant(zeile), datei}), zeile);
    }
    if (const size_t weiterer = WeitererDoctype(text, d.ende); weiterer != std::string_view::npos) {
        const int32_t zeile = zeileBis(weiterer);
        return scheitern(Text(3972, {VbVariant(zeile), datei}), zeile);
    }
    // What the parser builds is bounded before it runs. The line feeds are marked on the way,
    // for the lines of later errors.
    m_zeilen.assign(static_cast<size_t>(m_puffer.size()) / 64 + 1, 0);
    const XmlVorzählung vorher = XmlVorzählen(text, m_zeilen.data());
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
    if (const XmlKodierung::Fehlstelle f = XmlKodierung::ErsteFehlstelle(text); f.stelle >= 0) {
        const int32_t zeile = Zeile(f.stelle);
        if (f.kaputt)
            return abweisen(Text(3801, {VbVariant(zeile)}), zeile);
        return abweisen(Text(3802, {VbVariant(zeile), Zeichennummer(f.zeichen)}), zeile);
    }
    // What a conforming reader finds wrong with the file; told when none of the program's own
    // checks below names a more particular reason.
    // The document type was checked above: a name and an external identifier that is not read.
    // The reader, which would take an "&" in a system literal for a reference, is given its name.
    const XmlWohlgeformt::Befund wohlgeformt = XmlWohlgeformt::Pruefe(
        m_puffer, static_cast<qsizetype>(d.nachName), static_cast<qsizetype>(d.stelle == std::string_view::npos ? 0 : d.ende - 1));
    QByteArray deklaration;
    if (m_puffer.startsWith("<?xml")) {
        if (const qsizetype ende = m_puffer.indexOf("?>"); ende >= 0 && ende < 4096)
            deklaration = m_puffer.left(ende + 2);
    }
    // Texts and attribute values stay as the file wrote them, references included: a save writes
    // back unchanged what the program did not change. Reading resolves the references
    // (KnotenText). Nothing is fetched: the parser knows no DTDs. Line ends and white space stay
    // as they stand.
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
    if (!r) {
        if (wohlgeformt)
            return nichtWohlgeformt(wohlgeformt);
        const int32_t zeile = Zeile(r.offset);
        const int grund = Parsergrund(r.status);
        return nichtWohlgeformt({zeile, grund ? Text(grund) : XmlWohlgeformt::AnDerStelle(m_puffer, r.offset + 1)});
    }
    // What the parser made is counted as well.
    if (const qint64 baum = XmlBaumumfang(m_dokument); baum > höchstensBaum)
        return zuGroß(baum);
    // The white space between the nodes beside the root element and at the end, written back by
    // a save.
    QList<QByteArray> lücken;
    QByteArray ende;
    bool erster = true;
    for (pugi::xml_node k = m_dokument.first_child(); k; k = k.next_sibling()) {
        if (k.type() == pugi::node_pcdata) {
            ende += k.value();
            continue;
        }
        if (!erster)
            lücken << ende;
        erster = false;
        ende.clear();
    }
    if (const auto [grund, stelle] = AusserhalbDerWurzel(m_dokument); grund)
        return nichtWohlgeformt({Zeile(stelle), Text(grund)});
    // A file nested absurdly deep is no exchange file: refused like one that does not parse.
    int32_t zuTief = 0;
    XmlDurchlaufe(m_dokument, [&](pugi::xml_node k, int tiefe) {
        if (tiefe <= MaxTiefe || k.type() != pugi::node_element)
            return true;
        zuTief = Zeile(k.offset_debug());
        return false;
    });
    if (zuTief > 0)
        return abweisen(Text(3994, {VbVariant(zuTief), VbVariant(MaxTiefe)}), zuTief);
    // The document type the parser read: at most one, before the root element, a name and an
    // external identifier only.
    bool doctype = false;
    bool wurzel = false;
    for (pugi::xml_node k = m_dokument.first_child(); k; k = k.next_sibling()) {
        wurzel = wurzel || k.type() == pugi::node_element;
        if (k.type() != pugi::node_doctype)
            continue;
        const int32_t zeile = Zeile(k.offset_debug());
        if (doctype || wurzel)
            return scheitern(Text(3972, {VbVariant(zeile), datei}), zeile);
        if (!NurNameUndBezeichner(k.value()))
            return scheitern(Text(3971, {VbVariant(zeile), datei}), zeile);
        doctype = true;
    }
    // Every reference in texts and attribute values is checked as an XML reader resolves it: a
    // character XML does not allow makes no XML document, nor does a reference no reader
    // resolves; an answer would carry it.
    if (const auto [verweis, stelle] = ErsterVerweisfehler(m_dokument); verweis) {
        const int32_t zeile = Zeile(stelle - m_puffer.constData());
        const QString auszug = QString::fromUtf8(verweis.text.data(), static_cast<qsizetype>(verweis.text.size()));
        using A = XmlVerweise::Fehlerart;
        switch (verweis.art) {
        case A::VerbotenesZeichen:
            return abweisen(Text(3802, {VbVariant(zeile), Zeichennummer(verweis.zeichen)}), zeile);
        case A::KeinZeichen: return abweisen(Text(3803, {VbVariant(zeile), auszug}), zeile);
        case A::KeinVerweis: return abweisen(Text(3965, {VbVariant(zeile), auszug}), zeile);
        case A::NichtDeklariert: return abweisen(Text(3962, {VbVariant(zeile), auszug}), zeile);
        case A::Keiner: break;
        }
    }
    // What a reader takes in one piece, and names as long as the reader here reads them.
    if (const Überlänge ü = ErsteÜberlänge(m_dokument, text); ü.art != Überlänge::Keine) {
        const int32_t zeile = Zeile(ü.stelle - m_puffer.constData());
        switch (ü.art) {
        case Überlänge::Name:
            return abweisen(Text(3997, {VbVariant(zeile), VbVariant(XmlWohlgeformt::MaxNamenzeichen)}), zeile);
        case Überlänge::Text: return abweisen(Text(3998, {VbVariant(zeile), Tausender(MaxTextbytes)}), zeile);
        case Überlänge::Gehalten: return abweisen(Text(3999, {VbVariant(zeile), Tausender(MaxGehaltenbytes)}), zeile);
        case Überlänge::Keine: break;
        }
    }
    if (wohlgeformt)
        return nichtWohlgeformt(wohlgeformt);
    m_zeilen = {};
    m_lücken = lücken;
    m_ende = ende;
    m_deklaration = deklaration;
    m_kodierung = kodierung;
    m_bom = bom;
    m_kontext = m_dokument;
    return m_errorCode;
}

void XML_Tools::Verwerfen(const QString& grund)
{
    m_errorCode = 2;
    m_errorDescription = Text(3171, {grund, m_dateiname}) + QStringLiteral("\r\n");
    m_errorLine = 0;
    m_dateiname.clear();
    Entladen();
}

void XML_Tools::Ausgeben(XmlAusgabe& a) const
{
    qsizetype lücke = 0;
    for (pugi::xml_node k = m_dokument.first_child(); k; k = k.next_sibling()) {
        if (k != m_dokument.first_child() && lücke < m_lücken.size()) {
            const QByteArray& l = m_lücken.at(lücke++);
            a.Text(std::string_view(l.constData(), static_cast<size_t>(l.size())));
        }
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
    // An answer no reader parses is not written, and the file stays as it was.
    if (const QString grund = Unlesbar(ziel); !grund.isEmpty()) {
        m_errorCode = 4;
        m_errorDescription = Text(3968, {grund});
        return m_errorCode;
    }
    // Written as it is serialised; a failed write leaves the old file as it was.
    Dateischreiber datei(ziel);
    datei.erwarteGröße(umfang.bytes);
    if (ziel == m_dateiname && m_gelesen.gültig())
        datei.erwarteDatei(m_gelesen);
    bool ok = datei.öffnen();
    Inhaltskennung geschrieben;
    if (ok) {
        XmlAusgabe a(m_kodierung, m_bom, &datei);
        a.inhalt = &geschrieben;
        Ausgeben(a);
        ok = a.Ende() && datei.abschließen();
    }
    if (!ok) {
        datei.verwerfen();
        m_errorCode = 4;
        m_errorDescription = datei.fehler();
    } else if (ziel == m_dateiname) {
        m_gelesen = datei.geschrieben();  // the loaded document is now in this file
        m_inhalt = geschrieben.result();
    }
    return m_errorCode;
}

// The load checked what the file held, and the program escapes what it sets; what else stands in
// a text or value now is checked as the load checks it, in one walk. Only when that finds a fault
// is the answer read back, to name it with its line.
QString XML_Tools::Unlesbar(const QString& ziel) const
{
    // A document without its root element (one whose load failed) makes no XML document either.
    bool unlesbar = !m_dokument.document_element();
    const char* fehlerhaft = "";
    XmlDurchlaufe(m_dokument, [&](pugi::xml_node k, int) {
        const auto lesbar = [&](const char* wert) {
            const std::string_view w(wert);
            if (w.find('<') == std::string_view::npos && XmlKodierung::ErsteFehlstelle(w).stelle < 0
                && !XmlVerweise::Prüfe(w) && (qint64(w.size()) <= MaxTextbytes || Leselänge(w, true) <= MaxTextbytes))
                return true;
            unlesbar = true;
            fehlerhaft = wert;
            return false;
        };
        if (k.type() == pugi::node_pcdata)
            return lesbar(k.value());
        if (k.type() == pugi::node_element)
            for (pugi::xml_attribute a = k.first_attribute(); a; a = a.next_attribute())
                if (!lesbar(a.value()))
                    return false;
        return true;
    });
    // Nor what a reader takes in one piece or holds at once, once nodes were removed or added.
    unlesbar = unlesbar || ErsteÜberlänge(m_dokument, {}).art != Überlänge::Keine;
    if (!unlesbar)
        return {};
    QByteArray antwort;
    {
        Speicherpuffer puffer(&antwort);
        XmlAusgabe a(m_kodierung, m_bom, &puffer);
        Ausgeben(a);
        a.Ende();
    }
    XML_Tools zurück;
    if (zurück.laden(antwort, ziel) != 0)
        return (zurück.m_ladegrund.isEmpty() ? zurück.Error_Description().trimmed() : zurück.m_ladegrund)
               + QStringLiteral(" (Zeile %1)").arg(zurück.ErrorLine());
    return QStringLiteral("\"%1\"").arg(QString::fromUtf8(fehlerhaft).left(16));
}
