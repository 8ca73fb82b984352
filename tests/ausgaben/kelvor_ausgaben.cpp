// kelvor_ausgaben FOLDER: writes every output of the tests' plants and projects into an empty
// folder, one file per output and plant, the same bytes on every run of one build.
#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>

#include <cstdio>

#include "Ausgabeordner.h"
#include "support/TestUmgebung.h"

int main(int argc, char** argv)
{
    OffscreenWennNichtGesetzt();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: kelvor_ausgaben [--gtest_filter=...] FOLDER (empty or not there)\n");
        return 2;
    }
    const QDir ordner(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(ordner.path()) || !ordner.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        std::fprintf(stderr, "kelvor_ausgaben: %s is no empty folder\n", argv[1]);
        return 2;
    }
    Ausgabeordner::setze(ordner.absolutePath());
    TestlaufEinrichten();
    return RUN_ALL_TESTS();
}
