/*
 * Keeps a list of live voices in place of a device: starting appends a record, stopping or
 * releasing erases it, and the gain calls look it up by id. An unknown id changes nothing and
 * reads as gain 0.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>

namespace engine {

VoiceId SilentAudioBackend::StartVoice(const AudioClipPtr& clip, bool loop, float gain) {
  // Refused before an id is taken, so StartCount counts accepted clips only: one null and two good
  // calls give 2.
  if (!clip) return kNoVoice;
  const VoiceId id = nextVoice_++;
  voices_.emplace_back(id, Voice{clip->Name(), loop, gain});
  return id;
}

void SilentAudioBackend::SetVoiceGain(VoiceId voice, float gain) {
  if (Voice* found = FindMutable(voice)) found->gain = gain;
}

float SilentAudioBackend::VoiceGain(VoiceId voice) const {
  const Voice* found = Find(voice);
  return found != nullptr ? found->gain : 0.0f;
}

const SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId voice) const {
  const auto found = std::find_if(voices_.begin(), voices_.end(), [voice](const auto& v) { return v.first == voice; });
  return found != voices_.end() ? &found->second : nullptr;
}

SilentAudioBackend::Voice* SilentAudioBackend::FindMutable(VoiceId voice) {
  return const_cast<Voice*>(static_cast<const SilentAudioBackend&>(*this).Find(voice));
}

void SilentAudioBackend::Erase(VoiceId voice) {
  std::erase_if(voices_, [voice](const auto& v) { return v.first == voice; });
}

}  // namespace engine
