#include "exchange/XmlAusgabe.h"

#include "exchange/XmlDurchlauf.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Texts and values as the document keeps them, nothing added between nodes.
constexpr unsigned int Druckart = pugi::format_raw | pugi::format_no_escapes;

// A node the printer would write otherwise than the file had it: an element or declaration with
// a double quote in an attribute value (the file quoted that one with single quotes; the printer
// quotes every value with double ones and would escape none), a comment with "--" in it or "-" at its end (which the
// printer breaks with a blank).
bool Abweichend(pugi::xml_node k)
{
    if (k.type() == pugi::node_comment) {
        const std::string_view v = k.value();
        return v.find("--") != std::string_view::npos || v.ends_with('-');
    }
    for (pugi::xml_attribute a = k.first_attribute(); a; a = a.next_attribute()) {
        if (std::strchr(a.value(), '"'))
            return true;
    }
    return false;
}

// The nodes from n on that are written here and not by the printer, in document order: those
// that would be written otherwise, and every node above one of them. Almost always none.
std::vector<pugi::xml_node> Selbst(pugi::xml_node n)
{
    std::vector<pugi::xml_node> r;
    std::vector<pugi::xml_node> pfad;  // from n down to the node visited
    size_t erfasst = 0;                // the first nodes of the path that are in r
    const auto besuche = [&](pugi::xml_node k, int tiefe) {
        const auto t = static_cast<size_t>(tiefe);
        pfad.resize(t);
        pfad.push_back(k);
        erfasst = std::min(erfasst, t);
        if (Abweichend(k)) {
            r.insert(r.end(), pfad.begin() + static_cast<std::ptrdiff_t>(erfasst), pfad.end());
            erfasst = pfad.size();
        }
        return true;
    };
    besuche(n, 0);
    XmlDurchlaufe(n, besuche);
    return r;
}

}  // namespace

void XmlAusgabe::write(const void* daten, size_t größe)
{
    Text(std::string_view(static_cast<const char*>(daten), größe));
}

// The printer writes every node but those Selbst lists; the walk goes down only into the
// elements of that list.
void XmlAusgabe::Knoten(pugi::xml_node n)
{
    const std::vector<pugi::xml_node> selbst = Selbst(n);
    size_t nächster = 0;
    pugi::xml_node k = n;
    for (;;) {
        if (nächster == selbst.size() || k != selbst[nächster]) {
            k.print(*this, "", Druckart, pugi::encoding_utf8);
        } else if (k.type() == pugi::node_comment) {
            ++nächster;
            Text("<!--");
            Text(k.value());
            Text("-->");
        } else {
            ++nächster;
            anfang(k);
            if (k.type() == pugi::node_declaration) {
                Text("?>");
            } else if (k.first_child()) {
                Text(">");
                k = k.first_child();
                continue;
            } else {
                Text("/>");
            }
        }
        while (k != n && !k.next_sibling()) {
            k = k.parent();
            Text("</");
            Text(k.name());
            Text(">");
        }
        if (k == n)
            return;
        k = k.next_sibling();
    }
}

// An element's start tag or a declaration up to its end; a value with a double quote in it is
// quoted with single ones, as the file had it (a value as the file wrote it holds only the quote
// that did not delimit it).
void XmlAusgabe::anfang(pugi::xml_node k)
{
    Text(k.type() == pugi::node_declaration ? "<?" : "<");
    Text(k.name());
    for (pugi::xml_attribute a : k.attributes()) {
        const std::string_view wert = a.value();
        const char* quote = wert.find('"') == std::string_view::npos ? "\"" : "'";
        Text(" ");
        Text(a.name());
        Text("=");
        Text(quote);
        Text(wert);
        Text(quote);
    }
}
