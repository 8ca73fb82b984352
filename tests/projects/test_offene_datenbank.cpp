// A database that a connection of the program holds, chosen by the user as a file to read in,
// under its own name or a second one (a hard link): closing any handle of the file would drop the
// connection's locks, and another program could then write into its transaction. Each choice is
// refused with a message that says what the file is, and the locks stay.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include <fcntl.h>
#include <functional>
#include <unistd.h>

#include "ProjekteFixture.h"
#include "base/AllgFunktionen.h"
#include "base/Programmzustand.h"
#include "data/DbVerbindung.h"
#include "data/Kennwort.h"
#include "projects/ArtikeldatenEinlesen.h"
#include "projects/Einlesevorgang.h"
#include "support/ImKind.h"
#include "support/Testpfade.h"

namespace {

QByteArray lies(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString nativ(const QString& pfad)
{
    return QDir::toNativeSeparators(pfad);
}

// Whether another process sees a lock of SQLite's on the file (its lock bytes from 1 GiB on).
bool gesperrt(const QString& pfad)
{
    const std::optional<QByteArray> antwort = ImKind(
        [&] {
            const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_CLOEXEC);
            struct flock sperre {};
            sperre.l_type = F_WRLCK;
            sperre.l_whence = SEEK_SET;
            sperre.l_start = 0x40000000;
            sperre.l_len = 512;
            if (fd < 0 || ::fcntl(fd, F_GETLK, &sperre) != 0)
                return QByteArray("Fehler");
            return QByteArray(sperre.l_type == F_UNLCK ? "frei" : "gesperrt");
        },
        60000);
    EXPECT_TRUE(antwort);
    return antwort == QByteArray("gesperrt");
}

class OffeneDatenbank : public Projekte {
protected:
    void SetUp() override
    {
        Projekte::SetUp();
        artikel = zustand().Artikel_Data_Source;
        ASSERT_TRUE(QFile::copy(ArtikelDbPfad(), artikel));
        ablage = ordner.filePath(QStringLiteral("Ablage"));
        ASSERT_TRUE(QDir().mkpath(ablage));
    }
    // A second name of the file in the folder "Ablage".
    QString zweiterName(const QString& datei, const QString& name) const
    {
        const QString link = QDir(ablage).filePath(name);
        EXPECT_EQ(::link(QFile::encodeName(datei).constData(), QFile::encodeName(link).constData()), 0);
        return link;
    }
    QString artikel;
    QString ablage;
};

}  // namespace

TEST_F(OffeneDatenbank, WirdUnterKeinemNamenRohGelesen)
{
    const QString sicherung = zweiterName(db, QStringLiteral("Projekte.sic"));
    const QString artikeldaten = zweiterName(db, QStringLiteral("Artikeld.db"));
    const auto einlesen = [this](const QString& datei) {
        dateiwahl.antwort = datei;
        Einlesevorgang().ProjekteEinlesenAusDatei();
    };
    struct Fall {
        const char* name;
        QString offen;  // held in a transaction: the project database (writing) or the article database (reading)
        std::function<void()> wählen;
        QList<int> textIds;  // the message (none: wählen checks the refusal)
        QStringList werte;
    };
    const Fall fälle[] = {
        {"von außen unter zweitem Namen", db,
         [&] {
             QString fehler;
             EXPECT_EQ(DbVerbindung::ÖffnenVonAußen(sicherung, QString(), {}, &fehler), nullptr);
             EXPECT_EQ(fehler, FormatText(LadeText(3329), {nativ(db)}));
         },
         {}, {}},
        {"als Sicherung", db, [&] { einlesen(db); }, {3331}, {nativ(db)}},
        {"als Sicherung unter zweitem Namen", db, [&] { einlesen(sicherung); }, {3331}, {nativ(sicherung)}},
        {"als Artikeldaten unter zweitem Namen", db,
         [&] {
             dateiwahl.antwort = artikeldaten;
             EXPECT_FALSE(ArtikeldatenEinlesen());
         },
         {2981}, {nativ(artikeldaten), LadeText(3333)}},
        {"offene Artikeldatenbank als Sicherung", artikel, [&] { einlesen(artikel); }, {3332}, {nativ(artikel), nativ(artikel)}},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        meldungen.leeren();
        const QByteArray vorher = lies(f.offen);
        const bool schreibend = f.offen == db;
        const std::shared_ptr<DbVerbindung> v =
            DbVerbindung::Öffnen(f.offen, schreibend ? Kennwort::Projektdatenbank : Kennwort::Artikeldatenbank);
        ASSERT_TRUE(v);
        QSqlQuery q(v->db());
        ASSERT_TRUE(q.exec(schreibend ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN")));
        ASSERT_TRUE(q.exec(schreibend ? QStringLiteral("INSERT INTO ProjekteTabelle (\"Projekt Nr\") VALUES ('T1')")
                                      : QStringLiteral("SELECT count(*) FROM Waehrung")));
        ASSERT_TRUE(gesperrt(f.offen));

        f.wählen();
        EXPECT_TRUE(gesperrt(f.offen));
        if (f.textIds.isEmpty()) {
            EXPECT_TRUE(meldungen.boxen.isEmpty()) << texte(meldungen);
        } else {
            EXPECT_EQ(meldungen.boxen.size(), 1) << texte(meldungen);
            EXPECT_EQ(meldungen.boxen.value(0).textIds, f.textIds);
            EXPECT_EQ(meldungen.boxen.value(0).werte, f.werte);
        }
        q.finish();
        ASSERT_TRUE(q.exec(QStringLiteral("ROLLBACK")));
        EXPECT_EQ(lies(f.offen), vorher);
    }
}
