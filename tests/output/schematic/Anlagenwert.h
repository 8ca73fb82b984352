#pragma once
#include <QString>

#include "base/VbVariant.h"
#include "data/GlobDaten.h"

// A value of a designed plant, set by name: plain, or indexed (1..6) when index is above 0.
struct Wert {
    const char* name;
    VbVariant wert;
    int index = 0;
};

inline void Schreibe(GlobDaten& d, const Wert& w)
{
    const QString n = QString::fromUtf8(w.name);
    if (w.index > 0)
        d.schreibe(n, {VbVariant(w.index)}, w.wert);
    else
        d.schreibe(n, w.wert);
}
