#pragma once
#include <QByteArray>
#include <QString>

// The exchange file's bytes decoded and the answer encoded back by the system's converter
// (iconv), in every encoding it knows.
namespace XmlKodierung {

// How a file is stored: the converter's name of its encoding (empty: UTF-8) and its byte order
// mark as it stood.
struct Art {
    QByteArray name;
    QByteArray bom;
};

// Decodes to UTF-8 (without the byte order mark). The encoding is UTF-16 where its mark or "<?"
// in it begins the file, else the one the XML declaration names (after a UTF-8 mark as well, as
// the readers take it), else UTF-8. False, with the reason in fehler and its line, when the
// declaration contradicts UTF-16 or is not written in the encoding it names, the converter does
// not know that encoding, or a byte is no character of it.
bool NachUtf8(const QByteArray& roh, QByteArray& utf8, Art& art, QString& fehler, int32_t& zeile);

// Encodes UTF-8 text as the file was stored; a character the encoding lacks is written as a
// character reference (the program writes no such character outside texts).
QByteArray AusUtf8(const QByteArray& utf8, const Art& art);

}  // namespace XmlKodierung
