/*
 * Checks the GAEB 1990 tender writer: its exact 82-byte records, how texts are converted and cut,
 * which values it refuses, and how SaveAndClose copies the work file to the target picked in the
 * save dialog. The fixture points the temp folder at a fresh subfolder. datei() scripts the
 * dialog, runs a writer, saves and reads the target back, so most tests compare bytes or parse
 * them with Ausschreibung. Speicherdialog stands in for the real dialog while it lives, and
 * MeldungsRecorder collects every message box. After each save or failure, no work file may
 * remain.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <deque>
#include <limits>

#include "base/DateiDialogSeam.h"
#include "base/Programmzustand.h"
#include "output/reports/Ausschreibungsschreiber.h"
#include "output/schematic/Gaeb1990.h"
#include "support/Arbeitsdateien.h"
#include "support/Gaeb1990Leser.h"
#include "support/GehalteneZiele.h"
#include "support/MeldungsRecorder.h"
#include "base/AllgFunktionen.h"
#include "support/Schreibfehler.h"
#include "support/QStringAusgabe.h"

namespace {

// Bytes as readable text for comparisons: printable ASCII as it stands, others as \xHH.
std::string sichtbar(const QByteArray& b)
{
    std::string t;
    for (char c : b) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes 0x20 to 0x7E are kept. Any other byte becomes four characters: 0x8E gives "\x8E"
        // from high nibble 8 and low nibble 14. A failing EXPECT_EQ then prints readable text.
        if (u >= 0x20 && u < 0x7F) {
            t += c;
        } else {
            t += "\\x";
            t += "0123456789ABCDEF"[u >> 4];
            t += "0123456789ABCDEF"[u & 15];
        }
    }
    return t;
}

// Answers the save dialog from a script (then Cancel) and keeps every request.
class Speicherdialog : public DateiDialogSeam {
public:
    // Registers itself on construction and unregisters on destruction, so a test must keep it
    // alive until SaveAndClose has run.
    Speicherdialog() { setzeDateiDialog(this); }
    ~Speicherdialog() override { setzeDateiDialog(nullptr); }
    // Records the request before running the hook or changing folder, so requests answered with
    // Cancel are still counted. An empty queue returns an empty string, which the writer treats as
    // Cancel.
    QString zeige(const DateiDialogAnfrage& a) override
    {
        anfragen << a;
        if (beimZeigen)
            beimZeigen();
        if (wechsleOrdner.size())
            QDir::setCurrent(wechsleOrdner);
        if (antworten.empty())
            return {};
        const QString r = antworten.front();
        antworten.pop_front();
        return r;
    }
    QList<DateiDialogAnfrage> anfragen;
    std::deque<QString> antworten;
    QString wechsleOrdner;  // a folder the dialog moves to, as a real one may
    std::function<void()> beimZeigen;
};

// Returns an empty array when the file cannot be opened, so a target that was never written
// compares as no content.
QByteArray lies(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Gaeb1990Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        ASSERT_TRUE(QDir(temp.path()).mkdir(QStringLiteral("tmp")));
        // Work files are created in TempOrdner, as SpeicherdialogKopie checks through Tempname, so
        // every work file of a test lands where tempdateien() looks.
        zustand().TempOrdner = temp.filePath(QStringLiteral("tmp"));
    }
    void TearDown() override { zustand().TempOrdner.clear(); }

    QStringList tempdateien() const
    {
        // Lists files left in the temp folder plus what Arbeitsdateien() reports; empty means the
        // writer cleaned up.
        return QDir(zustand().TempOrdner).entryList(QDir::Files) + Arbeitsdateien();
    }

    // Writes through schreibe, saves to a file in the temp folder and reads it back.
    QByteArray datei(const std::function<void(Gaeb1990&)>& schreibe)
    {
        Speicherdialog dialog;
        const QString ziel = temp.filePath(QStringLiteral("lv.d81"));
        // Removing the target first means lies() shows only what this save wrote.
        QFile::remove(ziel);
        dialog.antworten.push_back(ziel);
        Gaeb1990 g;
        EXPECT_TRUE(g.Bereit());
        schreibe(g);
        EXPECT_TRUE(g.SaveAndClose());
        // Checked after a successful save: the work file must already be gone.
        EXPECT_TRUE(tempdateien().isEmpty());
        return lies(ziel);
    }

    QTemporaryDir temp;
    MeldungsRecorder meldungen;
};

const QDate Datum(2026, 3, 7);

// Builds one record: 74 content bytes, the record number zero-padded to six digits, then CR LF, 82
// bytes in all. Number 3, for example, ends with "000003\r\n". The size check catches a wrongly
// built expectation.
QByteArray satz(const QByteArray& inhalt74, int nummer)
{
    EXPECT_EQ(inhalt74.size(), 74) << inhalt74.constData();
    return inhalt74 + QByteArray::number(nummer).rightJustified(6, '0') + "\r\n";
}

}  // namespace

TEST_F(Gaeb1990Test, KopfMitLeererBemerkungIstByteGenau)
{
    const QByteArray b = datei([](Gaeb1990& g) { EXPECT_TRUE(g.WriteKopf(Datum, QStringLiteral("Heizung Haus A"), QString())); });
    // The header is four records, 00, 01, 02 and 08. Record 01 holds the designation padded to 40
    // and the date as dd.MM.yy, so 7 March 2026 gives "07.03.26". An empty remark still writes one
    // blank 02 record. Record 08 holds the currency code padded to 6 and its name padded to 50.
    const QByteArray erwartet =
        satz("00" + QByteArray(8, ' ') + "81L" + QByteArray(49, ' ') + "1122PPPPI90 ", 1)
        + satz("01" + QByteArray("Heizung Haus A").leftJustified(40) + "07.03.26" + QByteArray(24, ' '), 2)
        + satz("02" + QByteArray(72, ' '), 3)
        + satz("08" + QByteArray("EUR").leftJustified(6) + QByteArray("Euro").leftJustified(50) + QByteArray(16, ' '), 4);
    EXPECT_EQ(sichtbar(b), sichtbar(erwartet));
}

TEST_F(Gaeb1990Test, BemerkungWirdAnCrLfInEinBisNeunZeilenGeteilt)
{
    QStringList zwölf;
    for (int i = 1; i <= 12; ++i)
        zwölf << QStringLiteral("Zeile %1").arg(i);
    // The cases show four rules. One trailing CR LF adds no line, while "a\r\n\r\n" keeps one
    // empty line. A bare CR LF reads like no remark. Twelve lines are cut to the first nine.
    const struct {
        QString bemerkung;
        QStringList zeilen;
    } fälle[] = {
        {QString(), {QString()}},
        {QStringLiteral("a\r\nb\r\nc"), {"a", "b", "c"}},
        {QStringLiteral("a\r\nb\r\nc\r\n"), {"a", "b", "c"}},
        {QStringLiteral("a\r\n\r\nc"), {"a", "", "c"}},
        {QStringLiteral("\r\n"), {QString()}},
        {QStringLiteral("a\r\n\r\n"), {"a", ""}},
        {zwölf.join(QStringLiteral("\r\n")), zwölf.mid(0, 9)},
        // A lone CR or LF is no line end: it becomes a blank and cannot split a record.
        {QStringLiteral("a\nb\rc"), {"a b c"}},
    };
    for (const auto& f : fälle) {
        const Ausschreibung a(datei([&](Gaeb1990& g) { g.WriteKopf(Datum, QStringLiteral("LV"), f.bemerkung); }));
        EXPECT_EQ(a.fehler, QString()) << f.bemerkung.toStdString();
        EXPECT_EQ(a.bemerkungen, f.zeilen) << f.bemerkung.toStdString();
        // The remark records always come before the currency record, so the last type is 08 in
        // every case.
        EXPECT_EQ(a.arten().last(), "08");
    }
}

TEST_F(Gaeb1990Test, TexteWerdenAufIhreFeldbreiteGeschnitten)
{
    // Each text is its field width plus extra characters: 40 for the designation, 60 per remark
    // line, 70 per short text and 55 per long-text line.
    const QString fünfzig = QStringLiteral("B").repeated(40) + QStringLiteral("ZuvielText");
    const QString siebzig = QStringLiteral("R").repeated(60) + QStringLiteral("ZuvielText");
    const QString achtzig = QStringLiteral("K").repeated(70) + QStringLiteral("ZuvielText");
    const QString sechzig = QStringLiteral("L").repeated(55) + QStringLiteral("Zuviel");
    const Ausschreibung a(datei([&](Gaeb1990& g) {
        // An invalid QDate fills the date field with eight blanks.
        g.WriteKopf(QDate(), fünfzig, siebzig);
        g.WritePosAndKurztext(1, false, 1, achtzig, achtzig);
        g.WriteLangtext(sechzig);
        g.WriteEnde();
    }));
    ASSERT_EQ(a.fehler, QString());
    EXPECT_EQ(a.bezeichnung, fünfzig.left(40));
    EXPECT_EQ(a.datum, QStringLiteral("        "));  // no date: blanks
    EXPECT_EQ(a.bemerkungen, QStringList{siebzig.left(60)});
    ASSERT_EQ(a.positionen.size(), 1);
    EXPECT_EQ(a.positionen[0].kurztexte, (QStringList{achtzig.left(70), achtzig.left(70)}));
    EXPECT_EQ(a.positionen[0].langtexte, QStringList{sechzig.left(55)});
    // The long text keeps columns 61-74 blank.
    EXPECT_EQ(sichtbar(a.saetze[7].spalten(61, 74)), sichtbar(QByteArray(14, ' ')));
}

TEST(Gaeb1990Zeichen, UmlauteKonvertieren)
{
    const struct {
        QString text;
        QByteArray bytes;
    } fälle[] = {
        {QStringLiteral("ÄÖÜäöüß°§²³"), "\x8E\x99\x9A\x84\x94\x81\xE1\xF8\xF5\xFD\xFC"},
        {QStringLiteral("Plain 12.5"), "Plain 12.5"},
        // Other characters in code page 1252.
        {QStringLiteral("é€µ½"), "\xE9\x80\xB5\xBD"},
        // Not in code page 1252: one "?" each, also beyond the 16-bit plane.
        {QStringLiteral("a→b") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("c"), "a?b?c"},
        // Control characters become blanks.
        {QStringLiteral("a\tb\r\nc") + QChar(0x7F) + QChar(0x85) + QChar(0), QByteArray("a b  c   ", 9)},
        // So do the characters no reader takes for text: U+FFFF and a lone surrogate.
        {QStringLiteral("a") + QChar(0xFFFF) + QChar(0xD800) + QStringLiteral("b"), "a  b"},
    };
    // Each character becomes exactly one byte. The German letters and signs get their listed
    // bytes, and other characters of code page 1252 get their 1252 byte. Characters outside that
    // page get one "?", even as a surrogate pair. Control characters, U+FFFF and lone surrogates
    // become blanks.
    for (const auto& f : fälle)
        EXPECT_EQ(sichtbar(Gaeb1990::UmlauteKonvertieren(f.text)), sichtbar(f.bytes)) << f.text.toStdString();
}

TEST_F(Gaeb1990Test, ZeichenWerdenVorDemSchneidenKonvertiertInJedemTextfeld)
{
    const QByteArray b = datei([](Gaeb1990& g) {
        g.WriteKopf(Datum, QStringLiteral("x").repeated(39) + QStringLiteral("üZ"), QStringLiteral("Maß§\r\n\t²"));
        g.WritePosAndKurztext(1, false, 1, QStringLiteral("Ventil 90°"), QStringLiteral("Größe ³"));
        g.WriteLangtext(QStringLiteral("Öl und Äther\r\nbei 110 °C"));
        g.WriteEnde();
    });
    const Ausschreibung a(b);
    ASSERT_EQ(a.fehler, QString());
    // The designation fills columns 3 to 42. Conversion comes before cutting, so "ü" counts as one
    // byte and is the 40th, the "Z" after it is dropped, and the date starts at 43.
    EXPECT_EQ(sichtbar(a.saetze[1].spalten(42, 42)), sichtbar(QByteArray("\x81")));  // the 40th character of the designation
    EXPECT_EQ(sichtbar(a.saetze[1].spalten(43, 50)), sichtbar(QByteArray("07.03.26")));
    // The remark splits at CR LF into two 02 records. In the second, the tab becomes a blank
    // before the ² byte.
    EXPECT_EQ(sichtbar(a.saetze[2].spalten(3, 7)), sichtbar(QByteArray("Ma\xE1\xF5 ")));
    EXPECT_EQ(sichtbar(a.saetze[3].spalten(3, 5)), sichtbar(QByteArray(" \xFD ")));
    EXPECT_EQ(a.bemerkungen, (QStringList{QStringLiteral("Maß§"), QStringLiteral(" ²")}));
    ASSERT_EQ(a.positionen.size(), 1);
    EXPECT_EQ(a.positionen[0].kurztexte, (QStringList{QStringLiteral("Ventil 90°"), QStringLiteral("Größe ³")}));
    // CR LF inside a long text is no line break: both characters become blanks, leaving two blanks
    // between the words.
    EXPECT_EQ(a.positionen[0].langtexte, QStringList{QStringLiteral("Öl und Äther  bei 110 °C")});
    EXPECT_TRUE(b.contains("bei 110 \xF8" "C"));
}

TEST_F(Gaeb1990Test, PositionIstByteGenauUndZweiterKurztextNurWennNichtLeer)
{
    const QByteArray b = datei([](Gaeb1990& g) {
        // The Bedarf flag turns the middle letter of "NNN" into "E". Quantity 2 appears as
        // 00000002000. An empty second short text writes no 25 record; a non-empty one writes a
        // second.
        EXPECT_TRUE(g.WritePosAndKurztext(7, true, 2, QStringLiteral("Ausdehnungsgefäß"), QString()));
        EXPECT_TRUE(g.WritePosAndKurztext(8, false, 3, QStringLiteral("Kappenventil"), QStringLiteral("DN 20")));
    });
    const QByteArray erwartet =
        satz("21    0007 NEN         00000002000Stck" + QByteArray(36, ' '), 1)
        + satz("25" + QByteArray("Ausdehnungsgef\x84\xE1").leftJustified(72), 2)
        + satz("21    0008 NNN         00000003000Stck" + QByteArray(36, ' '), 3)
        + satz("25" + QByteArray("Kappenventil").leftJustified(72), 4)
        + satz("25" + QByteArray("DN 20").leftJustified(72), 5);
    EXPECT_EQ(sichtbar(b), sichtbar(erwartet));
}

TEST_F(Gaeb1990Test, MengeMitDreiImpliziertenNachkommastellen)
{
    const struct {
        int nr;
        double menge;
        QByteArray spalten;
    } fälle[] = {
        {0, 0, "0000 NNN         00000000000"},
        {12, 2.5, "0012 NNN         00000002500"},
        {345, 0.001, "0345 NNN         00000000001"},
        {9999, 99999999.999, "9999 NNN         99999999999"},
    };
    // Columns 7 to 34 hold the four-digit number, the flag letters and eleven quantity digits with
    // three implied decimals. So 2.5 becomes 2500, 0.001 becomes 1, and 99999999.999 fills all
    // eleven digits.
    for (const auto& f : fälle) {
        const Ausschreibung a(datei([&](Gaeb1990& g) { EXPECT_TRUE(g.WritePosAndKurztext(f.nr, false, f.menge, "T", "")); }));
        EXPECT_EQ(a.fehler, QString());
        EXPECT_EQ(sichtbar(a.saetze.value(0).spalten(7, 34)), sichtbar(f.spalten)) << f.menge;
    }
}

TEST_F(Gaeb1990Test, EndeZaehltDiePositionenUndDieSatznummernLaufenOhneLuecke)
{
    // Records 1 to 5 are the header with two remarks, 6 is the 20 record, and 7 and 8 are the
    // notes. Each of the three positions writes 21, 25 and 26, giving 9 to 17. The 99 record is
    // 18, and its field "00003" counts positions, not records.
    const Ausschreibung a(datei([](Gaeb1990& g) {
        g.WriteKopf(Datum, QStringLiteral("LV"), QStringLiteral("eins\r\nzwei"));
        g.WriteEinleitungHinweistext();
        g.WriteLangtext(QStringLiteral("Hinweis 1"));
        g.WriteLangtext(QStringLiteral("Hinweis 2"));
        for (int i = 1; i <= 3; ++i) {
            g.WritePosAndKurztext(i, i == 2, i * 2, QStringLiteral("Artikel %1").arg(i), QString());
            g.WriteLangtext(QStringLiteral(" "));
        }
        EXPECT_TRUE(g.WriteEnde());
    }));
    ASSERT_EQ(a.fehler, QString());
    EXPECT_EQ(sichtbar(a.saetze.last().roh), sichtbar("99" + QByteArray(67, ' ') + "00003" + "000018"));
    EXPECT_EQ(sichtbar(a.saetze[5].roh), sichtbar("20" + QByteArray(72, ' ') + "000006"));
    EXPECT_EQ(sichtbar(a.saetze[6].roh), sichtbar("26   " + QByteArray("Hinweis 1").leftJustified(69) + "000007"));
    EXPECT_EQ(a.hinweise.value(0), (QStringList{"Hinweis 1", "Hinweis 2"}));
    ASSERT_EQ(a.positionen.size(), 3);
    EXPECT_EQ(a.positionen[1].nr, 2);
    EXPECT_TRUE(a.positionen[1].bedarf);
    EXPECT_FALSE(a.positionen[2].bedarf);
    EXPECT_EQ(a.positionen[2].menge, 6);
    // A long text of one blank reads back as one empty line.
    EXPECT_EQ(a.positionen[0].langtexte, QStringList{QString()});
    EXPECT_EQ(a.endeAnzahl, 3);
}

TEST_F(Gaeb1990Test, EineGanzeAusschreibungLiestSichZurueck)
{
    const Ausschreibung a(datei([](Gaeb1990& g) {
        // Sixteen records: five for the header, one 20, one 26, then 21, 25 and two 26 for
        // position 1. Position 2 adds 21, two 25 and one 26, and the 99 record ends the file.
        // Non-ASCII text survives the round trip in every field.
        g.WriteKopf(QDate(2025, 12, 31), QStringLiteral("Wohnanlage Südhang"), QStringLiteral("Bauteil Ö\r\nStand März"));
        g.WriteEinleitungHinweistext();
        g.WriteLangtext(QStringLiteral("Alle Maße in mm, Temperaturen in °C."));
        g.WritePosAndKurztext(1, false, 1, QStringLiteral("Druckhaltestation 2,5 m³"), QString());
        g.WriteLangtext(QStringLiteral("Für Anlagen bis 120 °C"));
        g.WriteLangtext(QStringLiteral("nach § 4, Fläche 2 m²"));
        g.WritePosAndKurztext(2, true, 12.75, QStringLiteral("Schmutzfänger"), QStringLiteral("Größe 1\""));
        g.WriteLangtext(QStringLiteral(" "));
        g.WriteEnde();
    }));
    ASSERT_EQ(a.fehler, QString());
    EXPECT_EQ(a.bezeichnung, QStringLiteral("Wohnanlage Südhang"));
    EXPECT_EQ(a.datum, QStringLiteral("31.12.25"));
    EXPECT_EQ(a.bemerkungen, (QStringList{QStringLiteral("Bauteil Ö"), QStringLiteral("Stand März")}));
    EXPECT_EQ(a.währung, QStringLiteral("EUR/Euro"));
    EXPECT_EQ(a.hinweise.value(0), QStringList{QStringLiteral("Alle Maße in mm, Temperaturen in °C.")});
    ASSERT_EQ(a.positionen.size(), 2);
    EXPECT_EQ(a.positionen[0].nr, 1);
    EXPECT_EQ(a.positionen[0].menge, 1);
    EXPECT_EQ(a.positionen[0].kurztexte, QStringList{QStringLiteral("Druckhaltestation 2,5 m³")});
    EXPECT_EQ(a.positionen[0].langtexte,
              (QStringList{QStringLiteral("Für Anlagen bis 120 °C"), QStringLiteral("nach § 4, Fläche 2 m²")}));
    EXPECT_TRUE(a.positionen[1].bedarf);
    EXPECT_EQ(a.positionen[1].menge, 12.75);
    EXPECT_EQ(a.positionen[1].kurztexte, (QStringList{QStringLiteral("Schmutzfänger"), QStringLiteral("Größe 1\"")}));
    EXPECT_EQ(a.endeAnzahl, 2);
    EXPECT_EQ(a.saetze.size(), 16);
}

TEST_F(Gaeb1990Test, WasNichtInSeinFeldPasstWirdVerweigertNieBreiterGeschrieben)
{
    // Text 2927 is for a number outside 0 to 9999. Text 2928 is for a quantity that is negative,
    // NaN, infinite or needs twelve digits: 99999999.9996 rounds to 100000000.000.
    const struct {
        int nr;
        double menge;
        int textId;
    } fälle[] = {
        {10000, 1, 2927},
        {-1, 1, 2927},
        {1, -1, 2928},
        {1, -0.0001, 2928},
        {1, 100000000, 2928},
        {1, 99999999.9996, 2928},  // rounds up to twelve digits
        {1, std::numeric_limits<double>::quiet_NaN(), 2928},
        {1, std::numeric_limits<double>::infinity(), 2928},
    };
    for (const auto& f : fälle) {
        meldungen.leeren();
        Speicherdialog dialog;
        QString tempname;
        {
            Gaeb1990 g;
            // The name is kept so the file can be read during the session and checked for removal
            // after the writer is destroyed.
            tempname = g.Tempname();
            ASSERT_TRUE(g.WritePosAndKurztext(1, false, 1, "gut", ""));
            EXPECT_FALSE(g.WritePosAndKurztext(f.nr, false, f.menge, "schlecht", "")) << f.nr << " " << f.menge;
            EXPECT_EQ(meldungen.boxen.size(), 1);
            EXPECT_EQ(meldungen.boxen.value(0).textIds, QList<int>{f.textId});
            // Nothing of the refused position was written; the writer takes nothing more.
            const Ausschreibung a(lies(tempname));
            EXPECT_EQ(a.fehler, QString());
            // Only the two records of the good position are in the work file.
            EXPECT_EQ(a.saetze.size(), 2);
            // After one refusal, every later call fails without a new message. The dialog never
            // opens, and leaving the scope removes the work file.
            EXPECT_FALSE(g.WriteLangtext(QStringLiteral("x")));
            EXPECT_FALSE(g.WriteEnde());
            EXPECT_FALSE(g.SaveAndClose());
            EXPECT_EQ(meldungen.boxen.size(), 1);
        }
        EXPECT_TRUE(dialog.anfragen.isEmpty());
        EXPECT_FALSE(QFile::exists(tempname));
    }
}

TEST_F(Gaeb1990Test, SpeicherdialogKopieUndAufraeumen)
{
    Speicherdialog dialog;
    const QString ziel = temp.filePath(QStringLiteral("Projekt.d81"));
    dialog.antworten.push_back(ziel);
    dialog.wechsleOrdner = temp.path();
    // The scripted dialog changes the current folder; SaveAndClose must put it back.
    const QString vorher = QDir::currentPath();
    Gaeb1990 g;
    const QString tempname = g.Tempname();
    ASSERT_TRUE(tempname.startsWith(zustand().TempOrdner));
    ASSERT_TRUE(QFile::exists(tempname));
    g.WriteKopf(Datum, QStringLiteral("LV"), QString());
    g.WriteEnde();
    // Read before saving because a successful save deletes the work file. The target must equal it
    // byte for byte: five records of 82 bytes.
    const QByteArray inhalt = lies(tempname);
    EXPECT_TRUE(g.SaveAndClose());

    ASSERT_EQ(dialog.anfragen.size(), 1);
    const DateiDialogAnfrage& a = dialog.anfragen[0];
    EXPECT_EQ(a.titel, QStringLiteral("GAEB-Datei anlegen"));
    EXPECT_EQ(a.filter, (QStringList{"*.d81", "*.d81", "Alle Dateien *.*", "*.*"}));
    EXPECT_EQ(a.standardEndung, QStringLiteral("d81"));
    EXPECT_TRUE(a.speichern);
    EXPECT_EQ(QDir(a.startOrdner), QDir::home());
    EXPECT_EQ(QDir::currentPath(), vorher);
    EXPECT_EQ(lies(ziel), inhalt);
    EXPECT_EQ(inhalt.size(), 5 * 82);
    EXPECT_EQ(g.Zielname(), ziel);
    EXPECT_FALSE(QFile::exists(tempname));
    EXPECT_TRUE(meldungen.boxen.isEmpty());
    EXPECT_FALSE(g.WriteEnde());  // closed
}

// While the user picks the target, another file comes under the work file's name: the tender
// file holds the records written, not that file.
TEST_F(Gaeb1990Test, GespeichertWirdWasGeschriebenWurde)
{
    Speicherdialog dialog;
    const QString ziel = temp.filePath(QStringLiteral("LV.d81"));
    dialog.antworten.push_back(ziel);
    // The hook fires after writing is finished and before the copy, while the dialog is open.
    dialog.beimZeigen = [] { UnterschiebenInArbeitsdateien("untergeschoben"); };
    Gaeb1990 g;
    g.WriteKopf(Datum, QStringLiteral("LV"), QString());
    g.WriteEnde();
    EXPECT_TRUE(g.SaveAndClose());
    EXPECT_TRUE(meldungen.boxen.isEmpty());
    const Ausschreibung a(lies(ziel));
    EXPECT_EQ(a.fehler, QString());
    EXPECT_EQ(a.saetze.size(), 5);
}

TEST_F(Gaeb1990Test, AbbrechenLaesstKeineDateiZurueck)
{
    Speicherdialog dialog;
    Gaeb1990 g;
    g.WriteKopf(Datum, QStringLiteral("LV"), QString());
    g.WriteEnde();
    // Cancel returns false, leaves no file anywhere, shows no message and leaves Zielname empty.
    EXPECT_FALSE(g.SaveAndClose());
    EXPECT_EQ(dialog.anfragen.size(), 1);
    EXPECT_TRUE(tempdateien().isEmpty());
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files), QStringList());
    EXPECT_TRUE(meldungen.boxen.isEmpty());
    EXPECT_EQ(g.Zielname(), QString());
}

TEST_F(Gaeb1990Test, NichtSchreibbaresZielMeldetUndFragtErneut)
{
    const QString falsch = temp.filePath(QStringLiteral("fehlt/LV.d81"));
    const QString richtig = temp.filePath(QStringLiteral("LV.d81"));
    // On the first pass the script answers the bad path, then the good one. On the second pass it
    // answers only the bad path, so the repeated dialog is cancelled.
    for (const bool zweiterVersuch : {true, false}) {
        meldungen.leeren();
        QFile::remove(richtig);
        Speicherdialog dialog;
        dialog.antworten.push_back(falsch);
        if (zweiterVersuch)
            dialog.antworten.push_back(richtig);
        Gaeb1990 g;
        const QString tempname = g.Tempname();
        g.WriteKopf(Datum, QStringLiteral("LV"), QString());
        g.WriteEnde();
        EXPECT_EQ(g.SaveAndClose(), zweiterVersuch);

        ASSERT_EQ(meldungen.boxen.size(), 1);
        EXPECT_EQ(meldungen.boxen[0].textIds, QList<int>{2960});
        // Message 2960 carries the native path and the system text for the missing folder. The
        // repeated dialog proposes the bare file name.
        EXPECT_EQ(meldungen.boxen[0].werte.value(0), QDir::toNativeSeparators(falsch));
        EXPECT_TRUE(meldungen.boxen[0].werte.value(1).contains(QString::fromLocal8Bit(std::strerror(ENOENT))))
            << meldungen.boxen[0].text.toStdString();
        ASSERT_EQ(dialog.anfragen.size(), 2);
        EXPECT_EQ(dialog.anfragen[1].dateiname, QStringLiteral("LV.d81"));
        EXPECT_FALSE(QFile::exists(falsch));
        EXPECT_EQ(QFile::exists(richtig), zweiterVersuch);
        if (zweiterVersuch) {
            EXPECT_EQ(lies(richtig).size(), 5 * 82);
        }
        EXPECT_FALSE(QFile::exists(tempname));
    }
}

// The copy to the chosen file fails at each step of the writer: the user's old file stays,
// nothing is reported as saved, and the message names the file and the reason. A folder that
// cannot be synced after the rename leaves the complete file: saved, with a note.
TEST_F(Gaeb1990Test, FehlerBeimSpeichernLaesstDieAlteDatei)
{
    const QString ziel = temp.filePath(QStringLiteral("LV.d81"));
    // Every write step is crossed with two errno values. Each pass first writes a short old
    // target, so a failed save can be seen to leave it.
    for (const Schreibfehler::Schritt schritt : AlleSchritte) {
        for (const int nummer : {EIO, ENOSPC}) {
            SCOPED_TRACE(std::string(Schreibfehler::Name(schritt)) + " " + std::to_string(nummer));
            meldungen.leeren();
            {
                QFile alt(ziel);
                ASSERT_TRUE(alt.open(QIODevice::WriteOnly | QIODevice::Truncate));
                alt.write("alte Datei");
            }
            Speicherdialog dialog;
            dialog.antworten.push_back(ziel);
            Gaeb1990 g;
            g.WriteKopf(Datum, QStringLiteral("LV"), QString());
            g.WriteEnde();
            const bool nurOrdner = schritt == Schreibfehler::Schritt::Ordnersync;
            {
                Schreibfehler fehler(schritt, nummer, 0, temp.path());
                EXPECT_EQ(g.SaveAndClose(), nurOrdner);
            }
            ASSERT_EQ(meldungen.boxen.size(), 1);
            EXPECT_EQ(meldungen.boxen[0].textIds, QList<int>{nurOrdner ? 2962 : 2960});
            EXPECT_EQ(meldungen.boxen[0].werte.value(0), QDir::toNativeSeparators(ziel));
            EXPECT_TRUE(meldungen.boxen[0].werte.value(1).contains(QString::fromLocal8Bit(std::strerror(nummer))))
                << meldungen.boxen[0].text.toStdString();
            // After a failure the dialog is asked again and the script cancels, hence two
            // requests. A folder sync failure still counts as saved and asks only once.
            EXPECT_EQ(dialog.anfragen.size(), nurOrdner ? 1 : 2);  // asked again after a failure
            EXPECT_EQ(lies(ziel).size() == 5 * 82, nurOrdner);
            if (!nurOrdner) {
                EXPECT_EQ(lies(ziel), "alte Datei");
            }
            // No partial or temporary file is left beside the target.
            EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files), QStringList{"LV.d81"});
            EXPECT_TRUE(tempdateien().isEmpty());
        }
    }
}

// A file the user protected is not replaced: it stays as it was and the message says why.
TEST_F(Gaeb1990Test, SchreibgeschuetzteDateiBleibtUnberuehrt)
{
    const QString ziel = temp.filePath(QStringLiteral("LV.d81"));
    SchreibgeschuetzteDatei(ziel, "alte Datei");
    Speicherdialog dialog;
    dialog.antworten.push_back(ziel);  // then the user cancels
    Gaeb1990 g;
    g.WriteKopf(Datum, QStringLiteral("LV"), QString());
    g.WriteEnde();
    EXPECT_FALSE(g.SaveAndClose());
    ASSERT_EQ(meldungen.boxen.size(), 1);
    EXPECT_EQ(meldungen.boxen[0].textIds, QList<int>{2960});
    // The reason is loaded text 2963, not a system error string.
    EXPECT_EQ(meldungen.boxen[0].werte, (QStringList{QDir::toNativeSeparators(ziel), LadeText(2963)}));
    EXPECT_EQ(lies(ziel), "alte Datei");
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files), QStringList{"LV.d81"});
    EXPECT_TRUE(tempdateien().isEmpty());
}

TEST_F(Gaeb1990Test, TempdateiDieNichtAngelegtWerdenKannBeendetMitMeldung)
{
    // TempOrdner names a folder that does not exist, so no work file can be created.
    zustand().TempOrdner = temp.filePath(QStringLiteral("gibtsnicht"));
    // An empty factory selects the default one, the Gaeb1990 writer shown in
    // StandardfabrikGibtDenGaebSchreiber.
    setzeAusschreibungsfabrik({});
    EXPECT_EQ(NeuerAusschreibungsschreiber(), nullptr);
    ASSERT_EQ(meldungen.boxen.size(), 1);
    EXPECT_EQ(meldungen.boxen[0].textIds, QList<int>{3778});
    EXPECT_TRUE(meldungen.boxen[0].text.contains(QDir::toNativeSeparators(zustand().TempOrdner)));
    EXPECT_EQ(meldungen.boxen[0].werte.value(1), QString::fromLocal8Bit(std::strerror(ENOENT)));
}

TEST_F(Gaeb1990Test, StandardfabrikGibtDenGaebSchreiber)
{
    setzeAusschreibungsfabrik({});
    auto s = NeuerAusschreibungsschreiber();
    ASSERT_NE(s, nullptr);
    auto* g = dynamic_cast<Gaeb1990*>(s.get());
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(QFile::exists(g->Tempname()));
    EXPECT_TRUE(meldungen.boxen.isEmpty());
}

TEST_F(Gaeb1990Test, SchreibfehlerBeendetMitMeldungOhneDialog)
{
    Speicherdialog dialog;
    dialog.antworten.push_back(temp.filePath(QStringLiteral("LV.d81")));
    QString tempname;
    {
        Gaeb1990 g;
        tempname = g.Tempname();
        {
            // Injects ENOSPC into the write step. WriteKopf fails, and message 3779 names the work
            // file, adding the system text and text 3776.
            const Schreibfehler voll(Schreibfehler::Schritt::Schreiben, ENOSPC, 2);
            EXPECT_FALSE(g.WriteKopf(Datum, QStringLiteral("LV"), QString()));
        }
        ASSERT_EQ(meldungen.boxen.size(), 1);
        EXPECT_EQ(meldungen.boxen[0].textIds, QList<int>{3779});
        EXPECT_TRUE(meldungen.boxen[0].text.contains(QDir::toNativeSeparators(tempname)));
        // The cause and what to do about it.
        EXPECT_TRUE(meldungen.boxen[0].werte.value(1).contains(QString::fromLocal8Bit(std::strerror(ENOSPC))));
        EXPECT_TRUE(meldungen.boxen[0].werte.value(1).contains(LadeText(3776)));
        // After a write error the writer takes nothing more and never asks for a target. The
        // target never exists, and the work file goes when the writer is destroyed.
        EXPECT_FALSE(g.WriteEnde());
        EXPECT_FALSE(g.SaveAndClose());
        EXPECT_EQ(meldungen.boxen.size(), 1);
    }
    EXPECT_TRUE(dialog.anfragen.isEmpty());
    EXPECT_FALSE(QFile::exists(temp.filePath(QStringLiteral("LV.d81"))));
    EXPECT_FALSE(QFile::exists(tempname));
    EXPECT_TRUE(tempdateien().isEmpty());
}

TEST_F(Gaeb1990Test, OhneSaveAndCloseFreigegebenEntferntDieTempdatei)
{
    QString tempname;
    {
        Gaeb1990 g;
        tempname = g.Tempname();
        g.WriteKopf(Datum, QStringLiteral("LV"), QString());
        ASSERT_TRUE(QFile::exists(tempname));
    }
    // Destroying a writer without SaveAndClose deletes its work file.
    EXPECT_FALSE(QFile::exists(tempname));
    EXPECT_TRUE(tempdateien().isEmpty());
}

TEST_F(Gaeb1990Test, DieEndeZahlHatFuenfStellenMehrPositionenWerdenVerweigert)
{
    auto* puffer = new QBuffer;
    puffer->open(QIODevice::WriteOnly);
    // The buffer passes to the writer through unique_ptr; puffer is used only while g lives.
    Gaeb1990 g{std::unique_ptr<QIODevice>(puffer), QString()};
    // i % 10000 keeps every number inside its four-digit field, so only the count can run out.
    // Each position writes a 21 and a 25 record.
    for (int i = 1; i <= Gaeb1990::MaxPositionen; ++i)
        ASSERT_TRUE(g.WritePosAndKurztext(i % 10000, false, 1, "T", ""));
    ASSERT_TRUE(g.WriteEnde());
    // The 99 record shows count 99999 and record number 199999, which is 2 × 99999 + 1, so
    // MaxPositionen is 99999.
    EXPECT_EQ(sichtbar(puffer->data().right(82)), sichtbar("99" + QByteArray(67, ' ') + "99999" + "199999\r\n"));
    EXPECT_FALSE(g.WritePosAndKurztext(1, false, 1, "T", ""));
    ASSERT_EQ(meldungen.boxen.size(), 1);
    EXPECT_EQ(meldungen.boxen[0].textIds, QList<int>{2929});
    // The extra position is refused with 2929, and the buffer size proves nothing was written
    // after the 99 record.
    EXPECT_EQ(puffer->size(), (2 * Gaeb1990::MaxPositionen + 1) * 82);
}

// The program's databases are no target for a tender file, under whatever name: one message
// that says what the file is, the dialog asked again, the database whole.
TEST_F(Gaeb1990Test, DieDatenbankenDesProgrammsSindKeinZiel)
{
    const GehalteneZiele ziele(QStringLiteral("d81"));
    // Each database path is answered once, followed by Cancel. The writer must show 2960 with that
    // target's reason, ask again and leave the database intact.
    for (const GehalteneZiele::Ziel& z : ziele.ziele()) {
        SCOPED_TRACE(z.name.toStdString());
        meldungen.leeren();
        Speicherdialog dialog;
        dialog.antworten.push_back(z.pfad);  // then the user cancels
        Gaeb1990 g;
        g.WriteKopf(Datum, QStringLiteral("LV"), QString());
        g.WriteEnde();
        EXPECT_FALSE(g.SaveAndClose());
        ASSERT_EQ(meldungen.boxen.size(), 1);
        EXPECT_EQ(meldungen.boxen[0].textIds, QList<int>{2960});
        EXPECT_EQ(meldungen.boxen[0].werte.value(1), z.grund);
        EXPECT_EQ(dialog.anfragen.size(), 2);
        EXPECT_TRUE(ziele.Unversehrt(z));
        EXPECT_TRUE(tempdateien().isEmpty());
    }
}

