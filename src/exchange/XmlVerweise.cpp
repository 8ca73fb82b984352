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

}  // namespace

Fehler Prüfe(std::string_view roh)
{
    for (size_t i = roh.find('&'); i != std::string_view::npos; i = roh.find('&', i + 1)) {
        const std::string_view rest = roh.substr(i);
        const size_t e = rest.find(';');
        if (rest.starts_with("&#")) {
            // Only this reference is looked at, so that many of them cost no more than their text.
            const XmlKodierung::Referenzfehler r =
                XmlKodierung::ErsteVerboteneReferenz(rest.substr(0, e == std::string_view::npos ? e : e + 1));
            if (r.stelle == 0)
                return r.keinZeichen
                           ? Fehler{Fehlerart::KeinZeichen, i, 0,
                                    std::string(rest.substr(0, std::min<size_t>(Auszug, static_cast<size_t>(r.länge))))}
                           : Fehler{Fehlerart::VerbotenesZeichen, i, r.zeichen, {}};
            continue;
        }
        const std::string_view name = e == std::string_view::npos ? std::string_view() : rest.substr(1, e - 1);
        if (!Verweisname(name))
            return {Fehlerart::KeinVerweis, i, 0, std::string(rest.substr(0, Auszug))};
        const QString n = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
        if (Vordefiniert(n).isNull())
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
        if (const QChar v = Vordefiniert(name); !v.isNull()) {
            r += v;
            continue;
        }
        if (name.startsWith(u'#')) {
            const bool hex = name.startsWith(u"#x");
            bool ok = false;
            const char32_t z = name.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
            if (ok && XmlKodierung::Erlaubt(z)) {
                r += QString::fromUcs4(&z, 1);
                continue;
            }
        }
        r += roh.mid(und, ende - und + 1);
    }
    return r;
}

}  // namespace XmlVerweise
