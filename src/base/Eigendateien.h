#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// What the program keeps for itself (its work folder, journal copies, the compaction's working
// copy) is known by a mark it writes when it makes it: a small file of the user's own, with one
// name and not a link, that names what it marks by its file name and carries a random token. No
// other account can make such a file, and the user has no reason to; a copy of the marked thing
// with its mark (a copied, restored or remounted home) stays the program's own, as device and
// inode would not. Where a mount, a restore or a snapshot changes what the mark's proof rests on,
// the program's record of the tokens it drew proves it.
namespace Eigendateien {

struct Marke {
    QByteArray kennung;  // the token drawn when the mark was written
    QByteArray zusatz;   // the line the caller added
};

// What proves a mark the program's: the mark itself (one name, in a folder that no one else may
// write), or besides the program's record of the marks it wrote (Eigenverzeichnis), which proves
// one whose folder shows write for others (a share, a restore that kept no modes) or that has a
// second name (a hard-link snapshot).
enum class Nachweis { NurMarke, AuchVerzeichnis };

// Writes into marke the mark of ziel (named by its file name; it need not exist yet), with a new
// token and zusatz (one line) at its end; the mark, or nothing with the reason (and, when given,
// the writer's error number in *fehlernummer). AuchVerzeichnis enters its token in the record first.
std::optional<Marke> Markieren(const QString& marke, const QString& ziel, const QByteArray& zusatz, QString* grund,
                               Nachweis nachweis = Nachweis::NurMarke, int* fehlernummer = nullptr);
// The mark, when marke is a regular file of this user with one link that marks ziel and ziel is
// this user's and not a link; a folder must besides be writable by no one else, so that no one
// else has put anything into it. With AuchVerzeichnis also a mark of this user's that marks ziel
// whatever its links and the folder's mode, when the record lists its token. Else nothing.
std::optional<Marke> Gelesen(const QString& marke, const QString& ziel, Nachweis nachweis = Nachweis::NurMarke);
// Its zusatz, as Gelesen.
std::optional<QByteArray> Markiert(const QString& marke, const QString& ziel, Nachweis nachweis = Nachweis::NurMarke);
// A mark of this user's that marks ziel (this user's, not a link), whatever its links and the
// folder's mode: one the program wrote, or a copy of one, that may not be provable.
std::optional<Marke> Vorgefunden(const QString& marke, const QString& ziel);
// True when marke is a mark of this user's, whatever it names; proved as Gelesen proves.
bool IstMarke(const QString& marke, Nachweis nachweis = Nachweis::NurMarke);
// Where a mark lies: beside the file it marks, or inside the folder it marks.
QString MarkeVon(const QString& datei);
inline const QString Ordnermarkenname = QStringLiteral("kelvor.marke");
// What pfad (no link) is to the program: a mark of its own, a file that carries its mark, a
// file in a folder that carries its mark, or none of these.
enum class Eigen { Nein, Datei, ImOrdner };
Eigen Gehört(const QString& pfad);

}  // namespace Eigendateien
