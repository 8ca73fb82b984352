#include "exchange/XML_Tools.h"

#include "base/AllgFunktionen.h"
#include "base/Dateileser.h"
#include "base/Dateischreiber.h"
#include "base/Programmzustand.h"

#include <QBuffer>
#include <QFile>
#include <QHash>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

const QString KeinStartknoten = QStringLiteral("No opened document or partial document");
const QString UngueltigerPfad = QStringLiteral("Invalid Location Path");
const QString KeinElement = QStringLiteral("The selected node is not an element");

QString Text(int id, const QList<VbVariant>& werte = {})
{
    return FormatText(LadeText(zustand().Sprachoffset + id), werte);
}

QByteArray Utf8(const QString& s)
{
    return s.toUtf8();
}

QString AusUtf8(const char* s)
{
    return QString::fromUtf8(s);
}

// An XML name as the DOM accepts it for a new element.
void PruefeName(const QString& name)
{
    bool gut = !name.isEmpty() && (name.at(0).isLetter() || name.at(0) == QLatin1Char('_'));
    for (QChar c : name) {
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('.')
              || c == QLatin1Char(':')))
            gut = false;
    }
    if (!gut)
        throw std::invalid_argument("Invalid element name: " + name.toStdString());
}

// Text as it stands between tags: the document keeps texts as the file wrote them (see
// LoadXMLDocument), so a text the program sets is escaped here.
QByteArray Maskiert(const QString& text)
{
    QByteArray r;
    r.reserve(text.size());
    for (const char c : text.toUtf8()) {
        switch (c) {
        case '&': r += "&amp;"; break;
        case '<': r += "&lt;"; break;
        case '>': r += "&gt;"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r')
                r += "&#" + QByteArray::number(static_cast<unsigned char>(c)) + ';';
            else
                r += c;
        }
    }
    return r;
}

// Calls teil(literal) for plain text and referenz(name, whole) for every "&name;" of a text as
// the file wrote it (UTF-16 or UTF-8).
template <class C, class L, class R>
void Zerlege(std::basic_string_view<C> roh, L teil, R referenz)
{
    size_t i = 0;
    while (i < roh.size()) {
        const size_t und = roh.find(C('&'), i);
        const size_t ende = und == roh.npos ? und : roh.find(C(';'), und + 1);
        if (ende == roh.npos) {
            teil(roh.substr(i));
            return;
        }
        if (und > i)
            teil(roh.substr(i, und - i));
        referenz(roh.substr(und + 1, ende - und - 1), roh.substr(und, ende - und + 1));
        i = ende + 1;
    }
}

const QHash<QString, QString>& Vordefiniert()
{
    static const QHash<QString, QString> v = {{QStringLiteral("lt"), QStringLiteral("<")},
                                              {QStringLiteral("gt"), QStringLiteral(">")},
                                              {QStringLiteral("amp"), QStringLiteral("&")},
                                              {QStringLiteral("apos"), QStringLiteral("'")},
                                              {QStringLiteral("quot"), QStringLiteral("\"")}};
    return v;
}

// A character reference ("#228", "#xE4"); false when it names no character.
bool Zeichenreferenz(QStringView name, QString& r)
{
    if (!name.startsWith(u'#'))
        return false;
    const bool hex = name.startsWith(u"#x");
    bool ok = false;
    const uint z = name.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
    ok = ok && z > 0 && z <= 0x10FFFF && !(z >= 0xD800 && z <= 0xDFFF);
    if (ok)
        r = QString::fromUcs4(reinterpret_cast<const char32_t*>(&z), 1);
    return ok;
}

thread_local XmlArbeit arbeit;

// Entities nest at most this deep; a deeper reference stays as it stands.
constexpr int MaxEntitaetTiefe = 8;

bool Vordefiniert(std::string_view name)
{
    return name == "lt" || name == "gt" || name == "amp" || name == "apos" || name == "quot";
}

QString Utf8Text(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Resolves the references of a text as the file wrote it: character references, the five
// predefined entities and the internal entities; an unknown reference stays as it stands.
// vorrat bounds the work (resolutions and characters) of one call.
QString Aufgeloest(QStringView roh, const XmlEntitaeten& entitäten, int tiefe, qsizetype& vorrat)
{
    QString r;
    const auto sicht = [](std::u16string_view t) { return QStringView(t.data(), static_cast<qsizetype>(t.size())); };
    Zerlege(
        std::u16string_view(roh.utf16(), static_cast<size_t>(roh.size())), [&](std::u16string_view t) { r += sicht(t); },
        [&](std::u16string_view name16, std::u16string_view ganz16) {
            const QStringView name = sicht(name16);
            const QStringView ganz = sicht(ganz16);
            QString z;
            if (Zeichenreferenz(name, z)) {
                r += z;
                return;
            }
            if (const auto v = Vordefiniert().constFind(name.toString()); v != Vordefiniert().constEnd()) {
                r += *v;
                return;
            }
            const QByteArray n = name.toUtf8();
            const auto e = entitäten.Wert(std::string_view(n.constData(), static_cast<size_t>(n.size())));
            if (e && tiefe < MaxEntitaetTiefe && vorrat > 0) {
                const QString wert = Aufgeloest(Utf8Text(*e), entitäten, tiefe + 1, --vorrat);
                vorrat -= wert.size();
                r += wert;
            } else {
                r += ganz;
            }
        });
    return r;
}

// The document type's text (UTF-8, in the document), empty when there is none.
std::string_view Doctype(pugi::xml_node n)
{
    for (pugi::xml_node k = n.root().first_child(); k; k = k.next_sibling())
        if (k.type() == pugi::node_doctype)
            return k.value();
    return {};
}

int64_t Summe(int64_t a, int64_t b)
{
    constexpr int64_t Decke = int64_t(1) << 50;
    return std::min(a + b, Decke);
}

// Visits every node below start in document order without recursion, so that no nesting depth
// can exhaust the stack; besuche(node, depth) returns false to stop. Depth 1: children of start.
template <class F>
void Durchlaufe(pugi::xml_node start, F besuche)
{
    pugi::xml_node k = start.first_child();
    int tiefe = 1;
    while (k) {
        if (!besuche(k, tiefe))
            return;
        if (const pugi::xml_node kind = k.first_child()) {
            k = kind;
            ++tiefe;
            continue;
        }
        while (k != start && !k.next_sibling()) {
            k = k.parent();
            --tiefe;
        }
        if (k == start)
            return;
        k = k.next_sibling();
    }
}

// Code points 0x80..0x9F of code page 1252 (the unassigned ones keep their own value).
constexpr std::array<char16_t, 32> Cp1252Hoch = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
// The eight places where ISO-8859-15 differs from ISO-8859-1.
constexpr std::array<std::pair<unsigned char, char16_t>, 8> Latin9 = {{{0xA4, 0x20AC},
                                                                       {0xA6, 0x0160},
                                                                       {0xA8, 0x0161},
                                                                       {0xB4, 0x017D},
                                                                       {0xB8, 0x017E},
                                                                       {0xBC, 0x0152},
                                                                       {0xBD, 0x0153},
                                                                       {0xBE, 0x0178}}};

enum class Einbyte { Keine, Latin1, Latin9, Cp1252 };

Einbyte EinbyteArt(const QByteArray& name)
{
    if (name == "ISO-8859-1" || name == "ISO8859-1" || name == "ISO_8859-1" || name == "LATIN1"
        || name == "LATIN-1" || name == "US-ASCII" || name == "ASCII")
        return Einbyte::Latin1;
    if (name == "ISO-8859-15" || name == "ISO8859-15" || name == "ISO_8859-15" || name == "LATIN-9"
        || name == "LATIN9")
        return Einbyte::Latin9;
    if (name == "WINDOWS-1252" || name == "CP1252" || name == "CP-1252")
        return Einbyte::Cp1252;
    return Einbyte::Keine;
}

char32_t EinbyteZeichen(unsigned char b, Einbyte art)
{
    if (art == Einbyte::Cp1252 && b >= 0x80 && b <= 0x9F)
        return Cp1252Hoch[b - 0x80];
    if (art == Einbyte::Latin9) {
        for (const auto& [byte, zeichen] : Latin9) {
            if (byte == b)
                return zeichen;
        }
    }
    return b;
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

// "&#N;" for a character, without building strings on the way.
QByteArrayView Zeichenverweis(char32_t z)
{
    thread_local char puffer[16] = "&#";
    const auto [ende, fehler] = std::to_chars(puffer + 2, puffer + sizeof puffer - 1, static_cast<uint32_t>(z));
    *ende = ';';
    return QByteArrayView(puffer, ende + 1 - puffer);
}

// The byte of a character in a single-byte encoding, -1 when the encoding lacks it; a few
// comparisons, whatever the character.
int EinbyteByte(char32_t z, Einbyte art)
{
    if (z < 0x80)
        return static_cast<int>(z);
    if (art == Einbyte::Latin9) {
        for (const auto& [byte, zeichen] : Latin9) {
            if (zeichen == z)
                return byte;
            if (byte == z)
                return -1;  // the Latin-1 character this byte no longer stands for
        }
    } else if (art == Einbyte::Cp1252 && (z < 0xA0 || z > 0xFF)) {
        for (size_t i = 0; i < Cp1252Hoch.size(); ++i) {
            if (Cp1252Hoch[i] == z)
                return static_cast<int>(0x80 + i);
        }
        return -1;
    }
    return z < 0x100 ? static_cast<int>(z) : -1;
}

}  // namespace

// Writes UTF-8 text in the encoding of a file to a device, or only counts it: the bytes written
// and the markups and assignments of the text. A character the encoding lacks is written as a
// character reference.
class XmlAusgabe {
public:
    // ziel nullptr: count only. mitBom: the byte order mark first, as the file had it.
    XmlAusgabe(const QByteArray& kodierung, bool bom, QIODevice* ziel, bool mitBom = true)
        : m_ziel(ziel)
    {
        if (kodierung.startsWith("UTF-16"))
            m_art = kodierung == "UTF-16LE" ? Art::Utf16le : Art::Utf16be;
        else if (!kodierung.isEmpty())
            m_art = Art::Einbyte, m_einbyte = EinbyteArt(kodierung);
        if (m_ziel)
            m_puffer.reserve(Puffergröße + 16);
        if (!mitBom || !bom)
            return;
        if (m_art == Art::Utf8)
            bytes("\xEF\xBB\xBF", 3);
        else if (m_art == Art::Utf16le)
            bytes("\xFF\xFE", 2);
        else if (m_art == Art::Utf16be)
            bytes("\xFE\xFF", 2);
    }

    void text(std::string_view s)
    {
        umfang.marken += std::count(s.begin(), s.end(), '<');
        umfang.zuweisungen += std::count(s.begin(), s.end(), '=');
        if (m_art == Art::Utf8) {
            bytes(s.data(), s.size());
            return;
        }
        for (const char c : s)
            utf8Byte(static_cast<unsigned char>(c));
    }

    // Writes what is left; false when writing to the device failed.
    bool ende()
    {
        if (m_offen > 0)
            zeichen(0xFFFD);
        m_offen = 0;
        leeren();
        return !m_fehler;
    }

    XML_Tools::Umfang umfang;

private:
    enum class Art { Utf8, Utf16le, Utf16be, Einbyte };
    static constexpr qsizetype Puffergröße = 64 * 1024;

    void bytes(const char* d, size_t n)
    {
        umfang.bytes += static_cast<qint64>(n);
        if (!m_ziel)
            return;
        m_puffer.append(d, static_cast<qsizetype>(n));
        if (m_puffer.size() >= Puffergröße)
            leeren();
    }
    void byte(char b) { bytes(&b, 1); }
    void leeren()
    {
        if (!m_ziel || m_puffer.isEmpty())
            return;
        if (!m_fehler && m_ziel->write(m_puffer) != m_puffer.size())
            m_fehler = true;
        m_puffer.clear();
    }

    // Decodes UTF-8 byte by byte; a broken sequence gives U+FFFD.
    void utf8Byte(unsigned char b)
    {
        if (m_offen > 0) {
            if ((b & 0xC0) == 0x80) {
                m_zeichen = (m_zeichen << 6) | (b & 0x3F);
                if (--m_offen == 0) {
                    const bool kurz = (m_länge == 2 && m_zeichen < 0x80) || (m_länge == 3 && m_zeichen < 0x800)
                                      || (m_länge == 4 && m_zeichen < 0x10000);
                    const bool ungültig = kurz || m_zeichen > 0x10FFFF || (m_zeichen >= 0xD800 && m_zeichen <= 0xDFFF);
                    zeichen(ungültig ? 0xFFFD : m_zeichen);
                }
                return;
            }
            m_offen = 0;
            zeichen(0xFFFD);
        }
        if (b < 0x80)
            zeichen(b);
        else if (b >= 0xC2 && b <= 0xDF)
            m_zeichen = b & 0x1F, m_offen = 1, m_länge = 2;
        else if (b >= 0xE0 && b <= 0xEF)
            m_zeichen = b & 0x0F, m_offen = 2, m_länge = 3;
        else if (b >= 0xF0 && b <= 0xF4)
            m_zeichen = b & 0x07, m_offen = 3, m_länge = 4;
        else
            zeichen(0xFFFD);
    }

    void einheit(char16_t u)
    {
        const char hi = static_cast<char>(u >> 8);
        const char lo = static_cast<char>(u & 0xFF);
        const char paar[2] = {m_art == Art::Utf16le ? lo : hi, m_art == Art::Utf16le ? hi : lo};
        bytes(paar, 2);
    }

    void zeichen(char32_t z)
    {
        if (m_art == Art::Einbyte) {
            const int b = EinbyteByte(z, m_einbyte);
            if (b >= 0) {
                byte(static_cast<char>(b));
            } else {
                const QByteArrayView v = Zeichenverweis(z);
                bytes(v.data(), static_cast<size_t>(v.size()));
            }
            return;
        }
        if (z >= 0x10000) {
            einheit(static_cast<char16_t>(0xD800 + ((z - 0x10000) >> 10)));
            einheit(static_cast<char16_t>(0xDC00 + ((z - 0x10000) & 0x3FF)));
        } else {
            einheit(static_cast<char16_t>(z));
        }
    }

    QIODevice* m_ziel;
    Art m_art = Art::Utf8;
    Einbyte m_einbyte = Einbyte::Keine;
    QByteArray m_puffer;
    bool m_fehler = false;
    char32_t m_zeichen = 0;
    int m_offen = 0;
    int m_länge = 0;
};

namespace XmlKodierung {

QByteArray Deklariert(const QByteArray& roh)
{
    if (!roh.startsWith("<?xml"))
        return {};
    const qsizetype ende = roh.indexOf("?>");
    const QByteArray dekl = roh.left(ende < 0 ? 200 : ende);
    const qsizetype p = dekl.indexOf("encoding");
    if (p < 0)
        return {};
    qsizetype i = p + 8;
    while (i < dekl.size() && (dekl.at(i) == ' ' || dekl.at(i) == '=' || dekl.at(i) == '\t'))
        ++i;
    if (i >= dekl.size() || (dekl.at(i) != '"' && dekl.at(i) != '\''))
        return {};
    const char q = dekl.at(i);
    const qsizetype e = dekl.indexOf(q, i + 1);
    if (e < 0)
        return {};
    return dekl.mid(i + 1, e - i - 1).trimmed().toUpper();
}

namespace {

// Appends a character as UTF-8.
void Utf8Anhängen(char*& p, char32_t z)
{
    if (z < 0x80) {
        *p++ = static_cast<char>(z);
    } else if (z < 0x800) {
        *p++ = static_cast<char>(0xC0 | (z >> 6));
        *p++ = static_cast<char>(0x80 | (z & 0x3F));
    } else if (z < 0x10000) {
        *p++ = static_cast<char>(0xE0 | (z >> 12));
        *p++ = static_cast<char>(0x80 | ((z >> 6) & 0x3F));
        *p++ = static_cast<char>(0x80 | (z & 0x3F));
    } else {
        *p++ = static_cast<char>(0xF0 | (z >> 18));
        *p++ = static_cast<char>(0x80 | ((z >> 12) & 0x3F));
        *p++ = static_cast<char>(0x80 | ((z >> 6) & 0x3F));
        *p++ = static_cast<char>(0x80 | (z & 0x3F));
    }
}

int Utf8Länge(char32_t z)
{
    return z < 0x80 ? 1 : z < 0x800 ? 2 : z < 0x10000 ? 3 : 4;
}

// The characters of UTF-16 text; a lone surrogate gives U+FFFD. besuche(character).
template <class F>
void Utf16Zeichen(const QByteArray& roh, bool le, F besuche)
{
    const auto einheit = [&](qsizetype i) {
        const auto a = static_cast<unsigned char>(roh.at(i));
        const auto b = static_cast<unsigned char>(roh.at(i + 1));
        return static_cast<char32_t>(le ? (b << 8 | a) : (a << 8 | b));
    };
    for (qsizetype i = 2; i + 1 < roh.size(); i += 2) {
        const char32_t u = einheit(i);
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < roh.size()) {
            const char32_t v = einheit(i + 2);
            if (v >= 0xDC00 && v <= 0xDFFF) {
                besuche(0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00));
                i += 2;
                continue;
            }
        }
        besuche(u >= 0xD800 && u <= 0xDFFF ? char32_t(0xFFFD) : u);
    }
}

// Decodes in two passes, the first counting, so that the text is built once at its size.
template <class F>
QByteArray Utf8Aus(F durchlauf)
{
    qsizetype n = 0;
    durchlauf([&](char32_t z) { n += Utf8Länge(z); });
    QByteArray r(n, Qt::Uninitialized);
    char* p = r.data();
    durchlauf([&](char32_t z) { Utf8Anhängen(p, z); });
    return r;
}

}  // namespace

bool NachUtf8(const QByteArray& roh, QByteArray& utf8, QByteArray& kodierung, bool& bom, QString& fehler)
{
    bom = false;
    kodierung.clear();
    if (roh.startsWith("\xEF\xBB\xBF")) {
        bom = true;
        utf8 = roh.mid(3);
        return true;
    }
    if (roh.startsWith("\xFF\xFE") || roh.startsWith("\xFE\xFF")) {
        const bool le = roh.startsWith("\xFF\xFE");
        bom = true;
        kodierung = le ? "UTF-16LE" : "UTF-16BE";
        utf8 = Utf8Aus([&](auto besuche) { Utf16Zeichen(roh, le, besuche); });
        return true;
    }
    const QByteArray name = Deklariert(roh);
    if (name.isEmpty() || name == "UTF-8" || name == "UTF8") {
        utf8 = roh;
        return true;
    }
    const Einbyte art = EinbyteArt(name);
    if (art == Einbyte::Keine) {
        fehler = Text(3176, {QString::fromLatin1(name)}) + QStringLiteral("\r\n");
        return false;
    }
    kodierung = name;
    utf8 = Utf8Aus([&](auto besuche) {
        for (const char c : roh)
            besuche(EinbyteZeichen(static_cast<unsigned char>(c), art));
    });
    return true;
}

QByteArray AusUtf8(const QByteArray& utf8, const QByteArray& kodierung, bool bom)
{
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    XmlAusgabe a(kodierung, bom, &puffer);
    a.text(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
    a.ende();
    return puffer.data();
}

}  // namespace XmlKodierung

// ---------------------------------------------------------------- entities of the document type

namespace {

bool Leer(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Reads the markup of an internal subset one piece at a time.
class Teilmenge {
public:
    explicit Teilmenge(std::string_view t) : m_t(t) {}
    bool Ende() const { return m_i >= m_t.size(); }
    bool Beginnt(std::string_view s) const { return m_t.substr(m_i).starts_with(s); }
    void Weiter(size_t n) { m_i = std::min(m_i + n, m_t.size()); }
    char Zeichen() const { return m_t[m_i]; }
    size_t Stelle() const { return m_i; }
    void LeerUeberspringen()
    {
        while (!Ende() && Leer(Zeichen()))
            ++m_i;
    }
    // Up to and past the text s (or to the end).
    void Bis(std::string_view s)
    {
        const size_t e = m_t.find(s, m_i);
        m_i = e == std::string_view::npos ? m_t.size() : e + s.size();
    }
    // A quoted text, without its quotes; false (nothing read) when no quote stands here.
    bool Zitat(std::string_view& wert)
    {
        if (Ende() || (Zeichen() != '"' && Zeichen() != '\''))
            return false;
        const size_t e = m_t.find(Zeichen(), m_i + 1);
        const size_t bis = e == std::string_view::npos ? m_t.size() : e;
        wert = m_t.substr(m_i + 1, bis - m_i - 1);
        m_i = e == std::string_view::npos ? m_t.size() : e + 1;
        return true;
    }
    std::string_view Name()
    {
        const size_t a = m_i;
        while (!Ende() && !Leer(Zeichen()) && Zeichen() != '"' && Zeichen() != '\'' && Zeichen() != '>'
               && Zeichen() != '%')
            ++m_i;
        return m_t.substr(a, m_i - a);
    }
    // Past the ">" that ends a declaration; quoted texts may hold one.
    void DeklarationsEnde()
    {
        while (!Ende()) {
            std::string_view z;
            if (Zitat(z))
                continue;
            const bool ende = Zeichen() == '>';
            ++m_i;
            if (ende)
                return;
        }
    }

private:
    std::string_view m_t;
    size_t m_i = 0;
};

// Markups, end tags, texts after a markup and assignments of a text; line feeds marked in
// zeilen (one bit per byte) when given.
struct Zeichenzählung {
    qint64 marken = 0;
    qint64 endmarken = 0;
    qint64 texte = 0;
    qint64 zuweisungen = 0;
};

Zeichenzählung Zähle(std::string_view t, uint64_t* zeilen)
{
    Zeichenzählung z;
    const size_t n = t.size();
    z.texte = n > 0 && t[0] != '<';
    for (size_t i = 0; i < n; ++i) {
        switch (t[i]) {
        case '<':
            ++z.marken;
            z.endmarken += i + 1 < n && t[i + 1] == '/';
            break;
        case '>':
            z.texte += i + 1 < n && t[i + 1] != '<';
            break;
        case '=':
            ++z.zuweisungen;
            break;
        case '\n':
            if (zeilen)
                zeilen[i / 64] |= uint64_t(1) << (i % 64);
            break;
        default:
            break;
        }
    }
    return z;
}

// The document type declaration of the prolog, from "<!DOCTYPE" up to its closing ">" (not
// included), read as the entity table reads it; empty when there is none.
std::string_view Doctypebereich(const QByteArray& text)
{
    const std::string_view t(text.constData(), static_cast<size_t>(text.size()));
    size_t i = 0;
    while ((i = t.find('<', i)) != std::string_view::npos) {
        const std::string_view rest = t.substr(i);
        if (rest.starts_with("<!DOCTYPE"))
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
    Teilmenge m(t.substr(i));
    m.Weiter(9);
    while (!m.Ende() && m.Zeichen() != '[' && m.Zeichen() != '>') {
        std::string_view z;
        if (!m.Zitat(z))
            m.Weiter(1);
    }
    if (!m.Ende() && m.Zeichen() == '[') {
        m.Weiter(1);
        while (!m.Ende()) {
            m.LeerUeberspringen();
            if (m.Ende() || m.Zeichen() == ']')
                break;
            if (m.Beginnt("<!--"))
                m.Bis("-->");
            else if (m.Beginnt("<?"))
                m.Bis("?>");
            else if (m.Beginnt("<!"))
                m.DeklarationsEnde();
            else
                m.Weiter(1);
        }
        while (!m.Ende() && m.Zeichen() != '>')
            m.Weiter(1);
    }
    return t.substr(i, m.Stelle());
}

// The UTF-16 code units of UTF-8 text.
int64_t Utf16Länge(std::string_view t)
{
    int64_t n = 0;
    for (const char c : t) {
        const auto b = static_cast<unsigned char>(c);
        n += (b & 0xC0) != 0x80;
        n += b >= 0xF0;
    }
    return n;
}

// The value of a character reference name ("#228", "#xE4") as UTF-16 code units; 0 when it
// names no character.
int Zeichenreferenzlänge(std::string_view name)
{
    if (!name.starts_with('#'))
        return 0;
    QString z;
    return Zeichenreferenz(Utf8Text(name), z) ? static_cast<int>(z.size()) : 0;
}

}  // namespace

XmlArbeit XmlArbeitBisher()
{
    return arbeit;
}

XmlEntitaeten::XmlEntitaeten(std::string_view doctype) : m_text(doctype)
{
    arbeit.deklarationszeichen += static_cast<int64_t>(doctype.size());
    Teilmenge t(doctype);
    // The internal subset begins at the first "[" outside a quoted external id.
    while (!t.Ende() && t.Zeichen() != '[') {
        std::string_view z;
        if (!t.Zitat(z))
            t.Weiter(1);
    }
    t.Weiter(1);
    const auto stelle = [&](std::string_view v) { return static_cast<uint32_t>(v.data() - doctype.data()); };
    while (!t.Ende()) {
        t.LeerUeberspringen();
        if (t.Ende() || t.Zeichen() == ']')
            break;
        if (t.Beginnt("<!--")) {
            t.Bis("-->");
        } else if (t.Beginnt("<?")) {
            t.Bis("?>");
        } else if (t.Beginnt("<!ENTITY")) {
            t.Weiter(8);
            t.LeerUeberspringen();
            const bool parameter = !t.Ende() && t.Zeichen() == '%';
            if (parameter) {
                t.Weiter(1);
                t.LeerUeberspringen();
            }
            const std::string_view name = t.Name();
            t.LeerUeberspringen();
            std::string_view wert;
            const bool intern = t.Zitat(wert);
            t.LeerUeberspringen();
            const bool ganz = !t.Ende() && t.Zeichen() == '>';
            t.DeklarationsEnde();
            if (intern && ganz && !parameter && !name.empty())
                m_einträge.push_back({stelle(name), static_cast<uint32_t>(name.size()), stelle(wert),
                                      static_cast<uint32_t>(wert.size())});
        } else if (t.Beginnt("<!")) {
            t.DeklarationsEnde();
        } else if (t.Zeichen() == '%') {
            t.Bis(";");
        } else {
            t.Weiter(1);
        }
    }
    // The table holds the first declaration of each name; a later one of the same name is never
    // reached.
    size_t größe = 16;
    while (größe < 2 * m_einträge.size())
        größe *= 2;
    m_tabelle.assign(größe, 0);
    for (size_t i = 0; i < m_einträge.size(); ++i) {
        const Eintrag& e = m_einträge[i];
        const std::string_view name = m_text.substr(e.name, e.nameLänge);
        size_t platz = std::hash<std::string_view>()(name) & (größe - 1);
        while (m_tabelle[platz] != 0) {
            const Eintrag& da = m_einträge[m_tabelle[platz] - 1];
            if (m_text.substr(da.name, da.nameLänge) == name)
                break;
            platz = (platz + 1) & (größe - 1);
        }
        if (m_tabelle[platz] == 0)
            m_tabelle[platz] = static_cast<uint32_t>(i + 1);
    }
}

int XmlEntitaeten::finde(std::string_view name) const
{
    if (m_einträge.empty())
        return -1;
    const size_t maske = m_tabelle.size() - 1;
    for (size_t platz = std::hash<std::string_view>()(name) & maske; m_tabelle[platz] != 0;
         platz = (platz + 1) & maske) {
        const Eintrag& e = m_einträge[m_tabelle[platz] - 1];
        if (m_text.substr(e.name, e.nameLänge) == name)
            return static_cast<int>(m_tabelle[platz] - 1);
    }
    return -1;
}

std::optional<std::string_view> XmlEntitaeten::Wert(std::string_view name) const
{
    const int i = finde(name);
    if (i < 0)
        return std::nullopt;
    const Eintrag& e = m_einträge[static_cast<size_t>(i)];
    return m_text.substr(e.wert, e.wertLänge);
}

// A reference to the entity at nesting depth tiefe, counted as Aufgeloest resolves it; each
// entity and depth is counted once, so the count costs no more than the declarations' size.
// Every entity and depth counted is a resolution of the document's total, so once more of them
// than a document may need were counted, the total is certain to exceed it, and counting stops.
XmlEntitaeten::Aufwand XmlEntitaeten::kosten(uint32_t entität, int tiefe) const
{
    const uint64_t schlüssel = uint64_t(entität) * MaxEntitaetTiefe + static_cast<uint64_t>(tiefe);
    if (const auto it = m_gemerkt.find(schlüssel); it != m_gemerkt.end())
        return it->second.a;
    constexpr int64_t Decke = int64_t(1) << 50;
    if (static_cast<int64_t>(m_gemerkt.size()) > XML_Tools::MaxAufloesungen)
        return {Decke, Decke};
    Aufwand a{1, 0};
    int64_t länge = 0;
    const Eintrag& e = m_einträge[entität];
    const std::string_view wert = m_text.substr(e.wert, e.wertLänge);
    arbeit.wertzeichen += static_cast<int64_t>(wert.size());
    bool zuViel = false;
    Zerlege(
        wert, [&](std::string_view t) { länge = Summe(länge, Utf16Länge(t)); },
        [&](std::string_view name, std::string_view ganz) {
            if (const int z = Zeichenreferenzlänge(name)) {
                länge = Summe(länge, z);
            } else if (Vordefiniert(name)) {
                länge = Summe(länge, 1);
            } else if (const int i = finde(name); i >= 0 && tiefe + 1 < MaxEntitaetTiefe && !zuViel) {
                const Aufwand innen = kosten(static_cast<uint32_t>(i), tiefe + 1);
                a.auflösungen = Summe(a.auflösungen, innen.auflösungen);
                a.zeichen = Summe(a.zeichen, innen.zeichen);
                const auto g = m_gemerkt.find(uint64_t(i) * MaxEntitaetTiefe + static_cast<uint64_t>(tiefe + 1));
                if (g == m_gemerkt.end())
                    zuViel = true;
                else
                    länge = Summe(länge, g->second.länge);
            } else {
                länge = Summe(länge, Utf16Länge(ganz));
            }
        });
    if (zuViel)
        return {Decke, Decke};
    a.zeichen = Summe(a.zeichen, länge);
    m_gemerkt[schlüssel] = {a, länge};
    return a;
}

XmlEntitaeten::Aufwand XmlEntitaeten::Kosten(std::string_view roh, int64_t höchstens) const
{
    Aufwand a;
    if (m_einträge.empty())
        return a;
    Zerlege(
        roh, [](std::string_view) {},
        [&](std::string_view name, std::string_view) {
            if (a.auflösungen > höchstens)
                return;
            if (const int i = finde(name); i >= 0) {
                const Aufwand e = kosten(static_cast<uint32_t>(i), 0);
                a.auflösungen = Summe(a.auflösungen, e.auflösungen);
                a.zeichen = Summe(a.zeichen, e.zeichen);
            }
        });
    return a;
}

XML_Tools::XML_Tools() = default;

void XML_Tools::Zurücksetzen()
{
    m_errorCode = 0;
    m_errorDescription.clear();
    m_errorLine = 0;
}

void XML_Tools::Entladen()
{
    m_dokument.reset();
    m_entitäten = XmlEntitaeten();
    m_kontext = pugi::xml_node();
    m_element = pugi::xml_node();
    m_liste = pugi::xpath_node_set();
    m_hatListe = false;
    m_zeilen = {};
    m_puffer = QByteArray();
}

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

int32_t XML_Tools::LoadXMLDocument(const QString& pfad)
{
    Zurücksetzen();
    m_kontextPfad.clear();
    m_basisPfad.clear();
    Entladen();
    const auto scheitern = [this](const QString& beschreibung, int32_t zeile) {
        m_errorCode = 2;
        m_errorDescription = beschreibung + QStringLiteral("\r\n");
        m_errorLine = zeile;
        Entladen();
        return m_errorCode;
    };
    QByteArray roh;
    QString grund;
    const Fremdlesen gelesen = LeseFremdeDatei(pfad, MaxDateigroesse, roh, &grund);
    if (gelesen != Fremdlesen::Gelesen)
        return scheitern(Text(3171, {grund, pfad}), 0);
    const qint64 dateigröße = roh.size();
    QByteArray kodierung;
    bool bom = false;
    QString fehler;
    // The decoded text is parsed in place and stays as the document's store; a UTF-8 file is
    // not copied.
    if (!XmlKodierung::NachUtf8(roh, m_puffer, kodierung, bom, fehler)) {
        m_errorCode = 2;
        m_errorDescription = fehler;
        m_errorLine = 1;
        Entladen();
        return m_errorCode;
    }
    roh = QByteArray();  // shared with the buffer, or no longer needed
    // What the parser builds is bounded before it runs: at most a node for each markup that is
    // no end tag and for each text after a markup, an attribute for each "=". The document
    // type's declarations are no nodes: it is one. The line feeds are marked on the way, for the
    // lines of later errors.
    m_zeilen.assign(static_cast<size_t>(m_puffer.size()) / 64 + 1, 0);
    const Zeichenzählung alle = Zähle(std::string_view(m_puffer.constData(), static_cast<size_t>(m_puffer.size())), m_zeilen.data());
    if (alle.marken > MaxMarken || alle.zuweisungen > MaxZuweisungen)
        return scheitern(Text(3175, {VbVariant(MaxMarken), VbVariant(MaxZuweisungen)}), 1);
    const qint64 höchstensBaum = std::max(MaxBaumGrund, MaxBaumFaktor * dateigröße);
    const auto zuGroß = [&](qint64 baum) {
        return scheitern(Text(3282, {VbVariant((baum + (1 << 20) - 1) >> 20)}), 1);
    };
    {
        const Zeichenzählung dtd = Zähle(Doctypebereich(m_puffer), nullptr);
        const qint64 marken = alle.marken - dtd.marken;
        // A text lies between two markups, so there are no more texts than markups and one.
        const qint64 texte = std::min(alle.texte - dtd.texte, marken + 1);
        const qint64 baum = (marken - (alle.endmarken - dtd.endmarken) + texte + 1) * BaumKnoten
                            + (alle.zuweisungen - dtd.zuweisungen) * BaumAttribut;
        if (baum > höchstensBaum)
            return zuGroß(baum);
    }
    // The parser would take a NUL for the end of the file, and a save would drop the rest.
    if (const qsizetype nul = m_puffer.indexOf('\0'); nul >= 0)
        return scheitern(Text(3172), Zeile(nul));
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
    {
        qint64 baum = BaumKnoten;
        Durchlaufe(m_dokument, [&](pugi::xml_node k, int) {
            baum += BaumKnoten;
            for (pugi::xml_attribute a = k.first_attribute(); a; a = a.next_attribute())
                baum += BaumAttribut;
            return true;
        });
        if (baum > höchstensBaum)
            return zuGroß(baum);
    }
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
    Durchlaufe(m_dokument, [&](pugi::xml_node k, int tiefe) {
        if (tiefe <= MaxTiefe || k.type() != pugi::node_element)
            return true;
        zuTief = Zeile(k.offset_debug());
        return false;
    });
    if (zuTief > 0)
        return scheitern(Text(3173, {VbVariant(MaxTiefe)}), zuTief);
    // The declarations are read once; what resolving every reference of the document would cost
    // is counted before anything is read, so that entities multiplying each other, also empty
    // ones, are refused at once.
    m_entitäten = XmlEntitaeten(Doctype(m_dokument));
    XmlEntitaeten::Aufwand aufwand;
    int32_t zuTeuer = 0;
    Durchlaufe(m_dokument, [&](pugi::xml_node k, int) {
        if (k.type() != pugi::node_pcdata)
            return true;
        const XmlEntitaeten::Aufwand a = m_entitäten.Kosten(k.value(), MaxAufloesungen - aufwand.auflösungen);
        aufwand.auflösungen = Summe(aufwand.auflösungen, a.auflösungen);
        aufwand.zeichen = Summe(aufwand.zeichen, a.zeichen);
        if (aufwand.auflösungen <= MaxAufloesungen && aufwand.zeichen <= MaxEntitaetZeichen)
            return true;
        zuTeuer = Zeile(k.offset_debug());
        return false;
    });
    if (zuTeuer > 0)
        return scheitern(Text(3174, {VbVariant(MaxAufloesungen), VbVariant(MaxEntitaetZeichen)}), zuTeuer);
    m_zeilen = {};
    m_trenner = trenner;
    m_ende = ende;
    m_deklaration = deklaration;
    m_dateiname = pfad;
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

namespace {

// An attribute value in double quotes: a double quote in it (the file may have used single
// ones) is written as a reference.
void Attributwert(std::string_view wert, XmlAusgabe& a)
{
    a.text("\"");
    for (size_t i = 0;;) {
        const size_t q = wert.find('"', i);
        a.text(wert.substr(i, q == std::string_view::npos ? q : q - i));
        if (q == std::string_view::npos)
            break;
        a.text("&quot;");
        i = q + 1;
    }
    a.text("\"");
}

void Attribute(pugi::xml_node k, XmlAusgabe& a)
{
    for (pugi::xml_attribute at : k.attributes()) {
        a.text(" ");
        a.text(at.name());
        a.text("=");
        Attributwert(at.value(), a);
    }
}

// One node as the file writes it, its element's start tag without its children. Texts and
// values are written as the document keeps them (references as the file wrote them).
void Öffnen(pugi::xml_node k, XmlAusgabe& a)
{
    switch (k.type()) {
    case pugi::node_element:
        a.text("<");
        a.text(k.name());
        Attribute(k, a);
        a.text(k.first_child() ? ">" : "/>");
        break;
    case pugi::node_pcdata:
        a.text(k.value());
        break;
    case pugi::node_cdata:
        a.text("<![CDATA[");
        a.text(k.value());
        a.text("]]>");
        break;
    case pugi::node_comment:
        a.text("<!--");
        a.text(k.value());
        a.text("-->");
        break;
    case pugi::node_pi:
        a.text("<?");
        a.text(k.name());
        if (*k.value()) {
            a.text(" ");
            a.text(k.value());
        }
        a.text("?>");
        break;
    case pugi::node_declaration:
        a.text("<?");
        a.text(k.name());
        Attribute(k, a);
        a.text("?>");
        break;
    case pugi::node_doctype:
        a.text("<!DOCTYPE");
        if (*k.value()) {
            a.text(" ");
            a.text(k.value());
        }
        a.text(">");
        break;
    default:
        break;
    }
}

void Schließen(pugi::xml_node k, XmlAusgabe& a)
{
    a.text("</");
    a.text(k.name());
    a.text(">");
}

// A node with its descendants, without recursion.
void Knoten(pugi::xml_node n, XmlAusgabe& a)
{
    pugi::xml_node k = n;
    for (;;) {
        Öffnen(k, a);
        if (k.type() == pugi::node_element && k.first_child()) {
            k = k.first_child();
            continue;
        }
        while (k != n && !k.next_sibling()) {
            k = k.parent();
            Schließen(k, a);
        }
        if (k == n)
            return;
        k = k.next_sibling();
    }
}

}  // namespace

void XML_Tools::Ausgeben(XmlAusgabe& a) const
{
    for (pugi::xml_node k = m_dokument.first_child(); k; k = k.next_sibling()) {
        if (k != m_dokument.first_child())
            a.text(std::string_view(m_trenner.constData(), static_cast<size_t>(m_trenner.size())));
        if (k.type() == pugi::node_declaration && k == m_dokument.first_child() && !m_deklaration.isEmpty())
            a.text(std::string_view(m_deklaration.constData(), static_cast<size_t>(m_deklaration.size())));
        else
            Knoten(k, a);
    }
    a.text(std::string_view(m_ende.constData(), static_cast<size_t>(m_ende.size())));
}

XML_Tools::Umfang XML_Tools::Dokumentumfang() const
{
    XmlAusgabe a(m_kodierung, m_bom, nullptr);
    Ausgeben(a);
    a.ende();
    return a.umfang;
}

XML_Tools::Umfang XML_Tools::Knotenumfang(pugi::xml_node n) const
{
    XmlAusgabe a(m_kodierung, m_bom, nullptr, false);
    if (n)
        Knoten(n, a);
    a.ende();
    return a.umfang;
}

XML_Tools::Umfang XML_Tools::Textumfang(const QString& text) const
{
    XmlAusgabe a(m_kodierung, m_bom, nullptr, false);
    const QByteArray m = Maskiert(text);
    a.text(std::string_view(m.constData(), static_cast<size_t>(m.size())));
    a.ende();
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
    // Written as it is serialised; a failed write leaves the old file as it was.
    Dateischreiber datei(ziel);
    datei.erwarteGröße(umfang.bytes);
    bool ok = datei.öffnen();
    if (ok) {
        XmlAusgabe a(m_kodierung, m_bom, &datei);
        Ausgeben(a);
        ok = a.ende() && datei.abschließen();
    }
    if (!ok) {
        datei.verwerfen();
        m_errorCode = 4;
        m_errorDescription = datei.fehler();
    }
    return m_errorCode;
}

QString XML_Tools::ErrorMerkXPath() const
{
    if (m_basisPfad.isEmpty())
        return QStringLiteral("/") + m_letzterXPath;
    if (m_basisPfad.endsWith(QLatin1Char('/')))
        return m_basisPfad + m_letzterXPath;
    return m_basisPfad + QStringLiteral("/") + m_letzterXPath;
}

void XML_Tools::Merken(const QString& xpath, bool relativ)
{
    m_letzterXPath = xpath;
    m_basisPfad = relativ ? m_kontextPfad : QString();
}

bool XML_Tools::Auswählen(pugi::xml_node start, const QString& xpath, pugi::xpath_node& treffer)
{
    try {
        ++arbeit.auswahlen;
        const pugi::xpath_query q(Utf8(xpath).constData());
        treffer = start.select_node(q);
    } catch (const pugi::xpath_exception& e) {
        m_errorCode = 3;
        m_errorDescription = AusUtf8(e.what());
        return false;
    }
    if (!treffer) {
        m_errorCode = 3;
        m_errorDescription = UngueltigerPfad;
        return false;
    }
    return true;
}

bool XML_Tools::AuswählenListe(pugi::xml_node start, const QString& xpath, pugi::xpath_node_set& liste)
{
    try {
        ++arbeit.auswahlen;
        const pugi::xpath_query q(Utf8(xpath).constData());
        liste = start.select_nodes(q);
    } catch (const pugi::xpath_exception& e) {
        m_errorCode = 3;
        m_errorDescription = AusUtf8(e.what());
        return false;
    }
    if (liste.empty()) {
        m_errorCode = 3;
        m_errorDescription = UngueltigerPfad;
        return false;
    }
    return true;
}

pugi::xml_node XML_Tools::Startknoten(bool relativ)
{
    const pugi::xml_node start = relativ ? m_kontext : pugi::xml_node(m_dokument);
    if (!start) {
        m_errorCode = 1;
        m_errorDescription = KeinStartknoten;
    }
    return start;
}

int32_t XML_Tools::SetNewKontextNode(const QString& xpath, bool relativ)
{
    Zurücksetzen();
    Merken(xpath, relativ);
    const pugi::xml_node start = Startknoten(relativ);
    if (!start)
        return m_errorCode;
    pugi::xpath_node treffer;
    if (!Auswählen(start, xpath, treffer))
        return m_errorCode;
    if (treffer.attribute() || treffer.node().type() != pugi::node_element) {
        m_errorCode = 3;
        m_errorDescription = KeinElement;
        return m_errorCode;
    }
    m_kontext = treffer.node();
    m_kontextPfad = m_basisPfad + xpath;
    return m_errorCode;
}

pugi::xpath_node XML_Tools::GetXmlNodeByXpath(const QString& xpath, bool relativ)
{
    Zurücksetzen();
    const pugi::xml_node start = Startknoten(relativ);
    if (!start)
        return {};
    pugi::xpath_node treffer;
    if (!Auswählen(start, xpath, treffer))
        return {};
    return treffer;
}

const pugi::xpath_node_set* XML_Tools::GetListNodesByXpath(const QString& xpath, bool relativ)
{
    Zurücksetzen();
    Merken(xpath, relativ);
    m_hatListe = false;
    m_liste = pugi::xpath_node_set();
    const pugi::xml_node start = Startknoten(relativ);
    if (!start)
        return nullptr;
    pugi::xpath_node_set liste;
    if (!AuswählenListe(start, xpath, liste))
        return nullptr;
    m_liste = liste;
    m_hatListe = true;
    return &m_liste;
}

pugi::xml_node XML_Tools::GetSingleNodeByXpath(const QString& xpath, bool relativ)
{
    Zurücksetzen();
    Merken(xpath, relativ);
    m_element = pugi::xml_node();
    const pugi::xml_node start = Startknoten(relativ);
    if (!start)
        return {};
    pugi::xpath_node treffer;
    if (!Auswählen(start, xpath, treffer))
        return {};
    if (treffer.attribute() || treffer.node().type() != pugi::node_element) {
        m_errorCode = 3;
        m_errorDescription = KeinElement;
        return {};
    }
    m_element = treffer.node();
    if (m_kontextSetzen) {
        m_kontext = m_element;
        m_kontextPfad = m_basisPfad + xpath;
        m_basisPfad = m_kontextPfad;
    }
    return m_element;
}

pugi::xml_node XML_Tools::GetSingleNodeByXpathAndSetNewKontextNode(const QString& xpath, bool relativ)
{
    m_kontextSetzen = true;
    const pugi::xml_node e = GetSingleNodeByXpath(xpath, relativ);
    m_kontextSetzen = false;
    return e;
}

const pugi::xpath_node_set* XML_Tools::GetListElementsByName(const QString& name, bool relativ)
{
    Zurücksetzen();
    Merken(name, relativ);
    m_hatListe = false;
    m_liste = pugi::xpath_node_set();
    const pugi::xml_node start = Startknoten(relativ);
    if (!start)
        return nullptr;
    std::vector<pugi::xpath_node> gefunden;
    const std::string n = name.toStdString();
    Durchlaufe(start, [&](pugi::xml_node k, int) {
        if (k.type() == pugi::node_element && n == k.name())
            gefunden.emplace_back(k);
        return true;
    });
    if (gefunden.empty()) {
        m_errorCode = 3;
        m_errorDescription = UngueltigerPfad;
        return nullptr;
    }
    m_liste = pugi::xpath_node_set(gefunden.data(), gefunden.data() + gefunden.size(),
                                   pugi::xpath_node_set::type_sorted);
    m_hatListe = true;
    return &m_liste;
}

bool XML_Tools::RemoveChildNode(const QString& xpath)
{
    if (!m_kontext)
        return false;
    pugi::xpath_node treffer;
    try {
        ++arbeit.auswahlen;
        const pugi::xpath_query q(Utf8(xpath).constData());
        treffer = m_kontext.select_node(q);
    } catch (const pugi::xpath_exception&) {
        return false;
    }
    if (!treffer || treffer.attribute() || treffer.node().parent() != m_kontext)
        return false;
    return m_kontext.remove_child(treffer.node());
}

void XML_Tools::RemoveChildElements(pugi::xml_node eltern, const QString& name)
{
    const QByteArray n = Utf8(name);
    for (pugi::xml_node k = eltern.first_child(); k;) {
        const pugi::xml_node nächstes = k.next_sibling();
        if (k.type() == pugi::node_element && n == k.name())
            eltern.remove_child(k);
        k = nächstes;
    }
}

pugi::xml_node XML_Tools::AppendDocumentFragment(pugi::xml_node eltern, XmlFragment& fragment)
{
    if (!eltern)
        return {};
    pugi::xml_node halter = fragment.Knoten();
    while (pugi::xml_node k = halter.first_child()) {
        if (!eltern.append_copy(k))
            return {};
        halter.remove_child(k);
    }
    return eltern;
}

pugi::xml_node XML_Tools::CreateNodeAndAppendDocumentFragment(pugi::xml_node eltern, const QString& name,
                                                              XmlFragment& fragment)
{
    const pugi::xml_node neu = CreateAppendChildElementNode(eltern, name);
    if (!AppendDocumentFragment(neu, fragment))
        return {};
    return neu;
}

pugi::xml_node XML_Tools::CreateAppendChildElementNode(pugi::xml_node eltern, const QString& name)
{
    PruefeName(name);
    return eltern.append_child(Utf8(name).constData());
}

pugi::xml_node XML_Tools::CreateAppendChildTextElementNode(pugi::xml_node eltern, const QString& name,
                                                           const QString& text)
{
    pugi::xml_node neu = CreateAppendChildElementNode(eltern, name);
    neu.append_child(pugi::node_pcdata).set_value(Maskiert(text).constData());
    return neu;
}

int32_t XML_Tools::GetElementText(const QString& xpath)
{
    const pugi::xml_node e = GetSingleNodeByXpath(xpath, true);
    m_elementText = m_errorCode == 0 ? KnotenText(e, &m_entitäten) : QString();
    return m_errorCode;
}

int32_t XML_Tools::SetElementText(const QString& text, const QString& xpath)
{
    const pugi::xml_node e = GetSingleNodeByXpath(xpath, true);
    if (m_errorCode == 0)
        SetzeKnotenText(e, text);
    return m_errorCode;
}

QString XML_Tools::KnotenText(pugi::xml_node n, const XmlEntitaeten* entitäten)
{
    std::optional<XmlEntitaeten> eigene;
    // Enough for every text of a document that passed the load's check.
    qsizetype vorrat = MaxAufloesungen + MaxEntitaetZeichen;
    const auto text = [&](pugi::xml_node k) {
        const QString roh = AusUtf8(k.value());
        if (k.type() == pugi::node_cdata || !roh.contains(u'&'))
            return roh;
        if (!entitäten) {
            eigene.emplace(Doctype(k));
            entitäten = &*eigene;
        }
        return Aufgeloest(roh, *entitäten, 0, vorrat);
    };
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata)
        return text(n);
    QString r;
    Durchlaufe(n, [&](pugi::xml_node k, int) {
        if (k.type() == pugi::node_pcdata || k.type() == pugi::node_cdata)
            r += text(k);
        return true;
    });
    return r;
}

void XML_Tools::SetzeKnotenText(pugi::xml_node n, const QString& text)
{
    while (pugi::xml_node k = n.first_child())
        n.remove_child(k);
    n.append_child(pugi::node_pcdata).set_value(Maskiert(text).constData());
}
