/*
 * Asks the physics for colliders touching the bit and publishes their blocks in the shared record.
 * Start prepares the filter, Update queries into a fixed buffer, compacts the results into found_
 * and assigns them with the frame number that readers compare against.
 */
#include "src/mission/GroundDetector.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/time/Time.h"
#include "src/core/MissingReference.h"
#include "src/core/Records.h"
#include "src/mission/BlockData.h"

#include <span>

namespace Corvane {

void GroundDetector::Awake() {
  drillCollider = gameObject().GetComponent<engine::BoxCollider2D>();
}

void GroundDetector::Start() {
  blockFilter = engine::ContactFilter2D::NoFilter();
  blockFilter.SetLayerMask(blockMask);
}

void GroundDetector::SwitchOn(bool on) {
  SetEnabled(on);
}

void GroundDetector::Enable() { SwitchOn(true); }

void GroundDetector::Disable() { SwitchOn(false); }

void GroundDetector::Update() {
  if (!ReferencePresent(*this, drilledBlocks, "drilledBlocks", "the block detection")) return;
  const engine::BoxCollider2D* bit = drillCollider.Get();
  if (!ReferencePresent(*this, bit, "drillCollider", "the block detection")) return;
  engine::Physics2D* physics = engine().FindService<engine::Physics2D>();
  if (!ReferencePresent(*this, physics, "Physics2D", "the block detection")) return;

  // The buffer's size caps the hits at 3, so neither blockColliders nor found_ can be overrun
  // below.
  const int hits = physics->Overlap(*bit, blockFilter, std::span<engine::Collider2D*>(blockColliders));
  std::size_t count = 0;
  for (int i = 0; i < hits; ++i) {
    // Only real blocks advance count: of three hits whose second lacks BlockData, found_ gets two
    // entries without a gap.
    if (BlockData* block = blockColliders[static_cast<std::size_t>(i)]->gameObject().GetComponent<BlockData>()) {
      found_[count++] = block;
    }
  }
  // Entries of found_ beyond count are left over from earlier frames, so only the first count are
  // passed.
  drilledBlocks->Assign(std::span<const engine::Weak<BlockData>>(found_.data(), count), time().frameCount);
}

}  // namespace Corvane
