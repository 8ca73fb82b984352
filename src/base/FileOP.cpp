/*
 * Adds error numbers to the temporary-name and copy helpers. GetTempName asks GetTempDateiname for
 * a new random file, and Save checks that the source exists before copying it through
 * KopiereDatei.
 */
#include "base/FileOP.h"

#include "base/Dateischreiber.h"
#include "base/ModResFiles.h"

#include <QFile>

#include <cerrno>
#include <cstring>

QString FileOP::GetTempName(QString* grund)
{
    QString name;
    return GetTempDateiname(QString(), QStringLiteral("$$"), 0, name, grund) ? name : QString();
}

long FileOP::Save(const QString& quelle, const QString& Ziel, bool /*anzeige*/, QString* grund)
{
    if (!QFile::exists(quelle)) {
        if (grund)
            *grund = QString::fromLocal8Bit(std::strerror(ENOENT));
        return QuelleFehlt;
    }
    // KopiereDatei sets this when the failure came from reading the source, which picks error 30
    // over 29.
    bool beimLesen = false;
    if (KopiereDatei(quelle, Ziel, grund, &beimLesen))
        return 0;
    return beimLesen ? QuelleNichtLesbar : KopieFehlgeschlagen;
}
