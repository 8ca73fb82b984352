#pragma once
// States another program leaves a database in WAL mode in, and how SQLite reads them.
#include <QString>

// A database left by a process in WAL mode that died after a committed change: the change is
// only in the WAL file beside it (no checkpoint moves it into the file).
void WalMitÄnderung(const QString& pfad,
                    const QString& änderung = QStringLiteral("CREATE TABLE Fremd (x); INSERT INTO Fremd VALUES (1);"));

// A database in WAL mode whose checkpoint ended at a failed write half-way, after the change and
// a VACUUM (which lays every page out anew): the file holds part of the pages of that last commit,
// its WAL file all of them. Sound for SQLite, which reads both; the file alone is no state anyone
// committed. Check with ASSERT_NO_FATAL_FAILURE.
void UnterbrochenerCheckpoint(const QString& pfad, const QString& änderung);

// What SQLite reads of a copy of the file alone, or with its WAL file beside it: the first
// column of abfrage's first row, "beschädigt" when its quick check fails, or SQLite's error.
QString VonSqliteGelesen(const QString& pfad, bool mitWal, const QString& abfrage);
