#include <QApplication>
#include <gtest/gtest.h>

#include "support/TestUmgebung.h"

int main(int argc, char** argv)
{
    OffscreenWennNichtGesetzt();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    TestlaufEinrichten();
    return RUN_ALL_TESTS();
}
