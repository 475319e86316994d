#pragma once
// deepbore-tool biome-chances: makes BiomePicker pick many times for one unlock
// code and prints how often each biome came up, next to what the chance table
// promises, so a change to the table or the picker shows at once.

#include <cstdint>
#include <iosfwd>

namespace Corvane::Tool {

struct BiomeChancesOptions {
  int code = 100;
  long long draws = 10000;
  std::uint32_t seed = 1;
};

/// Prints one line per biome: ID, name, count, share and the table's probability.
/// A code that is not in the table is refused: a message on err and 2.
int RunBiomeChances(const BiomeChancesOptions& options, std::ostream& out, std::ostream& err);

}  // namespace Corvane::Tool
