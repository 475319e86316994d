#pragma once
// Random: a small, fast, seedable generator of random numbers for gameplay and
// level generation. The algorithm is fixed (xoshiro128**, its state filled from
// the seed by SplitMix64) and every conversion to a range is our own integer or
// float arithmetic, so a seed gives the same numbers on every compiler, standard
// library and platform. Levels generated from a seed are therefore the same
// everywhere; changing any of this changes every generated level.
//
// Not for anything secret. One generator per user (the level generator seeds a
// fresh one per level section); not synchronised.

#include <array>
#include <cstdint>

namespace engine {

class Random {
 public:
  /// The generator's whole state, to save and restore a sequence.
  using State = std::array<std::uint32_t, 4>;

  /// A generator started from `seed`.
  explicit Random(std::uint32_t seed) { InitState(seed); }

  /// Restarts the sequence from `seed`: afterwards the generator gives the same
  /// numbers as a new Random(seed).
  void InitState(std::uint32_t seed);

  /// The state, to continue the sequence later with SetState.
  const State& GetState() const { return state_; }
  /// Continues from a state given by GetState. The all-zero state, which would
  /// give zeros for ever, is replaced by the state of InitState(0).
  void SetState(const State& state);

  /// The next 32 random bits.
  std::uint32_t NextUInt() {
    // xoshiro128** 1.1 (Blackman and Vigna).
    const std::uint32_t result = RotateLeft(state_[1] * 5, 7) * 9;
    const std::uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = RotateLeft(state_[3], 11);
    return result;
  }

  /// A uniform integer in [minInclusive, maxExclusive). Every value of the range
  /// is equally likely (no modulo bias). When maxExclusive <= minInclusive the
  /// range is empty and minInclusive is returned; a number is drawn anyway, so
  /// the sequence advances the same way whatever the bounds.
  int Range(int minInclusive, int maxExclusive);

  /// A float between the two bounds, both included: minInclusive + (maxInclusive
  /// - minInclusive) * Value(), computed so that both bounds themselves come out.
  /// When maxInclusive < minInclusive the values run the same way, from
  /// minInclusive (Value() = 0) down to maxInclusive (Value() = 1). The bounds
  /// should be finite; a NaN bound gives NaN.
  float Range(float minInclusive, float maxInclusive);

  /// A float in [0, 1], both ends included: one of the 2^24 values k / (2^24 - 1),
  /// all equally likely.
  float Value() { return ValueFromBits(NextUInt()); }

  /// True or false, each with probability 1/2.
  bool NextBool() { return (NextUInt() >> 31) != 0; }

  /// The value Value() gives for 32 random bits: their top 24 bits k, as
  /// k / (2^24 - 1). 0 and 1 come from all-zero and all-one top bits.
  static float ValueFromBits(std::uint32_t bits) {
    return static_cast<float>(bits >> 8) / 16'777'215.0f;
  }

  /// A seed from a tick count (Clock::TickCount): its low 32 bits.
  static std::uint32_t SeedFromTicks(std::int64_t ticks) {
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ticks));
  }

 private:
  static constexpr std::uint32_t RotateLeft(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
  }

  State state_{};
};

}  // namespace engine
