#pragma once
#include <gtest/gtest.h>

// A case with an input of the size a user can reach (tens of MB, hundreds of thousands of rows),
// or with many inputs (the drawing of every combination of plant parts), runs in the optimised
// build only: under the sanitizers it takes minutes. Cases with small inputs beside it run in
// every build.
#ifdef NDEBUG
#define NUR_IM_OPTIMIERTEN_BUILD() static_cast<void>(0)
#else
#define NUR_IM_OPTIMIERTEN_BUILD() GTEST_SKIP() << "große Eingabe: läuft im optimierten Build"
#endif
