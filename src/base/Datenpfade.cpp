#include "base/Datenpfade.h"

#include "base/AllgFunktionen.h"
#include "base/Eigendateien.h"
#include "base/Programmzustand.h"
#include "base/Vorhandensein.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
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

// Empty when st is a folder of this user that no one else may write; else why not.
QString keinEigenerOrdner(const struct stat& st)
{
    const int o = zustand().Sprachoffset;
    if (!S_ISDIR(st.st_mode))
        return LadeText(o + 3303);
    if (st.st_uid != ::geteuid())
        return LadeText(o + 3301);
    if (st.st_mode & (S_IWGRP | S_IWOTH))
        return LadeText(o + 3302);
    return {};
}

// The same for the path, itself and not through a link.
QString keinEigenerOrdner(const QString& pfad)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(pfad).constData(), &st) != 0)
        return systemgrund(errno);
    return keinEigenerOrdner(st);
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

constexpr int MaxArbeitsordner = 100;

// Takes pfad as the work folder: made with mode 0700 when missing; a folder of this user's,
// not a link, that no one else may write (asked of the folder itself, on one descriptor), with
// the program's mark, which a folder without one gets. Empty when it is taken (kennung then
// holds its mark's token); else why it is not the program's, or, in grund, the system's refusal.
QString nimmArbeitsordner(const QString& pfad, QString& grund, QByteArray* kennung)
{
    grund.clear();
    const QByteArray p = QFile::encodeName(pfad);
    if (::mkdir(p.constData(), 0700) != 0 && errno != EEXIST) {
        grund = Arbeitsgrund(errno);
        return grund;
    }
    const int fd = ::open(p.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOTDIR || errno == ELOOP ? LadeText(zustand().Sprachoffset + 3303) : systemgrund(errno);
    struct stat st {};
    const QString warum = ::fstat(fd, &st) != 0 ? systemgrund(errno) : keinEigenerOrdner(st);
    ::close(fd);
    if (!warum.isEmpty())
        return warum;
    const QString marke = QDir(pfad).filePath(Eigendateien::Ordnermarkenname);
    std::optional<Eigendateien::Marke> m = Eigendateien::Gelesen(marke, pfad);
    // Nothing at the mark's name, or a mark of the program's it cannot read any more (an earlier
    // version's): the folder gets a mark with a token of its own. What lies in it without that
    // token in its name is not claimed.
    if (!m && (!LiegtDa(marke) || Eigendateien::IstMarke(marke))) {
        m = Eigendateien::Markieren(marke, pfad, QByteArrayLiteral("Arbeitsdateien"), &grund);
        if (!m)
            return grund;
    }
    if (!m)
        return FormatText(LadeText(zustand().Sprachoffset + 3770), QDir::toNativeSeparators(marke));
    if (kennung)
        *kennung = m->kennung;
    return {};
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

bool Arbeitsordner(QString& ordner, QString& grund, QByteArray* kennung)
{
    QString oben = zustand().TempOrdner;
    if (oben.isEmpty() && !cacheordner(oben, grund)) {
        ordner = oben;
        return false;
    }
    // A folder whose claim cannot be proved (not a folder of the user's alone, something else at
    // its mark's name) is left as it is, and the next name taken.
    QString ersterGrund;
    for (int n = 1; n <= MaxArbeitsordner; ++n) {
        const QString name = QStringLiteral("Arbeitsdateien") + (n == 1 ? QString() : QStringLiteral("-%1").arg(n));
        const QString pfad = QDir(oben).filePath(name);
        if (n == 1)
            ordner = pfad;
        const QString warum = nimmArbeitsordner(pfad, grund, kennung);
        if (warum.isEmpty() && grund.isEmpty()) {
            ordner = pfad;
            return true;
        }
        // The system's refusal (no room, no right) holds for the next name as well.
        if (!grund.isEmpty()) {
            ordner = pfad;
            return false;
        }
        if (ersterGrund.isEmpty())
            ersterGrund = warum;
    }
    grund = FormatText(LadeText(zustand().Sprachoffset + 3775), ersterGrund);
    return false;
}

QString MitAbhilfe(const QString& grund, int fehlernummer)
{
    int abhilfe = 0;
    switch (fehlernummer) {
    case ENOSPC:
    case EDQUOT: abhilfe = 3776; break;
    case EACCES:
    case EPERM:
    case EROFS: abhilfe = 3777; break;
    default: return grund;
    }
    return grund + QStringLiteral("\\n") + LadeText(zustand().Sprachoffset + abhilfe);
}

QString Arbeitsgrund(int fehlernummer)
{
    return MitAbhilfe(systemgrund(fehlernummer), fehlernummer);
}
