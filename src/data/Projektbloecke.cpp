/*
 * Maps each project type code to the tables of its blocks in the transfer file, and tells from
 * field names which type's parameter table a block belongs to. The fixed list in tabelle feeds
 * Arten and Blöcke. From these, parameterfelder builds a bit mask per field name, once. Blockart
 * counts those masks per type as a block's lines arrive through zeile, and andere is asked
 * afterwards.
 */
#include "data/Projektbloecke.h"

#include <QHash>

#include <utility>
#include <vector>

#include "data/Tabellenaufbau.h"

namespace Projektblöcke {
namespace {

struct Projektart {
    QString art;
    QStringList blöcke;
};

const std::vector<Projektart>& tabelle()
{
    static const std::vector<Projektart> arten = {
        {QStringLiteral("He"), {Tabelle::ProjekteTabelle, Tabelle::Heizungsparameter}},
        {QStringLiteral("Kü"), {Tabelle::ProjekteTabelle, Tabelle::Kälteparameter}},
        {QStringLiteral("So"), {Tabelle::ProjekteTabelle, Tabelle::Solarparameter}},
        {QStringLiteral("Tr"), {Tabelle::ProjekteTabelle, Tabelle::Trinkwasserparameter}},
        {QStringLiteral("Dr"), {Tabelle::ProjekteTabelle, Tabelle::Druckerhöhungparameter}},
        {QStringLiteral("Sp"),
         {Tabelle::ProjekteTabelle, Tabelle::SpeicherWasserwärmerparameter, Tabelle::SpeicherBedarfsKz}},
    };
    return arten;
}

}  // namespace

const QStringList& Arten()
{
    static const QStringList arten = [] {
        QStringList a;
        for (const Projektart& p : tabelle())
            a << p.art;
        return a;
    }();
    return arten;
}

const QStringList& Blöcke(const QString& art)
{
    static const QStringList nurProjekt{Tabelle::ProjekteTabelle};
    for (const Projektart& p : tabelle())
        if (p.art == art)
            return p.blöcke;
    // A type that has no entry gets only the project table.
    return nurProjekt;
}

}  // namespace Projektblöcke

namespace {

// Field name -> the types whose parameter table has it, as bits in the order of the types.
const QHash<QString, int>& parameterfelder()
{
    static const QHash<QString, int> namen = [] {
        QHash<QString, int> n;
        const QStringList& arten = Projektblöcke::Arten();
        for (int i = 0; i < arten.size(); ++i) {
            Feldliste liste;
            // value(1) is the type's parameter table. With He at index 0 and Kü at index 1, a
            // field present in both tables maps to 3.
            Tabellenaufbau::Aufbauen(Projektblöcke::Blöcke(arten[i]).value(1), liste);
            for (const ManipDBField& f : liste)
                n[f.fieldbez] |= 1 << i;
        }
        return n;
    }();
    return namen;
}

}  // namespace

Blockart::Blockart() : m_anzahl(Projektblöcke::Arten().size(), 0) {}

void Blockart::zeile(const QString& schlüssel)
{
    const auto it = parameterfelder().constFind(schlüssel);
    // Unknown fields and repeated names add nothing, so each field counts at most once per type.
    if (it == parameterfelder().constEnd() || m_gesehen.contains(schlüssel))
        return;
    m_gesehen.insert(schlüssel);
    for (int i = 0; i < m_anzahl.size(); ++i)
        if (*it & (1 << i))
            ++m_anzahl[i];
}

QString Blockart::andere(const QString& eigene) const
{
    const QStringList& arten = Projektblöcke::Arten();
    int e = -1, beste = -1;
    for (int i = 0; i < arten.size(); ++i) {
        if (eigene == arten[i])
            e = i;
        // The strict comparison keeps the earliest type among equal counts.
        if (beste < 0 || m_anzahl[i] > m_anzahl[beste])
            beste = i;
    }
    // An unknown eigene, or an own count equal to the best, gives an empty result. With counts He
    // 5 and Kü 7 and eigene He, the result is Kü.
    return e >= 0 && m_anzahl[beste] > m_anzahl[e] ? arten[beste] : QString();
}
