#pragma once
#include <QFile>
#include <QString>

#include <memory>

class Dateischreiber;

// A file the program writes for itself and reads back (a backup before its target is chosen,
// the drawing's work files, the conversion's transfer file): made by the checked writer under a
// new name in the work folder (Arbeitsordner) that carries the token of the folder's mark, read
// back through the descriptor it was written with, and removed when the object goes.
class Arbeitsdatei {
public:
    // art: a word in the file's name.
    explicit Arbeitsdatei(QString art);
    ~Arbeitsdatei();
    Arbeitsdatei(const Arbeitsdatei&) = delete;
    Arbeitsdatei& operator=(const Arbeitsdatei&) = delete;

    // Finds the work folder and opens the file for writing; false when there is no folder or no
    // file: fehler() says why, ordner() names the folder tried.
    bool öffnen();
    // As öffnen(), under the name of haupt (opened already) with endung appended, in its folder:
    // a file that must lie beside another under that name (a database's WAL file).
    bool öffnenNeben(const Arbeitsdatei& haupt, const QString& endung);
    // The device to write into, between öffnen() and abschließen().
    QIODevice& gerät();
    // Completes the file; false after any failed write or step, fehler() says why.
    bool abschließen();
    // The complete file, open for reading at its start; nullptr before abschließen() succeeded.
    std::unique_ptr<QFile> lesen() const;
    // The whole file, read the same way; false when it is not complete, cannot be read or holds
    // more than höchstens bytes: fehler() says why.
    bool lies(QByteArray& inhalt, qint64 höchstens) const;

    // The name of a work file: its art, the token of the work folder's mark and a number.
    static QString Name(const QString& art, const QByteArray& kennung, const QString& nummer);
    // Whether a name in the work folder is the program's: it carries the token of the folder's
    // mark (the checked writer's temporary names keep the file's name in theirs).
    static bool IstEigene(const QString& name, const QByteArray& kennung);

    const QString& ordner() const { return m_ordner; }
    // The file's name (to name it to the user; never to open it again).
    const QString& pfad() const { return m_pfad; }
    // Where the data lie: the writer's temporary file while it is written, then pfad().
    QString ort() const;
    // Why the last step failed, a write included; empty when none did.
    QString fehler() const;

private:
    bool schreiberÖffnen();

    QString m_art;
    QString m_ordner;
    QString m_pfad;
    mutable QString m_fehler;
    std::unique_ptr<Dateischreiber> m_schreiber;
    bool m_fertig = false;
};
