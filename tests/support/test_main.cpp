#include <QApplication>
#include <gtest/gtest.h>

#include "data/Artikeldaten.h"
#include "support/TestUmgebung.h"

namespace {

// Each test ends as a run of the program does: the article data it took in go with it.
class ÜbernahmenEnden : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { Artikeldaten::AlleBeenden(); }
};

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new TestUmgebung);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ÜbernahmenEnden);
    return RUN_ALL_TESTS();
}
