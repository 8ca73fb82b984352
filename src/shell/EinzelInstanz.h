#pragma once
#include <QObject>
#include <QString>

class QLocalServer;

// Only one instance of the program runs on a data folder (the project database and what lies
// beside it), whatever session started it. The first instance holds the system's lock (flock) on
// a lock file in the data folder, through its descriptor while it runs, writes a random name into
// it and listens on a local socket of that name in the abstract namespace; a later start finds
// both through the data folder alone, asks the first to come to the front and ends.
// The later instance writes no file. A host start does not end: it runs beside the first. A file
// left by a process that ended, or copied from another machine, holds nothing; a lock file or a
// socket name of another account is never used: the start goes on, but not as the first.
class EinzelInstanz : public QObject {
    Q_OBJECT
public:
    enum class Start {
        Erste,     // this is the first instance: it holds the lock and listens
        Andere,    // another instance runs (and, if asked to, has been asked to come to the front)
        Ungewiss,  // whether another runs cannot be told; the start goes on beside any other
    };

    // datenordner: the folder that holds the project database (made when missing).
    explicit EinzelInstanz(const QString& datenordner, QObject* parent = nullptr);
    ~EinzelInstanz() override;

    // The lock file's name in the data folder.
    static QString Sperrdatei();

    // andereAktivieren false: a running instance is not asked to come to the front.
    Start Starten(bool andereAktivieren = true);
    // After Ungewiss: tells the user why, naming the folder.
    void MeldeUngewiss() const;

signals:
    // A later instance asked this one to come to the front.
    void AktivierungAngefordert();

private:
    enum class Erreicht { Ja, Nein, SperreFrei };
    // With the lock held elsewhere: asks the instance named in the lock file to come to the front.
    Erreicht Erreichen(int sperre);
    void NeueVerbindung(QLocalServer* server);

    QString m_ordner;
    QString m_grund;
    int m_sperre = -1;  // the lock file's descriptor while this instance holds it
    QLocalServer* m_server = nullptr;
    QLocalServer* m_hinweis = nullptr;  // on the data folder's name, where it could be taken
};
