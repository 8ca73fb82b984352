#pragma once
#include <QtGlobal>

#include <cstdint>
#include <pugixml.hpp>
#include <string_view>

// What a text holds before it is parsed, so that what the parser would build is bounded first.
struct XmlVorzählung {
    qint64 marken = 0;       // "<"
    qint64 zuweisungen = 0;  // "="
    // What the parser's nodes and attributes would take at most (XML_Tools::BaumKnoten and
    // BaumAttribut each): a node for each markup that is no end tag and for each text after a
    // markup, an attribute for each "=".
    qint64 baum = 0;
};

// Counts a text (UTF-8); zeilen, when given (one bit per byte), gets a bit at each line end as
// XML counts them: a line feed, a carriage return, or both together once.
XmlVorzählung XmlVorzählen(std::string_view text, uint64_t* zeilen);

// The line ends of a text, counted as XmlVorzählen marks them.
qint64 XmlZeilenenden(std::string_view text);

// What the nodes and attributes of a parsed document take, counted as XmlVorzählen counts.
qint64 XmlBaumumfang(pugi::xml_node dokument);
