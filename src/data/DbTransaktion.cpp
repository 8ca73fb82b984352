/*
 * Runs transactions on a DbVerbindung and guards its commits. DbTransaktion opens a transaction
 * through Qt, counts it in the connection's m_transaktionen and installs a Commitwache, whose
 * SQLite commit hook turns any commit not released just before into a rollback. Commit asks SQLite
 * whether the transaction is still open, releases the guard only then and rolls back on every
 * failure; the destructor rolls back when Commit did not run.
 */
#include "data/DbTransaktion.h"

#include "data/DbVerbindung.h"
#include "data/DbVerbindung_Intern.h"
#include "base/Pruefnaehte.h"

#include <QSqlDatabase>
#include <QSqlError>

#include <sqlite3.h>

namespace {
using DbVerbindungIntern::sqliteHandle;
using DbVerbindungIntern::text;
}  // namespace

bool DbVerbindung::TransaktionIntakt() const
{
    if (m_transaktionen == 0)
        return true;
    sqlite3* h = sqliteHandle(db());
    // Autocommit back on while a transaction is counted means SQLite rolled it back itself; with
    // no handle the transaction counts as intact.
    return !h || sqlite3_get_autocommit(h) == 0;
}

QString DbVerbindung::TransaktionBeendetText()
{
    return text(3165);
}

Commitwache::Commitwache(const DbVerbindung& verbindung) : m_handle(sqliteHandle(verbindung.db()))
{
    if (m_handle)
        sqlite3_commit_hook(m_handle, &Commitwache::beimCommit, this);
}

Commitwache::~Commitwache()
{
    if (m_handle)
        sqlite3_commit_hook(m_handle, nullptr, nullptr);
}

// Non-zero: SQLite rolls back instead of committing.
int Commitwache::beimCommit(void* wache)
{
    auto* w = static_cast<Commitwache*>(wache);
    // The release serves one commit only: it is cleared before the answer, so the next commit
    // without Freigeben is turned into a rollback.
    const bool frei = w->m_frei;
    w->m_frei = false;
    return frei ? 0 : 1;
}

DbTransaktion::DbTransaktion(std::shared_ptr<DbVerbindung> verbindung) : m_verbindung(std::move(verbindung))
{
    if (m_verbindung) {
        QSqlDatabase db = m_verbindung->db();
        m_aktiv = db.transaction();
        if (m_aktiv) {
            ++m_verbindung->m_transaktionen;
            m_wache = std::make_unique<Commitwache>(*m_verbindung);
        }
    }
}

DbTransaktion::~DbTransaktion()
{
    if (m_aktiv) {
        --m_verbindung->m_transaktionen;
        QSqlDatabase db = m_verbindung->db();
        db.rollback();
    }
    m_wache.reset();
}

bool DbTransaktion::Commit()
{
    if (!m_aktiv)
        return false;
    QSqlDatabase db = m_verbindung->db();
    // Ended by SQLite itself: its rollback stands, and the commit fails.
    const bool intakt = m_verbindung->TransaktionIntakt();
    m_aktiv = false;
    --m_verbindung->m_transaktionen;
    // The guard leaves with this local on every return, so its hook stays in place through the
    // commit below.
    const std::unique_ptr<Commitwache> wache = std::move(m_wache);
    if (!intakt) {
        m_fehler = DbVerbindung::TransaktionBeendetText();
        db.rollback();
        return false;
    }
    if (Prüfnähte::datenbank->commitErlaubt && !Prüfnähte::datenbank->commitErlaubt(m_verbindung->pfad())) {
        m_fehler = QStringLiteral("disk I/O error (COMMIT)");
        db.rollback();
        return false;
    }
    // Only this path lets the hook pass the commit.
    wache->Freigeben();
    if (db.commit())
        return true;
    // A commit that fails leaves the transaction open: it is rolled back, not left to the next.
    m_fehler = db.lastError().text();
    db.rollback();
    return false;
}
