#include <gtest/gtest.h>

#include "base/AllgFunktionen.h"
#include "base/Datenpfade.h"
#include "shell/EinzelInstanz.h"
#include "support/MeldungsRecorder.h"
#include "support/Umgebungsvariablen.h"
#include "support/Fristen.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using Start = EinzelInstanz::Start;

QString EinmaligerSchluessel()
{
    return QStringLiteral("kelvor-test-%1-%2")
        .arg(QCoreApplication::applicationPid())
        .arg(QDateTime::currentMSecsSinceEpoch());
}

// The user's runtime folder and home in a folder of the test's own.
class EinzelInstanzTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    const QString lauf = dir.filePath(QStringLiteral("lauf"));
    const QString home = dir.filePath(QStringLiteral("home"));
    Umgebungsvariablen umgebung{{"XDG_RUNTIME_DIR", QFile::encodeName(lauf)},
                                {"HOME", QFile::encodeName(home)},
                                {"XDG_CACHE_HOME", std::nullopt}};
    const QString schluessel = EinmaligerSchluessel();

    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(lauf));
        ASSERT_TRUE(QFile::setPermissions(lauf, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    }
    QString pfad(const QString& endung = {}) const { return QDir(lauf).filePath(schluessel + endung); }
    // The files in the runtime folder, with their size and time.
    QStringList dateien() const
    {
        QStringList aus;
        for (const QFileInfo& fi : QDir(lauf).entryInfoList(QDir::Files | QDir::System | QDir::Hidden))
            aus << QStringLiteral("%1 %2 %3").arg(fi.fileName()).arg(fi.size()).arg(fi.lastModified().toMSecsSinceEpoch());
        return aus;
    }
};

}  // namespace

TEST_F(EinzelInstanzTest, SecondInstanceActivatesFirstAndWritesNothing)
{
    EinzelInstanz erste(schluessel);
    QSignalSpy aktivierung(&erste, &EinzelInstanz::AktivierungAngefordert);
    ASSERT_EQ(erste.Starten(), Start::Erste);
    // Lock and socket lie in the runtime folder.
    EXPECT_TRUE(QFileInfo(pfad(QStringLiteral(".lock"))).isFile());
    EXPECT_FALSE(QFileInfo(pfad()).isFile());
    EXPECT_TRUE(QFileInfo::exists(pfad()));

    const QStringList vorher = dateien();
    {
        EinzelInstanz zweite(schluessel);
        EXPECT_EQ(zweite.Starten(), Start::Andere);
    }
    EXPECT_EQ(dateien(), vorher);
    EXPECT_TRUE(aktivierung.count() == 1 || aktivierung.wait(HängerMs));
    EXPECT_EQ(aktivierung.count(), 1);

    // Each later start asks again.
    EinzelInstanz dritte(schluessel);
    EXPECT_EQ(dritte.Starten(), Start::Andere);
    EXPECT_TRUE(aktivierung.count() == 2 || aktivierung.wait(HängerMs));

    // A host start that runs beside it does not ask.
    EinzelInstanz host(schluessel);
    EXPECT_EQ(host.Starten(false), Start::Andere);
    EXPECT_FALSE(aktivierung.wait(500));
    EXPECT_EQ(aktivierung.count(), 2);
}

TEST_F(EinzelInstanzTest, FreeAgainWhenFirstEnds)
{
    {
        EinzelInstanz erste(schluessel);
        ASSERT_EQ(erste.Starten(), Start::Erste);
    }
    EinzelInstanz naechste(schluessel);
    EXPECT_EQ(naechste.Starten(), Start::Erste);
}

// A crash leaves the lock of a process that no longer runs and the socket file no one listens
// on: the next start is the first, and the one after it finds it.
TEST_F(EinzelInstanzTest, LeftoversOfCrashedInstanceDoNotBlock)
{
    QFile sperre(pfad(QStringLiteral(".lock")));
    ASSERT_TRUE(sperre.open(QIODevice::WriteOnly));
    sperre.write("999999999\nkelvor\n\n");
    sperre.close();
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(pfad());
    ASSERT_LT(size_t(name.size()), sizeof adresse.sun_path);
    std::memcpy(adresse.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse), 0);
    ::close(fd);

    EinzelInstanz erste(schluessel);
    QSignalSpy aktivierung(&erste, &EinzelInstanz::AktivierungAngefordert);
    ASSERT_EQ(erste.Starten(), Start::Erste);
    EinzelInstanz zweite(schluessel);
    EXPECT_EQ(zweite.Starten(), Start::Andere);
    EXPECT_TRUE(aktivierung.count() == 1 || aktivierung.wait(HängerMs));
}

// A start that can neither take the lock nor reach the instance holding it, or finds no folder
// to keep them in, says so, names the folder, and goes on; a host start goes on without a word.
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
        // An instance that holds the lock but does not listen (hung, or its socket is gone).
        std::optional<QLockFile> gehalten;
        if (f.lage != Lage::SperrdateiIstOrdner) {
            gehalten.emplace(pfad(QStringLiteral(".lock")));
            ASSERT_TRUE(gehalten->tryLock(0));
        } else {
            ASSERT_TRUE(QDir().mkpath(pfad(QStringLiteral(".lock"))));
        }
        std::optional<Umgebungsvariablen> ohneOrdner;
        const QString tmp = dir.filePath(QStringLiteral("tmp"));
        if (f.lage == Lage::KeinOrdner) {
            // No runtime folder, a home that is a file, and every name taken in the temporary folder.
            ASSERT_TRUE(QDir().mkpath(tmp));
            const QString name = QStringLiteral("kelvor-%1-%2").arg(::geteuid()).arg(QSysInfo::machineHostName());
            for (int n = 1; n <= 100; ++n)
                ASSERT_TRUE(QFile(QDir(tmp).filePath(n == 1 ? name : name + QStringLiteral("-%1").arg(n))).open(QIODevice::WriteOnly));
            ohneOrdner.emplace(std::initializer_list<std::pair<const char*, Umgebungsvariablen::Wert>>{
                {"XDG_RUNTIME_DIR", std::nullopt},
                {"HOME", QFile::encodeName(pfad(QStringLiteral(".lock")))},
                {"TMPDIR", QFile::encodeName(tmp)}});
        }
        QString ordner = lauf;
        QString grund = f.lage == Lage::Gehalten ? LadeText(3304)
                                                 : FormatText(LadeText(3305), QString::fromLocal8Bit(std::strerror(EISDIR)));
        if (f.lage == Lage::KeinOrdner) {
            EXPECT_FALSE(EigenerOrdner(ordner, grund));
        }

        MeldungsRecorder meldungen;
        EinzelInstanz start(schluessel);
        EXPECT_EQ(start.Starten(), Start::Ungewiss);
        start.MeldeUngewiss();
        ASSERT_EQ(meldungen.boxen.size(), 1);
        EXPECT_EQ(meldungen.boxen[0].textIds, QList<int>{3300});
        EXPECT_EQ(meldungen.boxen[0].werte, (QStringList{QDir::toNativeSeparators(ordner), grund}));

        EinzelInstanz host(schluessel);
        EXPECT_EQ(host.Starten(false), f.lage == Lage::Gehalten ? Start::Andere : Start::Ungewiss);
        EXPECT_EQ(meldungen.boxen.size(), 1);
        if (f.lage == Lage::SperrdateiIstOrdner) {
            EXPECT_TRUE(QDir().rmdir(pfad(QStringLiteral(".lock"))));
        }
    }
}

// A lock file that a home copied from another machine of the same host name brought along (the
// program ran there while the home was backed up) names a process of that machine: the first
// start here takes the lock without a word, and the next finds the first. In the runtime folder
// and, without one, in the program's folder in the cache.
TEST_F(EinzelInstanzTest, LockOfAnotherMachineIsTakenOver)
{
    for (const bool laufzeit : {true, false}) {
        SCOPED_TRACE(laufzeit ? "Laufzeitordner" : "Cache");
        std::optional<Umgebungsvariablen> ohneLaufzeit;
        if (!laufzeit)
            ohneLaufzeit.emplace(std::initializer_list<std::pair<const char*, Umgebungsvariablen::Wert>>{{"XDG_RUNTIME_DIR", std::nullopt}});
        QString ordner, grund;
        ASSERT_TRUE(EigenerOrdner(ordner, grund)) << qPrintable(grund);
        ASSERT_EQ(ordner == lauf, laufzeit);
        // As the other machine wrote it: a process that runs there (here the pid and name of this
        // one), the same host name, that machine's and its boot's ids.
        const QString sperre = QDir(ordner).filePath(schluessel + QStringLiteral(".lock"));
        {
            QFile f(sperre);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray::number(QCoreApplication::applicationPid()) + '\n'
                    + QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() + '\n'
                    + QSysInfo::machineHostName().toUtf8() + "\n0f1e2d3c4b5a69788796a5b4c3d2e1f0\n"
                    + "5b8e2c1a-7d3f-4e9b-a6c2-0d1e2f3a4b5c\n");
        }

        MeldungsRecorder meldungen;
        EinzelInstanz erste(schluessel);
        QSignalSpy aktivierung(&erste, &EinzelInstanz::AktivierungAngefordert);
        EXPECT_EQ(erste.Starten(), Start::Erste);
        EinzelInstanz zweite(schluessel);
        EXPECT_EQ(zweite.Starten(), Start::Andere);
        EXPECT_TRUE(aktivierung.count() == 1 || aktivierung.wait(HängerMs));
        EXPECT_TRUE(meldungen.boxen.isEmpty());
    }
}

TEST(EinzelInstanz, KeyIsPerUser)
{
    const QString s = EinzelInstanz::StandardSchluessel();
    EXPECT_TRUE(s.startsWith(QStringLiteral("kelvor-")));
    EXPECT_EQ(s, EinzelInstanz::StandardSchluessel());
    EXPECT_FALSE(s.contains(QLatin1Char('/')));
}
