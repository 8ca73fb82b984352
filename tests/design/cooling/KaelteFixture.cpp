/*
 * Gives each cooling test its own copy of a project database that is built only once per run.
 * SetUp registers the copy in zustand() as the project data source, together with the article
 * database and the current project K-1, and opens a uniquely named QSQLITE connection on it. sql,
 * wert, zeile, feld and zeilen all run on that connection against the Kälteparameter table, and a
 * failed statement becomes a test failure. TearDown closes the connection and removes it.
 */
#include "KaelteFixture.h"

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
    // Both are static locals: the folder and the built database live for the whole test run, and
    // the lambda builds the database only on the first call.
    static QTemporaryDir ordner;
    static const QString pfad = [] {
        const QString p = ordner.filePath(QStringLiteral("Vorlage.db"));
        BaueProjektdatenbank(p);
        return p;
    }();
    return pfad;
}

QString textliteral(QString text)
{
    // Every apostrophe is doubled and the whole text is wrapped in apostrophes, so K'1 becomes
    // 'K''1' as an SQL text literal.
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

}  // namespace

void KälteFixture::SetUp()
{
    zustandZuruecksetzen();
    ASSERT_TRUE(ordner.isValid());
    pfad = ordner.filePath(QStringLiteral("Projektverwaltung.db"));
    ASSERT_TRUE(QFile::copy(vorlage(), pfad));
    Programmzustand& z = zustand();
    z.Projekt_Data_Source = pfad;
    z.Artikel_Data_Source = ArtikelDbPfad();
    z.aktProjektnummer = QStringLiteral("K-1");
    // The counter gives each test its own connection name, such as kaelte_test1 and then
    // kaelte_test2.
    static int zähler = 0;
    m_verbindung = QStringLiteral("kaelte_test%1").arg(++zähler);
    QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_verbindung);
    d.setDatabaseName(pfad);
    ASSERT_TRUE(d.open());
}

void KälteFixture::TearDown()
{
    // The connection is fetched without opening it, then closed before it is removed.
    QSqlDatabase::database(m_verbindung, false).close();
    QSqlDatabase::removeDatabase(m_verbindung);
}

void KälteFixture::sql(const QString& text) const
{
    QSqlQuery q(QSqlDatabase::database(m_verbindung, false));
    EXPECT_TRUE(q.exec(text)) << text.toStdString() << ": " << q.lastError().text().toStdString();
}

QVariant KälteFixture::wert(const QString& abfrage) const
{
    QSqlQuery q(QSqlDatabase::database(m_verbindung, false));
    if (!q.exec(abfrage)) {
        ADD_FAILURE() << abfrage.toStdString() << ": " << q.lastError().text().toStdString();
        return {};
    }
    // Only the first column of the first row is returned. A query with no row gives an invalid
    // QVariant.
    return q.next() ? q.value(0) : QVariant();
}

void KälteFixture::zeile(const QString& projekt, const QString& spalten, const QString& werte) const
{
    // The columns and values are already-quoted SQL, each put after a comma when given. For
    // example, zeile("K-1", "\"p Soll\"", "2.5") builds INSERT INTO "Kälteparameter" ("Projekt
    // Nr", "p Soll") VALUES ('K-1', 2.5).
    sql(QStringLiteral("INSERT INTO \"Kälteparameter\" (\"Projekt Nr\"%1) VALUES (%2%3)")
            .arg(spalten.isEmpty() ? QString() : QStringLiteral(", ") + spalten, textliteral(projekt),
                 werte.isEmpty() ? QString() : QStringLiteral(", ") + werte));
}

QVariant KälteFixture::feld(const QString& name, const QString& projekt) const
{
    return wert(QStringLiteral("SELECT \"%1\" FROM \"Kälteparameter\" WHERE \"Projekt Nr\" = %2").arg(name, textliteral(projekt)));
}

int KälteFixture::zeilen() const
{
    return wert(QStringLiteral("SELECT COUNT(*) FROM \"Kälteparameter\"")).toInt();
}
