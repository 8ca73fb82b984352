#include "data/Projektdateien.h"

#include "data/DbVerbindung.h"
#include "data/Kennwort.h"
#include "base/AllgFunktionen.h"
#include "base/Dateischreiber.h"
#include "base/Eigendateien.h"
#include "base/Programmzustand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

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

// The mark beside the compaction's working copy.
QString kopiemarke(const QString& kopie)
{
    return Eigendateien::MarkeVon(kopie);
}

}  // namespace

namespace Projektdateien {

QString KomprimierteKopie(const QString& datenbank)
{
    return daneben(datenbank, mitEndung(QFileInfo(datenbank), QStringLiteral("T10")));
}

bool LegeKomprimierteKopieAn(const QString& kopie, QString* grund)
{
    Dateischreiber leer(kopie, Schreibziel::Eigenablage);
    const auto scheitert = [&](const QString& warum) {
        if (grund)
            *grund = warum;
        return false;
    };
    if (!leer.öffnen())
        return scheitert(leer.fehler());
    // The mark names the file, which keeps its identity when it is renamed into place.
    if (QString warum; !Eigendateien::Markieren(kopiemarke(kopie), leer.tempname(), {}, &warum))
        return scheitert(warum);
    return leer.abschließen() || scheitert(leer.fehler());
}

bool EntferneKomprimierungsreste(const QString& datenbank, QString* grund)
{
    const QString kopie = KomprimierteKopie(datenbank);
    const QString marke = kopiemarke(kopie);
    const auto scheitert = [&](const QString& warum) {
        if (grund)
            *grund = warum;
        return false;
    };
    struct stat st {};
    if (::lstat(QFile::encodeName(kopie).constData(), &st) == 0) {
        if (!Eigendateien::Markiert(marke, kopie)) {
            // A mark that names another file is left from a copy that is gone.
            if (Eigendateien::IstMarke(marke))
                QFile::remove(marke);
            return scheitert(LadeText(zustand().Sprachoffset + 3311));
        }
        QStringList dateien;
        for (const QString& endung : {QStringLiteral("-journal"), QStringLiteral("-wal"), QString()})
            dateien << kopie + endung;
        if (!Eigendateien::Geöffnet(dateien).isEmpty())
            return scheitert(LadeText(zustand().Sprachoffset + 3312));
        for (const QString& d : std::as_const(dateien))
            if (::unlink(QFile::encodeName(d).constData()) != 0 && errno != ENOENT)
                return scheitert(QString::fromLocal8Bit(std::strerror(errno)));
    }
    if (Eigendateien::IstMarke(marke))
        QFile::remove(marke);
    return true;
}

void GibKomprimierteKopieAb(const QString& kopie)
{
    if (const QString marke = kopiemarke(kopie); Eigendateien::IstMarke(marke))
        QFile::remove(marke);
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
