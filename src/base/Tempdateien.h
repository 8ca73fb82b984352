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

}  // namespace Tempdateien
