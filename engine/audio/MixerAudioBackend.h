#pragma once
// MixerAudioBackend: sound through SDL_mixer on the default output device.
//
// Owned by the Audio service, which makes it with Open() and keeps it until the
// engine is torn down. It holds the SDL audio subsystem and the opened mixer
// (Mix_OpenAudio) for its whole life; destroying it halts every channel, frees
// the converted chunks, closes the mixer and releases the subsystem, in that
// order.
//
// Each voice plays on its own mixer channel (channels grow on demand up to 256).
// A clip is converted once, on its first play or Prepare, from float PCM to the device's
// format, rate and channel count (SDL_AudioCVT) and wrapped in a Mix_Chunk over
// that buffer (Mix_QuickLoad_RAW); the conversion is cached for as long as the
// clip is alive. Gain maps to the channel volume (0..MIX_MAX_VOLUME), so the
// device applies it in steps of 1/128.
//
// Channels are reused by the mixer as soon as a sound ends, so a voice is
// matched to its channel through an owner table: a finished voice whose channel
// now plays something else reads as not playing, and commands on it do nothing.

#include "engine/audio/AudioBackend.h"

#include <memory>
#include <string>

namespace engine {

/// What to ask the device for; it may give a different rate or channel count,
/// which the clip conversion follows.
struct MixerSettings {
  int frequency = 44100;
  /// Device buffer in sample frames: the output latency (1024 at 44.1 kHz is 23 ms).
  int bufferFrames = 1024;
};

class MixerAudioBackend final : public AudioBackend {
 public:
  /// Opens the audio subsystem and the mixer; nullptr when no device can be
  /// opened, or when another MixerAudioBackend already holds the mixer (SDL_mixer
  /// has one set of channels per process). whyNot, when given, receives the reason.
  static std::unique_ptr<MixerAudioBackend> Open(const MixerSettings& settings, std::string* whyNot = nullptr);
  ~MixerAudioBackend() override;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  AudioBackendKind Kind() const override { return AudioBackendKind::Mixer; }

  void Prepare(const AudioClipPtr& clip) override;
  VoiceId StartVoice(const AudioClipPtr& clip, bool loop, float gain) override;
  void StopVoice(VoiceId voice) override;
  void ReleaseVoice(VoiceId voice) override;
  void SetVoiceGain(VoiceId voice, float gain) override;
  float VoiceGain(VoiceId voice) const override;
  bool IsVoicePlaying(VoiceId voice) const override;
  std::size_t ActiveVoiceCount() const override;
  void SetPaused(bool paused) override;

  /// The opened device's rate and channel count (for logs and tests).
  int DeviceFrequency() const;
  int DeviceChannels() const;

 private:
  struct State;
  struct OpenKey {
    explicit OpenKey() = default;
  };

 public:
  /// Made by Open() only (the key is private).
  MixerAudioBackend(OpenKey, std::unique_ptr<State> state);

 private:
  /// The channel the voice owns, or -1.
  int ChannelOf(VoiceId voice) const;

  std::unique_ptr<State> state_;
};

}  // namespace engine
