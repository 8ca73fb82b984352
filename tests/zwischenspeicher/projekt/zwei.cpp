/*
 * zwei() returns Faktor times Wert: 2 * 15 = 30.
 */
#include "faktor.h"
#include "wert.h"
int zwei() { return Faktor * Wert; }
