/*
 * Prints Wert and zwei(), which gives 15 and 30 with the headers shown.
 */
#include <cstdio>
#include "wert.h"
int zwei();
int main() { std::printf("%d %d\n", Wert, zwei()); }
