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
// pause state to the device, gets the clips preloaded earlier ready for it once
// they are made, and advances every playing source by the frame's unscaled time,
// in the order they were played. Main thread only.
//
// Deferred clips (AudioClip made by a maker): with the silent back end they are
// never made. With the mixer, Preload and Play hand an unmade clip to the
// service's ClipWorker thread, which makes it in the background; the main thread
// never waits for it. A source played before its clip is made starts when the
// clip is ready: it reads IsPlaying() and Time() 0 until the frame end that finds
// the clip made, starts sounding there, and its position advances from the next
// frame, as after Play (the same rule as a source played while paused).

#include "engine/audio/AudioBackend.h"
#include "engine/audio/ClipWorker.h"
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

  /// True while a pause (the engine's or the hold below) is applied to audio.
  bool Paused() const { return paused_; }
  /// Applies the pause (Engine::IsPaused() or the hold) now rather than at the
  /// next frame end. The frame hook does it every frame; a loop that stops
  /// stepping while paused calls it right after Engine::SetPaused so the device
  /// goes quiet at once.
  void SyncPause();
  /// Keeps sound paused while held, whatever the engine's pause says: the game's
  /// pause overlay holds it so that regaining the window's focus (which lifts the
  /// engine's pause) does not bring the sound back before the player resumes.
  /// Applied at the next SyncPause (call it for an immediate change).
  void SetPauseHeld(bool held) { pauseHeld_ = held; }
  bool PauseHeld() const { return pauseHeld_; }

  /// Gets clip ready for the device ahead of its first Play. A made clip is
  /// converted for the device now (a long music track takes a few
  /// milliseconds); a deferred one is made on the worker thread and converted
  /// at the first frame end that finds it made. Nothing to do when silent.
  void Preload(const AudioClipPtr& clip);

  /// True when a source with clip can start sounding now: always with the
  /// silent back end, once the clip's samples are made with the mixer.
  bool CanStart(const AudioClip& clip) const { return !backend_->NeedsSamples() || clip.IsReady(); }
  /// The worker that makes deferred clips (for tests: whether it was started).
  const ClipWorker& Worker() const { return worker_; }

  /// Sources playing now.
  std::size_t PlayingCount() const;
  /// Stops every playing source.
  void StopAll();

 private:
  friend class AudioSource;

  void Register(AudioSource& source);
  void Unregister(AudioSource& source);
  /// Has clip made on the worker when the back end will need its samples.
  void RequestSamples(const AudioClipPtr& clip);
  void PrepareMadeClips();
  void OnFrameEnd();

  Engine& engine_;
  std::unique_ptr<AudioBackend> backend_;
  std::vector<Weak<AudioSource>> playing_;  // in the order played
  // The sources walked at the frame's end: a copy of playing_ (a source may stop
  // others while it advances), kept so that a frame with sounds allocates nothing.
  std::vector<Weak<AudioSource>> walking_;
  std::vector<std::weak_ptr<const AudioClip>> preloading_;  // preloaded, not yet made
  ClipWorker worker_;  // after the back end: its thread is joined first
  float masterVolume_ = 1.0f;
  bool paused_ = false;
  bool pauseHeld_ = false;
  int frameHook_ = 0;
};

}  // namespace engine
