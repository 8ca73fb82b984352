/*
 * Finds the checkout and the build folder once per process and builds test paths from them. The
 * first call of any path function runs finde() through ordner(), and the static there keeps the
 * pair for every later call. If no CMakeCache.txt is found, the process is aborted.
 */
#include "support/Testpfade.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

namespace {

struct Ordner {
    QString quellen;
    QString bau;
};

// Up from the test program to the build folder; the checkout as CMake noted it there.
Ordner finde()
{
    // /proc/self/exe resolves to the test binary itself, so the search starts in its folder
    // whatever the working directory is.
    QDir dir = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).dir();
    do {
        QFile cache(dir.filePath(QStringLiteral("CMakeCache.txt")));
        if (cache.open(QIODevice::ReadOnly)) {
            for (const QByteArray& zeile : cache.readAll().split('\n'))
                if (zeile.startsWith("CMAKE_HOME_DIRECTORY:INTERNAL="))
                    return {QFile::decodeName(zeile.mid(zeile.indexOf('=') + 1).trimmed()), dir.absolutePath()};
        }
    } while (dir.cdUp());
    std::fputs("FEHLER: no CMakeCache.txt above the test program\n", stderr);
    std::abort();
}

const Ordner& ordner()
{
    static const Ordner o = finde();
    return o;
}

}  // namespace

QString Quellpfad(const QString& relativ)
{
    // relativ is appended without a separator, so it must begin with a slash.
    return ordner().quellen + relativ;
}

QString ArtikelDbPfad()
{
    return ordner().bau + QStringLiteral("/Daten/Artikeld.db");
}

QString SymbolPfad()
{
    return ordner().bau + QStringLiteral("/Kelvor.ico");
}

QString Ansichtsordner()
{
    const QString pfad = qEnvironmentVariableIsSet("KELVOR_BILDER") ? qEnvironmentVariable("KELVOR_BILDER")
                                                                     : ordner().bau + QStringLiteral("/Ansicht");
    QDir().mkpath(pfad);
    return pfad;
}
