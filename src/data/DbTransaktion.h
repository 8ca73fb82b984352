#pragma once
// Transactions on a DbVerbindung, and the guard that lets nothing commit outside them.
#include <QString>

#include <memory>

class DbVerbindung;
struct sqlite3;

// While it lives, the connection commits only when Freigeben() was called just before: SQLite
// turns every other commit into a rollback. So once SQLite has ended a transaction on its own
// (an I/O error or a full disk rolls it back), no later statement, which would run in autocommit,
// and no savepoint, which would open a transaction of its own, can change the file.
class Commitwache {
public:
    explicit Commitwache(const DbVerbindung& verbindung);
    ~Commitwache();
    Commitwache(const Commitwache&) = delete;
    Commitwache& operator=(const Commitwache&) = delete;
    // Lets the next commit through.
    void Freigeben() { m_frei = true; }

private:
    static int beimCommit(void* wache);
    sqlite3* m_handle = nullptr;
    bool m_frei = false;
};

// A transaction on the connection of a file; rolled back unless Commit() ran. While it is open,
// nothing commits outside it (Commitwache).
class DbTransaktion {
public:
    explicit DbTransaktion(std::shared_ptr<DbVerbindung> verbindung);
    ~DbTransaktion();
    DbTransaktion(const DbTransaktion&) = delete;
    DbTransaktion& operator=(const DbTransaktion&) = delete;
    bool Aktiv() const { return m_aktiv; }
    bool Commit();
    // The database's reason when Commit failed.
    const QString& Fehler() const { return m_fehler; }

private:
    std::shared_ptr<DbVerbindung> m_verbindung;
    std::unique_ptr<Commitwache> m_wache;
    bool m_aktiv = false;
    QString m_fehler;
};
