/*
 * Gathers general helpers: text lookup by id, the message routine, command-line splitting,
 * rounding up, template formatting, mask filling and word wrap. LadeText records each id it finds
 * in a short list, newest first, and Meldung passes that list to Texttabelle::zerlege to tell
 * which ids its text came from. A message therefore traces its texts only when it follows their
 * lookups. LadeText and Meldung both set Meldungsflag in the shared Programmzustand, and Meldung
 * shows its box through the installed message presenter unless ErrorCancel is set. FormatText and
 * FormatZeile share one formatter and differ only in whether a right-aligned field may be cut.
 */
#include "base/AllgFunktionen.h"

#include "base/MessagePresenter.h"
#include "base/Programmzustand.h"
#include "base/Texttabelle.h"

#include <QCursor>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {
// Line break used by ErsetzeZeilenumbruch and UmbrechenText, and as the break that UmbrechenText
// honours in its input.
const QLatin1String crlf("\r\n");

// The ids of the last texts loaded: a message names the ids its text came from.
QList<int>& zuletztGeladen()
{
    // Function-local static, created on first use, shared by every LadeText and Meldung call.
    static QList<int> ids;
    return ids;
}

// Moves the id to the front, dropping an earlier entry of it, and keeps at most eight ids: loading
// 3, then 5, then 3 gives [3, 5].
void merkeGeladen(int id)
{
    QList<int>& ids = zuletztGeladen();
    ids.removeAll(id);
    ids.prepend(id);
    if (ids.size() > 8)
        ids.removeLast();
}
}  // namespace

QString LadeText(int id)
{
    const Texttabelle& tabelle = Texttabelle::instanz();
    if (const QString* t = tabelle.suche(id)) {
        merkeGeladen(id);
        return *t;
    }
    // The remainder mod 5000 is tried next, and that remainder is what gets recorded: 12345 falls
    // back to 2345.
    if (id >= 5000)
        if (const QString* deutsch = tabelle.suche(id - 5000 * (id / 5000))) {
            merkeGeladen(id - 5000 * (id / 5000));
            return *deutsch;
        }
    // The warning's own text is id Sprachoffset + 1; when that is missing too, a built-in German
    // text is used.
    const QString* fehlt = tabelle.suche(zustand().Sprachoffset + 1);
    MsgBox(FormatText(fehlt ? *fehlt : QStringLiteral("Der Text Nummer %s existiert nicht!"), id),
           MsgStil::OK | MsgStil::Ausrufezeichen, QStringLiteral("Error"));
    zustand().Meldungsflag = true;
    return QStringLiteral(" ");
}

QString GetMeldungsTitel(int art)
{
    const int o = zustand().Sprachoffset;
    // Kinds 1..6 read o + 1600..o + 1605, so kind 4 reads o + 1603; any other kind reads o + 1606.
    return (art >= 1 && art <= 6) ? LadeText(o + 1600 + art - 1) : LadeText(o + 1606);
}

void Meldung(int art, const QString& text, const QList<VbVariant>& werte)
{
    Programmzustand& z = zustand();
    // The current page is asked to show itself before the message, and any exception from that is
    // swallowed so the message still goes out.
    if (z.AktFormFunktionen) {
        try {
            z.AktFormFunktionen->FormSichtbar();
        } catch (...) {
            // A page that cannot be shown does not stop the message.
        }
    }
    if (!z.ErrorCancel) {
        // Style per kind 1..6. Only kind 5 (database) has OK and Cancel, and only a Cancel answer
        // sets ErrorCancel.
        static const int stile[] = {
            MsgStil::Information, MsgStil::Ausrufezeichen, MsgStil::Ausrufezeichen,
            MsgStil::Ausrufezeichen, MsgStil::Stop | MsgStil::OKAbbrechen, MsgStil::Stop};
        MeldungsBox box;
        box.art = art;
        box.vorlage = text;
        box.textIds = Texttabelle::instanz().zerlege(text, zuletztGeladen());
        box.stil = (art >= 1 && art <= 6) ? stile[art - 1] : MsgStil::OK;
        for (const VbVariant& v : werte)
            box.werte << v.toString();
        // Only "%s" is a placeholder; the values are never scanned again.
        QString aus;
        qsizetype naechster = 0;
        qsizetype p = 0;
        // Each "%s" takes the next value. Placeholders beyond the values become empty, and the
        // text after the last one is appended after the loop.
        for (qsizetype i; (i = text.indexOf(QLatin1String("%s"), p)) >= 0; p = i + 2) {
            aus += QStringView(text).mid(p, i - p);
            if (naechster < box.werte.size())
                aus += box.werte.at(naechster);
            // an empty value between two blanks leaves one of them
            if (aus.endsWith(u' ') && text.mid(i + 2, 1) == u" "
                && (naechster >= box.werte.size() || box.werte.at(naechster).isEmpty()))
                aus.chop(1);
            ++naechster;
        }
        aus += QStringView(text).mid(p);
        box.text = ErsetzeZeilenumbruch(aus);
        box.titel = GetMeldungsTitel(art);
        // Once set, ErrorCancel mutes every later Meldung call for as long as it stays set.
        if (messagePresenter().zeige(box) == MsgAntwort::Abbrechen)
            z.ErrorCancel = true;
    }
    // Set even when the message was muted.
    z.Meldungsflag = true;
}

QStringList GetKommandozeile(const QString& kommandozeile, int maxTeile)
{
    // Slot 0 holds the count and is overwritten at the end.
    QStringList teile{QString()};
    qsizetype i = 0;
    bool innen = false;
    for (QChar c : kommandozeile) {
        // An opening quote starts a new part only below maxTeile; otherwise the scan stops.
        // Example: '"a" x "b"' gives ["2","a","b"] with maxTeile 2 and ["1","a"] with maxTeile 1.
        if (c == QLatin1Char('"')) {
            if (!innen) {
                if (i >= maxTeile)
                    break;
                ++i;
                teile.append(QString());
            }
            innen = !innen;
        } else if (innen) {
            teile[i] += c;
        }
    }
    teile[0] = QString::number(i);
    return teile;
}

QString KommandozeileAusArgumenten(int argc, const char* const* argv)
{
    QStringList teile;
    for (int k = 1; k < argc; ++k) {
        QString argument = QString::fromLocal8Bit(argv[k]);
        argument.remove(QLatin1Char('"'));
        teile << QLatin1Char('"') + argument + QLatin1Char('"');
    }
    return teile.join(QLatin1Char(' '));
}

double AufrundenStellen(double w, int stellen)
{
    // Clamped to 0..8, so 10^s stays within 1..1e8.
    const int s = std::clamp(stellen, 0, 8);
    const double f = std::pow(10.0, s);
    const double g = Zahlen::RundenGerade(w, s + 1);
    const double x = g * f;
    // The whole number is kept as a double, so a scaled value beyond 32 bits stays exact.
    double n = Zahlen::RundenGerade(x);
    // Any fraction left after scaling raises the value to the next whole number. For 2.341 at 2
    // decimals, x is 234.1, n goes from 234 to 235, and the result is 2.35. A negative value moves
    // toward zero: -2.341 gives -2.34.
    if (x > n)
        n = n + 1;
    return n / f;
}

QString Auszug(const QString& text, int länge)
{
    return text.size() <= länge ? text : text.left(länge) + QStringLiteral("...");
}

QString ErsetzeZeilenumbruch(const QString& text)
{
    QString t = text;
    t.replace(QLatin1String("\\n"), crlf);
    return t;
}

namespace {

QString Formatiert(const QString& vorlage, const QList<VbVariant>& werte, bool zahlenGanz)
{
    // Past the end this gives a null QChar, so the look-ahead never reads out of range.
    const auto zeichen = [&](qsizetype i) { return i < vorlage.size() ? vorlage.at(i) : QChar(); };
    const auto istFeld = [](QChar c) { return c == QLatin1Char('s') || c == QLatin1Char('v'); };
    const auto istZahl = [](const QString& t) {
        bool ok = false;
        Zahlen::TextZuZahl(t, &ok);
        return ok;
    };

    QString aus;
    qsizetype naechster = 0;
    qsizetype p = 0;
    for (;;) {
        const qsizetype prozent = vorlage.indexOf(QLatin1Char('%'), p);
        if (prozent < 0) {
            aus += QStringView(vorlage).mid(p);
            return aus;
        }
        aus += QStringView(vorlage).mid(p, prozent - p);
        // Field "%s", "%5s" or "%12s" (letter s or v); the width must read as a number.
        qsizetype breitenZeichen = -1;
        // Widths of 0, 1 and 2 characters are tried in turn. The first that reaches an s or v,
        // with a number before it, wins: "%12s" takes k 2. A "%" with no valid field is copied as
        // is, and the scan resumes after it.
        for (qsizetype k = 0; k <= 2 && breitenZeichen < 0; ++k)
            if (istFeld(zeichen(prozent + 1 + k)) && (k == 0 || istZahl(vorlage.mid(prozent + 1, k))))
                breitenZeichen = k;
        if (breitenZeichen < 0) {
            aus += QLatin1Char('%');
            p = prozent + 1;
            continue;
        }
        const int breite = breitenZeichen == 0
            ? 0 : std::max<int>(0, VbVariant(vorlage.mid(prozent + 1, breitenZeichen)).toInteger());
        const bool rechts = zeichen(prozent + 1 + breitenZeichen) == QLatin1Char('v');
        QString wert = naechster < werte.size() ? werte.at(naechster).toString() : QString();
        ++naechster;
        if (breite > 0) {
            // Example with "%5v": "123" gives "  123". "1234567" is cut to "12345" by FormatText
            // and kept whole by FormatZeile.
            if (wert.size() > breite && !(rechts && zahlenGanz))
                wert.truncate(breite);
            else
                wert = rechts ? wert.rightJustified(breite) : wert.leftJustified(breite);
        }
        aus += wert;
        // Resumes after the "%", the width characters and the letter.
        p = prozent + 2 + breitenZeichen;
    }
}

}  // namespace

QString FormatText(const QString& vorlage, const QList<VbVariant>& werte)
{
    return Formatiert(vorlage, werte, false);
}

QString FormatZeile(const QString& vorlage, const QList<VbVariant>& werte)
{
    return Formatiert(vorlage, werte, true);
}

QString FülleMaske(const QString& maske, const QString& werte)
{
    // Each value ends with "$"; text after the last "$" counts as one more, empty value.
    QStringList liste = werte.split(QLatin1Char('$'));
    if (liste.takeLast().isEmpty() == false)
        liste.append(QString());

    QString aus;
    qsizetype naechster = 0;
    for (qsizetype i = 0; i < maske.size();) {
        if (maske.at(i) != QLatin1Char('$')) {
            aus += maske.at(i++);
            continue;
        }
        qsizetype k = 0;
        // k is the length of the run of "$". With mask "Nr. $$$$", values "12$" give "Nr.   12",
        // and values "" give "Nr. ....".
        while (i + k < maske.size() && maske.at(i + k) == QLatin1Char('$'))
            ++k;
        aus += naechster < liste.size() ? liste.at(naechster).rightJustified(k)
                                        : QString(k, QLatin1Char('.'));
        ++naechster;
        i += k;
    }
    return aus;
}

QString UmbrechenText(int laenge, const QString& text)
{
    if (laenge < 1)
        return text;
    const qsizetype n = text.size();
    QString aus;
    qsizetype p = 0;
    while (p < n) {
        // The rest of the text, when it fits, is appended without a closing CR LF.
        if (n - p <= laenge) {
            aus += QStringView(text).mid(p);
            break;
        }
        // A line break of the text within the line ends it there.
        const qsizetype c = text.indexOf(crlf, p);
        // A CR LF found within the line's length ends the line there, and scanning continues after
        // it.
        if (c >= 0 && c - p < laenge) {
            aus += QStringView(text).mid(p, c - p);
            aus += crlf;
            p = c + 2;
            continue;
        }
        // The search starts at p + laenge, so a blank right after a full line counts. With laenge
        // 5, "abcde fgh" becomes "abcde", CR LF, "fgh".
        const qsizetype e = text.lastIndexOf(QLatin1Char(' '), p + laenge);
        if (e < p) {  // no blank: hard cut
            aus += QStringView(text).mid(p, laenge);
            aus += crlf;
            p += laenge;
        } else if (e == p) {  // blank at the start of a line
            // The blank is skipped without output, so a line never starts with it.
            p += 1;
        } else {
            aus += QStringView(text).mid(p, e - p);
            aus += crlf;
            p = e + 1;
        }
    }
    return aus;
}

QString NullZuText(const VbVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

VbVariant NullZuNull(const VbVariant& v)
{
    // Only Null is replaced; any other value, including an empty text, passes through.
    return v.isNull() ? VbVariant::integer(0) : v;
}

bool IstZulässigeTaste(int taste, bool dezimaltrennerErlaubt)
{
    if (taste >= '0' && taste <= '9')
        return true;
    switch (taste) {
    case 13: case 9: case 8: case 27:
        return true;
    case '.': case ',':
        return dezimaltrennerErlaubt;
    default:
        return false;
    }
}

void SetzeMauszeiger(QWindow* fenster, const QPointF& punkt)
{
    if (!fenster)
        return;
    // CLng rounds each coordinate, and mapToGlobal turns the client point into screen coordinates
    // for the window's screen.
    const QPoint imFenster(Zahlen::CLng(punkt.x()), Zahlen::CLng(punkt.y()));
    QCursor::setPos(fenster->screen(), fenster->mapToGlobal(imFenster));
}

QString GrossOhneSZ(const QString& text)
{
    QString t = text;
    // Each QChar is raised on its own, so no character can become two.
    for (QChar& c : t)
        c = c.toUpper();
    return t;
}
