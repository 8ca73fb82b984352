#pragma once
#include <QStringList>

// The disk space that deleting files would give back.
namespace Eigendateien {

// The bytes that deleting the files would free: the blocks of those that have no other link.
qint64 Freiwerdend(const QStringList& dateien);

}  // namespace Eigendateien
