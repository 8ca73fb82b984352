/*
 * Makes and reads SQLite databases in WAL states. The writers fork a child without threads that
 * leaves through _exit without closing, so the WAL file keeps what a crash would leave, and the
 * parent checks the exit code. The reader opens a copy, so the original is never checkpointed.
 */
#include "support/Walstaende.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/Gabelung.h"
#include "support/Plattenfehler.h"

void WalMitÄnderung(const QString& pfad, const QString& änderung)
{
    const QByteArray sql = änderung.toUtf8();
    // Exit code 1 means the open, the WAL set-up or the change failed; the parent expects 0.
    const pid_t kind = GabelnOhneFäden();
    if (kind == 0) {
        sqlite3* h = nullptr;
        if (sqlite3_open(pfad.toUtf8().constData(), &h) != SQLITE_OK
            || sqlite3_exec(h, "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;", nullptr, nullptr, nullptr)
                   != SQLITE_OK
            || sqlite3_exec(h, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            _exit(1);
        _exit(0);  // no close: the WAL file stays with the change
    }
    int status = 0;
    waitpid(kind, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_GT(QFileInfo(pfad + QStringLiteral("-wal")).size(), 32);
}

void UnterbrochenerCheckpoint(const QString& pfad, const QString& änderung)
{
    const QByteArray sql = "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;" + änderung.toUtf8() + "; VACUUM;";
    const pid_t kind = GabelnOhneFäden();
    if (kind == 0) {
        Plattenfehler platte;
        sqlite3* h = nullptr;
        if (sqlite3_open(pfad.toUtf8().constData(), &h) != SQLITE_OK
            || sqlite3_exec(h, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            _exit(1);
        // The WAL file's sync, then a third of its pages into the file.
        const qint64 rahmen = (QFileInfo(pfad + QStringLiteral("-wal")).size() - 32) / (24 + 4096);
        // Each frame is a 24-byte header plus a 4096-byte page after the 32-byte file header. For
        // example, 9 frames give rahmen 9, and the count is then 1 + 3 = 4.
        platte.Scharf(Plattenfehler::Art::Eingabefehler, 1 + int(rahmen / 3));
        const int rc = sqlite3_wal_checkpoint_v2(h, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        // The child exits 0 only when the checkpoint failed and the armed fault was triggered.
        _exit(rc != SQLITE_OK && platte.Ausgelöst() ? 0 : 2);  // no close: as a crash
    }
    int status = 0;
    waitpid(kind, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

QString VonSqliteGelesen(const QString& pfad, bool mitWal, const QString& abfrage)
{
    // The temporary folder lies beside the original and is removed with d at return.
    QTemporaryDir d(QFileInfo(pfad).dir().filePath(QStringLiteral("gelesen-XXXXXX")));
    const QString kopie = d.filePath(QStringLiteral("kopie.db"));
    if (!QFile::copy(pfad, kopie) || (mitWal && !QFile::copy(pfad + QStringLiteral("-wal"), kopie + QStringLiteral("-wal"))))
        return QStringLiteral("nicht kopiert");
    // quick_check's rows are joined, so a sound file gives the single value ok. abfrage runs as a
    // scalar subquery, yielding the first column of its first row.
    const QByteArray sql = "SELECT (SELECT group_concat(quick_check) FROM pragma_quick_check), (" + abfrage.toUtf8() + ")";
    sqlite3* h = nullptr;
    QString wert;
    sqlite3_stmt* q = nullptr;
    if (sqlite3_open(kopie.toUtf8().constData(), &h) == SQLITE_OK
        && sqlite3_prepare_v2(h, sql.constData(), -1, &q, nullptr) == SQLITE_OK) {
        const int rc = sqlite3_step(q);
        if (rc == SQLITE_ROW && QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, 0))) == QStringLiteral("ok"))
            wert = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, 1)));
        else
            wert = QStringLiteral("beschädigt");
    } else {
        wert = QString::fromUtf8(sqlite3_errmsg(h));
    }
    sqlite3_finalize(q);
    sqlite3_close(h);
    return wert;
}
