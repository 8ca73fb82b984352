#include "wert.h"
int zwei() { return 2 * Wert; }
