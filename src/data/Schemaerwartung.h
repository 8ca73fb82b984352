#pragma once
// What the program expects of a database file from outside, and that expectation read from the
// program's own CREATE TABLE statements.
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include "data/Spaltentypen.h"

// What a database file from outside must hold: each table named, with each column named and
// its kind (a column of kind Unbekannt is only required to exist). Every value of a named column
// must be one the program can read as that kind: a text valid UTF-8 without a NUL, at most as many
// characters as its column allows and at most four bytes for each of them; and no table may hold
// more rows than allowed.
struct Schemaerwartung {
    struct Tabelle {
        QString name;
        QList<QPair<QString, Spaltenart>> spalten;
        // The most characters of a text in a column (by its name as in spalten) whose kind has no
        // size of its own; a column not named takes textHöchstens.
        QHash<QString, int> textlängen;
        // The column whose value names a row in a reason, and whether that value is an article
        // number; empty: rows are not named.
        QString zeilenname;
        bool artikel = false;
    };
    QList<Tabelle> tabellen;
    int textHöchstens = 0;        // 0: any length
    qint64 zeilenHöchstens = 0;   // rows of each expected table; 0: any number
};

// The tables and columns, with their kinds, that the CREATE TABLE statements of ddl define.
Schemaerwartung SchemaAusDdl(const QString& ddl);
