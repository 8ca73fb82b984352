#pragma once
// Another program that commits to a database while the program reads it: the system's python
// over its SQLite, started once for each commit.
#include <QList>
#include <QString>

#include <string>
#include <vector>

#include "base/Pruefnaehte.h"

// How the commit went.
struct Commitergebnis {
    bool gelaufen = false;   // the program ran and ended
    bool übernommen = false; // the commit took
    int code = 0;            // else SQLite's result code (primary) of the refusal, -1 when it gave none
    QString ausgabe;         // what the program said

    // Refused because another connection held the file.
    bool gesperrt() const;
};

// Runs sql in one transaction on the file pfad in another program, which waits for no lock.
Commitergebnis CommitVonAußen(const QString& pfad, const QString& sql);

// What another program commits that the program must never take in: its SQL and the templates
// of the reasons that are true for it.
struct FremderCommit {
    const char* name;
    QString sql;
    QList<int> gründe;
};
// Over-long texts with a NUL byte that every article reaches, a short text of 300,000
// characters, a schema of 1,500 tables of 2,000 columns.
const std::vector<FremderCommit>& FremdeCommits();

// The commit's name as a part of a test's name (ASCII letters and digits).
std::string Testname(const FremderCommit& c);

// True when text holds the text of the template id with any values in its places.
bool NenntGrund(const QString& text, int id);

// The steps of the take-in by name.
const char* Schrittname(Übernahmeschritt s);
inline constexpr Übernahmeschritt AlleÜbernahmeschritte[] = {
    Übernahmeschritt::ErstesLesen, Übernahmeschritt::DateiKopiert, Übernahmeschritt::WalKopiert,
    Übernahmeschritt::Abbild,      Übernahmeschritt::Geprüft,      Übernahmeschritt::Übernommen};
