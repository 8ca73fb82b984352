#pragma once
#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <QString>

#include <optional>

class QSocketNotifier;

// Only one instance of the program shows a window on a data folder (the project database and what
// lies beside it), whatever session started it. The one hold that decides it lies in a folder of
// the user's alone, "Kelvor.instanz" in his data folder, so that every session of the user finds
// the same one and no other account can open or lock what is in it. Where others may write the
// data folder (one shared with a group) they may rename the folder, never move it out nor change
// it: a later start asks a first of the user's in any folder of his alone there. Its file carries three locks of
// the open file, each on a byte:
// - the first instance, the one that shows a window and takes a later start's hand-over, holds
//   byte 0 alone while it runs;
// - every instance, a host start too, holds byte 1 shared while it runs, so that a start can tell
//   whether it is alone on the data;
// - the first holds byte 2 alone once it is past its start (listening for a hand-over where the
//   folder takes a socket) until it ends, so that a later start that cannot reach it does not wait.
// The first listens on a socket in the same folder; a later start asks it there to come to the
// front, waits for its answer and ends. A host start ends by itself: it never holds byte 0 and
// takes no hand-over, so a window start beside it becomes the first and shows its own window.
// What the file holds, and any file beside it, counts for nothing.
class EinzelInstanz : public QObject {
    Q_OBJECT
public:
    enum class Start {
        Erste,     // a window start: this is the first instance, it holds the hold and listens;
                   // a host start: no other instance runs on the data
        Andere,    // another instance runs (a window start: it has been asked to come to the
                   // front, unless NichtNachVorn)
        Ungewiss,  // whether another runs cannot be told; the start goes on beside any other
    };

    // datenordner: the folder that holds the project database (made when missing).
    explicit EinzelInstanz(const QString& datenordner, QObject* parent = nullptr);
    ~EinzelInstanz() override;

    // The hold's folder's name in the data folder. What lies under it and is not a folder of the
    // user's (a folder a run as root left, a link, a file) is set aside under a free name beside
    // it; a folder of his that others may open becomes his alone again.
    static QString Haltordner();

    // fenster false: a host start, which ends by itself. It takes no hold of a first and asks no
    // running instance to come to the front. Notes in zustand().NebenAndererInstanz whether
    // another instance may run beside this one: what ended runs left in the data folder is then
    // not cleared.
    Start Starten(bool fenster = true);
    // After Ungewiss: tells the user why, naming the folder.
    void MeldeUngewiss() const;
    // After Andere: true when the first instance could not be brought to the front (it has no
    // hand-over, is stopped, or does not answer).
    bool NichtNachVorn() const { return m_nichtNachVorn; }
    // Then tells the user that the program already runs, why it cannot come to the front, and
    // that this start ends.
    void MeldeNichtNachVorn() const;

signals:
    // A later instance asked this one to come to the front.
    void AktivierungAngefordert();

private:
    // What a running instance answered a start's question (Fragen).
    enum class Antwort {
        Vorn,        // it is the user's first and has come to the front (or, only asked whether
                     // one listens, it listens)
        Keiner,      // none of the user's listens there
        Voll,        // its queue is full for the moment
        Endet,       // it ended the connection unanswered: it ends
        Angehalten,  // it is stopped and reads nothing
        Stumm,       // it did not answer in time
    };
    Start Versuchen(bool fenster);
    // Opens the hold's folder and file for the data folder open as daten; false with m_grund.
    bool ÖffneHalt(int daten);
    // Asks the instance that listens in the hold's folder open as ordner at pfad to come to the
    // front (aktivieren), or only whether one of the user's listens.
    Antwort Fragen(int ordner, const QByteArray& pfad, bool aktivieren, const QDeadlineTimer& frist);
    // Beside no first on the hold (this start holds it or is a host start): asks a first of the
    // user's that listens all the same, in the hold's folder or in a folder of his alone in the
    // data folder open as daten.
    Antwort Nachfragen(int daten, bool aktivieren, const QDeadlineTimer& frist);
    // What the start comes to after that answer: Andere (NichtNachVorn with its reason where the
    // first cannot come to the front), nothing where it is to look at the hold again.
    std::optional<Start> Beantwortet(Antwort antwort);
    // Beside a first instance: asks it to come to the front once it listens, or says why not.
    // Nothing once it has ended (the hold is free again).
    std::optional<Start> Übergeben(const QDeadlineTimer& frist);
    void Lauschen();
    void NeueVerbindung();

    QString m_ordner;
    QString m_grund;
    bool m_nichtNachVorn = false;
    int m_halter = -1;  // the hold's folder
    QByteArray m_halterPfad;
    int m_halt = -1;    // the hold's file in it, with this instance's locks
    int m_lauscher = -1;
    QSocketNotifier* m_verbindungen = nullptr;
};
