/*
 * Fills the call table with lambdas that pass their arguments straight to openat, write,
 * fdatasync, fsync, close and renameat, so a default-constructed set calls the system and returns
 * its results and errno unchanged.
 */
#include "base/Dateiaufrufe.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

Dateiaufrufe::Dateiaufrufe()
    : öffnen([](int ordner, const char* name, int flags, mode_t modus) { return ::openat(ordner, name, flags, modus); }),
      schreiben([](int fd, const void* daten, size_t n) { return ::write(fd, daten, n); }),
      datensync([](int fd) { return ::fdatasync(fd); }),
      ordnersync([](int fd) { return ::fsync(fd); }),
      schließen([](int fd) { return ::close(fd); }),
      umbenennen([](int vonOrdner, const char* von, int nachOrdner, const char* nach) {
          return ::renameat(vonOrdner, von, nachOrdner, nach);
      })
{
}
