/*
 * Checks a report's member names against a data object, throwing at the first one it lacks, and
 * widens a name list with the missing-parts record's names.
 */
#include "output/reports/Berichtsnamen.h"

#include "base/MemberRegister.h"
#include "data/GlobDaten.h"
#include "design/rules/Fehlteile.h"

void Berichtsnamen::Prüfe(const GlobDaten& daten, const QStringList& namen)
{
    for (const QString& n : namen)
        if (!daten.Member().hat(n))
            throw MemberFehler(MemberFehler::Grund::Unbekannt,
                               QStringLiteral("%1: member '%2' does not exist").arg(daten.Member().klasse(), n));
}

QStringList Berichtsnamen::MitBefund(QStringList namen, const QString& projektart)
{
    // Each name loses "(i)" and "()" so it compares with plain member names, then duplicates are
    // dropped.
    for (QString n : Fehlteile::Membernamen(projektart))
        namen << n.remove(QStringLiteral("(i)")).remove(QStringLiteral("()"));
    namen.removeDuplicates();
    return namen;
}
