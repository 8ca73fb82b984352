#pragma once
#include <QString>

#include <sys/stat.h>
#include <sys/types.h>

// Who the program is to the file system, and what a user may do with a file: the one statement
// of these rules for the reader, the writer and the files the program holds.

// The user the system checks file accesses for (the file-system user id).
uid_t Dateinutzer();
// A user's name, or the number when the system knows no name for it.
QString Benutzername(uid_t uid);
// A group's name, or the number when the system knows no name for it.
QString Gruppenname(gid_t gid);

// Whether no account but the Dateinutzer (and root) may write a file of that group and mode: no
// write for others, and write for the group only where the group holds no one but him (his
// private group, which Debian and Fedora give each user, with no other member).
bool SchreibtNurDateinutzer(gid_t gruppe, mode_t modus);
// Whether another account may write the file at pfad (through a link) of that mode by its access
// list: the group's write bit, the list's mask, is set and the file has a list (or it cannot be
// asked).
bool ListeLässtSchreiben(const char* pfad, mode_t modus);
// What a folder found at a path (lstat) is to the Dateinutzer.
enum class Ordnerbefund {
    Eigen,       // a folder, not a link, of his that no one else may write
    KeinOrdner,  // a link, a file or anything else
    Fremd,       // another account's
    Offen        // his, but another account may write it
};
Ordnerbefund EigenerOrdnerBefund(const struct stat& st);

// Whether the user nutzer may do what recht asks (read 4, write 2) with a file of that owner,
// group and mode, by the bits alone: root may everything, the owner's bits count for the owner,
// the group's for a member of the group (his other groups too), else the others'.
bool Darf(uid_t nutzer, uid_t besitzer, gid_t gruppe, mode_t modus, mode_t recht);
// Whether the Dateinutzer may do what recht asks (R_OK, W_OK) with name in the folder ordner
// (AT_FDCWD: name is a path), as the system judges it now, read-only mounts included; false with
// errno set.
bool DarfZugreifen(int ordner, const char* name, int recht);
// Whether the Dateinutzer may write name in ordner, a file of the mode modus: no one may when its
// bits allow writing to nobody (root would pass the system's check), else as DarfZugreifen
// judges it; false with errno set.
bool DarfSchreiben(int ordner, const char* name, mode_t modus);
