#pragma once
#include <QByteArray>

#include <functional>
#include <optional>

// The files a connection of this program holds open: its databases and their companions. The
// floor that opens them answers through the Abfrage set here, so that the checked writer can ask
// before it writes anything.
namespace GehalteneDateien {

enum class Art { Projektdatenbank, Artikeldatenbank, Datenbank };
struct Befund {
    Art art = Art::Datenbank;
    bool begleitdatei = false;  // its journal, WAL file or the WAL file's index
};

// What the file at pfad (its links resolved; it need not exist) is to an open connection of this
// program; nothing when none holds it.
using Abfrage = std::function<std::optional<Befund>(const QByteArray& pfad)>;
void SetzeAbfrage(Abfrage abfrage);
std::optional<Befund> Gehalten(const QByteArray& pfad);

}  // namespace GehalteneDateien
