#pragma once
// Audio: the engine's sound service. One per engine, made at start-up:
//
//   engine::AudioOptions options;
//   options.mute = cli.mute;
//   auto& audio = engine.AddService<engine::Audio>(engine, options);
//   audio.SetMasterVolume(soundOn ? 1.0f : 0.0f);
//
// The engine owns the service (it is torn down after the world, so every
// AudioSource has stopped by then). The service owns the back end for its whole
// life, chosen once in the constructor:
//   - Silent when options.mute is set, when options.backend is Silent, or, with
//     Automatic, when SDL_AUDIODRIVER is "dummy" or "disk" (the dummy driver
//     "opens" without a device, so it is treated as none);
//   - otherwise the SDL_mixer back end, falling back to Silent (logged) when no
//     device can be opened.
// Game behaviour does not depend on the choice: the playback clock is kept here,
// from frame time, for both (see AudioSource.h).
//
// It registers one frame-end hook (step 8 of the frame) that applies the engine's
// pause state to the device and advances every playing source by the frame's
// unscaled time, in the order they were played. Main thread only.

#include "engine/audio/AudioBackend.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/object/Weak.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class AudioSource;
class Engine;

struct AudioOptions {
  /// Which back end to use; see the class comment for Automatic.
  AudioBackendKind backend = AudioBackendKind::Automatic;
  /// Forces the silent back end (a --mute option).
  bool mute = false;
  /// Initial master volume, clamped to 0..1.
  float masterVolume = 1.0f;
  /// Device request for the mixer back end.
  MixerSettings mixer;
};

class Audio {
 public:
  /// Chooses and opens the back end and hooks into engine's frames.
  Audio(Engine& engine, AudioOptions options = {});
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  /// Which back end to try for options when SDL_AUDIODRIVER holds audioDriver
  /// (nullptr when unset): Silent or Mixer, never Automatic.
  static AudioBackendKind ChooseBackend(const AudioOptions& options, const char* audioDriver);

  /// The back end in use: Mixer or Silent.
  AudioBackendKind BackendKind() const { return backend_->Kind(); }
  AudioBackend& Backend() { return *backend_; }
  const AudioBackend& Backend() const { return *backend_; }

  /// Gain applied on top of every source (the game's sound switch sets 0 or 1).
  float MasterVolume() const { return masterVolume_; }
  /// Sets the master volume, clamped to 0..1; playing sounds follow at once.
  void SetMasterVolume(float volume);
  /// The gain the back end plays source at: its volume × the master volume.
  float EffectiveGain(const AudioSource& source) const;

  /// True while the engine's pause is applied to audio.
  bool Paused() const { return paused_; }
  /// Applies Engine::IsPaused() now rather than at the next frame end. The frame
  /// hook does it every frame; a loop that stops stepping while paused calls it
  /// right after Engine::SetPaused so the device goes quiet at once.
  void SyncPause();

  /// Converts clip for the device now, so its first Play does not pay for it
  /// (a long music track takes a few milliseconds). Nothing to do when silent.
  void Preload(const AudioClipPtr& clip) { backend_->Prepare(clip); }

  /// Sources playing now.
  std::size_t PlayingCount() const;
  /// Stops every playing source.
  void StopAll();

 private:
  friend class AudioSource;

  void Register(AudioSource& source);
  void Unregister(AudioSource& source);
  void OnFrameEnd();

  Engine& engine_;
  std::unique_ptr<AudioBackend> backend_;
  std::vector<Weak<AudioSource>> playing_;  // in the order played
  float masterVolume_ = 1.0f;
  bool paused_ = false;
  int frameHook_ = 0;
};

}  // namespace engine
