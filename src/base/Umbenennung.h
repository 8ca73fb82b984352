#pragma once
#include <QString>

// Moving a file to a free name beside it (a database set aside, its companions moved with it):
// no content is replaced, so the checked writer's rules on the target do not apply; the call is
// the writer's rename from its table of system calls.

// Gives the file von the name nach; false with errno set.
bool BenenneUm(const QString& von, const QString& nach);

// Gives the entry von of the folder open as ordner the name nach beside it; false with errno set.
bool BenenneUmIn(int ordner, const char* von, const char* nach);
