/*
 * Keeps two temporary tables on a shared connection while projects are loaded. kelvor_zeilen maps
 * a table and a project number, compared without case, to rowids in that table, and kelvor_gelesen
 * records each project number read and whether it was stored. legeVerzeichnisAn must come first,
 * because it sets the connection and the flag without which every query through verzeichnis fails
 * and is reported through m_fehler. fülleVerzeichnis copies the existing rows in.
 * entferneVerzeichnis drops both tables and releases the connection.
 */
#include "data/Zeilenverzeichnis.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <utility>

#include "data/DbVerbindung.h"
#include "data/JetDialekt.h"
#include "data/Tabellenaufbau.h"

// Dropping first clears directories left on this connection by an earlier run.
QString Zeilenverzeichnis::legeVerzeichnisAn(std::shared_ptr<DbVerbindung> verbindung)
{
    m_verbindung = std::move(verbindung);
    QSqlQuery q(m_verbindung->db());
    for (const char* s : {"DROP TABLE IF EXISTS temp.kelvor_zeilen", "DROP TABLE IF EXISTS temp.kelvor_gelesen",
                          "CREATE TEMP TABLE kelvor_zeilen (tabelle TEXT NOT NULL, nr TEXT NOT NULL COLLATE NOCASE, "
                          "zeile INTEGER NOT NULL)",
                          "CREATE INDEX temp.kelvor_zeilen_nr ON kelvor_zeilen (tabelle, nr, zeile)",
                          "CREATE TEMP TABLE kelvor_gelesen (nr TEXT PRIMARY KEY COLLATE NOCASE, "
                          "gespeichert INTEGER NOT NULL)"}) {
        if (!q.exec(QString::fromUtf8(s)))
            return DbVerbindung::GrundTemporär(q.lastError());
        // Set after the first successful statement, so that if a later CREATE fails,
        // entferneVerzeichnis still drops what was made.
        m_verzeichnis = true;
    }
    return {};
}

// Needs legeVerzeichnisAn first, because m_verbindung is dereferenced unchecked. Tables missing
// from the file, found without regard to case, are skipped, and so are rows without a project
// number.
QString Zeilenverzeichnis::fülleVerzeichnis()
{
    QSqlDatabase db = m_verbindung->db();
    const QStringList vorhanden = db.tables();
    QSqlQuery q(db);
    for (const QString& tabelle : Tabellenaufbau::Tabellen())
        if (tabelle != Tabelle::DatenbankInfo && vorhanden.contains(tabelle, Qt::CaseInsensitive)
            && !q.exec(QStringLiteral("INSERT INTO temp.kelvor_zeilen (tabelle, nr, zeile) SELECT %1, %2, rowid FROM %3 "
                                      "WHERE %2 IS NOT NULL")
                           .arg(JetDialekt::Textliteral(tabelle), JetDialekt::Name(Tabelle::ProjektNr),
                                JetDialekt::Name(tabelle))))
            return DbVerbindung::GrundTemporär(q.lastError());
    return {};
}

void Zeilenverzeichnis::entferneVerzeichnis()
{
    // The connection is released even when there is no directory to drop.
    const std::shared_ptr<DbVerbindung> verbindung = std::exchange(m_verbindung, nullptr);
    if (!m_verzeichnis || !verbindung)
        return;
    m_verzeichnis = false;
    QSqlQuery q(verbindung->db());
    // Results are not checked, so a failed DROP goes unreported.
    q.exec(QStringLiteral("DROP TABLE IF EXISTS temp.kelvor_zeilen"));
    q.exec(QStringLiteral("DROP TABLE IF EXISTS temp.kelvor_gelesen"));
}

// Runs a statement on the directory; nullptr when it failed (the project is then given up as
// one whose rows could not be stored). The caller finishes the statement.
QSqlQuery* Zeilenverzeichnis::verzeichnis(const QString& sql, const QList<QVariant>& werte)
{
    QString fehler;
    // Null when there is no directory or connection, or when Anweisung fails; the message is then
    // its error, or TransaktionBeendetText when that error is empty.
    QSqlQuery* q = m_verzeichnis && m_verbindung ? m_verbindung->Anweisung(sql, &fehler) : nullptr;
    if (q) {
        // Values bind by position, in the order of the placeholders in sql.
        for (int i = 0; i < static_cast<int>(werte.size()); ++i)
            q->bindValue(i, werte[i]);
        if (q->exec())
            return q;
        fehler = DbVerbindung::GrundTemporär(q->lastError());
        q->finish();
    }
    m_fehler(fehler.isEmpty() ? DbVerbindung::TransaktionBeendetText() : fehler);
    return nullptr;
}

// Rowids come in ascending order; the list is empty when there are none or when the query failed.
QList<qint64> Zeilenverzeichnis::zeilenVon(const QString& tabelle, const QString& projektNr)
{
    QList<qint64> zeilen;
    if (QSqlQuery* q = verzeichnis(
            QStringLiteral("SELECT zeile FROM temp.kelvor_zeilen WHERE tabelle = ? AND nr = ? ORDER BY zeile"),
            {tabelle, projektNr})) {
        const QString abbruch = DbVerbindung::Zeilenweise(*q, [&] { zeilen << q->value(0).toLongLong(); });
        q->finish();
        if (!abbruch.isEmpty()) {
            // Part of the rows is none of them: the project is given up as one whose rows failed.
            m_fehler(abbruch);
            zeilen.clear();
        }
    }
    return zeilen;
}

void Zeilenverzeichnis::merkeZeile(const QString& tabelle, const QString& projektNr, qint64 zeile)
{
    // A failure is only reported through m_fehler; the caller gets no result.
    verzeichnis(QStringLiteral("INSERT INTO temp.kelvor_zeilen (tabelle, nr, zeile) VALUES (?, ?, ?)"),
                {tabelle, projektNr, zeile});
}

// The rows of the table of the project number are gone.
void Zeilenverzeichnis::vergissZeilen(const QString& tabelle, const QString& projektNr)
{
    if (QSqlQuery* q = verzeichnis(QStringLiteral("DELETE FROM temp.kelvor_zeilen WHERE tabelle = ? AND nr = ?"),
                                   {tabelle, projektNr}))
        q->finish();
}

bool Zeilenverzeichnis::warGelesen(const QString& projektNr)
{
    // A failed query also yields false, after it has been reported.
    QSqlQuery* q = verzeichnis(QStringLiteral("SELECT 1 FROM temp.kelvor_gelesen WHERE nr = ?"), {projektNr});
    const bool ja = q && q->next();
    if (q)
        q->finish();
    return ja;
}

// Notes a number read; gespeichert: the project was stored, and counts when its number was not
// stored before in the run.
bool Zeilenverzeichnis::merkeGelesen(const QString& projektNr, bool gespeichert)
{
    // The first read of a number creates its row with gespeichert 0; later reads, including ones
    // that differ only in case, leave that row alone.
    if (QSqlQuery* q = verzeichnis(QStringLiteral("INSERT OR IGNORE INTO temp.kelvor_gelesen (nr, gespeichert) VALUES (?, 0)"),
                                   {projektNr}))
        q->finish();
    if (!gespeichert)
        return false;
    bool gezählt = false;
    // Only the update from 0 to 1 counts: a number stored twice in a run returns true the first
    // time and false the second, because the row already holds 1.
    if (QSqlQuery* q = verzeichnis(QStringLiteral("UPDATE temp.kelvor_gelesen SET gespeichert = 1 WHERE nr = ? AND gespeichert = 0"),
                                   {projektNr})) {
        gezählt = q->numRowsAffected() == 1;
        q->finish();
    }
    return gezählt;
}
