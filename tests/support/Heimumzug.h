#pragma once
#include <QByteArray>
#include <QString>
#include <functional>
#include <QStringList>
#include <QTemporaryDir>

// A home folder moved as users move theirs, between a run and the next: copied whole with
// "cp -a" (a move to a new disk, a restore from a backup), or its disk mounted again through
// another loop device, so that every file keeps its inode and birth time under another device
// number (a network home, a removable or reordered disk after a reboot). The remount needs root
// and a loop device; bereit() is false without them and grund() says why. Whatever was mounted
// or attached is let go when the object ends, also after a failed step.
class Heimumzug {
public:
    enum class Art { Kopie, NeuEingehaengt };
    explicit Heimumzug(Art art);
    ~Heimumzug();
    Heimumzug(const Heimumzug&) = delete;
    Heimumzug& operator=(const Heimumzug&) = delete;

    bool bereit() const { return m_grund.isEmpty(); }
    const QString& grund() const { return m_grund; }
    static const char* Name(Art art);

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

private:
    bool befehl(const QString& programm, const QStringList& argumente, QString* ausgabe = nullptr);
    QString anhängen();
    QString anhängen(const QString& abbild);
    bool einhängen(const QString& gerätedatei, const QString& punkt);
    // False while it stays mounted.
    bool aushängen(const QString& punkt, bool notfalls);

    Art m_art;
    QTemporaryDir m_basis;
    QString m_heim;
    QString m_grund;
    QString m_abbild;
    QString m_einhängepunkt;
    QStringList m_eingehängt;  // mount points in use
    QStringList m_schleifen;   // loop devices attached
};

// A run killed while it writes its work file of art (a child process, killed in its first write
// to the file): true when it ended so; its leftover lies in the work folder.
bool ArbeitsdateiAbgebrochen(const QString& art);

// Runs fall once for each kind of move, with a home of its own, each in a trace of its name; the
// test is skipped, naming why, when a kind cannot be done here.
void FürJedenUmzug(const std::function<void(Heimumzug& umzug)>& fall);
