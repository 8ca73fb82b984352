/*
 * Tests the record search of datenbank against a small table whose column names need brackets.
 * Find must land on the first matching row, FindNext must continue after the current row, and a
 * bad criterion must fail with dbFehlerFind and raise exactly one database-error box. The LIKE
 * matcher is tested directly through Suchkriterium::Lesen and Passt, without a table. Each
 * database test resets program state, records message boxes with MeldungsRecorder, builds the
 * table through suchtabelle and opens it with OpenTab before searching.
 */
#include <gtest/gtest.h>

#include "data/DatenTestHilfen.h"
#include "data/Kennwort.h"
#include "data/Suchkriterium.h"
#include "data/datenbank.h"
#include "base/AllgFunktionen.h"
#include "base/Programmzustand.h"
#include "support/MeldungsRecorder.h"
#include "support/TestDatenbank.h"

namespace {

// A table whose names hold blanks, commas, comparison signs, umlauts and degree signs.
TestDatenbank suchtabelle()
{
    // Row 2 is the first with a true Kälteanlage, row 3 holds NULL in [a<b>=c] and [Frei], and the
    // untyped Frei column mixes text and numbers, so each search case below can pin down which row
    // comes first.
    return TestDatenbank(
        {QStringLiteral("CREATE TABLE [Grunddaten Gefäße] (Nr LONG, [Art Nr] TEXT(10), [Inhalt in ltr] LONG, "
                        "[Max, Betriebsdruck in bar] SINGLE, [Max, Betriebstemperatur in °C] LONG, "
                        "[a<b>=c] TEXT(10), Kälteanlage BOOLEAN, Geprüft DATETIME, Frei)"),
         QStringLiteral("INSERT INTO [Grunddaten Gefäße] VALUES "
                        "(1, '40201', 35, 6, 120, 'x', 0, '2024-01-15 00:00:00', 'abc'), "
                        "(2, '40202', 350, 6, 120, 'Y', -1, NULL, 5), "
                        "(3, 'ab''c', 400, 10, 110, NULL, -1, '2024-03-01 12:00:00', NULL), "
                        "(4, '40204', 1000, 2.5, 120, 'Gefäß', 0, '2023-12-31 00:00:00', '12')")},
        Kennwort::Artikeldatenbank);
}

}  // namespace

TEST(Suche, KriterienFindenDieErsteZeile)
{
    zustandZuruecksetzen();
    MeldungsRecorder rec;
    TestDatenbank f = suchtabelle();
    datenbank db;
    ASSERT_EQ(db.OpenTab(f.pfad(), QStringLiteral("SELECT * FROM [Grunddaten Gefäße]"), 3,
                         Kennwort::Artikeldatenbank, true), 0);
    // Each case names the Nr of the first row the criterion should hit, or 0 for none. For
    // example, '350' against [Inhalt in ltr] compares as a number: 35 fails and row 2 with 350
    // matches. 'GEFÄSS' misses 'Gefäß' because ß is not equated with SS. #1/20/2024# reads month
    // first, so row 1 (Jan 15) fails, row 2 is NULL and row 3 is found.
    const struct { const char* kriterium; int nr; } faelle[] = {
        // numbers, also quoted against a number column
        {"[Inhalt in ltr] >= '350'", 2},
        {"[Inhalt in ltr] >= 351", 3},
        {"[Inhalt in ltr] = ' 400'", 3},
        {"[Inhalt in ltr]<>35", 2},
        {"[Inhalt in ltr] < 35", 0},
        {"[Max, Betriebsdruck in bar] = 2.5", 4},
        {"[Max, Betriebsdruck in bar] <=  2.5", 4},
        {"[Max, Betriebstemperatur in °C] < 120", 3},
        {"[Nr] > 3", 4},
        {"Nr = 2", 2},
        // texts without regard to case; the doubled apostrophe
        {"[Art Nr] = '40202'", 2},
        {"[Art Nr] = 40204", 4},
        {"[Art Nr] = 'AB''C'", 3},
        {"[a<b>=c] = 'y'", 2},
        {"[a<b>=c] = 'GEFÄSS'", 0},
        {"[a<b>=c] = 'gefäß'", 4},
        {"[a<b>=c] > 'x'", 2},
        // Null never matches, not even <>
        {"[a<b>=c] <> 'x'", 2},
        {"[Frei] = 5", 2},
        {"[Frei] = '12'", 4},
        // LIKE
        {"[Art Nr] LIKE '4020*'", 1},
        {"[Art Nr] like '%04'", 4},
        {"[a<b>=c] LIKE 'G?f_ß'", 4},
        // Booleans and dates
        {"[Kälteanlage] = True", 2},
        {"[Kälteanlage] = -1", 2},
        {"[Kälteanlage] = False", 1},
        {"[Geprüft] > #1/20/2024#", 3},
        {"[Geprüft] = '2023-12-31'", 4},
        {"[Geprüft] < '01.01.2024'", 4},
    };
    for (const auto& fall : faelle) {
        const bool gefunden = db.Find(QString::fromUtf8(fall.kriterium));
        // A miss returns false and leaves the cursor at EOF, while a hit leaves it on the found
        // row.
        EXPECT_EQ(gefunden, fall.nr != 0) << fall.kriterium;
        EXPECT_EQ(db.EofTab(), fall.nr == 0) << fall.kriterium;
        if (fall.nr) {
            EXPECT_EQ(db.GetFeld(QStringLiteral("Nr")), VbVariant(fall.nr)) << fall.kriterium;
        }
        // A miss is not an error, so the code stays 0 either way.
        EXPECT_EQ(db.fehlercode(), 0) << fall.kriterium;
    }
    // No criterion above may raise a database-error box.
    EXPECT_TRUE(boxenDerArt(rec, Meldungsart::Datenbankfehler).isEmpty());
}

// LIKE reads the pattern's characters as themselves, * and % as any run of characters, ? and _
// as one character (also one beyond 16 bits), without regard to case; over a long text with many
// near matches it answers as over a short one.
TEST(Suche, LikeMusterZeichenFuerZeichen)
{
    // The criterion is read against a single text column T, so no open table is needed.
    const QStringList namen{QStringLiteral("T")};
    const QList<Spaltenart> arten{Spaltenart{Spaltentyp::Text, 255}};
    // Holds 2^20 copies of 'a'. The cases that use it check that patterns with several stars stay
    // fast when nearly every position almost matches.
    const QString lang(1 << 20, u'a');
    struct Fall { QString muster; QString text; bool passt; };
    // In 'a😀c' the emoji is stored as a UTF-16 surrogate pair, yet one ? covers it and two do not.
    const Fall fälle[] = {
        {"a.c", "abc", false},          {"a.c", "a.c", true},            {"(x)+", "(x)+", true},
        {"(x)+", "xx", false},          {"[ab]", "a", false},            {"\\d$", "\\d$", true},
        {"*a*b*c", "xaybzc", true},     {"*a*b*c", "xaybzcd", false},    {"*a*b*c", "cba", false},
        {"a*", "a", true},              {"*a", "ba", true},              {"a*a", "a", false},
        {"a?c", "a😀c", true},          {"a??c", "a😀c", false},         {"ÄRGER", "ärger", true},
        {"ärger", "ÄRGER", true},
        {"4020_", "40201", true},       {"4020_", "402011", false},      {"%0_%", "40204", true},
        {"*a*a*a*b", lang, false},      {"*a*a*a*a", lang, true},        {"a*b", lang + "b", true},
        {"*b*", lang, false},           {"??*", lang, true},             {"*ab", lang + "ab", true},
    };
    for (const Fall& f : fälle) {
        // Only the first 20 characters of the text go into the trace, which keeps the megabyte
        // string out of the output.
        SCOPED_TRACE(f.muster.toStdString() + " / " + f.text.left(20).toStdString());
        QString fehler;
        // A failed parse leaves its reason in fehler.
        const auto k = Suchkriterium::Lesen(QStringLiteral("[T] LIKE '") + f.muster + "'", namen, arten, &fehler);
        ASSERT_TRUE(k) << fehler.toStdString();
        EXPECT_EQ(k->Passt(VbVariant(f.text)), f.passt);
    }
}

TEST(Suche, FindNextBeginntNachDerAktuellenZeile)
{
    zustandZuruecksetzen();
    MeldungsRecorder rec;
    TestDatenbank f = suchtabelle();
    datenbank db;
    ASSERT_EQ(db.OpenTab(f.pfad(), QStringLiteral("SELECT * FROM [Grunddaten Gefäße]"), 3,
                         Kennwort::Artikeldatenbank, true), 0);
    // Matches rows 1, 2 and 4, because row 3 has 110.
    const QString k = QStringLiteral("[Max, Betriebstemperatur in °C] = 120");
    QList<int> treffer;
    ASSERT_TRUE(db.Find(k));
    // Find supplies the first hit, then each FindNext searches past the current row.
    do
        treffer << db.GetFeld(QStringLiteral("Nr")).toLong();
    while (db.FindNext(k));
    EXPECT_EQ(treffer, (QList<int>{1, 2, 4}));
    EXPECT_TRUE(db.EofTab());
    // At EOF there is no row left after the cursor.
    EXPECT_FALSE(db.FindNext(k));
    // From BOF, FindNext starts at the first row.
    db.MoveFirst();
    // Stepping back from the first row puts the cursor at BOF.
    db.MovePrevious();
    ASSERT_TRUE(db.FindNext(k));
    EXPECT_EQ(db.GetFeld(QStringLiteral("Nr")), VbVariant(1));
}

TEST(Suche, UngueltigeKriterienGebenCode4)
{
    zustandZuruecksetzen();
    MeldungsRecorder rec;
    TestDatenbank f = suchtabelle();
    datenbank db;
    ASSERT_EQ(db.OpenTab(f.pfad(), QStringLiteral("SELECT * FROM [Grunddaten Gefäße]"), 3,
                         Kennwort::Artikeldatenbank, true), 0);
    // Each case either fails to parse or does not fit its column: an unknown column, a stray or
    // missing quote, an unknown or missing operator, text that is no number or date, an unquoted
    // word against text, a number after LIKE, an unclosed bracket, and AND, which is not accepted.
    const char* const faelle[] = {
        "[Fehlt] = 1", "[Art Nr] = 'ab'c'", "[Art Nr] = 'offen", "[Art Nr] == 'x'", "[Art Nr] 'x'",
        "[Inhalt in ltr] = 'viel'", "[Art Nr] = abc", "[Art Nr] LIKE 4", "[Art Nr = 'x'",
        "[Geprüft] = 'kein Datum'", "[Art Nr] = 'a' AND [Nr] = 1",
    };
    for (const char* k : faelle) {
        // Cleared for each case so that the count below belongs to this criterion alone.
        rec.leeren();
        EXPECT_FALSE(db.Find(QString::fromUtf8(k))) << k;
        EXPECT_EQ(db.fehlercode(), dbFehlerFind) << k;
        const auto b = boxenDerArt(rec, Meldungsart::Datenbankfehler);
        EXPECT_EQ(b.size(), 1) << k;
        EXPECT_EQ(b.value(0).vorlage, vorlage(2401, 2406));
        // Value 1 of the box carries the criterion verbatim, and value 3 carries the error code as
        // text.
        EXPECT_EQ(b.value(0).werte.value(1), QString::fromUtf8(k));
        EXPECT_EQ(b.value(0).werte.value(3), QStringLiteral("4"));
    }
    // The search text of a failed key lookup is named in the message too.
    rec.leeren();
    // The lookup builds its own criterion from the column Fehlt and the search text. It fails like
    // the cases above and returns an empty string.
    EXPECT_TRUE(db.GetValFromStrgFeld(QStringLiteral("1"), QStringLiteral("Fehlt"), QStringLiteral("Nr")).isEmpty());
    const auto b = boxenDerArt(rec, Meldungsart::Datenbankfehler);
    ASSERT_EQ(b.size(), 1);
    EXPECT_EQ(b[0].werte[1], QStringLiteral("[Fehlt] = '1'"));
}
