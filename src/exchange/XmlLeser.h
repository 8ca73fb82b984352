#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <pugixml.hpp>

// The one reader of the exchange file: libexpat reads the decoded document once, and the tree
// is built from what it reports (elements, attributes and texts with references resolved,
// comments, instructions, CDATA sections, the document type). pugixml only keeps that tree and
// selects in it; it parses nothing. The document declares nothing: a document type with an
// internal subset is refused where it begins, before the subset is read, and a reference to an
// entity no declaration of the file names is refused, named.
namespace XmlLeser {

// Deepest element nesting; libxml2 without its option for huge documents reads 257 levels.
constexpr int MaxTiefe = 256;
// Longest name the program reads, in UTF-16 units, and longest external identifier libxml2
// takes without that option, in bytes of UTF-8.
constexpr int MaxNamenzeichen = 4096;
constexpr int MaxBezeichnerbytes = 50000;

// What stands beside the root element as the file wrote it, so that a save writes it back so.
struct Rahmen {
    QByteArray deklaration;    // the XML declaration's text, empty without one
    QList<QByteArray> lücken;  // the white space before each top-level node
    QByteArray ende;           // after the last one
    QByteArray zeilenende;     // the file's first line end ("\n" without one)
};

struct Befund {
    int32_t zeile = 0;  // 0: read
    QString grund;      // why not, in German, with the line
    explicit operator bool() const { return zeile > 0; }
};

// Reads UTF-8 into the document (emptied first). With wurzel set, a root element of another name
// is refused at its start.
Befund Lese(const QByteArray& utf8, pugi::xml_document& dokument, Rahmen& rahmen, const QString& wurzel = {});

// The text id of the reason a refusal with one of the library's error codes gives, the code
// filled in: a code the program does not know gets the reason that names it.
int Fehlertext(int code);
// The text ids of every reason the library's codes get.
QList<int> Fehlertexte();

}  // namespace XmlLeser
