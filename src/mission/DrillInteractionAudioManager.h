#pragma once
// DrillInteractionAudioManager: the sounds of the drill touching things. On the
// drill, beside the AudioPlayer (and its AudioSource) it takes on creation. Its
// three responses, bound by the mission's wiring:
//   collectedMineralValue's change event -> PlayDiamondPickupClip
//   onDiedToTrap                         -> PlayTrapCollisionClip
//   onGroundBlockDestroyed               -> PlayBlockDestructionClip
// Each sets its clip on the player and plays it from the beginning. The three
// share the one player, so a new sound cuts off the one still playing.
//
// Faults: an unset clip or a player that is gone is one error line and no sound.

#include "engine/audio/AudioClip.h"
#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"
#include "engine/object/Weak.h"

#include <string_view>

namespace Corvane {

class AudioPlayer;

class DrillInteractionAudioManager : public engine::Component {
 public:
  // -- Authored fields --
  /// Played when the drill collects a mineral.
  engine::AudioClipPtr mineralPickupClip;
  /// Played when the drill hits a trap.
  engine::AudioClipPtr trapCollisionClip;
  /// Played when the drill breaks a ground block.
  engine::AudioClipPtr blockDestructionClip;

  void ValidateReferences(engine::ReferenceCheck& check) const override;

  void PlayDiamondPickupClip();
  void PlayTrapCollisionClip();
  void PlayBlockDestructionClip();

 protected:
  void Awake() override;

 private:
  void PlayClip(const engine::AudioClipPtr& clip, std::string_view field);

  engine::Weak<AudioPlayer> audioPlayer;
};

}  // namespace Corvane
