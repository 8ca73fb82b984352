/*
 * LiegtDa uses lstat, so a dangling link still counts. IstDatei uses stat, which follows links,
 * and requires a regular file.
 */
#include "base/Vorhandensein.h"

#include <QFile>

#include <sys/stat.h>

bool LiegtDa(const QString& pfad)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(pfad).constData(), &st) == 0;
}

bool IstDatei(const QString& pfad)
{
    struct stat st {};
    return ::stat(QFile::encodeName(pfad).constData(), &st) == 0 && S_ISREG(st.st_mode);
}
