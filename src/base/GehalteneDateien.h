#pragma once
#include <QByteArray>
#include <QList>

#include <memory>
#include <optional>

#include "base/Dateiidentitaet.h"

// The one registry of the files the program holds: its databases while a connection has them
// open, the file an article copy was taken in from while the copy is in use, and their
// companions. The checked writer and the save dialog ask it before anything is written.
namespace GehalteneDateien {

enum class Art { Projektdatenbank, Artikeldatenbank, Datenbank };
struct Befund {
    Art art = Art::Datenbank;
    bool begleitdatei = false;  // its journal, WAL file or the WAL file's index
};

// The companions SQLite keeps beside a database file, as endings of its name: its rollback
// journal, WAL file and the WAL file's index.
const QList<QByteArray>& Begleitendungen();

// While it lives, the file it was made for is held, as art.
class Halt {
public:
    Halt(const Dateiidentitaet& datei, Art art);
    ~Halt();
    Halt(const Halt&) = delete;
    Halt& operator=(const Halt&) = delete;

private:
    quint64 m_nummer;
};
// A hold on the file, or nothing for a file not known.
std::unique_ptr<Halt> Halten(const Dateiidentitaet& datei, Art art);

// What the file at pfad (its links resolved; it need not exist) is to the program: a file it
// holds or a companion of one; nothing when it holds neither. Of two holds on one file the
// project database's counts before the article database's, that before any other.
std::optional<Befund> Gehalten(const QByteArray& pfad);

}  // namespace GehalteneDateien
