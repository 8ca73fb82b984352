#pragma once
#include <QColor>
#include <QString>

#include <cstdint>

#include "base/Festkomma.h"

// Numbers of the schematic: coordinates in fixed point with four decimals (as the drawing keeps
// them), their DXF text, DXF colour numbers and the TAB fields of an order line.

namespace DXFZahl {

// Reads a DXF value line: blanks around it removed, then an optional sign, digits, "." as the
// decimal point and an optional exponent up to the first character that does not fit, whatever
// the locale; a text without a number reads as 0. The value is rounded to four decimals half to
// even, exactly on its decimal digits. False when it does not fit the fixed-point range.
bool Lese(const QString& text, Festkomma& ergebnis);
// The same as a double (no rounding); 0 for a text without a number. *ganz is true when the text
// is nothing but the number (blanks around it allowed).
double LeseDouble(const QString& text, bool* ganz = nullptr);

}  // namespace DXFZahl

// A coordinate as the entity stream writes it: "0.0" for zero, otherwise the decimal text with
// "." as the decimal point, at most four decimals, no trailing zeros ("12", "-0.25", "1234.5").
QString Formatiere(Festkomma wert);

// The x-th TAB-separated field of an order line (x from 1): field 1 is the text before the first
// TAB (empty without any TAB); a field after the last TAB runs to the end of the line; empty
// when the line has fewer fields.
QString picker(int x, const QString& info);

// The screen colour (blue * 65536 + green * 256 + red) of a DXF colour number as decimal text:
// 1 red, 2 yellow, 3 green, 5 blue, 6 magenta; 0, 4 and anything else black.
int32_t dxf_farbe(const QString& farbeDXF);
// A screen colour as a QColor.
QColor Bildschirmfarbe(int32_t farbe);
