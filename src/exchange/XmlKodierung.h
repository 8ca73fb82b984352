#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <string_view>

// Decoding of the exchange file's bytes and encoding back (UTF-8 with or without BOM, UTF-16
// with BOM, ISO-8859-1, ISO-8859-15, code page 1252).
namespace XmlKodierung {
// The encoding named by the XML declaration (upper case), empty when none is declared.
QByteArray Deklariert(const QByteArray& roh);
// Decodes to UTF-8; false when the encoding is not supported, is UTF-16 without its byte order
// mark, or a byte is no character of it (fehler says which, with the line). kodierung gets the
// name used.
bool NachUtf8(const QByteArray& roh, QByteArray& utf8, QByteArray& kodierung, bool& bom,
              QString& fehler, qint64* fehlerzeile = nullptr);
// Encodes UTF-8 text back; characters the encoding lacks are written as character references.
QByteArray AusUtf8(const QByteArray& utf8, const QByteArray& kodierung, bool bom);

// The first place where UTF-8 text is no XML text: bytes that are no UTF-8 character (kaputt),
// or a character XML does not allow (a control character but tab, line feed and carriage
// return; U+FFFE, U+FFFF). stelle -1: none.
struct Fehlstelle {
    qsizetype stelle = -1;
    char32_t zeichen = 0;
    bool kaputt = false;
};
Fehlstelle ErsteFehlstelle(std::string_view utf8);
// Whether XML allows the character: tab, line feed, carriage return, U+0020..U+D7FF,
// U+E000..U+FFFD, U+10000..U+10FFFF.
bool Erlaubt(char32_t zeichen);

// The first character reference ("&#...;") of a text as the file wrote it that XML refuses:
// one to a character XML does not allow (zeichen), or one that names no character at all
// (keinZeichen: no digits, no ";", beyond U+10FFFF). stelle -1: none; länge: its characters.
struct Referenzfehler {
    qsizetype stelle = -1;
    qsizetype länge = 0;
    char32_t zeichen = 0;
    bool keinZeichen = false;
};
Referenzfehler ErsteVerboteneReferenz(std::string_view text);

enum class Einbyte { Keine, Latin1, Latin9, Cp1252 };
}  // namespace XmlKodierung

// Encodes UTF-8 text piece by piece in the encoding NachUtf8 named (empty: UTF-8); a sequence
// may be split between pieces. A character the encoding lacks is written as a character
// reference, a broken sequence as U+FFFD.
class XmlKodierer {
public:
    explicit XmlKodierer(const QByteArray& kodierung);
    // UTF-8: the bytes stay as they are, Kodieren is not needed.
    bool Unverändert() const { return m_art == Art::Utf8; }
    QByteArrayView Bom() const;
    void Kodieren(std::string_view utf8, QByteArray& aus);
    // The bytes Kodieren would append; the state moves on as it would.
    qint64 Länge(std::string_view utf8);
    // The end of the text: a sequence left open is broken.
    void Ende(QByteArray& aus);

private:
    enum class Art { Utf8, Utf16le, Utf16be, Einbyte };
    template <class S>
    void utf8Byte(unsigned char b, S& aus);
    template <class S>
    void zeichen(char32_t z, S& aus) const;
    template <class S>
    void einheit(char16_t u, S& aus) const;

    Art m_art = Art::Utf8;
    XmlKodierung::Einbyte m_einbyte = XmlKodierung::Einbyte::Keine;
    char32_t m_zeichen = 0;
    int m_offen = 0;
    int m_länge = 0;
};
