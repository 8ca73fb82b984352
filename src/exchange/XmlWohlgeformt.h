#pragma once
#include <QString>

#include <cstdint>

// Whether a decoded document is one the exchange takes, as a conforming reader (Qt's stream
// reader) judges it: well-formed XML 1.0, nested no deeper than a reader takes without a special
// option, and declaring nothing (a document type names at most its root and an external
// identifier, which is not read).
namespace XmlWohlgeformt {

// Deepest element nesting; libxml2 without its option for huge documents reads 257 levels.
constexpr int MaxTiefe = 256;
// Longest name the reader here takes, in UTF-16 units, and longest external identifier libxml2
// takes without that option, in bytes of UTF-8.
constexpr int MaxNamenzeichen = 4096;
constexpr int MaxBezeichnerbytes = 50000;

struct Befund {
    int32_t zeile = 0;  // 0: taken
    QString grund;      // why not, in German, with the line
    explicit operator bool() const { return zeile > 0; }
};

Befund Pruefe(const QString& text);

}  // namespace XmlWohlgeformt
