#pragma once
// The WAL file beside a database as SQLite reads it: its frames whose salts and running checksum
// fit, up to the last one that ends a transaction; the pages they hold, each in its newest frame.
#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QString>

#include <memory>

class Walinhalt {
public:
    enum class Stand {
        Keiner,         // no WAL file beside the database
        OhneÄnderung,   // one SQLite passes over: no frame that ends a transaction
        MitÄnderungen,  // transactions SQLite reads as part of the database
        Unlesbar,       // it cannot be read (grund())
    };
    // Reads the WAL file of the database file datenbank. Its frames are read no further than
    // höchstens bytes from the file's start (0: all of them); a WAL file whose valid frames go on
    // beyond that is überGrenze().
    explicit Walinhalt(const QString& datenbank, qint64 höchstens = 0);
    ~Walinhalt();
    Walinhalt(const Walinhalt&) = delete;
    Walinhalt& operator=(const Walinhalt&) = delete;

    Stand stand() const { return m_stand; }
    // The WAL file's name; the system's reason why it cannot be read.
    const QString& pfad() const { return m_pfad; }
    const QString& grund() const { return m_grund; }
    // The bytes SQLite reads from the WAL file: its header and every frame up to the last one
    // that ends a transaction.
    qint64 bytes() const { return m_bytes; }
    bool überGrenze() const { return m_überGrenze; }
    // MitÄnderungen: the size of a page, and of the database in pages after the last transaction.
    quint32 seitengröße() const { return m_seitengröße; }
    quint32 seitenzahl() const { return m_seitenzahl; }
    // The page nr as the WAL file holds it after its last transaction; false when it holds none of
    // it, or its bytes cannot be read (then seite is empty).
    bool seite(quint32 nr, QByteArray& seite) const;

private:
    void lesen(qint64 höchstens);

    QString m_pfad;
    QString m_grund;
    Stand m_stand = Stand::Keiner;
    qint64 m_bytes = 0;
    bool m_überGrenze = false;
    quint32 m_seitengröße = 0;
    quint32 m_seitenzahl = 0;
    QHash<quint32, qint64> m_rahmen;  // page -> where its bytes begin in the file
    std::unique_ptr<QFile> m_datei;
};
