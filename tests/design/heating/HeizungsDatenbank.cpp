/*
 * Gives each heating test its own copy of a project database that is built once per process,
 * points the program state at that copy, and opens a named SQLite connection. SetUp copies the
 * template, sets the data sources and project number, then opens the connection. The sql, wert,
 * feld and zeilen helpers run their statements on that connection, and TearDown closes and removes
 * it.
 */
#include "HeizungsDatenbank.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "base/Programmzustand.h"
#include "support/TransferProtokoll.h"
#include "support/Testpfade.h"

namespace {

// The empty database is built once and copied for each test.
QString vorlage()
{
    // Both statics live until the process ends, so the template file outlasts every test. The
    // lambda runs only on the first call.
    static QTemporaryDir ordner;
    static const QString pfad = [] {
        const QString p = ordner.filePath(QStringLiteral("Vorlage.db"));
        BaueProjektdatenbank(p);
        return p;
    }();
    return pfad;
}

}  // namespace

void HeizungsDatenbank::SetUp()
{
    zustandZuruecksetzen();
    ASSERT_TRUE(ordner.isValid());
    pfad = ordner.filePath(QStringLiteral("Projektverwaltung.db"));
    // QFile::copy refuses to overwrite, so this fails if the target file already exists.
    ASSERT_TRUE(QFile::copy(vorlage(), pfad));

    Programmzustand& z = zustand();
    z.Projekt_Data_Source = pfad;
    z.Artikel_Data_Source = ArtikelDbPfad();
    z.aktProjektnummer = QStringLiteral("H-1");
    // The counter keeps the connection names of successive tests distinct.
    static int zähler = 0;
    m_verbindung = QStringLiteral("heizung_test%1").arg(++zähler);
    QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_verbindung);
    d.setDatabaseName(pfad);
    ASSERT_TRUE(d.open());
}

void HeizungsDatenbank::TearDown()
{
    // Passing false fetches the connection without reopening it. It is closed before
    // removeDatabase drops the name.
    QSqlDatabase::database(m_verbindung, false).close();
    QSqlDatabase::removeDatabase(m_verbindung);
}

void HeizungsDatenbank::sql(const QString& text) const
{
    QSqlQuery q(QSqlDatabase::database(m_verbindung, false));
    EXPECT_TRUE(q.exec(text)) << text.toStdString() << ": " << q.lastError().text().toStdString();
}

QVariant HeizungsDatenbank::wert(const QString& abfrage) const
{
    QSqlQuery q(QSqlDatabase::database(m_verbindung, false));
    if (!q.exec(abfrage)) {
        ADD_FAILURE() << abfrage.toStdString() << ": " << q.lastError().text().toStdString();
        return {};
    }
    // A query with no rows gives a null QVariant, the same value a failed query returns after
    // recording its failure.
    return q.next() ? q.value(0) : QVariant();
}

QVariant HeizungsDatenbank::feld(const QString& name, const QString& projekt) const
{
    // Names are double-quoted because columns such as "Projekt Nr" contain spaces.
    return wert(QStringLiteral("SELECT \"%1\" FROM Heizungsparameter WHERE \"Projekt Nr\" = '%2'").arg(name, projekt));
}

int HeizungsDatenbank::zeilen() const
{
    return wert(QStringLiteral("SELECT COUNT(*) FROM Heizungsparameter")).toInt();
}
