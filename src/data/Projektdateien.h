#pragma once
#include <QString>

// Working files beside the project database ("Projektverwaltung.db" gives the compaction's
// "ProjektverwaltungT10.db" and the conversion's "Projektverwaltung.$$$"). They lie beside the
// real file, links resolved, so that they can be renamed over it. A file of such a name is the
// program's only while it carries the program's mark; any other is the user's and is neither
// deleted, overwritten nor put in the database's place.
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
// The name of the new database while a conversion builds it.
QString Konvertierungsdatei(const QString& datenbank);
// Makes the conversion's new database as an empty file with the program's mark and returns its
// path: "Projektverwaltung.$$$", what an earlier run left there removed first, or the next free
// "Projektverwaltung-N.$$$" when a file of the user's has that name. Empty with *grund when none
// can be made. The caller holds the database alone.
QString LegeKonvertierungsdateiAn(const QString& datenbank, QString* grund);
// Removes the conversion's file when it is still the program's own (with its journals and mark).
void EntferneKonvertierungsdatei(const QString& neu);
// The new database put in the database's place, or kept for the user: it loses the mark.
void GibKonvertierungsdateiAb(const QString& neu);
// The name under which earlier versions moved the old database aside during a conversion. The
// program makes no file of that name any more: one that lies there is the user's.
QString Sicherheitskopie(const QString& datenbank);
// A file at one of the working names while the database is missing: the program's own, or one
// it did not make (the user's, or an earlier version's that carries no mark).
enum class Rest { Keiner, Eigener, Fremder };
Rest ArtDesRests(const QString& datei);
// True when the database file takes changes; else false with the reason (a read-only file or
// folder, a file that does not open). Call it outside any transaction on the file.
bool Schreibbar(const QString& datenbank, QString* grund = nullptr);
// True when pfad names the file of zustand().Projekt_Data_Source, under whatever name (a link, a
// second hard link, a bind mount): compared by device and inode.
bool IstProjektdatenbank(const QString& pfad);

}  // namespace Projektdateien
