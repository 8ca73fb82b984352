#pragma once
// The system calls the checked writer makes, in one table a test can replace.
#include <functional>
#include <sys/types.h>

// Tests replace single calls to make them fail (EIO, ENOSPC) at each step; a default-constructed
// set calls the system.
struct Dateiaufrufe {
    std::function<int(int ordner, const char* name, int flags, mode_t modus)> öffnen;  // openat
    std::function<ssize_t(int fd, const void* daten, size_t n)> schreiben;
    std::function<int(int fd)> datensync;  // fdatasync of the file
    std::function<int(int fd)> ordnersync; // fsync of the folder after the rename
    std::function<int(int fd)> schließen;
    std::function<int(int vonOrdner, const char* von, int nachOrdner, const char* nach)> umbenennen;  // renameat
    Dateiaufrufe();
};
