#pragma once
#include <QByteArray>
#include <QString>

#include <memory>

#include "base/Pruefnaehte.h"

// Another program that keeps appending to a file while the checked writer copies it, onto a disk
// with little room: while the object lives, each write of the writer into a file whose name
// holds kopie first appends zuwachs to datei, and a write that would take those bytes above
// platz fails with ENOSPC. Writes into other files are left alone.
class WachsendeDatei {
public:
    WachsendeDatei(const QString& datei, const QByteArray& zuwachs, qint64 platz, const QString& kopie);
    // Bytes written into the copy, and bytes appended to the file.
    qint64 geschrieben() const { return m_stand->geschrieben; }
    qint64 angehängt() const { return m_stand->angehängt; }

    struct Stand {
        qint64 geschrieben = 0;
        qint64 angehängt = 0;
    };

private:
    std::shared_ptr<Stand> m_stand = std::make_shared<Stand>();
    Prüfnaht<Dateiaufrufe>::Eingriff m_eingriff;
};
