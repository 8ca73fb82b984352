#pragma once
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <unordered_map>

#include "base/Dateiidentitaet.h"
#include "base/GehalteneDateien.h"
#include "data/DbTransaktion.h"
#include "data/Schemaerwartung.h"
#include "data/Spaltentypen.h"

struct sqlite3;
class Instanzsperre;

// One open SQLite file, shared by every table-access object on that file: the first user opens
// it, the last one closes it and removes its Qt connection. The article database (opened with
// its password) is read-only; every other file is opened with synchronous=FULL.
// Sharing one connection per file lets a transaction span all objects on the file and keeps
// the objects from locking each other out.
// Every connection is opened as SQLite advises for files that may come from anyone: defensive
// mode, no trust in functions called from the schema, lowered limits on the length of a value,
// of an SQL text and on the depth of an expression, and an amount of work after which any one
// statement is ended ("interrupted"): fixed for a small file, for a larger one in proportion to
// its size, so that the program reads its own files whole at any size.
class DbVerbindung {
public:
    // Opens (or shares) the file and checks the password; nullptr with a description when the
    // file is missing, cannot be opened, is in use by another program, has a companion that is no
    // regular file (named before SQLite could wait on it) or the password does not fit. While it
    // is open, the connection holds the file (GehalteneDateien). A writable connection to the project database holds the instances' shared hold on it
    // (Instanzsperre) while it is open, waiting a moment while a compaction holds it alone; when
    // the hold cannot be taken, the file is not opened and the description names the cause.
    // *gemeldet (when given) tells whether the user has been told the description already: the
    // file's take-in was refused and the user told why (Artikeldaten).
    static std::shared_ptr<DbVerbindung> Öffnen(const QString& pfad, const QString& passwort,
                                                QString* fehler = nullptr, bool* gemeldet = nullptr);
    // Why a file from outside was not opened.
    enum class Abweisung {
        Inhalt,         // its content is refused: it is damaged or no database of the kind expected
        Vorübergehend,  // no access for now: in use by another program, not readable now, or a
                        // journal of another program's unfinished write lies beside it
        Bleibend,       // left as it is to the user: too costly to check, its schema too large,
                        // no file at all
    };
    // The open of a file the program did not create itself in this run (read in, copied in, the
    // user's article database, the project database at the start check): as Öffnen, and before
    // any other query, not even the password's, the schema is checked: no view, trigger, virtual
    // table or generated column anywhere, and what erwartet names is there with its kinds and
    // values. The schema's size is read from the file's pages and the changes of its WAL file
    // before SQLite parses it, and the whole check, from the first statement (the parse) on and
    // the password's included, does at most Prüfaufrufe of work. A read-only file whose journal
    // tells of another program's unfinished work is not opened, nor one whose WAL file cannot be
    // read (Bleibend), nor a
    // file that a connection of this program has open under another name or for another use (it
    // is never opened raw then). An empty passwort skips the password check. nullptr with the reason otherwise; *art (when
    // given) tells what kind of refusal it is.
    static std::shared_ptr<DbVerbindung> ÖffnenVonAußen(const QString& pfad, const QString& passwort,
                                                        const Schemaerwartung& erwartet,
                                                        QString* fehler = nullptr, Abweisung* art = nullptr);
    // A database of our own schema in memory, taken in from the file of quelle after
    // ÖffnenVonAußen checked it: ddl makes its tables, keys and indexes, and the tables and
    // columns of schema are copied by name, each table's rows in their stored order, read without
    // the file's indexes, collations or statistics. A row that our schema does not take (a key
    // that repeats, a missing or disallowed value, a value too large to read) ends the copy, and
    // *fehler names the table, the column and the row. The copy carries the password check of
    // quelle and is read-only once filled. nullptr when refused; *art (when given) tells the kind.
    static std::shared_ptr<DbVerbindung> Übernehmen(const DbVerbindung& quelle, const QString& ddl,
                                                     const Schemaerwartung& schema, QString* fehler = nullptr,
                                                     Abweisung* art = nullptr);
    // The companions SQLite keeps beside a database file: its rollback journal, WAL file and
    // the WAL file's index, as suffixes of the file's name.
    static const QStringList& Begleitdateien();
    // The reason when the journal of the database file pfad tells that another program has it
    // open for writing or ended while it wrote (a transaction in it); a read-only connection can
    // neither finish nor undo that write. Empty otherwise.
    static QString UnfertigeBegleitdatei(const QString& pfad);
    // The reason when a companion of the database file pfad is there but no regular file (a pipe,
    // a device, a folder), on which SQLite would wait or fail, or a link, which SQLite does not
    // follow for a companion. Empty otherwise.
    static QString BegleiterOhneDatei(const QString& pfad);
    // The reason when the database file pfad has a journal that SQLite would have to undo before
    // it reads (its first byte is not zero) but that begins with no journal's header: damaged,
    // or another program's file. Empty otherwise.
    static QString FremdesJournal(const QString& pfad);
    // The reason when the WAL file of the database file pfad holds changes (a transaction SQLite
    // reads as part of the database: the file alone, copied, is not the whole database), or when
    // it cannot be read. Empty otherwise, also for a WAL file SQLite passes over.
    static QString WalMitÄnderungen(const QString& pfad);
    // True for the error of a statement that waited in vain for another connection's lock.
    static bool Belegt(const QSqlError& fehler);
    // True for an error of access that may pass: the file in use, not readable or writable now
    // (also a read-only folder or file), no memory.
    static bool Vorübergehend(const QSqlError& fehler);
    // The reason for an error of the database, in German: "in use by another program" when
    // another connection holds a lock on the file; the kinds of failure a user can act on named
    // with SQLite's text; else SQLite's text.
    static QString Grund(const QSqlError& fehler);
    // Reads the rows of a query that ran (exec): zeile() for each, in turn. A statement that ends
    // before its last row (the work bound of a statement, an interrupt, any error of SQLite) is
    // an error, never the end of the rows: then the reason in German (Lesegrund), else empty.
    [[nodiscard]] static QString Zeilenweise(QSqlQuery& q, const std::function<void()>& zeile);
    // The reason in German for the error of a statement that reads: Grund, and SQLite's text in a
    // German sentence where Grund has none of its own.
    static QString Lesegrund(const QSqlError& fehler);
    // The folder SQLite puts its temporary files in (temporary tables beyond their cache, sorts,
    // statement journals), found as SQLite finds it: the folder set for the process, else
    // SQLITE_TMPDIR, TMPDIR, /var/tmp, /usr/tmp, /tmp, the current folder, the first that is a
    // folder this process may write into. Empty when none is.
    static QString TemporärerSpeicher();
    // The reason for an error of a statement that writes only to the connection's temporary
    // tables: a full store is named as the temporary one, with its folder; else SQLite's text.
    static QString GrundTemporär(const QSqlError& fehler);
    // True while a connection to the file is open in this program (read-only or not), under
    // whatever name: the file is known by its device and inode.
    static bool IstOffen(const QString& pfad);
    // The open connection of this program to the file pfad names, under whatever name; nullptr
    // when there is none. Closing any handle of that file would drop the connection's locks.
    static std::shared_ptr<DbVerbindung> Geöffnet(const QString& pfad);
    // The work of one statement, in calls of the progress handler (one per 1000 steps of
    // SQLite's machine): a statement that needs more calls than this is ended; on a writable
    // file (the program's own) a larger file allows a number of steps per byte of it.
    static constexpr int MaxFortschrittsaufrufe = 30'000;
    // The work of the whole check of a file from outside, in the same calls, whatever its size.
    static constexpr int Prüfaufrufe = 30'000;
    // The schema of a file from outside: at most this many entries (tables, indexes ...) and
    // bytes of their stored text, counted from the file's pages before SQLite reads it.
    // Each connection parses the schema anew, at some 1 s per MB of its text.
    static constexpr int MaxSchemaeinträge = 1'000;
    static constexpr qint64 MaxSchemabytes = qint64(256) << 10;
    // The calls in the statement that runs, or last ran, on this thread.
    static qint64 Fortschrittsaufrufe();
    // The calls in every statement on this thread so far.
    static qint64 FortschrittsaufrufeInsgesamt();
    ~DbVerbindung();
    DbVerbindung(const DbVerbindung&) = delete;
    DbVerbindung& operator=(const DbVerbindung&) = delete;

    QSqlDatabase db() const;
    const QString& pfad() const { return m_pfad; }
    bool nurLesen() const { return m_nurLesen; }

    // Declared type of a column of a table (Unbekannt when table or column is unknown).
    Spaltenart Spalte(const QString& tabelle, const QString& spalte) const;
    // Column names and types of a table in their order; empty for an unknown table. Kept per
    // table until the schema of the file changes.
    QList<QPair<QString, Spaltenart>> Spalten(const QString& tabelle) const;
    bool IstTabelle(const QString& tabelle) const;
    // True when a change can be written to the file (a write transaction can begin and a change
    // statement runs); else false with the reason. Nothing is changed.
    bool Schreibbar(QString* grund = nullptr) const;

    // False when a DbTransaktion runs on the connection but SQLite has ended it on its own (an
    // I/O error at a journal write rolls it back). No change may run then: it would be stored on
    // its own, outside the transaction that the caller later rolls back.
    bool TransaktionIntakt() const;
    // The description a refused statement gets then.
    static QString TransaktionBeendetText();

    // The statement prepared (forward-only) for the SQL text; each text is prepared once per
    // connection and kept by it. Valid until the next call; bind by position and finish() a
    // query that delivered rows once it is read. nullptr (with the description) when the text
    // does not prepare.
    QSqlQuery* Anweisung(const QString& sql, QString* fehler = nullptr) const;

private:
    DbVerbindung() = default;
    static std::shared_ptr<DbVerbindung> öffnen(const QString& pfad, const QString& passwort,
                                                const Schemaerwartung* erwartet, QString* fehler,
                                                Abweisung* art, bool* gemeldet = nullptr);
    void prüfeSchema() const;

    QString m_name;
    QString m_pfad;
    QString m_schluessel;
    Dateiidentitaet m_datei;  // the file SQLite opened
    std::unique_ptr<GehalteneDateien::Halt> m_halt;
    bool m_nurLesen = false;
    int m_transaktionen = 0;  // DbTransaktion objects active on the connection
    friend class DbTransaktion;
    QString m_passwort;  // the password already checked on this connection

    mutable qint64 m_schemaversion = -1;
    mutable QHash<QString, QList<QPair<QString, Spaltenart>>> m_spalten;  // by table name as asked
    mutable std::unordered_map<QString, QSqlQuery> m_anweisungen;
    std::unique_ptr<Instanzsperre> m_sperre;  // the project database's hold of this instance
};
