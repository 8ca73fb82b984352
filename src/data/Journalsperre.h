#pragma once
#include <QString>

// The shared lock that SQLite takes before it decides whether a journal is hot, held while the
// object lives: meanwhile no connection can roll the journal back or commit. The journal is hot
// when, holding it, no other connection holds the reserved lock (no writer is alive), as SQLite
// decides it. A lock of the open file itself (not of the process), so that it is this object's
// alone; nothing is written, and nothing waits for a lock. Only a lock another connection holds
// as a writer (a write lock on a lock byte) means a live writer; a read lock where no writer
// takes one (the pending or reserved byte) or a reader's hold on the shared range is another
// program's or account's hold that keeps the journal from being played back until it lets go
// (SQLite itself would take it for a writer's and read the torn file, or fail as busy). When the
// file cannot be opened or locked, fehler() says why.
// Closing its handle drops the locks SQLite holds on the file for this process: not for a file
// a connection of this program has open.
class Journalsperre {
public:
    explicit Journalsperre(const QString& pfad);
    ~Journalsperre();
    Journalsperre(const Journalsperre&) = delete;
    Journalsperre& operator=(const Journalsperre&) = delete;
    // No other connection writes or holds the file: a journal beside it is hot and can be played back.
    bool heiß() const { return m_heiß; }
    // Another process holds the file without writing: a journal waits until it lets go.
    bool gehalten() const { return m_gehalten; }
    // Another connection holds the reserved lock or more: a writer is alive.
    bool schreiberLebt() const { return !m_heiß && !m_gehalten && m_fehler.isEmpty(); }
    const QString& fehler() const { return m_fehler; }

private:
    int m_fd;
    bool m_heiß = false;
    bool m_gehalten = false;
    QString m_fehler;
};
