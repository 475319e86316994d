/*
 * Measures how loud and how high-peaked a sound is, and scales it to a target. Master combines
 * both measures: loudness sets the gain and the peak limits it.
 */
#include "content/audio/Loudness.h"

#include "content/audio/Filters.h"
#include "content/audio/SampleBuffer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace Corvane::Content {

namespace {

// The K-weighting stages, designed for kSampleRate from the analog prototypes.
Biquad KShelf() {
  constexpr double f0 = 1681.974450955533;
  constexpr double gainDb = 3.999843853973347;
  constexpr double q = 0.7071752369554196;
  // The tangent maps the analog corner frequency onto the digital one. The resulting filter has
  // gain 1 at 0 Hz and vh, about 1.58, at the top of the band.
  const double k = std::tan(std::numbers::pi * f0 / kSampleRate);
  const double vh = std::pow(10.0, gainDb / 20.0);
  const double vb = std::pow(vh, 0.4996667741545416);
  const double a0 = 1.0 + k / q + k * k;
  return Biquad((vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
                2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0);
}

Biquad KHighPass() {
  constexpr double f0 = 38.13547087602444;
  constexpr double q = 0.5003270373238773;
  const double k = std::tan(std::numbers::pi * f0 / kSampleRate);
  const double a0 = 1.0 + k / q + k * k;
  return Biquad(1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0);
}

}  // namespace

double WindowedLoudness(std::span<const float> samples, double windowSeconds) {
  // At least one frame, so the ring has a slot to index and the division below is defined.
  const std::size_t window = std::max<std::size_t>(1, SampleBuffer::Frames(windowSeconds));
  Biquad shelf = KShelf();
  Biquad highPass = KHighPass();
  // Running sum of squares over the last `window` samples, kept in a ring.
  std::vector<double> ring(window, 0.0);
  double sum = 0.0;
  double loudest = 0.0;
  std::size_t slot = 0;
  for (float sample : samples) {
    const double weighted = highPass.Process(shelf.Process(sample));
    const double square = weighted * weighted;
    // The slot holds the square from one window ago, so swapping it for the new one updates the
    // sum in constant time.
    sum += square - ring[slot];
    ring[slot] = square;
    slot = slot + 1 == window ? 0 : slot + 1;
    loudest = std::max(loudest, sum);
  }
  if (loudest <= 0.0) return -std::numeric_limits<double>::infinity();
  return -0.691 + 10.0 * std::log10(loudest / static_cast<double>(window));
}

double PeakDbfs(std::span<const float> samples) {
  float peak = 0.0f;
  for (float sample : samples) peak = std::max(peak, std::abs(sample));
  return peak > 0.0f ? 20.0 * std::log10(peak) : -std::numeric_limits<double>::infinity();
}

double Master(SampleBuffer& buffer, double targetLoudness, double peakCeilingDbfs, double windowSeconds) {
  const double loudness = WindowedLoudness(buffer.Samples(), windowSeconds);
  // Silence has no finite loudness, and the gain computed from it would be infinite.
  if (!std::isfinite(loudness)) return loudness;
  double gainDb = targetLoudness - loudness;
  // For a target of -16, a loudness of -20, a peak of -3 and a ceiling of -1, the gain is min(4,
  // 2) = 2 dB and the result -18.
  gainDb = std::min(gainDb, peakCeilingDbfs - PeakDbfs(buffer.Samples()));
  buffer.Scale(static_cast<float>(std::pow(10.0, gainDb / 20.0)));
  return loudness + gainDb;
}

}  // namespace Corvane::Content
