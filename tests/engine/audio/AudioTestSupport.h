#pragma once
// Helpers for the audio tests: an engine with the silent back end, silent clips
// of a given length, and a scoped SDL_AUDIODRIVER.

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

/// An engine with an Audio service on the silent back end; owned by the test.
struct SilentAudioFixture {
  engine::Engine engine;
  engine::Audio& audio;

  SilentAudioFixture() : audio(engine.AddService<engine::Audio>(engine, SilentOptions())) {}

  engine::SilentAudioBackend& backend() { return static_cast<engine::SilentAudioBackend&>(audio.Backend()); }
  /// A source on a new object, holding clip.
  engine::AudioSource& Source(engine::AudioClipPtr clip, bool loop = false) {
    return engine.world().CreateObject("Speaker").AddComponent<engine::AudioSource>(std::move(clip), 1.0f, loop);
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

}  // namespace audio_test
