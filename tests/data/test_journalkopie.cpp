#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <optional>
#include <csignal>
#include <cstring>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include "ProjektDbFixture.h"
#include "data/DbVerbindung.h"
#include "data/Instanzsperre.h"
#include "data/Kennwort.h"
#include "data/Projektdateien.h"
#include "data/Projektdatenbankpruefung.h"
#include "base/AllgFunktionen.h"
#include "base/Eigendateien.h"
#include "base/Programmzustand.h"
#include "base/Zugriffsrechte.h"
#include "base/Pruefnaehte.h"
#include "base/TyvoAnbindung.h"
#include "exchange/TYVO_XML_Schnittstelle.h"
#include "exchange/XML_Tools.h"
#include "shell/forms/MDIForm1.h"
#include "support/Arbeitsdateien.h"
#include "support/Cacheumgebung.h"
#include "support/FremderBenutzer.h"
#include "support/Gruppen.h"
#include "support/Einhaengeraum.h"
#include "support/Heimumzug.h"
#include "support/ImKind.h"
#include "support/Programmordner.h"
#include "support/QStringAusgabe.h"
#include "support/Schreibfehler.h"
#include "support/TransferProtokoll.h"
#include "support/Umgebungsvariablen.h"
#include "support/Gabelung.h"
#include "support/Testpfade.h"
#include "support/Zellen.h"

namespace {

using Ende = Projektdatenbankprüfung::Ende;

QByteArray lies(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Another instance in the middle of a write: a child process that has changed many projects in
// one transaction (more than its page cache holds, so the database file itself is half written)
// and waits there.
class Schreiber {
public:
    explicit Schreiber(const QString& db)
    {
        int rohr[2];
        if (::pipe(rohr) != 0)
            return;
        m_pid = GabelnOhneFäden();
        if (m_pid == 0) {
            ::close(rohr[0]);
            const std::shared_ptr<DbVerbindung> v = DbVerbindung::Öffnen(db, Kennwort::Projektdatenbank);
            if (!v)
                ::_exit(1);
            QSqlQuery q(v->db());
            bool ok = q.exec(QStringLiteral("PRAGMA cache_size = 2")) && q.exec(QStringLiteral("BEGIN IMMEDIATE"))
                      && q.exec(QStringLiteral("UPDATE ProjekteTabelle SET Bemerkungen = 'halb geschrieben'"));
            for (int i = 0; ok && i < 200; ++i)
                ok = q.exec(QStringLiteral("INSERT INTO ProjekteTabelle (\"Projekt Nr\", Bemerkungen) VALUES ('L%1', '%2')")
                                .arg(i)
                                .arg(QString(1500, QLatin1Char('x'))));
            const char c = ok ? 'w' : 'f';
            if (::write(rohr[1], &c, 1) != 1)
                ::_exit(1);
            for (;;)
                ::pause();
        }
        ::close(rohr[1]);
        char c = 0;
        m_schreibt = m_pid > 0 && ::read(rohr[0], &c, 1) == 1 && c == 'w';
        ::close(rohr[0]);
    }
    ~Schreiber() { töten(); }
    Schreiber(const Schreiber&) = delete;
    Schreiber& operator=(const Schreiber&) = delete;
    bool schreibt() const { return m_schreibt; }
    // SIGKILL in the middle of the write.
    void töten()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
            m_pid = -1;
        }
    }

private:
    pid_t m_pid = -1;
    bool m_schreibt = false;
};

// Runs SQL on a database file as another program would (SQLite alone, no checks of ours).
bool sqlite(const QString& db, const char* sql)
{
    sqlite3* h = nullptr;
    const bool ok = sqlite3_open_v2(QFile::encodeName(db).constData(), &h, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
                    && sqlite3_exec(h, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(h);
    return ok;
}

// Another program in a child process that has a database file open and writes into it (the user
// looking into a copy): each schreibt() stores one more row and returns once it is stored. It
// closes the file when the object ends.
class Betrachter {
public:
    explicit Betrachter(const QString& db)
    {
        int hin[2], zurück[2];
        if (::pipe(hin) != 0 || ::pipe(zurück) != 0)
            return;
        m_pid = GabelnOhneFäden();
        if (m_pid == 0) {
            ::close(hin[1]);
            ::close(zurück[0]);
            sqlite3* h = nullptr;
            if (sqlite3_open_v2(QFile::encodeName(db).constData(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
                ::_exit(1);
            char c = 0;
            while (::read(hin[0], &c, 1) == 1) {
                c = sqlite3_exec(h, "CREATE TABLE IF NOT EXISTS Notizen (x); INSERT INTO Notizen VALUES (1)", nullptr,
                                 nullptr, nullptr)
                            == SQLITE_OK
                        ? '+'
                        : '-';
                if (::write(zurück[1], &c, 1) != 1)
                    break;
            }
            sqlite3_close(h);
            ::_exit(0);
        }
        ::close(hin[0]);
        ::close(zurück[1]);
        m_hin = hin[1];
        m_zurück = zurück[0];
    }
    ~Betrachter() { schließen(); }
    Betrachter(const Betrachter&) = delete;
    Betrachter& operator=(const Betrachter&) = delete;
    bool schreibt()
    {
        char c = 'w';
        return m_pid > 0 && ::write(m_hin, &c, 1) == 1 && ::read(m_zurück, &c, 1) == 1 && c == '+';
    }
    // Ends the other program; true when it closed the file in order.
    bool schließen()
    {
        if (m_pid <= 0)
            return false;
        ::close(m_hin);
        ::close(m_zurück);
        int status = 0;
        const bool ok = ::waitpid(m_pid, &status, 0) == m_pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        m_pid = -1;
        return ok;
    }

private:
    pid_t m_pid = -1;
    int m_hin = -1;
    int m_zurück = -1;
};

qint64 größe(const QString& pfad)
{
    return QFileInfo(pfad).size();
}

// The bytes of the files in a folder, by name.
QMap<QString, QByteArray> ordnerinhalt(const QString& ordner)
{
    QMap<QString, QByteArray> m;
    for (const QString& name : QDir(ordner).entryList(QDir::Files | QDir::Hidden))
        m.insert(name, lies(QDir(ordner).filePath(name)));
    return m;
}

class Journalkopie : public ProjektDbFixture {
protected:
    void SetUp() override { ProjektDbFixture::SetUp(); }

    // A database with three projects, and as many more with a long remark as asked; no
    // connection stays open.
    void datenbank(int weitere = 0)
    {
        zustand().Projekt_Data_Source = pfad;
        baue();
        {
            QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("journalkopie"));
            d.setDatabaseName(pfad);
            ASSERT_TRUE(d.open());
            for (const char* nr : {"2024-001", "2024-002", "2024-003"})
                ASSERT_TRUE(QSqlQuery(d).exec(
                    QStringLiteral("INSERT INTO ProjekteTabelle (\"Projekt Nr\", Projektart, Bemerkungen) VALUES ('%1', 'He', 'fertig')")
                        .arg(QLatin1String(nr))));
            QSqlQuery q(d);
            ASSERT_TRUE(q.exec(QStringLiteral("BEGIN")));
            for (int i = 0; i < weitere; ++i)
                ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO ProjekteTabelle (\"Projekt Nr\", Projektart, Bemerkungen) "
                                                  "VALUES ('W%1', 'He', '%2')")
                                       .arg(i)
                                       .arg(QString(1500, QLatin1Char('r')))));
            ASSERT_TRUE(q.exec(QStringLiteral("COMMIT")));
            d.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("journalkopie"));
    }
    // The projects and their remark, and SQLite's check of the file.
    QStringList projekte()
    {
        QStringList l;
        {
            QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("journalkopie_lesen"));
            d.setDatabaseName(pfad);
            EXPECT_TRUE(d.open());
            QSqlQuery q(d);
            q.exec(QStringLiteral("PRAGMA quick_check"));
            while (q.next())
                l << q.value(0).toString();
            q.exec(QStringLiteral("SELECT \"Projekt Nr\", Bemerkungen FROM ProjekteTabelle ORDER BY 1"));
            while (q.next())
                l << q.value(0).toString() + QLatin1Char('|') + q.value(1).toString();
            q.finish();
            d.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("journalkopie_lesen"));
        return l;
    }
    // The note that the database's folder is shared with another account, which the start gives
    // once for each such folder (the tests that put the database in one look at the copies).
    void ohneTeilungshinweis()
    {
        meldungen.boxen.removeIf([](const MeldungsBox& b) { return b.textIds.value(0) == 3227; });
    }
    // A start that finds no room for the copy: it ends the program and says so once; the text.
    QString startOhnePlatz()
    {
        meldungen.boxen.clear();
        Projektdatenbankprüfung prüfung;
        EXPECT_EQ(prüfung.Prüfen(), Ende::Beenden);
        ohneTeilungshinweis();
        if (meldungen.boxen.size() != 1
            || !meldungen.boxen[0].text.contains(QStringLiteral("Diese Kopie ließ sich nicht anlegen"))) {
            ADD_FAILURE() << texte(meldungen);
            return {};
        }
        return meldungen.boxen[0].text;
    }
    // A start that goes on and says one thing, in the text textId; the text, or empty.
    QString startMitEinerMeldung(int textId)
    {
        meldungen.boxen.clear();
        Projektdatenbankprüfung prüfung;
        EXPECT_EQ(prüfung.Prüfen(), Ende::Weiter);
        ohneTeilungshinweis();
        if (meldungen.boxen.size() != 1 || meldungen.boxen[0].textIds != QList<int>{textId}) {
            ADD_FAILURE() << texte(meldungen);
            return {};
        }
        return meldungen.boxen[0].text;
    }
    // The database with 400 more projects, on the small disk; false when that could not be mounted.
    bool aufKleinerPlatte(const KleinesDateisystem& platte)
    {
        if (!platte.bereit())
            return false;
        pfad = platte.pfad(QStringLiteral("Projektverwaltung.db"));
        datenbank(400);
        return true;
    }
    // Fills the disk of the database up to the given free bytes.
    void lasseFrei(qint64 bytes)
    {
        struct statvfs st {};
        ASSERT_EQ(::statvfs(QFile::encodeName(QFileInfo(pfad).absolutePath()).constData(), &st), 0);
        qint64 rest = qint64(st.f_bavail) * qint64(st.f_frsize) - bytes;
        ASSERT_GT(rest, 0);
        QFile f(QFileInfo(pfad).dir().filePath(QStringLiteral("fast voll")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const QByteArray block(64 * 1024, 'v');
        for (; rest > 0; rest -= block.size())
            ASSERT_EQ(f.write(block.constData(), std::min<qint64>(rest, block.size())), std::min<qint64>(rest, block.size()));
    }
    // After a killed writer, fills the disk so that the copy of database and journal finds less
    // room than it needs, and half of what lies in the folder would make up for that.
    void knappNebenAbgebrochenemSchreiben(const QString& ordnerDerWeichenKönnte)
    {
        {
            Schreiber schreiber(pfad);
            ASSERT_TRUE(schreiber.schreibt());
        }
        qint64 darin = 0;
        for (const QFileInfo& f : QDir(ordnerDerWeichenKönnte).entryInfoList(QDir::Files | QDir::Hidden))
            darin += f.size();
        ASSERT_GT(darin, 0);
        lasseFrei(größe(pfad) + größe(pfad + QStringLiteral("-journal")) - darin / 2);
    }
    // The database in that folder with as many copies, each after a write killed in the middle, as
    // the program can no longer prove its own: their record went with the cache folder they were
    // made under. Their names.
    QStringList kopienOhneNachweis(const QString& daten, int anzahl)
    {
        pfad = QDir(daten).filePath(QStringLiteral("Projektverwaltung.db"));
        zustand().TempOrdner.clear();
        datenbank();
        QTemporaryDir cache;
        const Umgebungsvariablen umgebung({{"XDG_CACHE_HOME", QFile::encodeName(cache.path())}});
        for (int i = 0; i < anzahl; ++i)
            EXPECT_FALSE(startNachAbgebrochenemSchreiben().isEmpty());
        return kopien();
    }
    QStringList kopien() const
    {
        return QFileInfo(pfad).dir().entryList({QStringLiteral("Journalkopie*")}, QDir::Dirs, QDir::Name);
    }
    // Starts the program beside a writer killed in the middle of its write: the start copies
    // and plays back, and says where the copy lies; the folder named, or empty.
    QString startNachAbgebrochenemSchreiben()
    {
        {
            Schreiber schreiber(pfad);
            EXPECT_TRUE(schreiber.schreibt());
        }
        meldungen.boxen.clear();
        Projektdatenbankprüfung prüfung;
        EXPECT_EQ(prüfung.Prüfen(), Ende::Weiter);
        ohneTeilungshinweis();
        if (meldungen.boxen.size() != 1 || meldungen.boxen[0].textIds != QList<int>{3123}) {
            ADD_FAILURE() << texte(meldungen);
            return {};
        }
        return QFileInfo(meldungen.boxen[0].werte.value(1)).fileName();
    }
};

}  // namespace

// Another instance is killed in the middle of a write, round after round. While it writes, its
// journal is its own: a start beside it copies nothing. Once it is killed, the next start copies
// the database and the hot journal, says once where they lie and plays the journal back; of the
// copies only the newest three stay.
TEST_F(Journalkopie, NurHeisseJournaleUndNurDieNeuestenKopien)
{
    datenbank();
    const QStringList vorher = projekte();
    ASSERT_EQ(vorher.value(0), QStringLiteral("ok"));
    for (int runde = 1; runde <= 5; ++runde) {
        SCOPED_TRACE(runde);
        Schreiber schreiber(pfad);
        ASSERT_TRUE(schreiber.schreibt());
        ASSERT_GT(QFileInfo(pfad + QStringLiteral("-journal")).size(), 0);
        const QStringList davor = kopien();
        QString fehler;
        EXPECT_EQ(Projektdatenbankprüfung::SichereJournal(pfad, &fehler), QString());
        EXPECT_EQ(fehler, QString());
        EXPECT_EQ(kopien(), davor);

        schreiber.töten();
        const QByteArray datei = lies(pfad), journal = lies(pfad + QStringLiteral("-journal"));
        meldungen.boxen.clear();
        Projektdatenbankprüfung prüfung;
        EXPECT_EQ(prüfung.Prüfen(), Ende::Weiter);
        const QString neu = runde == 1 ? QStringLiteral("Journalkopie") : QStringLiteral("Journalkopie-%1").arg(runde);
        ASSERT_EQ(meldungen.boxen.size(), 1) << texte(meldungen);
        EXPECT_EQ(meldungen.boxen[0].textIds, QList<int>{3123});
        EXPECT_EQ(meldungen.boxen[0].werte.value(1), QDir::toNativeSeparators(QFileInfo(pfad).dir().filePath(neu)));
        const QDir kopie(QFileInfo(pfad).dir().filePath(neu));
        EXPECT_EQ(lies(kopie.filePath(QStringLiteral("Projektverwaltung.db"))), datei);
        EXPECT_EQ(lies(kopie.filePath(QStringLiteral("Projektverwaltung.db-journal"))), journal);
        EXPECT_EQ(projekte(), vorher);
        EXPECT_FALSE(QFileInfo::exists(pfad + QStringLiteral("-journal")));

        // The next start has nothing more to copy or say.
        meldungen.boxen.clear();
        EXPECT_EQ(prüfung.Prüfen(), Ende::Weiter);
        EXPECT_TRUE(meldungen.boxen.isEmpty()) << texte(meldungen);
    }
    EXPECT_EQ(kopien(), (QStringList{QStringLiteral("Journalkopie-3"), QStringLiteral("Journalkopie-4"),
                                     QStringLiteral("Journalkopie-5")}));
}

namespace {

// Another program in WAL mode that died after its statements: what they wrote lies in the WAL
// file only. False when they did not run.
bool walNachAbbruch(const QString& db, const char* sql)
{
    const pid_t kind = GabelnOhneFäden();
    if (kind == 0) {
        sqlite3* h = nullptr;
        const bool ok =
            sqlite3_open_v2(QFile::encodeName(db).constData(), &h, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
            && sqlite3_exec(h, "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;", nullptr, nullptr, nullptr) == SQLITE_OK
            && sqlite3_exec(h, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
        ::_exit(ok ? 0 : 1);  // no close: the WAL file stays as it is
    }
    int status = 0;
    return ::waitpid(kind, &status, 0) == kind && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

// A WAL file left beside the project database: the start copies the pair aside and says what
// became of the WAL file: the transactions it ended are taken in, anything else is passed over,
// never called taken back. The next start has nothing to say, and the database is sound.
TEST_F(Journalkopie, DerStartSagtWasAusDerWalDateiWurde)
{
    const QString ausDerWal = QStringLiteral("2024-004|aus der WAL-Datei");
    struct Fall {
        const char* name;
        std::function<void(const QString& db)> hinterlassen;
        int text;
        bool übernommen;
    };
    const Fall fälle[] = {
        {"abgeschlossene Änderung",
         [](const QString& db) {
             ASSERT_TRUE(walNachAbbruch(db, "INSERT INTO ProjekteTabelle (\"Projekt Nr\", Projektart, Bemerkungen) "
                                            "VALUES ('2024-004', 'He', 'aus der WAL-Datei');"));
         },
         3126, true},
        {"nicht abgeschlossene Änderung",
         [](const QString& db) {
             // A small cache writes the open transaction's pages into the WAL file before its end.
             ASSERT_TRUE(walNachAbbruch(db, "PRAGMA cache_size = 2; BEGIN; "
                                            "INSERT INTO ProjekteTabelle (\"Projekt Nr\", Projektart, Bemerkungen) "
                                            "VALUES ('2024-004', 'He', 'aus der WAL-Datei'); "
                                            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                                            "INSERT INTO ProjekteTabelle (\"Projekt Nr\", Bemerkungen) "
                                            "SELECT 'L' || i, printf('%.*c', 1500, 'x') FROM n;"));
             ASSERT_GT(größe(db + QStringLiteral("-wal")), 32);
         },
         3127, false},
        {"kein gültiger Rahmen",
         [](const QString& db) {
             QFile wal(db + QStringLiteral("-wal"));
             ASSERT_TRUE(wal.open(QIODevice::WriteOnly));
             ASSERT_EQ(wal.write(QByteArray(64, char(0x5a))), 64);
         },
         3127, false},
    };
    int nummer = 0;
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        pfad = ordner.filePath(QStringLiteral("%1/Projektverwaltung.db").arg(++nummer));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(pfad).path()));
        datenbank();
        const QStringList vorher = projekte();
        ASSERT_EQ(vorher.value(0), QStringLiteral("ok"));
        f.hinterlassen(pfad);
        const QByteArray datei = lies(pfad), wal = lies(pfad + QStringLiteral("-wal"));

        meldungen.boxen.clear();
        Projektdatenbankprüfung prüfung;
        EXPECT_EQ(prüfung.Prüfen(), Ende::Weiter);
        ASSERT_EQ(meldungen.boxen.size(), 1) << texte(meldungen);
        EXPECT_EQ(meldungen.boxen[0].textIds, QList<int>{f.text});
        const QDir kopie(meldungen.boxen[0].werte.value(1));
        EXPECT_EQ(lies(kopie.filePath(QStringLiteral("Projektverwaltung.db"))), datei);
        EXPECT_EQ(lies(kopie.filePath(QStringLiteral("Projektverwaltung.db-wal"))), wal);
        QStringList danach = vorher;
        if (f.übernommen) {
            danach.append(ausDerWal);
            std::sort(danach.begin() + 1, danach.end());
        }
        EXPECT_EQ(projekte(), danach);

        meldungen.boxen.clear();
        EXPECT_EQ(prüfung.Prüfen(), Ende::Weiter);
        EXPECT_TRUE(meldungen.boxen.isEmpty()) << texte(meldungen);
        EXPECT_EQ(projekte(), danach);
    }
}

// A writer is killed on a small disk that has no room for the copy: the start says so, with the
// room it needs, leaves nothing of the copy behind and does not touch the database or its journal.
// With room made, the next start copies and plays back.
TEST_F(Journalkopie, KopieOhnePlatzHinterlaesstNichts)
{
    KleinesDateisystem platte("3m");
    if (!platte.bereit())
        GTEST_SKIP() << qPrintable(platte.grund());
    pfad = platte.pfad(QStringLiteral("Projektverwaltung.db"));
    datenbank();
    const QStringList vorher = projekte();
    {
        Schreiber schreiber(pfad);
        ASSERT_TRUE(schreiber.schreibt());
    }
    platte.füllen();
    const QByteArray datei = lies(pfad), journal = lies(pfad + QStringLiteral("-journal"));
    ASSERT_FALSE(journal.isEmpty());
    const QStringList dateien = QDir(platte.pfad(QString())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    Projektdatenbankprüfung prüfung;
    EXPECT_EQ(prüfung.Prüfen(), Ende::Beenden);
    ohneTeilungshinweis();
    ASSERT_EQ(meldungen.boxen.size(), 1) << texte(meldungen);
    EXPECT_EQ(meldungen.boxen[0].textIds, (QList<int>{2417}));
    const QString text = meldungen.boxen[0].text;
    EXPECT_TRUE(text.contains(QStringLiteral("Diese Kopie ließ sich nicht anlegen"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromLocal8Bit(std::strerror(ENOSPC)))) << text.toStdString();
    EXPECT_EQ(QDir(platte.pfad(QString())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), dateien);
    EXPECT_EQ(lies(pfad), datei);
    EXPECT_EQ(lies(pfad + QStringLiteral("-journal")), journal);

    ASSERT_TRUE(QFile::remove(platte.pfad(QStringLiteral("voll"))));
    meldungen.boxen.clear();
    EXPECT_EQ(prüfung.Prüfen(), Ende::Weiter);
    ASSERT_EQ(meldungen.boxen.size(), 1) << texte(meldungen);
    EXPECT_EQ(meldungen.boxen[0].textIds, QList<int>{3123});
    EXPECT_EQ(kopien(), QStringList{QStringLiteral("Journalkopie")});
    EXPECT_EQ(projekte(), vorher);
}

// Another start takes the number this start chose, between its listing of the copies and its new
// folder: this start takes the next number and leaves the other's copy as it is.
TEST_F(Journalkopie, DieKopieEinesAnderenStartsBleibt)
{
    datenbank();
    const QStringList vorher = projekte();
    const QDir andere(QFileInfo(pfad).dir().filePath(QStringLiteral("Journalkopie")));
    auto eingriff = Prüfnähte::nachDerKopienliste.setzen([&andere] {
        QDir().mkdir(andere.path());
        QFile f(andere.filePath(QStringLiteral("Projektverwaltung.db")));
        if (f.open(QIODevice::WriteOnly))
            f.write("Kopie des anderen Starts");
    });
    const QString kopie = startNachAbgebrochenemSchreiben();
    eingriff.beenden();
    EXPECT_EQ(kopie, QStringLiteral("Journalkopie-2"));
    EXPECT_EQ(lies(andere.filePath(QStringLiteral("Projektverwaltung.db"))), QByteArray("Kopie des anderen Starts"));
    EXPECT_EQ(andere.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("Projektverwaltung.db")});
    EXPECT_EQ(projekte(), vorher);
}

// On a small disk that holds one copy and not two (a copy is 2.3 MB, the database 0.9 MB, and the
// writer's journal and rows 1.4 MB), the program's own older copies, of journals
// played back since, make way for the new one, start after start; a folder of the user's own that
// is named like them is not touched. When even that gives no room, the start is refused and no
// copy is removed.
TEST_F(Journalkopie, AlteKopienMachenPlatz)
{
    KleinesDateisystem platte("6m");
    if (!aufKleinerPlatte(platte))
        GTEST_SKIP() << qPrintable(platte.grund());
    const QStringList vorher = projekte();
    const QString notiz = platte.pfad(QStringLiteral("Journalkopie-2/notiz.txt"));
    ASSERT_TRUE(QDir(platte.pfad(QString())).mkdir(QStringLiteral("Journalkopie-2")));
    {
        QFile f(notiz);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("eigene Notiz");
    }
    QString kopie;
    for (int runde = 1; runde <= 3; ++runde) {
        SCOPED_TRACE(runde);
        kopie = startNachAbgebrochenemSchreiben();
        ASSERT_FALSE(kopie.isEmpty());
        EXPECT_EQ(kopien(), (QStringList{QStringLiteral("Journalkopie-2"), kopie}));
        EXPECT_EQ(projekte(), vorher);
    }
    EXPECT_EQ(lies(notiz), QByteArray("eigene Notiz"));

    {
        Schreiber schreiber(pfad);
        ASSERT_TRUE(schreiber.schreibt());
    }
    platte.füllen();
    const QByteArray datei = lies(pfad), journal = lies(pfad + QStringLiteral("-journal"));
    startOhnePlatz();
    EXPECT_EQ(kopien(), (QStringList{QStringLiteral("Journalkopie-2"), kopie}));
    EXPECT_EQ(lies(pfad), datei);
    EXPECT_EQ(lies(pfad + QStringLiteral("-journal")), journal);
}

// On a nearly full disk, a folder of the user's own that is named like a copy and holds his own
// copy of the database with one more row is not the program's to delete, also when it is a copy
// of one of the program's copy folders with its mark: the start is refused and his row is kept.
TEST_F(Journalkopie, OrdnerDesBenutzersMitKopienNamenBleibt)
{
    struct Fall {
        const char* name;
        const char* ordner;
        // Fills the user's folder; a start has already made the program's copy "Journalkopie".
        std::function<void(const QDir& daten, const QDir& eigener)> anlegen;
    };
    const Fall fälle[] = {
        {"eigene Kopie der Datenbank", "Journalkopie",
         [this](const QDir&, const QDir& eigener) {
             ASSERT_TRUE(QFile::copy(pfad, eigener.filePath(QStringLiteral("Projektverwaltung.db"))));
         }},
        {"kopierter Kopieordner des Programms", "Journalkopie-2",
         [this](const QDir& daten, const QDir& eigener) {
             const QString kopie = startNachAbgebrochenemSchreiben();
             ASSERT_FALSE(kopie.isEmpty());
             const QDir programm(daten.filePath(kopie));
             for (const QString& name : programm.entryList(QDir::Files | QDir::Hidden))
                 ASSERT_TRUE(QFile::copy(programm.filePath(name), eigener.filePath(name)));
             ASSERT_TRUE(QDir(programm).removeRecursively());
         }},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        KleinesDateisystem platte("6m");
        if (!aufKleinerPlatte(platte))
            GTEST_SKIP() << qPrintable(platte.grund());
        const QDir daten(platte.pfad(QString()));
        const QDir eigener(daten.filePath(QLatin1String(f.ordner)));
        ASSERT_TRUE(daten.mkdir(eigener.dirName()));
        f.anlegen(daten, eigener);
        const QString seine = eigener.filePath(QStringLiteral("Projektverwaltung.db"));
        ASSERT_TRUE(sqlite(seine, "INSERT INTO ProjekteTabelle (\"Projekt Nr\", Bemerkungen) VALUES ('eigen', 'nur hier')"));
        const QMap<QString, QByteArray> vorher = ordnerinhalt(eigener.path());
        knappNebenAbgebrochenemSchreiben(eigener.path());
        const QByteArray datei = lies(pfad), journal = lies(pfad + QStringLiteral("-journal"));
        startOhnePlatz();
        EXPECT_EQ(ordnerinhalt(eigener.path()), vorher);
        EXPECT_EQ(kopien(), QStringList{eigener.dirName()});
        EXPECT_EQ(lies(pfad), datei);
        EXPECT_EQ(lies(pfad + QStringLiteral("-journal")), journal);
    }
}

// An older copy of the program's own that another program has open and writes in (the user
// looking into it) stays while it is open, as deleting it would free nothing: the start is refused
// and names it, and the other program goes on writing. Once that has closed it, the copy makes way.
TEST_F(Journalkopie, KopieInGebrauchBleibt)
{
    KleinesDateisystem platte("6m");
    if (!aufKleinerPlatte(platte))
        GTEST_SKIP() << qPrintable(platte.grund());
    const QStringList vorher = projekte();
    ASSERT_EQ(startNachAbgebrochenemSchreiben(), QStringLiteral("Journalkopie"));
    const QString alte = platte.pfad(QStringLiteral("Journalkopie"));
    {
        Betrachter andere(platte.pfad(QStringLiteral("Journalkopie/Projektverwaltung.db")));
        ASSERT_TRUE(andere.schreibt());
        knappNebenAbgebrochenemSchreiben(alte);
        const QString text = startOhnePlatz();
        EXPECT_TRUE(text.contains(QStringLiteral("sobald es sie schließt")) && text.contains(QDir::toNativeSeparators(alte)))
            << text.toStdString();
        EXPECT_EQ(kopien(), QStringList{QStringLiteral("Journalkopie")});
        EXPECT_TRUE(andere.schreibt());
        EXPECT_TRUE(andere.schließen());
    }
    meldungen.boxen.clear();
    Projektdatenbankprüfung prüfung;
    EXPECT_EQ(prüfung.Prüfen(), Ende::Weiter);
    ASSERT_EQ(meldungen.boxen.size(), 1) << texte(meldungen);
    EXPECT_EQ(meldungen.boxen[0].textIds, QList<int>{3123});
    const QString neu = meldungen.boxen[0].werte.value(1);
    EXPECT_EQ(kopien(), QStringList{QFileInfo(neu).fileName()});
    EXPECT_TRUE(QFileInfo::exists(neu + QStringLiteral("/Projektverwaltung.db-journal")));
    EXPECT_EQ(projekte(), vorher);
}

// Of the copies only the newest three stay, but an older one that another program has open and
// writes in (the user looking into it) stays while it is open: deleting it would take the folder
// from under the other program. Once that has closed it, the next start removes it.
TEST_F(Journalkopie, OffeneKopieBleibtUeberDieNeuestenDreiHinaus)
{
    datenbank();
    ASSERT_EQ(startNachAbgebrochenemSchreiben(), QStringLiteral("Journalkopie"));
    const QString k1 = QStringLiteral("Journalkopie"), k2 = QStringLiteral("Journalkopie-2"),
                  k3 = QStringLiteral("Journalkopie-3"), k4 = QStringLiteral("Journalkopie-4"),
                  k5 = QStringLiteral("Journalkopie-5");
    {
        Betrachter andere(QFileInfo(pfad).dir().filePath(QStringLiteral("Journalkopie/Projektverwaltung.db")));
        ASSERT_TRUE(andere.schreibt());
        for (const QString& neu : {k2, k3, k4}) {
            SCOPED_TRACE(neu.toStdString());
            EXPECT_EQ(startNachAbgebrochenemSchreiben(), neu);
            EXPECT_TRUE(andere.schreibt());
        }
        EXPECT_EQ(kopien(), (QStringList{k1, k2, k3, k4}));
        EXPECT_TRUE(andere.schließen());
    }
    EXPECT_EQ(startNachAbgebrochenemSchreiben(), k5);
    EXPECT_EQ(kopien(), (QStringList{k3, k4, k5}));
}

// One entry named like the last copy there can be: the copies take the lowest free numbers, the
// three made last stay, and the entry is left as it is.
TEST_F(Journalkopie, NachDerHoechstenNummerDieNiedrigsteFreie)
{
    datenbank();
    const QString letzte = QFileInfo(pfad).dir().filePath(QStringLiteral("Journalkopie-999999999"));
    {
        QFile f(letzte);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Eintrag des Benutzers");
    }
    const QString k1 = QStringLiteral("Journalkopie"), k2 = QStringLiteral("Journalkopie-2"),
                  k3 = QStringLiteral("Journalkopie-3"), k4 = QStringLiteral("Journalkopie-4");
    const struct {
        QString neu;
        QStringList bleiben;
    } runden[] = {
        {k1, {k1}}, {k2, {k1, k2}}, {k3, {k1, k2, k3}}, {k4, {k2, k3, k4}}, {k1, {k1, k3, k4}},
    };
    for (const auto& r : runden) {
        SCOPED_TRACE(r.neu.toStdString());
        EXPECT_EQ(startNachAbgebrochenemSchreiben(), r.neu);
        EXPECT_EQ(kopien(), r.bleiben);
    }
    EXPECT_EQ(lies(letzte), QByteArray("Eintrag des Benutzers"));
}

// The database is reached through a link: its journal lies beside the file the link leads to, and
// is copied there before it is played back.
TEST_F(Journalkopie, UeberEinenLinkNebenDerDatei)
{
    QTemporaryDir woanders;
    const QString link = pfad;
    pfad = woanders.filePath(QStringLiteral("Projektverwaltung.db"));
    datenbank();
    const QStringList vorher = projekte();
    ASSERT_TRUE(QFile::link(pfad, link));
    zustand().Projekt_Data_Source = link;
    {
        Schreiber schreiber(pfad);
        ASSERT_TRUE(schreiber.schreibt());
    }
    const QByteArray journal = lies(pfad + QStringLiteral("-journal"));
    Projektdatenbankprüfung prüfung;
    EXPECT_EQ(prüfung.Prüfen(), Ende::Weiter);
    ASSERT_EQ(meldungen.boxen.size(), 1) << texte(meldungen);
    EXPECT_EQ(meldungen.boxen[0].textIds, QList<int>{3123});
    EXPECT_EQ(meldungen.boxen[0].werte.value(1), QDir::toNativeSeparators(woanders.filePath(QStringLiteral("Journalkopie"))));
    EXPECT_EQ(lies(woanders.filePath(QStringLiteral("Journalkopie/Projektverwaltung.db-journal"))), journal);
    EXPECT_EQ(projekte(), vorher);
}

// Another user's database with a journal left by a killed writer, which this user may not read
// (both files, or the database alone): whether a writer is still alive cannot be told. The start
// names the file and the cause and leaves database and journal as they are.
TEST_F(Journalkopie, NichtPruefbaresJournalWirdGenannt)
{
    datenbank();
    {
        Schreiber schreiber(pfad);
        ASSERT_TRUE(schreiber.schreibt());
    }
    ASSERT_EQ(::chmod(QFile::encodeName(ordner.path()).constData(), 0755), 0);
    const QByteArray datei = lies(pfad), journal = lies(pfad + QStringLiteral("-journal"));
    ASSERT_FALSE(journal.isEmpty());
    const struct {
        const char* name;
        mode_t journalmodus;
        QString genannt;
    } fälle[] = {
        {"database and journal", 0600, pfad + QStringLiteral("-journal")},
        {"database alone", 0644, pfad},
    };
    for (const auto& f : fälle) {
        SCOPED_TRACE(f.name);
        ASSERT_EQ(::chmod(QFile::encodeName(pfad).constData(), 0600), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(pfad + QStringLiteral("-journal")).constData(), f.journalmodus), 0);
        meldungen.boxen.clear();
        {
            AlsAndererNutzer nobody;
            if (!nobody.bereit())
                GTEST_SKIP() << "nur als root mit einem Benutzer nobody";
            Projektdatenbankprüfung prüfung;
            EXPECT_EQ(prüfung.Prüfen(), Ende::Beenden);
        }
        // The folder is root's: the start names it as another account's before the journal.
        ohneTeilungshinweis();
        EXPECT_EQ(meldungen.boxen.size(), 1) << texte(meldungen);
        const QString text = meldungen.boxen.value(0).text;
        EXPECT_TRUE(text.contains(QStringLiteral("ließ sich nicht prüfen"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QDir::toNativeSeparators(f.genannt) + QStringLiteral(": ")
                                  + QString::fromLocal8Bit(std::strerror(EACCES))))
            << text.toStdString();
        EXPECT_EQ(lies(pfad), datei);
        EXPECT_EQ(lies(pfad + QStringLiteral("-journal")), journal);
        EXPECT_TRUE(kopien().isEmpty());
    }
}

namespace {

// The folder as a read-only mount of itself while the object lives (in the test program's own
// mount namespace).
class NurLesbar {
public:
    explicit NurLesbar(const QString& ordner) : m_ordner(QFile::encodeName(ordner)), m_grund(EinhängenVerwehrt())
    {
        if (!m_grund.isEmpty())
            return;
        if (::mount(m_ordner.constData(), m_ordner.constData(), nullptr, MS_BIND, nullptr) != 0
            || ::mount(nullptr, m_ordner.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            m_grund = QStringLiteral("schreibgeschützt einhängen: ") + QString::fromLocal8Bit(std::strerror(errno));
    }
    ~NurLesbar() { ::umount2(m_ordner.constData(), MNT_DETACH); }
    NurLesbar(const NurLesbar&) = delete;
    NurLesbar& operator=(const NurLesbar&) = delete;
    bool bereit() const { return m_grund.isEmpty(); }
    const QString& grund() const { return m_grund; }

private:
    QByteArray m_ordner;
    QString m_grund;
};

}  // namespace

// A host start finds a hot journal whose copy fails (the data folder is read-only): the program
// ends without opening the database, and the host's exchange file is answered all the same.
TEST(JournalkopieHoststart, FehlgeschlageneKopieWirdDemHostBeantwortet)
{
    // Known before the database and its journal are made.
    if (!EinhängenVerwehrt().isEmpty())
        GTEST_SKIP() << qPrintable(EinhängenVerwehrt());
    QTemporaryDir dir;
    MeldungsRecorder meldungen;
    TYVO_XML_Schnittstelle austausch;
    ASSERT_NO_FATAL_FAILURE(BereiteProgrammordnerVor(dir));
    setzeTyvoAnbindung(&austausch);
    const QString db = dir.filePath(QStringLiteral("Daten/Projektverwaltung.db"));
    BaueProjektdatenbank(db);
    {
        Schreiber schreiber(db);
        ASSERT_TRUE(schreiber.schreibt());
    }
    const QByteArray datei = lies(db), journal = lies(db + QStringLiteral("-journal"));
    ASSERT_FALSE(journal.isEmpty());
    NurLesbar nurLesbar(dir.filePath(QStringLiteral("Daten")));
    if (!nurLesbar.bereit())
        GTEST_SKIP() << qPrintable(nurLesbar.grund());
    QFile vorlage(Quellpfad(QStringLiteral("/tests/exchange/daten/gueltig.xml")));
    ASSERT_TRUE(vorlage.open(QIODevice::ReadOnly));
    const QByteArray anfrage = vorlage.readAll();
    Programmzustand& z = zustand();
    z.TyvoModus = 2;
    z.TyvoDatei = dir.filePath(QStringLiteral("host.xml"));
    {
        QFile f(z.TyvoDatei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(anfrage);
    }
    {
        auto fenster = std::make_unique<MDIForm1>(dir.path());
        fenster->show();
        for (int i = 0; i < 60; ++i)
            QCoreApplication::processEvents();
        EXPECT_FALSE(fenster->isVisible());
    }
    setzeTyvoAnbindung(nullptr);
    ASSERT_EQ(meldungen.boxen.size(), 1) << texte(meldungen);
    EXPECT_TRUE(meldungen.boxen[0].text.contains(QString::fromLocal8Bit(std::strerror(EROFS)))) << texte(meldungen);
    // Room is not what is missing: the message does not ask for it.
    EXPECT_EQ(meldungen.boxen[0].werte.value(1),
              FormatText(LadeText(3336), QDir::toNativeSeparators(QFileInfo(db).canonicalFilePath()),
                         QDir::toNativeSeparators(QFileInfo(db).canonicalPath()),
                         QStringLiteral("mkdir: ") + QString::fromLocal8Bit(std::strerror(EROFS))));
    EXPECT_EQ(lies(db), datei);
    EXPECT_EQ(lies(db + QStringLiteral("-journal")), journal);
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("Daten"))).entryList({QStringLiteral("Journalkopie*")}, QDir::AllEntries).isEmpty());
    XML_Tools antwort;
    ASSERT_EQ(antwort.LoadXMLDocument(z.TyvoDatei), 0);
    ASSERT_EQ(antwort.GetElementText(QStringLiteral("TYVO_Austauschdaten/Allg_Daten/Ergebnis")), 0);
    EXPECT_EQ(antwort.ElementeText(), QStringLiteral("-1"));
    zustandZuruecksetzen();
}

// A first start makes the database the user's alone; the copy a later start makes after a killed
// write is so too: its folder, the copies and the mark.
TEST_F(Journalkopie, DatenbankUndKopienGehoerenDemBenutzerAllein)
{
    const mode_t maske = ::umask(022);
    Projektdatenbankprüfung prüfung;
    EXPECT_EQ(prüfung.Prüfen(), Ende::Weiter);
    EXPECT_EQ(Rechte(pfad), 0600u);
    const QString kopie = startNachAbgebrochenemSchreiben();
    ASSERT_FALSE(kopie.isEmpty());
    const QDir ordner(QFileInfo(pfad).dir().filePath(kopie));
    EXPECT_EQ(Rechte(ordner.path()), 0700u);
    const QStringList dateien = ordner.entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(dateien.size(), 3) << qPrintable(dateien.join(u' '));
    for (const QString& d : dateien)
        EXPECT_EQ(Rechte(ordner.filePath(d)), 0600u) << qPrintable(d);
    ::umask(maske);
}

// Another account may open a database an older version left readable by all (a data folder of
// 0755 and a database of 0644, in a home of 0755 or 0711) and hold a read lock on one of its lock
// bytes: SQLite's pending byte, its reserved byte, its shared range, or the program's instance
// byte. With a journal left by a killed write beside it, no start reads the torn file or calls it
// damaged: the start opens (the instance byte is none of SQLite's), or ends saying that another
// program or account holds the database and that the write is taken back once it lets go, and
// copies nothing meanwhile. The start makes the data folder and the database the user's alone.
// Once the other account lets go, the next start takes the write back and every committed row is
// there.
TEST_F(Journalkopie, FremdeLesesperreIstKeinSchreiber)
{
    QString grund;
    if (!NobodyMöglich(&grund))
        GTEST_SKIP() << qPrintable(grund);
    struct Tür {
        const char* name;
        off_t anfang, länge;
        bool öffnet;
    };
    // SQLite's lock bytes of a database file: the pending byte at 1 GiB, the reserved byte after
    // it, then the shared range of 510 bytes.
    const Tür türen[] = {
        {"ausstehend", 0x40000000, 1, false},
        {"reserviert", 0x40000001, 1, false},
        {"geteilter Bereich", 0x40000002, 510, false},
        {"Instanzbyte", Instanzsperre::Sperrbyte, 1, true},
    };
    const QString heim = ordner.filePath(QStringLiteral("heim"));
    for (const mode_t heimmodus : {mode_t(0755), mode_t(0711)}) {
        for (const Tür& tür : türen) {
            SCOPED_TRACE(QStringLiteral("Heim %1, %2").arg(heimmodus, 0, 8).arg(QLatin1String(tür.name)).toStdString());
            QDir(heim).removeRecursively();
            const QString daten = heim + QStringLiteral("/.local/share/Kelvor/Daten");
            ASSERT_TRUE(QDir().mkpath(daten));
            pfad = daten + QStringLiteral("/Projektverwaltung.db");
            datenbank();
            const QStringList vorher = projekte();
            ASSERT_EQ(vorher.value(0), QStringLiteral("ok"));
            // As an older version left them.
            for (const QString& o : {daten, QFileInfo(daten).path(), QFileInfo(daten).path() + QStringLiteral("/..")})
                ASSERT_EQ(::chmod(QFile::encodeName(o).constData(), 0755), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(pfad).constData(), 0644), 0);
            FürAlleErreichbar(heim);
            ASSERT_EQ(::chmod(QFile::encodeName(heim).constData(), heimmodus), 0);
            {
                Schreiber schreiber(pfad);
                ASSERT_TRUE(schreiber.schreibt());
            }
            const QByteArray datei = lies(pfad), journal = lies(pfad + QStringLiteral("-journal"));
            ASSERT_FALSE(journal.isEmpty());
            {
                const QByteArray db = QFile::encodeName(pfad);
                HaltenImKind fremd([&] { return HalteLesesperreAlsNobody(db, tür.anfang, tür.länge); });
                ASSERT_TRUE(fremd.hält());
                meldungen.boxen.clear();
                Projektdatenbankprüfung prüfung;
                const Ende ende = prüfung.Prüfen();
                for (const MeldungsBox& b : std::as_const(meldungen.boxen)) {
                    EXPECT_FALSE(b.textIds.contains(2915)) << qPrintable(b.text);
                    EXPECT_FALSE(b.text.contains(QStringLiteral("beschädigt"))) << qPrintable(b.text);
                }
                if (tür.öffnet) {
                    EXPECT_EQ(ende, Ende::Weiter);
                    ASSERT_EQ(meldungen.boxen.size(), 1) << texte(meldungen);
                    EXPECT_EQ(meldungen.boxen[0].textIds, QList<int>{3123});
                } else {
                    EXPECT_EQ(ende, Ende::Beenden);
                    ASSERT_EQ(meldungen.boxen.size(), 1) << texte(meldungen);
                    EXPECT_EQ(meldungen.boxen[0].werte, (QStringList{QDir::toNativeSeparators(pfad), LadeText(3225)}));
                    EXPECT_EQ(lies(pfad), datei);
                    EXPECT_EQ(lies(pfad + QStringLiteral("-journal")), journal);
                    EXPECT_TRUE(kopien().isEmpty()) << qPrintable(kopien().join(u' '));
                }
                EXPECT_EQ(Rechte(daten), 0700u);
                EXPECT_EQ(Rechte(pfad), 0600u);
            }
            meldungen.boxen.clear();
            Projektdatenbankprüfung prüfung;
            EXPECT_EQ(prüfung.Prüfen(), Ende::Weiter);
            EXPECT_EQ(meldungen.boxen.size(), tür.öffnet ? 0 : 1) << texte(meldungen);
            if (!tür.öffnet) {
                EXPECT_EQ(meldungen.boxen.value(0).textIds, QList<int>{3123});
            }
            EXPECT_EQ(projekte(), vorher);
            EXPECT_FALSE(QFileInfo::exists(pfad + QStringLiteral("-journal")));
        }
    }
}

// Another program or account takes a read lock on SQLite's reserved byte between the start's
// check of the journal and its open (it can see the check's own lock on the file): SQLite takes that lock for a writer's, leaves the journal and reads the torn file. The
// start says that the database is held, neither that it is damaged nor that the write was taken
// back; once the lock is let go, the next start takes the write back and every committed row is
// there.
TEST_F(Journalkopie, FremdeSperreZwischenPruefungUndOeffnen)
{
    datenbank();
    const QStringList vorher = projekte();
    ASSERT_EQ(vorher.value(0), QStringLiteral("ok"));
    {
        Schreiber schreiber(pfad);
        ASSERT_TRUE(schreiber.schreibt());
    }
    const QByteArray db = QFile::encodeName(pfad);
    std::unique_ptr<HaltenImKind> fremd;
    auto eingriff = Prüfnähte::nachDerKopienliste.setzen([&] {
        if (!fremd)
            fremd = std::make_unique<HaltenImKind>([db] {
                const int fd = ::open(db.constData(), O_RDONLY | O_CLOEXEC);
                struct flock sperre {};
                sperre.l_type = F_RDLCK;
                sperre.l_whence = SEEK_SET;
                sperre.l_start = 0x40000001;
                sperre.l_len = 1;
                return fd >= 0 && ::fcntl(fd, F_SETLK, &sperre) == 0;
            });
    });
    meldungen.boxen.clear();
    {
        Projektdatenbankprüfung prüfung;
        EXPECT_EQ(prüfung.Prüfen(), Ende::Beenden);
    }
    eingriff.beenden();
    ASSERT_TRUE(fremd && fremd->hält());
    ASSERT_EQ(meldungen.boxen.size(), 1) << texte(meldungen);
    EXPECT_TRUE(meldungen.boxen[0].werte.value(1).startsWith(LadeText(3225))) << texte(meldungen);
    EXPECT_FALSE(meldungen.boxen[0].text.contains(QStringLiteral("beschädigt"))) << texte(meldungen);
    EXPECT_TRUE(QFileInfo::exists(pfad + QStringLiteral("-journal")));
    fremd.reset();
    meldungen.boxen.clear();
    Projektdatenbankprüfung prüfung;
    EXPECT_EQ(prüfung.Prüfen(), Ende::Weiter);
    ASSERT_EQ(meldungen.boxen.size(), 1) << texte(meldungen);
    EXPECT_EQ(meldungen.boxen[0].textIds, QList<int>{3123});
    EXPECT_EQ(projekte(), vorher);
    EXPECT_FALSE(QFileInfo::exists(pfad + QStringLiteral("-journal")));
}

// The cells that need root run as tests of their own (support/Zellen.h).
class JournalkopieZellen : public Journalkopie, public ::testing::WithParamInterface<Zellen> {};
INSTANTIATE_TEST_SUITE_P(, JournalkopieZellen, AlleZellen(), Zellenname);

// Whatever state a home left a journal copy of an earlier start in (a copy without modes, a mount
// that shows group write, another owner, read-only, a hard-link snapshot), the next start after a
// killed write makes its copy and goes on. (A data folder that takes nothing new is the user's
// own and refuses the database itself; it is no state of a copy.)
TEST_P(JournalkopieZellen, StartBeiJedemZustandEinerAelterenKopie)
{
    using Zustand = Heimumzug::Zustand;
    ZELLEN_SONST_UEBERSPRINGEN(GetParam());
    for (const Zustand z : {Zustand::OhneModi, Zustand::GruppeEingehaengt, Zustand::AndererBesitzer, Zustand::NurLesbar,
                            Zustand::HarteLinks}) {
        if (!InZellen(GetParam(), z == Zustand::GruppeEingehaengt || z == Zustand::AndererBesitzer))
            continue;
        SCOPED_TRACE(Heimumzug::Name(z));
        Heimumzug heim(Heimumzug::Art::Kopie);
        ASSERT_TRUE(heim.bereit()) << qPrintable(heim.grund());
        pfad = QDir(heim.heim()).filePath(QStringLiteral("Daten/Projektverwaltung.db"));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(pfad).absolutePath()));
        datenbank();
        const QString erste = startNachAbgebrochenemSchreiben();
        ASSERT_FALSE(erste.isEmpty());
        ASSERT_TRUE(heim.verderben(QDir(QFileInfo(pfad).path()).filePath(erste), z)) << qPrintable(heim.grund());
        const QString zweite = startNachAbgebrochenemSchreiben();
        EXPECT_FALSE(zweite.isEmpty());
        EXPECT_NE(zweite, erste);
        EXPECT_EQ(projekte().value(0), QStringLiteral("ok"));
    }
}

// The home folder with the data folder and the program's work folder in it is copied or mounted
// again after three killed writes, a killed compaction and a run killed in its work file: the
// copies made before stay the program's own, so that three killed writes later still only the
// newest three copies lie there, and what the killed runs left goes at the next start.
TEST_P(JournalkopieZellen, KopienUndResteNachUmzugDesHeims)
{
    FürJedenUmzug(GetParam(), [&](Heimumzug& umzug) {
        const auto imHeim = [&] {
            pfad = QDir(umzug.heim()).filePath(QStringLiteral("Daten/Projektverwaltung.db"));
            zustand().Projekt_Data_Source = pfad;
            zustand().Datenpfad = umzug.heim();
            zustand().TempOrdner.clear();
            return umzug.cache();
        };
        QStringList reste;
        {
            const Umgebungsvariablen umgebung({{"XDG_CACHE_HOME", imHeim()}});
            ASSERT_TRUE(QDir().mkpath(QFileInfo(pfad).absolutePath()));
            datenbank();
            for (int i = 0; i < 3; ++i)
                EXPECT_FALSE(startNachAbgebrochenemSchreiben().isEmpty());
            ASSERT_EQ(kopien().size(), 3);
            const QString komprimiert = Projektdateien::KomprimierteKopie(pfad);
            QString grund;
            ASSERT_TRUE(Projektdateien::LegeKomprimierteKopieAn(komprimiert, &grund)) << grund.toStdString();
            QString arbeit;
            ASSERT_TRUE(Arbeitsordner(arbeit, grund)) << qPrintable(grund);
            ASSERT_TRUE(ArbeitsdateiAbgebrochen(QStringLiteral("Umwandlung")));
            reste = Arbeitsdateien();
            ASSERT_EQ(reste.size(), 1);
        }

        ASSERT_TRUE(umzug.umziehen()) << umzug.grund().toStdString();
        const Umgebungsvariablen umgebung({{"XDG_CACHE_HOME", imHeim()}});
        EXPECT_EQ(Arbeitsdateien(), reste);
        QStringList nachher;
        for (int i = 0; i < 3; ++i)
            nachher << startNachAbgebrochenemSchreiben();
        EXPECT_EQ(nachher, (QStringList{QStringLiteral("Journalkopie-4"), QStringLiteral("Journalkopie-5"),
                                        QStringLiteral("Journalkopie-6")}));
        EXPECT_EQ(kopien(), nachher);
        EXPECT_FALSE(QFileInfo::exists(Projektdateien::KomprimierteKopie(pfad)));
        // The work files go in the clean-up of the program's first start.
        Projektdatenbankprüfung::RäumeZwischendateienAuf();
        EXPECT_EQ(Arbeitsdateien(), QStringList());
    });
}

namespace {

// A share as a team mounts it (dir_mode=0775): a small tmpfs seen through bindfs, which shows
// every folder and file writable by a group of several accounts, whatever mode and group the
// program gives them. Needs root
// and bindfs; bereit() is false without them and grund() says why. Unmounted when it goes.
class Gruppenfreigabe {
public:
    explicit Gruppenfreigabe(const char* größe)
    {
        const QString bindfs = QStandardPaths::findExecutable(QStringLiteral("bindfs"));
        if (::geteuid() != 0 || bindfs.isEmpty()) {
            m_grund = QStringLiteral("eine Freigabe mit Gruppenschreibrecht nur als root mit bindfs");
            return;
        }
        if (!EinhängenVerwehrt().isEmpty()) {
            m_grund = EinhängenVerwehrt();
            return;
        }
        const QString platte = m_basis.filePath(QStringLiteral("platte"));
        m_freigabe = m_basis.filePath(QStringLiteral("freigabe"));
        if (!QDir().mkpath(platte) || !QDir().mkpath(m_freigabe)) {
            m_grund = QStringLiteral("mkdir ") + m_basis.path();
            return;
        }
        if (::mount("tmpfs", QFile::encodeName(platte).constData(), "tmpfs", 0,
                    (QByteArray("mode=0755,size=") + größe).constData())
            != 0) {
            m_grund = QStringLiteral("tmpfs: ") + QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        m_eingehängt << platte;
        // The team's group, which holds other accounts: the user's private group would reach no one.
        const std::optional<gid_t> gruppe = GeteilteGruppe();
        if (!gruppe) {
            m_grund = QStringLiteral("keine Gruppe, die ein anderes Konto teilt");
            return;
        }
        if (QProcess::execute(bindfs, {QStringLiteral("--perms=g+w"), QStringLiteral("--force-group=%1").arg(*gruppe), platte,
                                       m_freigabe})
            != 0) {
            m_grund = QStringLiteral("bindfs --perms=g+w ließ sich nicht einhängen");
            return;
        }
        m_eingehängt.prepend(m_freigabe);
    }
    ~Gruppenfreigabe()
    {
        for (const QString& punkt : std::as_const(m_eingehängt))
            ::umount2(QFile::encodeName(punkt).constData(), MNT_DETACH);
    }
    Gruppenfreigabe(const Gruppenfreigabe&) = delete;
    Gruppenfreigabe& operator=(const Gruppenfreigabe&) = delete;
    bool bereit() const { return m_grund.isEmpty(); }
    const QString& grund() const { return m_grund; }
    QString pfad(const QString& name) const { return QDir(m_freigabe).filePath(name); }

private:
    QTemporaryDir m_basis;
    QString m_freigabe;
    QStringList m_eingehängt;
    QString m_grund;
};

bool gruppeDarfSchreiben(const QString& pfad)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(pfad).constData(), &st) == 0 && (st.st_mode & S_IWGRP) != 0;
}

nlink_t verweise(const QString& pfad)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(pfad).constData(), &st) == 0 ? st.st_nlink : 0;
}

}  // namespace

// The places of the ten aborts, each a test of its own: a small disk needs root, the share bindfs.
enum class Abbruchort { Gewöhnlich, Gruppenordner, Freigabe };
class JournalkopieOrte : public Journalkopie, public ::testing::WithParamInterface<Abbruchort> {};
INSTANTIATE_TEST_SUITE_P(, JournalkopieOrte,
                         ::testing::Values(Abbruchort::Gewöhnlich, Abbruchort::Gruppenordner, Abbruchort::Freigabe),
                         [](const ::testing::TestParamInfo<Abbruchort>& info) {
                             return info.param == Abbruchort::Gewöhnlich      ? "Gewoehnlich"
                                    : info.param == Abbruchort::Gruppenordner ? "Gruppenordner"
                                                                       : "Freigabe";
                         });

// Ten writes killed in the middle, each followed by a start, on a small disk (24 MB; a copy takes
// 2.3 MB): on a plain folder, in a data folder that the group may write, and on a share that shows
// every folder writable by the group (a team share mounted with dir_mode=0775), the program finds
// its copies again, three stay and no start runs out of room.
TEST_P(JournalkopieOrte, ZehnAbbruecheAufEinerFreigabeWieAufEinemGewoehnlichenOrdner)
{
    const Abbruchort ort = GetParam();
    std::optional<KleinesDateisystem> platte;
    std::optional<Gruppenfreigabe> geteilt;
    if (ort == Abbruchort::Freigabe) {
        geteilt.emplace("24m");
        if (!geteilt->bereit())
            GTEST_SKIP() << qPrintable(geteilt->grund());
        pfad = geteilt->pfad(QStringLiteral("Projektverwaltung.db"));
    } else {
        platte.emplace("24m");
        if (!platte->bereit())
            GTEST_SKIP() << qPrintable(platte->grund());
        pfad = platte->pfad(QStringLiteral("Projektverwaltung.db"));
        if (ort == Abbruchort::Gruppenordner) {
            ASSERT_TRUE(AndereDürfenSchreiben(platte->pfad(QString()), 0775));
        } else {
            ASSERT_EQ(::chmod(QFile::encodeName(platte->pfad(QString())).constData(), 0755), 0);
        }
    }
    zustand().TempOrdner.clear();
    datenbank(400);
    ASSERT_EQ(gruppeDarfSchreiben(QFileInfo(pfad).absolutePath()), ort != Abbruchort::Gewöhnlich);
    const QStringList vorher = projekte();
    ASSERT_EQ(vorher.value(0), QStringLiteral("ok"));
    for (int runde = 1; runde <= 10; ++runde) {
        SCOPED_TRACE(runde);
        ASSERT_FALSE(startNachAbgebrochenemSchreiben().isEmpty());
        EXPECT_LE(kopien().size(), 3);
    }
    EXPECT_EQ(kopien(), (QStringList{QStringLiteral("Journalkopie-10"), QStringLiteral("Journalkopie-8"),
                                     QStringLiteral("Journalkopie-9")}));
    EXPECT_EQ(projekte(), vorher);
    for (const QString& k : kopien())
        EXPECT_EQ(gruppeDarfSchreiben(QFileInfo(pfad).dir().filePath(k)), ort == Abbruchort::Freigabe) << k.toStdString();
}

// On the share, what the program did not make stays, start after start: a file of another
// account in one of its copy folders, a folder of the user's named like a copy, and the user's
// copy of a copy folder with its mark; they do not count among the three copies kept.
TEST_F(Journalkopie, FremdesAufDerFreigabeBleibt)
{
    Gruppenfreigabe geteilt("64m");
    if (!geteilt.bereit())
        GTEST_SKIP() << qPrintable(geteilt.grund());
    uid_t uid = 0;
    gid_t gid = 0;
    if (!AlsAndererNutzer::Ids(uid, gid))
        GTEST_SKIP() << "kein Benutzer nobody";
    pfad = geteilt.pfad(QStringLiteral("Projektverwaltung.db"));
    zustand().TempOrdner.clear();
    datenbank();
    ASSERT_EQ(startNachAbgebrochenemSchreiben(), QStringLiteral("Journalkopie"));
    const QDir daten = QFileInfo(pfad).dir();
    const QString fremde = daten.filePath(QStringLiteral("Journalkopie/Projektverwaltung.db"));
    ASSERT_EQ(::lchown(QFile::encodeName(fremde).constData(), uid, gid), 0);
    ASSERT_TRUE(daten.mkdir(QStringLiteral("Journalkopie-40")));
    {
        QFile f(daten.filePath(QStringLiteral("Journalkopie-40/notiz.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("eigene Notiz");
    }
    ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), daten.filePath(QStringLiteral("Journalkopie")),
                                                       daten.filePath(QStringLiteral("Journalkopie-41"))}),
              0);
    ASSERT_EQ(::lchown(QFile::encodeName(daten.filePath(QStringLiteral("Journalkopie-41/Projektverwaltung.db"))).constData(),
                       0, 0),
              0);
    QMap<QString, QMap<QString, QByteArray>> vorher;
    for (const QString& k : kopien())
        vorher.insert(k, ordnerinhalt(daten.filePath(k)));

    for (int runde = 1; runde <= 5; ++runde) {
        SCOPED_TRACE(runde);
        EXPECT_FALSE(startNachAbgebrochenemSchreiben().isEmpty());
    }
    EXPECT_EQ(kopien(), (QStringList{QStringLiteral("Journalkopie"), QStringLiteral("Journalkopie-40"),
                                     QStringLiteral("Journalkopie-41"), QStringLiteral("Journalkopie-44"),
                                     QStringLiteral("Journalkopie-45"), QStringLiteral("Journalkopie-46")}));
    for (auto k = vorher.cbegin(); k != vorher.cend(); ++k)
        EXPECT_EQ(ordnerinhalt(daten.filePath(k.key())), k.value()) << k.key().toStdString();
}

// On the share, the copies made before the program lost its record (the user's cache folder
// deleted) cannot be proved its own any more: they stay and count among the three. Once they
// fill that number, a killed write is taken back with no further copy: nothing committed is lost,
// each such start says so once and names them, and no copy is added, however many writes follow.
TEST_F(Journalkopie, UnbeweisbareKopienFuellenDieSchrankeOhneWeitereKopie)
{
    Gruppenfreigabe geteilt("64m");
    if (!geteilt.bereit())
        GTEST_SKIP() << qPrintable(geteilt.grund());
    QTemporaryDir neuerCache;
    const QStringList alte{QStringLiteral("Journalkopie"), QStringLiteral("Journalkopie-2"), QStringLiteral("Journalkopie-3")};
    ASSERT_EQ(kopienOhneNachweis(geteilt.pfad(QString()), 3), alte);
    const QStringList vorher = projekte();
    QMap<QString, QMap<QString, QByteArray>> inhalt;
    for (const QString& k : alte)
        inhalt.insert(k, ordnerinhalt(geteilt.pfad(k)));

    const Umgebungsvariablen umgebung({{"XDG_CACHE_HOME", QFile::encodeName(neuerCache.path())}});
    for (int runde = 1; runde <= 3; ++runde) {
        SCOPED_TRACE(runde);
        {
            Schreiber schreiber(pfad);
            ASSERT_TRUE(schreiber.schreibt());
        }
        const QString text = startMitEinerMeldung(3920);
        EXPECT_TRUE(text.contains(QDir::toNativeSeparators(pfad))) << text.toStdString();
        const QStringList zeilen = QString(text).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
        for (const QString& k : alte)
            EXPECT_TRUE(zeilen.contains(QDir::toNativeSeparators(geteilt.pfad(k)))) << text.toStdString();
        EXPECT_FALSE(QFileInfo::exists(pfad + QStringLiteral("-journal")));
        EXPECT_EQ(projekte(), vorher);
        EXPECT_EQ(kopien(), alte);
        // Said once: the next start has nothing to say.
        meldungen.boxen.clear();
        EXPECT_EQ(Projektdatenbankprüfung().Prüfen(), Ende::Weiter);
        EXPECT_TRUE(meldungen.boxen.isEmpty()) << texte(meldungen);
    }
    for (auto k = inhalt.cbegin(); k != inhalt.cend(); ++k)
        EXPECT_EQ(ordnerinhalt(geteilt.pfad(k.key())), k.value()) << k.key().toStdString();

    // Once the user has removed them, the program copies again.
    for (const QString& k : alte)
        ASSERT_TRUE(QDir(geteilt.pfad(k)).removeRecursively());
    EXPECT_EQ(startNachAbgebrochenemSchreiben(), QStringLiteral("Journalkopie"));
}

// Such copies fill the bound, and the start finds a killed write on a share it may not write to:
// the open fails, and the start says so and nothing else; it does not claim that the write was
// taken back, since the journal still lies there. Once the share takes writes again, the next
// start takes it back and says so.
TEST_F(Journalkopie, OhneSchreibrechtKeinVermerkDerRuecknahme)
{
    Gruppenfreigabe geteilt("64m");
    if (!geteilt.bereit())
        GTEST_SKIP() << qPrintable(geteilt.grund());
    ASSERT_EQ(kopienOhneNachweis(geteilt.pfad(QString()), 3).size(), 3);
    const QStringList vorher = projekte();
    QTemporaryDir neuerCache;
    const Umgebungsvariablen umgebung({{"XDG_CACHE_HOME", QFile::encodeName(neuerCache.path())}});
    {
        Schreiber schreiber(pfad);
        ASSERT_TRUE(schreiber.schreibt());
    }
    const QByteArray journal = lies(pfad + QStringLiteral("-journal"));
    ASSERT_FALSE(journal.isEmpty());
    {
        NurLesbar nurLesbar(geteilt.pfad(QString()));
        if (!nurLesbar.bereit())
            GTEST_SKIP() << qPrintable(nurLesbar.grund());
        meldungen.boxen.clear();
        EXPECT_EQ(Projektdatenbankprüfung().Prüfen(), Ende::Beenden);
        ASSERT_EQ(meldungen.boxen.size(), 1) << texte(meldungen);
        EXPECT_EQ(meldungen.boxen[0].textIds, QList<int>{2417}) << texte(meldungen);
        EXPECT_EQ(lies(pfad + QStringLiteral("-journal")), journal);
    }
    startMitEinerMeldung(3920);
    EXPECT_FALSE(QFileInfo::exists(pfad + QStringLiteral("-journal")));
    EXPECT_EQ(projekte(), vorher);
}

// On a share whose quota leaves the user less room than the disk shows free, the new copy's write
// fails for want of room (the mark's or the database's). When a copy the program cannot prove its
// own takes room, the start is not refused: the killed write is taken back with no copy, nothing
// committed is lost, and the start names that copy. With copies of its own alone it is refused.
TEST_F(Journalkopie, KopieUeberDerQuoteGehtNebenUnbeweisbarenOhneKopieWeiter)
{
    const struct {
        const char* name;
        int unbewiesen;
        int fehlernummer;
        int erfolgreiche;  // writes in the new copy's folder before the one that fails
    } fälle[] = {
        {"Quote bei der Marke", 1, EDQUOT, 0},
        {"Quote bei der Datenbank", 1, EDQUOT, 1},
        {"Platte voll bei der Datenbank", 1, ENOSPC, 1},
        {"keine unbeweisbare Kopie", 0, EDQUOT, 1},
    };
    for (const auto& f : fälle) {
        SCOPED_TRACE(f.name);
        Gruppenfreigabe geteilt("64m");
        if (!geteilt.bereit())
            GTEST_SKIP() << qPrintable(geteilt.grund());
        const QStringList alte = kopienOhneNachweis(geteilt.pfad(QString()), f.unbewiesen);
        ASSERT_EQ(alte.size(), f.unbewiesen);
        const QStringList vorher = projekte();
        const QString neue = geteilt.pfad(f.unbewiesen == 0 ? QStringLiteral("Journalkopie") : QStringLiteral("Journalkopie-2"));
        QTemporaryDir neuerCache;
        const Umgebungsvariablen umgebung({{"XDG_CACHE_HOME", QFile::encodeName(neuerCache.path())}});
        {
            Schreiber schreiber(pfad);
            ASSERT_TRUE(schreiber.schreibt());
        }
        const QByteArray journal = lies(pfad + QStringLiteral("-journal"));
        QString text;
        {
            Schreibfehler quote(Schreibfehler::Schritt::Schreiben, f.fehlernummer, f.erfolgreiche, neue);
            text = f.unbewiesen == 0 ? startOhnePlatz() : startMitEinerMeldung(3921);
            EXPECT_GT(quote.fehlgeschlagen, 0);
        }
        EXPECT_EQ(kopien(), alte);
        if (f.unbewiesen == 0) {
            EXPECT_TRUE(text.contains(QString::fromLocal8Bit(std::strerror(f.fehlernummer)))) << text.toStdString();
            EXPECT_EQ(lies(pfad + QStringLiteral("-journal")), journal);
            continue;
        }
        EXPECT_TRUE(text.contains(QDir::toNativeSeparators(geteilt.pfad(alte.value(0))))) << text.toStdString();
        EXPECT_FALSE(QFileInfo::exists(pfad + QStringLiteral("-journal")));
        EXPECT_EQ(projekte(), vorher);
    }
}

// A quota leaves the user less room than the new copy needs while the disk shows plenty free:
// the copy's write fails for want of room. The program's own copies of earlier sessions make way,
// the oldest first, one after another until the copy fits: the start copies and opens the
// database. A copy it cannot prove its own (on a share, its record lost) stays, and so does one
// another program has open; with none of its own left to go, the start is refused and names that.
// The share needs root.
TEST_P(JournalkopieZellen, EigeneKopienWeichenUnterDerQuote)
{
    const struct {
        const char* name;
        int unbewiesen;       // older copies the program cannot prove its own, on a share
        int eigene;           // its own copies, made after them
        bool ältesteOffen;    // another program has the oldest of its own open
        int fehlendeHälften;  // what the quota lacks for the new copy, in halves of it
        Ende ende;
        const char* danach;   // the copies after the start
    } fälle[] = {
        {"eine eigene, eine halbe Kopie zu wenig", 0, 1, false, 1, Ende::Weiter, "Journalkopie"},
        {"drei eigene, anderthalb Kopien zu wenig", 0, 3, false, 3, Ende::Weiter, "Journalkopie-3 Journalkopie-4"},
        {"die eigene offen", 0, 1, true, 1, Ende::Beenden, "Journalkopie"},
        {"unbeweisbare und eigene auf einer Freigabe", 1, 1, false, 1, Ende::Weiter, "Journalkopie Journalkopie-2"},
    };
    ZELLEN_SONST_UEBERSPRINGEN(GetParam());
    for (const auto& f : fälle) {
        if (!InZellen(GetParam(), f.unbewiesen > 0))
            continue;
        SCOPED_TRACE(f.name);
        QTemporaryDir frisch, cache;
        std::optional<Gruppenfreigabe> geteilt;
        if (f.unbewiesen > 0) {
            geteilt.emplace("64m");
            if (!geteilt->bereit())
                GTEST_SKIP() << qPrintable(geteilt->grund());
        }
        const QString daten = geteilt ? geteilt->pfad(QString()) : frisch.path();
        kopienOhneNachweis(daten, f.unbewiesen);
        const Umgebungsvariablen umgebung({{"XDG_CACHE_HOME", QFile::encodeName(cache.path())}});
        for (int i = 0; i < f.eigene; ++i)
            ASSERT_FALSE(startNachAbgebrochenemSchreiben().isEmpty());
        const QStringList vorher = projekte();
        ASSERT_EQ(kopien().size(), f.unbewiesen + f.eigene);
        const QString älteste = QDir(daten).filePath(kopien().value(f.unbewiesen));
        std::optional<Betrachter> andere;
        if (f.ältesteOffen) {
            andere.emplace(QDir(älteste).filePath(QStringLiteral("Projektverwaltung.db")));
            ASSERT_TRUE(andere->schreibt());
        }
        {
            Schreiber schreiber(pfad);
            ASSERT_TRUE(schreiber.schreibt());
        }
        const QByteArray datei = lies(pfad), journal = lies(pfad + QStringLiteral("-journal"));
        const qint64 kopie = datei.size() + journal.size();
        meldungen.boxen.clear();
        Projektdatenbankprüfung prüfung;
        {
            Quote quote(daten, Quote::Belegt(daten) + kopie - f.fehlendeHälften * kopie / 2);
            EXPECT_EQ(prüfung.Prüfen(), f.ende);
            EXPECT_GT(quote.abgewiesen, 0);
        }
        EXPECT_EQ(kopien().join(QLatin1Char(' ')), QLatin1String(f.danach));
        ASSERT_EQ(meldungen.boxen.size(), 1) << texte(meldungen);
        if (f.ende == Ende::Weiter) {
            EXPECT_EQ(meldungen.boxen[0].textIds, QList<int>{3123}) << texte(meldungen);
            EXPECT_EQ(QFileInfo(meldungen.boxen[0].werte.value(1)).fileName(), kopien().constLast());
            EXPECT_FALSE(QFileInfo::exists(pfad + QStringLiteral("-journal")));
            EXPECT_EQ(projekte(), vorher);
            continue;
        }
        const QString text = meldungen.boxen[0].text;
        EXPECT_TRUE(text.contains(QStringLiteral("sobald es sie schließt")) && text.contains(QDir::toNativeSeparators(älteste))
                    && text.contains(QString::fromLocal8Bit(std::strerror(EDQUOT))))
            << text.toStdString();
        EXPECT_EQ(lies(pfad), datei);
        EXPECT_EQ(lies(pfad + QStringLiteral("-journal")), journal);
        EXPECT_TRUE(andere->schreibt());
        EXPECT_TRUE(andere->schließen());
    }
}

// Another program puts a pipe or a link in the journal's place right before the start opens it
// to see what it holds: the start does not wait on the pipe, leaves the database unopened and
// names what it found there; the journal put aside stays as it was.
TEST_F(Journalkopie, FremdesAnDerStelleDesJournals)
{
    const struct {
        const char* name;
        bool link;
        const char* gefunden;
    } fälle[] = {{"Pipe", false, "eine Pipe (FIFO)"}, {"Link auf das Journal", true, "eine Verknüpfung"}};
    for (const auto& f : fälle) {
        SCOPED_TRACE(f.name);
        QTemporaryDir daten;
        pfad = QDir(daten.path()).filePath(QStringLiteral("Projektverwaltung.db"));
        datenbank();
        {
            Schreiber schreiber(pfad);
            ASSERT_TRUE(schreiber.schreibt());
        }
        const QString journal = pfad + QStringLiteral("-journal");
        const QString beiseite = QDir(daten.path()).filePath(QStringLiteral("beiseite"));
        const QByteArray datei = lies(pfad), inhalt = lies(journal);
        ASSERT_FALSE(inhalt.isEmpty());
        auto eingriff = Prüfnähte::vorDemJournal.setzen([&](const QString& j) {
            if (!j.endsWith(QStringLiteral("-journal")) || QFileInfo::exists(beiseite))
                return;
            if (::rename(QFile::encodeName(journal).constData(), QFile::encodeName(beiseite).constData()) != 0
                || (f.link ? ::symlink(QFile::encodeName(beiseite).constData(), QFile::encodeName(journal).constData())
                           : ::mkfifo(QFile::encodeName(journal).constData(), 0600))
                       != 0)
                ::_exit(4);
        });
        // Far above what a start needs: only a start that waits on the pipe meets it.
        Kindgrenzen grenzen;
        grenzen.hängerMs = 120000;
        const Kindlauf lauf = ImKindLauf(
            [&] {
                meldungen.boxen.clear();
                Projektdatenbankprüfung prüfung;
                const Ende ende = prüfung.Prüfen();
                return QByteArray(ende == Ende::Beenden ? "beendet\n" : "weiter\n") + meldungen.texte().join(u'\n').toUtf8();
            },
            grenzen);
        eingriff.beenden();
        if (!lauf.beendet) {
            ADD_FAILURE() << (lauf.hing ? "der Start wartet auf das Journal" : "der Start endete nicht von selbst");
            continue;
        }
        const QString antwort = QString::fromUtf8(lauf.antwort);
        EXPECT_TRUE(antwort.startsWith(QStringLiteral("beendet\n"))) << antwort.toStdString();
        EXPECT_TRUE(antwort.contains(QDir::toNativeSeparators(journal))
                    && antwort.contains(QStringLiteral("liegt %1 statt einer gewöhnlichen Datei").arg(QString::fromUtf8(f.gefunden))))
            << antwort.toStdString();
        EXPECT_EQ(lies(pfad), datei);
        EXPECT_EQ(lies(beiseite), inhalt);
        EXPECT_TRUE(kopien().isEmpty());
    }
}

namespace {

// The places the program keeps its record in, as sessions of a user on a network home leave them.
enum class Verzeichnisort {
    Geleert,  // a folder emptied between sessions (the runtime folder at logout, the temporary folder at reboot)
    Keiner    // none at all: no runtime folder, no home, every name in the temporary folder taken
};

// The environment of one session: the record's folder new and empty, or no place for it at all.
struct Sitzung {
    Umgebungsvariablen::Wert cache, heim, temp;
};
Sitzung sitzung(Verzeichnisort ort, const QTemporaryDir& basis, int nummer)
{
    const QString ordner = basis.filePath(QStringLiteral("sitzung-%1").arg(nummer));
    QDir().mkpath(ordner);
    if (ort == Verzeichnisort::Geleert)
        return {QFile::encodeName(ordner), qgetenv("HOME"), qgetenv("TMPDIR")};
    const QString datei = QDir(ordner).filePath(QStringLiteral("keinOrdner"));
    QFile(datei).open(QIODevice::WriteOnly);
    EXPECT_TRUE(BelegeTempnamen(ordner));
    return {QFile::encodeName(datei), QFile::encodeName(datei), QFile::encodeName(ordner)};
}

}  // namespace

// A user on a network home (a share that shows group write) whose record of marks is gone at
// every session (kept where a logout or a reboot empties it, or nowhere at all): six sessions,
// each after a write killed in the middle, keep at most three copies, every one of them the
// program's own, and every start opens the database with what was committed; also on a share
// whose quota holds only four copies.
TEST_F(Journalkopie, SechsSitzungenOhneVerzeichnisHaltenDieSchranke)
{
    const struct {
        const char* name;
        Verzeichnisort ort;
        const char* größe;
    } fälle[] = {
        {"Verzeichnis zwischen den Sitzungen geleert", Verzeichnisort::Geleert, "64m"},
        {"kein Ort für ein Verzeichnis", Verzeichnisort::Keiner, "64m"},
        {"Verzeichnis geleert, Platz für vier Kopien", Verzeichnisort::Geleert, "12m"},
        {"kein Verzeichnis, Platz für vier Kopien", Verzeichnisort::Keiner, "12m"},
    };
    for (const auto& f : fälle) {
        SCOPED_TRACE(f.name);
        Gruppenfreigabe geteilt(f.größe);
        if (!geteilt.bereit())
            GTEST_SKIP() << qPrintable(geteilt.grund());
        QTemporaryDir basis;
        pfad = geteilt.pfad(QStringLiteral("Projektverwaltung.db"));
        zustand().TempOrdner.clear();
        datenbank(400);
        const QStringList vorher = projekte();
        ASSERT_EQ(vorher.value(0), QStringLiteral("ok"));
        for (int nummer = 1; nummer <= 6; ++nummer) {
            SCOPED_TRACE(nummer);
            const Sitzung neu = sitzung(f.ort, basis, nummer);
            const Umgebungsvariablen umgebung{
                {"XDG_CACHE_HOME", neu.cache}, {"XDG_RUNTIME_DIR", std::nullopt}, {"HOME", neu.heim}, {"TMPDIR", neu.temp}};
            {
                Schreiber schreiber(pfad);
                ASSERT_TRUE(schreiber.schreibt());
            }
            meldungen.boxen.clear();
            Projektdatenbankprüfung prüfung;
            EXPECT_EQ(prüfung.Prüfen(), Ende::Weiter) << texte(meldungen);
            ohneTeilungshinweis();
            ASSERT_EQ(meldungen.boxen.size(), 1) << texte(meldungen);
            // The first three sessions copy; then the copies made before fill the bound.
            EXPECT_EQ(meldungen.boxen[0].textIds, QList<int>{nummer <= 3 ? 3123 : 3920}) << texte(meldungen);
            EXPECT_EQ(kopien().size(), std::min(nummer, 3)) << qPrintable(kopien().join(QLatin1Char(' ')));
            EXPECT_EQ(projekte(), vorher);
        }
    }
}

// A home with three copies and a killed compaction's working copy is kept in a hard-link
// snapshot ("cp -al"), beside it or restored from it: every mark then has a second name. The
// program still knows its own, so that three killed writes later only the newest three copies lie
// in the home and the compaction's leftover is gone; the snapshot keeps all it held.
TEST_F(Journalkopie, KopienUndResteNachEinemHardlinkAbbild)
{
    for (const bool zurückgeholt : {false, true}) {
        SCOPED_TRACE(zurückgeholt ? "aus dem Abbild zurückgeholt" : "Abbild daneben");
        QTemporaryDir basis;
        const QString heim = basis.filePath(QStringLiteral("heim")), abbild = basis.filePath(QStringLiteral("abbild"));
        pfad = QDir(heim).filePath(QStringLiteral("Daten/Projektverwaltung.db"));
        zustand().Projekt_Data_Source = pfad;
        zustand().Datenpfad = heim;
        zustand().TempOrdner.clear();
        const Umgebungsvariablen umgebung({{"XDG_CACHE_HOME", QFile::encodeName(QDir(heim).filePath(QStringLiteral(".cache")))}});
        ASSERT_TRUE(QDir().mkpath(QFileInfo(pfad).absolutePath()));
        datenbank();
        for (int i = 0; i < 3; ++i)
            EXPECT_FALSE(startNachAbgebrochenemSchreiben().isEmpty());
        const QString komprimiert = Projektdateien::KomprimierteKopie(pfad);
        QString grund;
        ASSERT_TRUE(Projektdateien::LegeKomprimierteKopieAn(komprimiert, &grund)) << grund.toStdString();

        ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-al"), heim, abbild}), 0);
        if (zurückgeholt) {
            ASSERT_TRUE(QDir(heim).removeRecursively());
            ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-al"), abbild, heim}), 0);
        }
        ASSERT_EQ(verweise(Eigendateien::MarkeVon(komprimiert)), 2u);
        const QDir imAbbild(QDir(abbild).filePath(QStringLiteral("Daten")));
        QMap<QString, QMap<QString, QByteArray>> abbildVorher;
        for (const QString& k : imAbbild.entryList({QStringLiteral("Journalkopie*")}, QDir::Dirs))
            abbildVorher.insert(k, ordnerinhalt(imAbbild.filePath(k)));
        ASSERT_EQ(abbildVorher.size(), 3);
        const QString rest = imAbbild.filePath(QFileInfo(komprimiert).fileName());
        const QByteArray restMarke = lies(Eigendateien::MarkeVon(rest));
        ASSERT_FALSE(restMarke.isEmpty());

        QStringList nachher;
        for (int i = 0; i < 3; ++i)
            nachher << startNachAbgebrochenemSchreiben();
        EXPECT_EQ(nachher, (QStringList{QStringLiteral("Journalkopie-4"), QStringLiteral("Journalkopie-5"),
                                        QStringLiteral("Journalkopie-6")}));
        EXPECT_EQ(kopien(), nachher);
        EXPECT_FALSE(QFileInfo::exists(komprimiert));
        EXPECT_FALSE(QFileInfo::exists(Eigendateien::MarkeVon(komprimiert)));
        for (auto k = abbildVorher.cbegin(); k != abbildVorher.cend(); ++k)
            EXPECT_EQ(ordnerinhalt(imAbbild.filePath(k.key())), k.value()) << k.key().toStdString();
        EXPECT_TRUE(QFileInfo::exists(rest));
        EXPECT_EQ(lies(Eigendateien::MarkeVon(rest)), restMarke);
    }
}

// On a nearly full share, an older copy makes way for the new one while the program's record
// proves it its own; once the record is lost (the user's cache folder deleted) it stays, and the
// start is not refused for the room it takes: the killed write is taken back with no copy,
// nothing committed is lost, and the start names that copy and asks the user to delete it.
TEST_F(Journalkopie, UnbeweisbareKopieMachtKeinenPlatz)
{
    for (const bool verloren : {false, true}) {
        SCOPED_TRACE(verloren ? "Verzeichnis verloren" : "Verzeichnis erhalten");
        Gruppenfreigabe geteilt("6m");
        if (!geteilt.bereit())
            GTEST_SKIP() << qPrintable(geteilt.grund());
        QTemporaryDir vorherigerCache, neuerCache;
        pfad = geteilt.pfad(QStringLiteral("Projektverwaltung.db"));
        zustand().TempOrdner.clear();
        datenbank(400);
        const QStringList vorher = projekte();
        const QString alte = geteilt.pfad(QStringLiteral("Journalkopie"));
        {
            const Umgebungsvariablen umgebung({{"XDG_CACHE_HOME", QFile::encodeName(vorherigerCache.path())}});
            ASSERT_EQ(startNachAbgebrochenemSchreiben(), QStringLiteral("Journalkopie"));
        }
        const QMap<QString, QByteArray> alterInhalt = ordnerinhalt(alte);
        const Umgebungsvariablen umgebung(
            {{"XDG_CACHE_HOME", QFile::encodeName((verloren ? neuerCache : vorherigerCache).path())}});
        knappNebenAbgebrochenemSchreiben(alte);
        if (!verloren) {
            // Its number is free again for the new copy.
            EXPECT_EQ(startNachAbgebrochenemSchreiben(), QStringLiteral("Journalkopie"));
            EXPECT_EQ(kopien(), QStringList{QStringLiteral("Journalkopie")});
            EXPECT_NE(ordnerinhalt(alte), alterInhalt);
            continue;
        }
        const QString text = startMitEinerMeldung(3921);
        EXPECT_TRUE(text.contains(QDir::toNativeSeparators(alte)) && text.contains(QStringLiteral("Löschen Sie diese Ordner")))
            << text.toStdString();
        EXPECT_EQ(kopien(), QStringList{QStringLiteral("Journalkopie")});
        EXPECT_EQ(ordnerinhalt(alte), alterInhalt);
        EXPECT_FALSE(QFileInfo::exists(pfad + QStringLiteral("-journal")));
        EXPECT_EQ(projekte(), vorher);
    }
}

// The data folder is restored by a copy that keeps no modes under umask 002 (from an exFAT backup
// disk, by a sync client), while the user's cache stays: every copy folder now shows group write.
// The program's record still proves them its own, so that three killed writes later only the
// newest three lie there.
TEST_F(Journalkopie, KopienNachEinerWiederherstellungOhneModi)
{
    const QString daten = ordner.filePath(QStringLiteral("Daten"));
    ASSERT_TRUE(QDir().mkpath(daten));
    pfad = QDir(daten).filePath(QStringLiteral("Projektverwaltung.db"));
    zustand().TempOrdner.clear();
    datenbank();
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(startNachAbgebrochenemSchreiben().isEmpty());
    const QString zurück = daten + QStringLiteral(".zurück");
    ASSERT_EQ(QProcess::execute(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("umask 002 && cp -r --no-preserve=mode \"$1\" \"$2\""),
                                                       QStringLiteral("sh"), daten, zurück}),
              0);
    ASSERT_TRUE(QDir(daten).removeRecursively());
    ASSERT_TRUE(QDir().rename(zurück, daten));
    ASSERT_TRUE(gruppeDarfSchreiben(QDir(daten).filePath(QStringLiteral("Journalkopie"))));

    QStringList nachher;
    for (int i = 0; i < 3; ++i)
        nachher << startNachAbgebrochenemSchreiben();
    EXPECT_EQ(nachher, (QStringList{QStringLiteral("Journalkopie-4"), QStringLiteral("Journalkopie-5"),
                                    QStringLiteral("Journalkopie-6")}));
    EXPECT_EQ(kopien(), nachher);
}

// The record's folder may be unusable while the work folder beside it serves (shown writable by
// the group, or a link). On the share the marks alone prove nothing then: the copies must still
// stay within their bound, and the user is told once.
TEST_F(Journalkopie, UnbrauchbaresVerzeichnisLaesstDieKopienNichtWachsen)
{
    const struct {
        const char* name;
        bool link;
    } fälle[] = {{"Markenverzeichnis 0775", false}, {"Markenverzeichnis ein Link", true}};
    for (const auto& f : fälle) {
        SCOPED_TRACE(f.name);
        Gruppenfreigabe geteilt("64m");
        if (!geteilt.bereit())
            GTEST_SKIP() << qPrintable(geteilt.grund());
        QTemporaryDir cache;
        const Umgebungsvariablen umgebung({{"XDG_CACHE_HOME", QFile::encodeName(cache.path())}});
        pfad = geteilt.pfad(QStringLiteral("Projektverwaltung.db"));
        zustand().TempOrdner.clear();
        datenbank();
        QString arbeit, grund;
        ASSERT_TRUE(Arbeitsordner(arbeit, grund)) << qPrintable(grund);
        const QString verzeichnis = QFileInfo(arbeit).dir().filePath(QStringLiteral("Markenverzeichnis"));
        QDir(verzeichnis).removeRecursively();
        if (f.link) {
            ASSERT_TRUE(QDir().mkpath(cache.filePath(QStringLiteral("woanders"))));
            ASSERT_TRUE(QFile::link(cache.filePath(QStringLiteral("woanders")), verzeichnis));
        } else {
            ASSERT_TRUE(QDir().mkpath(verzeichnis));
            ASSERT_TRUE(AndereDürfenSchreiben(verzeichnis, 0775));
        }
        for (int runde = 1; runde <= 10; ++runde) {
            SCOPED_TRACE(runde);
            EXPECT_FALSE(startNachAbgebrochenemSchreiben().isEmpty());
            EXPECT_LE(kopien().size(), 3) << qPrintable(kopien().join(QLatin1Char(' ')));
        }
    }
}

namespace {

// What the user "nobody" gets when he opens datei for reading: "gelesen", or the system's reason.
QByteArray LiestAlsNobody(const QString& datei)
{
    return ImKind([&] {
               if (!WerdeNobody())
                   return QByteArray("kein Benutzerwechsel");
               const int fd = ::open(QFile::encodeName(datei).constData(), O_RDONLY | O_CLOEXEC);
               if (fd < 0)
                   return QByteArray(std::strerror(errno));
               ::close(fd);
               return QByteArray("gelesen");
           })
        .value_or("kein Ende");
}

}  // namespace

// An older version under umask 002 and the user's private group (root's here, which holds no
// other account) left the program's folder and the data folder 0775, the database and the
// drawing's work file 0664, open to every account. The first start makes them the user's alone
// without a word: another account can read neither the database nor the drawing any more. A data
// folder whose group holds another account is shared on purpose: it is left as it is, and the
// start says so once.
TEST_F(Journalkopie, AeltereAblageMitPrivaterGruppeWirdEigen)
{
    QString grund;
    if (!NobodyMöglich(&grund))
        GTEST_SKIP() << qPrintable(grund);
    const mode_t maske = ::umask(002);
    const QString heim = ordner.filePath(QStringLiteral("heim"));
    const QString programm = heim + QStringLiteral("/.local/share/Kelvor");
    const QString daten = programm + QStringLiteral("/Daten");
    ASSERT_TRUE(QDir().mkpath(daten));
    pfad = daten + QStringLiteral("/Projektverwaltung.db");
    zustand().Datenpfad = programm;
    zustand().Installationspfad = ordner.filePath(QStringLiteral("programm"));
    datenbank();
    const QStringList vorher = projekte();
    const QString zeichnung = programm + QStringLiteral("/DXFneu.dxf");
    {
        QFile f(zeichnung);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("  0\r\nSECTION\r\n");
    }
    for (const QString& o : {programm, daten})
        ASSERT_EQ(::chmod(QFile::encodeName(o).constData(), 0775), 0);
    for (const QString& d : {pfad, zeichnung})
        ASSERT_EQ(::chmod(QFile::encodeName(d).constData(), 0664), 0);
    FürAlleErreichbar(heim);
    ASSERT_EQ(LiestAlsNobody(pfad), "gelesen");
    ASSERT_EQ(LiestAlsNobody(zeichnung), "gelesen");

    meldungen.boxen.clear();
    {
        Projektdatenbankprüfung prüfung;
        EXPECT_EQ(prüfung.Prüfen(), Ende::Weiter);
    }
    EXPECT_TRUE(meldungen.boxen.isEmpty()) << texte(meldungen);
    for (const QString& o : {programm, daten})
        EXPECT_EQ(Rechte(o), 0700u) << qPrintable(o);
    for (const QString& d : {pfad, zeichnung}) {
        EXPECT_EQ(Rechte(d), 0600u) << qPrintable(d);
        EXPECT_EQ(LiestAlsNobody(d), std::strerror(EACCES)) << qPrintable(d);
    }
    EXPECT_EQ(projekte(), vorher);

    // The data folder given to a group that holds another account, and that group may write it.
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    ASSERT_EQ(::chown(QFile::encodeName(daten).constData(), uid_t(-1), nobody->pw_gid), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(daten).constData(), 02775), 0);
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        meldungen.boxen.clear();
        Projektdatenbankprüfung prüfung;
        EXPECT_EQ(prüfung.Prüfen(), Ende::Weiter);
        EXPECT_EQ(Rechte(daten), 02775u);
        if (start == 0) {
            ASSERT_EQ(meldungen.boxen.size(), 1) << texte(meldungen);
            EXPECT_EQ(meldungen.boxen[0].textIds, QList<int>{3227});
            EXPECT_EQ(meldungen.boxen[0].werte,
                      (QStringList{QDir::toNativeSeparators(daten), FormatText(LadeText(3228), Gruppenname(nobody->pw_gid))}));
        } else {
            EXPECT_TRUE(meldungen.boxen.isEmpty()) << texte(meldungen);
        }
    }
    ::umask(maske);
}

// An interrupted write's journal beside a database the user may not write (0400): no other
// program holds it, so the start does not blame one. It names the true reason with what helps,
// reads and changes nothing; once the user may write the file again, the next start takes the
// write back and every committed row is there. The starts run as the user "nobody", whose home
// it is (root may write any file).
TEST_F(Journalkopie, SchreibgeschuetzteDatenbankMitJournalNenntIhrenGrund)
{
    QString grund;
    if (!NobodyMöglich(&grund))
        GTEST_SKIP() << qPrintable(grund);
    const QString heim = ordner.filePath(QStringLiteral("heim"));
    const QString daten = heim + QStringLiteral("/.local/share/Kelvor/Daten");
    ASSERT_TRUE(QDir().mkpath(daten));
    ASSERT_TRUE(QDir().mkpath(heim + QStringLiteral("/.cache")));
    pfad = daten + QStringLiteral("/Projektverwaltung.db");
    zustand().Datenpfad = QFileInfo(daten).path();
    zustand().Installationspfad = ordner.filePath(QStringLiteral("programm"));
    datenbank();
    const QStringList vorher = projekte();
    ASSERT_EQ(vorher.value(0), QStringLiteral("ok"));
    {
        Schreiber schreiber(pfad);
        ASSERT_TRUE(schreiber.schreibt());
    }
    const QByteArray datei = lies(pfad), journal = lies(pfad + QStringLiteral("-journal"));
    ASSERT_FALSE(journal.isEmpty());
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    QDirIterator alles(heim, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    QStringList seine{heim};
    while (alles.hasNext())
        seine << alles.next();
    for (const QString& p : std::as_const(seine))
        ASSERT_EQ(::lchown(QFile::encodeName(p).constData(), nobody->pw_uid, nobody->pw_gid), 0) << qPrintable(p);
    FürAlleErreichbar(heim);
    ASSERT_EQ(::chmod(QFile::encodeName(pfad).constData(), 0400), 0);

    Umgebungsvariablen umgebung{{"HOME", QFile::encodeName(heim)},
                                {"XDG_CACHE_HOME", QFile::encodeName(heim + QStringLiteral("/.cache"))},
                                {"XDG_RUNTIME_DIR", std::nullopt}};
    const auto startAlsNobody = [&] {
        return ImKind([&] {
                   if (!WerdeNobody())
                       return QByteArray("kein Benutzerwechsel");
                   meldungen.boxen.clear();
                   Projektdatenbankprüfung prüfung;
                   QStringList aus{prüfung.Prüfen() == Ende::Weiter ? QStringLiteral("weiter") : QStringLiteral("beenden")};
                   for (const MeldungsBox& b : std::as_const(meldungen.boxen))
                       aus << b.werte.value(1);
                   return aus.join(u'|').toUtf8();
               })
            .value_or("kein Ende");
    };
    const QByteArray erster = startAlsNobody();
    EXPECT_TRUE(erster.startsWith("beenden|" + FormatText(LadeText(3226), Benutzername(nobody->pw_uid)).toUtf8()))
        << erster.constData();
    EXPECT_EQ(lies(pfad), datei);
    EXPECT_EQ(lies(pfad + QStringLiteral("-journal")), journal);

    ASSERT_EQ(::chmod(QFile::encodeName(pfad).constData(), 0600), 0);
    const QByteArray zweiter = startAlsNobody();
    EXPECT_TRUE(zweiter.startsWith("weiter")) << zweiter.constData();
    EXPECT_EQ(projekte(), vorher);
    EXPECT_FALSE(QFileInfo::exists(pfad + QStringLiteral("-journal")));
}
