#pragma once
#include <QObject>
#include <QString>

class QLocalServer;

// Only one instance of the program runs per user. The first instance holds a lock and listens on
// a local socket, both in a folder only the user can write (EigenerOrdner); a later one finds the
// lock, asks the first to come to the front and ends. The later instance writes no file. A host
// start does not end: it runs beside the first. The lock is the system's lock (flock) on the
// lock file, held through its descriptor while the program runs: a file left by a process that
// ended, or copied from another machine, holds nothing.
class EinzelInstanz : public QObject {
    Q_OBJECT
public:
    enum class Start {
        Erste,     // this is the first instance: it holds the lock and listens
        Andere,    // another instance runs (and, if asked to, has been asked to come to the front)
        Ungewiss,  // whether another runs cannot be told; the start goes on beside any other
    };

    // schluessel names the lock and the socket; the program uses StandardSchluessel().
    explicit EinzelInstanz(const QString& schluessel, QObject* parent = nullptr);
    ~EinzelInstanz() override;

    // "kelvor-" and the user (the user id on Unix).
    static QString StandardSchluessel();

    // andereAktivieren false: a running instance is not asked to come to the front.
    Start Starten(bool andereAktivieren = true);
    // After Ungewiss: tells the user why, naming the folder.
    void MeldeUngewiss() const;

signals:
    // A later instance asked this one to come to the front.
    void AktivierungAngefordert();

private:
    bool BitteAktivieren(const QString& name);
    void NeueVerbindung();

    QString m_schluessel;
    QString m_ordner;
    QString m_grund;
    int m_sperre = -1;  // the lock file's descriptor while this instance holds it
    QLocalServer* m_server = nullptr;
};
