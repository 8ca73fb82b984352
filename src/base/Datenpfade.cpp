#include "base/Datenpfade.h"

#include "base/AllgFunktionen.h"
#include "base/Eigendateien.h"
#include "base/Programmzustand.h"
#include "base/Vorhandensein.h"
#include "base/Zugriffsrechte.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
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

}  // namespace

QString KeinEigenerOrdner(const struct stat& st)
{
    const int o = zustand().Sprachoffset;
    switch (EigenerOrdnerBefund(st)) {
    case Ordnerbefund::Eigen: return {};
    case Ordnerbefund::KeinOrdner: return LadeText(o + 3303);
    case Ordnerbefund::Fremd: return LadeText(o + 3301);
    case Ordnerbefund::Offen: return LadeText(o + 3302);
    }
    return {};
}

namespace {

// The same for the path, itself and not through a link.
QString keinEigenerOrdner(const QString& pfad)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(pfad).constData(), &st) != 0)
        return systemgrund(errno);
    return KeinEigenerOrdner(st);
}

}  // namespace

QString WegOffen(const QString& pfad)
{
    QStringList wege{QDir::cleanPath(pfad)};
    if (char* echt = ::realpath(QFile::encodeName(pfad).constData(), nullptr)) {
        wege << QFile::decodeName(echt);
        std::free(echt);
    }
    const int o = zustand().Sprachoffset;
    for (const QString& weg : std::as_const(wege))
        for (QString ordner = weg;; ordner = QFileInfo(ordner).path()) {
            struct stat st {};
            if (::stat(QFile::encodeName(ordner).constData(), &st) == 0 && S_ISDIR(st.st_mode)) {
                if (st.st_uid != 0 && st.st_uid != Dateinutzer())
                    return FormatText(LadeText(o + 3911), QDir::toNativeSeparators(ordner));
                if ((!SchreibtNurDateinutzer(st.st_gid, st.st_mode)
                     || ListeLässtSchreiben(QFile::encodeName(ordner).constData(), st.st_mode))
                    && !(st.st_mode & S_ISVTX))
                    return FormatText(LadeText(o + 3910), QDir::toNativeSeparators(ordner));
            }
            if (QFileInfo(ordner).path() == ordner)
                break;
        }
    return {};
}

namespace {

// Makes the folder and the folders above it that are missing, each with that mode (0700 unless
// told): 0 when it is there (made now or before, of anyone), else the error of the step that failed.
int legeAn(const QString& pfad, mode_t modus = 0700)
{
    const QByteArray p = QFile::encodeName(pfad);
    if (::mkdir(p.constData(), modus) == 0 || errno == EEXIST)
        return 0;
    if (errno != ENOENT)
        return errno;
    const QString oben = QFileInfo(pfad).path();
    if (oben == pfad)
        return ENOENT;
    if (const int fehler = legeAn(oben, modus))
        return fehler;
    return ::mkdir(p.constData(), modus) == 0 || errno == EEXIST ? 0 : errno;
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

enum class Befund {
    Genommen,   // the program's own, safe and writable
    Fremd,      // something that cannot be proved the program's: left alone, the next name taken
    Verweigert  // the folder above refuses a new folder (no right, no room): grund says why
};

// The rule for every folder the program makes for itself (see Datenpfade.h): pfad is made with
// mode 0700 when missing; it is taken only when it is a folder, not a link, of this user that no
// one else may write and this user can (asked of the folder itself, on one descriptor), and it
// carries the program's mark, which a folder without one gets. kennung then holds the mark's
// token. What lies in it without that token in its name is not claimed.
Befund nimmOrdner(const QString& pfad, const QByteArray& zweck, QString& grund, QByteArray* kennung)
{
    grund.clear();
    const QByteArray p = QFile::encodeName(pfad);
    if (::mkdir(p.constData(), 0700) != 0 && errno != EEXIST) {
        grund = Arbeitsgrund(errno);
        return Befund::Verweigert;
    }
    const int fd = ::open(p.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        grund = errno == ENOTDIR || errno == ELOOP ? LadeText(zustand().Sprachoffset + 3303) : systemgrund(errno);
        return Befund::Fremd;
    }
    struct stat st {};
    grund = ::fstat(fd, &st) != 0 ? systemgrund(errno) : KeinEigenerOrdner(st);
    // An access list may let others write where the group bits seem the user's.
    if (grund.isEmpty() && ListeLässtSchreiben(p.constData(), st.st_mode))
        grund = LadeText(zustand().Sprachoffset + 3302);
    // A folder of the user's that cannot be written (a read-only mount, mode 0500) holds no work.
    if (grund.isEmpty() && !DarfZugreifen(fd, ".", W_OK | X_OK))
        grund = systemgrund(errno);
    ::close(fd);
    if (!grund.isEmpty())
        return Befund::Fremd;
    const QString marke = QDir(pfad).filePath(Eigendateien::Ordnermarkenname);
    std::optional<Eigendateien::Marke> m = Eigendateien::Gelesen(marke, pfad);
    // Nothing at the mark's name, or a mark of the program's it cannot read any more (an earlier
    // version's): the folder gets a mark with a token of its own. A mark with a second name (a
    // hard-link snapshot of the home) is no proof: that folder is left alone.
    if (!m && (!LiegtDa(marke) || Eigendateien::IstMarke(marke))) {
        m = Eigendateien::Markieren(marke, pfad, zweck, &grund);
        if (!m)
            return Befund::Verweigert;
    }
    if (!m) {
        grund = FormatText(LadeText(zustand().Sprachoffset + 3770), QDir::toNativeSeparators(marke));
        return Befund::Fremd;
    }
    if (kennung)
        *kennung = m->kennung;
    return Befund::Genommen;
}

// The first folder of the fresh names of name in oben that nimmOrdner takes. False when the
// folder above refuses, or no name is left: ordner is then the first name tried and grund says why.
// oben is a copy: a caller may pass the folder it gets ordner in.
bool eigenerUnterordner(const QString oben, const QString& name, const QByteArray& zweck, QString& ordner,
                        QString& grund, QByteArray* kennung)
{
    QString ersterGrund;
    for (int n = 1; n <= MaxFrischnamen; ++n) {
        const QString pfad = QDir(oben).filePath(Frischname(name, n));
        if (n == 1)
            ordner = pfad;
        switch (nimmOrdner(pfad, zweck, grund, kennung)) {
        case Befund::Genommen:
            ordner = pfad;
            return true;
        case Befund::Verweigert:
            // The system's refusal (no room, no right) holds for the next name as well.
            ordner = pfad;
            return false;
        case Befund::Fremd:
            if (ersterGrund.isEmpty())
                ersterGrund = grund;
            break;
        }
    }
    grund = FormatText(LadeText(zustand().Sprachoffset + 3775), name, name, ersterGrund);
    return false;
}

// The folder of the user's alone that the system gives it (the runtime folder), when this user
// can write it; empty when there is none.
QString laufzeitordner()
{
    const QString laufzeit = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return QDir::isAbsolutePath(laufzeit) && keinEigenerOrdner(laufzeit).isEmpty() && WegOffen(laufzeit).isEmpty()
                   && DarfZugreifen(AT_FDCWD, QFile::encodeName(laufzeit).constData(), W_OK | X_OK)
               ? QDir::cleanPath(laufzeit)
               : QString();
}

// Where the program's folder of this host may lie, in order, with its name there.
QList<std::pair<QString, QString>> programmorte()
{
    const QString name = QStringLiteral("kelvor-") + hostteil();
    QList<std::pair<QString, QString>> orte;
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (QDir::isAbsolutePath(cache))
        orte.append({QDir::cleanPath(cache), name});
    if (const QString laufzeit = laufzeitordner(); !laufzeit.isEmpty())
        orte.append({laufzeit, name});
    if (const QString heim = qEnvironmentVariable("HOME"); QDir::isAbsolutePath(heim))
        orte.append({QDir::cleanPath(heim), u'.' + name});
    const QString temp = QDir::tempPath();
    orte.append({QDir::isAbsolutePath(temp) ? QDir::cleanPath(temp) : QStringLiteral("/tmp"),
                 QStringLiteral("kelvor-%1-").arg(Dateinutzer()) + hostteil()});
    return orte;
}

// The program's folder of this host, with (arbeit) its work folder in it: the first place of
// programmorte() where the rule takes both. False when none does: ordner and grund then name the
// first place tried and why it was not taken.
bool programmordner(QString& ordner, QString& grund, bool arbeit, QByteArray* kennung)
{
    QString ersterOrdner, ersterGrund;
    const auto orte = programmorte();
    for (qsizetype i = 0; i < orte.size(); ++i) {
        const auto& [oben, name] = orte[i];
        // The user's cache folder is made when missing; the other places are there or not.
        if (const int fehlernummer = i == 0 ? legeAn(oben) : 0) {
            ordner = QDir(oben).filePath(name);
            grund = Arbeitsgrund(fehlernummer);
        } else if (const QString offen = WegOffen(oben); !offen.isEmpty()) {
            ordner = QDir(oben).filePath(name);
            grund = offen;
        } else if (eigenerUnterordner(oben, name, QByteArrayLiteral("Programmordner"), ordner, grund, nullptr)
                   && (!arbeit
                       || eigenerUnterordner(ordner, QStringLiteral("Arbeitsdateien"), QByteArrayLiteral("Arbeitsdateien"),
                                             ordner, grund, kennung))) {
            return true;
        }
        if (ersterOrdner.isEmpty()) {
            ersterOrdner = ordner;
            ersterGrund = grund;
        }
    }
    ordner = ersterOrdner;
    grund = ersterGrund + QStringLiteral("\\n") + LadeText(zustand().Sprachoffset + 3900);
    return false;
}

}  // namespace

Datenpfade BestimmeDatenpfade(const QString& programmordner, const QString& benutzerordner)
{
    const QString installiert = InstallierteDateien(programmordner);
    // With HOME "/" the platform names the user's folder "//.local/share/Kelvor".
    const QString benutzer = benutzerordner.isEmpty() ? benutzerordner : QDir::cleanPath(benutzerordner);
    if (!HältAuslieferung(programmordner) && HältAuslieferung(installiert))
        return {installiert, benutzer};
    const bool schreibbar = QFileInfo(programmordner).isWritable();
    return {programmordner, schreibbar ? programmordner : benutzer};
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

bool LegeDatenordnerAn(const QString& ordner, QString& grund)
{
    int fehlernummer = legeAn(ordner);
    struct stat st {};
    if (fehlernummer == 0 && ::stat(QFile::encodeName(ordner).constData(), &st) != 0)
        fehlernummer = errno;
    else if (fehlernummer == 0 && !S_ISDIR(st.st_mode))
        fehlernummer = ENOTDIR;
    if (fehlernummer == 0) {
        grund.clear();
        return true;
    }
    const int o = zustand().Sprachoffset;
    // Without a home folder the platform seeks the user's data below "/" or a folder not there.
    const QString heim = qEnvironmentVariable("HOME");
    const bool ohneHeim = !QDir::isAbsolutePath(heim) || QDir::cleanPath(heim) == QStringLiteral("/") || !QFileInfo(heim).isDir();
    const QString abhilfe = !qEnvironmentVariableIsSet("HOME") ? LadeText(o + 3928)
                            : ohneHeim ? FormatText(LadeText(o + 3926), heim)
                            : fehlernummer == ENOSPC || fehlernummer == EDQUOT ? LadeText(o + 3776)
                                                                              : LadeText(o + 3927);
    grund = FormatText(LadeText(o + 3925), QDir::toNativeSeparators(ordner), systemgrund(fehlernummer))
            + QStringLiteral("\\n\\n") + abhilfe;
    return false;
}

namespace {

// Whether st is the user's and no other account may write it: what an older version made, not a
// folder shared on purpose (or shown so by a mount). Write for the user's private group is his.
bool nurVomBenutzerGeschrieben(const struct stat& st)
{
    return st.st_uid == Dateinutzer() && SchreibtNurDateinutzer(st.st_gid, st.st_mode);
}

// Takes the rights of group and others from the user's files in the folder open as ordner at
// pfad, and from the folders in it that carry the program's mark (the journal copies) and no one
// else writes, with their files; a folder of the user's own in it is left as it is. Nothing is
// opened but the folders: a file a connection holds keeps its locks.
void nimmFremdeRechte(int ordner, const QString& pfad, bool unterordner)
{
    DIR* liste = ::fdopendir(::dup(ordner));
    if (!liste)
        return;
    while (const dirent* eintrag = ::readdir(liste)) {
        const char* name = eintrag->d_name;
        struct stat st {};
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0
            || ::fstatat(ordner, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || st.st_uid != Dateinutzer())
            continue;
        // No one else writes the folder: no one can put another file under the name meanwhile.
        if (S_ISREG(st.st_mode) && (st.st_mode & 077) != 0 && ::fchmodat(ordner, name, st.st_mode & 07700, 0) != 0)
            continue;
        const QString unter = QDir(pfad).filePath(QFile::decodeName(name));
        if (!S_ISDIR(st.st_mode) || !unterordner || !nurVomBenutzerGeschrieben(st)
            || !Eigendateien::Vorgefunden(QDir(unter).filePath(Eigendateien::Ordnermarkenname), unter))
            continue;
        const int fd = ::openat(ordner, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (::fstat(fd, &st) == 0 && nurVomBenutzerGeschrieben(st) && ((st.st_mode & 077) == 0 || ::fchmod(fd, st.st_mode & 07700) == 0))
            nimmFremdeRechte(fd, unter, false);
        ::close(fd);
    }
    ::closedir(liste);
}

}  // namespace

namespace {

// The folder ordner (through a link to it) and what nimmFremdeRechte takes in it; why it was left
// when another account may write it.
QString macheEigen(const QString& ordner, bool unterordner)
{
    const int fd = ::open(QFile::encodeName(ordner).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct stat st {};
    QString geteilt;
    const bool gelesen = ::fstat(fd, &st) == 0;
    // A folder shared by an access list is shared on purpose too.
    const bool liste = gelesen && ListeLässtSchreiben(QFile::encodeName(ordner).constData(), st.st_mode);
    if (gelesen && nurVomBenutzerGeschrieben(st) && !liste) {
        if ((st.st_mode & 077) == 0 || ::fchmod(fd, st.st_mode & 07700) == 0)
            nimmFremdeRechte(fd, ordner, unterordner);
    } else if (gelesen) {
        // Another account's folder (where a link to the data leads) is that account's to share.
        const int o = zustand().Sprachoffset;
        geteilt = st.st_uid != Dateinutzer()                      ? LadeText(o + 3301)
                  : st.st_mode & S_IWOTH                          ? LadeText(o + 3302)
                  : liste && SchreibtNurDateinutzer(st.st_gid, st.st_mode) ? LadeText(o + 3315)
                                                                  : FormatText(LadeText(o + 3228), Gruppenname(st.st_gid));
    }
    ::close(fd);
    return geteilt;
}

}  // namespace

QString MacheDatenordnerEigen(const QString& ordner)
{
    return macheEigen(ordner, true);
}

QString MacheProgrammordnerEigen(const QString& ordner)
{
    return macheEigen(ordner, false);
}

QString Artikeldatenbankpfad(const Datenpfade& pfade, const QString& name)
{
    const QString eigene = Datenbankdatei(pfade.Daten, name);
    return QFileInfo::exists(eigene) ? eigene : Datenbankdatei(pfade.Installation, name);
}

bool EigenerOrdner(QString& ordner, QString& grund)
{
    if (const QString laufzeit = laufzeitordner(); !laufzeit.isEmpty()) {
        ordner = laufzeit;
        grund.clear();
        return true;
    }
    return programmordner(ordner, grund, false, nullptr);
}

bool Arbeitsordner(QString& ordner, QString& grund, QByteArray* kennung)
{
    const QString oben = zustand().TempOrdner;
    if (oben.isEmpty())
        return programmordner(ordner, grund, true, kennung);
    return eigenerUnterordner(oben, QStringLiteral("Arbeitsdateien"), QByteArrayLiteral("Arbeitsdateien"), ordner, grund,
                              kennung);
}

bool Markenordner(QString& ordner, QString& grund)
{
    return Arbeitsordner(ordner, grund)
           && eigenerUnterordner(QFileInfo(ordner).path(), QStringLiteral("Markenverzeichnis"),
                                 QByteArrayLiteral("Markenverzeichnis"), ordner, grund, nullptr);
}

QStringList FrühereProgrammordner(const QString& ordner)
{
    const QString ziel = QDir::cleanPath(ordner);
    QStringList früher;
    for (const auto& [oben, name] : programmorte()) {
        for (int n = 1; n <= MaxFrischnamen; ++n) {
            const QString pfad = QDir(oben).filePath(Frischname(name, n));
            if (pfad == ziel)
                return früher;
            if (!LiegtDa(pfad))
                break;
            früher << pfad;
        }
    }
    return {};
}

QString Frischname(const QString& name, int n)
{
    return n == 1 ? name : name + QStringLiteral("-%1").arg(n);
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
