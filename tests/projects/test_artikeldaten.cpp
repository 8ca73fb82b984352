#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <functional>

#include "ProjekteFixture.h"
#include "data/Kennwort.h"
#include "projects/ArtikeldatenEinlesen.h"
#include "base/AllgFunktionen.h"
#include "base/Datenpfade.h"
#include "base/Programmzustand.h"
#include "base/Pruefnaehte.h"
#include "support/FremderBenutzer.h"
#include "support/Schreibfehler.h"
#include "support/TestDatenbank.h"
#include "support/WachsendeDatei.h"
#include "support/Testpfade.h"

namespace {

QByteArray lies(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The bytes this process has read so far (read calls of every kind).
qint64 gelesen()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& zeile : io.readAll().split('\n'))
        if (zeile.startsWith("rchar:"))
            return zeile.mid(6).trimmed().toLongLong();
    return -1;
}

// New article data: the shipped database with another currency row.
const QStringList Waehrung = {QStringLiteral("UPDATE Waehrung SET \"Waehrungskürzel\" = 'CHF', \"MwStSatz in Prozent\" = 8.1")};
const TestDatenbank::KopieVon Ausgeliefert{ArtikelDbPfad()};

class Artikeldaten : public Projekte {
protected:
    void SetUp() override
    {
        Projekte::SetUp();
        ziel = zustand().Artikel_Data_Source;
        ASSERT_TRUE(QFile::copy(ArtikelDbPfad(), ziel));
        QFile::setPermissions(ziel, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        alt = lies(ziel);
    }
    QStringList datenordner() const { return QDir(QFileInfo(ziel).path()).entryList(QDir::Files); }
    QString ziel;
    QByteArray alt;
};

}  // namespace

TEST_F(Artikeldaten, NeueDateiGleichenNamensErsetztDieArtikeldatenbank)
{
    // In another folder, the name in capitals, the file read-only.
    TestDatenbank neu(Ausgeliefert, Waehrung, QStringLiteral("ARTIKELD.DB"));
    QFile::setPermissions(neu.pfad(), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    dateiwahl.antwort = neu.pfad();
    EXPECT_TRUE(ArtikeldatenEinlesen());
    EXPECT_EQ(lies(ziel), lies(neu.pfad()));
    EXPECT_TRUE(QFileInfo(ziel).permissions() & QFileDevice::WriteOwner);
    EXPECT_TRUE(meldungen.boxen.isEmpty()) << texte(meldungen);
    EXPECT_EQ(datenordner(), (QStringList{QStringLiteral("Artikeld.db"), QStringLiteral("Projektverwaltung.db")}));
    ASSERT_EQ(dateiwahl.anfragen.size(), 1);
    EXPECT_EQ(dateiwahl.anfragen[0].titel, QStringLiteral("Neue Artikeldaten einlesen"));
    EXPECT_EQ(dateiwahl.anfragen[0].filter.value(1), QStringLiteral("Artikeld.db"));
    EXPECT_FALSE(dateiwahl.anfragen[0].speichern);
}

TEST_F(Artikeldaten, FalscheDateiWirdAbgewiesenUndDieAlteBleibt)
{
    struct Fall {
        const char* name;
        std::function<QString()> datei;
        int text;          // the message
        const char* grund; // in its text (content refused: the reason)
    };
    TestDatenbank längererName(Ausgeliefert, Waehrung, QStringLiteral("Artikeld.dbx"));
    TestDatenbank projektdatenbank(
        Ausgeliefert, {QStringLiteral("UPDATE KelvorZugang SET Pruefwert = '%1'").arg(Kennwort::Pruefwert(Kennwort::Projektdatenbank))},
        QStringLiteral("Artikeld.db"));
    TestDatenbank ohneWaehrung(Ausgeliefert, {QStringLiteral("DROP TABLE Waehrung")}, QStringLiteral("Artikeld.db"));
    TestDatenbank nurWaehrung({QStringLiteral("CREATE TABLE Waehrung (\"Waehrungskürzel\" TEXT, \"MwStSatz in Prozent\" REAL)")},
                              Kennwort::Artikeldatenbank, QStringLiteral("Artikeld.db"));
    const Fall fälle[] = {
        {"Name mit einem Zeichen mehr", [&] { return längererName.pfad(); }, 2303, "keine gültige Artikeldatenbank"},
        {"anderes Kennwort", [&] { return projektdatenbank.pfad(); }, 2981, "Kein gültiges Kennwort."},
        {"ohne Tabelle Waehrung", [&] { return ohneWaehrung.pfad(); }, 2981, "Die Tabelle [Waehrung] fehlt."},
        {"nur die Tabelle Waehrung", [&] { return nurWaehrung.pfad(); }, 2981, "Die Tabelle [ARTIKEL] fehlt."},
        {"keine Datenbank", [&] { return datei(QStringLiteral("Artikeld.db"), QByteArray(5000, 'x')); }, 2981,
         "Die Datei ist beschädigt"},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        meldungen.leeren();
        dateiwahl.antwort = f.datei();
        EXPECT_FALSE(ArtikeldatenEinlesen());
        EXPECT_EQ(meldungen.boxen.size(), 1) << texte(meldungen);
        EXPECT_EQ(meldungen.boxen.value(0).art, Meldungsart::Anwendungsfehler);
        EXPECT_EQ(meldungen.boxen.value(0).vorlage, LadeText(f.text));
        EXPECT_TRUE(meldungen.boxen.value(0).text.contains(QString::fromUtf8(f.grund))) << texte(meldungen);
        EXPECT_EQ(lies(ziel), alt);
        EXPECT_EQ(datenordner(), (QStringList{QStringLiteral("Artikeld.db"), QStringLiteral("Projektverwaltung.db")}));
    }
    // A copy that fails is named as such, with the system's reason.
    const QString fehlt = ordner.filePath(QStringLiteral("neu/Artikeld.db"));
    ASSERT_TRUE(QDir(ordner.path()).mkpath(QStringLiteral("Ordner/Artikeld.db")));
    for (const QString& quelle : {fehlt, ordner.filePath(QStringLiteral("Ordner/Artikeld.db"))}) {
        SCOPED_TRACE(quelle.toStdString());
        meldungen.leeren();
        dateiwahl.antwort = quelle;
        EXPECT_FALSE(ArtikeldatenEinlesen());
        ASSERT_EQ(meldungen.boxen.size(), 1) << texte(meldungen);
        EXPECT_EQ(meldungen.boxen[0].vorlage, LadeText(2916));
        EXPECT_TRUE(meldungen.boxen[0].text.contains(QStringLiteral("konnte nicht kopiert werden")));
        EXPECT_TRUE(meldungen.boxen[0].text.contains(QDir::toNativeSeparators(quelle)));
        EXPECT_FALSE(meldungen.boxen[0].text.trimmed().endsWith(QStringLiteral("werden:")))
            << meldungen.boxen[0].text.toStdString();
        EXPECT_EQ(lies(ziel), alt);
        EXPECT_EQ(datenordner(), (QStringList{QStringLiteral("Artikeld.db"), QStringLiteral("Projektverwaltung.db")}));
    }
    // Cancel: nothing is copied and nothing is said.
    meldungen.leeren();
    dateiwahl.antwort.clear();
    EXPECT_FALSE(ArtikeldatenEinlesen());
    EXPECT_TRUE(meldungen.boxen.isEmpty());
    EXPECT_EQ(lies(ziel), alt);
}

TEST_F(Artikeldaten, ErsatzGehtInDenDatenordnerUndGiltVonDaAn)
{
    // An installed program: the shipped database lies apart, only read; the user has no copy yet.
    QTemporaryDir installation;
    ASSERT_TRUE(QDir(installation.path()).mkpath(QStringLiteral("Daten")));
    const QString ausgeliefert = Datenordner(installation.path()) + QStringLiteral("/Artikeld.db");
    ASSERT_TRUE(QFile::rename(ziel, ausgeliefert));
    const Datenpfade pfade{installation.path(), ordner.path()};
    zustand().Artikel_Data_Source = Artikeldatenbankpfad(pfade, QStringLiteral("Artikeld.db"));
    EXPECT_EQ(zustand().Artikel_Data_Source, ausgeliefert);

    TestDatenbank neu(Ausgeliefert, Waehrung, QStringLiteral("Artikeld.db"));
    dateiwahl.antwort = neu.pfad();
    EXPECT_TRUE(ArtikeldatenEinlesen());
    EXPECT_TRUE(meldungen.boxen.isEmpty()) << texte(meldungen);
    EXPECT_EQ(lies(ziel), lies(neu.pfad()));
    EXPECT_EQ(lies(ausgeliefert), alt);
    EXPECT_EQ(zustand().Artikel_Data_Source, ziel);
    // The next start reads the user's copy.
    EXPECT_EQ(Artikeldatenbankpfad(pfade, QStringLiteral("Artikeld.db")), ziel);
}

// The copy goes through the checked writer: a step that fails leaves the article database and
// the folder as they were and names the step.
TEST_F(Artikeldaten, JederFehlgeschlageneSchrittDerKopieLaesstDieAlte)
{
    TestDatenbank neu(Ausgeliefert, Waehrung, QStringLiteral("Artikeld.db"));
    for (const Schreibfehler::Schritt schritt :
         {Schreibfehler::Schritt::Öffnen, Schreibfehler::Schritt::Schreiben, Schreibfehler::Schritt::Datensync,
          Schreibfehler::Schritt::Umbenennen}) {
        SCOPED_TRACE(Schreibfehler::Name(schritt));
        QString grund;
        {
            Schreibfehler f(schritt, EIO);
            EXPECT_EQ(ErsetzeArtikeldatenbank(neu.pfad(), &grund), Artikelersatz::KopieFehlgeschlagen);
        }
        EXPECT_TRUE(grund.startsWith(QLatin1String(Schreibfehler::Name(schritt)))) << grund.toStdString();
        EXPECT_EQ(lies(ziel), alt);
        EXPECT_EQ(datenordner(), (QStringList{QStringLiteral("Artikeld.db"), QStringLiteral("Projektverwaltung.db")}));
    }
}

// Another program appends to the chosen file while it is copied: each copy holds no more than the
// file had when it was opened, and the file is refused as changed; the article database and its
// folder stay as they were.
TEST_F(Artikeldaten, DateiDieBeimKopierenWaechstWirdAbgewiesen)
{
    TestDatenbank neu(Ausgeliefert, Waehrung, QStringLiteral("Neu.db"));
    const qint64 größe = QFileInfo(neu.pfad()).size();
    const QStringList vorher = datenordner();
    QString grund;
    {
        // The private copy of the file is the one that reads it; it is made again a few times.
        const WachsendeDatei wachsend(neu.pfad(), QByteArray(64 * 1024, '\0'), 16 * größe, QStringLiteral("Abbild"));
        EXPECT_EQ(ErsetzeArtikeldatenbank(neu.pfad(), &grund), Artikelersatz::KopieFehlgeschlagen);
        EXPECT_GT(wachsend.angehängt(), 0);
        EXPECT_LE(wachsend.geschrieben(), 4 * (größe + wachsend.angehängt()));
    }
    EXPECT_EQ(grund, FormatText(LadeText(3773), {QDir::toNativeSeparators(neu.pfad())}));
    EXPECT_EQ(lies(ziel), alt);
    EXPECT_EQ(datenordner(), vorher);
}

// The old file's companions go aside under the copy's name before the replacement: whichever
// move fails, every companion is back under its own name beside the old file, none left beside
// the copy.
TEST_F(Artikeldaten, ScheiterndeVerschiebungBringtAlleBegleiterZurueck)
{
    TestDatenbank neu(Ausgeliefert, Waehrung, QStringLiteral("Artikeld.db"));
    const QStringList endungen{QStringLiteral("-journal"), QStringLiteral("-wal")};
    for (const QString& endung : endungen) {
        QFile b(ziel + endung);
        ASSERT_TRUE(b.open(QIODevice::WriteOnly));
        b.write(QByteArray(512, '\0') + endung.toLatin1());  // a journal whose transaction is done
    }
    const QStringList vorher = datenordner();
    // The work folder and its mark are made before the renames are counted.
    QString arbeitsordner, egal;
    ASSERT_TRUE(Arbeitsordner(arbeitsordner, egal)) << egal.toStdString();
    struct Fall {
        const char* name;
        int scheitert;  // the rename that fails, counted from the private copy's own
        const char* schritt;  // named by the replacement, not by a companion's move
    };
    const Fall fälle[] = {
        {"erster Begleiter", 3, ""},
        {"zweiter Begleiter", 4, ""},
        {"Ersatz", 5, "rename: "},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        int n = 0;
        Dateiaufrufe aufrufe;
        aufrufe.umbenennen = [&n, &f, system = Dateiaufrufe()](int vo, const char* v, int no, const char* nach) {
            if (++n == f.scheitert) {
                errno = EIO;
                return -1;
            }
            return system.umbenennen(vo, v, no, nach);
        };
        QString grund;
        {
            const auto eingriff = Prüfnähte::dateiaufrufe.setzen(aufrufe);
            EXPECT_EQ(ErsetzeArtikeldatenbank(neu.pfad(), &grund), Artikelersatz::KopieFehlgeschlagen);
        }
        EXPECT_EQ(grund, QLatin1String(f.schritt) + QString::fromLocal8Bit(std::strerror(EIO)));
        EXPECT_EQ(lies(ziel), alt);
        for (const QString& endung : endungen)
            EXPECT_TRUE(lies(ziel + endung).endsWith(endung.toLatin1())) << endung.toStdString();
        EXPECT_EQ(datenordner(), vorher);
    }
}

// Another account keeps swapping the chosen file's name between a usable article database and a
// file larger than the program takes in: a read-in reads the one file it checked and no more than
// it checked, so never the large one; the article database is the old or the new one.
TEST_F(Artikeldaten, GetauschteDateiWirdHoechstensSoWeitGelesenWieGeprueft)
{
    TestDatenbank neu(Ausgeliefert, Waehrung, QStringLiteral("Neu.db"));
    QTemporaryDir geteilt;
    const QString groß = geteilt.filePath(QStringLiteral("gross.db"));
    {
        QFile f(groß);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(MaxArtikeldatenbankBytes + (qint64(16) << 20)));  // sparse
    }
    const FremderWechsler wechsler(geteilt.path(), QStringLiteral("Artikeld.db"), {neu.pfad(), groß});
    if (!wechsler.bereit())
        GTEST_SKIP() << "nur als root mit einem Benutzer nobody";
    const QString gewählt = geteilt.filePath(QStringLiteral("Artikeld.db"));
    ASSERT_GE(gelesen(), 0);
    int ersetzt = 0;
    for (int runde = 0; runde < 12; ++runde) {
        SCOPED_TRACE(runde);
        const qint64 vorher = gelesen();
        QString grund;
        const Artikelersatz r = ErsetzeArtikeldatenbank(gewählt, &grund);
        EXPECT_LT(gelesen() - vorher, MaxArtikeldatenbankBytes) << grund.toStdString();
        const QByteArray jetzt = lies(ziel);
        EXPECT_TRUE(jetzt == alt || jetzt == lies(neu.pfad()));
        ersetzt += r == Artikelersatz::Ersetzt;
    }
    EXPECT_EQ(QDir(QFileInfo(ziel).path()).entryList({QStringLiteral("*.tmp")}, QDir::Files), QStringList());
    RecordProperty("ersetzt", ersetzt);
}
