/*
 * Encodes, decodes, writes and reads order files, and parses them line by line through Leser.
 * Leser keeps a section number that marker lines switch (2 keys, 3 symbol lines, 4 end) and hands
 * every line to the handler of the current section: key lines fill m_schlüssel, symbol lines fill
 * m_felder and call zeichne, and every line from the end marker on calls abschluss. Lines are
 * upper-cased before matching and storing, so keys and fields reach the callbacks in upper case.
 * Key 4 is put in front of each symbol line's field 2, so it only takes effect on symbol lines
 * that follow it.
 */
#include "output/schematic/Orderdatei.h"

#include <cmath>

#include "base/Dateileser.h"
#include "base/Dateischreiber.h"
#include "base/Zahlen.h"
#include "data/Sicherungsdatei.h"

QString Symbolzeile::Zeile() const
{
    const QChar tab(u'\t');
    // Every field, the last one too, ends in a TAB, because Leser takes a field only up to its
    // TAB.
    QString z = QString::number(Block) + tab + Orderdatei::Einzeilig(Symbol) + tab;
    for (const QString& t : Texte)
        z += Orderdatei::Einzeilig(t) + tab;
    return z;
}

namespace Orderdatei {
namespace {

// Upper case character by character: a letter without a one-character capital ("ß") stays.
QString Grossbuchstaben(const QString& s)
{
    QString r = s;
    for (QChar& c : r)
        c = c.toUpper();
    return r;
}

}  // namespace

QString Einzeilig(const QString& wert)
{
    QString r = wert;
    for (QChar& c : r)
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    return r;
}

QByteArray Kodiere(const QStringList& zeilen)
{
    QByteArray r;
    for (const QString& z : zeilen) {
        // Each line ends in CR LF, so Zeilen gives back the same lines.
        r += Sicherungsdatei::NachCp1252(z);
        r += "\r\n";
    }
    return r;
}

QString Dekodiere(const QByteArray& zeile)
{
    return Sicherungsdatei::AusCp1252(zeile);
}

bool SchreibeBytes(const QString& pfad, const QByteArray& inhalt, QString* fehler)
{
    return SchreibeDatei(pfad, inhalt, fehler);
}

bool Schreibe(const QString& pfad, const QStringList& zeilen, QString* fehler)
{
    return SchreibeBytes(pfad, Kodiere(zeilen), fehler);
}

bool LeseBytes(const QString& pfad, QByteArray& inhalt, QString* fehler)
{
    // Only a complete read counts; any other outcome is false.
    return LeseFremdeDatei(pfad, MaxDateigroesse, inhalt, fehler) == Fremdlesen::Gelesen;
}

void Leser::Zeile(const QString& roh)
{
    // Markers match whatever their case in the file.
    const QString zeile = Grossbuchstaben(roh);
    if (zeile == QLatin1String(MarkeOrder))
        m_abschnitt = 2;
    else if (zeile == QLatin1String(MarkeObjekt))
        m_abschnitt = 3;
    else if (zeile == QLatin1String(MarkeEnde))
        m_abschnitt = 4;

    // A marker line reaches its own section's handler too: "[ORDER]" has no '=' and "[OBJEKT]" no
    // TAB, so both are ignored, while "[ENDE]" calls abschluss at once. Lines before the first
    // marker are ignored.
    switch (m_abschnitt) {
    case 2:
        Schlüsselzeile(zeile);
        break;
    case 3:
        Symbolzeile(zeile);
        break;
    case 4:
        if (abschluss)
            abschluss();
        break;
    default:
        break;
    }
}

void Leser::Schlüsselzeile(const QString& zeile)
{
    const qsizetype gleich = zeile.indexOf(u'=');
    if (gleich < 0)
        return;
    // " 4 = X" gives key 4 with the value "X": blanks after '=' are dropped, trailing ones kept. A
    // key outside 0 to 20 is ignored, and a later line with the same key replaces the value.
    const double zahl = Zahlen::RundenGerade(Zahlen::Val(zeile.left(gleich).trimmed()));
    if (!(zahl >= 0 && zahl < AnzahlSchlüssel))
        return;
    QString wert = zeile.mid(gleich + 1);
    qsizetype i = 0;
    while (i < wert.size() && wert.at(i) == u' ')
        ++i;
    m_schlüssel[static_cast<size_t>(zahl)] = wert.mid(i);
}

void Leser::Symbolzeile(const QString& zeile)
{
    const qsizetype tab = zeile.indexOf(u'\t');
    if (tab < 0)
        return;
    const double block = Zahlen::Val(zeile.left(tab).trimmed());
    // "120\tPUMPE\t" is not drawn and is listed as "120 PUMPE".
    if (block == 0 || !(block < ErsterNichtGezeichneterBlock)) {
        m_übergangen << zeile.left(tab).trimmed() + u' ' + zeile.section(u'\t', 1, 1);
        return;
    }
    // A field ends at its TAB; the first empty (or unterminated) field ends the taking.
    qsizetype anfang = 0;
    for (int k = 0; k < AnzahlFelder; ++k) {
        const qsizetype ende = zeile.indexOf(u'\t', anfang);
        const QString feld = ende < 0 ? QString() : zeile.mid(anfang, ende - anfang);
        m_felder[static_cast<size_t>(k)] = feld;
        if (feld.isEmpty())
            break;
        anfang = ende + 1;
    }
    m_felder[1] = m_schlüssel[4] + m_felder[1];
    if (zeichne)
        zeichne(m_felder);
}

QList<QByteArray> Zeilen(const QByteArray& inhalt)
{
    QList<QByteArray> zeilen;
    qsizetype anfang = 0;
    while (anfang < inhalt.size()) {
        // A last line without LF is still taken, a closing LF starts no further line, and empty
        // content gives no lines; an empty line inside stays as an empty entry.
        qsizetype ende = inhalt.indexOf('\n', anfang);
        if (ende < 0)
            ende = inhalt.size();
        QByteArray z = inhalt.mid(anfang, ende - anfang);
        if (z.endsWith('\r'))
            z.chop(1);
        zeilen << z;
        anfang = ende + 1;
    }
    return zeilen;
}

void Leser::Lese(const QByteArray& inhalt)
{
    for (const QByteArray& z : Zeilen(inhalt)) {
        // Each line is decoded from code page 1252 on its own.
        Zeile(Dekodiere(z));
        if (nachZeile)
            nachZeile();
    }
}

bool Leser::LeseDatei(const QString& pfad)
{
    QByteArray inhalt;
    if (!LeseBytes(pfad, inhalt))
        return false;
    Lese(inhalt);
    return true;
}

}  // namespace Orderdatei
