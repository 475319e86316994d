// Shared test entry point: the game's console log stays quiet unless DEEPBORE_TEST_LOG
// is set, so provoked errors do not drown the test report. Captures still see every line.
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (std::getenv("DEEPBORE_TEST_LOG") == nullptr) engine::log::SetConsoleEnabled(false);
  return RUN_ALL_TESTS();
}
