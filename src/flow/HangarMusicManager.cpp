/*
 * Runs the hangar music as a cycle of play, pause and replay whose volume follows the playback
 * position, and ends it with a fade-out routine. OnEnable, Update and the routine reach the
 * AudioPlayer through Player(), which searches the object again when the kept reference is empty.
 * Update keeps running during the fade-out, so both can write the volume until the routine
 * disables the component.
 */
#include "src/flow/HangarMusicManager.h"

#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "src/core/AudioPlayer.h"
#include "src/core/MissingReference.h"

namespace Corvane {

void HangarMusicManager::Awake() { audioPlayer_ = gameObject().GetComponent<AudioPlayer>(); }

AudioPlayer* HangarMusicManager::Player() {
  if (audioPlayer_.Get() == nullptr) audioPlayer_ = gameObject().GetComponent<AudioPlayer>();
  if (!ReferencePresent(*this, audioPlayer_, "audioPlayer", "the hangar music")) return nullptr;
  return audioPlayer_.Get();
}

void HangarMusicManager::OnEnable() {
  AudioPlayer* player = Player();
  if (player == nullptr) return;
  clipLength_ = player->ClipLength();
  player->Play();
  timer_ = timeBetweenLoops;
}

void HangarMusicManager::Update() {
  AudioPlayer* player = Player();
  if (player == nullptr) return;
  if (!player->IsPlaying()) {
    timer_ -= time().deltaTime;
    if (timer_ < 0.0f) {
      timer_ = timeBetweenLoops;
      player->Play();
    }
    return;
  }
  // Written as a negation so that a NaN fadeTime also lands here; the divisions below then always
  // have a positive divisor.
  if (!(fadeTime > 0.0f)) {
    player->SetVolume(maxVolume);
    return;
  }
  const float position = player->PlaybackPosition();
  if (position < fadeTime) {
    // With maxVolume 0.5 and fadeTime 3, position 1.5 gives 0.5 * (1.5 / 3) = 0.25.
    player->SetVolume(maxVolume * (position / fadeTime));
  } else if (position > clipLength_ - fadeTime) {
    // Tested second, so the fade-in wins where the two windows overlap in a short clip.
    player->SetVolume(maxVolume * ((clipLength_ - position) / fadeTime));
  }
}

void HangarMusicManager::Disable() { StartRoutine(FadeOut()); }

engine::Routine HangarMusicManager::FadeOut() {
  // A step that cannot lower the volume would keep the music (and this routine) going for ever.
  while (fadeStep > 0.0f) {
    AudioPlayer* player = Player();
    if (player == nullptr || !(player->CurrentVolume() > 0.0f)) break;
    player->LowerVolume(fadeStep * time().deltaTime);
    co_await engine::NextFrame();
  }
  if (AudioPlayer* player = Player()) player->Stop();
  // Without this, Update would find the player stopped and start the music again after the pause.
  SetEnabled(false);
}

}  // namespace Corvane
