#pragma once
#include <QStringList>

// Which files a process has open, found through /proc.
namespace Eigendateien {

// Those of the files that a process has open (a descriptor in /proc/*/fd that leads to the same
// file, under whatever name). Processes this user may not look into are not seen: they cannot
// reach the program's own folders. All of the files when /proc cannot be read.
QStringList Geöffnet(const QStringList& dateien);

}  // namespace Eigendateien
