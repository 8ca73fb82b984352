#pragma once
#include <QSet>
#include <QString>
#include <QStringList>

// Which blocks a project of each type has in the transfer file, in their order, and the type a
// parameter block is of by its fields (the file does not name a block's table).
namespace Projektblöcke {

// The types that have a parameter table, in the table's order.
const QStringList& Arten();
// The tables of the blocks a project of the type has, in the file's order: the project row, the
// type's parameter row, for "Sp" its dwelling rows. Only the project row for any other type.
const QStringList& Blöcke(const QString& art);

}  // namespace Projektblöcke

// Tells the type a parameter block is of by its fields: for each type, how many different fields
// of the block its table has. The block is the project's type's unless another type's table has
// more of them; fields no table has count for none.
class Blockart {
public:
    Blockart();
    void zeile(const QString& schlüssel);
    // The type the block is of when it is not eigene; empty when it is eigene's.
    QString andere(const QString& eigene) const;

private:
    QSet<QString> m_gesehen;  // at most every field name once
    QList<int> m_anzahl;      // by type, in the order of Projektblöcke::Arten
};
