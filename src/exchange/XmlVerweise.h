#pragma once
#include <QString>
#include <QStringView>

#include <cstddef>
#include <string>
#include <string_view>

// The references of a text or attribute value as the file wrote it. The exchange file declares
// no entities: only character references and the five predefined entities resolve.
namespace XmlVerweise {

enum class Fehlerart {
    Keiner,
    VerbotenesZeichen,  // a character reference to a character XML does not allow (zeichen)
    KeinZeichen,        // a character reference that names no character (text: the reference)
    KeinVerweis,        // an "&" that begins no reference (text: what follows it)
    NichtDeklariert,    // a reference to an entity, which the file cannot declare (text: its name)
};

struct Fehler {
    Fehlerart art = Fehlerart::Keiner;
    size_t stelle = 0;  // in the text checked
    char32_t zeichen = 0;
    std::string text;
    explicit operator bool() const { return art != Fehlerart::Keiner; }
};

// The first reference of the text (UTF-8) no XML reader resolves.
Fehler Prüfe(std::string_view roh);

// The text with its references resolved; one that does not resolve stays as it stands.
QString Aufgelöst(QStringView roh);

}  // namespace XmlVerweise
