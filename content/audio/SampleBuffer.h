#pragma once
// SampleBuffer: a mono float sound being generated, at kSampleRate. The sound
// builders (SoundEffects, HangarMusic) own one per sound, add voices into it
// with Render, shape its edges, and hand it to the SoundLibrary, which masters
// it (Loudness.h) and gives its samples to an engine::AudioClip.
//
//   SampleBuffer buffer(0.4);
//   SineOscillator sine;
//   buffer.Render(0.0, 0.4, [&](double t) { return 0.5f * sine.Next(880.0) * Decay(t, 0.1); });
//   buffer.FadeOut(0.02);

#include "content/audio/Oscillators.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

namespace Corvane::Content {

/// exp(-t / tau): the usual percussive decay, 1 at t = 0.
inline float Decay(double t, double tau) { return static_cast<float>(std::exp(-t / tau)); }

/// exp(-t / tau) stepped one sample at a time with one multiply: the same
/// curve as Decay for voices rendered in order (long tracks use it; exp() on
/// every sample of every note would dominate the build time).
class DecayEnvelope {
 public:
  explicit DecayEnvelope(double tau) : factor_(std::exp(-1.0 / (tau * kSampleRate))) {}
  /// The value for this sample (1 at the first), then one step on.
  float Next() {
    const double current = value_;
    value_ *= factor_;
    return static_cast<float>(current);
  }

 private:
  double factor_;
  double value_ = 1.0;
};

/// A linear rise from 0 over attack seconds, then 1: removes the click at a
/// note's start.
inline float Attack(double t, double attack) { return t >= attack ? 1.0f : static_cast<float>(t / attack); }

class SampleBuffer {
 public:
  /// Silence, seconds long (rounded to whole frames).
  explicit SampleBuffer(double seconds) : samples_(Frames(seconds), 0.0f) {}

  /// Frames in seconds of sound, rounded.
  static std::size_t Frames(double seconds) {
    return seconds > 0.0 ? static_cast<std::size_t>(std::llround(seconds * kSampleRate)) : 0;
  }

  std::size_t Size() const { return samples_.size(); }
  double Seconds() const { return static_cast<double>(samples_.size()) / kSampleRate; }
  float& operator[](std::size_t i) { return samples_[i]; }
  float operator[](std::size_t i) const { return samples_[i]; }
  std::span<float> Samples() { return samples_; }
  std::span<const float> Samples() const { return samples_; }

  /// Adds voice(t) to every frame from start for duration seconds (cut at the
  /// buffer's end); t is the time since start, in seconds.
  template <class Voice>
  void Render(double start, double duration, Voice&& voice) {
    const std::size_t first = Frames(start);
    const std::size_t end = std::min(samples_.size(), first + Frames(duration));
    for (std::size_t i = first; i < end; ++i) {
      samples_[i] += voice(static_cast<double>(i - first) * kSamplePeriod);
    }
  }

  /// Raised-cosine fade from silence over the first seconds: sample 0 becomes 0.
  void FadeIn(double seconds);
  /// Raised-cosine fade to silence over the last seconds: the last sample becomes 0.
  void FadeOut(double seconds);
  /// Multiplies every sample.
  void Scale(float gain);
  /// Largest absolute sample.
  float Peak() const;

  /// The finished samples (mono, kSampleRate), for an engine::AudioClip; the
  /// buffer gives them up.
  std::vector<float> TakeSamples() && { return std::move(samples_); }

 private:
  std::vector<float> samples_;
};

}  // namespace Corvane::Content
