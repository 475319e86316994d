/*
 * Keeps a block's health and, after each hit, shows the stage that the remaining health calls for
 * through the swapper on the same object.
 */
#include "src/mission/BlockDamager.h"

#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "src/core/GameEvent.h"
#include "src/core/MissingReference.h"

namespace Corvane {

void BlockDamager::Awake() { blockSpriteSwapper = gameObject().GetComponent<BlockSpriteSwapper>(); }

void BlockDamager::OnEnable() {
  currentHealth = BlockMaxHealth;
  enabledFrame_ = time().frameCount;
  Show(BlockDamageAmount::None);
}

void BlockDamager::Show(BlockDamageAmount stage) {
  // Looked for again if it was added after the damager.
  if (blockSpriteSwapper.IsNull()) blockSpriteSwapper = gameObject().GetComponent<BlockSpriteSwapper>();
  BlockSpriteSwapper* swapper = blockSpriteSwapper.Get();
  if (!ReferencePresent(*this, swapper, "blockSpriteSwapper", "showing the damage stage")) return;
  swapper->SwapSprite(stage);
}

void BlockDamager::DealDamage(float amount) {
  currentHealth -= amount;
  // The lowest threshold is tested first because the ranges nest: a health of 20 is also below 50
  // and 75, and testing 75 first would show Low instead of High.
  if (currentHealth <= HighDamageThreshold) {
    Show(BlockDamageAmount::High);
  } else if (currentHealth <= MediumDamageThreshold) {
    Show(BlockDamageAmount::Medium);
  } else if (currentHealth <= LowDamageThreshold) {
    Show(BlockDamageAmount::Low);
  }
  // One large hit can skip stages: 120 off a full block leaves -20, which shows High and then
  // breaks it.
  if (currentHealth > 0.0f) return;
  if (onGroundBlockDestroyed != nullptr) onGroundBlockDestroyed->Raise();
  currentHealth = BlockMaxHealth;
  gameObject().SetActive(false);
}

}  // namespace Corvane
