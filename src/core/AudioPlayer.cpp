/*
 * Forwards each sound operation to an AudioSource on the same object, held through a weak handle.
 * Calls that change the source go through Source(), which may search again, refresh the handle and
 * log. The const readings go through SourceForReading(), which searches but neither stores nor
 * logs. Both can return nullptr, so every caller tests the pointer first.
 */
#include "src/core/AudioPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"

namespace Corvane {

// Searches the object instead of reading audioSource, which stays empty until Awake or Source()
// fills it.
void AudioPlayer::ValidateReferences(engine::ReferenceCheck& check) const {
  if (gameObject().GetComponent<engine::AudioSource>() == nullptr) {
    check.Fail("audioSource", "has no AudioSource on its object");
  }
}

void AudioPlayer::Awake() { audioSource = gameObject().GetComponent<engine::AudioSource>(); }

engine::AudioSource* AudioPlayer::Source() {
  if (audioSource.Get() == nullptr) audioSource = gameObject().GetComponent<engine::AudioSource>();
  engine::AudioSource* source = audioSource.Get();
  // Logs only on the change from found to missing: three Play calls in a row without a source give
  // one line.
  if (source == nullptr && !reportedMissing_) {
    engine::log::Error("AudioPlayer on \"{0}\" has no AudioSource on its object; its sound is skipped",
                       gameObject().Name());
  }
  // Clears once a source is found, so a later loss is reported again.
  reportedMissing_ = source == nullptr;
  return source;
}

// A source found here is not stored, so readings repeat the search until Source() refreshes the
// handle.
engine::AudioSource* AudioPlayer::SourceForReading() const {
  if (engine::AudioSource* source = audioSource.Get()) return source;
  return gameObject().GetComponent<engine::AudioSource>();
}

bool AudioPlayer::IsPlaying() const {
  const engine::AudioSource* source = SourceForReading();
  return source != nullptr && source->IsPlaying();
}

float AudioPlayer::PlaybackPosition() const {
  const engine::AudioSource* source = SourceForReading();
  return source != nullptr ? static_cast<float>(source->Time()) : 0.0f;
}

float AudioPlayer::ClipLength() const {
  const engine::AudioSource* source = SourceForReading();
  return source != nullptr ? static_cast<float>(source->Length()) : 0.0f;
}

float AudioPlayer::CurrentVolume() const {
  const engine::AudioSource* source = SourceForReading();
  return source != nullptr ? source->Volume() : 0.0f;
}

void AudioPlayer::SetClip(engine::AudioClipPtr clip) {
  if (engine::AudioSource* source = Source()) source->SetClip(std::move(clip));
}

void AudioPlayer::SetVolume(float volume) {
  if (engine::AudioSource* source = Source()) source->SetVolume(volume);
}

void AudioPlayer::LowerVolume(float amount) {
  if (engine::AudioSource* source = Source()) source->SetVolume(source->Volume() - amount);
}

void AudioPlayer::Play() {
  if (engine::AudioSource* source = Source()) source->Play();
}

void AudioPlayer::Stop() {
  if (engine::AudioSource* source = Source()) source->Stop();
}

}  // namespace Corvane
