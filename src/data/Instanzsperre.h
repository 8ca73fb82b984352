#pragma once
#include <QString>

#include <memory>

// The hold of the program's instances on the project database: a lock on one byte of the
// database file itself, far above the bytes SQLite locks, so that every instance of every user
// that opens the file meets it, whatever its environment, and nothing lies beside the file. A
// lock of the open file, not of the process: SQLite closing its own handles of the file does not
// drop it. Every connection of an instance to the database holds it shared while it is open; the
// compaction holds it alone from before its copy until the copy lies in the database's place, so
// that no instance writes into a file that is being replaced. Within one process the holder of
// the sole hold may still open its own connections.
// Closing the hold's handle drops the locks that SQLite holds on the file for this process: a
// hold ends only after this process's connections to the file are closed.
class Instanzsperre {
public:
    enum class Art { Geteilt, Allein };
    enum class Ergebnis { Gehalten, Belegt, Fehler };

    // Takes the hold, waiting up to wartenMs while another instance holds it in the way. The file
    // is opened without following a link and is not passed on to programs this one starts.
    // Belegt: another instance holds it; Fehler: the file cannot be opened or locked (*grund
    // says why, in the system's words).
    static Ergebnis Nehmen(const QString& datenbank, Art art, int wartenMs,
                           std::unique_ptr<Instanzsperre>& sperre, QString* grund = nullptr);
    ~Instanzsperre();
    Instanzsperre(const Instanzsperre&) = delete;
    Instanzsperre& operator=(const Instanzsperre&) = delete;

    // The locked byte: SQLite locks from 1 GiB to 1 GiB + 511.
    static constexpr long long Sperrbyte = 0x40000000LL + 0x10000;

private:
    Instanzsperre() = default;
    int m_fd = -1;
    QString m_allein;  // the database held alone by this object
};
