/*
 * Converts between text and the single-byte code page of the transfer file, and reads and writes
 * its lines through a QIODevice that Sicherungsdatei does not own. Writing encodes key and value
 * with NachCp1252 and records replacements and short writes in flags that stay set. Reading goes
 * through LiesZeile, which fills a buffer kept between calls and, past a limit, drains the rest of
 * a long line through a second fixed-size buffer; LiesLogischeZeile joins those lines until one
 * ends with a TAB. The first line read fixes UTF-8 or the code page for every later line.
 * Transferwert turns field values into value texts and back, by field type.
 */
#include "data/Sicherungsdatei.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "data/ManipDBField.h"
#include "base/Zahlen.h"

namespace {

// Code points of the bytes 0x80..0x9F in Windows-1252 (0: undefined, kept as the C1 control).
constexpr char16_t cp1252Hoch[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char nachByte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    if (c >= 0x80 && c <= 0x9F)
        return cp1252Hoch[c - 0x80] == 0 ? static_cast<char>(c) : '?';
    for (int i = 0; i < 32; ++i)
        if (cp1252Hoch[i] == c)
            return static_cast<char>(0x80 + i);
    return '?';
}

// True for a line of only blanks and TABs, and also for an empty line, since all_of holds on an
// empty range.
bool Leerzeile(const QString& zeile)
{
    return std::all_of(zeile.cbegin(), zeile.cend(), [](QChar c) { return c == u' ' || c == u'\t'; });
}

}  // namespace

// Gives one byte per UTF-16 unit, except that a surrogate pair gives a single byte. *ersetzt is
// only ever set and never cleared, so one flag can collect replacements across many texts, as
// SchreibeZeile does.
QByteArray Sicherungsdatei::NachCp1252(const QString& text, bool* ersetzt)
{
    QByteArray b;
    b.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;  // one character outside the code page: one replacement
            b.append('?');
            if (ersetzt)
                *ersetzt = true;
            continue;
        }
        const char byte = nachByte(c.unicode());
        // A '?' from nachByte counts as a replacement only when the character was not itself a
        // question mark.
        if (byte == '?' && c != QLatin1Char('?') && ersetzt)
            *ersetzt = true;
        b.append(byte);
    }
    return b;
}

// Inverts nachByte for every byte. Bytes 0x80..0x9F go through the table and fall back to their
// own value where it holds 0; every other byte is its Latin-1 character. Each byte therefore gives
// exactly one QChar, and the string can be sized up front.
QString Sicherungsdatei::AusCp1252(const QByteArray& bytes)
{
    QString t;
    t.resize(bytes.size());
    QChar* z = t.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes.at(i));
        const char16_t h = (b >= 0x80 && b <= 0x9F) ? cp1252Hoch[b - 0x80] : 0;
        z[i] = QChar(h != 0 ? h : char16_t(b));
    }
    return t;
}

// Key and value share m_ersetzt, so one replacement in any line written leaves ersetzt() true. A
// short write sets m_schreibfehler, which nothing here resets.
bool Sicherungsdatei::SchreibeZeile(const QString& schlüssel, const QString& wert)
{
    QByteArray zeile = NachCp1252(schlüssel, &m_ersetzt);
    zeile.append('\t');
    zeile.append(NachCp1252(wert, &m_ersetzt));
    // The TAB after the value is what LiesLogischeZeile looks for to end a logical line, even when
    // the value itself holds CR LF.
    zeile.append("\t\r\n");
    if (m_gerät->write(zeile) != zeile.size()) {
        m_schreibfehler = true;
        return false;
    }
    return true;
}

bool Sicherungsdatei::AtEndOfStream() const
{
    return m_gerät->atEnd();
}

bool Sicherungsdatei::LiesZeile(QString& zeile, qsizetype höchstens, bool* gekürzt)
{
    if (!m_gerät->isReadable())
        return false;
    // Into the kept buffer (a line of its own per call would cost an allocation of the
    // device's chunk size); a line longer than the buffer doubles it, up to the limit: the
    // kept bytes, CR LF and the terminating zero of readLine.
    const qsizetype grenze = höchstens < 0 ? -1 : höchstens + 3;
    // With höchstens 10, grenze is 13. The buffer grows to at most 13 bytes, of which readLine
    // fills 12, because it keeps one byte for its terminating zero.
    QByteArray& b = m_lesepuffer;
    // The buffer starts at 1024 bytes, or at grenze if that is smaller. A buffer grown by an
    // earlier line keeps its size, and platz() then caps this call at grenze.
    if (b.size() < 1024)
        b.resize(grenze < 0 ? 1024 : std::min<qsizetype>(1024, grenze));
    const auto platz = [&] { return grenze < 0 ? b.size() : std::min(b.size(), grenze); };
    qsizetype länge = 0;
    bool offen = false;  // the line goes on past the limit
    for (;;) {
        // Each call appends after the bytes already read, overwriting the previous zero.
        // QIODevice::readLine stops after a '\n' or when only one byte of the given room is left.
        const qint64 n = m_gerät->readLine(b.data() + länge, platz() - länge);
        if (n <= 0)
            break;
        Arbeit().bytes += n;
        länge += n;
        // A read that ends in '\n', or that leaves more free than the zero byte, has reached the
        // end of the line or of the data. Only a full buffer means the line goes on.
        if (b[länge - 1] == '\n' || länge < platz() - 1)
            break;
        // The buffer is full at its cap: it holds höchstens + 2 bytes, and the rest of the line is
        // drained below.
        if (grenze >= 0 && platz() >= grenze) {
            offen = true;
            break;
        }
        b.resize(grenze < 0 ? b.size() * 2 : std::min(b.size() * 2, grenze));
    }
    // Nothing read while data remains means readLine failed. At the end of the device, an empty
    // line is still returned with true.
    if (länge == 0 && !m_gerät->atEnd())
        return false;
    QByteArray z;
    if (offen) {
        // The rest of the line is read and dropped; only its last bytes are kept, for the line's
        // last character.
        QByteArray schluss = QByteArray(b.constData() + länge - 2, 2);
        // The two bytes taken from the kept part cover a tail piece of only '\n' or CR LF. Example
        // with höchstens 10 and the 13-byte line abcdefghijklm followed by CR LF: b holds
        // abcdefghijkl and the drain reads m CR LF. schluss becomes m CR LF, loses the CR LF, and
        // the line read is abcdefghij plus m.
        if (m_überlauf.size() != 65536)
            m_überlauf.resize(65536);
        for (;;) {
            const qint64 n = m_gerät->readLine(m_überlauf.data(), m_überlauf.size());
            if (n <= 0)
                break;
            Arbeit().bytes += n;
            // Only the last three bytes of the drained text are kept, which is enough for the last
            // character plus CR LF.
            schluss = (schluss + QByteArray(m_überlauf.constData() + std::max<qint64>(0, n - 3), std::min<qint64>(n, 3))).right(3);
            if (m_überlauf[n - 1] == '\n' || n < m_überlauf.size() - 1)
                break;
        }
        if (schluss.endsWith('\n'))
            schluss.chop(1);
        if (schluss.endsWith('\r'))
            schluss.chop(1);
        // Only the first höchstens bytes of the buffer are kept, so a cut line is always höchstens
        // + 1 bytes.
        z = QByteArray(b.constData(), höchstens) + schluss.right(1);
        if (gekürzt)
            *gekürzt = true;
    } else {
        if (länge > 0 && b[länge - 1] == '\n') {
            --länge;
            if (länge > 0 && b[länge - 1] == '\r')
                --länge;
        }
        // fromRawData points into m_lesepuffer without copying; z is converted below, before the
        // buffer is reused.
        z = QByteArray::fromRawData(b.constData(), länge);
    }
    // A file that an editor saved as UTF-8 with its mark: read as what it says it is.
    if (m_ersteZeile && z.startsWith("\xEF\xBB\xBF")) {
        m_utf8 = true;
        z = z.mid(3);
    }
    // The mark is looked for only in the first line; every later line follows the choice made
    // there.
    m_ersteZeile = false;
    zeile = m_utf8 ? QString::fromUtf8(z) : AusCp1252(z);
    // längsteZeile takes the larger of the characters and the bytes kept, since the two differ for
    // UTF-8 text.
    Arbeit().längsteZeile = std::max(Arbeit().längsteZeile, std::max<qsizetype>(zeile.size(), länge));
    return true;
}

bool Sicherungsdatei::LiesLogischeZeile(QString& zeile, bool* gekürzt)
{
    // Every logical line begins with a key: a line of nothing but blanks before one (an editor's,
    // two files joined) is no line of the file and is passed over, not joined to the next.
    bool gekürztHier = false;
    do {
        gekürztHier = false;
        // Each physical line is cut to m_höchstlänge on its own, before any joining.
        if (!LiesZeile(zeile, m_höchstlänge, &gekürztHier))
            return false;
    } while (Leerzeile(zeile) && !AtEndOfStream());
    if (gekürzt && gekürztHier)
        *gekürzt = true;
    // A value holding CR LF arrives as several physical lines. They are joined until one ends with
    // the TAB that SchreibeZeile writes after every value, or until the data ends.
    while (!zeile.endsWith(QLatin1Char('\t')) && !AtEndOfStream()) {
        // Past the limit only each physical line's last character is kept.
        const qsizetype rest = m_höchstlänge < 0 ? -1 : std::max<qsizetype>(0, m_höchstlänge - zeile.size() - 2);
        QString weiter;
        // rest leaves room for the CR LF added before the piece. Once the joined text fills the
        // limit, rest is 0 and LiesZeile keeps only the piece's last character, so a TAB that ends
        // the logical line still ends it.
        if (!LiesZeile(weiter, rest, gekürzt))
            return false;
        zeile += QStringLiteral("\r\n") + weiter;
        // Keeps the first m_höchstlänge characters and the last one. With a limit of 10, a joined
        // text of 14 characters loses characters 10 through 12.
        if (m_höchstlänge >= 0 && zeile.size() > m_höchstlänge + 1) {
            zeile.remove(m_höchstlänge, zeile.size() - m_höchstlänge - 1);
            if (gekürzt)
                *gekürzt = true;
        }
        Arbeit().längsteZeile = std::max(Arbeit().längsteZeile, zeile.size());
    }
    return true;
}

// One counter for the whole process, shared by every instance and never reset here. bytes counts
// every byte read, the dropped ones included.
Sicherungsdatei::Lesearbeit& Sicherungsdatei::Arbeit()
{
    static Lesearbeit arbeit;
    return arbeit;
}

namespace Transferwert {

// Booleans are written as -1 and 0. An integer that already holds text is written as it stands,
// and an empty or null one as an empty text. Dates are written as the number that oleDatum
// returns.
bool Text(long feldtyp, const VbVariant& wert, QString& text)
{
    switch (feldtyp) {
    case Feldtyp::Boolean:
        text = wert.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
        return true;
    case Feldtyp::Byte: case Feldtyp::Integer: case Feldtyp::Long:
        if (wert.isEmpty() || wert.isNull())
            text.clear();
        else if (wert.isString())
            text = wert.toString();
        else
            text = Zahlen::CStr(wert.toDouble());
        return true;
    case Feldtyp::Single:
        text = Zahlen::Str(wert.toDouble(), true);
        return true;
    case Feldtyp::Date:
        text = Zahlen::Str(wert.isDate() ? wert.oleDatum() : wert.toDouble());
        return true;
    case Feldtyp::Text: case Feldtyp::Memo:
        text = wert.toString();
        return true;
    default:
        return false;
    }
}

bool Lesen(long feldtyp, const QString& text, VbVariant& wert)
{
    switch (feldtyp) {
    case Feldtyp::Boolean: {
        // True and False are accepted in any case, and so is any number, with nonzero meaning
        // true.
        const QString t = text.trimmed();
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
            wert = VbVariant(true);
            return true;
        }
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
            wert = VbVariant(false);
            return true;
        }
        bool ok = false;
        const double d = Zahlen::TextZuZahl(t, &ok);
        if (ok)
            wert = VbVariant(d != 0.0);
        return ok;
    }
    case Feldtyp::Byte: case Feldtyp::Integer: case Feldtyp::Long: {
        bool ok = false;
        const double d = Zahlen::TextZuZahl(text, &ok);
        if (!ok)
            return false;
        // Integers go through a double and CLng. A failed conversion rejects the text, and so does
        // a value outside the type's range, such as 256 for a Byte or 40000 for an Integer.
        const int32_t n = Zahlen::CLng(d, &ok);
        if (!ok)
            return false;
        if (feldtyp == Feldtyp::Byte) {
            if (n < 0 || n > 255)
                return false;
            wert = VbVariant::byte(static_cast<uint8_t>(n));
        } else if (feldtyp == Feldtyp::Integer) {
            if (n < -32768 || n > 32767)
                return false;
            wert = VbVariant::integer(static_cast<int16_t>(n));
        } else {
            wert = VbVariant::lng(n);
        }
        return true;
    }
    case Feldtyp::Single: {
        const double d = Zahlen::Val(text);
        // A double beyond the float range is rejected before the cast, since converting an
        // out-of-range double to float is undefined in C++.
        if (!std::isfinite(d) || std::fabs(d) > FLT_MAX)
            return false;
        wert = VbVariant::single(static_cast<float>(d));
        return true;
    }
    case Feldtyp::Date: {
        const double d = Zahlen::Val(text);
        if (!std::isfinite(d))
            return false;
        wert = VbVariant::datum(d);
        return true;
    }
    case Feldtyp::Text: case Feldtyp::Memo:
        wert = VbVariant(text);
        return true;
    default:
        return false;
    }
}

Übernahme Feldwert(const ManipDBField& feld, const QString& text, VbVariant& wert, bool nurEingabelänge)
{
    // When the text does not convert, the caller keeps the field's default.
    if (!Lesen(feld.fieldtype, text, wert))
        return Übernahme::Vorgabe;
    const bool textfeld = feld.fieldtype == Feldtyp::Text || feld.fieldtype == Feldtyp::Memo;
    if (!textfeld)
        return Übernahme::Ganz;
    const QString t = wert.toString();
    // The two codes are read by their first characters: "Druck" is "Dr", "Kühlung" is "Kü".
    if ((feld.fieldbez == QLatin1String("Projektart") || feld.fieldbez == QLatin1String("ArtAusstatt"))
        && feld.fieldsize > 0 && t.size() > feld.fieldsize) {
        // The cut codes are checked before nurEingabelänge, so they are never left out. A
        // fieldsize of 0 turns off both length rules.
        wert = VbVariant(t.left(feld.fieldsize));
        return Übernahme::Gekürzt;
    }
    // Only texts are measured, in UTF-16 units; numbers and dates pass whole whatever the length
    // of their text.
    if (nurEingabelänge && feld.fieldsize > 0 && t.size() > feld.fieldsize)
        return Übernahme::Ausgelassen;
    return Übernahme::Ganz;
}

}  // namespace Transferwert
