/*
 * Hands an empty lambda to Prüfnähte::beimWarten.setzen when start runs.
 */
#include "base/Pruefnaehte.h"

void start()
{
    // still is a local, so its result lives only until start returns.
    const auto still = Prüfnähte::beimWarten.setzen([] {});
}
