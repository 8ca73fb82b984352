#pragma once
#include <gtest/gtest.h>

// Global set-up of every test executable: messages go to a recorder, never to a window.
class TestUmgebung : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;
};

// What every test program sets up before its tests run: Qt's offscreen platform unless another
// is set (before the application object is made), then a cache folder of the program's own (the
// work folder lies there), TestUmgebung and, after each test, the end of the article data it took
// in, as a run of the program ends.
void OffscreenWennNichtGesetzt();
void TestlaufEinrichten();
