/*
 * Gives a test its own article database, built empty or copied from the demo database, and runs
 * setup SQL on it. The constructors point zustand().Artikel_Data_Source at it, and the destructor
 * restores the previous path. anweisungen splits SQL text into single statements for TestDatenbank
 * and for Ändern. m_ok turns false once any step fails and never turns true again.
 */
#include "support/ArtikelFixture.h"

#include "data/Artikeldaten.h"
#include "data/DbVerbindung.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "base/Programmzustand.h"
#include "support/Testpfade.h"

// Splits at semicolons outside quotes and brackets: "INSERT INTO t VALUES ('a;b'); SELECT 1" gives
// two statements. Blank pieces are dropped.
QStringList ArtikelFixture::anweisungen(const QString& sql)
{
    QStringList aus;
    QString aktuell;
    QChar ende;  // the closing character of the quote or bracket we are in; null outside
    for (const QChar c : sql) {
        if (ende.isNull()) {
            if (c == QLatin1Char(';')) {
                if (!aktuell.trimmed().isEmpty())
                    aus << aktuell.trimmed();
                aktuell.clear();
                continue;
            }
            if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
                ende = c;
            else if (c == QLatin1Char('['))
                ende = QLatin1Char(']');
        } else if (c == ende) {
            ende = QChar();
        }
        aktuell += c;
    }
    if (!aktuell.trimmed().isEmpty())
        aus << aktuell.trimmed();
    return aus;
}

ArtikelFixture::ArtikelFixture(const QString& sql)
    : m_db({}, Kennwort::Artikeldatenbank, QStringLiteral("Artikeld.db")),
      m_vorherigerPfad(zustand().Artikel_Data_Source)
{
    zustand().Artikel_Data_Source = m_db.pfad();
    ausführen(sql);
}

bool ArtikelFixture::Ändern(const QString& pfad, const QString& sql)
{
    bool ok = false;
    {
        // Uses its own named connection on any path, apart from the program's own connections. The
        // block makes db go out of scope before removeDatabase, which Qt requires for the
        // connection to be removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("artikelfixture_aendern"));
        db.setDatabaseName(pfad);
        ok = db.open();
        for (const QString& a : anweisungen(sql)) {
            QSqlQuery q(db);
            // After the first failure, the rest of the statements are skipped. A failed open
            // reports no test failure, only false.
            if (ok && !q.exec(a)) {
                ADD_FAILURE() << a.toStdString() << ": " << q.lastError().text().toStdString();
                ok = false;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("artikelfixture_aendern"));
    // A copy the program took in before the change is not what the test means to read.
    Artikeldaten::Setzen(pfad, nullptr);
    return ok;
}

ArtikelFixture::ArtikelFixture(const Demo& demo)
    : m_db({}, Kennwort::Artikeldatenbank, QStringLiteral("Artikeld.db")),
      m_vorherigerPfad(zustand().Artikel_Data_Source)
{
    // Replaces the empty file the test database created with a copy of the demo database. The
    // owner read/write permissions keep the copy writable whatever permissions the source has.
    m_ok = QFile::remove(m_db.pfad()) && QFile::copy(ArtikelDbPfad(), m_db.pfad()) &&
           QFile::setPermissions(m_db.pfad(), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_TRUE(m_ok) << "copy of the demo article database";
    zustand().Artikel_Data_Source = m_db.pfad();
    ausführen(demo.sql);
}

ArtikelFixture::~ArtikelFixture()
{
    zustand().Artikel_Data_Source = m_vorherigerPfad;
}

bool ArtikelFixture::ausführen(const QString& sql)
{
    // Failures accumulate: one failed batch keeps m_ok false for the fixture's lifetime.
    const bool ok = m_db.ausfuehren(anweisungen(sql));
    m_ok = m_ok && ok;
    return ok;
}
