#pragma once
#include <QString>

// What the tests mount (a home's disk through a loop device, a small tmpfs, a read-only bind
// mount) lives in a mount namespace of the test program's own, whose mounts propagate nowhere.
// A namespace another process makes meanwhile (a sandbox, a service's private temporary folder,
// a test that runs its steps under unshare -m) copies the namespace it was made from, never this
// one, so an unmount here lets go of the file system for good: a disk mounted again afterwards
// sees every write made before.
//
// Entered first thing in main, while the program has one thread: unshare() moves only the thread
// that calls it, and a thread started later takes the namespace of the one that starts it. A
// program that cannot enter it (not root, threads already running, no unshare) mounts nothing.
void EigenenEinhängeraumBetreten();

// Empty while the program is in its own mount namespace; otherwise why a test may not mount
// here, for its skip.
const QString& EinhängenVerwehrt();

// The mount namespace the program was started in, as a path a child process may name
// (nsenter --mount=...): where a foreign namespace is made from.
QString Ausgangsraum();
