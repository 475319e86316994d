#pragma once
// SilentAudioBackend: the back end with no device. It keeps a record of every
// voice it was asked to play (clip, loop flag, gain, paused) and produces no
// sound, and never reads a clip's samples (a deferred clip played here stays
// unmade: --mute costs no synthesis). The Audio service uses it in CI, in headless runs, with --mute and
// whenever no output device can be opened; tests read its records to see what a
// real device would have been asked to do.
//
// A voice stays "playing" until the service stops or releases it: the service's
// frame clock decides when a clip has ended, exactly as with the mixer.

#include "engine/audio/AudioBackend.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {

class SilentAudioBackend final : public AudioBackend {
 public:
  /// What one live voice was asked to do.
  struct Voice {
    std::string clipName;
    bool loop = false;
    float gain = 0.0f;
  };

  AudioBackendKind Kind() const override { return AudioBackendKind::Silent; }
  /// Never: a deferred clip played here is never made.
  bool NeedsSamples() const override { return false; }

  VoiceId StartVoice(const AudioClipPtr& clip, bool loop, float gain) override;
  void StopVoice(VoiceId voice) override { Erase(voice); }
  void ReleaseVoice(VoiceId voice) override { Erase(voice); }
  void SetVoiceGain(VoiceId voice, float gain) override;
  float VoiceGain(VoiceId voice) const override;
  bool IsVoicePlaying(VoiceId voice) const override { return Find(voice) != nullptr; }
  std::size_t ActiveVoiceCount() const override { return voices_.size(); }
  void SetPaused(bool paused) override { paused_ = paused; }

  /// The live voice's record, or nullptr.
  const Voice* Find(VoiceId voice) const;
  /// True while SetPaused(true) is in force.
  bool Paused() const { return paused_; }
  /// Voices started since construction.
  std::size_t StartCount() const { return static_cast<std::size_t>(nextVoice_ - 1); }

 private:
  Voice* FindMutable(VoiceId voice);
  void Erase(VoiceId voice);

  // The live voices, few at a time: a list whose room is kept, so starting a
  // voice mid-game takes nothing from the heap (a clip name fits the string's
  // own storage).
  std::vector<std::pair<VoiceId, Voice>> voices_;
  VoiceId nextVoice_ = 1;
  bool paused_ = false;
};

}  // namespace engine
