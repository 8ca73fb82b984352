#pragma once
#include <QByteArray>
#include <QString>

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
// The article database the program reads: the user's own once it exists, else the shipped one.
QString Artikeldatenbankpfad(const Datenpfade& pfade, const QString& name);

// The folder for what the program keeps for itself while it runs (the single-instance lock and
// socket): one that only this user can write, so that no other account can put a file in its
// way. The user's runtime folder (XDG_RUNTIME_DIR) when it is one, else "kelvor-<host>" in the
// user's cache folder, made with mode 0700. Either must be a folder, not a link, of this user and
// not writable by group or others. False when there is none: ordner is then the folder that was
// tried and grund says why.
bool EigenerOrdner(QString& ordner, QString& grund);

// The folder of the program's own for its intermediate and work files (a backup before its
// target is chosen, the drawing's work files, the conversion's transfer file): "Arbeitsdateien"
// in zustand().TempOrdner when that is set, else in "kelvor-<host>" in the user's cache folder,
// which has room (not the runtime folder, a small one in memory). Made with mode 0700; it must
// be a folder, not a link, of this user that no one else may write, and carry the program's mark
// (a folder without one gets it); kennung, when given, receives the mark's token, which the names
// of the program's work files carry. A folder that is not so is left as it is and the next name
// taken ("Arbeitsdateien-2", ...). False when there is none: ordner is then the folder that was
// tried and grund says why.
bool Arbeitsordner(QString& ordner, QString& grund, QByteArray* kennung = nullptr);
// The system's reason for a failed work file, with what the user can do about it where the
// reason says (no room, no right to write).
QString Arbeitsgrund(int fehlernummer);
// grund with what the user can do about the error fehlernummer in the work folder, where there
// is something particular.
QString MitAbhilfe(const QString& grund, int fehlernummer);
