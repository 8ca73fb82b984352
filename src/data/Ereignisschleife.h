#pragma once

// Lets the event queue run during long work on the project database (repaint, cancel buttons).
namespace Ereignisschleife {
// At most every 20 ms, so that long runs do not spend their time there.
void yield();
}
