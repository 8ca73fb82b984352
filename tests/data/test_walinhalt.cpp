// WAL files as SQLite leaves them, and with one byte changed or cut off: what the program takes of
// a WAL file is what SQLite itself reads of it.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "data/Walinhalt.h"
#include "support/Gabelung.h"

namespace {

constexpr qint64 WalSeite = 4096;
constexpr qint64 WalRahmen = 24 + WalSeite;
constexpr qint64 WalErsterRahmen = 32;

// A database of one table whose two rows, 'eins' and 'zwei', were committed in two transactions
// to the WAL file by a process that ended without closing the file: one frame each.
bool walMitZweiZeilen(const QString& db)
{
    const pid_t kind = GabelnOhneFäden();
    if (kind == 0) {
        sqlite3* h = nullptr;
        const bool ok = sqlite3_open(QFile::encodeName(db).constData(), &h) == SQLITE_OK
                        && sqlite3_exec(h,
                                        "PRAGMA page_size = 4096; CREATE TABLE t (x); PRAGMA journal_mode = WAL; "
                                        "PRAGMA wal_autocheckpoint = 0; INSERT INTO t VALUES ('eins'); "
                                        "INSERT INTO t VALUES ('zwei');",
                                        nullptr, nullptr, nullptr)
                               == SQLITE_OK;
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    return ::waitpid(kind, &status, 0) == kind && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The rows SQLite reads from the database with its WAL file; -1 when it cannot read them.
int walZeilenNachSqlite(const QString& db)
{
    sqlite3* h = nullptr;
    sqlite3_stmt* s = nullptr;
    int zeilen = -1;
    if (sqlite3_open(QFile::encodeName(db).constData(), &h) == SQLITE_OK
        && sqlite3_prepare_v2(h, "SELECT count(*) FROM t", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        zeilen = sqlite3_column_int(s, 0);
    sqlite3_finalize(s);
    sqlite3_close(h);
    return zeilen;
}

// One byte of the WAL file with the bits of maske turned over.
void walByteÄndern(const QString& wal, qint64 stelle, char maske = 0x10)
{
    QFile f(wal);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(stelle));
    char c = 0;
    ASSERT_TRUE(f.getChar(&c));
    ASSERT_TRUE(f.seek(stelle));
    ASSERT_TRUE(f.putChar(char(c ^ maske)));
}

}  // namespace

// Each transaction SQLite reads, and only those, is a change: frames whose salt or running
// checksum do not fit end the WAL file for SQLite, and so does a frame cut short.
TEST(Walinhalt, NimmtWasSqliteLiest)
{
    struct Fall {
        const char* name;
        std::function<void(const QString& wal)> ändern;
    };
    const Fall fälle[] = {
        {"wie hinterlassen", {}},
        {"Seite im zweiten Rahmen", [](const QString& wal) { walByteÄndern(wal, WalErsterRahmen + WalRahmen + 24 + 100); }},
        {"Seite im ersten Rahmen", [](const QString& wal) { walByteÄndern(wal, WalErsterRahmen + 24 + 100); }},
        {"Salz im ersten Rahmen", [](const QString& wal) { walByteÄndern(wal, WalErsterRahmen + 9); }},
        {"Prüfsumme im zweiten Rahmen", [](const QString& wal) { walByteÄndern(wal, WalErsterRahmen + WalRahmen + 17); }},
        {"Prüfsumme des Kopfs", [](const QString& wal) { walByteÄndern(wal, 25); }},
        {"Bytefolge der Prüfsumme", [](const QString& wal) { walByteÄndern(wal, 3, 0x01); }},
        {"Version", [](const QString& wal) { walByteÄndern(wal, 6); }},
        {"zweiter Rahmen abgeschnitten",
         [](const QString& wal) { ASSERT_TRUE(QFile(wal).resize(WalErsterRahmen + 2 * WalRahmen - 1)); }},
        {"nur der Kopf", [](const QString& wal) { ASSERT_TRUE(QFile(wal).resize(WalErsterRahmen)); }},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        QTemporaryDir ordner;
        const QString db = ordner.filePath(QStringLiteral("w.db"));
        ASSERT_TRUE(walMitZweiZeilen(db));
        ASSERT_EQ(QFile(db + QStringLiteral("-wal")).size(), WalErsterRahmen + 2 * WalRahmen);
        if (f.ändern)
            f.ändern(db + QStringLiteral("-wal"));
        QFile::remove(db + QStringLiteral("-shm"));
        Walinhalt::Stand stand = Walinhalt::Stand::Keiner;
        qint64 bytes = -1;
        {
            const Walinhalt wal(db);
            stand = wal.stand();
            bytes = wal.bytes();
        }
        const int zeilen = walZeilenNachSqlite(db);
        ASSERT_GE(zeilen, 0);
        EXPECT_EQ(stand, zeilen > 0 ? Walinhalt::Stand::MitÄnderungen : Walinhalt::Stand::OhneÄnderung) << zeilen;
        EXPECT_EQ(bytes, zeilen > 0 ? WalErsterRahmen + zeilen * WalRahmen : 0) << zeilen;
    }
}

// Frames are read no further than the bound; a valid one beyond it makes the file too large.
TEST(Walinhalt, LiestNichtUeberDieGrenze)
{
    QTemporaryDir ordner;
    const QString db = ordner.filePath(QStringLiteral("w.db"));
    ASSERT_TRUE(walMitZweiZeilen(db));
    struct Fall {
        qint64 höchstens;
        bool überGrenze;
        qint64 bytes;
    };
    const Fall fälle[] = {
        {0, false, WalErsterRahmen + 2 * WalRahmen},
        {WalErsterRahmen + 2 * WalRahmen, false, WalErsterRahmen + 2 * WalRahmen},
        {WalErsterRahmen + 2 * WalRahmen - 1, true, WalErsterRahmen + WalRahmen},
        {WalErsterRahmen + WalRahmen, true, WalErsterRahmen + WalRahmen},
        {WalErsterRahmen, true, 0},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.höchstens);
        const Walinhalt wal(db, f.höchstens);
        EXPECT_EQ(wal.überGrenze(), f.überGrenze);
        EXPECT_EQ(wal.bytes(), f.bytes);
    }
}
