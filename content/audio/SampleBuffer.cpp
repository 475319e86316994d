/*
 * Shapes the edges of a buffer, scales it and finds its peak, all in place on the stored samples.
 */
#include "content/audio/SampleBuffer.h"

#include <algorithm>
#include <numbers>

namespace Corvane::Content {

namespace {

/// 0 at x = 0 rising to 1 at x = 1, with zero slope at both ends.
float RaisedCosine(double x) { return static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * x)); }

}  // namespace

void SampleBuffer::FadeIn(double seconds) {
  // A fade longer than the sound is cut to its length. With no frames the loop never runs, so the
  // division by frames is never reached.
  const std::size_t frames = std::min(Frames(seconds), samples_.size());
  for (std::size_t i = 0; i < frames; ++i) samples_[i] *= RaisedCosine(static_cast<double>(i) / frames);
}

void SampleBuffer::FadeOut(double seconds) {
  const std::size_t frames = std::min(Frames(seconds), samples_.size());
  if (frames == 0) return;
  const std::size_t start = samples_.size() - frames;
  for (std::size_t i = 0; i < frames; ++i) {
    // The last sample gets weight 0.
    samples_[start + i] *= RaisedCosine(static_cast<double>(frames - 1 - i) / frames);
  }
}

void SampleBuffer::Scale(float gain) {
  for (float& sample : samples_) sample *= gain;
}

// An empty buffer gives 0, the same as silence.
float SampleBuffer::Peak() const {
  float peak = 0.0f;
  for (float sample : samples_) peak = std::max(peak, std::abs(sample));
  return peak;
}

}  // namespace Corvane::Content
