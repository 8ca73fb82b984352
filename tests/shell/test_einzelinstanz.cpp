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
#include <QTemporaryDir>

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
    struct Fall {
        const char* name;
        bool ohneOrdner;  // no runtime folder, and the home is a file
        int grund;        // the reason's text; 0: the system's
    };
    for (const Fall& f : {Fall{"Sperre gehalten, keine Antwort", false, 3304}, Fall{"kein Ordner", true, 0}}) {
        SCOPED_TRACE(f.name);
        // An instance that holds the lock but does not listen (hung, or its socket is gone).
        QLockFile gehalten(pfad(QStringLiteral(".lock")));
        ASSERT_TRUE(gehalten.tryLock(0));
        std::optional<Umgebungsvariablen> ohneOrdner;
        if (f.ohneOrdner) {
            ohneOrdner.emplace(std::initializer_list<std::pair<const char*, Umgebungsvariablen::Wert>>{
                {"XDG_RUNTIME_DIR", std::nullopt}, {"HOME", QFile::encodeName(pfad(QStringLiteral(".lock")))}});
        }
        QString ordner = lauf;
        QString grund = f.grund ? LadeText(f.grund) : QString();
        if (f.ohneOrdner) {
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
        EXPECT_EQ(host.Starten(false), f.ohneOrdner ? Start::Ungewiss : Start::Andere);
        EXPECT_EQ(meldungen.boxen.size(), 1);
    }
}

TEST(EinzelInstanz, KeyIsPerUser)
{
    const QString s = EinzelInstanz::StandardSchluessel();
    EXPECT_TRUE(s.startsWith(QStringLiteral("kelvor-")));
    EXPECT_EQ(s, EinzelInstanz::StandardSchluessel());
    EXPECT_FALSE(s.contains(QLatin1Char('/')));
}
