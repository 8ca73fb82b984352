#pragma once
#include <QByteArray>

#include <pugixml.hpp>

// Writes nodes as UTF-8 text that the reader reads back as the tree holds them: texts and values
// escaped where a reader would read them otherwise, each line end as the file's first one (a
// reader reads any of them as a line feed).
class XmlAusgabe {
public:
    explicit XmlAusgabe(QByteArray zeilenende) : m_zeilenende(std::move(zeilenende)) {}
    // A node with its descendants.
    void Knoten(pugi::xml_node n);

    QByteArray text;

private:
    enum class Art { Text, Wert, Roh };
    void schreiben(const char* s, Art art);
    void anfang(pugi::xml_node k);

    QByteArray m_zeilenende;
};
