/*
 * Keeps the output folder and every file name written so far in function-local statics shared by
 * all calls. setze must come first, since pfad joins each name onto it. schreibe records the name
 * and then writes the whole content, replacing any older file.
 */
#include "Ausgabeordner.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>

namespace {

QString& ordner()
{
    static QString o;
    return o;
}

QSet<QString>& vergeben()
{
    static QSet<QString> n;
    return n;
}

}  // namespace

namespace Ausgabeordner {

void setze(const QString& pfad)
{
    ordner() = pfad;
}

QString pfad(const QString& name)
{
    return QDir(ordner()).filePath(name);
}

void angelegt(const QString& name)
{
    // A duplicate fails the test but is still written.
    EXPECT_FALSE(vergeben().contains(name)) << "written twice: " << name.toStdString();
    vergeben().insert(name);
}

void schreibe(const QString& name, const QByteArray& inhalt)
{
    angelegt(name);
    QFile f(pfad(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << f.fileName().toStdString();
    ASSERT_EQ(f.write(inhalt), inhalt.size()) << f.fileName().toStdString();
}

void schreibe(const QString& name, const QStringList& zeilen)
{
    QByteArray b;
    for (const QString& z : zeilen)
        b += z.toUtf8() + '\n';
    schreibe(name, b);
}

}  // namespace Ausgabeordner
