#pragma once
#include <QByteArray>
#include <QString>

#include "base/Dateiidentitaet.h"

class QFile;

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
Fremdlesen ÖffneFremdeDatei(const QString& pfad, QFile& datei, QString* grund = nullptr);
