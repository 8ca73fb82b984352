#include "exchange/XmlKodierung.h"

#include "base/AllgFunktionen.h"
#include "base/Programmzustand.h"
#include "exchange/XmlVorzaehlung.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

using XmlKodierung::Einbyte;

namespace {

// Code points 0x80..0x9F of code page 1252; 0 where the code page leaves the byte unassigned
// (0x81, 0x8D, 0x8F, 0x90, 0x9D), which its readers refuse.
constexpr std::array<char16_t, 32> Cp1252Hoch = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
// The eight places where ISO-8859-15 differs from ISO-8859-1.
constexpr std::array<std::pair<unsigned char, char16_t>, 8> Latin9 = {{{0xA4, 0x20AC},
                                                                       {0xA6, 0x0160},
                                                                       {0xA8, 0x0161},
                                                                       {0xB4, 0x017D},
                                                                       {0xB8, 0x017E},
                                                                       {0xBC, 0x0152},
                                                                       {0xBD, 0x0153},
                                                                       {0xBE, 0x0178}}};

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

// Appends "&#N;" for a character.
template <class S>
void Zeichenverweis(char32_t z, S& aus)
{
    char puffer[16] = "&#";
    char* const ende = std::to_chars(puffer + 2, puffer + sizeof puffer - 1, static_cast<uint32_t>(z)).ptr;
    *ende = ';';
    aus.bytes(puffer, static_cast<size_t>(ende + 1 - puffer));
}

// Where the encoder's bytes go: appended to a text in blocks, or only counted.
class Anhängen {
public:
    explicit Anhängen(QByteArray& aus) : m_aus(aus) {}
    ~Anhängen() { m_aus.append(m_block, m_n); }
    void byte(char b)
    {
        if (m_n == sizeof m_block) {
            m_aus.append(m_block, m_n);
            m_n = 0;
        }
        m_block[m_n++] = b;
    }
    void bytes(const char* d, size_t n)
    {
        for (size_t i = 0; i < n; ++i)
            byte(d[i]);
    }

private:
    QByteArray& m_aus;
    char m_block[1024];
    qsizetype m_n = 0;
};

struct Zählen {
    qint64 n = 0;
    void byte(char) { ++n; }
    void bytes(const char*, size_t k) { n += static_cast<qint64>(k); }
};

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

char32_t Utf16Einheit(const QByteArray& roh, qsizetype i, bool le)
{
    const auto a = static_cast<unsigned char>(roh.at(i));
    const auto b = static_cast<unsigned char>(roh.at(i + 1));
    return static_cast<char32_t>(le ? (b << 8 | a) : (a << 8 | b));
}

// The characters of UTF-16 text, a pair of halves as one; a half without its other half is
// visited as itself. besuche(character) returns false to stop.
template <class F>
void Utf16Zeichen(const QByteArray& roh, bool le, F besuche)
{
    for (qsizetype i = 2; i + 1 < roh.size(); i += 2) {
        const char32_t u = Utf16Einheit(roh, i, le);
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < roh.size()) {
            const char32_t v = Utf16Einheit(roh, i + 2, le);
            if (v >= 0xDC00 && v <= 0xDFFF) {
                i += 2;
                if (!besuche(0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00)))
                    return;
                continue;
            }
        }
        if (!besuche(u))
            return;
    }
}

// Whether UTF-16 text holds half of a pair without its other half: the first such unit, with its
// line (CR LF, CR and LF each end one). The file's own readers refuse such a unit.
bool EinzelneHälfte(const QByteArray& roh, bool le, qint64& zeile, char32_t& einheit)
{
    zeile = 1;
    bool cr = false;
    bool gefunden = false;
    Utf16Zeichen(roh, le, [&](char32_t z) {
        if (z >= 0xD800 && z <= 0xDFFF) {
            einheit = z;
            gefunden = true;
            return false;
        }
        zeile += (z == '\n' && !cr) || z == '\r';
        cr = z == '\r';
        return true;
    });
    return gefunden;
}

// Decodes in two passes, the first counting, so that the text is built once at its size.
template <class F>
QByteArray Utf8Aus(F durchlauf)
{
    qsizetype n = 0;
    durchlauf([&](char32_t z) { n += Utf8Länge(z); return true; });
    QByteArray r(n, Qt::Uninitialized);
    char* p = r.data();
    durchlauf([&](char32_t z) { Utf8Anhängen(p, z); return true; });
    return r;
}

}  // namespace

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

bool NachUtf8(const QByteArray& roh, QByteArray& utf8, QByteArray& kodierung, bool& bom, QString& fehler, qint64* fehlerzeile)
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
        qint64 zeile = 1;
        char32_t einheit = 0;
        if (EinzelneHälfte(roh, le, zeile, einheit)) {
            if (fehlerzeile)
                *fehlerzeile = zeile;
            fehler = FormatText(LadeText(zustand().Sprachoffset + 3804),
                                {VbVariant(zeile), QStringLiteral("%1").arg(uint(einheit), 4, 16, QLatin1Char('0')).toUpper()});
            return false;
        }
        utf8 = Utf8Aus([&](auto besuche) { Utf16Zeichen(roh, le, besuche); });
        return true;
    }
    // "<" as the first of two bytes with a zero byte beside it: UTF-16, which XML allows only with
    // its mark.
    if (roh.startsWith(QByteArrayView("<\0", 2)) || roh.startsWith(QByteArrayView("\0<", 2))) {
        fehler = LadeText(zustand().Sprachoffset + 3800);
        return false;
    }
    const QByteArray name = Deklariert(roh);
    if (name.isEmpty() || name == "UTF-8" || name == "UTF8") {
        utf8 = roh;
        return true;
    }
    const Einbyte art = EinbyteArt(name);
    if (art == Einbyte::Keine) {
        fehler = FormatText(LadeText(zustand().Sprachoffset + 3176), {QString::fromLatin1(name)});
        return false;
    }
    // A byte the code page leaves unassigned is no character: the file's own readers refuse it.
    if (art == Einbyte::Cp1252) {
        for (qsizetype i = 0; i < roh.size(); ++i) {
            const auto b = static_cast<unsigned char>(roh.at(i));
            if (b >= 0x80 && b <= 0x9F && Cp1252Hoch[b - 0x80] == 0) {
                const qint64 zeile = XmlZeilenenden(std::string_view(roh.constData(), static_cast<size_t>(i))) + 1;
                if (fehlerzeile)
                    *fehlerzeile = zeile;
                fehler = FormatText(LadeText(zustand().Sprachoffset + 3995),
                                    {VbVariant(zeile), QStringLiteral("%1").arg(uint(b), 2, 16, QLatin1Char('0')).toUpper(),
                                     QString::fromLatin1(name)});
                return false;
            }
        }
    }
    kodierung = name;
    utf8 = Utf8Aus([&](auto besuche) {
        for (const char c : roh)
            besuche(EinbyteZeichen(static_cast<unsigned char>(c), art));
    });
    return true;
}

Fehlstelle ErsteFehlstelle(std::string_view utf8)
{
    const auto* b = reinterpret_cast<const unsigned char*>(utf8.data());
    const size_t n = utf8.size();
    for (size_t i = 0; i < n;) {
        const unsigned char c = b[i];
        if (c >= 0x20 && c < 0x80) {
            ++i;
            continue;
        }
        const auto stelle = static_cast<qsizetype>(i);
        if (c < 0x80) {
            if (!Erlaubt(c))
                return {stelle, c, false};
            ++i;
            continue;
        }
        // The lead byte gives the length and the least value, so that an overlong form, a
        // surrogate and a value beyond U+10FFFF are no characters.
        int länge = 0;
        char32_t z = 0;
        char32_t mindestens = 0;
        if (c >= 0xC2 && c <= 0xDF)
            länge = 2, z = c & 0x1F, mindestens = 0x80;
        else if (c >= 0xE0 && c <= 0xEF)
            länge = 3, z = c & 0x0F, mindestens = 0x800;
        else if (c >= 0xF0 && c <= 0xF4)
            länge = 4, z = c & 0x07, mindestens = 0x10000;
        else
            return {stelle, 0, true};
        if (n - i < static_cast<size_t>(länge))
            return {stelle, 0, true};
        for (int k = 1; k < länge; ++k) {
            if ((b[i + k] & 0xC0) != 0x80)
                return {stelle, 0, true};
            z = (z << 6) | (b[i + k] & 0x3F);
        }
        if (z < mindestens || z > 0x10FFFF || (z >= 0xD800 && z <= 0xDFFF))
            return {stelle, 0, true};
        // Two bytes hold U+0080..U+07FF, all of which XML allows.
        if (länge > 2 && !Erlaubt(z))
            return {stelle, z, false};
        i += static_cast<size_t>(länge);
    }
    return {};
}

bool Erlaubt(char32_t z)
{
    return z == '\t' || z == '\n' || z == '\r' || (z >= 0x20 && z <= 0xD7FF) || (z >= 0xE000 && z <= 0xFFFD)
           || (z >= 0x10000 && z <= 0x10FFFF);
}

Referenzfehler ErsteVerboteneReferenz(std::string_view text)
{
    const size_t n = text.size();
    for (size_t i = text.find("&#"); i != std::string_view::npos; i = text.find("&#", i + 2)) {
        size_t j = i + 2;
        const bool hex = j < n && text[j] == 'x';
        j += hex ? 1 : 0;
        const char32_t basis = hex ? 16 : 10;
        // Held just beyond the last character, so that no count of digits overflows it.
        char32_t wert = 0;
        bool ziffer = false;
        for (; j < n; ++j) {
            const char c = text[j];
            int d = -1;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            if (d < 0)
                break;
            ziffer = true;
            wert = std::min<char32_t>(wert * basis + static_cast<char32_t>(d), 0x110000);
        }
        const bool geschlossen = j < n && text[j] == ';';
        const auto stelle = static_cast<qsizetype>(i);
        const auto länge = static_cast<qsizetype>(j - i + (geschlossen ? 1 : 0));
        if (!ziffer || !geschlossen || wert > 0x10FFFF)
            return {stelle, länge, 0, true};
        if (!Erlaubt(wert))
            return {stelle, länge, wert, false};
    }
    return {};
}

QByteArray AusUtf8(const QByteArray& utf8, const QByteArray& kodierung, bool bom)
{
    XmlKodierer k(kodierung);
    QByteArray r;
    if (bom)
        r += k.Bom();
    if (k.Unverändert())
        return r + utf8;
    r.reserve(r.size() + 2 * utf8.size());
    k.Kodieren(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())), r);
    k.Ende(r);
    return r;
}

}  // namespace XmlKodierung

XmlKodierer::XmlKodierer(const QByteArray& kodierung)
{
    if (kodierung.startsWith("UTF-16"))
        m_art = kodierung == "UTF-16LE" ? Art::Utf16le : Art::Utf16be;
    else if (!kodierung.isEmpty())
        m_art = Art::Einbyte, m_einbyte = EinbyteArt(kodierung);
}

QByteArrayView XmlKodierer::Bom() const
{
    switch (m_art) {
    case Art::Utf8: return "\xEF\xBB\xBF";
    case Art::Utf16le: return "\xFF\xFE";
    case Art::Utf16be: return "\xFE\xFF";
    case Art::Einbyte: break;
    }
    return {};
}

void XmlKodierer::Kodieren(std::string_view utf8, QByteArray& aus)
{
    Anhängen a(aus);
    for (const char c : utf8)
        utf8Byte(static_cast<unsigned char>(c), a);
}

qint64 XmlKodierer::Länge(std::string_view utf8)
{
    Zählen z;
    for (const char c : utf8)
        utf8Byte(static_cast<unsigned char>(c), z);
    return z.n;
}

void XmlKodierer::Ende(QByteArray& aus)
{
    if (m_offen > 0) {
        Anhängen a(aus);
        zeichen(0xFFFD, a);
    }
    m_offen = 0;
}

// Decodes UTF-8 byte by byte; a broken sequence gives U+FFFD.
template <class S>
void XmlKodierer::utf8Byte(unsigned char b, S& aus)
{
    if (m_offen > 0) {
        if ((b & 0xC0) == 0x80) {
            m_zeichen = (m_zeichen << 6) | (b & 0x3F);
            if (--m_offen == 0) {
                const bool kurz = (m_länge == 2 && m_zeichen < 0x80) || (m_länge == 3 && m_zeichen < 0x800)
                                  || (m_länge == 4 && m_zeichen < 0x10000);
                const bool ungültig = kurz || m_zeichen > 0x10FFFF || (m_zeichen >= 0xD800 && m_zeichen <= 0xDFFF);
                zeichen(ungültig ? 0xFFFD : m_zeichen, aus);
            }
            return;
        }
        m_offen = 0;
        zeichen(0xFFFD, aus);
    }
    if (b < 0x80)
        zeichen(b, aus);
    else if (b >= 0xC2 && b <= 0xDF)
        m_zeichen = b & 0x1F, m_offen = 1, m_länge = 2;
    else if (b >= 0xE0 && b <= 0xEF)
        m_zeichen = b & 0x0F, m_offen = 2, m_länge = 3;
    else if (b >= 0xF0 && b <= 0xF4)
        m_zeichen = b & 0x07, m_offen = 3, m_länge = 4;
    else
        zeichen(0xFFFD, aus);
}

template <class S>
void XmlKodierer::einheit(char16_t u, S& aus) const
{
    const char hi = static_cast<char>(u >> 8);
    const char lo = static_cast<char>(u & 0xFF);
    aus.byte(m_art == Art::Utf16le ? lo : hi);
    aus.byte(m_art == Art::Utf16le ? hi : lo);
}

template <class S>
void XmlKodierer::zeichen(char32_t z, S& aus) const
{
    if (m_art == Art::Einbyte) {
        const int b = EinbyteByte(z, m_einbyte);
        if (b >= 0)
            aus.byte(static_cast<char>(b));
        else
            Zeichenverweis(z, aus);
        return;
    }
    if (z >= 0x10000) {
        einheit(static_cast<char16_t>(0xD800 + ((z - 0x10000) >> 10)), aus);
        einheit(static_cast<char16_t>(0xDC00 + ((z - 0x10000) & 0x3FF)), aus);
    } else {
        einheit(static_cast<char16_t>(z), aus);
    }
}
