/*
 * Plays one of three clips on the AudioPlayer that sits on the same object. The public methods
 * differ only in the clip and field name they pass to PlayClip, which does the checks and the
 * playing.
 */
#include "src/mission/DrillInteractionAudioManager.h"

#include "engine/object/GameObject.h"
#include "src/core/AudioPlayer.h"
#include "src/core/MissingReference.h"

namespace Corvane {

void DrillInteractionAudioManager::ValidateReferences(engine::ReferenceCheck& check) const {
  check.Require("mineralPickupClip", mineralPickupClip.get());
  check.Require("trapCollisionClip", trapCollisionClip.get());
  check.Require("blockDestructionClip", blockDestructionClip.get());
  // Looks on the object itself instead of reading audioPlayer, which Awake fills, so the check
  // does not depend on Awake having run.
  if (gameObject().GetComponent<AudioPlayer>() == nullptr) check.Fail("audioPlayer", "has no AudioPlayer on its object");
}

void DrillInteractionAudioManager::Awake() { audioPlayer = gameObject().GetComponent<AudioPlayer>(); }

void DrillInteractionAudioManager::PlayClip(const engine::AudioClipPtr& clip, std::string_view field) {
  AudioPlayer* player = audioPlayer.Get();
  if (!ReferencePresent(*this, player, "audioPlayer", "the sound")) return;
  if (!ReferencePresent(*this, clip.get(), field, "the sound")) return;
  // Reached only after both checks, so an unset clip leaves the player's current clip and sound
  // untouched.
  player->SetClip(clip);
  player->Play();
}

void DrillInteractionAudioManager::PlayDiamondPickupClip() { PlayClip(mineralPickupClip, "mineralPickupClip"); }

void DrillInteractionAudioManager::PlayTrapCollisionClip() { PlayClip(trapCollisionClip, "trapCollisionClip"); }

void DrillInteractionAudioManager::PlayBlockDestructionClip() {
  PlayClip(blockDestructionClip, "blockDestructionClip");
}

}  // namespace Corvane
