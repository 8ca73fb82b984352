#include "base/GehalteneDateien.h"

#include <utility>

namespace {

GehalteneDateien::Abfrage& abfrage()
{
    static GehalteneDateien::Abfrage a;
    return a;
}

}  // namespace

namespace GehalteneDateien {

void SetzeAbfrage(Abfrage a)
{
    abfrage() = std::move(a);
}

std::optional<Befund> Gehalten(const QByteArray& pfad)
{
    return abfrage() ? abfrage()(pfad) : std::nullopt;
}

}  // namespace GehalteneDateien
