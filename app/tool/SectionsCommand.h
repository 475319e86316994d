#pragma once
// deepbore-tool sections: runs the real level section stream headless (the
// LevelGenerationRig with the authored content of content/generation/) and prints
// each section as it is generated, one character per cell, so a designer can see
// what a rule step produces on a planet:
//
//   .  empty          1-4  ground block of that family     X  trap
//   L M H  mineral of low / medium / high income
//   ^  heat zone, ~  slow zone (over cells without a block or object)
//
// Sections rise and retire as in play, so each one is generated next to the one
// above it, with the same spacing checks and pools.

#include <cstdint>
#include <filesystem>
#include <iosfwd>

namespace Corvane::Tool {

struct SectionsOptions {
  std::uint32_t seed = 1;
  int count = 3;
  /// BiomeID: 0 "Rrakis V", 1 "Infernus", 2 "Jotnarra".
  int biome = 0;
  /// Rule step: the number of mission-time thresholds passed (0 = the first rules).
  int step = 0;
  std::filesystem::path contentDir;
};

/// Prints count sections. Bad options (a biome or step the content does not
/// have) or content that does not load: a message on err and 2.
int RunSections(const SectionsOptions& options, std::ostream& out, std::ostream& err);

}  // namespace Corvane::Tool
