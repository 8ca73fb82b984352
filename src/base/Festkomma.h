#pragma once
#include <QString>

#include <cstdint>

// A fixed-point decimal with four fractional digits: the value times 10000 in 64 bits (the
// runtime's Currency). Drawing coordinates and prices are held in it.
class Festkomma {
public:
    static constexpr int64_t Faktor = 10000;

    constexpr Festkomma() = default;
    // A whole number (no overflow for any int).
    constexpr Festkomma(int ganz) : m_t(int64_t{ganz} * Faktor) {}

    static constexpr Festkomma AusZehntausendsteln(int64_t t)
    {
        Festkomma f;
        f.m_t = t;
        return f;
    }
    // The value rounded to four decimals, half to even; false when it lies outside the range
    // (or is no finite number).
    static bool AusDouble(double w, Festkomma& ergebnis);

    constexpr int64_t Zehntausendstel() const { return m_t; }
    double AlsDouble() const { return static_cast<double>(m_t) / Faktor; }
    // The value in hundredths, half to even (a price in cents).
    int64_t Hundertstel() const;

    // Sum, difference and multiple; false (result unchanged) on overflow.
    static bool Summe(Festkomma a, Festkomma b, Festkomma& ergebnis);
    static bool Differenz(Festkomma a, Festkomma b, Festkomma& ergebnis);
    static bool Vielfaches(Festkomma a, int64_t n, Festkomma& ergebnis);
    // Half of the value, rounded to four decimals half to even.
    Festkomma Haelfte() const;

    friend constexpr bool operator==(Festkomma a, Festkomma b) { return a.m_t == b.m_t; }
    friend constexpr auto operator<=>(Festkomma a, Festkomma b) { return a.m_t <=> b.m_t; }

private:
    int64_t m_t = 0;
};

namespace Zahlen {
// A money value for people as the runtime's Format "#0.00" writes a Currency: two decimals,
// rounded half away from zero on its exact decimal digits, decimal comma, no thousands
// separators ("0,00", "-21474836,48", "922337203685477,58").
QString Geldtext(Festkomma wert);
}  // namespace Zahlen
