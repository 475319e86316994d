#pragma once
// Oscillators for the generated sounds: the voices of an 8-bit sound chip (pulse
// with a duty cycle, stepped triangle, LFSR noise) and a clean sine for chimes
// and booms. Each keeps its own phase and is advanced one sample at a time at
// the library's rate; the frequency may change every sample (glides, vibrato).
//
// They are plain values made by the sound builders (SoundEffects, HangarMusic)
// and thrown away when a sound is done. Everything is deterministic: the noise
// is a shift register, not a random generator, so a sound comes out the same on
// every run.
//
// The pulse is band-limited (polyBLEP) so high notes do not alias into a harsh
// fizz; the triangle is quantised to 32 steps like the chips' DAC, which gives
// the bass its grit (the mix's low-pass keeps the steps from getting shrill).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace Corvane::Content {

/// Output rate of every generated sound, in frames per second.
inline constexpr int kSampleRate = 44100;
/// One sample, in seconds.
inline constexpr double kSamplePeriod = 1.0 / kSampleRate;

/// Frequency of a MIDI note number (69 = A4 = 440 Hz).
inline double NoteFrequency(double midiNote) { return 440.0 * std::exp2((midiNote - 69.0) / 12.0); }

/// A phase in [0, 1) that advances by frequency / kSampleRate each sample.
class Phase {
 public:
  /// Returns the phase for this sample, then advances it.
  double Next(double frequency) {
    const double current = phase_;
    increment_ = frequency * kSamplePeriod;
    phase_ += increment_;
    if (phase_ >= 1.0) phase_ -= std::floor(phase_);
    return current;
  }
  /// The last step, as a fraction of a cycle (needed by polyBLEP).
  double Increment() const { return increment_; }

 private:
  double phase_ = 0.0;
  double increment_ = 0.0;
};

/// sin(2 pi phase) for a phase in [0, 1), by a polynomial: within 1e-6 of
/// std::sin (distortion far below -100 dB) at a fraction of its cost.
inline float SineOfPhase(double phase) {
  // Fold onto [-1/4, 1/4] of a cycle, where sin is odd and smooth.
  double x = phase < 0.5 ? phase : phase - 1.0;  // [-1/2, 1/2)
  if (x > 0.25) x = 0.5 - x;
  if (x < -0.25) x = -0.5 - x;
  const double r = 2.0 * std::numbers::pi * x;  // [-pi/2, pi/2]
  const double r2 = r * r;
  // Taylor terms to r^11: the error at pi/2 is below 6e-8.
  return static_cast<float>(
      r * (1.0 + r2 * (-1.0 / 6 + r2 * (1.0 / 120 + r2 * (-1.0 / 5040 + r2 * (1.0 / 362880 - r2 / 39916800.0))))));
}

/// A sine, starting at zero.
class SineOscillator {
 public:
  float Next(double frequency) { return SineOfPhase(phase_.Next(frequency)); }

 private:
  Phase phase_;
};

/// A band-limited pulse wave of the given duty (0.125, 0.25, 0.5 as on the
/// chips), centred on zero: its average is removed so narrow pulses carry no DC.
class PulseOscillator {
 public:
  explicit PulseOscillator(double duty = 0.5) : duty_(duty) {}
  void SetDuty(double duty) { duty_ = duty; }

  float Next(double frequency) {
    const double t = phase_.Next(frequency);
    const double dt = phase_.Increment();
    double value = t < duty_ ? 1.0 : -1.0;
    value += Blep(t, dt);
    double falling = t - duty_;
    if (falling < 0.0) falling += 1.0;
    value -= Blep(falling, dt);
    return static_cast<float>(value - (2.0 * duty_ - 1.0));
  }

 private:
  /// The polyBLEP residual for an edge at phase 0.
  static double Blep(double t, double dt) {
    if (dt <= 0.0) return 0.0;
    if (t < dt) {
      const double x = t / dt;
      return x + x - x * x - 1.0;
    }
    if (t > 1.0 - dt) {
      const double x = (t - 1.0) / dt;
      return x * x + x + x + 1.0;
    }
    return 0.0;
  }

  Phase phase_;
  double duty_;
};

/// A triangle quantised to 32 levels, as a chip's 4-bit triangle channel. It
/// starts at zero, rising.
class SteppedTriangleOscillator {
 public:
  float Next(double frequency) {
    double t = phase_.Next(frequency) + 0.25;  // start at the zero crossing
    if (t >= 1.0) t -= 1.0;
    const double triangle = t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t;  // -1..1
    // 32 levels; the shifted value is positive, so truncation is floor.
    const int level = std::min(static_cast<int>(triangle * 16.0 + 16.0), 31) - 16;
    return (static_cast<float>(level) + 0.5f) * (1.0f / 16.0f);
  }

 private:
  Phase phase_;
};

/// A chip's noise channel: a 15-bit shift register clocked at clockHz and held
/// between clocks. The long mode is a hiss; the short mode repeats every 93
/// clocks and sounds metallic (hats, clanks, rattles).
class LfsrNoise {
 public:
  enum class Mode { Long, Short };
  explicit LfsrNoise(Mode mode = Mode::Long) : mode_(mode) {}

  float Next(double clockHz) {
    timer_ += clockHz * kSamplePeriod;
    while (timer_ >= 1.0) {
      timer_ -= 1.0;
      const unsigned tap = mode_ == Mode::Long ? 1u : 6u;
      const std::uint16_t feedback = static_cast<std::uint16_t>((register_ ^ (register_ >> tap)) & 1u);
      register_ = static_cast<std::uint16_t>((register_ >> 1) | (feedback << 14));
    }
    return (register_ & 1u) != 0 ? 1.0f : -1.0f;
  }

 private:
  Mode mode_;
  std::uint16_t register_ = 1;
  double timer_ = 0.0;
};

}  // namespace Corvane::Content
