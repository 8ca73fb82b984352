#pragma once
// The folder kelvor_ausgaben writes into: one file per output and plant under a name that stays
// the same from run to run.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Ausgabeordner {

void setze(const QString& pfad);
// The path of a file of the folder.
QString pfad(const QString& name);
// Writes a file; one that cannot be written, or a name given twice, fails the run.
void schreibe(const QString& name, const QByteArray& inhalt);
// The lines, each ended by LF.
void schreibe(const QString& name, const QStringList& zeilen);
// A file the program itself wrote under pfad(name): counted like the others.
void angelegt(const QString& name);

}  // namespace Ausgabeordner
