#include "exchange/XmlVorzaehlung.h"

#include "exchange/XML_Tools.h"
#include "exchange/XmlDurchlauf.h"

#include <algorithm>

namespace {

// Markups, end tags, texts after a markup and assignments of a text; line ends marked in
// zeilen (one bit per byte) when given.
struct Zeichen {
    qint64 marken = 0;
    qint64 endmarken = 0;
    qint64 texte = 0;
    qint64 zuweisungen = 0;
};

Zeichen Zähle(std::string_view t, uint64_t* zeilen)
{
    Zeichen z;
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
        case '\r':
            // A carriage return ends a line of its own unless a line feed follows.
            if (zeilen && (i + 1 == n || t[i + 1] != '\n'))
                zeilen[i / 64] |= uint64_t(1) << (i % 64);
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

}  // namespace

XmlVorzählung XmlVorzählen(std::string_view text, uint64_t* zeilen)
{
    const Zeichen z = Zähle(text, zeilen);
    // A text lies between two markups, so there are no more texts than markups and one.
    const qint64 texte = std::min(z.texte, z.marken + 1);
    XmlVorzählung v;
    v.marken = z.marken;
    v.zuweisungen = z.zuweisungen;
    v.baum = (z.marken - z.endmarken + texte + 1) * XML_Tools::BaumKnoten + z.zuweisungen * XML_Tools::BaumAttribut;
    return v;
}

qint64 XmlZeilenenden(std::string_view text)
{
    qint64 n = 0;
    for (size_t i = 0; i < text.size(); ++i)
        n += text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));
    return n;
}

qint64 XmlBaumumfang(pugi::xml_node dokument)
{
    qint64 baum = XML_Tools::BaumKnoten;
    XmlDurchlaufe(dokument, [&](pugi::xml_node k, int) {
        baum += XML_Tools::BaumKnoten;
        for (pugi::xml_attribute a = k.first_attribute(); a; a = a.next_attribute())
            baum += XML_Tools::BaumAttribut;
        return true;
    });
    return baum;
}
