#pragma once
// deepbore-tool biome-chances: makes BiomePicker pick many times for one unlock
// code and prints how often each biome came up, next to what the chance table
// (content/generation/biome_chances.json) promises, so a change to the table or
// the picker shows at once.

#include <cstdint>
#include <iosfwd>
#include <string>

namespace Corvane::Tool {

struct BiomeChancesOptions {
  int code = 100;
  long long draws = 10000;
  std::uint32_t seed = 1;
  /// The content directory whose generation files are loaded.
  std::string contentDir = DEEPBORE_CONTENT_DIR;
};

/// Prints one line per biome: ID, name, count, share and the table's probability.
/// A code that is not in the table, or a faulty generation file, is refused: a
/// message on err and 2.
int RunBiomeChances(const BiomeChancesOptions& options, std::ostream& out, std::ostream& err);

}  // namespace Corvane::Tool
