#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

#include "base/Dateiidentitaet.h"

class QFile;
class QIODevice;

enum class Fremdlesen { Gelesen, NichtGeöffnet, KeineDatei, ZuGroß, Lesefehler };

// The file a reader read, by its identity.
using Dateikennung = Dateiidentitaet;

// Reads a file that comes from outside the program whole: only a regular file, reached through
// the links Pfadaufloesung follows (none of another account's), opened without blocking (a pipe
// or device never holds the program up), and at most höchstens bytes. On failure inhalt is empty,
// the file untouched and *grund (when given) says why.
// A file the program will write back into: *zumSchreiben (when given) names the file read.
Fremdlesen LeseFremdeDatei(const QString& pfad, qint64 höchstens, QByteArray& inhalt, QString* grund = nullptr,
                           Dateikennung* zumSchreiben = nullptr);
// Opens a file from outside for reading as a stream: only a regular file, reached and opened as
// above, then read as usual. On failure datei stays closed and *grund (when given) says why.
// *aufgelöst (when given) is the path of the file opened, every link resolved.
Fremdlesen ÖffneFremdeDatei(const QString& pfad, QFile& datei, QString* grund = nullptr, QString* aufgelöst = nullptr);

// What became of a copy of a file opened as above.
enum class Fremdkopie { Kopiert, Lesefehler, Schreibfehler, Verändert, Abgewiesen };
// Copies the größe bytes checked on ein's descriptor, from its start, into aus and not one more.
// A file that ends before them or is no longer that size once they are copied was changed while
// it was read (Verändert): it may grow without end, and what it holds now is not what was
// checked. prüfe (when given) sees each piece before it is written; false stops the copy
// (Abgewiesen). On Lesefehler *grund (when given) says why; on Schreibfehler aus knows.
Fremdkopie KopiereGeprüft(QFile& ein, qint64 größe, QIODevice& aus, QString* grund = nullptr,
                          const std::function<bool(QByteArrayView)>& prüfe = {});
