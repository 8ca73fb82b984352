// The start check's clean-up: what a killed compaction left beside the database, and the
// intermediate and work files a killed run left in the program's folders.
#include "data/Projektdatenbankpruefung.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <fcntl.h>
#include <unistd.h>

#include "data/DbVerbindung.h"
#include "data/Instanzsperre.h"
#include "data/Projektdateien.h"
#include "base/Arbeitsdatei.h"
#include "base/Datenpfade.h"
#include "base/Dateischreiber.h"
#include "base/Eigendateien.h"
#include "base/OffeneDateien.h"
#include "base/ModResFiles.h"
#include "base/Programmzustand.h"
#include "base/Tempdateien.h"
#include "base/Vorhandensein.h"

int Projektdatenbankprüfung::RäumeZwischendateienAuf()
{
    const Programmzustand& z = zustand();
    int entfernt = 0;
    QByteArray kennung;
    // In the system's temporary folder, which other programs share, only files that are older
    // than a running backup or restore could be; everywhere only the user's own files.
    const auto räume = [&entfernt](const QString& ordner, const QRegularExpression& muster, bool nurAlte) {
        if (ordner.isEmpty())
            return;
        const qint64 vor = nurAlte ? QDateTime::currentSecsSinceEpoch() - 600 : 0;
        const int fd = ::open(QFile::encodeName(ordner).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return;
        for (const QString& name : QDir(ordner).entryList(QDir::Files | QDir::Hidden | QDir::System))
            if (muster.match(name).hasMatch() && Tempdateien::EntferneRest(fd, QFile::encodeName(name).constData(), vor))
                ++entfernt;
        ::close(fd);
    };
    const bool systemordner = z.TempOrdner.isEmpty();
    räume(TemporärerOrdner(),
          QRegularExpression(QStringLiteral("^\\$\\$(?:[0-9A-F]{4}){1,2}\\.tmp$")), systemordner);
    if (!z.Datenpfad.isEmpty())
        räume(Datenordner(z.Datenpfad), QRegularExpression(QStringLiteral("^Artikeld[A-Za-z0-9]{6}\\.tmp$")), false);
    // Temporary files of the checked writer left by a run that ended while writing: in the
    // program's own folders (order file, schematic, databases), beside the host's exchange file
    // and in the temporary folder. In folders the user chose they go when that file is next written.
    const QRegularExpression schreiber(Dateischreiber::Tempmuster());
    räume(TemporärerOrdner(), schreiber, systemordner);
    // In the program's work folder its work files are those whose names carry the token of the
    // folder's mark: those no process has open are left over.
    if (QString arbeit, grund; Arbeitsordner(arbeit, grund, &kennung)) {
        QStringList reste;
        for (const QFileInfo& f : QDir(arbeit).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
            if (Arbeitsdatei::IstEigene(f.fileName(), kennung) && !f.isSymLink())
                reste << f.absoluteFilePath();
        const QStringList geöffnet = Eigendateien::Geöffnet(reste);
        const int fd = ::open(QFile::encodeName(arbeit).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        for (const QString& rest : std::as_const(reste))
            if (fd >= 0 && !geöffnet.contains(rest)
                && Tempdateien::EntferneRest(fd, QFile::encodeName(QFileInfo(rest).fileName()).constData()))
                ++entfernt;
        if (fd >= 0)
            ::close(fd);
    }
    QStringList ordner{z.Datenpfad};
    for (const QString& datei : {z.Projekt_Data_Source, z.TyvoDatei})
        if (!datei.isEmpty())
            ordner << QFileInfo(datei).absolutePath();
    ordner.removeAll(QString());
    ordner.removeDuplicates();
    for (const QString& o : ordner)
        räume(o, schreiber, false);
    return entfernt;
}

// The compaction's copy goes into the database's place when the database is missing: only the
// program's own copy, which no process has open (a compaction that writes it), held alone while
// it is moved so that no other start moves it too. A failure leaves it where it is, named.
void Projektdatenbankprüfung::WiederherstellenNachKomprimierung()
{
    const QString db = zustand().Projekt_Data_Source;
    const QString kopie = Projektdateien::KomprimierteKopie(db);
    if (IstDatei(db) || Projektdateien::ArtDesRests(kopie) != Projektdateien::Rest::Eigener
        || !Eigendateien::Geöffnet({kopie}).isEmpty())
        return;
    std::unique_ptr<Instanzsperre> allein;
    if (Instanzsperre::Nehmen(kopie, Instanzsperre::Art::Komprimieren, 0, allein) == Instanzsperre::Ergebnis::Gehalten
        && allein->NochAmPlatz())
        verschieben(kopie, db);
}

void Projektdatenbankprüfung::EntferneKomprimierungsreste()
{
    const QString db = zustand().Projekt_Data_Source;
    // Closing the hold's handle would drop the locks of this program's own connections.
    if (!IstDatei(db) || DbVerbindung::IstOffen(db))
        return;
    // While this hold lasts, no compaction starts.
    std::unique_ptr<Instanzsperre> gehalten;
    if (Instanzsperre::Nehmen(db, Instanzsperre::Art::Geteilt, 0, gehalten) == Instanzsperre::Ergebnis::Gehalten)
        Projektdateien::EntferneKomprimierungsreste(db);
}
