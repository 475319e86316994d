#pragma once
// GroundDetector: finds the ground blocks under the drill bit. On the drill bit
// (the first child of the drill's hull), whose own BoxCollider2D is the bit.
// Starts switched off; the mission cycle calls Enable() when a mission starts and
// Disable() when it ends.
//
// Every Update while enabled:
//   1. the colliders on blockMask's layers overlapping the bit, at most
//      MaxDrilledBlocks (3), the first ones in the physics' order;
//   2. the BlockData of each one's object, in that order;
//   3. that list becomes drilledBlocks' list, stamped with this frame's number
//      (time().frameCount), also when it is empty.
// While switched off the record keeps its last list and its old frame, which
// readers that act on the current frame only (GroundDamageController, the heat)
// then leave alone.
//
// On creation it takes the box collider of its object; on its first frame it
// builds the overlap filter from blockMask. The query writes into a buffer of 3
// kept from construction and the record copies into storage it keeps, so a steady
// frame allocates nothing.
//
// Faults: an object on the block layers without BlockData is left out of the
// list; a bit collider or physics service that is gone is one error line and no
// detection (the record is not written).

#include "src/core/StepOrder.h"
#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"
#include "engine/object/Weak.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics2D.h"

#include <array>
#include <cstddef>

namespace engine {
class BoxCollider2D;
}

namespace Corvane::Data {
class DrilledBlocks;
}

namespace Corvane {

class BlockData;

class GroundDetector : public engine::Component {
 public:
  /// Where it runs within a step (src/core/StepOrder.h).
  static constexpr int kUpdateOrder = ::Corvane::StepOrder::Detection;
  GroundDetector() { StartDisabled(); }  // switched on by Enable()

  /// Most blocks found per frame.
  static constexpr std::size_t MaxDrilledBlocks = 3;

  // -- Authored fields --
  /// The record of the blocks under the bit.
  Data::DrilledBlocks* drilledBlocks = nullptr;
  /// The layers of the ground blocks.
  engine::LayerMask blockMask = engine::LayerMask::None();

  void ValidateReferences(engine::ReferenceCheck& check) const override {
    check.Require("drilledBlocks", drilledBlocks);
  }

  /// Switches the per-frame detection on.
  void Enable();
  /// Switches it off; the record keeps its last list.
  void Disable();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void SwitchOn(bool on);

  engine::ContactFilter2D blockFilter;
  engine::Weak<engine::BoxCollider2D> drillCollider;
  std::array<engine::Collider2D*, MaxDrilledBlocks> blockColliders{};
  std::array<engine::Weak<BlockData>, MaxDrilledBlocks> found_{};
};

}  // namespace Corvane
