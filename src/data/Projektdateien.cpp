#include "data/Projektdateien.h"

#include "data/DbVerbindung.h"
#include "data/Kennwort.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include "base/Programmzustand.h"

namespace {

QString daneben(const QString& datenbank, const QString& name)
{
    return QFileInfo(datenbank).dir().filePath(name);
}

QString mitEndung(const QFileInfo& f, const QString& zusatz)
{
    const QString endung = f.suffix();
    return f.completeBaseName() + zusatz + (endung.isEmpty() ? QString() : QLatin1Char('.') + endung);
}

}  // namespace

namespace Projektdateien {

QString KomprimierteKopie(const QString& datenbank)
{
    return daneben(datenbank, mitEndung(QFileInfo(datenbank), QStringLiteral("T10")));
}

QString Konvertierungsdatei(const QString& datenbank)
{
    return daneben(datenbank, QFileInfo(datenbank).completeBaseName() + QStringLiteral(".$$$"));
}

QString Sicherheitskopie(const QString& datenbank)
{
    return daneben(datenbank, mitEndung(QFileInfo(datenbank), QStringLiteral("Alt")));
}

bool Schreibbar(const QString& datenbank, QString* grund)
{
    QString fehler;
    const std::shared_ptr<DbVerbindung> v = DbVerbindung::Öffnen(datenbank, Kennwort::Projektdatenbank, &fehler);
    const bool ok = v && v->Schreibbar(&fehler);
    if (!ok && grund)
        *grund = fehler;
    return ok;
}

bool IstProjektdatenbank(const QString& pfad)
{
    const QString db = zustand().Projekt_Data_Source;
    struct stat datei {};
    struct stat datenbank {};
    return !pfad.isEmpty() && !db.isEmpty() && ::stat(QFile::encodeName(pfad).constData(), &datei) == 0
           && ::stat(QFile::encodeName(db).constData(), &datenbank) == 0 && datei.st_dev == datenbank.st_dev
           && datei.st_ino == datenbank.st_ino;
}

}  // namespace Projektdateien
