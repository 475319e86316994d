#pragma once
// AudioBackend: what the Audio service needs from the thing that makes sound.
// Two implementations: MixerAudioBackend (SDL_mixer, a real device) and
// SilentAudioBackend (no device: CI, headless runs, --mute). The Audio service
// owns exactly one back end for its whole life and is its only caller, from the
// main thread.
//
// A voice is one clip playing once or looping on the back end. Voices have ids
// that are never reused, so a stale id (a voice that has finished or been stopped)
// is harmless: queries answer "not playing", commands do nothing.
//
// The back end does not keep the playback clock: the Audio service advances every
// source's position from frame time in both back ends, so playback-driven game
// behaviour is the same with and without a device. The mixer back end only reports
// when a voice has really finished (IsVoicePlaying), which the service uses to end
// a source the device has run out of a little earlier than the frame clock says.

#include "engine/audio/AudioClip.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

/// Which back end to use, or which one is in use.
enum class AudioBackendKind {
  /// Choose: the silent one when muted or when SDL_AUDIODRIVER is "dummy" or
  /// "disk"; otherwise the mixer, falling back to silent when no device opens.
  Automatic,
  /// SDL_mixer on the default output device (falls back to silent on failure).
  Mixer,
  /// No output; playback is only clocked.
  Silent,
};

/// "automatic", "mixer" or "silent".
constexpr std::string_view ToString(AudioBackendKind kind) {
  switch (kind) {
    case AudioBackendKind::Automatic: return "automatic";
    case AudioBackendKind::Mixer: return "mixer";
    case AudioBackendKind::Silent: return "silent";
  }
  return "?";
}

/// Names one voice of a back end. kNoVoice names none.
using VoiceId = std::uint64_t;
inline constexpr VoiceId kNoVoice = 0;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  /// Mixer or Silent (never Automatic).
  virtual AudioBackendKind Kind() const = 0;

  /// Whether playing a clip reads its samples. The silent back end only clocks
  /// playback, so the Audio service never has a deferred clip made for it.
  virtual bool NeedsSamples() const { return true; }
  /// Gets clip ready to start without delay (the mixer converts it to the
  /// device format now rather than at its first play). Optional.
  virtual void Prepare(const AudioClipPtr& clip) { (void)clip; }
  /// Starts clip from its first frame, once or looping, at gain (0..1: source
  /// volume times master volume). Returns the new voice, or kNoVoice when the
  /// clip cannot be played (the failure is logged). The service starts a
  /// deferred clip only once it is made when NeedsSamples(); a back end called
  /// with an unmade one makes it (AudioClip::Samples) and so waits for it.
  virtual VoiceId StartVoice(const AudioClipPtr& clip, bool loop, float gain) = 0;
  /// Silences the voice at once.
  virtual void StopVoice(VoiceId voice) = 0;
  /// Forgets the voice but lets the sound run out on its own (the last few
  /// milliseconds of a clip the frame clock has already finished).
  virtual void ReleaseVoice(VoiceId voice) = 0;
  /// Changes the gain of a playing voice.
  virtual void SetVoiceGain(VoiceId voice, float gain) = 0;
  /// The gain the voice plays at (as the device will apply it), 0 for none.
  virtual float VoiceGain(VoiceId voice) const = 0;
  /// True while the voice is sounding (a paused voice counts as sounding).
  virtual bool IsVoicePlaying(VoiceId voice) const = 0;
  /// Voices started and neither stopped, released nor finished.
  virtual std::size_t ActiveVoiceCount() const = 0;

  /// Holds (true) or resumes (false) every voice.
  virtual void SetPaused(bool paused) = 0;
};

}  // namespace engine
