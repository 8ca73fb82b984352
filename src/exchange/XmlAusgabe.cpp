/*
 * Writes a pugixml node and its descendants into the public text buffer as UTF-8. Knoten walks the
 * subtree in document order, anfang opens each element with its attributes, and schreiben escapes
 * every text or value by where it stands.
 */
#include "exchange/XmlAusgabe.h"

void XmlAusgabe::schreiben(const char* s, Art art)
{
    // Escapes byte by byte, so multi-byte UTF-8 sequences pass unchanged. A raw section (CDATA,
    // comment, processing instruction) keeps every byte except the line feed, which takes the
    // file's line end there too.
    for (; *s; ++s) {
        const char c = *s;
        if (c == '\n') {
            // In a value a line feed is a blank to a reader unless it is a reference.
            text += art == Art::Wert ? QByteArray("&#10;") : m_zeilenende;
        } else if (art == Art::Roh) {
            text += c;
        } else if (c == '&') {
            text += "&amp;";
        } else if (c == '<') {
            text += "&lt;";
        } else if (c == '>' && art == Art::Text) {
            text += "&gt;";  // "]]>" may not stand in a text
        } else if (c == '"' && art == Art::Wert) {
            text += "&quot;";
        } else if (c == '\r') {
            // A bare carriage return would be read back as a line end, so in texts and values it
            // stays a reference.
            text += "&#13;";
        } else if (c == '\t' && art == Art::Wert) {
            text += "&#9;";
        } else {
            text += c;
        }
    }
}

// Without recursion, so that no depth can exhaust the stack.
void XmlAusgabe::Knoten(pugi::xml_node n)
{
    pugi::xml_node k = n;
    for (;;) {
        switch (k.type()) {
        case pugi::node_pcdata:
            schreiben(k.value(), Art::Text);
            break;
        case pugi::node_cdata:
            text += "<![CDATA[";
            schreiben(k.value(), Art::Roh);
            text += "]]>";
            break;
        case pugi::node_comment:
            text += "<!--";
            schreiben(k.value(), Art::Roh);
            text += "-->";
            break;
        case pugi::node_pi:
            text += "<?";
            text += k.name();
            if (*k.value()) {
                text += ' ';
                schreiben(k.value(), Art::Roh);
            }
            text += "?>";
            break;
        case pugi::node_doctype:
            // The doctype's value is written exactly as the tree keeps it, without escaping.
            text += "<!";
            text += k.value();
            text += '>';
            break;
        case pugi::node_element:
            anfang(k);
            if (k.first_child()) {
                text += '>';
                k = k.first_child();
                continue;
            }
            text += "/>";
            break;
        default:
            break;
        }
        // Closes each element whose last child is done. Started at a for <a><b/></a>, b has no
        // sibling, so k climbs to a, "</a>" is written and the walk ends at n.
        while (k != n && !k.next_sibling()) {
            k = k.parent();
            text += "</";
            text += k.name();
            text += '>';
        }
        if (k == n)
            return;
        k = k.next_sibling();
    }
}

void XmlAusgabe::anfang(pugi::xml_node k)
{
    text += '<';
    text += k.name();
    for (pugi::xml_attribute a = k.first_attribute(); a; a = a.next_attribute()) {
        text += ' ';
        text += a.name();
        text += "=\"";
        schreiben(a.value(), Art::Wert);
        text += '"';
    }
}
