#pragma once
#include <QString>

// Texts in files for other programs (exchange answer, tender file, drawing): a character their
// readers refuse or take for something else becomes one blank, by one rule in every file.
namespace Fremdtext {

// Whether the file carries tab, line feed and carriage return inside a text (XML does; a record
// or a line of its own does not).
enum class Zeilen { Behalten, AlsLeerzeichen };

// A control character (U+0000 to U+001F, U+007F to U+009F; tab, line feed and carriage return
// only with AlsLeerzeichen), U+FFFE, U+FFFF or a surrogate.
bool Unlesbar(char32_t zeichen, Zeilen zeilen);

// The text with each such character (a lone surrogate included) as one blank.
QString Lesbar(const QString& text, Zeilen zeilen);

}  // namespace Fremdtext
