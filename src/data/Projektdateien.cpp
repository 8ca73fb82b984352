#include "data/Projektdateien.h"

#include "data/DbVerbindung.h"
#include "data/Kennwort.h"
#include "base/AllgFunktionen.h"
#include "base/Dateiidentitaet.h"
#include "base/Datenpfade.h"
#include "base/Dateischreiber.h"
#include "base/Eigendateien.h"
#include "base/GehalteneDateien.h"
#include "base/OffeneDateien.h"
#include "base/Programmzustand.h"
#include "base/Vorhandensein.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

// The database's real file, the links of its path followed as the checked writer follows
// them: the file that a replacement renames over.
QString echteDatei(const QString& datenbank)
{
    const QString echt = Dateischreiber::AufgelöstesZiel(datenbank);
    return echt.isEmpty() ? QFileInfo(datenbank).absoluteFilePath() : echt;
}

// A name in the folder of the real file.
QString daneben(const QString& echt, const QString& name)
{
    return echt.left(echt.lastIndexOf(QLatin1Char('/')) + 1) + name;
}

QString mitEndung(const QFileInfo& f, const QString& zusatz)
{
    const QString endung = f.suffix();
    return f.completeBaseName() + zusatz + (endung.isEmpty() ? QString() : QLatin1Char('.') + endung);
}

// The working files lie beside the database, in a folder a share or a restore may show writable
// by others and a snapshot may give second names: the program's record proves their marks too.
constexpr Eigendateien::Nachweis MitVerzeichnis = Eigendateien::Nachweis::AuchVerzeichnis;

// The mark beside a working file.
QString marke(const QString& datei)
{
    return Eigendateien::MarkeVon(datei);
}

bool scheitert(QString* grund, const QString& warum)
{
    if (grund)
        *grund = warum;
    return false;
}

// Makes datei as an empty file with the program's mark; a file of the user's at the mark's name
// is not written over.
bool legeArbeitsdateiAn(const QString& datei, QString* grund)
{
    const QString m = marke(datei);
    if (LiegtDa(m) && !Eigendateien::IstMarke(m, MitVerzeichnis))
        return scheitert(grund, FormatText(LadeText(zustand().Sprachoffset + 3453), QDir::toNativeSeparators(m)));
    Dateischreiber leer(datei, Schreibziel::Eigenablage);
    if (!leer.öffnen())
        return scheitert(grund, leer.fehler());
    // The mark names the file by the name it gets when it is renamed into place.
    if (QString warum; !Eigendateien::Markieren(m, datei, {}, &warum, MitVerzeichnis))
        return scheitert(grund, warum);
    return leer.abschließen() || scheitert(grund, leer.fehler());
}

// The file loses the program's mark.
void gibAb(const QString& datei)
{
    if (const QString m = marke(datei); Eigendateien::IstMarke(m, MitVerzeichnis))
        QFile::remove(m);
}

// Removes datei with its companions when it carries the program's mark and no process has them
// open, then a mark of the program's that names no file there. True when no file of that name is
// left; else *grund says why it stays.
bool entferneArbeitsdatei(const QString& datei, QString* grund)
{
    const QString m = marke(datei);
    if (LiegtDa(datei)) {
        if (!Eigendateien::Markiert(m, datei, MitVerzeichnis)) {
            // A mark that names another file is left from a file that is gone.
            if (Eigendateien::IstMarke(m, MitVerzeichnis))
                QFile::remove(m);
            return scheitert(grund, LadeText(zustand().Sprachoffset + 3311));
        }
        QStringList dateien;
        for (const QByteArray& endung : GehalteneDateien::Begleitendungen())
            dateien << datei + QString::fromLatin1(endung);
        dateien << datei;
        if (!Eigendateien::Geöffnet(dateien).isEmpty())
            return scheitert(grund, LadeText(zustand().Sprachoffset + 3312));
        for (const QString& d : std::as_const(dateien))
            if (::unlink(QFile::encodeName(d).constData()) != 0 && errno != ENOENT)
                return scheitert(grund, QString::fromLocal8Bit(std::strerror(errno)));
    }
    gibAb(datei);
    return true;
}

}  // namespace

namespace Projektdateien {

QString KomprimierteKopie(const QString& datenbank)
{
    const QString echt = echteDatei(datenbank);
    return daneben(echt, mitEndung(QFileInfo(echt), QStringLiteral("T10")));
}

bool LegeKomprimierteKopieAn(const QString& kopie, QString* grund)
{
    return legeArbeitsdateiAn(kopie, grund);
}

bool EntferneKomprimierungsreste(const QString& datenbank, QString* grund)
{
    return entferneArbeitsdatei(KomprimierteKopie(datenbank), grund);
}

void GibKomprimierteKopieAb(const QString& kopie)
{
    gibAb(kopie);
}

QString Konvertierungsdatei(const QString& datenbank)
{
    const QString echt = echteDatei(datenbank);
    return daneben(echt, QFileInfo(echt).completeBaseName() + QStringLiteral(".$$$"));
}

QString LegeKonvertierungsdateiAn(const QString& datenbank, QString* grund)
{
    const QString erste = Konvertierungsdatei(datenbank);
    const QString vorne = erste.chopped(4);
    // What earlier runs left under the names in use goes; the first free name is taken.
    QString frei;
    for (int n = 1; n <= MaxFrischnamen; ++n) {
        const QString datei = Frischname(vorne, n) + QStringLiteral(".$$$");
        const bool belegt = LiegtDa(datei) || LiegtDa(marke(datei));
        if (!belegt && !frei.isEmpty())
            break;
        if (entferneArbeitsdatei(datei, nullptr) && !LiegtDa(marke(datei)) && frei.isEmpty())
            frei = datei;
    }
    if (frei.isEmpty()) {
        scheitert(grund, QString::fromLocal8Bit(std::strerror(EEXIST)));
        return {};
    }
    return legeArbeitsdateiAn(frei, grund) ? frei : QString();
}

void EntferneKonvertierungsdatei(const QString& neu)
{
    entferneArbeitsdatei(neu, nullptr);
}

void GibKonvertierungsdateiAb(const QString& neu)
{
    gibAb(neu);
}

QString Sicherheitskopie(const QString& datenbank)
{
    const QFileInfo f(datenbank);
    return f.dir().filePath(mitEndung(f, QStringLiteral("Alt")));
}

Rest ArtDesRests(const QString& datei)
{
    if (!LiegtDa(datei))
        return Rest::Keiner;
    return Eigendateien::Markiert(marke(datei), datei, MitVerzeichnis) ? Rest::Eigener : Rest::Fremder;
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
    const Dateiidentitaet datei = Dateiidentitaet::VonPfad(QFile::encodeName(pfad));
    return !pfad.isEmpty() && !db.isEmpty() && datei.gültig() && datei == Dateiidentitaet::VonPfad(QFile::encodeName(db));
}

}  // namespace Projektdateien
