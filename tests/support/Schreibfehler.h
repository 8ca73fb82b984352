#pragma once
#include <QString>
#include <QTemporaryDir>

#include <optional>

#include "base/Dateischreiber.h"
#include "base/Pruefnaehte.h"

// Makes one system call of the checked writer fail with an error number, after a number of
// calls that succeed; the calls of the system are back when it goes. With nurIn, only calls on
// that folder and the files right in it count (not those of the program's work files, say); a
// folder the program is yet to make counts by its name.
class Schreibfehler {
public:
    enum class Schritt { Öffnen, Schreiben, Datensync, Umbenennen, Ordnersync };
    Schreibfehler(Schritt schritt, int fehlernummer, int erfolgreiche = 0, const QString& nurIn = {});
    ~Schreibfehler();
    Schreibfehler(const Schreibfehler&) = delete;
    Schreibfehler& operator=(const Schreibfehler&) = delete;

    static const char* Name(Schritt schritt);
    // The system takes each write in pieces of at most höchstens bytes.
    void inStücken(size_t höchstens);
    int fehlgeschlagen = 0;  // calls that were made to fail

private:
    int m_erfolgreiche;
    std::optional<Prüfnaht<Dateiaufrufe>::Eingriff> m_eingriff;
};

// A user quota on a folder that the disk does not show (its free room stays as it was): a write
// of the checked writer into the folder or below takes no more than leaves the files there at
// höchstens bytes, and fails with EDQUOT once nothing is left. Deleting files there frees room.
class Quote {
public:
    Quote(const QString& ordner, qint64 höchstens);
    ~Quote();
    Quote(const Quote&) = delete;
    Quote& operator=(const Quote&) = delete;
    int abgewiesen = 0;  // writes that failed for the quota
    // The bytes the quota counts in that folder: those of the files there and below.
    static qint64 Belegt(const QString& ordner);

private:
    std::optional<Prüfnaht<Dateiaufrufe>::Eingriff> m_eingriff;
};

// Every step of the writer, for tables of cases.
inline constexpr Schreibfehler::Schritt AlleSchritte[] = {
    Schreibfehler::Schritt::Öffnen, Schreibfehler::Schritt::Schreiben, Schreibfehler::Schritt::Datensync,
    Schreibfehler::Schritt::Umbenennen, Schreibfehler::Schritt::Ordnersync};

// A small tmpfs (64 KiB unless told, as mount takes it: "4m") mounted on a temporary folder, to
// write on a disk that is really full. Needs the right to mount and the test program's own mount
// namespace (support/Einhaengeraum.h); bereit() is false without them and grund() says why.
class KleinesDateisystem {
public:
    explicit KleinesDateisystem(const char* größe = "64k");
    ~KleinesDateisystem();
    bool bereit() const { return m_grund.isEmpty(); }
    // Why it could not be mounted, for the test's skip.
    const QString& grund() const { return m_grund; }
    QString pfad(const QString& name) const { return m_ordner.filePath(name); }
    // Fills the remaining space with one file.
    void füllen();

private:
    QTemporaryDir m_ordner;
    QString m_grund;
};

// The calling thread's file accesses as the user "nobody" while it lives, to check what a user
// who is not root may write. Only root can switch; bereit() is false otherwise.
class AlsAndererNutzer {
public:
    AlsAndererNutzer();
    ~AlsAndererNutzer();
    AlsAndererNutzer(const AlsAndererNutzer&) = delete;
    AlsAndererNutzer& operator=(const AlsAndererNutzer&) = delete;
    bool bereit() const { return m_bereit; }
    // The user's ids, for files and folders the test hands over to the user.
    static bool Ids(uid_t& uid, gid_t& gid);

private:
    bool m_bereit = false;
};

// Writes a file and takes every write permission from it (0444), as a user or a host program
// protects a file.
void SchreibgeschuetzteDatei(const QString& pfad, const QByteArray& inhalt);
