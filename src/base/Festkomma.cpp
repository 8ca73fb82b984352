#include "base/Festkomma.h"

#include <cmath>

#include "base/Zahlen.h"

namespace {

// An exact division with the remainder rounded half to even.
int64_t GeradeGeteilt(int64_t z, int64_t n)
{
    int64_t q = z / n;  // towards zero
    const int64_t r = z % n;
    const int64_t doppelt = 2 * (r < 0 ? -r : r);
    if (doppelt > n || (doppelt == n && q % 2 != 0))
        q += z < 0 ? -1 : 1;
    return q;
}

}  // namespace

bool Festkomma::AusDouble(double w, Festkomma& ergebnis)
{
    // The whole part is taken exactly and only the fraction rounded: w * 10000 in one step would
    // lose the last digits of a large value.
    const double ganz = std::trunc(w);
    if (!std::isfinite(w) || !(std::fabs(ganz) < 9223372036854775808.0))
        return false;
    const auto bruch = static_cast<int64_t>(Zahlen::RundenGerade((w - ganz) * Faktor));
    int64_t t;
    if (__builtin_mul_overflow(static_cast<int64_t>(ganz), Faktor, &t) || __builtin_add_overflow(t, bruch, &t))
        return false;
    ergebnis = AusZehntausendsteln(t);
    return true;
}

int64_t Festkomma::Hundertstel() const
{
    return GeradeGeteilt(m_t, Faktor / 100);
}

bool Festkomma::Summe(Festkomma a, Festkomma b, Festkomma& ergebnis)
{
    int64_t r;
    if (__builtin_add_overflow(a.m_t, b.m_t, &r))
        return false;
    ergebnis = AusZehntausendsteln(r);
    return true;
}

bool Festkomma::Differenz(Festkomma a, Festkomma b, Festkomma& ergebnis)
{
    int64_t r;
    if (__builtin_sub_overflow(a.m_t, b.m_t, &r))
        return false;
    ergebnis = AusZehntausendsteln(r);
    return true;
}

bool Festkomma::Vielfaches(Festkomma a, int64_t n, Festkomma& ergebnis)
{
    int64_t r;
    if (__builtin_mul_overflow(a.m_t, n, &r))
        return false;
    ergebnis = AusZehntausendsteln(r);
    return true;
}

Festkomma Festkomma::Haelfte() const
{
    return AusZehntausendsteln(GeradeGeteilt(m_t, 2));
}

namespace Zahlen {

QString Geldtext(Festkomma wert)
{
    const int64_t t = wert.Zehntausendstel();
    // The magnitude as unsigned, so that the smallest value has one too.
    const uint64_t b = t < 0 ? uint64_t(0) - static_cast<uint64_t>(t) : static_cast<uint64_t>(t);
    // Hundredths, an exact half away from zero.
    const uint64_t h = b / 100 + (b % 100 >= 50 ? 1 : 0);
    const QString text = QString::number(h / 100) + QLatin1Char(',') + QStringLiteral("%1").arg(h % 100, 2, 10, QLatin1Char('0'));
    return t < 0 && h != 0 ? QLatin1Char('-') + text : text;
}

}  // namespace Zahlen
