#pragma once
// Drinking-water, pressure-boosting and solar plants as their pages design them, chosen by what
// the pages offer: every vessel group the article data releases for the type, the vessel counts
// the vessel pages choose, the solar plants with and without their intermediate vessel.
#include <QHash>
#include <QList>
#include <QString>

#include "Anlagenwert.h"

namespace wasserschema {

struct Wasseranlage {
    QString name;
    QString art;  // "Tr", "Dr", "So"
    QList<Wert> werte;
};

// Whether the article database orders a vessel of the group with its cap valve.
bool MitKappenventil(int gruppe);

// The schematic text of every article of the article database, by article number.
const QHash<QString, QString>& Dxftexte();

// Every vessel group of each type with its largest vessel (and pressure boosting's group 16, which
// an article database of its own may release), at each count the vessel page can
// choose (one or two for drinking water and pressure boosting; one to four and the ten of the
// automatic choice for solar), the solar plants each with and without an intermediate vessel, and
// one whose intermediate vessel could not be designed.
const QList<Wasseranlage>& Wasserkombinationen();

// A solar plant with four vessels and its intermediate vessel.
Wasseranlage SolarMitVorlagebehälter();
// A drinking-water plant of 3000 l with two large vessels.
Wasseranlage TrinkwasserMitZweiGefäßen();

}  // namespace wasserschema
