#include <gtest/gtest.h>

#include "base/AllgFunktionen.h"
#include "base/Datenpfade.h"
#include "base/Dateischreiber.h"
#include "base/Programmzustand.h"
#include "base/Zugriffsrechte.h"
#include "shell/EinzelInstanz.h"
#include "support/FremderBenutzer.h"
#include "support/Gruppen.h"
#include "support/ImKind.h"
#include "support/MeldungsRecorder.h"
#include "support/Umgebungsvariablen.h"
#include "support/Fristen.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QDeadlineTimer>
#include <QTest>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <optional>
#include <poll.h>
#include <grp.h>
#include <pwd.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using Start = EinzelInstanz::Start;

// A socket listening at pfad; -1 when it cannot be made. vorher runs between bind and listen:
// the listener's account is the one that listens.
int Lauscher(const QByteArray& pfad, const std::function<bool()>& vorher = {})
{
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    if (size_t(pfad.size()) >= sizeof adresse.sun_path)
        return -1;
    std::memcpy(adresse.sun_path, pfad.constData(), size_t(pfad.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) == 0 && (!vorher || vorher())
        && ::listen(fd, 16) == 0)
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

// What a file holds.
QByteArray Inhalt(const QString& datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A start on daten as the user uid/gid in a process of its own: how it went, whether the lock file
// is free meanwhile (or no file to lock), and the values of its message.
std::optional<QByteArray> StartAls(uid_t uid, gid_t gid, const QString& daten, bool host)
{
    return ImKind([&] {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(gid, gid, gid) != 0 || ::setresuid(uid, uid, uid) != 0)
            return QByteArray("kein Benutzerwechsel");
        MeldungsRecorder meldungen;
        EinzelInstanz start(daten);
        const Start ergebnis = start.Starten(!host);
        start.MeldeUngewiss();
        const int fd = ::open(QFile::encodeName(QDir(daten).filePath(EinzelInstanz::Sperrdatei())).constData(),
                              O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        const bool frei = fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (fd >= 0)
            ::close(fd);
        return QByteArray::number(int(ergebnis)) + (frei ? " frei\n" : " gehalten\n")
               + meldungen.boxen.value(0).werte.join(u'|').toUtf8();
    });
}

// A later start on daten beside an instance of the user's that it cannot bring to the front: it
// ends and says so in one box (3314); the box's values.
QStringList SpäterNichtNachVorn(const QString& daten)
{
    MeldungsRecorder meldungen;
    EinzelInstanz später(daten);
    EXPECT_EQ(später.Starten(), Start::Andere);
    EXPECT_TRUE(später.NichtNachVorn());
    später.MeldeNichtNachVorn();
    EXPECT_EQ(meldungen.boxen.size(), 1);
    if (meldungen.boxen.size() != 1 || meldungen.boxen[0].textIds != QList<int>{3314})
        return {};
    return meldungen.boxen[0].werte;
}

// The data folder in a folder of the test's own (made by the start), and a session's environment
// that points elsewhere: its runtime folder and home there too.
class EinzelInstanzTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    const QString daten = dir.filePath(QStringLiteral("programm/Daten"));
    const QString lauf = dir.filePath(QStringLiteral("lauf"));
    const QString home = dir.filePath(QStringLiteral("home"));
    Umgebungsvariablen umgebung{{"XDG_RUNTIME_DIR", QFile::encodeName(lauf)},
                                {"HOME", QFile::encodeName(home)},
                                {"XDG_CACHE_HOME", std::nullopt}};

    // A start notes in the program's state whether it runs beside another.
    const bool nebenAnderer = zustand().NebenAndererInstanz;
    void TearDown() override { zustand().NebenAndererInstanz = nebenAnderer; }

    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(lauf));
        ASSERT_TRUE(QFile::setPermissions(lauf, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    }
    QString sperre() const { return QDir(daten).filePath(EinzelInstanz::Sperrdatei()); }
    // The files in the data folder, with their size and time.
    QStringList dateien() const
    {
        QStringList aus;
        for (const QFileInfo& fi : QDir(daten).entryInfoList(QDir::Files | QDir::System | QDir::Hidden))
            aus << QStringLiteral("%1 %2 %3").arg(fi.fileName()).arg(fi.size()).arg(fi.lastModified().toMSecsSinceEpoch());
        return aus;
    }
};

}  // namespace

TEST_F(EinzelInstanzTest, SecondInstanceActivatesFirstAndWritesNothing)
{
    EinzelInstanz erste(daten);
    QSignalSpy aktivierung(&erste, &EinzelInstanz::AktivierungAngefordert);
    ASSERT_EQ(erste.Starten(), Start::Erste);
    // The lock lies at the data and names the socket, which lies in the user's runtime folder.
    EXPECT_TRUE(QFileInfo(sperre()).isFile());
    const QStringList sockets = QDir(lauf).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    ASSERT_EQ(sockets.size(), 1);
    EXPECT_EQ(Inhalt(sperre()), QFile::encodeName(QDir(lauf).filePath(sockets[0])) + '\n');
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(QDir(lauf).filePath(sockets[0])).constData(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));

    const QStringList vorher = dateien();
    {
        EinzelInstanz zweite(daten);
        EXPECT_EQ(zweite.Starten(), Start::Andere);
    }
    EXPECT_EQ(dateien(), vorher);
    EXPECT_TRUE(aktivierung.count() == 1 || aktivierung.wait(HängerMs));
    EXPECT_EQ(aktivierung.count(), 1);

    // Each later start asks again.
    EinzelInstanz dritte(daten);
    EXPECT_EQ(dritte.Starten(), Start::Andere);
    EXPECT_TRUE(aktivierung.count() == 2 || aktivierung.wait(HängerMs));

    // A host start that runs beside it does not ask.
    EinzelInstanz host(daten);
    EXPECT_EQ(host.Starten(false), Start::Andere);
    EXPECT_FALSE(aktivierung.wait(500));
    EXPECT_EQ(aktivierung.count(), 2);
}

TEST_F(EinzelInstanzTest, FreeAgainWhenFirstEnds)
{
    {
        EinzelInstanz erste(daten);
        ASSERT_EQ(erste.Starten(), Start::Erste);
    }
    // Its socket goes with it.
    EXPECT_TRUE(QDir(lauf).isEmpty(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot));
    EinzelInstanz naechste(daten);
    EXPECT_EQ(naechste.Starten(), Start::Erste);
}

// Another data folder has its own first instance.
TEST_F(EinzelInstanzTest, EachDataFolderHasItsOwnFirstInstance)
{
    EinzelInstanz erste(daten);
    ASSERT_EQ(erste.Starten(), Start::Erste);
    EinzelInstanz andere(dir.filePath(QStringLiteral("andere/Daten")));
    EXPECT_EQ(andere.Starten(), Start::Erste);
}

// A lock file left by a process that ended (a crash, which also leaves its socket), or brought
// along by a home copied from another machine of the same host name while the program ran there:
// the first start here takes the lock without a word, and the next finds the first.
TEST_F(EinzelInstanzTest, LeftLockFileDoesNotBlock)
{
    struct Fall {
        const char* name;
        QByteArray inhalt;
    };
    const QByteArray anderesGerät = QByteArray::number(QCoreApplication::applicationPid()) + '\n'
                                   + QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() + '\n'
                                   + QSysInfo::machineHostName().toUtf8() + "\n0f1e2d3c4b5a69788796a5b4c3d2e1f0\n"
                                   + "5b8e2c1a-7d3f-4e9b-a6c2-0d1e2f3a4b5c\n";
    // The socket of a first instance that was killed, which no one listens on any more.
    const QByteArray verwaist = QFile::encodeName(QDir(lauf).filePath(QStringLiteral("kelvor-ffeeddccbbaa99887766554433221100")));
    for (const Fall& f : {Fall{"abgestürzt", "999999999\nkelvor\n\n"}, Fall{"anderer Rechner", anderesGerät},
                          Fall{"Socket einer beendeten", verwaist + '\n'}}) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(QDir().mkpath(daten));
        const int beendet = Lauscher(verwaist);
        ASSERT_GE(beendet, 0);
        ::close(beendet);
        {
            QFile datei(sperre());
            ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
            datei.write(f.inhalt);
        }
        MeldungsRecorder meldungen;
        EinzelInstanz erste(daten);
        QSignalSpy aktivierung(&erste, &EinzelInstanz::AktivierungAngefordert);
        ASSERT_EQ(erste.Starten(), Start::Erste);
        EinzelInstanz zweite(daten);
        EXPECT_EQ(zweite.Starten(), Start::Andere);
        EXPECT_TRUE(aktivierung.count() == 1 || aktivierung.wait(HängerMs));
        EXPECT_TRUE(meldungen.boxen.isEmpty());
        // The socket an ended first left goes when the lock file names it.
        EXPECT_EQ(QFileInfo::exists(QFile::decodeName(verwaist)), f.inhalt != verwaist + '\n');
        QFile::remove(QFile::decodeName(verwaist));
    }
}

// Every session of the user finds the first instance on the same data: a desktop session with
// its runtime folder and su, ssh or cron without one, other temporary folders, another cache,
// also where the home shows group write, so that no folder of the user's own is found there. The
// later start runs in a process of its own with its own environment.
TEST_F(EinzelInstanzTest, EverySessionFindsTheFirst)
{
    using Wert = Umgebungsvariablen::Wert;
    const QString offenesHeim = dir.filePath(QStringLiteral("offenes-heim"));
    ASSERT_TRUE(QDir().mkpath(offenesHeim));
    ASSERT_TRUE(AndereDürfenSchreiben(offenesHeim, 0775));
    const auto tmp = [&](const char* name) {
        const QString t = dir.filePath(QString::fromUtf8(name));
        QDir().mkpath(t);
        return Wert(QFile::encodeName(t));
    };
    struct Sitzung {
        Wert laufzeit, heim, temp;
    };
    struct Fall {
        const char* name;
        Sitzung erste, zweite;
    };
    const Wert laufzeit = QFile::encodeName(lauf);
    const Wert eigenesHeim = QFile::encodeName(home);
    const Wert offen = QFile::encodeName(offenesHeim);
    const Fall fälle[] = {
        {"mit Laufzeitordner, dann ohne", {laufzeit, eigenesHeim, tmp("t1")}, {std::nullopt, eigenesHeim, tmp("t1")}},
        {"ohne Laufzeitordner, dann mit", {std::nullopt, eigenesHeim, tmp("t1")}, {laufzeit, eigenesHeim, tmp("t1")}},
        {"zwei TMPDIR, Heim mit Gruppenschreibrecht", {std::nullopt, offen, tmp("t1")}, {std::nullopt, offen, tmp("t2")}},
        {"anderes Heim", {laufzeit, eigenesHeim, tmp("t1")}, {std::nullopt, offen, tmp("t2")}},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        Umgebungsvariablen erste{{"XDG_RUNTIME_DIR", f.erste.laufzeit}, {"HOME", f.erste.heim}, {"TMPDIR", f.erste.temp}};
        EinzelInstanz instanz(daten);
        QSignalSpy aktivierung(&instanz, &EinzelInstanz::AktivierungAngefordert);
        ASSERT_EQ(instanz.Starten(), Start::Erste);
        const Sitzung zweite = f.zweite;
        // The later start answers how it went, and where its own session keeps what it keeps.
        const std::optional<QByteArray> start = ImKind([&] {
            Umgebungsvariablen sitzung{{"XDG_RUNTIME_DIR", zweite.laufzeit}, {"HOME", zweite.heim}, {"TMPDIR", zweite.temp}};
            EinzelInstanz später(daten);
            const Start ergebnis = später.Starten();
            QString ordner, grund;
            EigenerOrdner(ordner, grund);
            return QByteArray::number(int(ergebnis)) + '\n' + QFile::encodeName(ordner);
        });
        ASSERT_TRUE(start.has_value());
        const QList<QByteArray> antwort = start->split('\n');
        EXPECT_EQ(antwort.value(0), QByteArray::number(int(Start::Andere)));
        // The first's socket lies where the later session would not look.
        const QByteArray socket = Inhalt(sperre()).trimmed();
        EXPECT_NE(socket.left(socket.lastIndexOf('/')), antwort.value(1));
        if (antwort.value(0) == QByteArray::number(int(Start::Andere))) {
            EXPECT_TRUE(aktivierung.count() == 1 || aktivierung.wait(HängerMs));
        }
    }
}

// Someone removes the lock file while the first instance runs (a folder others can write): a
// later start takes the lock on a new file, but still finds the first and does not become a
// second first instance; the first takes the new file's lock once that start has ended. The
// later starts run in processes of their own while the first goes on.
TEST_F(EinzelInstanzTest, RemovedLockFileDoesNotMakeASecondFirst)
{
    EinzelInstanz erste(daten);
    QSignalSpy aktivierung(&erste, &EinzelInstanz::AktivierungAngefordert);
    ASSERT_EQ(erste.Starten(), Start::Erste);
    ASSERT_TRUE(QFile::remove(sperre()));
    const auto ereignisse = [] { QCoreApplication::processEvents(); };
    for (const bool host : {false, true}) {
        SCOPED_TRACE(host ? "Hoststart" : "Start");
        const Kindlauf lauf = ImKindLauf(
            [&] {
                EinzelInstanz zweite(daten);
                return QByteArray::number(int(zweite.Starten(!host)));
            },
            {}, ereignisse);
        ASSERT_TRUE(lauf.beendet);
        EXPECT_EQ(lauf.antwort, QByteArray::number(int(Start::Andere)));
    }
    EXPECT_TRUE(aktivierung.count() == 1 || aktivierung.wait(HängerMs));
    EXPECT_FALSE(aktivierung.wait(500));
    EXPECT_EQ(aktivierung.count(), 1);
    // The first holds the new file: a start that finds it free does not wait for it.
    const QDeadlineTimer frist(HängerMs);
    bool gehalten = false;
    while (!gehalten && !frist.hasExpired()) {
        const int fd = ::open(QFile::encodeName(sperre()).constData(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        gehalten = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
        ::close(fd);
        if (!gehalten)
            QTest::qWait(100);
    }
    EXPECT_TRUE(gehalten);
}

// A host start still writing in the data folder (the writer's temporary file beside its target)
// while the first instance ends and a later start becomes the first: the later start does not
// take the host start's file for one an ended run left; a start alone on the data does.
TEST_F(EinzelInstanzTest, OnlyAStartAloneOnTheDataClearsWhatEndedRunsLeft)
{
    ASSERT_TRUE(QDir().mkpath(daten));
    const QString ziel = QDir(daten).filePath(QStringLiteral("Bericht.txt"));
    const QString halb = ziel + QStringLiteral(".kelvor-AbCdEf.tmp");
    for (const bool hostLäuft : {true, false}) {
        SCOPED_TRACE(hostLäuft ? "Hoststart läuft" : "allein");
        {
            QFile datei(halb);
            ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
            ASSERT_EQ(datei.write("halb"), 4);
        }
        std::optional<HaltenImKind> host;
        {
            EinzelInstanz erste(daten);
            ASSERT_EQ(erste.Starten(), Start::Erste);
            if (hostLäuft) {
                host.emplace([&] {
                    // A process of its own holds nothing of the first's.
                    const QStringList seine{QFileInfo(sperre()).canonicalFilePath(),
                                            QFileInfo(QDir(daten).filePath(EinzelInstanz::Laufdatei())).canonicalFilePath(),
                                            QFileInfo(daten).canonicalFilePath()};
                    for (const QString& fd :
                         QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
                        if (seine.contains(QFileInfo(QStringLiteral("/proc/self/fd/") + fd).canonicalFilePath()))
                            ::close(fd.toInt());
                    return (new EinzelInstanz(daten))->Starten(false) == Start::Andere;
                });
                ASSERT_TRUE(host->hält());
            }
        }
        EinzelInstanz später(daten);
        ASSERT_EQ(später.Starten(), Start::Erste);
        Dateischreiber schreiber(ziel);
        ASSERT_TRUE(schreiber.öffnen());
        ASSERT_EQ(schreiber.write("fertig"), 6);
        ASSERT_TRUE(schreiber.abschließen());
        EXPECT_EQ(QFileInfo::exists(halb), hostLäuft);
    }
}

// Any account that may read the data folder may lock it. Held so, exclusive or shared, from the
// first start on: the first neither waits for an instance that is not there nor counts as alone
// (what ended runs left stays), a later start finds it, and the file every instance holds is the
// user's alone.
TEST_F(EinzelInstanzTest, AHoldOnTheDataFolderIsNoInstance)
{
    for (const int art : {LOCK_EX, LOCK_SH}) {
        SCOPED_TRACE(art == LOCK_EX ? "exklusiv" : "geteilt");
        QDir(daten).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(daten));
        const QString halb = QDir(daten).filePath(QStringLiteral("Bericht.txt.kelvor-AbCdEf.tmp"));
        {
            QFile datei(halb);
            ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        }
        const int fremd = ::open(QFile::encodeName(daten).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(fremd, 0);
        ASSERT_EQ(::flock(fremd, art | LOCK_NB), 0);
        {
            EinzelInstanz erste(daten);
            ASSERT_EQ(erste.Starten(), Start::Erste);
            EXPECT_TRUE(zustand().NebenAndererInstanz);
            Dateischreiber schreiber(QDir(daten).filePath(QStringLiteral("Bericht.txt")));
            ASSERT_TRUE(schreiber.öffnen());
            ASSERT_TRUE(schreiber.abschließen());
            EXPECT_TRUE(QFileInfo::exists(halb));
            EinzelInstanz zweite(daten);
            EXPECT_EQ(zweite.Starten(false), Start::Andere);
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(QDir(daten).filePath(EinzelInstanz::Laufdatei())).constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, 0600u);
        }
        ::close(fremd);
    }
}

// A start that can neither take the lock nor reach the instance holding it, or finds no data
// folder to keep it in, says so, names the folder, and goes on; a host start goes on without a
// word.
TEST_F(EinzelInstanzTest, UncertainStartTellsTheUserAndNamesTheFolder)
{
    enum class Lage { Gehalten, KeinOrdner, SperrdateiIstOrdner };
    struct Fall {
        const char* name;
        Lage lage;
    };
    for (const Fall& f : {Fall{"Sperre gehalten, keine Antwort", Lage::Gehalten}, Fall{"kein Ordner", Lage::KeinOrdner},
                          Fall{"Sperrdatei ist ein Ordner", Lage::SperrdateiIstOrdner}}) {
        SCOPED_TRACE(f.name);
        QString ordner = daten;
        QString grund;
        // An instance that holds the lock but does not listen (hung, or ending).
        int gehalten = -1;
        switch (f.lage) {
        case Lage::Gehalten:
            ASSERT_TRUE(QDir().mkpath(daten));
            gehalten = ::open(QFile::encodeName(sperre()).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            ASSERT_GE(gehalten, 0);
            ASSERT_EQ(::flock(gehalten, LOCK_EX | LOCK_NB), 0);
            grund = LadeText(3304);
            break;
        case Lage::KeinOrdner: {
            // The folder above the data folder is a file.
            const QString datei = dir.filePath(QStringLiteral("datei"));
            ASSERT_TRUE(QFile(datei).open(QIODevice::WriteOnly));
            ordner = QDir(datei).filePath(QStringLiteral("Daten"));
            grund = FormatText(LadeText(3305), QString::fromLocal8Bit(std::strerror(ENOTDIR)));
            break;
        }
        case Lage::SperrdateiIstOrdner:
            ASSERT_TRUE(QDir().mkpath(sperre()));
            grund = FormatText(LadeText(3305), QString::fromLocal8Bit(std::strerror(EISDIR)));
            break;
        }

        MeldungsRecorder meldungen;
        EinzelInstanz start(ordner);
        EXPECT_EQ(start.Starten(), Start::Ungewiss);
        start.MeldeUngewiss();
        ASSERT_EQ(meldungen.boxen.size(), 1);
        EXPECT_EQ(meldungen.boxen[0].textIds, QList<int>{3300});
        EXPECT_EQ(meldungen.boxen[0].werte, (QStringList{QDir::toNativeSeparators(ordner), grund}));

        EinzelInstanz host(ordner);
        EXPECT_EQ(host.Starten(false), f.lage == Lage::Gehalten ? Start::Andere : Start::Ungewiss);
        EXPECT_EQ(meldungen.boxen.size(), 1);
        if (gehalten >= 0) {
            ::close(gehalten);
            EXPECT_TRUE(QFile::remove(sperre()));
        }
        if (f.lage == Lage::SperrdateiIstOrdner) {
            EXPECT_TRUE(QDir().rmdir(sperre()));
        }
    }
}

// A file or link of another account under the lock file's name (a data folder others can write,
// or a copy that kept another owner), whether the user may open it or not: it is neither locked
// nor removed, and no start is the first beside the account that may work on the same data; the
// start says so and goes on. The starts run as the user "daemon", in a process of their own.
TEST_F(EinzelInstanzTest, LockFileOfAnotherAccountIsNeverUsed)
{
    // getpwnam answers in one buffer: each answer is taken before the next question.
    const passwd* nobody = ::getpwnam("nobody");
    const std::optional<uid_t> fremder = nobody ? std::optional(nobody->pw_uid) : std::nullopt;
    const passwd* daemon = ::getpwnam("daemon");
    if (::geteuid() != 0 || !fremder || !daemon) {
        GTEST_SKIP() << "nur als root mit den Benutzern nobody und daemon";
    }
    const uid_t benutzer = daemon->pw_uid;
    const gid_t gruppe = daemon->pw_gid;
    ASSERT_TRUE(QDir().mkpath(daten));
    ASSERT_EQ(::chown(QFile::encodeName(daten).constData(), benutzer, gruppe), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(daten).constData(), 01777), 0);
    FürAlleErreichbar(daten);
    const QString ziel = QDir(daten).filePath(QStringLiteral("Projektverwaltung.db"));
    ASSERT_TRUE(QFile(ziel).open(QIODevice::WriteOnly));
    ASSERT_EQ(::chown(QFile::encodeName(ziel).constData(), benutzer, gruppe), 0);
    struct Fall {
        const char* name;
        mode_t modus;  // 0: a link to the user's database
    };
    for (const Fall& f : {Fall{"nur lesbar", 0644}, Fall{"für alle schreibbar", 0666}, Fall{"Verknüpfung", 0}}) {
        SCOPED_TRACE(f.name);
        QString grund;
        ASSERT_TRUE(AlsNobody(
            [&] {
                if (f.modus == 0)
                    return QFile::link(ziel, sperre());
                QFile datei(sperre());
                return datei.open(QIODevice::WriteOnly) && datei.write("fremd\n") == 6
                       && datei.setPermissions(QFileDevice::Permissions(f.modus == 0666 ? 0x6666 : 0x6444));
            },
            &grund))
            << qPrintable(grund);
        struct stat vorher {};
        ASSERT_EQ(::lstat(QFile::encodeName(sperre()).constData(), &vorher), 0);
        ASSERT_EQ(vorher.st_uid, *fremder);

        for (const bool host : {false, true}) {
            SCOPED_TRACE(host ? "Hoststart" : "Start");
            // Nothing holds the file while the start goes on.
            const std::optional<QByteArray> antwort = StartAls(benutzer, gruppe, daten, host);
            ASSERT_TRUE(antwort.has_value());
            EXPECT_EQ(*antwort, QByteArray::number(int(Start::Ungewiss)) + " frei\n"
                                    + (QDir::toNativeSeparators(daten) + u'|'
                                       + FormatText(LadeText(3306), QDir::toNativeSeparators(sperre()), Benutzername(*fremder)))
                                          .toUtf8());
        }
        struct stat nachher {};
        ASSERT_EQ(::lstat(QFile::encodeName(sperre()).constData(), &nachher), 0);
        EXPECT_EQ(nachher.st_ino, vorher.st_ino);
        EXPECT_EQ(nachher.st_uid, *fremder);
        EXPECT_EQ(nachher.st_size, vorher.st_size);
        EXPECT_EQ(std::pair(nachher.st_mtim.tv_sec, nachher.st_mtim.tv_nsec), std::pair(vorher.st_mtim.tv_sec, vorher.st_mtim.tv_nsec));
        ASSERT_TRUE(QFile::remove(sperre()));
    }
}

// The lock held, and the lock file naming a socket where one of the user's own listens, but in a
// folder where another account could have put its socket first (its own, one others may write, a
// link to the user's folder), or one of another account's at the name: the start asks no one
// there, names the folder and why, and goes on.
TEST_F(EinzelInstanzTest, SocketOutsideAFolderOfTheUsersAloneIsNeverAsked)
{
    const passwd* nobody = ::getpwnam("nobody");
    enum class Lage { Fremd, Offen, Verknüpfung, FremderLauscher };
    struct Fall {
        const char* name;
        Lage lage;
        bool root;
    };
    const Fall fälle[] = {
        {"Ordner eines anderen Benutzers", Lage::Fremd, true},
        {"Ordner, in den alle schreiben dürfen", Lage::Offen, false},
        {"Verknüpfung auf den eigenen Ordner", Lage::Verknüpfung, false},
        {"eigener Ordner, Socket eines anderen Benutzers", Lage::FremderLauscher, true},
    };
    ASSERT_TRUE(QDir().mkpath(daten));
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        if (f.root && (::geteuid() != 0 || !nobody))
            continue;
        const QString eigen = dir.filePath(QStringLiteral("eigen-%1").arg(int(f.lage)));
        ASSERT_TRUE(QDir().mkpath(eigen));
        ASSERT_EQ(::chmod(QFile::encodeName(eigen).constData(), 0700), 0);
        QString ordner = eigen;
        QString grund;
        switch (f.lage) {
        case Lage::Fremd:
            grund = LadeText(3301);
            break;
        case Lage::Offen:
            ASSERT_EQ(::chmod(QFile::encodeName(eigen).constData(), 0777), 0);
            grund = LadeText(3302);
            break;
        case Lage::Verknüpfung:
            ordner = eigen + QStringLiteral("-link");
            ASSERT_TRUE(QFile::link(eigen, ordner));
            grund = LadeText(3303);
            break;
        case Lage::FremderLauscher:
            grund = LadeText(3307);
            break;
        }
        const QByteArray socket = QFile::encodeName(QDir(ordner).filePath(QStringLiteral("kelvor-00112233445566778899aabbccddeeff")));
        HaltenImKind erste([&] {
            const int sperrfd = ::open(QFile::encodeName(sperre()).constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            if (sperrfd < 0 || ::flock(sperrfd, LOCK_EX | LOCK_NB) != 0
                || ::write(sperrfd, socket + '\n', size_t(socket.size() + 1)) != socket.size() + 1)
                return false;
            if (Lauscher(socket, [&] { return f.lage != Lage::FremderLauscher || WerdeNobody(); }) < 0)
                return false;
            // The folder given away after the socket was made in it.
            if (f.lage == Lage::Fremd)
                return ::chown(QFile::encodeName(eigen).constData(), nobody->pw_uid, nobody->pw_gid) == 0;
            return true;
        });
        ASSERT_TRUE(erste.hält());
        MeldungsRecorder meldungen;
        EinzelInstanz start(daten);
        EXPECT_EQ(start.Starten(), Start::Ungewiss);
        start.MeldeUngewiss();
        ASSERT_EQ(meldungen.boxen.size(), 1);
        const QString erwartet = f.lage == Lage::FremderLauscher
                                     ? grund
                                     : FormatText(LadeText(3308), QDir::toNativeSeparators(ordner), grund);
        EXPECT_EQ(meldungen.boxen[0].werte, (QStringList{QDir::toNativeSeparators(daten), erwartet}));
    }
}

// A first instance slow to listen after it took the lock (a loaded machine at login), whether it
// has written its path into the lock file yet or an ended one's path is still there: a later start
// waits for it and hands over rather than opening beside it.
TEST_F(EinzelInstanzTest, LaterStartWaitsForAFirstThatIsSlowToListen)
{
    ASSERT_TRUE(QDir().mkpath(daten));
    const QByteArray beendet = QFile::encodeName(QDir(lauf).filePath(QStringLiteral("kelvor-ffeeddccbbaa99887766554433221100")));
    struct Fall {
        const char* name;
        QByteArray vorher;  // in the lock file when the first takes the lock
    };
    for (const Fall& f : {Fall{"neue Sperrdatei", ""}, Fall{"Pfad einer beendeten", beendet + '\n'}}) {
        SCOPED_TRACE(f.name);
        {
            QFile datei(sperre());
            ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(datei.write(f.vorher), f.vorher.size());
        }
        const QByteArray socket = QFile::encodeName(QDir(lauf).filePath(QStringLiteral("kelvor-0123456789abcdef0123456789abcdef")));
        int sperrfd = -1;
        HaltenImKind erste(
            [&] {
                sperrfd = ::open(QFile::encodeName(sperre()).constData(), O_RDWR | O_CLOEXEC);
                return sperrfd >= 0 && ::flock(sperrfd, LOCK_EX | LOCK_NB) == 0;
            },
            [&] {
                // Listens well after the later start began, and takes its question.
                ::usleep(1500 * 1000);
                const int server = Lauscher(socket);
                const QByteArray inhalt = socket + '\n';
                if (server < 0 || ::pwrite(sperrfd, inhalt.constData(), size_t(inhalt.size()), 0) != inhalt.size()
                    || ::ftruncate(sperrfd, inhalt.size()) != 0)
                    return;
                pollfd warten{server, POLLIN, 0};
                if (::poll(&warten, 1, 60000) == 1) {
                    const int verbindung = ::accept(server, nullptr, nullptr);
                    char frage[16];
                    if (verbindung >= 0 && ::read(verbindung, frage, sizeof frage) >= 0)
                        ::close(verbindung);
                }
                ::unlink(socket.constData());
            });
        ASSERT_TRUE(erste.hält());
        MeldungsRecorder meldungen;
        EinzelInstanz später(daten);
        EXPECT_EQ(später.Starten(), Start::Andere);
        EXPECT_TRUE(meldungen.boxen.isEmpty());
    }
}

// A data folder the user may not write: the start names it with the system's reason alone (what
// helps in a work folder, removing it, is never said of the data) and goes on.
TEST_F(EinzelInstanzTest, DataFolderThatCannotBeWrittenIsNamedWithItsReason)
{
    const passwd* daemon = ::getpwnam("daemon");
    if (::geteuid() != 0 || !daemon) {
        GTEST_SKIP() << "nur als root mit einem Benutzer daemon";
    }
    ASSERT_TRUE(QDir().mkpath(daten));
    FürAlleErreichbar(daten);
    for (const bool host : {false, true}) {
        SCOPED_TRACE(host ? "Hoststart" : "Start");
        const std::optional<QByteArray> antwort = StartAls(daemon->pw_uid, daemon->pw_gid, daten, host);
        ASSERT_TRUE(antwort.has_value());
        EXPECT_EQ(*antwort, QByteArray::number(int(Start::Ungewiss)) + " frei\n"
                                + (QDir::toNativeSeparators(daten) + u'|'
                                   + FormatText(LadeText(3305), QString::fromLocal8Bit(std::strerror(EACCES))))
                                      .toUtf8());
    }
    EXPECT_FALSE(QFileInfo::exists(sperre()));
}

// The first instance hears only the user's own starts: another account that reaches its socket
// (a runtime folder others may pass through, the socket open to all) and asks it to come to the
// front is not heard; a start of the user's is.
TEST_F(EinzelInstanzTest, OnlyTheUsersOwnStartsAreHeard)
{
    QString grund;
    if (!NobodyMöglich(&grund))
        GTEST_SKIP() << qPrintable(grund);
    ASSERT_EQ(::chmod(QFile::encodeName(lauf).constData(), 0711), 0);
    FürAlleErreichbar(lauf);
    EinzelInstanz erste(daten);
    QSignalSpy aktivierung(&erste, &EinzelInstanz::AktivierungAngefordert);
    ASSERT_EQ(erste.Starten(), Start::Erste);
    const QByteArray socket = Inhalt(sperre()).trimmed();
    ASSERT_TRUE(socket.startsWith(QFile::encodeName(lauf) + '/')) << socket.constData();
    ASSERT_EQ(::chmod(socket.constData(), 0777), 0);
    const auto fragen = [&socket] {
        sockaddr_un adresse{};
        adresse.sun_family = AF_UNIX;
        std::memcpy(adresse.sun_path, socket.constData(), size_t(socket.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const bool gefragt = fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) == 0
                             && ::send(fd, "aktivieren\n", 11, MSG_NOSIGNAL) == 11;
        if (fd >= 0)
            ::close(fd);
        return gefragt;
    };
    ASSERT_TRUE(AlsNobody(fragen, &grund)) << qPrintable(grund);
    EXPECT_FALSE(aktivierung.wait(1000));
    EXPECT_EQ(aktivierung.count(), 0);
    const std::optional<QByteArray> eigener = ImKind([&] { return QByteArray(fragen() ? "gefragt" : "nicht"); });
    ASSERT_EQ(eigener, QByteArray("gefragt"));
    EXPECT_TRUE(aktivierung.count() == 1 || aktivierung.wait(HängerMs));
}

// Where no folder of the user's own can carry the hand-over's socket (no runtime folder, a home
// and a data folder that show group write, a temporary folder where the program's names are
// taken by another account or that anyone may rename in), the first start holds the data all the
// same. A later start ends and says that the program runs and cannot be brought to the front;
// the hold decides, not the hand-over. A host start runs beside it, as always.
TEST_F(EinzelInstanzTest, WithoutAHandOverTheHoldDecides)
{
    const QString offen = dir.filePath(QStringLiteral("offenes-heim"));
    const QString datenOffen = offen + QStringLiteral("/.local/share/Kelvor/Daten");
    ASSERT_TRUE(QDir().mkpath(datenOffen));
    ASSERT_TRUE(AndereDürfenSchreiben(offen, 0775));
    ASSERT_TRUE(AndereDürfenSchreiben(datenOffen, 0775));
    const QString sperrdatei = QDir(datenOffen).filePath(EinzelInstanz::Sperrdatei());
    struct Fall {
        const char* name;
        bool namenBelegt;  // else a temporary folder without the sticky bit
    };
    for (const Fall& f : {Fall{"TMPDIR ohne Sticky-Bit", false}, Fall{"Namen im TMPDIR von einem anderen Konto belegt", true}}) {
        SCOPED_TRACE(f.name);
        const QString temp = dir.filePath(QStringLiteral("temp-%1").arg(int(f.namenBelegt)));
        ASSERT_TRUE(QDir().mkpath(temp));
        if (f.namenBelegt) {
            QString grund;
            if (!NobodyMöglich(&grund))
                continue;
            ASSERT_EQ(::chmod(QFile::encodeName(temp).constData(), 01777), 0);
            FürAlleErreichbar(temp);
            const QString name = QStringLiteral("kelvor-%1-").arg(::geteuid()) + QSysInfo::machineHostName();
            ASSERT_TRUE(AlsNobody(
                [&] {
                    for (int n = 1; n <= MaxFrischnamen; ++n)
                        if (!QDir(temp).mkdir(Frischname(name, n)))
                            return false;
                    return true;
                },
                &grund))
                << qPrintable(grund);
        } else {
            ASSERT_EQ(::chmod(QFile::encodeName(temp).constData(), 0777), 0);
        }
        Umgebungsvariablen sitzung{{"XDG_RUNTIME_DIR", std::nullopt}, {"HOME", QFile::encodeName(offen)},
                                   {"TMPDIR", QFile::encodeName(temp)}};
        QString ordner, grund;
        ASSERT_FALSE(EigenerOrdner(ordner, grund)) << qPrintable(ordner);
        {
            EinzelInstanz erste(datenOffen);
            ASSERT_EQ(erste.Starten(), Start::Erste);
            for (const bool host : {false, true}) {
                SCOPED_TRACE(host ? "Hoststart" : "Start");
                const std::optional<QByteArray> später = ImKind([&] {
                    MeldungsRecorder meldungen;
                    EinzelInstanz start(datenOffen);
                    const Start ergebnis = start.Starten(!host);
                    start.MeldeNichtNachVorn();
                    QByteArray aus = QByteArray::number(int(ergebnis)) + (start.NichtNachVorn() ? " nicht nach vorn" : "");
                    for (const MeldungsBox& b : std::as_const(meldungen.boxen))
                        aus += '\n' + QByteArray::number(b.textIds.value(0)) + '|' + b.werte.join(u'|').toUtf8();
                    return aus;
                });
                ASSERT_TRUE(später.has_value());
                EXPECT_EQ(*später, host ? QByteArray::number(int(Start::Andere))
                                        : QByteArray::number(int(Start::Andere)) + " nicht nach vorn\n3314|"
                                              + (QDir::toNativeSeparators(datenOffen) + u'|' + LadeText(3315)).toUtf8());
            }
            // The first holds the lock while it runs.
            const int fd = ::open(QFile::encodeName(sperrdatei).constData(), O_RDONLY | O_CLOEXEC);
            ASSERT_GE(fd, 0);
            EXPECT_NE(::flock(fd, LOCK_EX | LOCK_NB), 0);
            ::close(fd);
        }
        // Once it has ended, the next start is the first.
        EinzelInstanz nächste(datenOffen);
        EXPECT_EQ(nächste.Starten(), Start::Erste);
    }
}

// An instance of the user's runs (it holds the run file and the lock) but cannot be asked to come
// to the front: the lock file names its socket in a folder others may write. A later start does
// not run beside it: it says that the program runs and why it cannot be brought to the front,
// and ends.
TEST_F(EinzelInstanzTest, AHeldRunFileIsAnInstanceEvenWhereItCannotBeReached)
{
    ASSERT_TRUE(QDir().mkpath(daten));
    const QString offen = dir.filePath(QStringLiteral("offen"));
    ASSERT_TRUE(QDir().mkpath(offen));
    ASSERT_EQ(::chmod(QFile::encodeName(offen).constData(), 0777), 0);
    const QByteArray socket = QFile::encodeName(QDir(offen).filePath(QStringLiteral("kelvor-00112233445566778899aabbccddeeff")));
    HaltenImKind erste([&] {
        const int lauffd = ::open(QFile::encodeName(QDir(daten).filePath(EinzelInstanz::Laufdatei())).constData(),
                                  O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        const int sperrfd = ::open(QFile::encodeName(sperre()).constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        return lauffd >= 0 && ::flock(lauffd, LOCK_SH | LOCK_NB) == 0 && sperrfd >= 0 && ::flock(sperrfd, LOCK_EX | LOCK_NB) == 0
               && ::write(sperrfd, socket + '\n', size_t(socket.size() + 1)) == socket.size() + 1 && Lauscher(socket) >= 0;
    });
    ASSERT_TRUE(erste.hält());
    EXPECT_EQ(SpäterNichtNachVorn(daten),
              (QStringList{QDir::toNativeSeparators(daten),
                           FormatText(LadeText(3308), QDir::toNativeSeparators(offen), LadeText(3302))}));
}

// While the first instance runs, its lock file is replaced by one naming a socket no one answers
// at (a sync tool or a restore of the home puts an older copy in its place), alone or with its run
// file. A later start takes the new files' locks, but the first still holds its own: the start
// never becomes a second first, whichever comes first, its look at the socket or the first's
// writing its path anew.
TEST_F(EinzelInstanzTest, ALockFileNamingADeadSocketMakesNoSecondFirst)
{
    EinzelInstanz erste(daten);
    QSignalSpy aktivierung(&erste, &EinzelInstanz::AktivierungAngefordert);
    ASSERT_EQ(erste.Starten(), Start::Erste);
    // A socket of the user's in his own folder whose instance has ended.
    const QByteArray tot = QFile::encodeName(QDir(lauf).filePath(QStringLiteral("kelvor-00112233445566778899aabbccddeeff")));
    const int lauscher = Lauscher(tot);
    ASSERT_GE(lauscher, 0);
    ::close(lauscher);
    // An older copy put in a file's place: written beside it, then renamed over it.
    const auto ersetze = [&](const QString& name, const QByteArray& inhalt) {
        const QString kopie = dir.filePath(name + QStringLiteral(".alt"));
        QFile f(kopie);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(inhalt) != inhalt.size())
            return false;
        f.close();
        return ::rename(QFile::encodeName(kopie).constData(), QFile::encodeName(QDir(daten).filePath(name)).constData()) == 0;
    };
    const auto ereignisse = [] { QCoreApplication::processEvents(); };
    int übergeben = 0;
    for (const bool auchLaufdatei : {false, true}) {
        for (int versuch = 0; versuch < 20; ++versuch) {
            SCOPED_TRACE(testing::Message() << (auchLaufdatei ? "mit Laufdatei " : "") << versuch);
            ASSERT_TRUE(ersetze(EinzelInstanz::Sperrdatei(), tot + '\n'));
            if (auchLaufdatei) {
                ASSERT_TRUE(ersetze(EinzelInstanz::Laufdatei(), {}));
            }
            const Kindlauf später = ImKindLauf(
                [&] {
                    EinzelInstanz zweite(daten);
                    return QByteArray::number(int(zweite.Starten()));
                },
                {}, ereignisse);
            ASSERT_TRUE(später.beendet);
            EXPECT_EQ(später.antwort, QByteArray::number(int(Start::Andere)));
            übergeben += später.antwort == QByteArray::number(int(Start::Andere));
        }
    }
    // Each was handed over to the first.
    const QDeadlineTimer frist(HängerMs);
    while (aktivierung.count() < übergeben && !frist.hasExpired())
        aktivierung.wait(100);
    EXPECT_EQ(aktivierung.count(), 40);
}

// A first instance stopped in its terminal (Ctrl+Z) takes connections into its queue but reads
// none: a later start does not end without a word, nor run beside it. It says that the program
// runs, that it is stopped, and what to do, and ends.
TEST_F(EinzelInstanzTest, AStoppedFirstIsNamed)
{
    const QString pidDatei = dir.filePath(QStringLiteral("erste.pid"));
    HaltenImKind erste([&] {
        QFile f(pidDatei);
        return f.open(QIODevice::WriteOnly) && f.write(QByteArray::number(::getpid())) > 0 && f.flush()
               && (new EinzelInstanz(daten))->Starten() == Start::Erste;
    });
    ASSERT_TRUE(erste.hält());
    const pid_t pid = pid_t(Inhalt(pidDatei).toInt());
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::kill(pid, SIGSTOP), 0);
    const auto zustandVon = [pid] {
        const QByteArray zeile = Inhalt(QStringLiteral("/proc/%1/stat").arg(pid));
        return zeile.mid(zeile.lastIndexOf(')') + 2, 1);
    };
    const QDeadlineTimer frist(HängerMs);
    while (zustandVon() != "T" && !frist.hasExpired())
        QThread::msleep(5);
    ASSERT_EQ(zustandVon(), "T");
    const QStringList werte = SpäterNichtNachVorn(daten);
    ::kill(pid, SIGCONT);
    EXPECT_EQ(werte, (QStringList{QDir::toNativeSeparators(daten), LadeText(3229)}));
}

// While the first instance runs, another account's file takes the lock file's place (a data
// folder others can write). A later start can neither use that file nor take the lock, but the
// first still holds its byte of the run file: the start does not run beside it. It says that the
// program runs and why it cannot be brought to the front, and ends.
TEST_F(EinzelInstanzTest, AFirstThatRunsDecidesWhateverKeepsTheLockFromAStart)
{
    const passwd* nobody = ::geteuid() == 0 ? ::getpwnam("nobody") : nullptr;
    if (!nobody)
        GTEST_SKIP() << "nur als root mit dem Benutzer nobody";
    const uid_t fremder = nobody->pw_uid;
    EinzelInstanz erste(daten);
    ASSERT_EQ(erste.Starten(), Start::Erste);
    const QString fremd = dir.filePath(QStringLiteral("fremd.lock"));
    {
        QFile datei(fremd);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        ASSERT_EQ(datei.write("fremd\n"), 6);
    }
    ASSERT_EQ(::chown(QFile::encodeName(fremd).constData(), fremder, nobody->pw_gid), 0);
    ASSERT_EQ(::rename(QFile::encodeName(fremd).constData(), QFile::encodeName(sperre()).constData()), 0);

    EXPECT_EQ(SpäterNichtNachVorn(daten),
              (QStringList{QDir::toNativeSeparators(daten),
                           FormatText(LadeText(3306), QDir::toNativeSeparators(sperre()), Benutzername(fremder))}));
}
