#pragma once
// Sums and products of currency amounts (currency, bounty, prices, offline
// income) that cannot wrap: a result beyond the 32-bit range is held at its
// end, so a rich player never turns poor (2147483000 + 1000 is 2147483647, not a
// negative amount).

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Corvane::Utility {

/// a + b, held to the int range.
constexpr int SaturatingAdd(int a, int b) {
  const std::int64_t sum = std::int64_t{a} + std::int64_t{b};
  return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

/// a - b, held to the int range.
constexpr int SaturatingSubtract(int a, int b) {
  const std::int64_t difference = std::int64_t{a} - std::int64_t{b};
  return static_cast<int>(
      std::clamp<std::int64_t>(difference, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

/// a x b, held to the int range.
constexpr int SaturatingMultiply(int a, int b) {
  const std::int64_t product = std::int64_t{a} * std::int64_t{b};
  return static_cast<int>(
      std::clamp<std::int64_t>(product, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace Corvane::Utility
