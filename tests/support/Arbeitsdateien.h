#pragma once
#include <QDir>
#include <QStringList>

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
