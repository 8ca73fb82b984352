#pragma once
#include <QByteArray>
#include <QString>

#include <atomic>
#include <thread>

// Watches a FIFO while the test runs work that must never wait on it, in this process or in a
// child (ImKind). When a thread of theirs waits to open a FIFO (a blocking open waits for the
// other end), the watch opens the writer end of this one, so that the wait ends at once, and
// notes it: the test fails then, instead of hanging until its time runs out.
class Rohrwache {
public:
    explicit Rohrwache(const QString& fifo);
    ~Rohrwache();
    Rohrwache(const Rohrwache&) = delete;
    Rohrwache& operator=(const Rohrwache&) = delete;

    // A thread waited on the FIFO.
    bool gewartet() const { return m_gewartet.load(); }

private:
    std::atomic<bool> m_gewartet{false};
    std::atomic<bool> m_ende{false};
    std::thread m_wache;
};
