/*
 * Parses a Find criterion once into a field index, an operator and the value read every way it can
 * be: text, number, date or LIKE pattern. Lesen scans left to right with one index. It reads the
 * name, bracketed or bare, and looks it up without regard to case, then the operator, then a
 * quoted or bare value. It checks the value against the column's kind and reports the first error
 * through fehlerText. Passt then chooses a date, number or text comparison from the column's kind
 * and the value's own type.
 */
#include "data/Suchkriterium.h"

#include "base/Zahlen.h"

#include <cmath>

namespace {

// Stores the message only when a target is given, and always returns false.
bool fehler(QString* ziel, const QString& text)
{
    if (ziel)
        *ziel = text;
    return false;
}

void leerzeichen(const QString& t, qsizetype& i)
{
    while (i < t.size() && t.at(i).isSpace())
        ++i;
}

// A number as written in criteria: invariant with a point; a German text as a second choice.
bool leseZahl(const QString& text, double& d)
{
    const QString s = text.trimmed();
    if (s.isEmpty())
        return false;
    bool ok = false;
    d = s.toDouble(&ok);
    // A non-finite result of the point-based reading is not taken; the German reading then
    // decides.
    if (ok && std::isfinite(d))
        return true;
    d = Zahlen::TextZuZahl(s, &ok);
    return ok;
}

// Tries the reading of Spaltentypen, then that of Zahlen, then two month-first formats, with and
// without a time. The date is returned as the number of VbVariant's OLE date.
bool leseDatum(const QString& text, double& d)
{
    QDateTime dt = Spaltentypen::DatumAusText(text);
    if (!dt.isValid())
        dt = Zahlen::DatumAusText(text);
    if (!dt.isValid()) {
        for (const char* m : {"M/d/yyyy H:mm:ss", "M/d/yyyy"}) {
            dt = QDateTime::fromString(text.trimmed(), QString::fromLatin1(m));
            if (dt.isValid())
                break;
        }
    }
    if (!dt.isValid())
        return false;
    d = VbVariant::datum(dt).oleDatum();
    return true;
}

// The wildcards of a LIKE pattern, beyond every character.
constexpr char32_t Jeder = 0x110000;  // any run of characters
// Both values lie above 0x10FFFF, the last code point, so no case-folded character of a pattern or
// a text can equal them.
constexpr char32_t Einer = 0x110001;  // one character

// The text against a LIKE pattern, without regard to case. A star that matched too little takes
// one more character and the rest is tried again from there; earlier stars are never revisited,
// since a later star can take what they would have taken. So the text is read at most once per
// character of the pattern.
bool passtMuster(const QList<char32_t>& muster, const QString& text)
{
    // The text is case-folded one code point at a time while matching; the pattern was folded when
    // it was parsed. Example with pattern a*c and text abxc: the star first takes nothing and
    // fails at b, then takes b and fails at x, then takes x and matches c.
    const QList<uint> t = text.toUcs4();
    qsizetype m = 0, i = 0;
    qsizetype stern = -1, gemerkt = 0;
    while (i < t.size()) {
        if (m < muster.size() && muster[m] == Jeder) {
            stern = m++;
            gemerkt = i;
        } else if (m < muster.size() && (muster[m] == Einer || muster[m] == QChar::toCaseFolded(char32_t(t[i])))) {
            ++m;
            ++i;
        } else if (stern >= 0) {
            // Returns to just after the star, which now takes one more character of the text.
            m = stern + 1;
            i = ++gemerkt;
        } else {
            return false;
        }
    }
    // Stars left at the end of the pattern match the empty rest, so an empty text matches only a
    // pattern made of stars.
    while (m < muster.size() && muster[m] == Jeder)
        ++m;
    return m == muster.size();
}

// Uses only == and <, so it serves int, float and double alike. Like has no ordering and yields
// false here; Passt handles it separately.
template <typename T>
bool vergleiche(Suchkriterium::Op op, const T& a, const T& b)
{
    switch (op) {
    case Suchkriterium::Op::Gleich: return a == b;
    case Suchkriterium::Op::Ungleich: return !(a == b);
    case Suchkriterium::Op::Kleiner: return a < b;
    case Suchkriterium::Op::KleinerGleich: return a < b || a == b;
    case Suchkriterium::Op::Grösser: return b < a;
    case Suchkriterium::Op::GrösserGleich: return b < a || a == b;
    case Suchkriterium::Op::Like: break;
    }
    return false;
}

// Compares the sign of QString::compare with 0. abc against ABD gives a negative number, so
// Kleiner holds.
bool vergleicheText(Suchkriterium::Op op, const QString& a, const QString& b)
{
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return vergleiche(op, c, 0);
}

}  // namespace

std::optional<Suchkriterium> Suchkriterium::Lesen(const QString& text, const QStringList& feldnamen,
                                                  const QList<Spaltenart>& arten, QString* fehlerText)
{
    Suchkriterium k;
    qsizetype i = 0;
    leerzeichen(text, i);
    QString name;
    // A bracketed name runs to the first ']', so it can hold blanks and operator signs, but not
    // ']' itself.
    if (i < text.size() && text.at(i) == QLatin1Char('[')) {
        const qsizetype zu = text.indexOf(QLatin1Char(']'), i + 1);
        if (zu < 0) {
            fehler(fehlerText, QStringLiteral("Fehlende ']' im Suchkriterium."));
            return std::nullopt;
        }
        name = text.mid(i + 1, zu - i - 1);
        i = zu + 1;
    } else {
        const qsizetype a = i;
        // A bare name stops at a blank or at any of = < >, so Preis>5 splits into Preis and >5.
        while (i < text.size() && !text.at(i).isSpace() && !QStringLiteral("=<>").contains(text.at(i)))
            ++i;
        name = text.mid(a, i - a);
    }
    // The first field whose name matches without regard to case is taken.
    for (qsizetype f = 0; f < feldnamen.size(); ++f) {
        if (feldnamen.at(f).compare(name, Qt::CaseInsensitive) == 0) {
            k.m_feld = static_cast<int>(f);
            break;
        }
    }
    if (k.m_feld < 0) {
        fehler(fehlerText, QStringLiteral("Das Feld '%1' gibt es im Recordset nicht.").arg(name));
        return std::nullopt;
    }
    k.m_art = k.m_feld < arten.size() ? arten.at(k.m_feld) : Spaltenart{};

    leerzeichen(text, i);
    const QStringView rest = QStringView(text).mid(i);
    // Two-character operators are tried first; otherwise <= would be read as < followed by a value
    // starting with =.
    struct { const char* zeichen; Op op; } static const ops[] = {
        {"<=", Op::KleinerGleich}, {">=", Op::GrösserGleich}, {"<>", Op::Ungleich},
        {"=", Op::Gleich}, {"<", Op::Kleiner}, {">", Op::Grösser}};
    bool opGefunden = false;
    for (const auto& o : ops) {
        if (rest.startsWith(QLatin1String(o.zeichen))) {
            k.m_op = o.op;
            i += static_cast<qsizetype>(qstrlen(o.zeichen));
            opGefunden = true;
            break;
        }
    }
    if (!opGefunden && rest.startsWith(QLatin1String("like"), Qt::CaseInsensitive)
        && (rest.size() == 4 || rest.at(4).isSpace() || rest.at(4) == QLatin1Char('\''))) {
        k.m_op = Op::Like;
        i += 4;
        opGefunden = true;
    }
    if (!opGefunden) {
        fehler(fehlerText, QStringLiteral("Ungültiger Vergleichsoperator im Suchkriterium."));
        return std::nullopt;
    }

    leerzeichen(text, i);
    if (i < text.size() && text.at(i) == QLatin1Char('\'')) {
        ++i;
        bool zu = false;
        while (i < text.size()) {
            if (text.at(i) == QLatin1Char('\'')) {
                // Two apostrophes inside the quotes give one, so 'O''Neil' reads as O'Neil.
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\'')) {
                    k.m_wertText += QLatin1Char('\'');
                    i += 2;
                    continue;
                }
                ++i;
                zu = true;
                break;
            }
            k.m_wertText += text.at(i++);
        }
        leerzeichen(text, i);
        // Only blanks may follow the closing apostrophe, and an unclosed quote is refused as well.
        if (!zu || i < text.size()) {
            fehler(fehlerText, QStringLiteral("Ungültiger Wert im Suchkriterium."));
            return std::nullopt;
        }
        k.m_text = true;
        // A quoted value is also read as a number and as a date, so '350' can match a number
        // column.
        k.m_hatZahl = leseZahl(k.m_wertText, k.m_zahl);
        k.m_hatDatum = leseDatum(k.m_wertText, k.m_datum);
    } else {
        QString wert = text.mid(i).trimmed();
        if (k.m_op == Op::Like) {
            fehler(fehlerText, QStringLiteral("LIKE verlangt einen Text in Hochkommas."));
            return std::nullopt;
        }
        // A #date# also serves a number column, as the same OLE date number.
        if (wert.size() >= 2 && wert.startsWith(QLatin1Char('#')) && wert.endsWith(QLatin1Char('#'))) {
            k.m_hatDatum = leseDatum(wert.mid(1, wert.size() - 2), k.m_datum);
            if (!k.m_hatDatum) {
                fehler(fehlerText, QStringLiteral("Ungültiges Datum im Suchkriterium."));
                return std::nullopt;
            }
            k.m_hatZahl = true;
            k.m_zahl = k.m_datum;
        } else if (wert.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
            k.m_hatZahl = true;
            // True becomes -1, the same number Transferwert writes for a true Boolean.
            k.m_zahl = -1.0;
        } else if (wert.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
            k.m_hatZahl = true;
            k.m_zahl = 0.0;
        } else {
            bool ok = false;
            // An unquoted number is read with a point only, without the German fallback. It also
            // serves as a date number.
            k.m_zahl = wert.toDouble(&ok);
            if (!ok || !std::isfinite(k.m_zahl)) {
                fehler(fehlerText, QStringLiteral("Ungültiger Wert im Suchkriterium."));
                return std::nullopt;
            }
            k.m_hatZahl = true;
            k.m_hatDatum = true;
            k.m_datum = k.m_zahl;
        }
    }

    if (k.m_op == Op::Like) {
        // * and % become Jeder, ? and _ become Einer, and every other character is case-folded. A
        // LIKE value is not checked against the column's kind.
        for (const uint c : k.m_wertText.toUcs4()) {
            if (c == '*' || c == '%')
                k.m_muster.append(Jeder);
            else if (c == '?' || c == '_')
                k.m_muster.append(Einer);
            else
                k.m_muster.append(QChar::toCaseFolded(char32_t(c)));
        }
    } else if (k.m_art.istZahl() && !k.m_hatZahl) {
        // A number column needs a value that read as a number, and a date column one that read as
        // a date; [Preis] = 'abc' stops here.
        fehler(fehlerText, QStringLiteral("Typen unverträglich im Suchkriterium."));
        return std::nullopt;
    } else if (k.m_art.typ == Spaltentyp::Datum && !k.m_hatDatum) {
        fehler(fehlerText, QStringLiteral("Typen unverträglich im Suchkriterium."));
        return std::nullopt;
    }
    return k;
}

bool Suchkriterium::Passt(const VbVariant& w) const
{
    // A Null or Empty field matches no operator, not even <>.
    if (w.isNull() || w.isEmpty())
        return false;
    if (m_op == Op::Like)
        return passtMuster(m_muster, w.toString());
    // Dates are tested before numbers, so a date value in a number column compares as a date.
    const bool datum = m_art.typ == Spaltentyp::Datum || w.isDate();
    if (datum) {
        if (!m_hatDatum)
            return false;
        return vergleiche(m_op, w.oleDatum(), m_datum);
    }
    const bool zahl = m_art.istZahl() || w.isZahlTyp();
    if (zahl) {
        if (!m_hatZahl)
            return false;
        // Single fields compare as float. The float 0.1 widens to 0.100000001490116, which differs
        // from the double 0.1, but both narrow to the same float.
        if (m_art.typ == Spaltentyp::Single || w.typ() == VbVariant::Typ::Single)
            return vergleiche(m_op, static_cast<float>(w.toDouble()), static_cast<float>(m_zahl));
        return vergleiche(m_op, w.toDouble(), m_zahl);
    }
    // A text field.
    if (m_text)
        return vergleicheText(m_op, w.toString(), m_wertText);
    // An unquoted value against a text field compares the field's text read as a number; a field
    // text that is not a number never matches.
    double d = 0.0;
    if (!leseZahl(w.toString(), d))
        return false;
    return vergleiche(m_op, d, m_zahl);
}
