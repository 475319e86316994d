/*
 * Turns this frame's list of drilled blocks into damage, scaled by the frame time. It runs in
 * LateUpdate so that the list has been stamped by then, and hands the damage to each block's
 * BlockDamager.
 */
#include "src/mission/GroundDamageController.h"

#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "src/core/MissingReference.h"
#include "src/core/Records.h"
#include "src/mission/BlockDamager.h"
#include "src/mission/BlockData.h"

namespace Corvane {

void GroundDamageController::SwitchOn(bool on) {
  SetEnabled(on);
}

void GroundDamageController::Enable() { SwitchOn(true); }

void GroundDamageController::Disable() { SwitchOn(false); }

void GroundDamageController::LateUpdate() {
  if (!ReferencePresent(*this, drilledBlocks, "drilledBlocks", "the drilling damage")) return;
  const std::int64_t frame = time().frameCount;
  if (drilledBlocks->DetectionFrame() != frame) return;
  // A frame of 0.02 s gives 460 x 0.02 = 9.2 health per block.
  const float damage = DamagePerSecond * time().deltaTime;
  const auto& blocks = drilledBlocks->Get();
  // By index: a destruction's listeners run inside DealDamage.
  for (std::size_t i = blocks.size(); i-- > 0;) {
    // The list may shrink during DealDamage: if it drops from 3 entries to 1 while index 2 is
    // handled, index 1 is skipped and index 0 still gets its damage.
    if (i >= blocks.size()) continue;
    BlockData* block = blocks[i].Get();
    if (block == nullptr || !block->gameObject().ActiveInHierarchy()) continue;
    BlockDamager* damager = block->gameObject().GetComponent<BlockDamager>();
    if (!ReferencePresent(*block, damager, "BlockDamager", "the drilling damage of this block")) continue;
    if (damager->EnabledFrame() == frame) continue;  // lent again after the detection
    damager->DealDamage(damage);
  }
}

}  // namespace Corvane
