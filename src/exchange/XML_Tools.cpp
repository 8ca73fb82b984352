/*
 * Wraps one pugixml document for XPath access that records its failures: each selecting method
 * first clears the error fields, remembers the path for error messages, then starts either at the
 * document or at the current context node. Error code 1 means there was no start node, and 3 means
 * the path failed, matched nothing or matched a non-element. A context node set by one call is the
 * start of later relative calls, so the order of calls decides what a relative path means. Build
 * helpers append checked element names and normalized text, and move the nodes of fragments into
 * the tree.
 */
#include "exchange/XML_Tools.h"

#include "base/Fremdtext.h"
#include "exchange/XmlDurchlauf.h"

#include <stdexcept>
#include <string>

namespace {

// The error descriptions: code 1 comes with KeinStartknoten, code 3 with either of the other two.
const QString KeinStartknoten = QStringLiteral("No opened document or partial document");
const QString UngueltigerPfad = QStringLiteral("Invalid Location Path");
const QString KeinElement = QStringLiteral("The selected node is not an element");

QByteArray Utf8(const QString& s)
{
    return s.toUtf8();
}

// An XML name as the DOM accepts it for a new element.
void PruefeName(const QString& name)
{
    // Example: "Warenkorbzeile" and "a:b-1" pass, but "1a" and "a b" fail, and the failure throws
    // std::invalid_argument out of CreateAppendChildElementNode rather than returning a null node.
    bool gut = !name.isEmpty() && (name.at(0).isLetter() || name.at(0) == QLatin1Char('_'));
    for (QChar c : name) {
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('.')
              || c == QLatin1Char(':')))
            gut = false;
    }
    if (!gut)
        throw std::invalid_argument("Invalid element name: " + name.toStdString());
}

// Counts every compiled XPath query on this thread, failed ones too, because the increment comes
// before the query is built.
thread_local int64_t auswahlen = 0;

}  // namespace

QString XML_Tools::AusUtf8(const char* s)
{
    return QString::fromUtf8(s);
}

// The text as a reader will read it back: a character XML does not allow, not even as a
// reference, is a blank, and every line end (CR LF, CR or LF) a line feed, which the save writes
// as the file's line end. The save escapes the rest.
QByteArray XML_Tools::Wert(const QString& text)
{
    QByteArray r = Fremdtext::Lesbar(text, Fremdtext::Zeilen::Behalten).toUtf8();
    // CR LF is replaced first, so "a\r\nb" becomes "a\nb" rather than "a\n\nb".
    return r.replace("\r\n", "\n").replace('\r', '\n');
}

XmlArbeit XmlArbeitBisher()
{
    // A snapshot of this thread's query count.
    return {auswahlen};
}

XML_Tools::XML_Tools() = default;

void XML_Tools::Zurücksetzen()
{
    // Only the error fields are cleared; the remembered path is set by Merken, and m_elementText
    // keeps its value until GetElementText sets it.
    m_errorCode = 0;
    m_errorDescription.clear();
    m_ladegrund.clear();
    m_errorLine = 0;
}

void XML_Tools::Entladen()
{
    // The held nodes and the list point into the document, so they are cleared together with it.
    m_dokument.reset();
    m_kontext = pugi::xml_node();
    m_element = pugi::xml_node();
    m_liste = pugi::xpath_node_set();
    m_hatListe = false;
}

QString XML_Tools::ErrorMerkXPath() const
{
    // Examples: an empty base with "b" gives "/b", base "/a/" gives "/a/b", and base "/a" gives
    // "/a/b".
    if (m_basisPfad.isEmpty())
        return QStringLiteral("/") + m_letzterXPath;
    if (m_basisPfad.endsWith(QLatin1Char('/')))
        return m_basisPfad + m_letzterXPath;
    return m_basisPfad + QStringLiteral("/") + m_letzterXPath;
}

void XML_Tools::Merken(const QString& xpath, bool relativ)
{
    m_letzterXPath = xpath;
    // Only a relative selection has the context path as its base.
    m_basisPfad = relativ ? m_kontextPfad : QString();
}

bool XML_Tools::Auswählen(pugi::xml_node start, const QString& xpath, pugi::xpath_node& treffer)
{
    try {
        ++auswahlen;
        // The query is compiled anew on each call; a syntax error becomes code 3 with pugixml's
        // own message, and select_node gives the first match in document order.
        const pugi::xpath_query q(Utf8(xpath).constData());
        treffer = start.select_node(q);
    } catch (const pugi::xpath_exception& e) {
        m_errorCode = 3;
        m_errorDescription = AusUtf8(e.what());
        return false;
    }
    // No match is reported like an invalid path.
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
        ++auswahlen;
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
    // Null when no document is loaded or, for relative calls, when no context has been set yet.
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
    // Attributes and text nodes are refused; on every failure the previous context stays.
    if (treffer.attribute() || treffer.node().type() != pugi::node_element) {
        m_errorCode = 3;
        m_errorDescription = KeinElement;
        return m_errorCode;
    }
    m_kontext = treffer.node();
    m_kontextPfad = m_basisPfad + xpath;
    return m_errorCode;
}

// The remembered path is left as it was, so an error message still names the previous selection;
// attribute and text matches are returned as they are.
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
    // Cleared first, so a failed call leaves no list from an earlier call.
    m_hatListe = false;
    m_liste = pugi::xpath_node_set();
    const pugi::xml_node start = Startknoten(relativ);
    if (!start)
        return nullptr;
    pugi::xpath_node_set liste;
    if (!AuswählenListe(start, xpath, liste))
        return nullptr;
    // The returned pointer points at the member and is replaced by the next list call.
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
    // m_kontextSetzen is true only inside GetSingleNodeByXpathAndSetNewKontextNode; the base path
    // moves as well, so later relative errors name paths under the new context.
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
    // A plain walk with an exact name comparison, with no XPath, so the name is never parsed and
    // the query counter does not grow.
    XmlDurchlaufe(start, [&](pugi::xml_node k, int) {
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
    // Works only relative to the context; it gives false on a bad path, no match, an attribute, or
    // a node that is not a direct child, and it leaves the error fields untouched.
    if (!m_kontext)
        return false;
    pugi::xpath_node treffer;
    try {
        ++auswahlen;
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
        // The next sibling is taken before k may be removed.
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
    // Each child is copied and then removed from the fragment, so the fragment empties as the
    // nodes move; if a copy fails, the nodes already moved stay in eltern and the rest stay in the
    // fragment.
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
    // A null eltern gives a null new node, which AppendDocumentFragment turns into an empty
    // result.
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
    // The text goes through Wert, so the file holds what a reader will read back.
    neu.append_child(pugi::node_pcdata).set_value(Wert(text).constData());
    return neu;
}

int32_t XML_Tools::GetElementText(const QString& xpath)
{
    const pugi::xml_node e = GetSingleNodeByXpath(xpath, true);
    // Relative to the context; m_elementText is empty whenever the error code is not 0.
    m_elementText = m_errorCode == 0 ? KnotenText(e) : QString();
    return m_errorCode;
}

int32_t XML_Tools::SetElementText(const QString& text, const QString& xpath)
{
    const pugi::xml_node e = GetSingleNodeByXpath(xpath, true);
    if (m_errorCode == 0)
        SetzeKnotenText(e, text);
    return m_errorCode;
}

QString XML_Tools::KnotenText(pugi::xml_node n)
{
    // A text node gives its own value; any other node gives all text and CDATA below it joined in
    // walk order, e.g. <a>x<b>y</b></a> gives "xy".
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata)
        return AusUtf8(n.value());
    std::string r;
    XmlDurchlaufe(n, [&](pugi::xml_node k, int) {
        if (k.type() == pugi::node_pcdata || k.type() == pugi::node_cdata)
            r += k.value();
        return true;
    });
    return QString::fromStdString(r);
}

void XML_Tools::SetzeKnotenText(pugi::xml_node n, const QString& text)
{
    // Child elements are removed as well, leaving a single text node.
    while (pugi::xml_node k = n.first_child())
        n.remove_child(k);
    n.append_child(pugi::node_pcdata).set_value(Wert(text).constData());
}
