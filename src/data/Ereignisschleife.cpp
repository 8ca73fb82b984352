/*
 * Runs pending Qt events at most once per 20 ms, timed by one static clock shared by every call in
 * the process.
 */
#include "data/Ereignisschleife.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace Ereignisschleife {

void yield()
{
    static QElapsedTimer uhr;
    if (uhr.isValid() && uhr.elapsed() < 20)
        return;
    // Restarting before processEvents means the 20 ms are counted from the start of each run, so
    // nested calls made from within processEvents return at once.
    uhr.start();
    QCoreApplication::processEvents();
}

}  // namespace Ereignisschleife
