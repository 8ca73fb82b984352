/*
 * Pins the number routines of AllgFunktionen to exact results: AufrundenStellen, rounding of ties
 * to even, the range-checked conversions CLng, CInt and CSng, the Str and Val text forms, the
 * German CStr and TextZuZahl, Format patterns and date text. Each test runs a table of inputs and
 * expected outputs in a loop and echoes the input on failure. The round-trip tests tie the
 * routines together: Val must read back what Str writes, TextZuZahl what CStr writes, and
 * TextZuZahl what Format writes, and each pair must agree.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/AllgFunktionen.h"

TEST(AufrundenStellen, GuardedRoundUp)
{
    struct Fall { double w; int s; double erwartet; };
    // A remainder of up to about half a tenth of the last kept place is dropped, not lifted: 4.04
    // and 4.05 stay 4 but 4.06 becomes 5, and 2.3004 stays 2.3 while 2.3006 becomes 2.31.
    // Negatives move toward zero (-1.25 at one place gives -1.2), a negative place count acts as
    // zero, and the last three cases lie outside the 32-bit range.
    const Fall faelle[] = {
        {12.5, 0, 13}, {4.0, 0, 4}, {-1.25, 1, -1.2}, {2.341, 1, 2.4},
        {1.1, 2, 1.11}, {0.07, 2, 0.08}, {3.14159, -1, 4}, {3.14159, 9, 3.14159},
        {4.04, 0, 4}, {4.06, 0, 5}, {2.3004, 2, 2.3}, {2.3006, 2, 2.31},
        {4.05, 0, 4}, {4.15, 0, 5}, {0.0, 2, 0.0}, {-4.06, 0, -4},
        {3e7, 2, 3e7}, {-3e9, 0, -3e9}, {2.5e9 + 0.06, 0, 2.5e9 + 1},  // beyond 32 bits
    };
    for (const Fall& f : faelle)
        EXPECT_DOUBLE_EQ(AufrundenStellen(f.w, f.s), f.erwartet) << f.w << " @ " << f.s;
}

TEST(AufrundenStellen, BinaryProductLiftsSomeExactValues)
{
    // The scaled product lies just above the whole number for 66 of the two-decimal values
    // 0.01 .. 10.00; one-decimal and whole values come back unchanged.
    int gehoben = 0;
    // The count is exact, so any change to the scaling or the tolerance in AufrundenStellen that
    // alters which of the 1000 hundredths get lifted shows up here.
    for (int k = 1; k <= 1000; ++k)
        if (AufrundenStellen(k / 100.0, 2) != k / 100.0)
            ++gehoben;
    EXPECT_EQ(gehoben, 66);
    for (int k = 1; k <= 200; ++k)
        EXPECT_EQ(AufrundenStellen(k / 10.0, 1), k / 10.0) << k;
    for (int k = 0; k <= 2000; ++k)
        EXPECT_EQ(AufrundenStellen(k, 0), k) << k;
}

TEST(Zahlen, RoundingHalfToEven)
{
    struct Fall { double w; int s; double erwartet; };
    // Ties go to the even neighbour at the given place: 2.5 gives 2, 3.5 gives 4, 0.125 gives 0.12
    // and 0.135 gives 0.14.
    const Fall faelle[] = {
        {2.5, 0, 2}, {3.5, 0, 4}, {-2.5, 0, -2}, {0.125, 2, 0.12}, {0.135, 2, 0.14},
        {0.285, 2, 0.28}, {1.005, 2, 1.0}, {12345.5, 0, 12346}, {-0.5, 0, 0},
    };
    for (const Fall& f : faelle)
        EXPECT_DOUBLE_EQ(Zahlen::RundenGerade(f.w, f.s), f.erwartet) << f.w << " @ " << f.s;

    bool ok = true;
    // Conversions to integers round ties to even as well: 2.5 gives 2 and -3.5 gives -4.
    EXPECT_EQ(Zahlen::CLng(2.5), 2);
    EXPECT_EQ(Zahlen::CLng(-3.5), -4);
    EXPECT_EQ(Zahlen::CLng(2147483647.4, &ok), 2147483647);
    EXPECT_TRUE(ok);
    // 2147483647.5 rounds to the even 2147483648, one past the 32-bit maximum, so the result is
    // held at the maximum and ok comes back false.
    EXPECT_EQ(Zahlen::CLng(2147483647.5, &ok), 2147483647);
    EXPECT_FALSE(ok);
    EXPECT_EQ(Zahlen::CInt(32767.5, &ok), 32767);
    EXPECT_FALSE(ok);
    // -32768.5 rounds to the even -32768, which still fits in 16 bits, so ok is true here.
    EXPECT_EQ(Zahlen::CInt(-32768.5, &ok), -32768);
    EXPECT_TRUE(ok);
    // 1e39 lies beyond the float range, so CSng gives the largest float.
    EXPECT_EQ(Zahlen::CSng(1e39, &ok), std::numeric_limits<float>::max());
    EXPECT_FALSE(ok);
    EXPECT_EQ(Zahlen::AlsSingle(0.1), static_cast<double>(0.1f));
}

TEST(Zahlen, StrAsTheRuntimeWrites)
{
    struct Fall { double w; bool single; QString erwartet; };
    // A leading blank stands in for the sign of a number that is not negative, the zero before the
    // point is dropped and -0 prints as 0. Doubles keep 15 significant digits and singles 7.
    // Exponent form takes over once the whole part needs more digits than that (1e15 has 16
    // digits, 1e7 has 8 as a single) and below 0.0001, always with two or more exponent digits.
    const Fall faelle[] = {
        {0.5, false, " .5"},        {-0.5, false, "-.5"},       {12.5, false, " 12.5"},
        {0, false, " 0"},           {-0.0, false, " 0"},        {-12, false, "-12"},
        {1e16, false, " 1E+16"},    {1e15, false, " 1E+15"},    {1e14, false, " 100000000000000"},
        {0.0001, false, " .0001"},  {0.00001, false, " 1E-05"}, {1.5e-5, false, " 1.5E-05"},
        {1.0 / 3, false, " .333333333333333"}, {2.0 / 3, false, " .666666666666667"},
        {0.1, true, " .1"},         {1.0 / 3, true, " .3333333"}, {1e7, true, " 1E+07"},
        {1234567, true, " 1234567"}, {3.14159265358979, false, " 3.14159265358979"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Zahlen::Str(f.w, f.single), f.erwartet) << f.w;
}

TEST(Zahlen, ValAsTheRuntimeReads)
{
    struct Fall { QString text; double erwartet; };
    // Val reads the leading number and ignores the rest: blanks, tabs and newlines inside are
    // skipped ("1 2 3" is 123), a comma ends the number, D serves as an exponent letter, and a
    // dangling E is dropped. &H and &O read hex and octal; four and eight hex digits wrap as
    // signed 16- and 32-bit values (&HFFFF and &HFFFFFFFF are -1), while &H10000 stays 65536.
    const Fall faelle[] = {
        {" 12.5abc", 12.5}, {"1 2 3", 123}, {" .5", 0.5}, {"-.5", -0.5}, {"1,5", 1},
        {"1.5.3", 1.5}, {"abc", 0}, {"", 0}, {"-", 0}, {"1e3", 1000}, {"1D2", 100},
        {"2E", 2}, {"\t7\n8", 78}, {"&H1F", 31}, {"&HFFFF", -1}, {"&H8000", -32768},
        {"&H10000", 65536}, {"&HFFFFFFFF", -1}, {"&O17", 15}, {"&o777777", 262143}, {"&H", 0},
        {"+3", 3}, {" 1E+16", 1e16},
    };
    for (const Fall& f : faelle)
        EXPECT_DOUBLE_EQ(Zahlen::Val(f.text), f.erwartet) << qPrintable(f.text);
}

TEST(Zahlen, StrValRoundTrip)
{
    const double werte[] = {0, 0.5, -0.5, 1.1, 12.345, -987654.321, 1e-7, 6.02214076e23,
                            1.0 / 3, 0.1 + 0.2, 2147483647, -1e300};
    for (double w : werte) {
        // Str keeps 15 significant digits, so Val need not give w back bit for bit; a second Str
        // must give the same text, and the error must stay within 1e-14 of w.
        const double zurueck = Zahlen::Val(Zahlen::Str(w));
        EXPECT_EQ(Zahlen::Str(zurueck), Zahlen::Str(w)) << w;
        EXPECT_NEAR(zurueck, w, std::abs(w) * 1e-14) << w;
        bool ok = false;
        // CStr writes the German form, and TextZuZahl reading it must land on the same double that
        // Val got from Str.
        EXPECT_EQ(Zahlen::TextZuZahl(Zahlen::CStr(w), &ok), zurueck) << w;
        EXPECT_TRUE(ok) << w;
    }
    // Seven digits from Str(w, true) are enough to get the same float back after narrowing.
    for (float w : {0.1f, 3.3f, 1234.567f, -0.007f})
        EXPECT_EQ(static_cast<float>(Zahlen::Val(Zahlen::Str(w, true))), w) << w;
}

TEST(Zahlen, CStrGerman)
{
    EXPECT_EQ(Zahlen::CStr(12.5), QStringLiteral("12,5"));
    EXPECT_EQ(Zahlen::CStr(0.5), QStringLiteral("0,5"));
    EXPECT_EQ(Zahlen::CStr(-0.25), QStringLiteral("-0,25"));
    EXPECT_EQ(Zahlen::CStr(1e16), QStringLiteral("1E+16"));
    EXPECT_EQ(Zahlen::CStr(1.5e-5), QStringLiteral("1,5E-05"));
    // With the single flag, CStr prints the float at its seven digits; without the flag the float
    // is widened to double first, and its binary error shows in fifteen digits.
    EXPECT_EQ(Zahlen::CStr(0.1f, true), QStringLiteral("0,1"));
    EXPECT_EQ(Zahlen::CStr(0.1f), QStringLiteral("0,100000001490116"));
}

TEST(Zahlen, TypedInput)
{
    struct Fall { QString text; bool ok; double erwartet; };
    // A comma is the decimal mark and points separate thousands. A point is read as a decimal
    // point when the digits after it are not exactly three or the first group is longer than
    // three: "1.500" is 1500, but "2.75" is 2.75 and "1.5000" is 1.5. Mixed forms that disagree,
    // such as "1.23,4" and "12,3.4", fail, as does anything left over after the number, and so
    // does an overflow like 1e999.
    const Fall faelle[] = {
        {"0,5", true, 0.5},      {",5", true, 0.5},        {"-,5", true, -0.5},    {" 12,5 ", true, 12.5},
        {"1.234,5", true, 1234.5}, {"1.234.567", true, 1234567}, {"0.5", true, 0.5},
        {"1.500", true, 1500},   {"-12.345", true, -12345}, {"2.75", true, 2.75},  {"1.5000", true, 1.5},
        {"1.500E3", true, 1.5e6}, {" .5", true, 0.5},       {"5,", true, 5},        {"1,5E3", true, 1500},
        {"+7", true, 7},         {"12", true, 12},         {"1e-3", true, 0.001},
        {"", false, 0},          {" ", false, 0},          {",", false, 0},        {".", false, 0},
        {"-", false, 0},         {"abc", false, 0},        {"1.23.4", false, 0},   {"12,3.4", false, 0},
        {"1,2,3", false, 0},     {"12a", false, 0},        {"1.23,4", false, 0},   {"1e999", false, 0},
        // A first group of more than three digits groups nothing: the point is a decimal point.
        {"1234.500", true, 1234.5}, {"1234.567,5", false, 0}, {"12.3456", true, 12.3456},
        {"1.234.56", false, 0},  {"1.234,5e2", true, 123450}, {"1,5e", false, 0},   {"1e+", false, 0},
        {"+-1", false, 0},       {"1.e2", true, 100},       {"-.5e1", true, -5},     {",e5", false, 0},
    };
    for (const Fall& f : faelle) {
        // ok starts as the opposite of the expected value, so a call that never writes ok fails
        // the check.
        bool ok = !f.ok;
        EXPECT_DOUBLE_EQ(Zahlen::TextZuZahl(f.text, &ok), f.erwartet) << qPrintable(f.text);
        EXPECT_EQ(ok, f.ok) << qPrintable(f.text);
    }
}

// Texts as outside files may hold them in place of a number: a run of digits that does not end as
// a number does, or one far longer than a number. Blanks around a number are no part of it.
TEST(Zahlen, TypedInputOfEveryLength)
{
    // LängsteZahl limits how long a text read as a number may be. Blanks around the number do not
    // count toward it.
    const qsizetype grenze = Zahlen::LängsteZahl;
    const QString nullen = QString(grenze - 3, u'0');
    const QString viele = QString(1 << 20, u'0');
    const QString blanks = QString(1 << 20, u' ');
    struct Fall { const char* name; QString text; bool ok; double erwartet; };
    // Each case at the bound is built to exactly grenze characters and its partner over the bound
    // to one more: nullen plus "350" has grenze characters, nullen plus "0350" has grenze + 1.
    const Fall faelle[] = {
        {"digits up to the bound", nullen + "350", true, 350},
        {"signed, up to the bound", "-" + nullen.mid(1) + "350", true, -350},
        {"German form up to the bound", "1.234," + QString(grenze - 6, u'5'), true, 1234.5555555555555},
        {"decimal point up to the bound", "0." + QString(grenze - 2, u'5'), true, 0.55555555555555558},
        {"thousands up to the bound", "1" + QString(".000").repeated((grenze - 1) / 4), true,
         std::pow(10.0, 3 * ((grenze - 1) / 4))},
        {"exponent up to the bound", "1E" + QString(grenze - 3, u'0') + "2", true, 100},
        {"blanks around a number", blanks + "350" + blanks, true, 350},
        {"one digit over the bound", nullen + "0350", false, 0},
        {"German form over the bound", "1.234," + QString(grenze - 5, u'5'), false, 0},
        {"decimal point over the bound", "0." + QString(grenze - 1, u'5'), false, 0},
        {"a megabyte of zeros", viele, false, 0},
        {"131,071 zeros and x", QString(131071, u'0') + "x", false, 0},
        {"131,071 zeros and 350", QString(131071, u'0') + " 350", false, 0},
        {"a megabyte of zeros and x", viele + "x", false, 0},
        {"a megabyte of zeros and 350", viele + " 350", false, 0},
        {"a megabyte of thousands groups and x", "1" + QString(".000").repeated(1 << 18) + "x", false, 0},
        {"a megabyte of decimals and a comma", "0." + viele + ",5", false, 0},
        {"a short run ending in x", nullen + "x", false, 0},
        {"a short run ending in a second number", "0 350", false, 0},
    };
    for (const Fall& f : faelle) {
        bool ok = !f.ok;
        EXPECT_DOUBLE_EQ(Zahlen::TextZuZahl(f.text, &ok), f.erwartet) << f.name;
        EXPECT_EQ(ok, f.ok) << f.name;
    }
}

TEST(Zahlen, FormatPatterns)
{
    struct Fall { double w; QString muster; QString erwartet; };
    // 0 forces a digit, and # drops leading zeros and a zero whole part (0 with "#" gives an empty
    // text). A comma in the pattern groups thousands with points, the point becomes a comma that
    // stays even with no digits after it (2 with "0.##" gives "2,"), and text after the digits is
    // copied. Ties round away from zero on the decimal value (2.675 gives 2,68, -0.25 gives -0,3),
    // and a negative that rounds to zero loses its sign.
    const Fall faelle[] = {
        {2.675, "#0.00", "2,68"},  {0.25, "#0.0", "0,3"},      {0.35, "#0.0", "0,4"},
        {-0.25, "#0.0", "-0,3"},   {1.005, "0.00", "1,01"},    {5, "#0.0", "5,0"},
        {0, "#", ""},              {0, "#0", "0"},             {0.5, "#", "1"},
        {0.4, "#", ""},            {0.5, "#.00", ",50"},       {1.5, "#.00", "1,50"},
        {1234567.891, "#,##0.00", "1.234.567,89"}, {999.996, "#,##0.00", "1.000,00"},
        {-0.04, "#0.0", "0,0"},    {12345.6, "####0", "12346"}, {7, "000", "007"},
        {99.95, "##0.0", "100,0"}, {-1234.5, "#0", "-1235"},   {0.000001, "0.00", "0,00"},
        {1e20, "#0", "100000000000000000000"}, {3.14159, "0.0 bar", "3,1 bar"},
        {2.5, "0.##", "2,5"},      {2, "0.##", "2,"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Zahlen::Format(f.w, f.muster), f.erwartet) << f.w << " " << qPrintable(f.muster);
    // A Single is rounded on its own seven digits: 0.45f is 0.449999988 as a Double.
    EXPECT_EQ(Zahlen::Format(0.45f, QStringLiteral("#0.0")), QStringLiteral("0,4"));
    // With the single flag, 0.45f is taken at its seven digits as 0.45, and that tie rounds up.
    EXPECT_EQ(Zahlen::Format(0.45f, QStringLiteral("#0.0"), true), QStringLiteral("0,5"));
    // Format, then the German parse, gives the value rounded to the pattern.
    for (double w : {0.0, 0.04, 1.25, 2.675, 1234.5678, -17.125})
        EXPECT_DOUBLE_EQ(Zahlen::TextZuZahl(Zahlen::Format(w, QStringLiteral("#,##0.00"))),
                         Zahlen::TextZuZahl(Zahlen::Format(w, QStringLiteral("0.00"))))
            << w;
}

TEST(Zahlen, Dates)
{
    // Midnight leaves out the time, and the day 30.12.1899 leaves out the date, so a pure time
    // prints alone.
    EXPECT_EQ(Zahlen::DatumText(QDateTime(QDate(2024, 2, 29), QTime(0, 0))), QStringLiteral("29.02.2024"));
    EXPECT_EQ(Zahlen::DatumText(QDateTime(QDate(2024, 2, 29), QTime(13, 5, 9))),
              QStringLiteral("29.02.2024 13:05:09"));
    EXPECT_EQ(Zahlen::DatumText(QDateTime(QDate(1899, 12, 30), QTime(6, 0))), QStringLiteral("06:00:00"));
    // Two-digit years are placed in a century: 24 becomes 2024 and 45 becomes 1945, and a day that
    // does not exist gives an invalid result.
    EXPECT_EQ(Zahlen::DatumAusText(QStringLiteral("1.3.24")).date(), QDate(2024, 3, 1));
    EXPECT_EQ(Zahlen::DatumAusText(QStringLiteral("1.3.45")).date(), QDate(1945, 3, 1));
    EXPECT_FALSE(Zahlen::DatumAusText(QStringLiteral("31.02.2024")).isValid());
}
