#pragma once
// BlockDamager: the health of one ground block. On every ground block, next to
// its BlockData and BlockSpriteSwapper; the drill's GroundDamageController calls
// DealDamage on every block under the bit, every frame.
//
// DealDamage(a):
//   1. currentHealth -= a;
//   2. the stage sprite: at or below 25 High, else at or below 50 Medium, else at
//      or below 75 Low; above 75 the sprite is not changed;
//   3. at or below 0 the block breaks: onGroundBlockDestroyed is raised (its
//      listeners see the block still active, its health still at or below 0),
//      then the health goes back to 100 and the block's object is deactivated,
//      which returns it to its pool (PooledLevelObject).
// A fresh block breaks after 100 / 460 s (about 0.217 s) under the bit.
//
// Lifecycle: on creation it takes the swapper of its object; each time it is
// enabled (first activation and every reuse from the pool) its health is 100 and
// it shows the undamaged sprite of its family. It also remembers the frame of that
// enabling, so the drill never damages a block lent to a section in the same
// frame through a list made before (GroundDamageController).
//
// Without onGroundBlockDestroyed (level objects made without data) a block breaks
// all the same, announcing nothing.

#include "engine/object/Component.h"
#include "engine/object/Weak.h"
#include "src/mission/BlockSpriteSwapper.h"

#include <cstdint>

namespace Corvane::Events {
class GameEvent;
}

namespace Corvane {

class BlockDamager : public engine::Component {
 public:
  static constexpr float BlockMaxHealth = 100.0f;
  static constexpr float LowDamageThreshold = 75.0f;
  static constexpr float MediumDamageThreshold = 50.0f;
  static constexpr float HighDamageThreshold = 25.0f;

  // -- Authored fields --
  /// Raised when the player breaks this block.
  Events::GameEvent* onGroundBlockDestroyed = nullptr;

  /// Takes amount off the block's health (see above).
  void DealDamage(float amount);

  float CurrentHealth() const { return currentHealth; }
  /// The engine frame in which the block was last enabled (-1: never).
  std::int64_t EnabledFrame() const { return enabledFrame_; }

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  /// Shows a stage through the swapper (one error line if it has gone).
  void Show(BlockDamageAmount stage);

  float currentHealth = BlockMaxHealth;
  engine::Weak<BlockSpriteSwapper> blockSpriteSwapper;
  std::int64_t enabledFrame_ = -1;
};

}  // namespace Corvane
