#include <gtest/gtest.h>

#include "base/AllgFunktionen.h"
#include "base/Datenpfade.h"
#include "base/Dateischreiber.h"
#include "base/Programmzustand.h"
#include "base/Pruefnaehte.h"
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
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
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

// What a file holds.
QByteArray Inhalt(const QString& datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A socket bound at pfad that no one listens on any more (its process has ended).
bool VerwaisterSocket(const QByteArray& pfad)
{
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    std::memcpy(adresse.sun_path, pfad.constData(), size_t(pfad.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool ja = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) == 0;
    if (fd >= 0)
        ::close(fd);
    return ja;
}

// How a start went, in one line: its result, whether it was not brought to the front, and the
// text ids and values of every box it showed (MeldeUngewiss or MeldeNichtNachVorn as fits).
QByteArray Verlauf(EinzelInstanz& start, Start ergebnis, const MeldungsRecorder& meldungen)
{
    QByteArray aus = QByteArray::number(int(ergebnis)) + (start.NichtNachVorn() ? " nicht nach vorn" : "");
    for (const MeldungsBox& b : meldungen.boxen)
        aus += '\n' + QByteArray::number(b.textIds.value(0)) + '|' + b.werte.join(u'|').toUtf8();
    return aus;
}

QByteArray StartUndMeldung(const QString& daten, bool fenster = true)
{
    MeldungsRecorder meldungen;
    EinzelInstanz start(daten);
    const Start ergebnis = start.Starten(fenster);
    if (ergebnis == Start::Ungewiss && fenster)
        start.MeldeUngewiss();
    start.MeldeNichtNachVorn();
    return Verlauf(start, ergebnis, meldungen);
}

const QByteArray Erste = QByteArray::number(int(Start::Erste));
const QByteArray Andere = QByteArray::number(int(Start::Andere));

// Counts the looks a start takes while it waits for a first instance to answer.
struct Wartezähler {
    int gewartet = 0;
    Prüfnaht<std::function<void(Instanzschritt)>>::Eingriff eingriff{
        Prüfnähte::beimInstanzstart, [this](Instanzschritt s) { gewartet += s == Instanzschritt::Wartet; }};
};

// Becomes the user uid/gid for good (in a child process of a test run as root).
bool WerdeBenutzer(uid_t uid, gid_t gid)
{
    return ::setgroups(0, nullptr) == 0 && ::setresgid(gid, gid, gid) == 0 && ::setresuid(uid, uid, uid) == 0;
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
                                {"XDG_CACHE_HOME", std::nullopt},
                                {"XDG_DATA_HOME", std::nullopt}};

    // A start notes in the program's state whether it runs beside another.
    const bool nebenAnderer = zustand().NebenAndererInstanz;
    void TearDown() override { zustand().NebenAndererInstanz = nebenAnderer; }

    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(lauf));
        ASSERT_TRUE(QFile::setPermissions(lauf, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    }
    // Runs arbeit in a process of its own while this one handles its events, so that a first
    // instance here answers a start there; nothing when it did not end by itself.
    static std::optional<QByteArray> imKind(const std::function<QByteArray()>& arbeit)
    {
        const Kindlauf lauf = ImKindLauf(arbeit, {}, [] { QCoreApplication::processEvents(); });
        return lauf.beendet ? std::optional(lauf.antwort) : std::nullopt;
    }
    // A later start in a process of its own (StartUndMeldung).
    static std::optional<QByteArray> später(const QString& d, bool fenster = true)
    {
        return imKind([&] { return StartUndMeldung(d, fenster); });
    }
    QString halter(const QString& d) const { return QDir(d).filePath(EinzelInstanz::Haltordner()); }
    QString halter() const { return halter(daten); }
    QByteArray socket() const { return QFile::encodeName(QDir(halter()).filePath(QStringLiteral("socket"))); }
    QString halt() const { return QDir(halter()).filePath(QStringLiteral("halt")); }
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
    // The hold and the socket lie in a folder of the user's alone at the data; nothing in the
    // session's runtime folder.
    EXPECT_EQ(Rechte(halter()), 0700u);
    struct stat st {};
    ASSERT_EQ(::lstat(socket().constData(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_TRUE(QDir(lauf).isEmpty(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot));

    const QStringList vorher = dateien();
    EXPECT_EQ(später(daten), Andere);
    EXPECT_EQ(dateien(), vorher);
    EXPECT_TRUE(aktivierung.count() == 1 || aktivierung.wait(HängerMs));
    EXPECT_EQ(aktivierung.count(), 1);

    // Each later start asks again.
    EXPECT_EQ(später(daten), Andere);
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
    EXPECT_FALSE(QFileInfo::exists(QFile::decodeName(socket())));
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

// What a first instance that was killed left (its socket, which no one listens on any more, and
// its hold's file), and what an earlier version left beside the data (a lock file naming a socket,
// its run file): the first start here goes on without a wait or a word, and the next finds it.
TEST_F(EinzelInstanzTest, WhatEndedRunsLeftDoesNotBlock)
{
    struct Fall {
        const char* name;
        bool socket;         // a killed first's socket in the hold's folder
        QByteArray altlast;  // an earlier version's lock file, with this content
    };
    const QByteArray alterSocket = QFile::encodeName(QDir(lauf).filePath(QStringLiteral("kelvor-ffeeddccbbaa99887766554433221100")));
    for (const Fall& f : {Fall{"abgestürzt", true, {}}, Fall{"ältere Version", false, alterSocket + '\n'},
                          Fall{"beides", true, "999999999\nkelvor\n\n"}}) {
        SCOPED_TRACE(f.name);
        QDir(daten).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(halter()));
        ASSERT_EQ(::chmod(QFile::encodeName(halter()).constData(), 0700), 0);
        {
            QFile datei(halt());
            ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
            ASSERT_TRUE(datei.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        }
        if (f.socket) {
            ASSERT_TRUE(VerwaisterSocket(socket()));
        }
        if (!f.altlast.isEmpty()) {
            ASSERT_TRUE(VerwaisterSocket(alterSocket));
            for (const QString& name : {QStringLiteral("Kelvor.lock"), QStringLiteral("Kelvor.run")}) {
                QFile datei(QDir(daten).filePath(name));
                ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
                datei.write(f.altlast);
            }
        }
        Wartezähler warten;
        MeldungsRecorder meldungen;
        EinzelInstanz erste(daten);
        QSignalSpy aktivierung(&erste, &EinzelInstanz::AktivierungAngefordert);
        ASSERT_EQ(erste.Starten(), Start::Erste);
        EXPECT_EQ(warten.gewartet, 0);
        EXPECT_EQ(später(daten), Andere);
        EXPECT_TRUE(aktivierung.count() == 1 || aktivierung.wait(HängerMs));
        EXPECT_TRUE(meldungen.boxen.isEmpty());
        QFile::remove(QFile::decodeName(alterSocket));
    }
}

// Every session of the user finds the first instance on the same data: a desktop session with
// its runtime folder and su, ssh or cron without one, other temporary folders, another cache,
// also where the home shows group write. The later start runs in a process of its own with its
// own environment.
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
        const std::optional<QByteArray> start = imKind([&] {
            Umgebungsvariablen sitzung{{"XDG_RUNTIME_DIR", zweite.laufzeit}, {"HOME", zweite.heim}, {"TMPDIR", zweite.temp}};
            EinzelInstanz später(daten);
            return QByteArray::number(int(später.Starten()));
        });
        ASSERT_TRUE(start.has_value());
        EXPECT_EQ(*start, Andere);
        if (*start == Andere) {
            EXPECT_TRUE(aktivierung.count() == 1 || aktivierung.wait(HängerMs));
        }
    }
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
                    const QString seine = QFileInfo(halt()).canonicalFilePath();
                    for (const QString& fd :
                         QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
                        if (QFileInfo(QStringLiteral("/proc/self/fd/") + fd).canonicalFilePath() == seine)
                            ::close(fd.toInt());
                    return (new EinzelInstanz(daten))->Starten(false) == Start::Andere;
                });
                ASSERT_TRUE(host->hält());
            }
        }
        EinzelInstanz später(daten);
        ASSERT_EQ(später.Starten(), Start::Erste);
        EXPECT_EQ(zustand().NebenAndererInstanz, hostLäuft);
        Dateischreiber schreiber(ziel);
        ASSERT_TRUE(schreiber.öffnen());
        ASSERT_EQ(schreiber.write("fertig"), 6);
        ASSERT_TRUE(schreiber.abschließen());
        EXPECT_EQ(QFileInfo::exists(halb), hostLäuft);
    }
}

// Another account that may read the program's folders (an older layout before the first start of
// this version tightens it, a program folder whose data folder holds the shipped files for all)
// holds a lock on one of them: a classic or an open-file lock for reading, or a shared or sole
// flock, on the data folder, the program's folder, an earlier version's lock or run file, the
// database, or the hold's file in a folder a copy opened to others (and the user closed the
// folder, or folder and file, again since). Every start of the user goes on at once as the first, alone on the data (so what is the
// user's is tightened); a later start finds it; and once it has ended the next is the first again, though the other account still
// holds the descriptor it opened before the tightening.
TEST_F(EinzelInstanzTest, AnotherAccountsLocksNeverHoldAStart)
{
    QString grund;
    if (!NobodyMöglich(&grund))
        GTEST_SKIP() << qPrintable(grund);
    enum class Ziel {
        Datenordner,
        Programmordner,
        Sperrdatei,
        Laufdatei,
        Datenbank,
        KopierterHalt,
        GeschlossenerHalt,
        GeschlossenerHaltUndDatei
    };
    enum class Sperre { Klassisch, OffeneDatei, FlockGeteilt, FlockAllein };
    struct Layout {
        const char* name;
        bool programmordner;  // the shipped files in the data folder, which stays readable for all
    };
    const auto zielname = [](Ziel z) {
        switch (z) {
        case Ziel::Datenordner: return "Datenordner";
        case Ziel::Programmordner: return "Programmordner";
        case Ziel::Sperrdatei: return "Kelvor.lock";
        case Ziel::Laufdatei: return "Kelvor.run";
        case Ziel::Datenbank: return "Datenbank";
        case Ziel::KopierterHalt: return "Halt in einer Kopie ohne Rechte";
        case Ziel::GeschlossenerHalt: return "Halt in einer Kopie ohne Rechte, Ordner danach geschlossen";
        case Ziel::GeschlossenerHaltUndDatei: return "Halt in einer Kopie ohne Rechte, Ordner und Datei danach geschlossen";
        }
        return "";
    };
    const auto sperrname = [](Sperre s) {
        switch (s) {
        case Sperre::Klassisch: return "fcntl F_SETLK lesen";
        case Sperre::OffeneDatei: return "fcntl F_OFD_SETLK lesen";
        case Sperre::FlockGeteilt: return "flock LOCK_SH";
        case Sperre::FlockAllein: return "flock LOCK_EX";
        }
        return "";
    };
    const auto datei = [](const QString& pfad, mode_t modus) {
        QFile f(pfad);
        return f.open(QIODevice::WriteOnly) && f.write("x") == 1 && ::chmod(QFile::encodeName(pfad).constData(), modus) == 0;
    };
    for (const Layout& layout : {Layout{"älteres Layout", false}, Layout{"Programmordner", true}})
        for (const Ziel ziel : {Ziel::Datenordner, Ziel::Programmordner, Ziel::Sperrdatei, Ziel::Laufdatei, Ziel::Datenbank,
                                Ziel::KopierterHalt, Ziel::GeschlossenerHalt, Ziel::GeschlossenerHaltUndDatei})
            for (const Sperre sperre : {Sperre::Klassisch, Sperre::OffeneDatei, Sperre::FlockGeteilt, Sperre::FlockAllein}) {
                SCOPED_TRACE(testing::Message() << layout.name << ", " << zielname(ziel) << ", " << sperrname(sperre));
                const QString programm = dir.filePath(QStringLiteral("fall/Kelvor"));
                const QString d = programm + QStringLiteral("/Daten");
                QDir(dir.filePath(QStringLiteral("fall"))).removeRecursively();
                ASSERT_TRUE(QDir().mkpath(d));
                ASSERT_TRUE(datei(d + QStringLiteral("/Projektverwaltung.db"), 0644));
                ASSERT_TRUE(datei(d + QStringLiteral("/Kelvor.lock"), 0644));
                ASSERT_TRUE(datei(d + QStringLiteral("/Kelvor.run"), 0644));
                if (layout.programmordner) {
                    ASSERT_TRUE(datei(d + QStringLiteral("/Artikeld.db"), 0644));
                }
                // A copy of an earlier run's hold that kept no modes.
                ASSERT_TRUE(QDir().mkpath(halter(d)));
                ASSERT_TRUE(datei(halter(d) + QStringLiteral("/halt"), 0644));
                for (const QString& o : {halter(d), d, programm})
                    ASSERT_EQ(::chmod(QFile::encodeName(o).constData(), 0755), 0);
                FürAlleErreichbar(d);
                const QString pfad = ziel == Ziel::Datenordner      ? d
                                     : ziel == Ziel::Programmordner ? programm
                                     : ziel == Ziel::Sperrdatei     ? d + QStringLiteral("/Kelvor.lock")
                                     : ziel == Ziel::Laufdatei      ? d + QStringLiteral("/Kelvor.run")
                                     : ziel == Ziel::Datenbank      ? d + QStringLiteral("/Projektverwaltung.db")
                                                                    : halter(d) + QStringLiteral("/halt");
                HaltenImKind fremd([&] {
                    if (!WerdeNobody())
                        return false;
                    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_CLOEXEC);
                    if (fd < 0)
                        return false;
                    struct flock byte {};
                    byte.l_type = F_RDLCK;
                    byte.l_whence = SEEK_SET;
                    byte.l_len = 3;
                    switch (sperre) {
                    case Sperre::Klassisch: return ::fcntl(fd, F_SETLK, &byte) == 0;
                    case Sperre::OffeneDatei: return ::fcntl(fd, F_OFD_SETLK, &byte) == 0;
                    case Sperre::FlockGeteilt: return ::flock(fd, LOCK_SH | LOCK_NB) == 0;
                    case Sperre::FlockAllein: return ::flock(fd, LOCK_EX | LOCK_NB) == 0;
                    }
                    return false;
                });
                ASSERT_TRUE(fremd.hält());
                // The user closes the copy's folder; the other account keeps what it opened in it.
                if (ziel == Ziel::GeschlossenerHalt || ziel == Ziel::GeschlossenerHaltUndDatei) {
                    ASSERT_EQ(::chmod(QFile::encodeName(halter(d)).constData(), 0700), 0);
                }
                if (ziel == Ziel::GeschlossenerHaltUndDatei) {
                    ASSERT_EQ(::chmod(QFile::encodeName(halter(d) + QStringLiteral("/halt")).constData(), 0600), 0);
                }

                Wartezähler warten;
                {
                    MeldungsRecorder meldungen;
                    EinzelInstanz erste(d);
                    EXPECT_EQ(erste.Starten(), Start::Erste);
                    EXPECT_FALSE(zustand().NebenAndererInstanz);
                    EXPECT_TRUE(meldungen.boxen.isEmpty());
                    if (!layout.programmordner) {
                        EXPECT_EQ(MacheDatenordnerEigen(d), QString());
                        EXPECT_EQ(Rechte(d), 0700u);
                    }
                    EXPECT_EQ(später(d), Andere);
                    EXPECT_EQ(StartUndMeldung(d, false), Andere);
                }
                EXPECT_EQ(StartUndMeldung(d), Erste);
                EXPECT_EQ(warten.gewartet, 0);
            }
}

// While the first instance runs, what lies in its hold's folder is truncated, written over in
// place, replaced by another file (a restore, a sync tool's copy; one of root's after a run as
// root), or removed; an earlier version's lock file beside the data likewise. A later start and a
// host start find the first all the same and do not wait; once it has ended, the next start is
// the first, without a word.
TEST_F(EinzelInstanzTest, WhatHappensToTheHoldsFilesMakesNoSecondFirst)
{
    enum class Tat { Gekürzt, Überschrieben, Ersetzt, VonRoot, Entfernt };
    struct Fall {
        const char* name;
        Tat tat;
    };
    const Fall fälle[] = {{"gekürzt", Tat::Gekürzt},
                          {"an Ort und Stelle überschrieben", Tat::Überschrieben},
                          {"durch eine Kopie ersetzt", Tat::Ersetzt},
                          {"durch eine Datei von root ersetzt", Tat::VonRoot},
                          {"entfernt", Tat::Entfernt}};
    // Copied at once: any later question to the user database overwrites the record.
    const passwd* nobodyEintrag = ::geteuid() == 0 ? ::getpwnam("nobody") : nullptr;
    const std::optional<passwd> nobody = nobodyEintrag ? std::optional(*nobodyEintrag) : std::nullopt;
    const auto tun = [&](const QString& pfad, Tat tat) {
        const QByteArray p = QFile::encodeName(pfad);
        const QString kopie = pfad + QStringLiteral(".kopie");
        switch (tat) {
        case Tat::Gekürzt: return ::truncate(p.constData(), 0) == 0;
        case Tat::Überschrieben: {
            QFile f(pfad);
            return f.open(QIODevice::ReadWrite) && f.write(QByteArray(64, 'x')) == 64;
        }
        case Tat::Ersetzt:
        case Tat::VonRoot: {
            QFile f(kopie);
            if (!f.open(QIODevice::WriteOnly) || f.write("alt\n") != 4)
                return false;
            f.close();
            // Not the user's: root's, and readable for all (the user here is root himself, so
            // the file is given to another account in his stead).
            if (tat == Tat::VonRoot
                && (::chmod(QFile::encodeName(kopie).constData(), 0644) != 0
                    || (nobody && ::chown(QFile::encodeName(kopie).constData(), nobody->pw_uid, nobody->pw_gid) != 0)))
                return false;
            return ::rename(QFile::encodeName(kopie).constData(), p.constData()) == 0;
        }
        case Tat::Entfernt: return ::unlink(p.constData()) == 0;
        }
        return false;
    };
    const auto ereignisse = [] { QCoreApplication::processEvents(); };
    for (const Fall& f : fälle)
        for (const bool altlast : {false, true}) {
            SCOPED_TRACE(testing::Message() << f.name << (altlast ? ", Kelvor.lock" : ", Haltdatei"));
            QDir(daten).removeRecursively();
            ASSERT_TRUE(QDir().mkpath(daten));
            const QString sperrdatei = QDir(daten).filePath(QStringLiteral("Kelvor.lock"));
            ASSERT_TRUE(QFile(sperrdatei).open(QIODevice::WriteOnly));
            Wartezähler warten;
            {
                EinzelInstanz erste(daten);
                QSignalSpy aktivierung(&erste, &EinzelInstanz::AktivierungAngefordert);
                ASSERT_EQ(erste.Starten(), Start::Erste);
                ASSERT_TRUE(tun(altlast ? sperrdatei : halt(), f.tat));
                for (const bool fenster : {true, false}) {
                    SCOPED_TRACE(fenster ? "Start" : "Hoststart");
                    const Kindlauf später = ImKindLauf([&] { return StartUndMeldung(daten, fenster); }, {}, ereignisse);
                    ASSERT_TRUE(später.beendet);
                    EXPECT_EQ(später.antwort, Andere);
                }
                EXPECT_TRUE(aktivierung.count() == 1 || aktivierung.wait(HängerMs));
                EXPECT_EQ(aktivierung.count(), 1);
            }
            EXPECT_EQ(StartUndMeldung(daten), Erste);
            EXPECT_EQ(warten.gewartet, 0);
        }
}

// What lies under the hold's folder's name is not the user's alone: a folder a run as root left
// (the user cannot open it), a file, a link to a folder of the user's; or a folder of the user's
// that a copy opened to others, with another account's listening socket in it. The first start
// sets the one aside under a free name beside it, untouched, and makes the other the user's alone
// again; it is the first without a word. A later start finds it at the same name, also after the
// user has made what was set aside his own (as after a run as root) or removed it. The starts run
// as the user "daemon", in processes of their own.
TEST_F(EinzelInstanzTest, WhatIsNotTheUsersAloneAtTheHoldsNameIsSetAside)
{
    // The ids are taken before anything else asks the user database: it gives one record for all.
    const passwd* pw = ::geteuid() == 0 ? ::getpwnam("daemon") : nullptr;
    const uid_t benutzer = pw ? pw->pw_uid : 0;
    const gid_t gruppe = pw ? pw->pw_gid : 0;
    if (!pw || !NobodyMöglich())
        GTEST_SKIP() << "nur als root mit den Benutzern daemon und nobody";
    enum class Lage { VonRoot, Geöffnet, Datei, Verknüpfung };
    struct Fall {
        const char* name;
        Lage lage;
    };
    const auto alsBenutzer = [&](const std::function<QByteArray()>& tat) {
        return ImKind([&] { return WerdeBenutzer(benutzer, gruppe) ? tat() : QByteArray("kein Benutzerwechsel"); });
    };
    for (const Fall& f : {Fall{"Ordner von root", Lage::VonRoot}, Fall{"für andere geöffnet, fremder Socket darin", Lage::Geöffnet},
                          Fall{"Datei", Lage::Datei}, Fall{"Verknüpfung auf einen eigenen Ordner", Lage::Verknüpfung}}) {
        SCOPED_TRACE(f.name);
        QDir(daten).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(daten));
        // Others may pass through, as to a socket in a folder opened to them.
        ASSERT_EQ(::chmod(QFile::encodeName(daten).constData(), 0711), 0);
        FürAlleErreichbar(QFileInfo(daten).path());
        const QByteArray h = QFile::encodeName(halter());
        std::optional<HaltenImKind> fremder;
        switch (f.lage) {
        case Lage::VonRoot:
            ASSERT_EQ(::mkdir(h.constData(), 0700), 0);
            ASSERT_TRUE(QFile(halter() + QStringLiteral("/halt")).open(QIODevice::WriteOnly));
            break;
        case Lage::Geöffnet:
            ASSERT_EQ(::mkdir(h.constData(), 0777), 0);
            ASSERT_EQ(::chmod(h.constData(), 0777), 0);
            ASSERT_EQ(::chown(h.constData(), benutzer, gruppe), 0);
            fremder.emplace([&] {
                const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
                sockaddr_un adresse{};
                adresse.sun_family = AF_UNIX;
                std::memcpy(adresse.sun_path, socket().constData(), size_t(socket().size()));
                return WerdeNobody() && fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) == 0
                       && ::listen(fd, 16) == 0;
            });
            ASSERT_TRUE(fremder->hält());
            break;
        case Lage::Datei:
            ASSERT_TRUE(QFile(QFile::decodeName(h)).open(QIODevice::WriteOnly));
            ASSERT_EQ(::chown(h.constData(), benutzer, gruppe), 0);
            break;
        case Lage::Verknüpfung:
            ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("woanders"))));
            ASSERT_EQ(::chown(QFile::encodeName(dir.filePath(QStringLiteral("woanders"))).constData(), benutzer, gruppe), 0);
            ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("woanders")), QFile::decodeName(h)));
            break;
        }
        ASSERT_EQ(::chown(QFile::encodeName(daten).constData(), benutzer, gruppe), 0);
        struct stat vorher {};
        ASSERT_EQ(::lstat(h.constData(), &vorher), 0);

        HaltenImKind erste(
            [&] { return WerdeBenutzer(benutzer, gruppe) && (new EinzelInstanz(daten))->Starten() == Start::Erste; }, {},
            true);
        ASSERT_TRUE(erste.hält());
        EXPECT_EQ(alsBenutzer([&] { return StartUndMeldung(daten); }), Andere);
        struct stat st {};
        ASSERT_EQ(::lstat(h.constData(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_uid, benutzer);
        EXPECT_EQ(st.st_mode & 07777, 0700u);
        const QStringList beiseite = QDir(daten).entryList({EinzelInstanz::Haltordner() + QStringLiteral(".*")},
                                                           QDir::AllEntries | QDir::System | QDir::Hidden);
        if (f.lage == Lage::Geöffnet) {
            // The user's folder stays: his alone again.
            EXPECT_EQ(st.st_ino, vorher.st_ino);
            EXPECT_EQ(beiseite, QStringList());
            continue;
        }
        ASSERT_EQ(beiseite.size(), 1);
        const QByteArray weg = QFile::encodeName(QDir(daten).filePath(beiseite.first()));
        struct stat nachher {};
        ASSERT_EQ(::lstat(weg.constData(), &nachher), 0);
        EXPECT_EQ(std::tuple(nachher.st_ino, nachher.st_uid, nachher.st_mode),
                  std::tuple(vorher.st_ino, vorher.st_uid, vorher.st_mode));
        // The user makes what was set aside his own, then removes it: the first is still found.
        ASSERT_EQ(::lchown(weg.constData(), benutzer, gruppe), 0);
        EXPECT_EQ(alsBenutzer([&] { return StartUndMeldung(daten); }), Andere);
        ASSERT_TRUE(S_ISDIR(nachher.st_mode) ? QDir(QFile::decodeName(weg)).removeRecursively()
                                             : ::unlink(weg.constData()) == 0);
        EXPECT_EQ(alsBenutzer([&] { return StartUndMeldung(daten); }), Andere);
    }
}

// A start that finds no data folder to keep the hold in says so, names the folder and why, and
// goes on; a host start goes on without a word.
TEST_F(EinzelInstanzTest, UncertainStartTellsTheUserAndNamesTheFolder)
{
    // The folder above the data folder is a file.
    const QString datei = dir.filePath(QStringLiteral("datei"));
    ASSERT_TRUE(QFile(datei).open(QIODevice::WriteOnly));
    const QString ohneOrdner = QDir(datei).filePath(QStringLiteral("Daten"));
    EXPECT_EQ(StartUndMeldung(ohneOrdner),
              QByteArray::number(int(Start::Ungewiss)) + "\n3300|"
                  + (QDir::toNativeSeparators(ohneOrdner) + u'|'
                     + FormatText(LadeText(3305), QString::fromLocal8Bit(std::strerror(ENOTDIR))))
                        .toUtf8());
    EXPECT_EQ(StartUndMeldung(ohneOrdner, false), QByteArray::number(int(Start::Ungewiss)));
}

// A data folder of another account's (root's, open to all to read; or the user's data as root
// runs on it): the start names it and why, takes no hold in it and goes on; a host start goes on
// without a word.
TEST_F(EinzelInstanzTest, DataFolderOfAnotherAccountIsNamedAndHoldsNoHold)
{
    const passwd* daemon = ::geteuid() == 0 ? ::getpwnam("daemon") : nullptr;
    if (!daemon) {
        GTEST_SKIP() << "nur als root mit einem Benutzer daemon";
    }
    const uid_t uid = daemon->pw_uid;
    const gid_t gid = daemon->pw_gid;
    ASSERT_TRUE(QDir().mkpath(daten));
    FürAlleErreichbar(daten);
    const QByteArray ungewiss = QByteArray::number(int(Start::Ungewiss));
    const QByteArray gemeldet = ungewiss + "\n3300|"
                                + (QDir::toNativeSeparators(daten) + u'|'
                                   + FormatText(LadeText(3316), QDir::toNativeSeparators(daten), LadeText(3301)))
                                      .toUtf8();
    for (const bool host : {false, true}) {
        SCOPED_TRACE(host ? "Hoststart" : "Start");
        const std::optional<QByteArray> antwort = ImKind([&] {
            return WerdeBenutzer(uid, gid) ? StartUndMeldung(daten, !host) : QByteArray("kein Benutzerwechsel");
        });
        EXPECT_EQ(antwort, host ? ungewiss : gemeldet);
    }
    EXPECT_FALSE(QFileInfo::exists(halter()));
    // Root on the user's data.
    ASSERT_EQ(::chown(QFile::encodeName(daten).constData(), uid, gid), 0);
    EXPECT_EQ(StartUndMeldung(daten), gemeldet);
    EXPECT_FALSE(QFileInfo::exists(halter()));
}

// The first instance's socket lies in a folder only the user can reach: another account (the
// data folder open to all, as a program folder's is) cannot ask it to come to the front; a start
// of the user's can.
TEST_F(EinzelInstanzTest, OnlyTheUsersOwnStartsAreHeard)
{
    QString grund;
    if (!NobodyMöglich(&grund))
        GTEST_SKIP() << qPrintable(grund);
    ASSERT_TRUE(QDir().mkpath(daten));
    FürAlleErreichbar(daten);
    EinzelInstanz erste(daten);
    QSignalSpy aktivierung(&erste, &EinzelInstanz::AktivierungAngefordert);
    ASSERT_EQ(erste.Starten(), Start::Erste);
    const QByteArray s = socket();
    const auto fragen = [&s] {
        sockaddr_un adresse{};
        adresse.sun_family = AF_UNIX;
        std::memcpy(adresse.sun_path, s.constData(), size_t(s.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const bool gefragt = fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) == 0
                             && ::send(fd, "aktivieren\n", 11, MSG_NOSIGNAL) == 11;
        if (fd >= 0)
            ::close(fd);
        return gefragt;
    };
    EXPECT_FALSE(AlsNobody(fragen, &grund));
    EXPECT_FALSE(aktivierung.wait(1000));
    EXPECT_EQ(aktivierung.count(), 0);
    const std::optional<QByteArray> eigener = ImKind([&] { return QByteArray(fragen() ? "gefragt" : "nicht"); });
    ASSERT_EQ(eigener, QByteArray("gefragt"));
    EXPECT_TRUE(aktivierung.count() == 1 || aktivierung.wait(HängerMs));
}

// Where the hold's folder takes no socket for the hand-over (here a folder in the socket's
// place), the first start holds the data all the same. A later start ends at once and says that
// the program runs and cannot be brought to the front; the hold decides, not the hand-over. A host
// start runs beside it, as always.
TEST_F(EinzelInstanzTest, WithoutAHandOverTheHoldDecides)
{
    ASSERT_TRUE(QDir().mkpath(QFile::decodeName(socket())));
    ASSERT_EQ(::chmod(QFile::encodeName(halter()).constData(), 0700), 0);
    Wartezähler warten;
    {
        EinzelInstanz erste(daten);
        ASSERT_EQ(erste.Starten(), Start::Erste);
        for (const bool host : {false, true}) {
            SCOPED_TRACE(host ? "Hoststart" : "Start");
            const std::optional<QByteArray> später = ImKind([&] { return StartUndMeldung(daten, !host); });
            EXPECT_EQ(später, host ? Andere
                                   : Andere + " nicht nach vorn\n3314|"
                                         + (QDir::toNativeSeparators(daten) + u'|' + LadeText(3318)).toUtf8());
        }
    }
    EXPECT_EQ(warten.gewartet, 0);
    // Once it has ended, the next start is the first.
    EinzelInstanz nächste(daten);
    EXPECT_EQ(nächste.Starten(), Start::Erste);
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
    const QByteArray später = StartUndMeldung(daten);
    ::kill(pid, SIGCONT);
    EXPECT_EQ(später, Andere + " nicht nach vorn\n3314|" + (QDir::toNativeSeparators(daten) + u'|' + LadeText(3229)).toUtf8());
}

// A first instance slow to listen after it took the hold (a loaded machine at login), with or
// without a killed first's socket still in the folder: a later start waits for it and hands over
// rather than opening beside it.
TEST_F(EinzelInstanzTest, LaterStartWaitsForAFirstThatIsSlowToListen)
{
    for (const bool verwaist : {false, true}) {
        SCOPED_TRACE(verwaist ? "Socket einer beendeten" : "kein Socket");
        QDir(daten).removeRecursively();
        if (verwaist) {
            ASSERT_TRUE(QDir().mkpath(halter()));
            ASSERT_EQ(::chmod(QFile::encodeName(halter()).constData(), 0700), 0);
            ASSERT_TRUE(VerwaisterSocket(socket()));
        }
        int gehalten[2], weiter[2];
        ASSERT_EQ(::pipe2(gehalten, O_CLOEXEC), 0);
        ASSERT_EQ(::pipe2(weiter, O_CLOEXEC), 0);
        HaltenImKind erste([] { return true; },
                           [&] {
                               // Only this process's ends: a test that goes another way ends it.
                               ::close(gehalten[0]);
                               ::close(weiter[1]);
                               // Stops once it holds the hold, before it listens.
                               auto halt = Prüfnähte::beimInstanzstart.setzen([&](Instanzschritt s) {
                                   char c = 'g';
                                   if (s == Instanzschritt::Erste
                                       && (::write(gehalten[1], &c, 1) != 1 || ::read(weiter[0], &c, 1) != 1))
                                       ::_exit(3);
                               });
                               (new EinzelInstanz(daten))->Starten();
                           },
                           true);
        ::close(gehalten[1]);
        ::close(weiter[0]);
        char c = 0;
        ASSERT_EQ(::read(gehalten[0], &c, 1), 1);
        // The later start lets the first go on once it waits for it.
        int gewartet = 0;
        auto eingriff = Prüfnähte::beimInstanzstart.setzen([&](Instanzschritt s) {
            if (s == Instanzschritt::Wartet && gewartet++ == 0)
                EXPECT_EQ(::write(weiter[1], "w", 1), 1);
        });
        EXPECT_EQ(StartUndMeldung(daten), Andere);
        EXPECT_GT(gewartet, 0);
        ::close(gehalten[0]);
        ::close(weiter[1]);
    }
}

// A host start ends by itself: a window start made at any moment of its run, from before it
// opens the hold until it has quit, shows a window of its own (it is the first, without a word)
// and is never handed to the host start. The host start runs in a process of its own and stops
// at each step until the window start has been made.
TEST_F(EinzelInstanzTest, AWindowStartBesideAHostStartAlwaysShowsItsOwnWindow)
{
    // Before the host start, each step of its start, while it runs, its end, as it lets go of the
    // hold, once its instance is gone, and after its process has quit.
    const QByteArray schritte = QByteArray("v") + char('0' + int(Instanzschritt::HaltOffen))
                                + char('0' + int(Instanzschritt::Läuft)) + 'l' + char('0' + int(Instanzschritt::Endet))
                                + char('0' + int(Instanzschritt::Verstummt)) + 'z';
    const char* const namen[] = {"vor dem Hoststart", "Halt offen", "läuft", "Start fertig", "endet", "lässt den Halt los",
                                 "Instanz fort"};
    for (qsizetype moment = 0; moment <= schritte.size(); ++moment) {
        SCOPED_TRACE(moment < schritte.size() ? namen[moment] : "Prozess beendet");
        int schritt[2], weiter[2];
        ASSERT_EQ(::pipe2(schritt, O_CLOEXEC), 0);
        ASSERT_EQ(::pipe2(weiter, O_CLOEXEC), 0);
        std::optional<EinzelInstanz> fenster;
        std::optional<Start> ergebnis;
        MeldungsRecorder meldungen;
        Wartezähler warten;
        const auto fensterstart = [&] {
            fenster.emplace(daten);
            ergebnis = fenster->Starten();
            if (ergebnis == Start::Ungewiss)
                fenster->MeldeUngewiss();
            fenster->MeldeNichtNachVorn();
        };
        QByteArray gesehen;
        {
            HaltenImKind host([] { return true; },
                              [&] {
                                  // Only this process's ends: a test that goes another way ends it.
                                  ::close(schritt[0]);
                                  ::close(weiter[1]);
                                  const auto melde = [&](char c) {
                                      if (::write(schritt[1], &c, 1) != 1 || ::read(weiter[0], &c, 1) != 1)
                                          ::_exit(3);
                                  };
                                  auto naht = Prüfnähte::beimInstanzstart.setzen(
                                      [&](Instanzschritt s) { melde(char('0' + int(s))); });
                                  melde('v');
                                  {
                                      EinzelInstanz start(daten);
                                      start.Starten(false);
                                      melde('l');
                                  }
                                  melde('z');
                              });
            ::close(schritt[1]);
            ::close(weiter[0]);
            for (qsizetype i = 0; i < schritte.size(); ++i) {
                char c = 0;
                ASSERT_EQ(::read(schritt[0], &c, 1), 1);
                gesehen += c;
                if (i == moment)
                    fensterstart();
                ASSERT_EQ(::write(weiter[1], "w", 1), 1);
            }
            ::close(schritt[0]);
            ::close(weiter[1]);
        }
        EXPECT_EQ(gesehen, schritte);
        if (moment == schritte.size())
            fensterstart();
        EXPECT_EQ(ergebnis, Start::Erste);
        EXPECT_FALSE(fenster->NichtNachVorn());
        EXPECT_TRUE(meldungen.boxen.isEmpty());
        EXPECT_EQ(warten.gewartet, 0);
        // It is the one window: a later start finds it.
        EXPECT_EQ(später(daten), Andere);
    }
}

namespace {

// In a process of nobody's: takes byte 0 of the hold's file halt (where it can open it) with a
// lock of the open file and puts a listening socket of its own at sockel, which reads what it is
// sent and never answers.
bool FremderHältUndLauscht(const QByteArray& halt, const QByteArray& sockel)
{
    if (!WerdeNobody())
        return false;
    if (const int fd = ::open(halt.constData(), O_RDWR | O_CLOEXEC); fd >= 0) {
        struct flock byte {};
        byte.l_type = F_WRLCK;
        byte.l_whence = SEEK_SET;
        byte.l_len = 1;
        if (::fcntl(fd, F_OFD_SETLK, &byte) != 0)
            return false;
    }
    ::unlink(sockel.constData());
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    std::memcpy(adresse.sun_path, sockel.constData(), size_t(sockel.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    return fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) == 0 && ::chmod(sockel.constData(), 0777) == 0
           && ::listen(fd, 64) == 0;
}

// In a child process: closes what it took over of this process's instance, the hold's file halt
// and every socket, as a program started anew has none of it.
void LasseDasGeerbteLos(const QString& halt)
{
    const QString seine = QFileInfo(halt).canonicalFilePath();
    for (const QString& fd : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        const QString pfad = QStringLiteral("/proc/self/fd/") + fd;
        char ziel[64] = {};
        const ssize_t n = ::readlink(QFile::encodeName(pfad).constData(), ziel, sizeof ziel - 1);
        if ((n > 0 && QByteArray(ziel, n).startsWith("socket:")) || QFileInfo(pfad).canonicalFilePath() == seine)
            ::close(fd.toInt());
    }
}

}  // namespace

// The user lets another account into his data: an access list on the hold's folder and file (as
// "setfacl -R" gives), or a data folder it may write (open to all, shared with its group, or by an
// access list). That account takes byte 0 of the hold's file where it can, puts a socket of its
// own where the first's would lie, and in a data folder it may write makes the hold's folder
// before the user's first start and renames it away afterwards. The user's start is the first at
// once, without a word, and the user's later start finds it, not the other account. The starts
// run as the user "daemon", the other account is "nobody".
TEST_F(EinzelInstanzTest, AnotherAccountTheUserLetInNeverDecidesAStart)
{
    const passwd* pw = ::geteuid() == 0 ? ::getpwnam("daemon") : nullptr;
    const uid_t benutzer = pw ? pw->pw_uid : 0;
    const gid_t gruppe = pw ? pw->pw_gid : 0;
    const passwd* npw = ::geteuid() == 0 ? ::getpwnam("nobody") : nullptr;
    const uid_t fremd = npw ? npw->pw_uid : 0;
    const gid_t fremdeGruppe = npw ? npw->pw_gid : 0;
    if (!pw || !npw || !NobodyMöglich())
        GTEST_SKIP() << "nur als root mit den Benutzern daemon und nobody";
    enum class Tür { ListeAmHalt, ListeWiederZu, DatenFürAlle, DatenMitGruppe, ListeAmDatenordner };
    struct Fall {
        const char* name;
        Tür tür;
    };
    const auto alsBenutzer = [&](const std::function<QByteArray()>& tat) {
        return imKind([&] { return WerdeBenutzer(benutzer, gruppe) ? tat() : QByteArray("kein Benutzerwechsel"); });
    };
    const QByteArray h = QFile::encodeName(halter());
    const QByteArray hd = QFile::encodeName(halt());
    for (const Fall& f : {Fall{"Zugriffsliste am Halt", Tür::ListeAmHalt},
                          Fall{"Zugriffsliste am Halt, danach wieder geschlossen", Tür::ListeWiederZu},
                          Fall{"Datenordner für alle", Tür::DatenFürAlle},
                          Fall{"Datenordner mit der Gruppe des anderen", Tür::DatenMitGruppe},
                          Fall{"Zugriffsliste am Datenordner", Tür::ListeAmDatenordner}}) {
        SCOPED_TRACE(f.name);
        QDir(dir.filePath(QStringLiteral("programm"))).removeRecursively();
        QDir(home).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(daten));
        ASSERT_TRUE(QDir().mkpath(home));
        for (const QString& o : {daten, home})
            ASSERT_EQ(::chown(QFile::encodeName(o).constData(), benutzer, gruppe), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(home).constData(), 0700), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(daten).constData(), 0711), 0);
        FürAlleErreichbar(QFileInfo(daten).path());
        // An earlier run of the user's left the hold.
        ASSERT_EQ(alsBenutzer([&] { return StartUndMeldung(daten); }), Erste);
        switch (f.tür) {
        case Tür::ListeAmHalt:
        case Tür::ListeWiederZu:
            if (!ZugriffslisteFür(halter(), fremd) || !ZugriffslisteFür(halt(), fremd))
                GTEST_SKIP() << "das Dateisystem führt keine Zugriffslisten: " << std::strerror(errno);
            break;
        case Tür::DatenFürAlle: ASSERT_EQ(::chmod(QFile::encodeName(daten).constData(), 0777), 0); break;
        case Tür::DatenMitGruppe:
            ASSERT_EQ(::chown(QFile::encodeName(daten).constData(), benutzer, fremdeGruppe), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(daten).constData(), 02770), 0);
            break;
        case Tür::ListeAmDatenordner:
            if (!ZugriffslisteFür(daten, fremd))
                GTEST_SKIP() << "das Dateisystem führt keine Zugriffslisten: " << std::strerror(errno);
            break;
        }
        // Where it may write the data folder, the other account puts a hold's folder of its own
        // in the place of the user's.
        if (f.tür != Tür::ListeAmHalt && f.tür != Tür::ListeWiederZu) {
            ASSERT_TRUE(QDir(halter()).removeRecursively());
            ASSERT_TRUE(AlsNobody([&] { return ::mkdir(h.constData(), 0755) == 0; }));
        }
        HaltenImKind fremder([&] { return FremderHältUndLauscht(hd, QFile::encodeName(halter() + QStringLiteral("/socket"))); });
        ASSERT_TRUE(fremder.hält());
        // The user closes folder and file again ("chmod 700", "chmod 600"): the list stays, masked.
        if (f.tür == Tür::ListeWiederZu) {
            ASSERT_EQ(::chmod(h.constData(), 0700), 0);
            ASSERT_EQ(::chmod(hd.constData(), 0600), 0);
        }

        HaltenImKind erste(
            [&] {
                int gewartet = 0;
                auto zählen = Prüfnähte::beimInstanzstart.setzen([&](Instanzschritt s) { gewartet += s == Instanzschritt::Wartet; });
                return WerdeBenutzer(benutzer, gruppe) && (new EinzelInstanz(daten))->Starten() == Start::Erste && gewartet == 0;
            },
            {}, true);
        ASSERT_TRUE(erste.hält());
        if (f.tür == Tür::ListeAmHalt || f.tür == Tür::ListeWiederZu) {
            // The other account reaches nothing in the hold's folder any more.
            EXPECT_FALSE(AlsNobody([&] { return ::access(hd.constData(), F_OK) == 0; }));
            EXPECT_EQ(Rechte(halter()), 0700u);
        } else {
            // The other account renames every name in the data folder.
            EXPECT_TRUE(AlsNobody(
                [&] {
                    bool alle = true;
                    for (const QString& name : QDir(daten).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot))
                        alle = alle && ::rename(QFile::encodeName(QDir(daten).filePath(name)).constData(),
                                                QFile::encodeName(QDir(daten).filePath(name + QStringLiteral(".weg"))).constData())
                                           == 0;
                    return alle;
                }));
        }
        EXPECT_EQ(alsBenutzer([&] { return StartUndMeldung(daten); }), Andere);
        EXPECT_EQ(alsBenutzer([&] { return StartUndMeldung(daten, false); }), Andere);
    }
}

// While the first instance runs, the user gives its hold's folder other modes: the program folder
// opened to all to read (chmod -R a+rX), the hold's folder closed even to him (chmod 000); or he
// renames it. A later start finds the first all the same, and the folder is his alone again. The starts run as the
// user "daemon", to whom a closed folder is closed.
TEST_F(EinzelInstanzTest, ModesTheUserGivesTheHoldsFolderMakeNoSecondFirst)
{
    const passwd* pw = ::geteuid() == 0 ? ::getpwnam("daemon") : nullptr;
    if (!pw)
        GTEST_SKIP() << "nur als root mit einem Benutzer daemon";
    const uid_t benutzer = pw->pw_uid;
    const gid_t gruppe = pw->pw_gid;
    const auto alsBenutzer = [&](const std::function<QByteArray()>& tat) {
        return ImKind([&] { return WerdeBenutzer(benutzer, gruppe) ? tat() : QByteArray("kein Benutzerwechsel"); });
    };
    const QString programm = QFileInfo(daten).path();
    struct Fall {
        const char* name;
        std::function<bool()> tat;
    };
    const Fall fälle[] = {
        {"chmod -R a+rX", [&] {
             bool alle = ::chmod(QFile::encodeName(programm).constData(), 0755) == 0;
             QDirIterator it(programm, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
             while (it.hasNext()) {
                 const QFileInfo fi(it.next());
                 if (!fi.isSymLink() && (fi.isDir() || fi.isFile()))
                     alle = alle && ::chmod(QFile::encodeName(fi.filePath()).constData(), fi.isDir() ? 0755 : 0644) == 0;
             }
             return alle;
         }},
        {"chmod 000 Haltordner", [&] { return ::chmod(QFile::encodeName(halter()).constData(), 0) == 0; }},
        {"Haltordner umbenannt", [&] { return QDir(daten).rename(EinzelInstanz::Haltordner(), QStringLiteral("alt")); }},
        // As a mount that shows group write shows it, with the user's private group.
        {"Haltordner umbenannt, zeigt Gruppenschreibrecht", [&] {
             return QDir(daten).rename(EinzelInstanz::Haltordner(), QStringLiteral("alt"))
                    && ::chmod(QFile::encodeName(QDir(daten).filePath(QStringLiteral("alt"))).constData(), 0770) == 0;
         }},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        QDir(programm).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(daten));
        ASSERT_EQ(::chown(QFile::encodeName(programm).constData(), benutzer, gruppe), 0);
        ASSERT_EQ(::chown(QFile::encodeName(daten).constData(), benutzer, gruppe), 0);
        FürAlleErreichbar(QFileInfo(programm).path());
        {
            HaltenImKind erste(
                [&] { return WerdeBenutzer(benutzer, gruppe) && (new EinzelInstanz(daten))->Starten() == Start::Erste; }, {},
                true);
            ASSERT_TRUE(erste.hält());
            ASSERT_TRUE(f.tat());
            EXPECT_EQ(alsBenutzer([&] { return StartUndMeldung(daten); }), Andere);
            EXPECT_EQ(alsBenutzer([&] { return StartUndMeldung(daten, false); }), Andere);
            EXPECT_EQ(Rechte(halter()), 0700u);
        }
        EXPECT_EQ(alsBenutzer([&] { return StartUndMeldung(daten); }), Erste);
    }
}

// The first instance's socket is removed while it runs: a later start cannot reach it, says so
// at once, without waiting, and ends; once the first has ended, the next start is the first.
TEST_F(EinzelInstanzTest, AFirstWhoseSocketWasRemovedIsNamedAtOnce)
{
    {
        EinzelInstanz erste(daten);
        ASSERT_EQ(erste.Starten(), Start::Erste);
        ASSERT_EQ(::unlink(socket().constData()), 0);
        const std::optional<QByteArray> später = ImKind([&] {
            Wartezähler warten;
            return StartUndMeldung(daten) + "\ngewartet " + QByteArray::number(warten.gewartet);
        });
        EXPECT_EQ(später, Andere + " nicht nach vorn\n3314|" + (QDir::toNativeSeparators(daten) + u'|' + LadeText(3318)).toUtf8()
                              + "\ngewartet 0");
    }
    EXPECT_EQ(StartUndMeldung(daten), Erste);
}

// A start made while the first instance ends: after its window has closed (it takes no more
// events, the start's question waits in its queue), as it begins to end, and once its socket is
// gone while it still holds the hold. The start never ends without a window: it becomes the first
// itself, without a word.
TEST_F(EinzelInstanzTest, AStartMadeWhileTheFirstEndsBecomesTheFirst)
{
    enum class Moment { FensterZu, Endet, Verstummt };
    struct Fall {
        const char* name;
        Moment moment;
    };
    for (const Fall& f : {Fall{"Fenster geschlossen", Moment::FensterZu}, Fall{"endet", Moment::Endet},
                          Fall{"Socket fort, Halt noch gehalten", Moment::Verstummt}}) {
        SCOPED_TRACE(f.name);
        int schritte[2], ergebnis[2];
        ASSERT_EQ(::pipe2(schritte, O_CLOEXEC), 0);
        ASSERT_EQ(::pipe2(ergebnis, O_CLOEXEC), 0);
        std::optional<HaltenImKind> start;
        // The later start, in a process of its own: it tells its question and each look while it
        // waits, then its result.
        const auto starte = [&] {
            start.emplace([] { return true; },
                          [&] {
                              ::close(schritte[0]);
                              ::close(ergebnis[0]);
                              LasseDasGeerbteLos(halt());
                              auto naht = Prüfnähte::beimInstanzstart.setzen([&](Instanzschritt s) {
                                  if ((s == Instanzschritt::Gefragt || s == Instanzschritt::Wartet)
                                      && ::write(schritte[1], s == Instanzschritt::Gefragt ? "g" : "w", 1) != 1)
                                      ::_exit(3);
                              });
                              const QByteArray antwort = StartUndMeldung(daten);
                              if (::write(ergebnis[1], antwort.constData(), size_t(antwort.size())) != antwort.size())
                                  ::_exit(3);
                              ::close(ergebnis[1]);
                          });
            ::close(schritte[1]);
            ::close(ergebnis[1]);
        };
        // Until the start has asked (or waits), or has ended.
        const auto bisGefragt = [&] {
            pollfd bereit[2] = {{schritte[0], POLLIN, 0}, {ergebnis[0], POLLIN, 0}};
            ASSERT_GT(::poll(bereit, 2, HängerMs), 0);
        };
        {
            std::optional<Prüfnaht<std::function<void(Instanzschritt)>>::Eingriff> beimEnde;
            EinzelInstanz erste(daten);
            ASSERT_EQ(erste.Starten(), Start::Erste);
            if (f.moment == Moment::FensterZu) {
                starte();
                bisGefragt();
            } else {
                beimEnde.emplace(Prüfnähte::beimInstanzstart, [&](Instanzschritt s) {
                    if (s == Instanzschritt::Endet && f.moment == Moment::Endet)
                        starte();
                    if (s == Instanzschritt::Verstummt && f.moment == Moment::Verstummt) {
                        starte();
                        bisGefragt();
                    }
                });
            }
        }
        QByteArray antwort;
        char puffer[256];
        for (ssize_t n; (n = ::read(ergebnis[0], puffer, sizeof puffer)) > 0;)
            antwort.append(puffer, n);
        ::close(schritte[0]);
        ::close(ergebnis[0]);
        EXPECT_EQ(antwort, Erste);
    }
}

// The data folder is shared (all may write it) or made the user's alone again while the first
// instance runs: the first keeps its hold where it took it (in the data folder, or in the user's
// data home), a later start takes it at the other place and finds the first all the same.
TEST_F(EinzelInstanzTest, SharingTheDataFolderWhileTheFirstRunsMakesNoSecondFirst)
{
    for (const bool wirdGeteilt : {true, false}) {
        SCOPED_TRACE(wirdGeteilt ? "wird geteilt" : "wird wieder eigen");
        QDir(daten).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(daten));
        const auto teilen = [&](bool geteilt) { return ::chmod(QFile::encodeName(daten).constData(), geteilt ? 0777 : 0700) == 0; };
        ASSERT_TRUE(teilen(!wirdGeteilt));
        EinzelInstanz erste(daten);
        QSignalSpy aktivierung(&erste, &EinzelInstanz::AktivierungAngefordert);
        ASSERT_EQ(erste.Starten(), Start::Erste);
        EXPECT_TRUE(QFileInfo::exists(halter()));
        ASSERT_TRUE(teilen(wirdGeteilt));
        EXPECT_EQ(später(daten), Andere);
        EXPECT_EQ(später(daten, false), Andere);
        EXPECT_TRUE(aktivierung.count() == 1 || aktivierung.wait(HängerMs));
    }
}
