#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// What the program keeps for itself (journal copies, the compaction's working copy) is known by
// a mark it writes when it makes it: a small file of the user's own that names what it marks by
// device and inode. Neither a name alone nor a copy of a marked thing with its mark passes.
namespace Eigendateien {

// Writes into marke the mark of ziel (a file or folder that exists), with zusatz (one line) at
// its end; false with the reason.
bool Markieren(const QString& marke, const QString& ziel, const QByteArray& zusatz, QString* grund);
// zusatz, when marke is a regular file of this user with one link that marks ziel as it is now
// (ziel this user's and not a link); else nothing.
std::optional<QByteArray> Markiert(const QString& marke, const QString& ziel);
// True when marke is a mark of this user's, whatever it names.
bool IstMarke(const QString& marke);
// Where a mark lies: beside the file it marks, or inside the folder it marks.
QString MarkeVon(const QString& datei);
inline const QString Ordnermarkenname = QStringLiteral("kelvor.marke");
// What pfad (no link) is to the program: a mark of its own, a file that carries its mark, a
// file in a folder that carries its mark, or none of these.
enum class Eigen { Nein, Datei, ImOrdner };
Eigen Gehört(const QString& pfad);

}  // namespace Eigendateien
