#include "base/Datenpfade.h"

#include "base/AllgFunktionen.h"
#include "base/Eigendateien.h"
#include "base/Programmzustand.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder holding the shipped files has the article database in Daten/.
bool HältAuslieferung(const QString& ordner)
{
    return QFileInfo::exists(Datenbankdatei(ordner, QStringLiteral("Artikeld.db")));
}

QString systemgrund(int fehlernummer)
{
    return QString::fromLocal8Bit(std::strerror(fehlernummer));
}

// Empty when the path names a folder of this user, itself and not through a link, that no one
// else may write; else why not.
QString keinEigenerOrdner(const QString& pfad)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(pfad).constData(), &st) != 0)
        return systemgrund(errno);
    const int o = zustand().Sprachoffset;
    if (!S_ISDIR(st.st_mode))
        return LadeText(o + 3303);
    if (st.st_uid != ::geteuid())
        return LadeText(o + 3301);
    if (st.st_mode & (S_IWGRP | S_IWOTH))
        return LadeText(o + 3302);
    return {};
}

// Makes the folder and the folders above it that are missing, each with mode 0700: 0 when it is
// there (made now or before, of anyone), else the error of the step that failed.
int legeAn(const QString& pfad)
{
    const QByteArray p = QFile::encodeName(pfad);
    if (::mkdir(p.constData(), 0700) == 0 || errno == EEXIST)
        return 0;
    if (errno != ENOENT)
        return errno;
    const QString oben = QFileInfo(pfad).path();
    if (oben == pfad)
        return ENOENT;
    if (const int fehler = legeAn(oben))
        return fehler;
    return ::mkdir(p.constData(), 0700) == 0 || errno == EEXIST ? 0 : errno;
}

// The host's name as part of a file name: shared home folders give each host its own folder.
QString hostteil()
{
    QString name = QSysInfo::machineHostName();
    for (QChar& c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('-') && c != QLatin1Char('.'))
            c = QLatin1Char('_');
    return name;
}

// "kelvor-<host>" in the user's cache folder, made with mode 0700 when it is missing. False when
// there is none or it is no folder of the user's own: ordner is then the folder tried.
bool cacheordner(QString& ordner, QString& grund)
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (!QDir::isAbsolutePath(cache)) {
        ordner = cache;
        grund = systemgrund(ENOENT);
        return false;
    }
    ordner = QDir(cache).filePath(QStringLiteral("kelvor-") + hostteil());
    // A folder that was there already is taken only when it passes the same check as a new one.
    const int fehlernummer = legeAn(ordner);
    grund = fehlernummer != 0 ? systemgrund(fehlernummer) : keinEigenerOrdner(ordner);
    return grund.isEmpty();
}

}  // namespace

Datenpfade BestimmeDatenpfade(const QString& programmordner, const QString& benutzerordner)
{
    const QString installiert = InstallierteDateien(programmordner);
    if (!HältAuslieferung(programmordner) && HältAuslieferung(installiert))
        return {installiert, benutzerordner};
    const bool schreibbar = QFileInfo(programmordner).isWritable();
    return {programmordner, schreibbar ? programmordner : benutzerordner};
}

Datenpfade DatenpfadeDesProgramms()
{
    return BestimmeDatenpfade(QCoreApplication::applicationDirPath(),
                              QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString InstallierteDateien(const QString& programmordner)
{
    // KELVOR_INSTALLATION_RELATIV: the install's data folder seen from its program folder.
    return QDir::cleanPath(QDir(programmordner).filePath(QStringLiteral(KELVOR_INSTALLATION_RELATIV)));
}

QString Datenordner(const QString& pfad)
{
    return QDir(pfad).filePath(QStringLiteral("Daten"));
}

QString Datenbankdatei(const QString& pfad, const QString& name)
{
    return QDir(Datenordner(pfad)).filePath(name);
}

QString Artikeldatenbankpfad(const Datenpfade& pfade, const QString& name)
{
    const QString eigene = Datenbankdatei(pfade.Daten, name);
    return QFileInfo::exists(eigene) ? eigene : Datenbankdatei(pfade.Installation, name);
}

bool EigenerOrdner(QString& ordner, QString& grund)
{
    const QString laufzeit = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(laufzeit) && keinEigenerOrdner(laufzeit).isEmpty()) {
        ordner = QDir::cleanPath(laufzeit);
        grund.clear();
        return true;
    }
    return cacheordner(ordner, grund);
}

bool Arbeitsordner(QString& ordner, QString& grund)
{
    QString oben = zustand().TempOrdner;
    if (oben.isEmpty() && !cacheordner(oben, grund)) {
        ordner = oben;
        return false;
    }
    ordner = QDir(oben).filePath(QStringLiteral("Arbeitsdateien"));
    const QByteArray pfad = QFile::encodeName(ordner);
    const bool neu = ::mkdir(pfad.constData(), 0700) == 0;
    if (!neu && errno != EEXIST) {
        grund = systemgrund(errno);
        return false;
    }
    grund = keinEigenerOrdner(ordner);
    if (!grund.isEmpty())
        return false;
    const QString marke = QDir(ordner).filePath(Eigendateien::Ordnermarkenname);
    if (Eigendateien::Markiert(marke, ordner))
        return true;
    // A folder of the user's that the program did not mark is its own only while it is empty.
    if (!neu && !QDir(ordner).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        grund = LadeText(zustand().Sprachoffset + 3770);
        return false;
    }
    return Eigendateien::Markieren(marke, ordner, QByteArrayLiteral("Arbeitsdateien"), &grund);
}
