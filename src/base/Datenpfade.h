#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <sys/stat.h>

// Where the program reads the files it ships with and where it keeps the user's data.
struct Datenpfade {
    // The shipped files, only read: Kelvor.ico, the symbol library DXF/ and Daten/Artikeld.db.
    QString Installation;
    // The user's: Daten/ below it holds the project database with its work copies and a replaced
    // article database; the schematic's work files and the DXF output lie in it.
    QString Daten;
};

// The one decision. A program folder that holds the shipped files itself (build tree, portable
// copy) keeps the data below it while it is writable. An installed program (the executable in
// bin/, the shipped files in share/kelvor) and a write-protected program folder keep the data in
// the user's folder benutzerordner and read the shipped files where they lie.
Datenpfade BestimmeDatenpfade(const QString& programmordner, const QString& benutzerordner);
// The same for the running program: its folder and the platform's folder for the user's data.
Datenpfade DatenpfadeDesProgramms();
// Where an installed program in programmordner finds its shipped files (share/kelvor beside bin/).
QString InstallierteDateien(const QString& programmordner);

// The folder "Daten" below a data path or installation folder.
QString Datenordner(const QString& pfad);
// The database file name in "Daten" below a data path or installation folder.
QString Datenbankdatei(const QString& pfad, const QString& name);
// Makes the folder "Daten" of the data path, and the folders above it, when missing, each the
// user's alone (0700). False when it cannot be made: grund then names the folder, why, and what
// the user can do.
bool LegeDatenordnerAn(const QString& ordner, QString& grund);
// A data folder an older version made readable by others becomes the user's alone: the folder
// (wherever a link to it leads) 0700, and no rights for group and others on the user's files in it
// and in the folders in it that carry the program's mark (the journal copies) and only the user
// writes. A group that is the user's private group counts as the user's. A folder whose group holds
// another account and may write it, that an access list lets another account write, that all may
// write, or that is another account's, is shared
// on purpose and left as it is, and so is what is not the user's: the result then says why it was
// left (else empty). Not for a program folder's "Daten" that holds the shipped files beside the
// data: those stay readable for all.
QString MacheDatenordnerEigen(const QString& ordner);
// The same for the program's folder in the user's data home above "Daten": the folder and the
// user's files in it (the drawing's work file), not the folders in it.
QString MacheProgrammordnerEigen(const QString& ordner);
// The article database the program reads: the user's own once it exists, else the shipped one.
QString Artikeldatenbankpfad(const Datenpfade& pfade, const QString& name);

// The folders the program makes for itself, and the one rule for all of them.
//
// What serves what:
// - the program's folder of this host, "kelvor-<host>" in the user's cache folder
//   (XDG_CACHE_HOME, else ~/.cache): the work folder;
// - "Arbeitsdateien" in it: the work files (a backup before its target is chosen, the drawing's
//   work files, the conversion's transfer file, the tender file while it is written);
// - "Markenverzeichnis" beside the work folder: the record of the marks the program wrote;
// - beside the project database: the journal copies ("Journalkopie", "Journalkopie-2", ...) and
//   the compaction's and conversion's working copies (Journalkopien, Projektdateien), and the
//   single-instance hold with the first instance's socket (EinzelInstanz), which every session of
//   the user finds there;
// - the folder for what the program keeps while it runs (EigenerOrdner).
//
// What proves a folder the program's own: it is a folder, not a link, of this user; no other
// account may write it (its group only where the group holds no one else: SchreibtNurDateinutzer;
// nor through an access list: ListeLässtSchreiben);
// this user can; no one else can swap it (every folder above it, and
// above where a link on the way leads, is root's or this user's and writable by no one else, or
// sticky); and it carries the program's mark (Eigendateien: a
// file of the user's with one name and a random token), which a new folder gets when the
// program makes it. A folder that is not so (a copy that kept no modes, a mount that shows group
// write, a folder of root's or another user's, a hard-link snapshot whose marks have two names)
// is left as it is and the next name taken: "kelvor-<host>-2", "Arbeitsdateien-2", ... When the
// cache folder takes no new folder at all (it cannot be written, it belongs to root), the
// program's folder of this host is sought in the same way in the runtime folder, then as
// ".kelvor-<host>" in the home folder, then as "kelvor-<uid>-<host>" in the system's temporary
// folder. Only when none is found is the caller refused, with the first place tried and why.

// The names the program tries in turn for a folder or file of its own whose first name is taken:
// name, name-2, ... up to name-MaxFrischnamen; n counts from 1.
constexpr int MaxFrischnamen = 100;
QString Frischname(const QString& name, int n);

// Empty when no account but this user and root can rename or replace a name on the way to pfad:
// every folder on it, and on the way to where its links lead, is root's or this user's and no one
// else may write it (but in a sticky folder, where no one renames another's names). Else why not.
// A folder below one that others can write is proved in vain: they may swap it after the proof.
QString WegOffen(const QString& pfad);

// Empty when st (fstat, lstat) is a folder of this user's that no one else may write; else why
// not, for the user.
QString KeinEigenerOrdner(const struct stat& st);

// The folder for what the program keeps for itself while it runs: the user's runtime folder when
// it is one of the user's alone, else the program's
// folder of this host. False when there is none: ordner is then the folder that was tried and
// grund says why, with what the user can do.
bool EigenerOrdner(QString& ordner, QString& grund);

// The work folder: "Arbeitsdateien" in zustand().TempOrdner when that is set, else in the
// program's folder of this host, which has room (not the runtime folder while another place
// serves). kennung, when given, receives the token of the folder's mark, which the names of the
// program's work files carry. False when there is none: ordner is then the folder that was tried
// and grund says why, with what the user can do.
bool Arbeitsordner(QString& ordner, QString& grund, QByteArray* kennung = nullptr);
// The folder of the program's record of its marks (Eigenverzeichnis): "Markenverzeichnis" beside
// the work folder, taken by the same rule. False as Arbeitsordner.
bool Markenordner(QString& ordner, QString& grund);
// The program's folders of this host that the rule passed over before ordner, the one it took
// (the same names at earlier places, and name, name-2, ... before it at its own place), as far as
// they are there: a folder left alone for a hard-link snapshot's second names still holds what
// the program recorded in it.
QStringList FrühereProgrammordner(const QString& ordner);
// The system's reason for a failed work file, with what the user can do about it where the
// reason says (no room, no right to write).
QString Arbeitsgrund(int fehlernummer);
// grund with what the user can do about the error fehlernummer in the work folder, where there
// is something particular.
QString MitAbhilfe(const QString& grund, int fehlernummer);
