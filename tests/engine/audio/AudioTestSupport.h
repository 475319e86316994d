#pragma once
// Helpers for the audio tests: an engine with the silent back end, one with the
// mixer on SDL's dummy driver, silent clips and tones of a given length, and a
// scoped SDL_AUDIODRIVER.

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace audio_test {

/// A mono clip of silence, seconds long, at 1 kHz (so lengths are exact in frames).
inline engine::AudioClipPtr SilentClip(double seconds, std::string name = "clip") {
  const auto frames = static_cast<std::size_t>(std::lround(seconds * 1000.0));
  return std::make_shared<engine::AudioClip>(std::move(name), 1000, 1, std::vector<float>(frames, 0.0f));
}

/// A source on a new object in engine's world, holding clip; not yet playing.
inline engine::AudioSource& Speaker(engine::Engine& engine, engine::AudioClipPtr clip, bool loop = false) {
  return engine.world().CreateObject("Speaker").AddComponent<engine::AudioSource>(std::move(clip), 1.0f, loop);
}

/// A quiet 440 Hz tone at 22050 Hz, so a device conversion has something to convert.
inline engine::AudioClipPtr Tone(double seconds) {
  std::vector<float> samples(static_cast<std::size_t>(seconds * 22050.0));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = 0.25f * static_cast<float>(std::sin(2.0 * 3.14159265358979 * 440.0 * static_cast<double>(i) / 22050.0));
  }
  return std::make_shared<engine::AudioClip>("tone", 22050, 1, std::move(samples));
}

/// An engine with an Audio service on the silent back end; owned by the test.
struct SilentAudioFixture {
  engine::Engine engine;
  engine::Audio& audio;

  SilentAudioFixture() : audio(engine.AddService<engine::Audio>(engine, SilentOptions())) {}

  engine::SilentAudioBackend& backend() { return static_cast<engine::SilentAudioBackend&>(audio.Backend()); }
  /// A source on a new object, holding clip.
  engine::AudioSource& Source(engine::AudioClipPtr clip, bool loop = false) {
    return Speaker(engine, std::move(clip), loop);
  }

 private:
  static engine::AudioOptions SilentOptions() {
    engine::AudioOptions options;
    options.backend = engine::AudioBackendKind::Silent;
    return options;
  }
};

/// Sets (or, for nullptr, unsets) an environment variable for a scope.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    Apply(value);
  }
  ~ScopedEnvironment() { Apply(old_ ? old_->c_str() : nullptr); }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  void Apply(const char* value) {
    if (value != nullptr) {
      ::setenv(name_.c_str(), value, 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }
  std::string name_;
  std::optional<std::string> old_;
};

/// A mixer back end on SDL's dummy driver (a device that opens without
/// hardware); tests skip when SDL cannot even open that (HasMixer()).
struct MixerAudioFixture {
  ScopedEnvironment driver{"SDL_AUDIODRIVER", "dummy"};
  engine::Engine engine;
  engine::Audio& audio = engine.AddService<engine::Audio>(engine, MixerOptions());

  static engine::AudioOptions MixerOptions() {
    engine::AudioOptions options;
    options.backend = engine::AudioBackendKind::Mixer;
    options.mixer.bufferFrames = 512;
    return options;
  }
  bool HasMixer() const { return audio.BackendKind() == engine::AudioBackendKind::Mixer; }
  engine::AudioSource& Source(engine::AudioClipPtr clip, bool loop = false) {
    return Speaker(engine, std::move(clip), loop);
  }
  /// A source playing a Tone of that length.
  engine::AudioSource& Source(double seconds, bool loop) { return Source(Tone(seconds), loop); }
};

}  // namespace audio_test
