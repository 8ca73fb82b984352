#pragma once
#include <QString>

// The shared lock that SQLite takes before it decides whether a journal is hot, held while the
// object lives: meanwhile no connection can roll the journal back or commit. The journal is hot
// when, holding it, no other connection holds the reserved lock (no writer is alive), as SQLite
// decides it. A lock of the open file itself (not of the process), so that it is this object's
// alone; nothing is written, and nothing waits for a lock. Only a lock another connection holds
// means a live writer; when the file cannot be opened or locked, fehler() says why.
// Closing its handle drops the locks SQLite holds on the file for this process: not for a file
// a connection of this program has open.
class Journalsperre {
public:
    explicit Journalsperre(const QString& pfad);
    ~Journalsperre();
    Journalsperre(const Journalsperre&) = delete;
    Journalsperre& operator=(const Journalsperre&) = delete;
    // No other connection writes: a journal beside the file is hot.
    bool heiß() const { return m_heiß; }
    // Another connection holds the reserved lock or more: a writer is alive.
    bool schreiberLebt() const { return !m_heiß && m_fehler.isEmpty(); }
    const QString& fehler() const { return m_fehler; }

private:
    int m_fd;
    bool m_heiß = false;
    QString m_fehler;
};
