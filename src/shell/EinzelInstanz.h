#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>

#include <optional>

#include <sys/types.h>

class QSocketNotifier;
class QTimer;

// Only one instance of the program runs on a data folder (the project database and what lies
// beside it), whatever session started it. The first instance holds the system's lock (flock) on
// a lock file in the data folder, through its descriptor while it runs, listens on a local socket
// in a folder only its user can write (EigenerOrdner) and writes the socket's path into the lock
// file; a later start finds both through the data folder alone, asks the first to come to the
// front and ends. The later instance writes no file. A host start does not end: it runs beside
// the first. A file left by a process that ended, or copied from another machine, holds nothing;
// a lock file of another account is never used: the start goes on, but not as the first.
// Every instance holds the data folder itself shared while it runs, so that a start can tell
// whether it is alone on the data, and a removed lock file does not make a second first.
// The first instance also holds the first byte of the run file alone (a lock of its open file)
// while it runs, and the same byte of the data folder for reading, which a copy put in the run
// file's place does not take away: a later start that finds either held is no other first,
// whatever the lock file names or keeps it from the lock file.
// The hold decides whether another instance runs, not the hand-over: a first instance that finds
// no folder of the user's own for its socket holds the lock all the same and writes an empty line
// into the lock file, and a later start that finds it so, or finds the run file held by an
// instance it cannot reach (whatever the lock file names, or one that is stopped), ends and says
// that the program runs but cannot come to the front.
class EinzelInstanz : public QObject {
    Q_OBJECT
public:
    enum class Start {
        Erste,     // this is the first instance: it holds the lock and listens
        Andere,    // another instance runs (and, if asked to, has been asked to come to the front,
                   // unless NichtNachVorn)
        Ungewiss,  // whether another runs cannot be told; the start goes on beside any other
    };

    // datenordner: the folder that holds the project database (made when missing).
    explicit EinzelInstanz(const QString& datenordner, QObject* parent = nullptr);
    ~EinzelInstanz() override;

    // The lock file's name in the data folder.
    static QString Sperrdatei();
    // The file every instance holds while it runs, beside the lock file.
    static QString Laufdatei();

    // andereAktivieren false: a running instance is not asked to come to the front. Notes in
    // zustand().NebenAndererInstanz whether another instance may run beside this one (any but the
    // first, and the first while another, such as a host start, holds the data folder): what
    // ended runs left in the data folder is then not cleared.
    Start Starten(bool andereAktivieren = true);
    // After Ungewiss: tells the user why, naming the folder.
    void MeldeUngewiss() const;
    // After Andere: true when the instance that runs could not be brought to the front (it has
    // no hand-over, or the run file shows it while it does not answer).
    bool NichtNachVorn() const { return m_nichtNachVorn; }
    // Then tells the user that the program already runs, why it cannot come to the front, and
    // that this start ends.
    void MeldeNichtNachVorn() const;

signals:
    // A later instance asked this one to come to the front.
    void AktivierungAngefordert();

private:
    Start Versuchen(bool andereAktivieren);
    // Asks the instance named in the lock file to come to the front (aktivieren; else it is
    // Andere at once), while the lock is held elsewhere (gehalten false) or, with the lock taken
    // here, while another instance still holds the data folder. Nothing once that has ended.
    std::optional<Start> Erreichen(int sperre, bool gehalten, bool aktivieren);
    // The instance holding the lock could not be reached: Andere when the run file shows one of
    // the user's instances (it is told then), else Ungewiss.
    Start NichtErreicht();
    // Takes the run file and the data folder shared: m_andere says whether another instance of
    // the user's holds the file, m_allein whether no other instance held either.
    void HalteOrdner();
    bool Lauschen(QString& grund);
    void NeueVerbindung();
    // The lock file removed or replaced while this instance runs: the file now at its name gets
    // this instance's path, and its lock once it is free.
    void Nachsehen();

    QString m_ordner;
    QString m_grund;
    bool m_allein = false;
    bool m_andere = false;
    bool m_nichtNachVorn = false;
    int m_daten = -1;         // the data folder, held shared while this instance runs
    int m_lauf = -1;          // the run file beside the lock file, held shared likewise
    int m_sperre = -1;        // the lock file's descriptor while this instance holds it
    int m_socketOrdner = -1;  // the folder of the socket this instance listens on
    int m_lauscher = -1;
    QByteArray m_socketName;  // its name there
    QByteArray m_pfad;        // what the lock file holds: the socket's path
    dev_t m_socketGerät = 0;
    ino_t m_socketKnoten = 0;
    QSocketNotifier* m_verbindungen = nullptr;
    QTimer* m_wache = nullptr;
};
