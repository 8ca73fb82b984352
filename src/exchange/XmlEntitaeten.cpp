/*
 * Reads the entity declarations of a document type's internal subset and checks references against
 * them without expanding anything. Each internal entity's replacement text is checked once and the
 * result kept, so the cost a reference would cause (resolutions and UTF-16 characters produced)
 * and its nesting depth add up from stored results. The constructor reads the subset through lies,
 * ersatztext and deklariere, then checks attribute defaults. Prüfe checks a text of the document,
 * and Aufgelöst expands one within a budget. Per-thread counters record how many bytes of
 * declarations and replacement texts were read.
 */
#include "exchange/XmlEntitaeten.h"

#include "exchange/XmlKodierung.h"

#include <QHash>

#include <algorithm>

namespace {

// Bytes read on this thread across all instances; BisherGelesen hands out a copy.
thread_local XmlEntitaeten::Gelesen gelesen;

// The cap for cost sums. With both operands at most the cap, a + b cannot overflow int64_t, and a
// sum that reaches the cap stays there.
constexpr int64_t Decke = int64_t(1) << 50;

int64_t Summe(int64_t a, int64_t b)
{
    return std::min(a + b, Decke);
}

bool Vordefiniert(std::string_view name)
{
    return name == "lt" || name == "gt" || name == "amp" || name == "apos" || name == "quot";
}

const QHash<QString, QString>& Vordefinierte()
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
    // Only a lowercase "#x" selects hexadecimal, so "#228" and "#xE4" both give U+00E4. Digits
    // that do not parse, or a code point XmlKodierung::Erlaubt rejects, leave r untouched.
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

// The UTF-16 code units of UTF-8 text.
int64_t Utf16Länge(std::string_view t)
{
    // Every byte that is not a continuation byte starts a code point and counts one. A lead byte
    // of 0xF0 or more starts a four-byte sequence, which needs a surrogate pair, and counts one
    // more. So "ä" (C3 A4) gives 1, and U+1F600 (F0 9F 98 80) gives 2.
    int64_t n = 0;
    for (const char c : t) {
        const auto b = static_cast<unsigned char>(c);
        n += (b & 0xC0) != 0x80;
        n += b >= 0xF0;
    }
    return n;
}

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

// The name of a reference at the "&" or "%" at i, up to its ";"; npos when none closes it.
size_t Verweisende(std::string_view t, size_t i)
{
    // In "&a;b" at 0, the name "a" ends at 2. In "&a b;" the blank rejects the name, giving npos.
    const size_t e = t.find(';', i + 1);
    if (e == std::string_view::npos || !Verweisname(t.substr(i + 1, e - i - 1)))
        return std::string_view::npos;
    return e;
}

// Reads the markup of an internal subset one piece at a time.
class Teilmenge {
public:
    explicit Teilmenge(std::string_view t) : m_t(t) {}
    bool Ende() const { return m_i >= m_t.size(); }
    bool Beginnt(std::string_view s) const { return m_t.substr(m_i).starts_with(s); }
    // Clamped at the end, so no skip can move the cursor past the view.
    void Weiter(size_t n) { m_i = std::min(m_i + n, m_t.size()); }
    char Zeichen() const { return m_t[m_i]; }
    size_t Stelle() const { return m_i; }
    const char* Zeiger() const { return m_t.data() + m_i; }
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
        // An unclosed quote takes the rest of the text as its value and leaves the cursor at the
        // end, so reading stops there.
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
               && Zeichen() != '%' && Zeichen() != ';')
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
    // Only processing instructions and comments may come before the DOCTYPE. Any other markup
    // first, such as the root element, means there is no document type. An unclosed one leaves i
    // at npos, which ends the search.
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
    // Skips "<!DOCTYPE", then the name and external id; quoted literals are skipped whole, so a
    // '[' or '>' inside them is not taken.
    m.Weiter(9);
    while (!m.Ende() && m.Zeichen() != '[' && m.Zeichen() != '>') {
        std::string_view z;
        if (!m.Zitat(z))
            m.Weiter(1);
    }
    // Inside the subset, comments, processing instructions and declarations are skipped whole,
    // quoted texts included, so a ']' inside one does not end the subset.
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
    // The view runs from "<!DOCTYPE" up to, but not including, its closing '>', or to the end of
    // the text when none follows.
    return t.substr(i, m.Stelle());
}

XmlEntitaeten::XmlEntitaeten(std::string_view doctype)
{
    gelesen.deklarationen += static_cast<int64_t>(doctype.size());
    Teilmenge t(doctype);
    // The internal subset begins at the first "[" outside a quoted external id.
    while (!t.Ende() && t.Zeichen() != '[') {
        std::string_view z;
        if (!t.Zitat(z))
            t.Weiter(1);
    }
    // Steps past the '['. Without a subset the cursor already stands at the end and the clamp
    // keeps it there, so lies reads nothing.
    t.Weiter(1);
    lies(doctype.substr(t.Stelle()), nullptr, 0);
    // One result slot per entity, sized once after all declarations are read. befund keeps a
    // reference into it across nested calls, so it must not grow while checks run.
    m_befunde.resize(m_entitäten.size());
    // Attribute defaults are read where they are declared: only entities declared before count.
    for (const Vorgabe& v : m_vorgaben) {
        if (m_fehler)
            break;
        Aufwand a;
        bool markup = false;
        std::string extern_;
        int tiefe = 0;
        // v.entitäten counts the general entities declared before the ATTLIST, so a default may
        // refer only to those.
        m_fehler = prüfe(v.wert, 0, v.entitäten, a, markup, tiefe, true, extern_);
        if (m_fehler && v.ursprung)
            m_fehler.stelle = v.ursprung;
    }
}

// Reads declarations up to the "]" that ends the subset (or the end of the text). ursprung: the
// parameter entity reference that produced the text, nullptr for the document type's own text.
void XmlEntitaeten::lies(std::string_view text, const char* ursprung, int tiefe)
{
    Teilmenge t(text);
    // Faults inside text produced by a parameter entity point at that entity's reference in the
    // document type's own text.
    const auto stelle = [&](const char* p) { return ursprung ? ursprung : p; };
    while (!t.Ende() && !m_fehler && !m_abgebrochen) {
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
            // Just past the opening quote, where the literal's text begins; it is used only when
            // the value is quoted.
            const char* wertStelle = t.Zeiger() + 1;
            const bool intern = t.Zitat(wert);
            t.LeerUeberspringen();
            const bool ganz = !t.Ende() && t.Zeichen() == '>';
            // An external id's literals, then NDATA for an unparsed entity.
            bool ungeparst = false;
            // Scans a copy, so the main cursor still stands before the external id for
            // DeklarationsEnde. NDATA counts only outside quoted literals.
            for (Teilmenge d = t; !intern && !d.Ende() && d.Zeichen() != '>';) {
                std::string_view z;
                if (d.Zitat(z))
                    continue;
                if ((ungeparst = d.Beginnt("NDATA")))
                    break;
                d.Weiter(1);
            }
            t.DeklarationsEnde();
            // A declaration without a name, or an internal value not followed directly by '>', is
            // skipped without declaring anything.
            if (name.empty() || (intern && !ganz))
                continue;
            std::string ersatz;
            // A faulty literal has set m_fehler; reading stops here, and the callers' loops end on
            // m_fehler as well.
            if (intern && !ersatztext(wert, stelle(wertStelle), ersatz))
                return;
            deklariere(name, ersatz, intern, parameter, stelle(wertStelle), ungeparst);
        } else if (t.Beginnt("<!ATTLIST")) {
            // Its quoted texts are default values, where references count.
            while (!t.Ende()) {
                std::string_view wert;
                if (t.Zitat(wert)) {
                    // Each default is stored with the number of general entities declared so far;
                    // the constructor checks it once all declarations are read.
                    m_vorgaben.push_back({wert, m_allgemeinAnzahl, ursprung});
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
            // A parameter entity between declarations: its replacement text is read as
            // declarations. One that is not read ends the reading of declarations, as a reader
            // that does not read it must.
            const char* verweis = t.Zeiger();
            const size_t a = t.Stelle();
            t.Bis(";");
            // For "%p;" at a = 0, Bis leaves the cursor at 3 just past the ';', so the name is
            // substr(1, 1), which is "p".
            const std::string_view name = text.substr(a + 1, t.Stelle() - a - 2);
            const int i = finde(name, true);
            if (i < 0 || m_entitäten[static_cast<size_t>(i)].extern_) {
                m_abgebrochen = true;
                return;
            }
            // m_inArbeit holds the parameter entities whose texts are being read, so a reference
            // back to one of them is reported as recursion.
            if (std::find(m_inArbeit.begin(), m_inArbeit.end(), static_cast<size_t>(i)) != m_inArbeit.end()) {
                m_fehler = {Fehlerart::Rekursiv, stelle(verweis), 0, std::string(name)};
                return;
            }
            if (tiefe >= MaxTiefe) {
                m_fehler = {Fehlerart::ZuTief, stelle(verweis), 0, {}};
                return;
            }
            m_inArbeit.push_back(static_cast<size_t>(i));
            const std::string& ersatz = m_entitäten[static_cast<size_t>(i)].ersatz;
            // Each replacement text read adds to this thread's byte count, once per reference.
            gelesen.werte += static_cast<int64_t>(ersatz.size());
            lies(ersatz, stelle(verweis), tiefe + 1);
            m_inArbeit.pop_back();
        } else {
            t.Weiter(1);
        }
    }
}

bool XmlEntitaeten::ersatztext(std::string_view literal, const char* ursprung, std::string& ersatz)
{
    const auto fehler = [&](Fehlerart art, size_t i, char32_t zeichen, std::string text) {
        m_fehler = {art, ursprung ? ursprung : literal.data() + i, zeichen, std::move(text)};
        return false;
    };
    ersatz.reserve(literal.size());
    for (size_t i = 0; i < literal.size();) {
        const char c = literal[i];
        // A '%' anywhere in an internal entity's literal refuses the declaration and stops
        // reading.
        if (c == '%')
            return fehler(Fehlerart::Parameterverweis, i, 0, {});
        if (c != '&') {
            ersatz += c;
            ++i;
            continue;
        }
        if (literal.substr(i).starts_with("&#")) {
            const XmlKodierung::Referenzfehler r = XmlKodierung::ErsteVerboteneReferenz(literal.substr(i));
            // Only a result with stelle 0 refuses the literal here; otherwise the reference is
            // expanded below.
            if (r.stelle == 0)
                return r.keinZeichen ? fehler(Fehlerart::KeinZeichen, i, 0, std::string(literal.substr(i, std::min<size_t>(16, static_cast<size_t>(r.länge)))))
                                     : fehler(Fehlerart::VerbotenesZeichen, i, r.zeichen, {});
            const size_t e = literal.find(';', i);
            QString z;
            const QByteArray n(literal.data() + i + 1, static_cast<qsizetype>(e - i - 1));
            Zeichenreferenz(QString::fromLatin1(n), z);
            // The reference becomes its character as UTF-8, so "&#228;" adds the two bytes C3 A4.
            ersatz += z.toStdString();
            i = e + 1;
            continue;
        }
        // A general entity's reference stays in the replacement text, read where it is used.
        const size_t e = Verweisende(literal, i);
        if (e == std::string_view::npos)
            return fehler(Fehlerart::KeinVerweis, i, 0, std::string(literal.substr(i, std::min<size_t>(16, literal.size() - i))));
        ersatz += literal.substr(i, e + 1 - i);
        i = e + 1;
    }
    return true;
}

void XmlEntitaeten::deklariere(std::string_view name, std::string_view wert, bool intern, bool parameter,
                               const char* stelle, bool ungeparst)
{
    auto& tabelle = parameter ? m_parameter : m_allgemein;
    const std::string n(name);
    // The first declaration of a name wins, and a later one in the same table is ignored. General
    // and parameter entities have separate tables, so one name may be both.
    if (tabelle.contains(n))
        return;
    // ordnung is the number of general entities declared before this one. After general a,
    // parameter p and general b, their ordnung are 0, 1 and 1.
    m_entitäten.push_back({n, std::string(wert), stelle, !intern, !intern && ungeparst, parameter, m_allgemeinAnzahl});
    tabelle.emplace(n, m_entitäten.size() - 1);
    if (!parameter)
        ++m_allgemeinAnzahl;
}

int XmlEntitaeten::finde(std::string_view name, bool parameter) const
{
    const auto& tabelle = parameter ? m_parameter : m_allgemein;
    const auto it = tabelle.find(std::string(name));
    return it == tabelle.end() ? -1 : static_cast<int>(it->second);
}

std::optional<std::string_view> XmlEntitaeten::Wert(std::string_view name) const
{
    const int i = finde(name);
    // Undeclared and external entities give no text, so Aufgelöst leaves their references as
    // written.
    if (i < 0 || m_entitäten[static_cast<size_t>(i)].extern_)
        return std::nullopt;
    return std::string_view(m_entitäten[static_cast<size_t>(i)].ersatz);
}

// The replacement text of an entity read as where it is referenced: each entity is checked once,
// however often it is reached, so the check costs no more than the declarations' size.
const XmlEntitaeten::Befund& XmlEntitaeten::befund(size_t i, int tiefe) const
{
    Befund& b = m_befunde[i];
    if (b.stand == Befund::Fertig)
        return b;
    // Reaching an entity while its own text is being checked is recursion. The fault is stored on
    // that entity and kept when its own check finishes.
    if (b.stand == Befund::InArbeit) {
        b.fehler = {Fehlerart::Rekursiv, nullptr, 0, m_entitäten[i].name};
        return b;
    }
    if (tiefe >= MaxTiefe) {
        b.fehler = {Fehlerart::ZuTief, nullptr, 0, m_entitäten[i].name};
        return b;
    }
    b.stand = Befund::InArbeit;
    const std::string& ersatz = m_entitäten[i].ersatz;
    gelesen.werte += static_cast<int64_t>(ersatz.size());
    // Starts with one resolution, this entity's own. A '<' in the replacement text means its
    // expansion holds markup.
    Aufwand a{1, 0};
    bool markup = ersatz.find('<') != std::string::npos;
    std::string extern_;
    int unten = 0;
    // Inside a replacement text every declared general entity counts, since that text is read
    // where it is referenced, after all declarations.
    Fehler f = prüfe(ersatz, tiefe + 1, m_entitäten.size(), a, markup, unten, false, extern_);
    // A fault inside a replacement text is placed where this entity is referenced.
    f.stelle = nullptr;
    Befund& fertig = m_befunde[i];
    fertig.stand = Befund::Fertig;
    if (!fertig.fehler)
        fertig.fehler = std::move(f);
    fertig.markup = markup;
    fertig.extern_ = extern_;
    // The nesting this entity opens. An entity b with plain text gets 1, and an entity a that
    // refers to b gets 2.
    fertig.tiefe = unten + 1;
    fertig.aufwand = a;
    return fertig;
}

XmlEntitaeten::Fehler XmlEntitaeten::prüfe(std::string_view text, int tiefe, size_t nur, Aufwand& aufwand,
                                            bool& markup, int& maxTiefe, bool attribut, std::string& extern_) const
{
    const auto fehler = [&](Fehlerart art, size_t i, char32_t zeichen, std::string t) {
        return Fehler{art, text.data() + i, zeichen, std::move(t)};
    };
    int64_t länge = 0;
    size_t von = 0;
    // länge sums UTF-16 units: plain text between references, 1 per predefined reference, 2 per
    // character reference, and the full length of an external reference, which stays unexpanded.
    for (size_t i = text.find('&'); i != std::string_view::npos; i = text.find('&', von)) {
        länge += Utf16Länge(text.substr(von, i - von));
        if (text.substr(i).starts_with("&#")) {
            const XmlKodierung::Referenzfehler r = XmlKodierung::ErsteVerboteneReferenz(text.substr(i));
            if (r.stelle == 0)
                return r.keinZeichen
                           ? fehler(Fehlerart::KeinZeichen, i, 0, std::string(text.substr(i, std::min<size_t>(16, static_cast<size_t>(r.länge)))))
                           : fehler(Fehlerart::VerbotenesZeichen, i, r.zeichen, {});
            von = text.find(';', i) + 1;
            länge += 2;
            continue;
        }
        const size_t e = Verweisende(text, i);
        if (e == std::string_view::npos)
            return fehler(Fehlerart::KeinVerweis, i, 0, std::string(text.substr(i, std::min<size_t>(16, text.size() - i))));
        von = e + 1;
        const std::string_view name = text.substr(i + 1, e - i - 1);
        if (Vordefiniert(name)) {
            länge += 1;
            continue;
        }
        const int j = finde(name);
        // An ordnung at or past nur refuses an entity declared after the bound; for an attribute
        // default, that means after its ATTLIST.
        if (j < 0 || m_entitäten[static_cast<size_t>(j)].ordnung >= nur)
            return fehler(Fehlerart::NichtDeklariert, i, 0, std::string(name));
        const Entität& ent = m_entitäten[static_cast<size_t>(j)];
        if (ent.extern_) {
            // A reader fetches no external entity into an attribute value, and no unparsed one
            // anywhere.
            if (ent.ungeparst || (attribut && tiefe == 0))
                return fehler(Fehlerart::Extern, i, 0, ent.name);
            if (extern_.empty())
                extern_ = ent.name;
            länge += static_cast<int64_t>(e + 1 - i);
            continue;
        }
        // The entity's stored result. A fault from it is reported at this reference and named
        // after the entity unless it carries its own text.
        const Befund& b = befund(static_cast<size_t>(j), tiefe);
        if (b.fehler) {
            Fehler f = b.fehler;
            f.stelle = text.data() + i;
            if (f.art != Fehlerart::Rekursiv && f.art != Fehlerart::ZuTief && f.text.empty())
                f.text = ent.name;
            return f;
        }
        // Checked once, the entity may be reached again deeper down.
        if (tiefe + b.tiefe > MaxTiefe)
            return fehler(Fehlerart::ZuTief, i, 0, ent.name);
        // At the document's own level, a reference to an entity whose expansion holds '<' is
        // refused, in content as in attribute values.
        if (b.markup && tiefe == 0)
            return fehler(Fehlerart::Markup, i, 0, ent.name);
        if (!b.extern_.empty() && attribut && tiefe == 0)
            return fehler(Fehlerart::Extern, i, 0, b.extern_);
        markup = markup || b.markup;
        if (extern_.empty())
            extern_ = b.extern_;
        maxTiefe = std::max(maxTiefe, b.tiefe);
        // The stored cost is added once per reference, so the total grows as full expansion would.
        // With a = "xyz" (1 resolution, 3 characters) and b = "&a;&a;" (3, 6), two references to b
        // cost 6 and 12.
        aufwand += b.aufwand;
    }
    länge += Utf16Länge(text.substr(std::min(von, text.size())));
    // Characters count where an entity produces them; the file's own text is bounded by its size.
    if (tiefe > 0)
        aufwand.zeichen = Summe(aufwand.zeichen, länge);
    return {};
}

XmlEntitaeten::Fehler XmlEntitaeten::Prüfe(std::string_view roh, Aufwand& aufwand, bool attribut) const
{
    // Checks a text from the document at the top level, with every declared entity available.
    bool markup = false;
    std::string extern_;
    int tiefe = 0;
    return prüfe(roh, 0, m_entitäten.size(), aufwand, markup, tiefe, attribut, extern_);
}

QString XmlEntitaeten::Aufgelöst(QStringView roh, qsizetype& vorrat) const
{
    return aufgelöst(roh, 0, vorrat);
}

QString XmlEntitaeten::aufgelöst(QStringView roh, int tiefe, qsizetype& vorrat) const
{
    QString r;
    qsizetype i = 0;
    while (i < roh.size()) {
        // A '&' with no ';' after it ends expansion: the rest is copied unchanged.
        const qsizetype und = roh.indexOf(u'&', i);
        const qsizetype ende = und < 0 ? -1 : roh.indexOf(u';', und + 1);
        if (ende < 0) {
            r += roh.mid(i);
            break;
        }
        r += roh.mid(i, und - i);
        const QStringView name = roh.mid(und + 1, ende - und - 1);
        const QStringView ganz = roh.mid(und, ende - und + 1);
        i = ende + 1;
        QString z;
        // A reference that names no allowed character is tried next as a predefined name and then
        // as an entity, and stays as written when neither matches.
        if (Zeichenreferenz(name, z)) {
            r += z;
            continue;
        }
        if (const auto v = Vordefinierte().constFind(name.toString()); v != Vordefinierte().constEnd()) {
            r += *v;
            continue;
        }
        const QByteArray n = name.toUtf8();
        const auto e = Wert(std::string_view(n.constData(), static_cast<size_t>(n.size())));
        // vorrat is shared by every level. Each expansion takes one before its text is expanded
        // and the expanded length after, so 10 with a = "hello" becomes 9, then 4. Once vorrat is
        // not positive, references stay as written.
        if (e && tiefe < MaxTiefe && vorrat > 0) {
            const QString wert = aufgelöst(QString::fromUtf8(e->data(), static_cast<qsizetype>(e->size())), tiefe + 1, --vorrat);
            vorrat -= wert.size();
            r += wert;
        } else {
            r += ganz;
        }
    }
    return r;
}
