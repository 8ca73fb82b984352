#pragma once
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include <unistd.h>

#include "base/Datenpfade.h"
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

// Puts a file under every name the program's folder of this host may take in the temporary folder
// tmp ("kelvor-<uid>-<host>", "kelvor-<uid>-<host>-2", ...), so that none is left there. False
// when one cannot be made.
inline bool BelegeTempnamen(const QString& tmp)
{
    const QString name = QStringLiteral("kelvor-%1-%2").arg(::geteuid()).arg(QSysInfo::machineHostName());
    for (int n = 1; n <= MaxFrischnamen; ++n)
        if (!QFile(QDir(tmp).filePath(n == 1 ? name : name + QStringLiteral("-%1").arg(n))).open(QIODevice::WriteOnly))
            return false;
    return true;
}
