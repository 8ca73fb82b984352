#pragma once
#include <QString>

// Working files beside the project database, named after it ("Projektverwaltung.db" gives
// "ProjektverwaltungT10.db", "Projektverwaltung.$$$" and "ProjektverwaltungAlt.db").
namespace Projektdateien {

// The compacted copy that the compaction writes before it replaces the database.
QString KomprimierteKopie(const QString& datenbank);
// The compaction's working copy as an empty file carrying the program's mark, made before the
// copy is written into it; false with the reason.
bool LegeKomprimierteKopieAn(const QString& kopie, QString* grund);
// Removes what a compaction left beside the database: the working copy and its journals when the
// copy carries the program's mark and no process has them open, then that mark. True when no
// working copy is left; else *grund says why it stays. The caller holds the database, so that no
// compaction runs meanwhile.
bool EntferneKomprimierungsreste(const QString& datenbank, QString* grund = nullptr);
// The working copy kept for the user loses the program's mark: it is the user's from now on.
void GibKomprimierteKopieAb(const QString& kopie);
// The new database while a conversion builds it.
QString Konvertierungsdatei(const QString& datenbank);
// The old database as an earlier version's conversion moved it aside; the start puts it back
// when the database is missing.
QString Sicherheitskopie(const QString& datenbank);
// True when the database file takes changes; else false with the reason (a read-only file or
// folder, a file that does not open). Call it outside any transaction on the file.
bool Schreibbar(const QString& datenbank, QString* grund = nullptr);
// True when pfad names the file of zustand().Projekt_Data_Source, under whatever name (a link, a
// second hard link, a bind mount): compared by device and inode.
bool IstProjektdatenbank(const QString& pfad);

}  // namespace Projektdateien
