#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include "support/ArtikelFixture.h"

class DbVerbindung;

// The program's project and article databases, held as the program holds them (the project
// database open, the article database taken in as at the start), and the names under which an
// output could reach them: each file's own name, a symbolic link of the user's, a second hard
// link (these two in a folder of their own, ending in endung) and the names of its companions. Each
// database is the one given (a fixture's, already the program's), else a small one of its own.
class GehalteneZiele {
public:
    explicit GehalteneZiele(const QString& endung = QStringLiteral("sic"), const QString& projektdatenbank = QString(),
                            const QString& artikeldatenbank = QString());
    ~GehalteneZiele();
    GehalteneZiele(const GehalteneZiele&) = delete;
    GehalteneZiele& operator=(const GehalteneZiele&) = delete;

    struct Ziel {
        QString name;       // the case
        QString pfad;       // the name written to
        QString datenbank;  // the database it reaches
        QString grund;      // the reason it is refused with
    };
    const QList<Ziel>& ziele() const { return m_ziele; }
    // A new connection finds the database whole, with the tables it had and its password check
    // in place, as the next start does.
    ::testing::AssertionResult Unversehrt(const Ziel& ziel) const;

private:
    std::unique_ptr<TestDatenbank> m_eigene;
    std::unique_ptr<ArtikelFixture> m_artikel;
    QTemporaryDir m_namen;
    QString m_vorherProjekt;
    QList<std::shared_ptr<DbVerbindung>> m_verbindungen;
    QString m_artikelpfad;
    bool m_artikelWarÜbernommen = false;
    QHash<QString, int> m_tabellen;
    QHash<QString, QString> m_passwort;
    QList<Ziel> m_ziele;
};
