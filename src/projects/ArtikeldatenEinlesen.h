#pragma once
#include <QString>

#include <memory>

#include "data/DbVerbindung.h"

struct Datenpfade;
class Datenbankabbild;

// Replacement of the article database by a whole new file that the user chooses.

// The work of the dialog: the open dialog, the name check and the replacement; message 2303
// when the chosen file has another name, a message naming the reason when the file is no
// usable article database or the copy failed. True when the article database was replaced.
bool ArtikeldatenEinlesen();
// The most characters of a text in the article database, by what its column is for: long texts
// (LANGTEXTE), the masks and values of dimension lines (EINFUEGETEXTE, DIMENSIONSTEXTE), and
// every other text (short texts, names, article numbers). The shipped data hold at most 196, 40
// and 60; the pages, reports and answers are laid out for these bounds.
constexpr int MaxLangtextZeichen = 1000;
constexpr int MaxDimensionstextZeichen = 100;
constexpr int MaxKurztextZeichen = 100;
// The most rows of each table of the article database; the shipped one has at most 427.
constexpr qint64 MaxArtikeltabellenZeilen = 5000;
// The tables and columns of the article database as the program reads them: those of the
// schema it ships with, each text bounded by what its column is for, each table by its rows; a
// row is named by its article number, else by its first column.
const Schemaerwartung& Artikelschema();
// The largest article database the program reads in or starts with.
constexpr qint64 MaxArtikeldatenbankBytes = qint64(64) << 20;
// Checks a file from outside as an article database and takes it in: at most
// MaxArtikeldatenbankBytes with the frames SQLite reads of its WAL file, it opens through the database layer's open for such files with the
// article database's password and holds the tables and columns of Artikelschema() with values of
// their kinds; then these are copied into a database of the shipped schema in memory, which takes
// every row (no key twice); the VAT rate read from [Waehrung] lies between 0 and 100. Empty when
// usable (*kopie, when given, is then the copy), else the reason; *art (when given) tells the
// kind of refusal (the content, a reason that may pass, or one left to the user: too large or too
// costly to check).
// Every check and the take-in run on a private copy of the file and its WAL file
// (Datenbankabbild), made before the first of them; *abbild (when given) is made so unless it was
// made of pfad already, also of what is no file (then refused with the reason of the open), and
// outlives the call.
QString PrüfeArtikeldatenbank(const QString& pfad, DbVerbindung::Abweisung* art = nullptr,
                              std::shared_ptr<DbVerbindung>* kopie = nullptr, Datenbankabbild* abbild = nullptr);
// The article database the program reads from its start on: the user's own file when it passes
// PrüfeArtikeldatenbank, else the shipped one, and the user is told why; either is read from its
// copy only (Artikeldaten). A file whose content is refused is renamed beside
// itself ("<name>.abgelegt", "<name>.abgelegt-2", ...) together with its journal and WAL files;
// one that cannot be read for a passing reason, or is too large or too costly to check, stays
// where it is with its companions. When the program has only the one file and it is refused, the
// user is told, and every open of it fails with the reason.
QString ArtikeldatenbankBeimStart(const Datenpfade& pfade, const QString& name);
// How a replacement ended.
enum class Artikelersatz {
    Ersetzt,
    KeineArtikeldatenbank,  // the copy is no usable article database (the reason in *grund)
    KopieFehlgeschlagen,    // the file could not be read, copied, flushed or renamed
};
// The user's article database, the target of a replacement: in "Daten" of the data path, where
// it wins over the shipped one from then on.
QString Artikelersatzziel();
// Checks and takes in the file from its private copy (PrüfeArtikeldatenbank), copies that copy
// through the checked writer to the target's folder with normal permissions and puts it in the
// target's place by the same writer (a
// write-protected target is refused, an old one's mode is kept), then reads the article data from
// there (zustand().Artikel_Data_Source), that is from the copy taken in. A file larger than MaxArtikeldatenbankBytes is refused before
// it is copied, one beside an unfinished journal, or beside a WAL file with changes or one that cannot be read, is not copied, nor the project
// database or a file a connection of the program has open (by device and inode); the old target's
// journal and WAL files (beside the file its links lead to) go with the old file, so the new one
// never meets them. On failure the
// article database is unchanged and *grund (when given) says why the copy failed or was refused.
Artikelersatz ErsetzeArtikeldatenbank(const QString& quelle, QString* grund = nullptr);
// The name pattern of the replacement's temporary file beside the target.
QString ArtikelersatzMuster();
