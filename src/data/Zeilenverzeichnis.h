#pragma once
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class DbVerbindung;
class QSqlQuery;

// A transfer run's directory of rows by project number, in the connection's temporary database
// (so that the memory does not grow with the tables): every row of the project tables, and the
// numbers the run has read.
class Zeilenverzeichnis {
public:
    // fehler is told the reason when a statement on the directory failed.
    explicit Zeilenverzeichnis(std::function<void(const QString&)> fehler) : m_fehler(std::move(fehler)) {}

    // Makes the directory's tables on the connection; the reason when it failed.
    QString legeVerzeichnisAn(std::shared_ptr<DbVerbindung> verbindung);
    // Notes every row of the project tables there are; the reason when it failed.
    QString fülleVerzeichnis();
    void entferneVerzeichnis();

    // The rows of the table with the project number, compared as NOCASE compares, in their order.
    QList<qint64> zeilenVon(const QString& tabelle, const QString& projektNr);
    void merkeZeile(const QString& tabelle, const QString& projektNr, qint64 zeile);
    void vergissZeilen(const QString& tabelle, const QString& projektNr);
    bool warGelesen(const QString& projektNr);
    // True when the number counts as stored now and had not been before in the run.
    bool merkeGelesen(const QString& projektNr, bool gespeichert);

private:
    QSqlQuery* verzeichnis(const QString& sql, const QList<QVariant>& werte);

    std::function<void(const QString&)> m_fehler;
    std::shared_ptr<DbVerbindung> m_verbindung;
    bool m_verzeichnis = false;  // the directory is there
};
