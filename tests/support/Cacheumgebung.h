#pragma once
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include "base/Programmzustand.h"
#include "support/Umgebungsvariablen.h"

// A user's cache folder of its own and a temporary folder, with no runtime folder, while the
// object lives: the program's folder of this host lies in the cache folder.
struct Cacheumgebung {
    QTemporaryDir t;
    Umgebungsvariablen umgebung{{"XDG_RUNTIME_DIR", std::nullopt},
                                {"XDG_CACHE_HOME", QFile::encodeName(t.filePath(QStringLiteral("cache")))},
                                {"TMPDIR", QFile::encodeName(t.filePath(QStringLiteral("tmp")))}};
    Cacheumgebung()
    {
        QDir().mkpath(t.filePath(QStringLiteral("tmp")));
        zustand().TempOrdner.clear();
    }
    // The program's folder of this host, as the program names it.
    QString programm() const { return t.filePath(QStringLiteral("cache/kelvor-")) + QSysInfo::machineHostName(); }
};
