#pragma once
#include <QByteArray>
#include <QString>

#include <cstdint>

// Whether a document held as UTF-8 is well-formed XML 1.0, as a conforming reader (Qt's stream
// reader) judges it, read piece by piece from the one buffer. The caller has refused every
// document type with declarations before: the reader has nothing to expand.
namespace XmlWohlgeformt {

// Longest name (element, attribute, instruction, document type) in characters (UTF-16 units) and
// longest external identifier in UTF-8 bytes that a file may hold: the reader here takes no
// longer names, the common readers no longer identifiers (bounded by the caller, before).
constexpr qsizetype MaxNamenzeichen = 4096;
constexpr qsizetype MaxBezeichnerbytes = 50000;

struct Befund {
    int32_t zeile = 0;  // 0: well-formed
    QString grund;      // why not, in German: one or two sentences
    explicit operator bool() const { return zeile > 0; }
};

// Bytes from leerVon to leerBis are read as blanks, line ends kept: a stretch the caller checked
// itself.
Befund Pruefe(const QByteArray& utf8, qsizetype leerVon = 0, qsizetype leerBis = 0);

// The German reason for a fault at a place of the text (its byte offset): the text the place
// ends, when no more can be said.
QString AnDerStelle(const QByteArray& utf8, qsizetype stelle);

}  // namespace XmlWohlgeformt
