#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "base/Eigendateien.h"
#include "support/ImKind.h"
#include "support/QStringAusgabe.h"
#include "support/Schreibfehler.h"

namespace {

void schreibe(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

QByteArray lies(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A copy of the file under its own name: the same bytes, another file.
void ersetzeDurchKopie(const QString& pfad)
{
    const QString zwischen = pfad + QStringLiteral(".zwischen");
    ASSERT_TRUE(QFile::copy(pfad, zwischen));
    ASSERT_TRUE(QFile::remove(pfad));
    ASSERT_TRUE(QFile::rename(zwischen, pfad));
}

bool nobodyGibt(const QString& pfad)
{
    uid_t uid = 0;
    gid_t gid = 0;
    return ::geteuid() == 0 && AlsAndererNutzer::Ids(uid, gid) && ::lchown(QFile::encodeName(pfad).constData(), uid, gid) == 0;
}

}  // namespace

// Only the mark the program wrote for that very file counts: not a copy of the file or of the
// mark, nor a mark reached through a link, one with a second name, one changed, or one or a file
// of another user.
TEST(Eigendateien, NurDieMarkeDerDateiSelbstZaehlt)
{
    struct Fall {
        const char* name;
        std::function<void(const QString& ziel, const QString& marke)> ändern;
        bool eigen;
        bool nurAlsRoot = false;
    };
    const Fall fälle[] = {
        {"wie geschrieben", [](const QString&, const QString&) {}, true},
        {"Datei durch ihre Kopie ersetzt", [](const QString& ziel, const QString&) { ersetzeDurchKopie(ziel); }, false},
        {"Marke als Link auf die Marke",
         [](const QString&, const QString& marke) {
             ASSERT_TRUE(QFile::rename(marke, marke + QStringLiteral(".echt")));
             ASSERT_TRUE(QFile::link(marke + QStringLiteral(".echt"), marke));
         },
         false},
        {"Marke mit zweitem Namen",
         [](const QString&, const QString& marke) {
             ASSERT_EQ(::link(QFile::encodeName(marke).constData(), QFile::encodeName(marke + QStringLiteral("2")).constData()), 0);
         },
         false},
        {"Marke nennt die nächste Datei",
         [](const QString&, const QString& marke) {
             QList<QByteArray> zeilen = lies(marke).split('\n');
             ASSERT_EQ(zeilen.size(), 4);
             QList<QByteArray> kennung = zeilen[1].split(' ');
             ASSERT_EQ(kennung.size(), 3);
             kennung[1] = QByteArray::number(kennung[1].toULongLong() + 1);
             zeilen[1] = kennung.join(' ');
             schreibe(marke, zeilen.join('\n'));
         },
         false},
        {"Datei als Link",
         [](const QString& ziel, const QString&) {
             ASSERT_TRUE(QFile::rename(ziel, ziel + QStringLiteral(".echt")));
             ASSERT_TRUE(QFile::link(ziel + QStringLiteral(".echt"), ziel));
         },
         false},
        {"Marke eines anderen Benutzers", [](const QString&, const QString& marke) { ASSERT_TRUE(nobodyGibt(marke)); }, false, true},
        {"Datei eines anderen Benutzers", [](const QString& ziel, const QString&) { ASSERT_TRUE(nobodyGibt(ziel)); }, false, true},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        if (f.nurAlsRoot && ::geteuid() != 0) {
            std::printf("[ ÜBERSPRUNGEN ] %s: nur als root\n", f.name);
            continue;
        }
        QTemporaryDir ordner;
        const QString ziel = ordner.filePath(QStringLiteral("kopie.db"));
        const QString marke = ordner.filePath(QStringLiteral("kopie.db.marke"));
        schreibe(ziel, "Inhalt");
        QString grund;
        ASSERT_TRUE(Eigendateien::Markieren(marke, ziel, "7", &grund)) << grund.toStdString();
        f.ändern(ziel, marke);
        EXPECT_EQ(Eigendateien::Markiert(marke, ziel), f.eigen ? std::optional<QByteArray>("7") : std::nullopt);
    }
    // Another file's mark is a mark, but not this file's.
    QTemporaryDir ordner;
    const QString a = ordner.filePath(QStringLiteral("a")), b = ordner.filePath(QStringLiteral("b"));
    schreibe(a, "a");
    schreibe(b, "b");
    ASSERT_TRUE(Eigendateien::Markieren(a + QStringLiteral(".marke"), a, {}, nullptr));
    EXPECT_EQ(Eigendateien::Markiert(a + QStringLiteral(".marke"), b), std::nullopt);
    EXPECT_TRUE(Eigendateien::IstMarke(a + QStringLiteral(".marke")));
    EXPECT_FALSE(Eigendateien::IstMarke(b));
}

// A file another process has open is seen under whatever name it was opened, and only while it
// is open; deleting a file with a second name frees nothing.
TEST(Eigendateien, GeoeffnetUndFreiwerdend)
{
    QTemporaryDir ordner;
    const QString offen = ordner.filePath(QStringLiteral("offen.db")), zu = ordner.filePath(QStringLiteral("zu.db"));
    schreibe(offen, QByteArray(64 * 1024, 'o'));
    schreibe(zu, QByteArray(64 * 1024, 'z'));
    const QString andererName = ordner.filePath(QStringLiteral("anderer Name"));
    ASSERT_EQ(::link(QFile::encodeName(offen).constData(), QFile::encodeName(andererName).constData()), 0);

    {
        HaltenImKind anderer([&] { return ::open(QFile::encodeName(andererName).constData(), O_RDWR) >= 0; });
        ASSERT_TRUE(anderer.hält());
        ASSERT_TRUE(QFile::remove(andererName));
        EXPECT_EQ(Eigendateien::Geöffnet({offen, zu}), QStringList{offen});
    }
    EXPECT_EQ(Eigendateien::Geöffnet({offen, zu}), QStringList{});

    EXPECT_GE(Eigendateien::Freiwerdend({offen, zu}), 2 * 64 * 1024);
    ASSERT_EQ(::link(QFile::encodeName(zu).constData(), QFile::encodeName(andererName).constData()), 0);
    EXPECT_EQ(Eigendateien::Freiwerdend({zu}), 0);
}
