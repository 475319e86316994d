#pragma once
// AudioSource: a component that plays one clip, once or looping, at a volume.
// Its GameObject owns it like any component; the clip is shared (AudioClipPtr).
// It needs the engine's Audio service (engine.AddService<Audio>(engine, ...)),
// which advances every playing source once per frame, in the frame-end hooks.
//
// Playback clock (the same with a real device and with the silent back end):
//   - Play() starts the clip from its first frame; on a playing source it
//     restarts. The position reads 0 for the rest of the frame Play was called in
//     and advances by each later frame's real (unscaled) time: audio plays in real
//     time, so time scale and the maximum-step clamp do not slow or cut it.
//   - A non-looping source stops by itself when its position reaches the clip's
//     length (or, with a device, when the device has played the last sample, if
//     that comes a little sooner): IsPlaying() turns false and Time() reads 0.
//   - A looping source wraps: Time() stays in [0, Length()).
//   - While the engine is paused (Engine::IsPaused) the position holds and the
//     device is paused; IsPlaying() stays true. A source played while paused
//     starts sounding when the pause ends.
//   - A deferred clip that is not made yet (only with a device: see Audio.h)
//     is made in the background and the source starts when it is ready: until
//     that frame end IsPlaying() is true and Time() holds at 0; the position
//     advances from the next frame. Length() is known all along.
//   - Stop() silences it at once; Time() reads 0.
//   - Disabling the component, deactivating its object or destroying it stops it.
//
// Volume is kept in 0..1: assignments outside are clamped (NaN reads as 0). The
// device plays at Volume() × the Audio service's master volume.
//
// Refused with a logged error (the source stays stopped): Play without a clip,
// on a disabled source or inactive object, or on an engine without Audio.
//
// With a trace sink set (engine/log/Trace.h) every accepted Play is traced with
// the clip's name in the frame it is called, also when the clip starts sounding
// later (still being made, or played while paused). Refused plays and loop wraps
// are not traced.

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/object/Component.h"

#include <cstdint>

namespace engine {

class Audio;

/// Clamps a volume or gain to 0..1; NaN gives 0.
constexpr float ClampVolume(float volume) {
  if (!(volume >= 0.0f)) return 0.0f;
  return volume > 1.0f ? 1.0f : volume;
}

class AudioSource : public Component {
 public:
  AudioSource() = default;
  /// A source for clip at volume (clamped), optionally looping; not yet playing.
  explicit AudioSource(AudioClipPtr clip, float volume = 1.0f, bool loop = false);

  /// The clip played by Play(); may be empty.
  const AudioClipPtr& Clip() const { return clip_; }
  /// Replaces the clip; a playing source stops first.
  void SetClip(AudioClipPtr clip);

  /// 0..1.
  float Volume() const { return volume_; }
  /// Sets the volume, clamped to 0..1; a playing sound follows at once.
  void SetVolume(float volume);

  /// Whether playback wraps at the clip's end.
  bool Loop() const { return loop_; }
  /// Takes effect at the next clip end: clearing it lets the current pass finish
  /// and stop, setting it makes the current pass wrap.
  void SetLoop(bool loop) { loop_ = loop; }

  /// Plays the clip from the beginning (restarts if playing).
  void Play();
  /// Stops at once and rewinds to 0. Does nothing on a stopped source.
  void Stop();
  /// True from Play until Stop, the clip's end (non-looping) or the source goes.
  bool IsPlaying() const { return playing_; }
  /// Playback position in seconds: 0 when stopped, in [0, Length()) while playing.
  double Time() const { return position_; }
  /// The clip's length in seconds; 0 without a clip.
  double Length() const { return clip_ ? clip_->Length() : 0.0; }

  /// The back-end voice while the clip sounds; kNoVoice when stopped, while
  /// waiting for a pause to end or for the clip to be made, or when the back
  /// end could not play it.
  VoiceId Voice() const { return voice_; }

 protected:
  void OnDisable() override { Stop(); }
  void OnDestroy() override { Stop(); }

 private:
  friend class Audio;

  /// One frame of playback (called by Audio, not while paused).
  void Advance(double seconds, std::int64_t frame);
  /// Starts the back-end voice for the current pass, or waits for the clip
  /// to be made when the back end cannot start it yet.
  void StartVoice();
  /// Ends playback: halts (or, for a clip the device finishes by itself, lets
  /// run out) the voice, rewinds, forgets the service.
  void Finish(bool halt);
  /// The service is going away: forget it without touching the back end.
  void Detach();

  AudioClipPtr clip_;
  Audio* audio_ = nullptr;  // set while playing; the service outlives every component
  float volume_ = 1.0f;
  bool loop_ = false;
  bool playing_ = false;
  bool voiceLoops_ = false;  // the loop flag the current voice was started with
  bool waitingForResume_ = false;  // played while paused; no voice yet
  bool waitingForClip_ = false;  // the clip is being made; no voice yet, position held
  double position_ = 0.0;
  std::int64_t startFrame_ = 0;
  VoiceId voice_ = kNoVoice;
};

}  // namespace engine
