/*
 * Writes a GAEB 1990 tender file record by record, either into a fresh work file or into a given
 * device, and on SaveAndClose copies the finished work file to a target the user picks. Every
 * Write method ends in schreibeSatz, which counts the record, pads its content to the content
 * width, appends the six-digit record number and CR LF and writes it at once. verweigere and
 * schreibfehler set m_fehler, which makes Bereit() false, so every later call returns false. Texts
 * pass through UmlauteKonvertieren before feld cuts them, so a field's width counts bytes of the
 * file, not characters. SaveAndClose marks the writer closed and releases the work file whether or
 * not a copy was saved.
 */
#include "output/schematic/Gaeb1990.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cmath>

#include "base/AllgFunktionen.h"
#include "base/Arbeitsdatei.h"
#include "base/Dateischreiber.h"
#include "base/Fremdtext.h"
#include "base/ModResFiles.h"
#include "base/HilfsFktCommDlg.h"
#include "base/Programmzustand.h"
#include "base/Zahlen.h"
#include "data/Sicherungsdatei.h"

namespace {

// Columns 3 to 74 are 74 - 3 + 1 = 72 bytes, so a record is 2 type bytes + 72 + 6 number bytes =
// 80 before CR LF.
constexpr int Inhaltsbreite = 72;  // columns 3-74
const QByteArray CrLf("\r\n");

// Puts the current folder back after the file dialog.
struct Ordnerwahrung {
    // Captured when the guard is made, so any way out of the dialog loop, a break included,
    // restores that folder.
    QString ordner = QDir::currentPath();
    ~Ordnerwahrung() { QDir::setCurrent(ordner); }
};

QByteArray blanks(int n)
{
    return QByteArray(n, ' ');
}

// A text field: cut to breite and padded with blanks on the right.
QByteArray feld(const QByteArray& text, int breite)
{
    // A longer text is cut and a shorter one padded, so the result is always breite bytes; "EUR"
    // at width 6 becomes "EUR" plus three blanks.
    QByteArray f = text.left(breite);
    f.append(blanks(breite - static_cast<int>(f.size())));
    return f;
}

QByteArray textfeld(const QString& text, int breite)
{
    // Converting before cutting keeps the cut on byte boundaries of the file's code page.
    return feld(Gaeb1990::UmlauteKonvertieren(text), breite);
}

// The special characters with their code page 850 bytes.
struct Umlaut {
    char16_t zeichen;
    char byte;
};
// Searched before the code page 1252 fallback, so these characters get the bytes listed here
// rather than their 1252 bytes.
constexpr Umlaut Umlaute[] = {
    {u'Ä', '\x8E'}, {u'Ö', '\x99'}, {u'Ü', '\x9A'}, {u'ä', '\x84'}, {u'ö', '\x94'}, {u'ü', '\x81'},
    {u'ß', '\xE1'}, {u'°', '\xF8'}, {u'§', '\xF5'}, {u'²', '\xFD'}, {u'³', '\xFC'}};

// Added to every text number passed to LadeText in this file.
int sprache()
{
    return zustand().Sprachoffset;
}

}  // namespace

QByteArray Gaeb1990::UmlauteKonvertieren(const QString& roh)
{
    // A record holds no control character: a tab or line end inside a text is a blank as well.
    const QString text = Fremdtext::Lesbar(roh, Fremdtext::Zeilen::AlsLeerzeichen);
    QByteArray b;
    b.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A surrogate pair is one character, so it becomes a single '?' byte, not two; a lone
        // surrogate goes on to the 1252 conversion.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;  // one character outside the code page
            b.append('?');
            continue;
        }
        bool umlaut = false;
        for (const Umlaut& u : Umlaute) {
            if (c.unicode() == u.zeichen) {
                b.append(u.byte);
                umlaut = true;
                break;
            }
        }
        if (!umlaut)
            b.append(Sicherungsdatei::NachCp1252(QString(c)));
    }
    return b;
}

Gaeb1990::Gaeb1990() : m_arbeit(std::make_unique<Arbeitsdatei>(QStringLiteral("GAEB")))
{
    // The writer writes each record as it comes: a write error shows at the record that meets it.
    if (m_arbeit->öffnen()) {
        m_gerät = &m_arbeit->gerät();
        m_tempname = m_arbeit->ort();
        return;
    }
    m_fehler = true;
    Meldung(Meldungsart::Anwendungsfehler, LadeText(sprache() + 3778), QDir::toNativeSeparators(m_arbeit->ordner()),
            m_arbeit->fehler());
}

// Members are initialised in declaration order, so m_datei already holds the moved device when
// m_gerät reads it. m_arbeit stays empty, so SaveAndClose has nothing to read back and reports a
// write error.
Gaeb1990::Gaeb1990(std::unique_ptr<QIODevice> geraet, const QString& pfad)
    : m_datei(std::move(geraet)), m_gerät(m_datei.get()), m_tempname(pfad)
{
}

Gaeb1990::~Gaeb1990()
{
    entferneTempdatei();
}

void Gaeb1990::entferneTempdatei()
{
    // m_gerät null makes Bereit() false from here on; a second call, as from the destructor after
    // SaveAndClose, finds m_arbeit already empty.
    if (m_datei)
        m_datei->close();
    m_gerät = nullptr;
    m_arbeit.reset();
}

bool Gaeb1990::schreibfehler()
{
    m_fehler = true;
    // The reason comes from the work file when there is one, else from the given device, else it
    // is empty.
    Meldung(Meldungsart::Anwendungsfehler, LadeText(sprache() + 3779), QDir::toNativeSeparators(m_tempname),
            m_arbeit ? m_arbeit->fehler() : m_gerät ? m_gerät->errorString() : QString());
    return false;
}

bool Gaeb1990::verweigere(const QString& text, const QString& wert)
{
    m_fehler = true;
    if (wert.isEmpty())
        Meldung(Meldungsart::Anwendungsfehler, text);
    else
        Meldung(Meldungsart::Anwendungsfehler, text, wert);
    return false;
}

// One record: type, content (columns 3-74) and the running record number.
bool Gaeb1990::schreibeSatz(const char* art, const QByteArray& inhalt)
{
    if (!Bereit() || m_geschlossen)
        return false;
    // Checked before counting, so the last record written is number 999999, which still fits the
    // six digits.
    if (m_saetze >= MaxSaetze)
        return verweigere(LadeText(sprache() + 2929));
    ++m_saetze;
    QByteArray satz(art);
    satz += feld(inhalt, Inhaltsbreite);
    // The twelfth record ends in "000012".
    satz += QByteArray::number(static_cast<qlonglong>(m_saetze)).rightJustified(6, '0');
    satz += CrLf;
    // A short write counts as a failure just like a failed one.
    if (m_gerät->write(satz) != satz.size())
        return schreibfehler();
    return true;
}

bool Gaeb1990::WriteKopf(const QDate& LvDatum, const QString& LvBezeichnung, const QString& bemerkung)
{
    // 00: exchange phase 81, structure mask of the ordinal numbers, version 90.
    if (!schreibeSatz("00", blanks(8) + "81" + "L" + blanks(49) + "1122PPPPI" + "90"))
        return false;

    // An invalid date leaves the field empty, so feld fills all eight bytes with blanks;
    // "dd.MM.yy" is exactly eight bytes.
    const QByteArray datum = LvDatum.isValid() ? LvDatum.toString(QStringLiteral("dd.MM.yy")).toLatin1() : QByteArray();
    if (!schreibeSatz("01", textfeld(LvBezeichnung, 40) + feld(datum, 8)))
        return false;

    // 02: one record per CR LF line, at least one, at most nine; a closing CR LF adds none.
    const QString crlf = QStringLiteral("\r\n");
    qsizetype p = 0;
    // For "A\r\nB" the loop writes "A", then p = 3, then "B" and stops: two records. For "A\r\n",
    // b + 2 = 3 reaches the size and only "A" is written. An empty text gives one blank record,
    // and lines after the ninth are dropped.
    for (int i = 1; i <= MaxBemerkungszeilen; ++i) {
        const qsizetype b = bemerkung.indexOf(crlf, p);
        const QString zeile = b < 0 ? bemerkung.mid(p) : bemerkung.mid(p, b - p);
        if (!schreibeSatz("02", textfeld(zeile, 60)))
            return false;
        if (b < 0 || b + 2 >= bemerkung.size())
            break;
        p = b + 2;
    }

    return schreibeSatz("08", feld("EUR", 6) + feld("Euro", 50));
}

bool Gaeb1990::WritePosAndKurztext(int posNr, bool bedarfsPos, double menge, const QString& Kurztext1,
                                   const QString& Kurztext2)
{
    if (!Bereit() || m_geschlossen)
        return false;
    // 0 to 9999 fits the four-digit number field.
    if (posNr < 0 || posNr > MaxPosNr)
        return verweigere(LadeText(sprache() + 2927), QString::number(posNr));
    // Three implied decimals in eleven digits.
    const double tausendstel = menge * 1000.0;
    const QString mengentext = std::isfinite(menge) ? Zahlen::CStr(menge) : QStringLiteral("?");
    if (!std::isfinite(tausendstel) || menge < 0 || tausendstel >= MaxMengeTausendstel + 0.5)
        return verweigere(LadeText(sprache() + 2928), mengentext);
    const QByteArray mengenfeld = Zahlen::Format(tausendstel, QStringLiteral("00000000000")).toLatin1();
    // Catches any formatted amount that is not exactly eleven characters.
    if (mengenfeld.size() != 11)
        return verweigere(LadeText(sprache() + 2928), mengentext);
    // Checked before the position's first record, so a refusal here writes nothing of the
    // position.
    if (m_positionen >= MaxPositionen)
        return verweigere(LadeText(sprache() + 2929));

    const QByteArray nr = QByteArray::number(posNr).rightJustified(4, '0');
    const QByteArray art = bedarfsPos ? "E" : "N";
    // Content of 4 + 4 + 1 + 3 + 9 + 11 + 4 = 36 bytes; bedarfsPos chooses "E" in place of the
    // middle "N".
    if (!schreibeSatz("21", blanks(4) + nr + " " + "N" + art + "N" + blanks(9) + mengenfeld + "Stck"))
        return false;
    // Counted once its 21 record is out, so WriteEnde also counts a position whose short text
    // failed.
    ++m_positionen;
    if (!schreibeSatz("25", textfeld(Kurztext1, 70)))
        return false;
    if (!Kurztext2.isEmpty())
        return schreibeSatz("25", textfeld(Kurztext2, 70));
    return true;
}

bool Gaeb1990::WriteLangtext(const QString& langtTextZeile)
{
    // Three blanks and 55 bytes of text.
    return schreibeSatz("26", blanks(3) + textfeld(langtTextZeile, 55));
}

bool Gaeb1990::WriteEinleitungHinweistext()
{
    // An empty content, written as 72 blanks.
    return schreibeSatz("20", QByteArray());
}

bool Gaeb1990::WriteEnde()
{
    // 67 blanks and five digits fill the 72 columns exactly; MaxPositionen keeps the count within
    // five digits.
    return schreibeSatz("99", blanks(67) + QByteArray::number(static_cast<qlonglong>(m_positionen)).rightJustified(5, '0'));
}

// Closes the temporary file, asks for the target until the copy succeeds or the user cancels,
// and removes the temporary file.
bool Gaeb1990::SaveAndClose()
{
    if (!Bereit() || m_geschlossen)
        return false;
    // Set first, so a second call and any later Write return false even when saving fails below.
    m_geschlossen = true;
    // The records are read back through the descriptor they were written with.
    const std::unique_ptr<QFile> lv = m_arbeit && m_arbeit->abschließen() ? m_arbeit->lesen() : nullptr;
    if (!lv) {
        schreibfehler();
        entferneTempdatei();
        return false;
    }

    bool gespeichert = false;
    {
        Ordnerwahrung ordner;
        QString start = QDir::toNativeSeparators(QDir::homePath() + QLatin1Char('/'));
        for (;;) {
            // An empty answer is a cancel; after a failed copy the dialog comes again, starting at
            // the target that failed.
            const QString ziel = DateiDialog(start, QStringLiteral("*.d81"), LadeText(sprache() + 1404), true);
            QCoreApplication::processEvents();
            if (ziel.isEmpty())
                break;
            QString grund;
            // The read position is set back before every attempt, since a failed copy may have
            // moved it.
            if (lv->seek(0) && KopiereDatei(*lv, ziel, &grund)) {
                m_zielname = ziel;
                gespeichert = true;
                break;
            }
            Meldung(Meldungsart::Anwendungsfehler, LadeText(sprache() + 2960), QDir::toNativeSeparators(ziel), grund);
            start = ziel;
        }
    }
    // The folder guard has already restored the current folder; the work file is released on save,
    // on cancel and on failure alike.
    entferneTempdatei();
    return gespeichert;
}

std::unique_ptr<Ausschreibungsschreiber> NeuerGaeb1990()
{
    auto g = std::make_unique<Gaeb1990>();
    // The constructor has already told the user why.
    if (!g->Bereit())
        return nullptr;
    return g;
}
