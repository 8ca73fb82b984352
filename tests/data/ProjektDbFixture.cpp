/*
 * Gives each project-database test a fresh program state and a file path in a temporary folder,
 * stored in the state as Projekt_Data_Source. Tests can open a direct SQLite connection of their
 * own through db(), which sql, spalten and altDatenbank share. TearDown closes and removes that
 * connection so that Qt's connection registry keeps no names between tests. starte and baue create
 * the file through the program's own code, and the free helpers print or filter recorded message
 * boxes.
 */
#include "ProjektDbFixture.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "data/Kennwort.h"
#include "data/ManipDatenbank.h"
#include "data/Tabellenaufbau.h"
#include "base/Programmzustand.h"
#include "support/TransferProtokoll.h"

void ProjektDbFixture::SetUp()
{
    // Resetting first keeps settings from an earlier test out, and the path set below lands in the
    // fresh state.
    zustandZuruecksetzen();
    ASSERT_TRUE(ordner.isValid());
    pfad = ordner.filePath(QStringLiteral("Projektverwaltung.db"));
    zustand().Projekt_Data_Source = pfad;
}

void ProjektDbFixture::starte(ManipDatenbank& m, const QString& pfad, const QString& passwort)
{
    m.Init();
    m.SetPasswort(passwort);
    m.CreateDBank(pfad);
}

void ProjektDbFixture::baue(const QString& p)
{
    // An empty path means the fixture's own file.
    BaueProjektdatenbank(p.isEmpty() ? pfad : p);
}

void ProjektDbFixture::TearDown()
{
    if (!m_verbindung.isEmpty()) {
        // database(name, false) fetches the connection without opening it, and the connection must
        // be closed before removeDatabase drops its name.
        QSqlDatabase::database(m_verbindung, false).close();
        QSqlDatabase::removeDatabase(m_verbindung);
        m_verbindung.clear();
    }
}

QSqlDatabase ProjektDbFixture::db()
{
    if (m_verbindung.isEmpty()) {
        // The counter runs across all tests, so each fixture gets a connection name of its own.
        static int zähler = 0;
        m_verbindung = QStringLiteral("test_projektdb%1").arg(++zähler);
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_verbindung);
        d.setDatabaseName(pfad);
        EXPECT_TRUE(d.open()) << d.lastError().text().toStdString();
    }
    // The connection is opened only on the first call, and later calls fetch it without reopening.
    return QSqlDatabase::database(m_verbindung, false);
}

void ProjektDbFixture::altDatenbank(const QStringList& statements)
{
    QSqlDatabase d = db();
    EXPECT_TRUE(Kennwort::Setzen(d, Kennwort::Projektdatenbank));
    for (const QString& s : statements)
        sql(s);
}

void ProjektDbFixture::sql(const QString& text)
{
    QSqlQuery q(db());
    EXPECT_TRUE(q.exec(text)) << text.toStdString() << ": " << q.lastError().text().toStdString();
}

QStringList ProjektDbFixture::spalten(const QString& tabelle)
{
    QStringList namen;
    QSqlQuery q(db());
    q.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(tabelle));
    while (q.next())
        namen << q.value(1).toString();
    return namen;
}

std::string texte(const MeldungsRecorder& r)
{
    std::string s;
    for (const MeldungsBox& b : r.boxen)
        s += b.text.toStdString() + " [" + b.werte.join(QLatin1Char('|')).toStdString() + "]\n";
    return s;
}

QList<MeldungsBox> datenbankMeldungen(const MeldungsRecorder& r)
{
    QList<MeldungsBox> l;
    for (const MeldungsBox& b : r.boxen)
        if (b.art == 5)
            l << b;
    return l;
}
