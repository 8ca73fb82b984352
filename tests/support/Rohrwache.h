#pragma once
#include <QByteArray>
#include <QString>

#include <sys/types.h>

// Watches a FIFO while the test runs work that must never wait on it, in this process or in a
// child (ImKind). When a thread of theirs waits to open a FIFO (a blocking open waits for the
// other end), the watch opens the writer end of this one, so that the wait ends at once, and
// notes it: the test fails then, instead of hanging until its time runs out. The watch is a
// process of its own.
class Rohrwache {
public:
    explicit Rohrwache(const QString& fifo);
    ~Rohrwache();
    Rohrwache(const Rohrwache&) = delete;
    Rohrwache& operator=(const Rohrwache&) = delete;

    // Ends the watch: whether a thread waited on the FIFO.
    bool gewartet() const;

private:
    void beenden() const;

    mutable pid_t m_pid = -1;
    int m_ende = -1;
    int m_bericht = -1;
    mutable bool m_gewartet = false;
};
