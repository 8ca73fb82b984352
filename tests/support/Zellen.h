#pragma once
#include <gtest/gtest.h>

#include <string>

// The cells of a table that need root (a file of another account, a mount) run as a test of their
// own, skipped by name for any other account, so that a test whose cells ran reports passed. Such
// a table is a test parameterized on the group (TEST_P on a fixture with
// ::testing::WithParamInterface<Zellen>), instantiated with AlleZellen() and Zellenname.
enum class Zellen { Konto, Root };

inline auto AlleZellen()
{
    return ::testing::Values(Zellen::Konto, Zellen::Root);
}
std::string Zellenname(const ::testing::TestParamInfo<Zellen>& info);

// Whether a cell that needs root belongs to the group.
inline bool InZellen(Zellen gruppe, bool nurRoot)
{
    return nurRoot == (gruppe == Zellen::Root);
}

// Whether the group's cells can run here (root, with an account "nobody"); why not otherwise.
bool ZellenLaufen(Zellen gruppe, std::string& grund);

// Skips the test when its group's cells cannot run here, naming why.
#define ZELLEN_SONST_UEBERSPRINGEN(gruppe)                    \
    do {                                                      \
        std::string zellenGrund_;                             \
        if (!ZellenLaufen(gruppe, zellenGrund_))              \
            GTEST_SKIP() << zellenGrund_;                     \
    } while (false)
