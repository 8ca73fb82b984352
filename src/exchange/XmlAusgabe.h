#pragma once
#include <QByteArray>
#include <QIODevice>

#include <pugixml.hpp>
#include <string_view>

#include "exchange/XML_Tools.h"
#include "exchange/XmlKodierung.h"

// Writes UTF-8 text in the encoding of a file to a device, or only counts it: the bytes written
// and the markups and assignments of the text. Nodes are written by pugixml's printer as the
// document keeps them (texts and values as the file wrote them, references included).
class XmlAusgabe : public pugi::xml_writer {
public:
    // ziel nullptr: count only. mitBom: the byte order mark first, as the file had it.
    XmlAusgabe(const QByteArray& kodierung, bool bom, QIODevice* ziel, bool mitBom = true);

    void write(const void* daten, size_t größe) override;
    void Text(std::string_view s);
    // A node with its descendants.
    void Knoten(pugi::xml_node n);
    // Writes what is left; false when writing to the device failed.
    bool Ende();

    XML_Tools::Umfang umfang;
    // Given: takes what is written to the device.
    XML_Tools::Inhaltskennung* inhalt = nullptr;

private:
    void anfang(pugi::xml_node k);
    void leeren();

    XmlKodierer m_kodierer;
    QIODevice* m_ziel;
    QByteArray m_puffer;
    bool m_fehler = false;
};
