#pragma once
// Every place where a test steps into the program, in one list. Only tests set them, each through
// its Prüfnaht::setzen(); nothing a user does reaches them.
#include <QString>

#include <cstdint>
#include <functional>

#include "base/Dateiaufrufe.h"
#include "base/Pruefnaht.h"

class QSqlDatabase;

// Faults of the database layer. einrichten runs on every writable connection right after it
// opens (a full disk: "PRAGMA max_page_count"; a read-only file: "PRAGMA query_only");
// commitErlaubt is asked before every commit of a DbTransaktion (false: the commit fails and the
// transaction is rolled back); anweisungsaufrufe gives the calls of the progress handler a
// statement may take, by its SQL text, on any connection (0: as usual). Empty: no fault.
struct Datenbankprobe {
    std::function<void(QSqlDatabase& db)> einrichten = {};
    std::function<bool(const QString& pfad)> commitErlaubt = {};
    std::function<qint64(const QString& sql)> anweisungsaufrufe = {};
};

// The steps of the article database's take-in: the file's state read under the lock, the file
// copied, its WAL file copied, the private copy made, the copy checked, its tables taken in.
enum class Übernahmeschritt { ErstesLesen, DateiKopiert, WalKopiert, Abbild, Geprüft, Übernommen };

// The steps of a start's single-instance check and of the instance's end: the hold's file open,
// the shared hold of a running instance taken, the first's hold taken, listening (or without a
// hand-over), each look while it waits for a first to listen, the question asked of a first (its
// answer still to come), the end, before any hold is let go, and the moment its socket is gone
// and its hold not yet let go.
enum class Instanzschritt { HaltOffen, Läuft, Erste, Lauscht, Wartet, Gefragt, Endet, Verstummt };

namespace Prüfnähte {
// The checked writer's system calls.
inline Prüfnaht<Dateiaufrufe> dateiaufrufe;
// The checked writer: right before the target is checked a last time and renamed over, in
// abschließen() and (where a slow disk makes the rename wait) in übernehmen().
inline Prüfnaht<std::function<void()>> vorDemAbschluss;
inline Prüfnaht<std::function<void()>> vorDemUmbenennen;
// The random part of a new temporary name (empty: the system's random source).
inline Prüfnaht<std::function<std::uint32_t()>> tempnamenquelle;
// The instances' hold on the project database: each time it is in the way and the taker waits.
inline Prüfnaht<std::function<void()>> beimWarten;
// The journal copies: between the listing of the copies and the making of a new one's folder (as
// when another start takes a number meanwhile).
inline Prüfnaht<std::function<void()>> nachDerKopienliste;
// The journal copies: right before a journal beside the database is opened to see what it holds
// (as when another program puts something else in its place meanwhile).
inline Prüfnaht<std::function<void(const QString& journal)>> vorDemJournal;
inline Prüfnaht<Datenbankprobe> datenbank;
// The take-in of the article database, at each step from the first read of the file to the end of
// the take-in (as when another program commits to the file meanwhile).
inline Prüfnaht<std::function<void(Übernahmeschritt)>> beiDerÜbernahme;
// The single instance, at each step of a start and at its end.
inline Prüfnaht<std::function<void(Instanzschritt)>> beimInstanzstart;
}  // namespace Prüfnähte
