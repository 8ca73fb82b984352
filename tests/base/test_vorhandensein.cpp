/*
 * Checks LiegtDa and IstDatei against names made in a temporary folder: nothing, a regular file, a
 * folder, a FIFO and three kinds of symbolic link. A second test checks a file that lies in a
 * folder other users may not search. The case table gives both answers for each kind: LiegtDa is
 * true for anything, a dangling link included, while IstDatei is true only for a regular file or a
 * link that reaches one. The second test needs root and ids from AlsAndererNutzer::Ids, and is
 * skipped without them.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "base/Vorhandensein.h"
#include "support/Schreibfehler.h"

namespace {

// Turns a path into the local 8-bit encoding that the POSIX calls mkfifo and chmod take, the same
// one QFile uses for file names.
QByteArray roh(const QString& pfad) { return QFile::encodeName(pfad); }

}  // namespace

// A name is taken by whatever lies there, a link that leads nowhere too; a file to open is only
// a regular file, reached through links.
TEST(Vorhandensein, WasUnterEinemNamenLiegt)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString datei = ordner.filePath(QStringLiteral("datei"));
    const QString unterordner = ordner.filePath(QStringLiteral("ordner"));
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir().mkdir(unterordner));
    struct Fall {
        const char* name;
        std::function<bool(const QString&)> anlegen;  // nothing: the name stays free
        bool liegtDa;
        bool istDatei;
    };
    // Each case is made under its own name in the same folder, so earlier cases stay in place
    // without colliding, and the links point at the file and folder made above.
    const Fall fälle[] = {
        {"nichts", {}, false, false},
        {"Datei", [&](const QString& n) { return QFile::copy(datei, n); }, true, true},
        {"Ordner", [](const QString& n) { return QDir().mkdir(n); }, true, false},
        {"FIFO", [](const QString& n) { return ::mkfifo(roh(n).constData(), 0600) == 0; }, true, false},
        {"Link auf eine Datei", [&](const QString& n) { return QFile::link(datei, n); }, true, true},
        {"Link auf einen Ordner", [&](const QString& n) { return QFile::link(unterordner, n); }, true, false},
        {"Link ins Leere",
         [&](const QString& n) { return QFile::link(ordner.filePath(QStringLiteral("fehlt")), n); }, true, false},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        const QString name = ordner.filePath(QString::fromUtf8(f.name));
        if (f.anlegen) {
            // A case whose creation fails stops the test, since the checks below would then only
            // test a free name.
            ASSERT_TRUE(f.anlegen(name));
        }
        EXPECT_EQ(LiegtDa(name), f.liegtDa);
        EXPECT_EQ(IstDatei(name), f.istDatei);
    }
}

// In a folder this user may not search nothing is seen, whatever lies there.
TEST(Vorhandensein, ImVerschlossenenOrdnerLiegtNichts)
{
    uid_t uid = 0;
    gid_t gid = 0;
    // Acting as another user needs root, and without ids for that user nobody can be locked out.
    if (::geteuid() != 0 || !AlsAndererNutzer::Ids(uid, gid))
        GTEST_SKIP() << "nur als root mit einem Benutzer nobody";
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    // Mode 0700 gives other users no search right on the folder, so once the identity has changed
    // the file inside cannot be reached.
    ASSERT_EQ(::chmod(roh(ordner.path()).constData(), 0700), 0);
    const QString datei = ordner.filePath(QStringLiteral("datei"));
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    AlsAndererNutzer nobody;
    // The checks below mean something only while nobody is in scope and bereit reports that the
    // switch worked.
    ASSERT_TRUE(nobody.bereit());
    EXPECT_FALSE(LiegtDa(datei));
    EXPECT_FALSE(IstDatei(datei));
}
