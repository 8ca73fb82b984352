#include "exchange/XmlVerweise.h"

#include "exchange/XmlKodierung.h"

#include <algorithm>

namespace XmlVerweise {

namespace {

// A quoted excerpt of a bad reference stays short.
constexpr size_t Auszug = 16;

bool Leer(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A name as a reference may hold: no blank, no markup, no quote.
bool Verweisname(std::string_view n)
{
    return !n.empty() && std::none_of(n.begin(), n.end(), [](char c) {
        return Leer(c) || c == '&' || c == '<' || c == '>' || c == '"' || c == '\'' || c == '%' || c == '#';
    });
}

// The first n bytes of a text, fewer where the n-th would cut a character in two.
std::string_view Ganz(std::string_view text, size_t n)
{
    n = std::min(n, text.size());
    while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    return text.substr(0, n);
}

// The reference a text begins with, as a short excerpt: up to its ";", or up to what cannot be
// part of it.
std::string_view Verweistext(std::string_view rest)
{
    size_t n = 1;
    while (n < rest.size() && n < Auszug && rest[n] != ';' && !Leer(rest[n]) && rest[n] != '<' && rest[n] != '"'
           && rest[n] != '\'')
        ++n;
    return Ganz(rest, n < rest.size() && rest[n] == ';' && n < Auszug ? n + 1 : n);
}

// What the predefined entity of that name stands for; a null character when there is none.
QChar Vordefiniert(QStringView name)
{
    if (name == u"lt")
        return u'<';
    if (name == u"gt")
        return u'>';
    if (name == u"amp")
        return u'&';
    if (name == u"apos")
        return u'\'';
    if (name == u"quot")
        return u'"';
    return {};
}

// The character a reference's name ("#228", "#xE4") stands for; 0 when it names none XML allows.
char32_t Zeichen(QStringView name)
{
    if (name.size() < 2 || name[0] != u'#')
        return 0;
    const bool hex = name[1] == u'x';
    const char32_t basis = hex ? 16 : 10;
    char32_t z = 0;
    qsizetype i = hex ? 2 : 1;
    if (i == name.size())
        return 0;
    for (; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        int d = -1;
        if (c >= u'0' && c <= u'9')
            d = c - u'0';
        else if (hex && c >= u'a' && c <= u'f')
            d = c - u'a' + 10;
        else if (hex && c >= u'A' && c <= u'F')
            d = c - u'A' + 10;
        if (d < 0)
            return 0;
        // Held just beyond the last character, so that no count of digits overflows it.
        z = std::min<char32_t>(z * basis + static_cast<char32_t>(d), 0x110000);
    }
    return XmlKodierung::Erlaubt(z) ? z : 0;
}

}  // namespace

Fehler Prüfe(std::string_view roh)
{
    for (size_t i = roh.find('&'), nächstes; i != std::string_view::npos; i = nächstes) {
        // Up to the next "&": only this reference is looked at, so that many of them cost no
        // more than their text.
        nächstes = roh.find('&', i + 1);
        const std::string_view rest = roh.substr(i, nächstes == std::string_view::npos ? nächstes : nächstes - i);
        if (rest.starts_with("&#")) {
            const XmlKodierung::Referenzfehler r = XmlKodierung::ErsteVerboteneReferenz(rest);
            if (r.stelle == 0)
                return r.keinZeichen ? Fehler{Fehlerart::KeinZeichen, i, 0, std::string(Verweistext(rest))}
                                     : Fehler{Fehlerart::VerbotenesZeichen, i, r.zeichen, {}};
            continue;
        }
        const size_t e = rest.find(';');
        const std::string_view name = e == std::string_view::npos ? std::string_view() : rest.substr(1, e - 1);
        if (!Verweisname(name))
            return {Fehlerart::KeinVerweis, i, 0, std::string(Ganz(roh.substr(i), Auszug))};
        if (name != "lt" && name != "gt" && name != "amp" && name != "apos" && name != "quot")
            return {Fehlerart::NichtDeklariert, i, 0, std::string(name)};
    }
    return {};
}

QString Aufgelöst(QStringView roh)
{
    QString r;
    r.reserve(roh.size());
    qsizetype i = 0;
    while (i < roh.size()) {
        const qsizetype und = roh.indexOf(u'&', i);
        const qsizetype ende = und < 0 ? -1 : roh.indexOf(u';', und + 1);
        if (ende < 0) {
            r += roh.mid(i);
            break;
        }
        r += roh.mid(i, und - i);
        const QStringView name = roh.mid(und + 1, ende - und - 1);
        i = ende + 1;
        if (const char32_t z = Zeichen(name)) {
            if (QChar::requiresSurrogates(z)) {
                r += QChar(QChar::highSurrogate(z));
                r += QChar(QChar::lowSurrogate(z));
            } else {
                r += QChar(static_cast<char16_t>(z));
            }
            continue;
        }
        if (const QChar v = Vordefiniert(name); !v.isNull()) {
            r += v;
            continue;
        }
        r += roh.mid(und, ende - und + 1);
    }
    return r;
}

}  // namespace XmlVerweise
