#pragma once
// Filters for the generated sounds: a one-pole low- and high-pass for gentle
// tone shaping and DC removal, and a biquad (Audio EQ Cookbook forms) for
// resonant sweeps and band-passed noise. Plain values, one per voice, advanced
// one sample at a time; cutoffs may change every sample.

#include "content/audio/Oscillators.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Corvane::Content {

/// y += a (x - y): a 6 dB/octave low-pass.
class OnePoleLowPass {
 public:
  explicit OnePoleLowPass(double cutoffHz = 20000.0) { SetCutoff(cutoffHz); }
  void SetCutoff(double cutoffHz) {
    a_ = 1.0 - std::exp(-2.0 * std::numbers::pi * std::clamp(cutoffHz, 1.0, kSampleRate * 0.49) / kSampleRate);
  }
  float Process(float x) {
    y_ += a_ * (x - y_);
    return static_cast<float>(y_);
  }

 private:
  double a_ = 1.0;
  double y_ = 0.0;
};

/// x minus its low-passed self: a 6 dB/octave high-pass (20 Hz removes DC).
class OnePoleHighPass {
 public:
  explicit OnePoleHighPass(double cutoffHz = 20.0) : lowPass_(cutoffHz) {}
  void SetCutoff(double cutoffHz) { lowPass_.SetCutoff(cutoffHz); }
  float Process(float x) { return x - lowPass_.Process(x); }

 private:
  OnePoleLowPass lowPass_;
};

/// A second-order section, direct form I, with the cookbook's low-pass,
/// high-pass and band-pass designs or any normalised coefficients.
class Biquad {
 public:
  enum class Shape { LowPass, HighPass, BandPass };

  Biquad() = default;
  Biquad(Shape shape, double frequencyHz, double q) { Design(shape, frequencyHz, q); }
  /// Coefficients with a0 already divided out.
  Biquad(double b0, double b1, double b2, double a1, double a2) : b0_(b0), b1_(b1), b2_(b2), a1_(a1), a2_(a2) {}

  /// Re-designs in place (the state is kept, so sweeps stay smooth).
  void Design(Shape shape, double frequencyHz, double q) {
    const double w = 2.0 * std::numbers::pi * std::clamp(frequencyHz, 10.0, kSampleRate * 0.45) / kSampleRate;
    const double cosw = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    switch (shape) {
      case Shape::LowPass:
        b0_ = (1.0 - cosw) / 2.0 / a0;
        b1_ = (1.0 - cosw) / a0;
        b2_ = b0_;
        break;
      case Shape::HighPass:
        b0_ = (1.0 + cosw) / 2.0 / a0;
        b1_ = -(1.0 + cosw) / a0;
        b2_ = b0_;
        break;
      case Shape::BandPass:  // 0 dB peak gain
        b0_ = alpha / a0;
        b1_ = 0.0;
        b2_ = -alpha / a0;
        break;
    }
    a1_ = -2.0 * cosw / a0;
    a2_ = (1.0 - alpha) / a0;
  }

  float Process(float x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
  }

 private:
  double b0_ = 1.0, b1_ = 0.0, b2_ = 0.0, a1_ = 0.0, a2_ = 0.0;
  double x1_ = 0.0, x2_ = 0.0, y1_ = 0.0, y2_ = 0.0;
};

}  // namespace Corvane::Content
