#pragma once
#include <QByteArray>
#include <QString>

// The program's record of the marks it wrote for its copies and working files, kept where only
// its user can write ("Markenverzeichnis" beside the work folder, a folder of this user's that no
// one else may write). It proves a mark the program's where the mark alone cannot: in a folder
// that a mount or a restore shows writable by others, or after a hard-link snapshot gave the mark
// a second name. Without the record (no such folder), nothing is proved by it.
namespace Eigenverzeichnis {

// Enters a mark's token; false when there is no record to enter it in.
bool Eintragen(const QByteArray& kennung);
// True when the record lists the token.
bool Enthält(const QByteArray& kennung);

// Tokens kept at most, of each kind; the oldest go first. A token stays while the record has
// room: a copy restored from a snapshot is still proved.
constexpr int MaxEinträge = 1000;

}  // namespace Eigenverzeichnis
