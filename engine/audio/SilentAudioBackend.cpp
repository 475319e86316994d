#include "engine/audio/SilentAudioBackend.h"

namespace engine {

VoiceId SilentAudioBackend::StartVoice(const AudioClipPtr& clip, bool loop, float gain) {
  if (!clip) return kNoVoice;
  const VoiceId id = nextVoice_++;
  voices_.emplace(id, Voice{clip->Name(), loop, gain});
  return id;
}

void SilentAudioBackend::SetVoiceGain(VoiceId voice, float gain) {
  if (auto found = voices_.find(voice); found != voices_.end()) found->second.gain = gain;
}

float SilentAudioBackend::VoiceGain(VoiceId voice) const {
  const Voice* found = Find(voice);
  return found != nullptr ? found->gain : 0.0f;
}

const SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId voice) const {
  auto found = voices_.find(voice);
  return found != voices_.end() ? &found->second : nullptr;
}

}  // namespace engine
