#pragma once
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <QStringList>
#include <QTemporaryDir>

#include "support/Zellen.h"

class Umgebungsvariablen;

// A home folder moved as users move theirs, between a run and the next: copied whole with
// "cp -a" (a move to a new disk, a restore from a backup), or its disk mounted again through
// another loop device, so that every file keeps its inode and birth time under another device
// number (a network home, a removable or reordered disk after a reboot). The remount needs root,
// the test program's own mount namespace (support/Einhaengeraum.h) and a loop device; bereit() is
// false without them and grund() says why. The disk is mounted again only once the first mount
// has let go of it everywhere. Whatever was mounted or attached is let go when the object ends,
// also after a failed step.
class Heimumzug {
public:
    enum class Art { Kopie, NeuEingehaengt };
    // The levels of the folders the program makes for itself in a home: its folder of this host
    // in the cache, the work folder in that, the user's runtime folder.
    enum class Ebene { Cacheordner, Arbeitsordner, Sperrordner };
    // What a home can do to such a folder between two runs: a copy that kept no modes under
    // umask 002 ("cp -r --no-preserve=mode"), a mount that shows group write (tmpfs mode=0775),
    // another owner, the folder itself read-only, a folder above it that takes nothing new (it
    // is missing then), a restore from a hard-link snapshot ("cp -al", the snapshot kept).
    enum class Zustand { OhneModi, GruppeEingehaengt, AndererBesitzer, NurLesbar, ObenNichtSchreibbar, HarteLinks };
    explicit Heimumzug(Art art);
    ~Heimumzug();
    Heimumzug(const Heimumzug&) = delete;
    Heimumzug& operator=(const Heimumzug&) = delete;

    bool bereit() const { return m_grund.isEmpty(); }
    const QString& grund() const { return m_grund; }
    static const char* Name(Art art);
    static const char* Name(Ebene ebene);
    static const char* Name(Zustand zustand);

    // The home folder: before umziehen() where it was made, after it where it is now.
    const QString& heim() const { return m_heim; }
    // Moves the home folder; false with grund() when a step failed. Nothing of the program may be
    // open in it meanwhile.
    bool umziehen();
    // The home's cache folder, as XDG_CACHE_HOME names it.
    QByteArray cache() const;
    // The device number of the home folder's file system.
    quint64 gerät() const;
    // For a remounted home: a copy of its disk (another image file with the same bytes) mounted
    // beside it through another loop device, where each file has the inode and the birth time of
    // its original under another device number. The copy's home folder, or empty with grund().
    QString zwilling();

    // The environment of a run in this home: its cache folder, its home folder, a temporary
    // folder of its own and, for the runtime folder's level, that folder (else none).
    std::unique_ptr<Umgebungsvariablen> umgebung(Ebene ebene) const;
    // The runtime folder of this home.
    QString laufzeit() const;
    // Brings the folder of the level, which an earlier run made, into the state; false with
    // grund() when that cannot be done here (some need root). What it mounts or locks is let go
    // when the object ends.
    bool verderben(Ebene ebene, Zustand zustand);
    // The same for any folder of the program's in this home (a journal copy beside the database).
    bool verderben(const QString& ordner, Zustand zustand);

private:
    bool befehl(const QString& programm, const QStringList& argumente, QString* ausgabe = nullptr);
    QString anhängen();
    QString anhängen(const QString& abbild);
    // Whether nothing holds the device mounted any more, in this namespace or any other (a mounted
    // device cannot be opened exclusively): false with grund() while it stays so.
    bool losgelassen(const QString& gerätedatei);
    bool einhängen(const QString& gerätedatei, const QString& punkt);
    // False while it stays mounted.
    bool aushängen(const QString& punkt, bool notfalls);
    // Makes the folder take nothing new: its mode for a user, a read-only bind mount for root.
    bool sperren(const QString& ordner);

    Art m_art;
    QTemporaryDir m_basis;
    QString m_heim;
    QString m_grund;
    QString m_abbild;
    QString m_einhängepunkt;
    QStringList m_eingehängt;  // mount points in use
    QStringList m_schleifen;   // loop devices attached
    QString m_verdorben;
    QStringList m_gesperrt;    // folders made read-only by their mode
};

// A run killed while it writes its work file of art (a child process, killed in its first write
// to the file): true when it ended so; its leftover lies in the work folder.
bool ArbeitsdateiAbgebrochen(const QString& art);

// Runs fall once for each level of the program's own folders in a plain home and each state of
// the group a home can leave it in (Heimumzug::verderben), in that home's environment, after a
// first run made the folders (the work folder and the single-instance lock); each in a trace of
// its name. The group Root holds the states only root can make (a mount with group write, another
// owner), Konto the others; the test is skipped, naming why, when its group cannot run here.
void FürJedeEbeneUndJedenZustand(Zellen gruppe, const std::function<void(Heimumzug& heim, Heimumzug::Ebene ebene)>& fall);

// Runs fall once with a home of its own, moved by a copy (group Konto) or mounted again (group
// Root), in a trace of its name; the test is skipped, naming why, when that cannot be done here.
void FürJedenUmzug(Zellen gruppe, const std::function<void(Heimumzug& umzug)>& fall);
