#pragma once
// The check of a database file from outside before the program reads it: the size of its schema
// from the file's pages, its schema and values against a Schemaerwartung, and the reasons.
#include <QString>

#include "data/DbVerbindung.h"

class QSqlDatabase;
class QSqlError;
class QVariant;
class Walinhalt;
struct sqlite3_context;
struct sqlite3_value;

namespace Schemapruefung {

// The SQL function kelvor_text(wert, höchstens) of every connection: what a text of the file is
// to the program (0: a text it takes, or no text).
void textfunktion(sqlite3_context* k, int, sqlite3_value** werte);

// A statement on db failed: its budget is spent, the file is in use or cannot be read for now,
// its schema is sound but deeper than the program reads, or its content is damaged.
QString lesebefund(const QSqlDatabase& db, const QSqlError& fehler, DbVerbindung::Abweisung& art);
// True for the error of a value longer than the connection reads.
bool zuGroß(const QSqlError& fehler);

// The words that name a row of a table in a reason ("bei Artikel 40201") by the value of its
// naming column; empty when the table names no rows.
QString zeilenwort(const Schemaerwartung::Tabelle& t, const QVariant& wert);
// The rows of a table as the check and the copy read them: in stored order, without an index.
QString ohneIndex(const Schemaerwartung::Tabelle& t);
// The reason for a value too large to read in the column spalte of t, in the row at the stored
// position stelle (counted from 0).
QString zuGroßAn(const QSqlDatabase& db, const Schemaerwartung::Tabelle& t, const QString& spalte, qint64 stelle);

// Why the schema of a file from outside is refused; empty when it passes. Runs before any other
// query on the file, and names of the file never go into an SQL text. Each statement reads the
// schema or a table once, so the work grows with the file, never with a product of its parts.
QString schemabefund(const QSqlDatabase& db, const Schemaerwartung& erwartet, DbVerbindung::Abweisung& art);

// The schema table of a database as SQLite reads it, from the pages of the file pfad and the
// frames of its WAL file: its entries and the bytes of their content, counted up to just beyond
// the bounds. Unlesbar when the pages are not what SQLite writes (SQLite itself then names the
// damage); Unstimmig when the WAL file's pages are not of the database's size.
enum class Schemaumfang { Passend, ZuGroß, Unlesbar, Unstimmig };
Schemaumfang schemaumfang(const QString& pfad, const Walinhalt& wal);

}  // namespace Schemapruefung
