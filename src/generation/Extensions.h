#pragma once
// Extensions: small conversions used by the level generation.

#include <cstdint>
#include <vector>

namespace Corvane::Utility {

class Extensions {
 public:
  /// The decimal digits of value, in order: 5678 → {5, 6, 7, 8}, 0 → {0}.
  /// Condition values are non-negative; the sign of a negative one is ignored.
  static std::vector<int> ToIntArray(int value);
  /// The same digits as a set, bit d for digit d (0..9): 5678 → bits 5..8,
  /// 0 → bit 0. Allocates nothing; the automaton tests neighbour counts with it.
  static std::uint16_t ToDigitMask(int value);
};

}  // namespace Corvane::Utility
