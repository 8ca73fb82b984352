#pragma once
#include <QString>
#include <QStringList>

// The copies of a database and its hot journal that the program sets aside before the journal is
// played back, and the trim of its own copies to the newest few.
namespace Journalkopien {

// When a hot journal ("-journal", "-wal") lies beside the database (one that SQLite would play
// back: no other connection is writing; a database reached through a link is the file it
// leads to): copies the database and its journal under their own names into a new folder
// beside them ("Journalkopie", "Journalkopie-2", ..., the next free number, or the lowest
// free one when the highest is used up) with the program's mark, keeps only the newest
// BehalteneJournalkopien of the folders that carry that mark and returns the new one; empty
// when there is nothing to copy. Short of room for the copy, the program's older copies make
// way first, the oldest first and those that no process has open: as many as give the room the
// disk shows missing, and none when all would not; under a quota the disk does not show (a write
// fails for want of room), one after another until the copy is made. When the copy
// fails, or the journal cannot be tested (the database cannot be opened or locked), nothing
// of the copy is left, the result is empty and *fehler says why, in full; so too while another
// program or account holds the database without writing (Journalsperre::gehalten): then the
// journal waits, and nothing is copied. A copy folder whose
// mark the program cannot prove its own (neither by the mark alone nor by its record: a copy made
// on another computer, or before the record was lost) counts toward the copies kept but is never
// removed, so that of its own it keeps fewer (the new one at least). Once such copies fill the
// bound, or take the room the new copy needs, no copy is made: the result and *fehler are empty,
// the journal is played back at the first open, and *ohne (when given) names them.
struct OhneKopie {
    QStringList unbewiesen;  // the copies the program cannot prove its own; empty when it copied
    bool platz = false;      // they take the room the copy needs (else they fill the bound)
};
QString SichereJournal(const QString& pfad, QString* fehler, OhneKopie* ohne = nullptr);
constexpr int BehalteneJournalkopien = 3;

// Whether a journal with something to play back lies beside the database (the file a link leads
// to); also one that cannot be read.
bool JournalLiegtNoch(const QString& pfad);

}  // namespace Journalkopien
