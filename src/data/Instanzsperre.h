#pragma once
#include <QString>

#include <functional>
#include <memory>

// The hold of the program's instances on the project database: a lock on one byte of the
// database file itself, far above the bytes SQLite locks, so that every instance of every user
// that opens the file meets it, whatever its environment, and nothing lies beside the file. A
// lock of the open file, not of the process: SQLite closing its own handles of the file does not
// drop it. Every connection of an instance to the database holds it shared while it is open; the
// compaction and the conversion hold it alone from before they read it until their new file lies
// in the database's place, so that no instance writes into a file that is being replaced (a
// conversion also locks the byte after, so that others can tell it). Within one process the
// holder of the sole hold may still open its own connections.
// Closing the hold's handle drops the locks that SQLite holds on the file for this process: a
// hold ends only after this process's connections to the file are closed.
class Instanzsperre {
public:
    // Shared, or alone to compact or to convert the database.
    enum class Art { Geteilt, Komprimieren, Umwandeln };
    enum class Ergebnis { Gehalten, Belegt, KeinZugriff, Fehler };
    // What the instance in the way holds the database for.
    enum class Belegung { Offen, Komprimierung, Umwandlung };

    // Takes the hold, waiting up to wartenMs while another instance holds it in the way. The file
    // is opened without following a link and is not passed on to programs this one starts.
    // Belegt: another instance holds it (*belegung, when given, says what for); KeinZugriff: a
    // sole hold of a file this user may not write (*grund says so, in German); Fehler: the file
    // cannot be opened or locked (*grund says why, in the system's words).
    static Ergebnis Nehmen(const QString& datenbank, Art art, int wartenMs,
                           std::unique_ptr<Instanzsperre>& sperre, QString* grund = nullptr,
                           Belegung* belegung = nullptr);
    ~Instanzsperre();
    Instanzsperre(const Instanzsperre&) = delete;
    Instanzsperre& operator=(const Instanzsperre&) = delete;

    // Puts fertig, a complete database in the same folder, in the place of the database held
    // alone, through the checked writer: only when the path still names the file held and that
    // file has no second name. False otherwise, with *grund: fertig and the database stay.
    bool Ersetzen(const QString& fertig, QString* grund) const;
    // True while the database's path names the file held.
    bool NochAmPlatz() const;
    // The number of names (hard links) of the file held; 0 when it cannot be asked.
    long Namen() const;

    // The locked byte: SQLite locks from 1 GiB to 1 GiB + 511.
    static constexpr long long Sperrbyte = 0x40000000LL + 0x10000;

private:
    Instanzsperre() = default;
    int m_fd = -1;
    QString m_allein;  // the database held alone by this object
};
