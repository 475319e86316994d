#pragma once
// The options of an engine whose every random stream comes from one seed, so a
// test's run repeats exactly.

#include "engine/core/Engine.h"

#include <cstdint>

namespace testing_support {

inline engine::EngineOptions Seeded(std::uint32_t seed) {
  engine::EngineOptions options;
  options.seed = seed;
  options.deterministicClockSeeds = true;
  return options;
}

}  // namespace testing_support
