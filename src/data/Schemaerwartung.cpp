/*
 * Builds a Schemaerwartung by running DDL in a fresh in-memory SQLite database and reading back
 * each table, in rowid order, with its columns' declared types mapped through
 * Spaltentypen::AusDeklaration. If the DDL fails or any read stops partway, the result is empty.
 */
#include "data/Schemaerwartung.h"

#include "data/DbVerbindung.h"
#include "data/DbVerbindung_Intern.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <sqlite3.h>

namespace {
using DbVerbindungIntern::sqliteHandle;
}  // namespace

Schemaerwartung SchemaAusDdl(const QString& ddl)
{
    // Each call gets its own connection name, so the first call uses kelvor_schema1.
    static int zähler = 0;
    const QString name = QStringLiteral("kelvor_schema%1").arg(++zähler);
    Schemaerwartung schema;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QStringLiteral(":memory:"));
        sqlite3* h = db.open() ? sqliteHandle(db) : nullptr;
        // sqlite3_exec runs every statement in the text, not just the first.
        if (h && sqlite3_exec(h, ddl.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"));
            bool ganz = DbVerbindung::Zeilenweise(q, [&] {
                Schemaerwartung::Tabelle t;
                t.name = q.value(0).toString();
                schema.tabellen.append(t);
            }).isEmpty();
            for (Schemaerwartung::Tabelle& t : schema.tabellen) {
                q.prepare(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"));
                q.bindValue(0, t.name);
                q.exec();
                // Once a read has failed, ganz stays false and later tables are not queried at
                // all.
                ganz = ganz && DbVerbindung::Zeilenweise(q, [&] {
                    t.spalten.append({q.value(0).toString(), Spaltentypen::AusDeklaration(q.value(1).toString())});
                }).isEmpty();
            }
            // A schema read only in part is no schema: the same as text that does not run.
            if (!ganz)
                schema = Schemaerwartung();
        }
        db.close();
    }
    // The db object goes out of scope before this call, so Qt no longer sees the connection in
    // use.
    QSqlDatabase::removeDatabase(name);
    return schema;
}
