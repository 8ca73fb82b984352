#pragma once

// A wall-clock limit in a test only guards against a hang (a window that never comes, a child
// that waits for ever): far above what the work needs on a small or busy machine, and below
// ctest's own limit, so that the test names what hung. A bound on the work itself counts
// processor time (ImKind) or the program's own work budget.
constexpr int HängerMs = 20 * 60 * 1000;
