#pragma once
#include <QByteArray>
#include <QString>

// The checked writer's temporary files: their names beside the target
// ("<name>.kelvor-XXXXXX.tmp") and the clean-up of those a run left behind.
namespace Tempdateien {

// A new temporary name for the file name (in its folder), its six characters drawn at random.
QByteArray NeuerName(const QByteArray& name);
// The name pattern of the temporary files, for the clean-up at start.
const QString& Muster();
// Temporary files of name in the folder ordner left by a run that ended while writing it (the
// program runs once, so none of them is being written; a host start beside an open program
// leaves them).
void EntferneReste(int ordner, const QByteArray& name);
// The one rule for a leftover: removes name in the folder ordner when it is a regular file of
// this user's (in a shared folder another account's file may carry the name) last changed before
// the time vor (seconds since the epoch; 0 for any time). True when it was removed.
bool EntferneRest(int ordner, const char* name, qint64 vor = 0);

}  // namespace Tempdateien
