#pragma once
// What the files of DbVerbindung share: the texts of their reasons, the SQLite handle of a
// connection, the limits and defensive settings every connection gets, the connections' names.
#include <QList>
#include <QLoggingCategory>
#include <QString>

#include "base/VbVariant.h"

class QSqlDatabase;
struct sqlite3;

Q_DECLARE_LOGGING_CATEGORY(lcDatenbank)

namespace DbVerbindungIntern {

QString text(int id, const QList<VbVariant>& werte = {});
bool setzeFehler(QString* ziel, const QString& text);
// Counts the connections made, for their names with Qt.
int& verbindungszähler();
// The SQLite handle of a Qt connection; nullptr when it has none.
sqlite3* sqliteHandle(const QSqlDatabase& db);

// Limits of every connection: a value or row, an SQL text, the depth of an expression. Far above
// what the program itself stores or writes.
inline constexpr int MaxLänge = 4'000'000;
inline constexpr int MaxSqlLänge = 1'000'000;
inline constexpr int MaxAusdruckstiefe = 100;

// The settings SQLite advises for files that may come from anyone; false when one did not take.
bool abschirmen(const QSqlDatabase& db);
bool abschirmen(sqlite3* h);

}  // namespace DbVerbindungIntern
