#include "engine/random/Random.h"

#include <algorithm>

namespace engine {

namespace {

// SplitMix64: spreads a seed over 64-bit words, so that nearby seeds give
// unrelated states.
std::uint64_t SplitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E37'79B9'7F4A'7C15u);
  z = (z ^ (z >> 30)) * 0xBF58'476D'1CE4'E5B9u;
  z = (z ^ (z >> 27)) * 0x94D0'49BB'1331'11EBu;
  return z ^ (z >> 31);
}

}  // namespace

void Random::InitState(std::uint32_t seed) {
  // Two consecutive SplitMix64 outputs are never both zero, so the state is
  // never all zero.
  std::uint64_t x = seed;
  const std::uint64_t a = SplitMix64(x);
  const std::uint64_t b = SplitMix64(x);
  state_ = {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32),
            static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(b >> 32)};
}

void Random::SetState(const State& state) {
  if (std::all_of(state.begin(), state.end(), [](std::uint32_t word) { return word == 0; })) {
    InitState(0);
  } else {
    state_ = state;
  }
}

int Random::Range(int minInclusive, int maxExclusive) {
  // Lemire's multiply-shift: the high half of draw * span is uniform in
  // [0, span) once the few draws whose low half falls below 2^32 mod span are
  // rejected.
  const auto span =
      static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  std::uint64_t product = std::uint64_t{NextUInt()} * span;
  if (maxExclusive <= minInclusive) return minInclusive;
  auto low = static_cast<std::uint32_t>(product);
  if (low < span) {
    const std::uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      product = std::uint64_t{NextUInt()} * span;
      low = static_cast<std::uint32_t>(product);
    }
  }
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                          static_cast<std::int64_t>(product >> 32));
}

float Random::Range(float minInclusive, float maxInclusive) {
  const double t = Value();
  // In double the difference of two floats and the sum are exact or nearly so;
  // rounding the result to float then gives the bounds exactly at t = 0 and 1.
  const double value = minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * t;
  const float low = std::min(minInclusive, maxInclusive);
  const float high = std::max(minInclusive, maxInclusive);
  return std::clamp(static_cast<float>(value), low, high);
}

}  // namespace engine
