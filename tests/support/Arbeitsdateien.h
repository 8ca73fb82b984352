#pragma once
#include <QDir>
#include <QFile>
#include <QStringList>

#include <cstdio>

#include "base/Datenpfade.h"
#include "base/Eigendateien.h"

// The files in the program's work folder besides its mark: what runs left there.
inline QStringList Arbeitsdateien()
{
    QString ordner, grund;
    if (!Arbeitsordner(ordner, grund))
        return {};
    QStringList dateien = QDir(ordner).entryList(QDir::Files | QDir::Hidden | QDir::System);
    dateien.removeAll(Eigendateien::Ordnermarkenname);
    return dateien;
}

// Puts a file with inhalt under the name of every work file, as another process of the user's
// could: the program must not read it in their place.
inline void UnterschiebenInArbeitsdateien(const QByteArray& inhalt)
{
    QString ordner, grund;
    if (!Arbeitsordner(ordner, grund))
        return;
    for (const QString& name : Arbeitsdateien()) {
        const QString anderes = QDir(ordner).filePath(QStringLiteral("untergeschoben"));
        QFile f(anderes);
        if (f.open(QIODevice::WriteOnly) && f.write(inhalt) == inhalt.size()) {
            f.close();
            std::rename(QFile::encodeName(anderes).constData(), QFile::encodeName(QDir(ordner).filePath(name)).constData());
        }
    }
}
