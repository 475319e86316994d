#pragma once
// GroundDamageController: the drilling damage. On the drill, beside the
// GroundDetector that fills the same drilledBlocks record. Starts switched off;
// the mission cycle calls Enable() when a mission starts and Disable() when it
// ends.
//
// Every LateUpdate while enabled (after every Update of the frame, so after the
// detection, and after the heat controller has read the same list: a block
// broken here has heated the drill in this frame): when drilledBlocks' list was made in this frame, each block on it,
// from the last to the first, takes DamagePerSecond x deltaTime through its
// BlockDamager. Every block takes the full 460 per second however many the bit
// touches; no drill stat changes it.
//
// A list acts only in the frame it was made in, and only on blocks that are
// still where it found them:
//   - a list of an earlier frame (the detector switched off, or not yet run) is
//     left alone: its blocks may have been returned to their pool or lent to
//     another section since;
//   - a block no longer active (broken or retired earlier in the frame) is
//     skipped, and so is one enabled in this frame: it may have been retired and
//     lent to a new section after the detection (a fresh lending never sits
//     under the bit, so no real drilling is lost).
// A block on the list without a BlockDamager is an authoring fault: one error
// line for it, and it is skipped.

#include "src/core/StepOrder.h"
#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"

namespace Corvane::Data {
class DrilledBlocks;
}

namespace Corvane {

class GroundDamageController : public engine::Component {
 public:
  /// Where it runs within a step (src/core/StepOrder.h).
  static constexpr int kUpdateOrder = ::Corvane::StepOrder::Damage;
  GroundDamageController() { StartDisabled(); }  // switched on by Enable()

  /// Health taken per second from every block under the bit.
  static constexpr float DamagePerSecond = 460.0f;

  // -- Authored fields --
  /// The record the GroundDetector fills.
  Data::DrilledBlocks* drilledBlocks = nullptr;

  void ValidateReferences(engine::ReferenceCheck& check) const override {
    check.Require("drilledBlocks", drilledBlocks);
  }

  /// Switches the per-frame damage on.
  void Enable();
  /// Switches it off.
  void Disable();

 protected:
  void LateUpdate() override;

 private:
  void SwitchOn(bool on);

};

}  // namespace Corvane
