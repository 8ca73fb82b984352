#include "exchange/XmlEntitaeten.h"

#include "exchange/XML_Tools.h"
#include "exchange/XmlKodierung.h"

#include <QHash>

#include <algorithm>
#include <functional>

namespace {

thread_local XmlEntitaeten::Gelesen gelesen;

// Entities nest at most this deep; a deeper reference stays as it stands.
constexpr int MaxEntitaetTiefe = 8;

constexpr int64_t Decke = int64_t(1) << 50;

int64_t Summe(int64_t a, int64_t b)
{
    return std::min(a + b, Decke);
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

bool Vordefiniert(std::string_view name)
{
    return name == "lt" || name == "gt" || name == "amp" || name == "apos" || name == "quot";
}

// A character reference ("#228", "#xE4"); false when it names no character.
bool Zeichenreferenz(QStringView name, QString& r)
{
    if (!name.startsWith(u'#'))
        return false;
    const bool hex = name.startsWith(u"#x");
    bool ok = false;
    const uint z = name.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
    ok = ok && XmlKodierung::Erlaubt(z);
    if (ok)
        r = QString::fromUcs4(reinterpret_cast<const char32_t*>(&z), 1);
    return ok;
}

QString Utf8Text(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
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

}  // namespace

XmlEntitaeten::Aufwand& XmlEntitaeten::Aufwand::operator+=(const Aufwand& a)
{
    auflösungen = Summe(auflösungen, a.auflösungen);
    zeichen = Summe(zeichen, a.zeichen);
    return *this;
}

XmlEntitaeten::Gelesen XmlEntitaeten::BisherGelesen()
{
    return gelesen;
}

std::string_view XmlEntitaeten::Deklaration(std::string_view t)
{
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

XmlEntitaeten::XmlEntitaeten(std::string_view doctype) : m_text(doctype)
{
    gelesen.deklarationen += static_cast<int64_t>(doctype.size());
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
            if (intern)
                m_literale.push_back(wert);
            if (intern && ganz && !parameter && !name.empty())
                m_einträge.push_back({stelle(name), static_cast<uint32_t>(name.size()), stelle(wert),
                                      static_cast<uint32_t>(wert.size())});
        } else if (t.Beginnt("<!ATTLIST")) {
            // Its quoted texts are default values, where references count.
            while (!t.Ende()) {
                std::string_view wert;
                if (t.Zitat(wert)) {
                    m_literale.push_back(wert);
                    continue;
                }
                const bool ende = t.Zeichen() == '>';
                t.Weiter(1);
                if (ende)
                    break;
            }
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

// A reference to the entity at nesting depth tiefe, counted as aufgelöst resolves it; each
// entity and depth is counted once, so the count costs no more than the declarations' size.
// Every entity and depth counted is a resolution of the document's total, so once more of them
// than a document may need were counted, the total is certain to exceed it, and counting stops.
XmlEntitaeten::Aufwand XmlEntitaeten::kosten(uint32_t entität, int tiefe) const
{
    const uint64_t schlüssel = uint64_t(entität) * MaxEntitaetTiefe + static_cast<uint64_t>(tiefe);
    if (const auto it = m_gemerkt.find(schlüssel); it != m_gemerkt.end())
        return it->second.a;
    if (static_cast<int64_t>(m_gemerkt.size()) > XML_Tools::MaxAufloesungen)
        return {Decke, Decke};
    Aufwand a{1, 0};
    int64_t länge = 0;
    const Eintrag& e = m_einträge[entität];
    const std::string_view wert = m_text.substr(e.wert, e.wertLänge);
    gelesen.werte += static_cast<int64_t>(wert.size());
    bool zuViel = false;
    Zerlege(
        wert, [&](std::string_view t) { länge = Summe(länge, Utf16Länge(t)); },
        [&](std::string_view name, std::string_view ganz) {
            if (const int z = Zeichenreferenzlänge(name)) {
                länge = Summe(länge, z);
            } else if (Vordefiniert(name)) {
                länge = Summe(länge, 1);
            } else if (const int i = finde(name); i >= 0 && tiefe + 1 < MaxEntitaetTiefe && !zuViel) {
                a += kosten(static_cast<uint32_t>(i), tiefe + 1);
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
            if (const int i = finde(name); i >= 0)
                a += kosten(static_cast<uint32_t>(i), 0);
        });
    return a;
}

QString XmlEntitaeten::Aufgelöst(QStringView roh, qsizetype& vorrat) const
{
    return aufgelöst(roh, 0, vorrat);
}

QString XmlEntitaeten::aufgelöst(QStringView roh, int tiefe, qsizetype& vorrat) const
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
            const auto e = Wert(std::string_view(n.constData(), static_cast<size_t>(n.size())));
            if (e && tiefe < MaxEntitaetTiefe && vorrat > 0) {
                const QString wert = aufgelöst(Utf8Text(*e), tiefe + 1, --vorrat);
                vorrat -= wert.size();
                r += wert;
            } else {
                r += ganz;
            }
        });
    return r;
}
