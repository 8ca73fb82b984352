#pragma once
#include <QByteArray>

#include <pugixml.hpp>
#include <string_view>

// Writes nodes as UTF-8 text, each with the bytes the file had: pugixml's printer writes them as
// the document keeps them (texts and values as the file wrote them, references included), and
// what it would write otherwise is written here.
class XmlAusgabe : public pugi::xml_writer {
public:
    void write(const void* daten, size_t größe) override;
    void Text(std::string_view s) { text.append(s.data(), static_cast<qsizetype>(s.size())); }
    // A node with its descendants.
    void Knoten(pugi::xml_node n);

    QByteArray text;

private:
    void anfang(pugi::xml_node k);
};
