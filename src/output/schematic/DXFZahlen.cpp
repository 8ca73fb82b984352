/*
 * Converts between DXF value text and the four-decimal fixed-point type. Zerlege splits a trimmed
 * text into sign, mantissa digits, decimal count and exponent. Lese turns these exactly into
 * ten-thousandths with half-to-even rounding, and LeseDouble turns them into a double. Formatiere
 * writes fixed-point values back as text, picker takes TAB fields from an order line, and
 * dxf_farbe and Bildschirmfarbe map DXF colour numbers to screen colours.
 */
#include "output/schematic/DXFZahlen.h"

#include <cmath>
#include <limits>

#include "base/Zahlen.h"

namespace {

constexpr int64_t GrößterWert = std::numeric_limits<int64_t>::max();

bool IstZiffer(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The number at the start of a trimmed text: sign, digits with at most one ".", exponent.
struct Zahltext {
    bool negativ = false;
    QString ziffern;       // all mantissa digits, without the point
    int nachkomma = 0;     // how many of them stand after the point
    long long exponent = 0;
    bool hatZiffer = false;
    qsizetype ende = 0;    // first character not taken
};

// Example: "-1.25e3x" gives negativ, ziffern "125", nachkomma 2, exponent 3 and ende 7, at the x.
// A second point ends the digits.
Zahltext Zerlege(const QString& t)
{
    Zahltext z;
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
        z.negativ = t[i] == u'-';
        ++i;
    }
    bool punkt = false;
    for (; i < t.size(); ++i) {
        if (IstZiffer(t[i])) {
            z.ziffern += t[i];
            z.hatZiffer = true;
            if (punkt)
                ++z.nachkomma;
        } else if (t[i] == u'.' && !punkt) {
            punkt = true;
        } else {
            break;
        }
    }
    // Without a digit, ende stays 0, so LeseDouble finds no number.
    if (!z.hatZiffer)
        return z;
    z.ende = i;
    // An exponent counts only with at least one digit.
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        qsizetype j = i + 1;
        bool expNegativ = false;
        if (j < t.size() && (t[j] == u'+' || t[j] == u'-')) {
            expNegativ = t[j] == u'-';
            ++j;
        }
        long long e = 0;
        bool expZiffer = false;
        for (; j < t.size() && IstZiffer(t[j]); ++j) {
            expZiffer = true;
            // Once e reaches 100000, further digits are consumed but no longer added, so the
            // exponent stays below one million.
            if (e < 100000)
                e = e * 10 + (t[j].unicode() - u'0');
        }
        // An "e" with no digit after it is left out, and ende stays before it, so "3e" reads as 3.
        if (expZiffer) {
            z.exponent = expNegativ ? -e : e;
            z.ende = j;
        }
    }
    return z;
}

}  // namespace

namespace DXFZahl {

bool Lese(const QString& text, Festkomma& ergebnis)
{
    const Zahltext z = Zerlege(text.trimmed());
    if (!z.hatZiffer) {
        ergebnis = Festkomma();
        return true;
    }
    // Significant digits only.
    qsizetype erste = 0;
    // Leading zeros, including those after the point, are dropped. nachkomma still counts them, so
    // the scale stays right.
    while (erste < z.ziffern.size() && z.ziffern[erste] == u'0')
        ++erste;
    const QString ziffern = z.ziffern.mid(erste);
    if (ziffern.isEmpty()) {
        ergebnis = Festkomma();
        return true;
    }
    // value = ziffern * 10^skala in ten-thousandths
    const long long skala = z.exponent - z.nachkomma + 4;
    const long long anzahl = ziffern.size();
    // A result of more than 19 digits cannot fit int64, and this check also bounds the multiply
    // loops below. Example "1.25e3": 3 digits, skala 3 - 2 + 4 = 5, t = 12500000 ten-thousandths,
    // i.e. 1250.
    if (anzahl + skala > 19)
        return false;
    unsigned __int128 t = 0;
    if (skala >= 0) {
        for (QChar c : ziffern)
            t = t * 10 + (c.unicode() - u'0');
        for (long long k = 0; k < skala; ++k)
            t *= 10;
    } else {
        const long long behalten = anzahl + skala;  // digits before the cut, may be <= 0
        for (long long k = 0; k < behalten; ++k)
            t = t * 10 + (ziffern[k].unicode() - u'0');
        // Half to even on the digits cut off.
        int erster = 0;
        bool rest = false;
        for (long long k = std::max(0LL, behalten); k < anzahl; ++k) {
            const int d = ziffern[k].unicode() - u'0';
            if (k == behalten)
                erster = d;
            else if (d != 0)
                rest = true;
        }
        // Example "0.00135": digits 135, skala -1, t = 13, cut digit 5 with no rest; 13 is odd, so
        // t becomes 14, i.e. 0.0014, while "0.00125" stays 0.0012. When behalten is below 0, no
        // digit counts as the first cut one and the value rounds to 0.
        if (erster > 5 || (erster == 5 && (rest || t % 2 == 1)))
            ++t;
    }
    // Nineteen digits can still exceed the int64 maximum, so the magnitude is checked before the
    // sign is applied.
    if (t > static_cast<unsigned __int128>(GrößterWert))
        return false;
    const auto betrag = static_cast<int64_t>(t);
    ergebnis = Festkomma::AusZehntausendsteln(z.negativ ? -betrag : betrag);
    return true;
}

// The double comes from Qt's conversion of the number's own prefix, so trailing text is ignored:
// "12x" gives 12 with *ganz false.
double LeseDouble(const QString& text, bool* ganz)
{
    const QString t = text.trimmed();
    const Zahltext z = Zerlege(t);
    if (ganz)
        *ganz = z.hatZiffer && z.ende == t.size();
    if (!z.hatZiffer)
        return 0;
    return t.left(z.ende).toDouble();
}

}  // namespace DXFZahl

QString Formatiere(Festkomma wert)
{
    const int64_t t = wert.Zehntausendstel();
    if (t == 0)
        return QStringLiteral("0.0");
    const bool negativ = t < 0;
    // The magnitude as unsigned, so that the smallest value has one too.
    const uint64_t b = negativ ? uint64_t(0) - static_cast<uint64_t>(t) : static_cast<uint64_t>(t);
    // Example: -2500 ten-thousandths gives whole part "0" and fraction "2500", trimmed to "25", so
    // the result is "-0.25".
    QString text = QString::number(b / 10000);
    uint64_t bruch = b % 10000;
    if (bruch != 0) {
        QString nach = QStringLiteral("%1").arg(bruch, 4, 10, QChar(u'0'));
        while (nach.endsWith(u'0'))
            nach.chop(1);
        text += u'.' + nach;
    }
    return negativ ? u'-' + text : text;
}

// Example with "A\tB\tC": field 2 is "B", field 3 is "C" and field 4 is empty.
QString picker(int x, const QString& info)
{
    const QChar tab(u'\t');
    if (x < 1)
        return QString();
    qsizetype anfang = 0;
    for (int k = 1; k < x; ++k) {
        const qsizetype p = info.indexOf(tab, anfang);
        if (p < 0)
            return QString();
        anfang = p + 1;
    }
    const qsizetype ende = info.indexOf(tab, anfang);
    if (ende < 0)
        return x == 1 ? QString() : info.mid(anfang);
    return info.mid(anfang, ende - anfang);
}

int32_t dxf_farbe(const QString& farbeDXF)
{
    // Only the exact texts "1", "2", "3", "5" and "6" match, so callers such as Farbnummer pass a
    // normalised number text.
    if (farbeDXF == u"1")
        return 255;
    if (farbeDXF == u"2")
        return 65535;
    if (farbeDXF == u"3")
        return 65280;
    if (farbeDXF == u"5")
        return 16711680;
    if (farbeDXF == u"6")
        return 16711935;
    return 0;
}

QColor Bildschirmfarbe(int32_t farbe)
{
    // The low byte is red: 16711680 gives red 0, green 0, blue 255.
    return QColor(farbe & 0xFF, (farbe >> 8) & 0xFF, (farbe >> 16) & 0xFF);
}
