/*
 * Both renames go through the test-replaceable call table Prüfnähte::dateiaufrufe. BenenneUm
 * encodes the names as system bytes and resolves them from the current folder, while BenenneUmIn
 * keeps both names in one open folder.
 */
#include "base/Umbenennung.h"

#include <QFile>

#include "base/Pruefnaehte.h"

#include <fcntl.h>

bool BenenneUm(const QString& von, const QString& nach)
{
    return Prüfnähte::dateiaufrufe->umbenennen(AT_FDCWD, QFile::encodeName(von).constData(), AT_FDCWD,
                                               QFile::encodeName(nach).constData())
           == 0;
}

bool BenenneUmIn(int ordner, const char* von, const char* nach)
{
    return Prüfnähte::dateiaufrufe->umbenennen(ordner, von, ordner, nach) == 0;
}
