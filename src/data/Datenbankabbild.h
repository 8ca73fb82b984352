#pragma once
// A database file from outside and its WAL file as one state: a private copy in the program's
// work folder, which nothing but the program changes, on which every check and the take-in run.
#include <QFile>
#include <QString>

#include <memory>

#include "data/DbVerbindung.h"

class Arbeitsdatei;

class Datenbankabbild {
public:
    Datenbankabbild();
    // Removes the copy and what SQLite made beside it; connections to it must be closed by then.
    ~Datenbankabbild();
    Datenbankabbild(const Datenbankabbild&) = delete;
    Datenbankabbild& operator=(const Datenbankabbild&) = delete;

    // Copies the file quelle and its WAL file, each from one descriptor, while SQLite's shared
    // lock on quelle keeps writers of its journal mode out. Its companions are those SQLite
    // takes: beside the file quelle leads to, every link resolved; what a writer in WAL mode adds
    // meanwhile is seen by comparing both files before and after, and the copy is made again
    // (a few times, then refused: in use). The file is copied no further than höchstens bytes
    // (a larger one is refused), its WAL file no further than the rest of that and one frame.
    // A journal beside that file that holds another program's unfinished write, or that SQLite
    // would take for one, is refused. False with the reason (naming quelle) and its kind.
    bool machen(const QString& quelle, qint64 höchstens, QString* grund = nullptr,
                DbVerbindung::Abweisung* art = nullptr);

    bool gemacht() const { return !pfad().isEmpty(); }
    // The copy of the database file (its WAL file beside it under SQLite's name); empty before
    // machen() succeeded.
    QString pfad() const;
    // The file copied.
    const QString& quelle() const { return m_quelle; }
    // A reason about the copy as the user knows it: the copy's name replaced by the file's, the
    // names of its companions by those of the file's companions.
    QString fürDieQuelle(QString grund) const;

    // The copy of the database file, open for reading at its start.
    std::unique_ptr<QFile> lesen() const;

private:
    QString m_quelle;
    QString m_ziel;  // the file SQLite opens for quelle: every link resolved
    std::unique_ptr<Arbeitsdatei> m_datei;
    std::unique_ptr<Arbeitsdatei> m_wal;
};
