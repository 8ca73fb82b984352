#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ProjekteFixture.h"
#include "base/AllgFunktionen.h"
#include "base/Dateischreiber.h"
#include "base/Programmzustand.h"
#include "base/Pruefnaehte.h"
#include "data/DbVerbindung.h"
#include "data/Instanzsperre.h"
#include "data/Kennwort.h"
#include "data/Projektdateien.h"
#include "data/Projektdatenbankpruefung.h"
#include "data/datenbank.h"
#include "projects/Datenbankkomprimierung.h"
#include "support/AndereInstanz.h"
#include "support/FremderBenutzer.h"
#include "support/ImKind.h"
#include "support/Schreibfehler.h"
#include "support/Fristen.h"
#include "support/Gabelung.h"

namespace {

QByteArray lies(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString systemfehler(int nummer)
{
    return QString::fromLocal8Bit(std::strerror(nummer));
}

// Owner, group and mode of a file.
struct Besitz {
    uid_t uid = 0;
    gid_t gid = 0;
    mode_t modus = 0;
    bool operator==(const Besitz&) const = default;
};

void PrintTo(const Besitz& b, std::ostream* os)
{
    *os << b.uid << ':' << b.gid << " 0" << std::oct << b.modus << std::dec;
}

Besitz besitz(const QString& pfad)
{
    struct stat st {};
    if (::stat(QFile::encodeName(pfad).constData(), &st) != 0)
        return {};
    return {st.st_uid, st.st_gid, mode_t(st.st_mode & 07777)};
}

// This process becomes the user "nobody" (a child that stands for another user's instance).
bool werdeNobody()
{
    uid_t uid = 0;
    gid_t gid = 0;
    return AlsAndererNutzer::Ids(uid, gid) && ::setgroups(0, nullptr) == 0 && ::setresgid(gid, gid, gid) == 0
           && ::setresuid(uid, uid, uid) == 0;
}

// Everyone may reach the folder; it and the files in it belong to "nobody" (only root can do this).
bool übergibAnNobody(const QString& ordner)
{
    uid_t uid = 0;
    gid_t gid = 0;
    if (::geteuid() != 0 || !AlsAndererNutzer::Ids(uid, gid))
        return false;
    for (QDir d(ordner); !d.isRoot(); d.cdUp()) {
        struct stat st {};
        const QByteArray o = QFile::encodeName(d.absolutePath());
        if (::stat(o.constData(), &st) == 0 && !(st.st_mode & S_IXOTH))
            ::chmod(o.constData(), (st.st_mode & 07777) | S_IXOTH);
    }
    bool ok = ::chown(QFile::encodeName(ordner).constData(), uid, gid) == 0;
    for (const QFileInfo& f : QDir(ordner).entryInfoList(QDir::Files))
        ok = ok && ::chown(QFile::encodeName(f.absoluteFilePath()).constData(), uid, gid) == 0;
    return ok;
}

// A compaction whose steps a test can replace.
class Gestört : public Datenbankkomprimierung {
public:
    std::function<void()> währenddessen;   // before the copy, the hold taken
    std::function<void()> vorDemErsetzen;  // the copy made
    std::function<bool(const QString&, const QString&)> ersetzen;

protected:
    bool Komprimieren(const QString& quelle, const QString& kopie) override
    {
        if (währenddessen)
            währenddessen();
        return Datenbankkomprimierung::Komprimieren(quelle, kopie);
    }
    bool Ersetzen(const QString& kopie, const QString& ziel) override
    {
        if (vorDemErsetzen)
            vorDemErsetzen();
        return ersetzen ? ersetzen(kopie, ziel) : Datenbankkomprimierung::Ersetzen(kopie, ziel);
    }
};

class Komprimierung : public Projekte {
protected:
    void SetUp() override
    {
        Projekte::SetUp();
        // Projects of every type, then half of them deleted, so that the file has free pages.
        const QStringList arten = {QStringLiteral("He"), QStringLiteral("Kü"), QStringLiteral("So"),
                                   QStringLiteral("Tr"), QStringLiteral("Dr"), QStringLiteral("Sp")};
        for (int i = 0; i < 60; ++i) {
            const QString nr = QStringLiteral("K%1").arg(i, 3, 10, QLatin1Char('0'));
            projekt(nr, arten[i % 6], {{QStringLiteral("Bemerkungen"), QString(2000, QLatin1Char('x') )}});
            if (arten[i % 6] == QLatin1String("Sp"))
                zapfstelle(nr, 1, {{QStringLiteral("Bezeichnung"), QStringLiteral("Gruppe")}});
        }
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("komprimierung_test"));
        d.setDatabaseName(db);
        ASSERT_TRUE(d.open());
        QSqlQuery(d).exec(QStringLiteral("DELETE FROM ProjekteTabelle WHERE rowid % 2 = 0"));
        d.close();
        d = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("komprimierung_test"));
        kopie = Datenbankkomprimierung::Arbeitskopie(db);
        daten = QFileInfo(db).absolutePath();
    }
    // The one message of a failed compaction, with its cause.
    void erwarteFehlschlag(const QString& grund)
    {
        ASSERT_EQ(meldungen.boxen.size(), 1) << texte(meldungen);
        const MeldungsBox& b = meldungen.boxen.first();
        EXPECT_EQ(b.textIds, QList<int>{3201});
        EXPECT_TRUE(b.text.contains(QDir::toNativeSeparators(zustand().Projekt_Data_Source))) << b.text.toStdString();
        EXPECT_TRUE(b.text.contains(ErsetzeZeilenumbruch(grund))) << b.text.toStdString() << "\nerwartet: " << grund.toStdString();
    }
    QString kopie;
    QString daten;
};

QString text(int id, const QList<VbVariant>& werte = {})
{
    return FormatText(LadeText(id), werte);
}

}  // namespace

TEST_F(Komprimierung, ErsetztDieDatenbankDurchIhreKompakteKopieMitGleichemInhalt)
{
    EXPECT_EQ(QFileInfo(kopie).fileName(), QStringLiteral("ProjektverwaltungT10.db"));
    // A working copy an earlier run of the program left is deleted first.
    QString grund;
    ASSERT_TRUE(Projektdateien::LegeKomprimierteKopieAn(kopie, &grund)) << grund.toStdString();
    QFile alt(kopie);
    ASSERT_TRUE(alt.open(QIODevice::Append));
    alt.write("Rest eines abgebrochenen Laufs");
    alt.close();
    const QStringList vorher = inhalt(db);
    const qint64 größe = QFileInfo(db).size();

    Gestört k;
    // At the moment of the replacement the database is the old complete file and the copy is
    // complete too.
    k.vorDemErsetzen = [&] {
        EXPECT_EQ(inhalt(db), vorher);
        EXPECT_EQ(inhalt(kopie), vorher);
    };
    EXPECT_TRUE(k.DatenbankKomprimieren());
    EXPECT_EQ(inhalt(db), vorher);
    EXPECT_LT(QFileInfo(db).size(), größe);
    EXPECT_FALSE(QFileInfo::exists(kopie));
    EXPECT_FALSE(QFileInfo::exists(kopie + QStringLiteral(".marke")));
    EXPECT_TRUE(meldungen.boxen.isEmpty()) << texte(meldungen);
    // The compacted database opens with its password.
    datenbank tab;
    EXPECT_EQ(tab.OpenTab(db, QStringLiteral("Select * From ProjekteTabelle"), 3, Kennwort::Projektdatenbank, true), 0);
}

// Every failure leaves the database as it was and no working copy, and names its cause.
TEST_F(Komprimierung, FehlschlagLässtDieAlteDatenbankAnIhremPlatzUndNenntDenGrund)
{
    struct Umstände {
        std::unique_ptr<datenbank> offen;
        std::unique_ptr<Schreibfehler> schreibfehler;
    };
    struct Fall {
        const char* name;
        std::function<void(Umstände&)> vorbereiten;
        QString grund;
        bool kopieBleibt;  // the obstacle itself (a folder of the working copy's name)
    };
    const Fall fälle[] = {
        // The mark and the empty copy are renamed into place before the copy is; the program's
        // own folders elsewhere do not count.
        {"Umbenennen scheitert",
         [this](Umstände& u) {
             u.schreibfehler = std::make_unique<Schreibfehler>(Schreibfehler::Schritt::Umbenennen, EIO, 2, QFileInfo(db).absolutePath());
         },
         QStringLiteral("rename: ") + systemfehler(EIO), false},
        {"Ordner mit dem Namen der Arbeitskopie",
         [this](Umstände&) { ASSERT_TRUE(QDir().mkpath(kopie + QStringLiteral("/x"))); },
         text(3204, {kopie, text(3311)}), true},
        {"Datei des Benutzers mit dem Namen der Arbeitskopie",
         [this](Umstände&) {
             QFile f(kopie);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("eigene Datei");
         },
         text(3204, {kopie, text(3311)}), true},
        // The mark is not written over a file of the user's either.
        {"Datei des Benutzers mit dem Namen der Marke",
         [this](Umstände&) {
             QFile f(kopie + QStringLiteral(".marke"));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("eigene Notiz");
         },
         text(3313, {kopie, text(3453, {kopie + QStringLiteral(".marke")})}), false},
        {"Datenbank im Programm selbst geöffnet",
         [this](Umstände& u) {
             u.offen = std::make_unique<datenbank>();
             ASSERT_EQ(u.offen->OpenTab(db, QStringLiteral("Select * From ProjekteTabelle"), 2,
                                        Kennwort::Projektdatenbank, true), 0);
         },
         text(3202), false},
        {"Datenbank im Programm unter einem zweiten Namen geöffnet",
         [this](Umstände& u) {
             const QString zweiter = ordner.filePath(QStringLiteral("Zweitname.db"));
             QFile::remove(zweiter);
             ASSERT_EQ(::link(QFile::encodeName(db).constData(), QFile::encodeName(zweiter).constData()), 0);
             u.offen = std::make_unique<datenbank>();
             ASSERT_EQ(u.offen->OpenTab(zweiter, QStringLiteral("Select * From ProjekteTabelle"), 2,
                                        Kennwort::Projektdatenbank, true), 0);
         },
         text(3202), false},
        {"falsches Kennwort",
         [this](Umstände&) {
             QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("kennwort_test"));
             d.setDatabaseName(db);
             ASSERT_TRUE(d.open());
             ASSERT_TRUE(Kennwort::Setzen(d, QStringLiteral("anders")));
             d.close();
             d = QSqlDatabase();
             QSqlDatabase::removeDatabase(QStringLiteral("kennwort_test"));
         },
         text(3163), false},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        QDir(kopie).removeRecursively();
        QFile::remove(kopie);
        meldungen.leeren();
        Umstände u;
        f.vorbereiten(u);
        const QByteArray vorher = lies(db);
        EXPECT_FALSE(Datenbankkomprimierung().DatenbankKomprimieren());
        if (u.schreibfehler) {
            EXPECT_EQ(u.schreibfehler->fehlgeschlagen, 1);
        }
        u = {};
        EXPECT_EQ(lies(db), vorher);
        EXPECT_EQ(QFileInfo::exists(kopie), f.kopieBleibt);
        erwarteFehlschlag(f.grund);
        if (QFile marke(kopie + QStringLiteral(".marke")); marke.exists()) {
            ASSERT_TRUE(marke.open(QIODevice::ReadOnly));
            EXPECT_EQ(marke.readAll(), QByteArray("eigene Notiz"));
            marke.close();
            marke.remove();
        }
    }
    // Without a database nothing is done, and that is said.
    QDir(kopie).removeRecursively();
    meldungen.leeren();
    ASSERT_TRUE(QFile::remove(db));
    EXPECT_FALSE(Datenbankkomprimierung().DatenbankKomprimieren());
    EXPECT_FALSE(QFileInfo::exists(db));
    EXPECT_FALSE(QFileInfo::exists(kopie));
    erwarteFehlschlag(text(3161, {db}));
}

// On a full disk the copy cannot be written: the database stays, no part of the copy is left,
// and the cause is named.
TEST_F(Komprimierung, VollePlatteLässtDieDatenbankUndNenntDenGrund)
{
    KleinesDateisystem platte("2m");
    if (!platte.bereit())
        GTEST_SKIP() << qPrintable(platte.grund());
    const QString quelle = platte.pfad(QStringLiteral("Projektverwaltung.db"));
    ASSERT_TRUE(QFile::copy(db, quelle));
    zustand().Projekt_Data_Source = quelle;
    platte.füllen();
    const QByteArray vorher = lies(quelle);
    EXPECT_FALSE(Datenbankkomprimierung().DatenbankKomprimieren());
    EXPECT_EQ(lies(quelle), vorher);
    EXPECT_FALSE(QFileInfo::exists(Datenbankkomprimierung::Arbeitskopie(quelle)));
    erwarteFehlschlag(systemfehler(ENOSPC));
    zustand().Projekt_Data_Source = db;
}

// The data on a second disk: the database's path is a link onto another file system. The working
// copy is made beside the real file, so that it can be renamed over it; the link stays.
TEST_F(Komprimierung, HinterEinemLinkAufEinAnderesDateisystem)
{
    KleinesDateisystem platte("16m");
    if (!platte.bereit())
        GTEST_SKIP() << "Link auf ein anderes Dateisystem: " << qPrintable(platte.grund());
    const QString echt = platte.pfad(QStringLiteral("Kelvor-Daten.db"));
    ASSERT_TRUE(QFile::copy(db, echt));
    ASSERT_TRUE(QFile::remove(db));
    ASSERT_TRUE(QFile::link(echt, db));
    const QStringList vorher = inhalt(echt);
    const qint64 größe = QFileInfo(echt).size();

    EXPECT_TRUE(Datenbankkomprimierung().DatenbankKomprimieren());
    EXPECT_TRUE(meldungen.boxen.isEmpty()) << texte(meldungen);
    EXPECT_EQ(QFile::symLinkTarget(db), echt);
    EXPECT_EQ(inhalt(echt), vorher);
    EXPECT_LT(QFileInfo(echt).size(), größe);
    EXPECT_EQ(QDir(QFileInfo(echt).path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(echt).fileName()});
    EXPECT_EQ(QDir(daten).entryList({QStringLiteral("*T10*"), QStringLiteral("*.marke")}, QDir::Files | QDir::Hidden),
              QStringList());
}

namespace {

// The surroundings another instance runs in.
struct AndereUmgebung {
    const char* name;
    bool (*vorbereiten)(const QString& daten, const QString& umgebung);  // here, before it starts
    bool (*imKind)(const QString& umgebung);  // in the other instance, before it opens the database
};

void PrintTo(const AndereUmgebung& u, std::ostream* os)
{
    *os << u.name;
}

class KomprimierungNebenAndererInstanz : public Komprimierung, public ::testing::WithParamInterface<AndereUmgebung> {};

}  // namespace

// Another instance keeps the database open and saves projects, each with its own commit, while
// this one compacts: once after each compaction attempt has returned, and once more should an
// attempt get as far as to have its copy made (where a save would go into the file about to be
// replaced). Each attempt is refused and says why, and every project the other instance saved is
// there, whatever environment or user it runs with. Once it has ended, the compaction runs and
// the database keeps its owner, group and mode.
TEST_P(KomprimierungNebenAndererInstanz, VerliertNichts)
{
    constexpr int runden = 4;
    const QString umgebung = ordner.filePath(QStringLiteral("umgebung"));
    const AndereUmgebung& u = GetParam();
    if (u.vorbereiten && !u.vorbereiten(daten, umgebung))
        GTEST_SKIP() << "nur als root mit einem Benutzer nobody";
    meldungen.leeren();
    const Besitz vorher = besitz(db);
    const qsizetype zeilen = nummern().size();
    AndereInstanz andere(db, [&] { return !u.imKind || u.imKind(umgebung); });
    ASSERT_TRUE(andere.bereit());
    int gespeichert = 0;
    Gestört k;
    k.vorDemErsetzen = [&] { gespeichert += andere.Speichern(); };
    for (int r = 0; r < runden; ++r) {
        EXPECT_FALSE(k.DatenbankKomprimieren());
        gespeichert += andere.Speichern();
    }
    EXPECT_EQ(andere.Beenden(), 0) << "abgelehnte Speichervorgänge der anderen Instanz";
    EXPECT_EQ(nummern().size(), zeilen + gespeichert * AndereInstanz::JeRunde);
    EXPECT_EQ(gespeichert, runden);
    EXPECT_EQ(meldungen.boxen.size(), runden) << texte(meldungen);
    for (const MeldungsBox& b : meldungen.boxen)
        EXPECT_EQ(b.textIds, QList<int>{3120});
    EXPECT_FALSE(QFileInfo::exists(kopie));

    meldungen.leeren();
    const QStringList alles = inhalt(db);
    EXPECT_TRUE(Datenbankkomprimierung().DatenbankKomprimieren());
    EXPECT_EQ(inhalt(db), alles);
    EXPECT_EQ(besitz(db), vorher);
    EXPECT_TRUE(meldungen.boxen.isEmpty()) << texte(meldungen);
}

INSTANTIATE_TEST_SUITE_P(
    , KomprimierungNebenAndererInstanz,
    ::testing::Values(
        AndereUmgebung{"GleicheUmgebung", nullptr, nullptr},
        AndereUmgebung{"EigenerLaufzeitordner",
                       [](const QString&, const QString& umgebung) {
                           return QDir(umgebung).mkpath(QStringLiteral("run")) && QDir(umgebung).mkpath(QStringLiteral("tmp"))
                                  && QDir(umgebung).mkpath(QStringLiteral("home"));
                       },
                       [](const QString& umgebung) {
                           return ::setenv("XDG_RUNTIME_DIR", qPrintable(umgebung + QStringLiteral("/run")), 1) == 0
                                  && ::setenv("TMPDIR", qPrintable(umgebung + QStringLiteral("/tmp")), 1) == 0
                                  && ::setenv("HOME", qPrintable(umgebung + QStringLiteral("/home")), 1) == 0;
                       }},
        AndereUmgebung{"AndererBenutzer", [](const QString& daten, const QString&) { return übergibAnNobody(daten); },
                       [](const QString&) { return werdeNobody(); }}),
    [](const ::testing::TestParamInfo<AndereUmgebung>& i) { return std::string(i.param.name); });

// An instance that opens the database while a compaction holds it waits, and then holds the
// file that lies in the database's place, not the one it found there: the next compaction is
// refused and nothing it saves is lost.
TEST_F(Komprimierung, WartendeInstanzHältDieNeueDatei)
{
    // The other instance starts before the compaction (a child made later would share its hold);
    // told to, it waits up to a minute for the hold, as long as the copy may take here, says once
    // that it waits, and then holds the database by that hold alone.
    int los[2], wartet[2];
    ASSERT_EQ(::pipe(los), 0);
    ASSERT_EQ(::pipe(wartet), 0);
    std::unique_ptr<Instanzsperre> wartend;
    const auto warte = [&] {
        ::close(wartet[0]);
        const auto meldeWarten = Prüfnähte::beimWarten.setzen([&] {
            const char c = 'w';
            if (wartet[1] >= 0 && ::write(wartet[1], &c, 1) == 1) {
                ::close(wartet[1]);
                wartet[1] = -1;
            }
        });
        char c = 0;
        const bool gehalten = ::read(los[0], &c, 1) == 1
                              && Instanzsperre::Nehmen(db, Instanzsperre::Art::Geteilt, HängerMs, wartend)
                                     == Instanzsperre::Ergebnis::Gehalten;
        if (wartet[1] >= 0)
            ::close(wartet[1]);  // it did not wait: the reader is told
        zustand().Projekt_Data_Source.clear();
        return gehalten;
    };
    auto andere = std::make_unique<AndereInstanz>(db, warte);
    ::close(los[0]);
    ::close(wartet[1]);
    Gestört k;
    char gemeldet = 0;
    k.währenddessen = [&] {
        const char c = 'g';
        ASSERT_EQ(::write(los[1], &c, 1), 1);
        ASSERT_EQ(::read(wartet[0], &gemeldet, 1), 1);
    };
    EXPECT_TRUE(k.DatenbankKomprimieren()) << texte(meldungen);
    ::close(los[1]);
    ::close(wartet[0]);
    EXPECT_EQ(gemeldet, 'w');
    ASSERT_TRUE(andere->bereit());
    const qsizetype zeilen = nummern().size();
    EXPECT_FALSE(Datenbankkomprimierung().DatenbankKomprimieren());
    ASSERT_TRUE(andere->Speichern());
    EXPECT_EQ(andere->Beenden(), 0);
    EXPECT_EQ(nummern().size(), zeilen + AndereInstanz::JeRunde);
    ASSERT_EQ(meldungen.boxen.size(), 1) << texte(meldungen);
    EXPECT_EQ(meldungen.boxen.first().textIds, QList<int>{3120});
}

// Another instance that holds the database alone, to compact or to convert it, is named for
// what it does: to a compaction here (also one started while this program compacts), and to an
// instance that opens the database. The database stays as it was.
TEST_F(Komprimierung, BelegteDatenbankNenntWofürSieGehaltenWird)
{
    struct Fall {
        const char* name;
        Instanzsperre::Art art;
        int komprimierung;  // the message of the compaction here
        int öffnen;         // the reason an open here is refused
    };
    const Fall fälle[] = {
        {"komprimiert", Instanzsperre::Art::Komprimieren, 3323, 3121},
        {"umgewandelt", Instanzsperre::Art::Umwandeln, 3324, 3322},
    };
    const QByteArray vorher = lies(db);
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        meldungen.leeren();
        std::unique_ptr<Instanzsperre> gehalten;
        AndereInstanz andere(db, [&] { return Instanzsperre::Nehmen(db, f.art, 0, gehalten) == Instanzsperre::Ergebnis::Gehalten; });
        ASSERT_TRUE(andere.bereit());
        EXPECT_FALSE(Datenbankkomprimierung().DatenbankKomprimieren());
        EXPECT_EQ(meldungen.boxen.size(), 1) << texte(meldungen);
        EXPECT_EQ(meldungen.boxen.value(0).textIds, QList<int>{f.komprimierung});
        EXPECT_EQ(meldungen.boxen.value(0).werte, QStringList{QDir::toNativeSeparators(db)});
        QString fehler;
        EXPECT_EQ(DbVerbindung::Öffnen(db, Kennwort::Projektdatenbank, &fehler), nullptr);
        EXPECT_EQ(fehler, text(f.öffnen));
        EXPECT_EQ(andere.Beenden(), 0);
        EXPECT_EQ(lies(db), vorher);
    }
    // Two compactions in this program at once: the second is told that the first compacts.
    meldungen.leeren();
    Gestört erste;
    erste.währenddessen = [] { EXPECT_FALSE(Datenbankkomprimierung().DatenbankKomprimieren()); };
    EXPECT_TRUE(erste.DatenbankKomprimieren());
    ASSERT_EQ(meldungen.boxen.size(), 1) << texte(meldungen);
    EXPECT_EQ(meldungen.boxen.first().textIds, QList<int>{3323});
}

// An older version left the database readable by all, and another account holds a read lock on
// the program's instance byte: the compaction replaces nothing and names neither another Kelvor
// alone nor damage.
TEST_F(Komprimierung, LesesperreEinesAnderenKontosIstKeinAnderesKelvor)
{
    if (!NobodyMöglich())
        GTEST_SKIP() << "without root or the account nobody no other account can take a lock";
    FürAlleErreichbar(daten);
    ASSERT_EQ(::chmod(QFile::encodeName(db).constData(), 0644), 0);
    const QByteArray vorher = lies(db);
    {
        const QByteArray pfad = QFile::encodeName(db);
        HaltenImKind fremd([pfad] { return HalteLesesperreAlsNobody(pfad, Instanzsperre::Sperrbyte, 1); });
        ASSERT_TRUE(fremd.hält());
        EXPECT_FALSE(Datenbankkomprimierung().DatenbankKomprimieren());
    }
    ASSERT_EQ(meldungen.boxen.size(), 1) << texte(meldungen);
    EXPECT_EQ(meldungen.boxen.first().textIds, QList<int>{3120});
    EXPECT_TRUE(meldungen.boxen.first().text.contains(QStringLiteral("Benutzerkonto"))) << meldungen.boxen.first().text.toStdString();
    EXPECT_FALSE(meldungen.boxen.first().text.contains(QStringLiteral("anderen laufenden Kelvor")));
    EXPECT_EQ(lies(db), vorher);
    EXPECT_FALSE(QFileInfo::exists(kopie));
}

// A program that does not hold the database puts another file in its place while the compaction
// is about to rename its copy (a slow disk holds the rename): the compaction replaces nothing,
// names the cause and keeps both files, the other one in the database's place and the copy of
// the one it held beside it.
TEST_F(Komprimierung, AndereDateiAmPlatzWirdNichtErsetzt)
{
    const QStringList alt = inhalt(db);
    const QString fremd = ordner.filePath(QStringLiteral("Fremd.db"));
    ASSERT_TRUE(QFile::copy(db, fremd));
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fremd_test"));
        d.setDatabaseName(fremd);
        ASSERT_TRUE(d.open());
        ASSERT_TRUE(QSqlQuery(d).exec(QStringLiteral("INSERT INTO ProjekteTabelle (\"Projekt Nr\") VALUES ('F1')")));
        d.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fremd_test"));
    const QByteArray fremdeDatei = lies(fremd);
    auto fremdeHin = Prüfnähte::vorDemUmbenennen.setzen([&] {
        ASSERT_EQ(::rename(QFile::encodeName(fremd).constData(), QFile::encodeName(db).constData()), 0);
    });
    EXPECT_FALSE(Datenbankkomprimierung().DatenbankKomprimieren());
    fremdeHin.beenden();
    EXPECT_EQ(lies(db), fremdeDatei);
    EXPECT_EQ(inhalt(kopie), alt);
    erwarteFehlschlag(text(3326) + QStringLiteral("\\n\\n") + text(3328, {QDir::toNativeSeparators(kopie)}));
    // The copy kept for the user is no longer the program's: the next start leaves it.
    Projektdatenbankprüfung().Prüfen();
    EXPECT_EQ(inhalt(kopie), alt);
}

// A database with a second name (a hard link) is not replaced: the rename would leave the old
// file under the other name, and what is saved there would be missing here. Both names keep
// naming one file, and no copy is left.
TEST_F(Komprimierung, ZweiterNameTrenntDieDatenbankNicht)
{
    const QString zweiter = ordner.filePath(QStringLiteral("Ablage/Projektverwaltung.db"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(zweiter).path()));
    ASSERT_EQ(::link(QFile::encodeName(db).constData(), QFile::encodeName(zweiter).constData()), 0);
    const QByteArray vorher = lies(db);
    EXPECT_FALSE(Datenbankkomprimierung().DatenbankKomprimieren());
    erwarteFehlschlag(text(3327, {QStringLiteral("2")}));
    EXPECT_EQ(lies(db), vorher);
    EXPECT_FALSE(QFileInfo::exists(kopie));
    struct stat eins {}, zwei {};
    ASSERT_EQ(::stat(QFile::encodeName(db).constData(), &eins), 0);
    ASSERT_EQ(::stat(QFile::encodeName(zweiter).constData(), &zwei), 0);
    EXPECT_EQ(eins.st_ino, zwei.st_ino);
}

// Another account (root) compacts the database of "nobody": it stays nobody's with its mode, and
// nobody goes on saving in it.
TEST_F(Komprimierung, KompakteDateiBehältBesitzerGruppeUndModus)
{
    if (!übergibAnNobody(daten))
        GTEST_SKIP() << "nur als root mit einem Benutzer nobody";
    ASSERT_EQ(::chmod(QFile::encodeName(db).constData(), 0640), 0);
    const Besitz vorher = besitz(db);
    EXPECT_TRUE(Datenbankkomprimierung().DatenbankKomprimieren()) << texte(meldungen);
    EXPECT_EQ(besitz(db), vorher);
    const qsizetype zeilen = nummern().size();
    const std::optional<QByteArray> antwort = ImKind(
        [&] {
            if (!werdeNobody())
                return QByteArray("nicht nobody");
            QString fehler;
            const std::shared_ptr<DbVerbindung> v = DbVerbindung::Öffnen(db, Kennwort::Projektdatenbank, &fehler);
            if (!v)
                return fehler.toUtf8();
            QSqlQuery q(v->db());
            if (!q.exec(QStringLiteral("INSERT INTO ProjekteTabelle (\"Projekt Nr\", Projektart) VALUES ('N1', 'He')")))
                return q.lastError().text().toUtf8();
            return QByteArray("gespeichert");
        },
        60000);
    EXPECT_EQ(antwort, QByteArray("gespeichert"));
    EXPECT_EQ(nummern().size(), zeilen + 1);
}

// A user who may replace the database but cannot give the new file its owner does not replace
// it when the owner would lose his access: here "nobody", through the group of the file, compacts
// the database of "daemon", who is not in that group.
TEST_F(Komprimierung, OhneBesitzerWechselBleibtDieDatenbankDesAnderen)
{
    const passwd* daemon = ::getpwnam("daemon");
    if (::geteuid() != 0 || !daemon)
        GTEST_SKIP() << "nur als root mit einem Benutzer daemon";
    const uid_t daemonId = daemon->pw_uid;
    ASSERT_EQ(::chmod(QFile::encodeName(ordner.path()).constData(), 0755), 0);
    uid_t nobody = 0;
    gid_t nogroup = 0;
    ASSERT_TRUE(AlsAndererNutzer::Ids(nobody, nogroup));
    ASSERT_EQ(::chown(QFile::encodeName(daten).constData(), 0, nogroup), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(daten).constData(), 0770), 0);
    ASSERT_EQ(::chown(QFile::encodeName(db).constData(), daemonId, nogroup), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(db).constData(), 0660), 0);
    const Besitz vorher = besitz(db);
    const QByteArray inhaltVorher = lies(db);
    {
        AlsAndererNutzer als;
        ASSERT_TRUE(als.bereit());
        EXPECT_FALSE(Datenbankkomprimierung().DatenbankKomprimieren());
    }
    EXPECT_EQ(besitz(db), vorher);
    EXPECT_EQ(lies(db), inhaltVorher);
    EXPECT_FALSE(QFileInfo::exists(kopie));
    const group* gruppe = ::getgrgid(nogroup);
    ASSERT_NE(gruppe, nullptr);
    erwarteFehlschlag(text(3206, {QStringLiteral("daemon"), QString::fromLocal8Bit(gruppe->gr_name)}));
}

// A user who may not write the database meets the hold first: the file and the cause are named,
// nothing is opened and nothing compacted.
TEST_F(Komprimierung, SperreOhneZugriffWirdBenannt)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "nur als root";
    struct Fall {
        const char* name;
        mode_t modus;
        int grund;
    };
    const Fall fälle[] = {
        {"nur lesbar", 0644, 3320},
        {"weder lesbar noch schreibbar", 0600, 3321},
    };
    ASSERT_EQ(::chmod(QFile::encodeName(ordner.path()).constData(), 0755), 0);
    const QByteArray vorher = lies(db);
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        meldungen.leeren();
        ASSERT_EQ(::chmod(QFile::encodeName(db).constData(), f.modus), 0);
        {
            AlsAndererNutzer als;
            ASSERT_TRUE(als.bereit());
            if (f.grund == 3321) {
                QString fehler;
                EXPECT_EQ(DbVerbindung::Öffnen(db, Kennwort::Projektdatenbank, &fehler), nullptr);
                EXPECT_EQ(fehler, text(3200, {db, systemfehler(EACCES)}));
            }
            EXPECT_FALSE(Datenbankkomprimierung().DatenbankKomprimieren());
        }
        const QString datei = QDir::toNativeSeparators(QFileInfo(db).canonicalFilePath());
        erwarteFehlschlag(f.grund == 3320 ? text(3320, {datei, QStringLiteral("nobody")})
                                          : text(3321, {QStringLiteral("nobody"), datei}));
        EXPECT_EQ(lies(db), vorher);
    }
}

// Nothing of the hold lies in the runtime folder; the files earlier versions left there go,
// unless an instance of such a version still holds one.
TEST_F(Komprimierung, LaufzeitordnerBleibtLeer)
{
    const QString lauf = ordner.filePath(QStringLiteral("laufzeit"));
    ASSERT_TRUE(QDir().mkpath(lauf));
    const QByteArray vorher = qgetenv("XDG_RUNTIME_DIR");
    const bool gesetzt = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(lauf));
    const QString gehalten = QStringLiteral("kelvor-%1.sperre").arg(QString(40, QLatin1Char('a')));
    const QStringList bleiben = {gehalten, QStringLiteral("kelvor-eigen.sperre")};
    for (const QString& name : bleiben + QStringList{QStringLiteral("kelvor-%1.sperre").arg(QString(40, QLatin1Char('0'))),
                                                      QStringLiteral("kelvor-%1.sperre").arg(QString(40, QLatin1Char('f')))})
        ASSERT_TRUE(SchreibeDatei(QDir(lauf).filePath(name), {}));
    const int fd = ::open(QFile::encodeName(QDir(lauf).filePath(gehalten)).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    {
        datenbank tab;
        EXPECT_EQ(tab.OpenTab(db, QStringLiteral("Select * From ProjekteTabelle"), 3, Kennwort::Projektdatenbank, true), 0);
    }
    EXPECT_TRUE(Datenbankkomprimierung().DatenbankKomprimieren()) << texte(meldungen);
    ::close(fd);
    if (gesetzt)
        qputenv("XDG_RUNTIME_DIR", vorher);
    else
        qunsetenv("XDG_RUNTIME_DIR");
    QStringList da = QDir(lauf).entryList(QDir::Files | QDir::Hidden);
    da.sort();
    QStringList erwartet = bleiben;
    erwartet.sort();
    EXPECT_EQ(da, erwartet);
}

namespace {

// The files beside the database that a compaction makes.
struct Restpfade {
    QString db, kopie, journal, marke;
};

// The working copy of the program's own, cut short, with a journal.
bool EigenerRest(const Restpfade& p)
{
    QString grund;
    QFile f(p.kopie);
    QFile j(p.journal);
    return Projektdateien::LegeKomprimierteKopieAn(p.kopie, &grund) && f.open(QIODevice::Append) && f.write("halbe Kopie") > 0
           && j.open(QIODevice::WriteOnly) && j.write("Journal der Kopie") > 0;
}

struct Restfall {
    const char* name;
    bool (*anlegen)(const Restpfade&);
    bool (*imAnderenProzess)(const Restpfade&);  // taken and held there during the first start
    bool fremd;
    bool hältDieDatenbank = false;
};
const Restfall Restfälle[] = {
    {"VorDemErsetzenGetoetet",
     [](const Restpfade& p) {
         int rohr[2];
         if (::pipe(rohr) != 0)
             return false;
         const pid_t kind = GabelnOhneFäden();
         if (kind == 0) {
             Gestört k;
             k.vorDemErsetzen = [&] {
                 const char c = 'k';
                 if (::write(rohr[1], &c, 1) != 1)
                     ::_exit(1);
                 for (;;)
                     ::pause();
             };
             k.DatenbankKomprimieren();
             ::_exit(1);
         }
         ::close(rohr[1]);
         char c = 0;
         const bool kopiert = ::read(rohr[0], &c, 1) == 1;
         ::kill(kind, SIGKILL);
         ::waitpid(kind, nullptr, 0);
         ::close(rohr[0]);
         return kopiert && QFileInfo::exists(p.kopie) && QFileInfo::exists(p.marke);
     },
     nullptr, false},
    {"EigenerRestMitJournal", EigenerRest, nullptr, false},
    {"EigenerRestMitWalDateiUndIndex",
     [](const Restpfade& p) {
         QString grund;
         QFile wal(p.kopie + QStringLiteral("-wal"));
         QFile index(p.kopie + QStringLiteral("-shm"));
         return Projektdateien::LegeKomprimierteKopieAn(p.kopie, &grund) && wal.open(QIODevice::WriteOnly)
                && wal.write("WAL der Kopie") > 0 && index.open(QIODevice::WriteOnly) && index.write("Index") > 0;
     },
     nullptr, false},
    {"EigenerRestVonEinemAnderenProgrammGeoeffnet", EigenerRest,
     [](const Restpfade& p) { return ::open(QFile::encodeName(p.kopie).constData(), O_RDONLY) >= 0; }, false},
    {"EigenerRestWaehrendEineKomprimierungDieDatenbankHaelt", EigenerRest,
     [](const Restpfade& p) {
         std::unique_ptr<Instanzsperre> s;
         return Instanzsperre::Nehmen(p.db, Instanzsperre::Art::Komprimieren, 0, s) == Instanzsperre::Ergebnis::Gehalten
                && s.release();
     },
     false, true},
    {"DateiDesBenutzers",
     [](const Restpfade& p) {
         QFile f(p.kopie);
         QFile j(p.journal);
         return f.open(QIODevice::WriteOnly) && f.write("eigene Datei") > 0 && j.open(QIODevice::WriteOnly)
                && j.write("eigenes Journal") > 0;
     },
     nullptr, true},
    {"KopieEinesEigenenRestsMitSeinerMarke",
     [](const Restpfade& p) {
         const QString zwischen = p.kopie + QStringLiteral(".zwischen");
         return EigenerRest(p) && QFile::copy(p.kopie, zwischen) && QFile::remove(p.kopie) && QFile::rename(zwischen, p.kopie);
     },
     nullptr, false},
};

class ResteEinerAbgebrochenenKomprimierung : public Komprimierung, public ::testing::WithParamInterface<int> {};

}  // namespace

// What a killed compaction left beside the database goes at the next start when it carries the
// program's mark, no process has it open and no compaction holds the database; once neither does,
// the start after removes it. So does a copy of such a leftover with its mark, as a copied data
// folder holds it. A file of the user's of that name stays as it is.
TEST_P(ResteEinerAbgebrochenenKomprimierung, GehenBeimNaechstenStart)
{
    const QString journal = kopie + QStringLiteral("-journal");
    const QString marke = kopie + QStringLiteral(".marke");
    const Restpfade pfade{db, kopie, journal, marke};
    const Restfall& f = Restfälle[GetParam()];
    // The first start completes the database's schema.
    EXPECT_EQ(Projektdatenbankprüfung().Prüfen(), Projektdatenbankprüfung::Ende::Weiter);
    const QStringList vorher = inhalt(db);
    ASSERT_TRUE(f.anlegen(pfade));
    const QByteArray rest = lies(kopie), restjournal = lies(journal);
    QStringList begleiter;
    for (const char* endung : {"-wal", "-shm"})
        if (QFileInfo::exists(kopie + QLatin1String(endung)))
            begleiter << kopie + QLatin1String(endung);
    // A start beside a running compaction may be refused; it is the leftover that counts.
    const auto start = [&](bool nebenKomprimierung = false) {
        meldungen.leeren();
        Projektdatenbankprüfung prüfung;
        const Projektdatenbankprüfung::Ende ende = prüfung.Prüfen();
        if (!nebenKomprimierung) {
            EXPECT_EQ(ende, Projektdatenbankprüfung::Ende::Weiter);
            EXPECT_TRUE(meldungen.boxen.isEmpty()) << texte(meldungen);
        }
        EXPECT_EQ(inhalt(db), vorher);
    };
    const auto bleibt = [&](bool ja) {
        EXPECT_EQ(QFileInfo::exists(kopie), ja);
        EXPECT_EQ(QFileInfo::exists(journal), ja && !restjournal.isEmpty());
        if (ja) {
            EXPECT_EQ(lies(kopie), rest);
            EXPECT_EQ(lies(journal), restjournal);
        }
    };
    if (f.imAnderenProzess) {
        HaltenImKind anderer([&] { return f.imAnderenProzess(pfade); });
        ASSERT_TRUE(anderer.hält());
        start(f.hältDieDatenbank);
        bleibt(true);
        EXPECT_TRUE(QFileInfo::exists(marke));
    }
    start();
    bleibt(f.fremd);
    for (const QString& b : std::as_const(begleiter))
        EXPECT_EQ(QFileInfo::exists(b), f.fremd) << b.toStdString();
    EXPECT_FALSE(QFileInfo::exists(marke));
}

INSTANTIATE_TEST_SUITE_P(, ResteEinerAbgebrochenenKomprimierung, ::testing::Range(0, int(std::size(Restfälle))),
                         [](const ::testing::TestParamInfo<int>& info) { return std::string(Restfälle[info.param].name); });
