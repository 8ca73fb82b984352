#pragma once
#include <pugixml.hpp>

// Visits every node below start in document order without recursion, so that no nesting depth
// can exhaust the stack; besuche(node, depth) returns false to stop. Depth 1: children of start.
template <class F>
void XmlDurchlaufe(pugi::xml_node start, F besuche)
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
