/*
 * Prepares a temporary folder as the program's folder: resets program state, keeps the application
 * running without windows and copies the article database into its Daten subfolder, stopping at
 * the first failed assertion.
 */
#include "support/Programmordner.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "base/Programmzustand.h"
#include "support/Testpfade.h"

void BereiteProgrammordnerVor(const QTemporaryDir& dir)
{
    zustandZuruecksetzen();
    QApplication::setQuitOnLastWindowClosed(false);
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Daten")));
    ASSERT_TRUE(QFile::copy(ArtikelDbPfad(), dir.filePath(QStringLiteral("Daten/Artikeld.db"))));
}
