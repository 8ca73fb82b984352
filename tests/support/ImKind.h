#pragma once
#include <QByteArray>

#include <functional>
#include <sys/types.h>
#include <optional>

// The limits of a run in a child process: the processor time it may use (its own and that of its
// ended children, so a busy machine does not shorten it), and how far it may grow above this
// process. A child that waits for ever is ended only by the hang guard, far above any run's need.
struct Kindgrenzen {
    int prozessorMs = 120000;
    long mehrKb = 1024 * 1024;
    int hängerMs = 20 * 60 * 1000;
};

// How a run in a child process went.
struct Kindlauf {
    bool beendet = false;   // ended by itself, with status 0
    bool gestoppt = false;  // ended by the test: too much processor time, hung, or (zuGroß) too large
    bool zuGroß = false;
    bool hing = false;      // ended by the hang guard
    QByteArray antwort;     // what the work returned, when it ended by itself
    double sekunden = 0;    // on the clock
    double prozessorSekunden = 0;
    long maxRssKb = 0;      // the child's peak
    long elternKb = 0;      // this process's resident memory when the child began
};

// Runs arbeit in a child process, which has this process's state and files, and ends it when it
// uses too much processor time or grows too large. For work that must never block on a pipe, read a device
// without end or grow without bound. nebenher, when given, runs in this process between looks at
// the child (this process's events, which the child's work may wait for).
Kindlauf ImKindLauf(const std::function<QByteArray()>& arbeit, Kindgrenzen grenzen = {},
                    const std::function<void()>& nebenher = {});

// The same, only the answer: nothing when the child did not end by itself.
std::optional<QByteArray> ImKind(const std::function<QByteArray()>& arbeit, int prozessorMs = 120000);

// Another process that takes something (opens a file, holds the database) and keeps it until the
// object ends; hält() is true once nehmen has succeeded there. danach runs there once nehmen has
// been answered, while this process goes on; then, with ereignisse, it handles its events until
// it ends (a program instance there answers the starts that ask it).
class HaltenImKind {
public:
    explicit HaltenImKind(const std::function<bool()>& nehmen, const std::function<void()>& danach = {},
                          bool ereignisse = false);
    ~HaltenImKind();
    HaltenImKind(const HaltenImKind&) = delete;
    HaltenImKind& operator=(const HaltenImKind&) = delete;
    bool hält() const { return m_hält; }

private:
    pid_t m_pid = -1;
    int m_ende = -1;
    bool m_hält = false;
};
