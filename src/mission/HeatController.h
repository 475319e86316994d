#pragma once
// HeatController: the drill's heat during a mission, and the overheat death. One
// on the drill side of the mission; it starts switched off, so no heat builds in
// the hangar. The mission cycle calls GetDrillData() (for the drill in use),
// ResetHeat() and Enable() at the start of a mission and Disable() on a death.
//
// Every frame while on, in LateUpdate (after the zone and block detections of
// the frame's Update) and before the drilling damage (StepOrder::Heat before
// ::Damage), so a block that breaks in this frame still heats it, with dt = deltaTime, shield and coolant the drill's
// CurrentShieldUpgrade and CurrentCoolantUpgrade:
//   1. Zone heat z: the Damage of the HeatZoneDamageData of currentEffectZone's
//      Zone when that zone is a heat zone; 0 otherwise (no zone, a slow zone).
//   2. Block heat b, from the blocks of drilledBlocks, counted only when the list
//      was made in this frame (DetectionFrame() == frameCount) and only those
//      still active (a block back in its pool is not under the bit):
//        n >= 1 blocks:        b = (the highest HeatPerSecond) - shield;
//        none, and z == 0:     b = -coolant (the drill cools);
//        none, and z != 0:     b = 0 (no cooling inside a heat zone).
//   3. heat <- heat + (z + b) x dt, through Value: clamped to the heat's limits,
//      its change event raised.
//   4. When the heat now equals its maximum exactly, the drill has overheated:
//      onDiedToOverheat, then onStartExplosionAnimation, are raised.
// A death is announced once: after raising the pair the controller does no more
// heat updates (and so raises nothing) until ResetHeat() or Enable() is called,
// even while it stays switched on.
//
// Missing pieces at run time (no drill selected, a drill without
// DrillUpgradeData, a heat zone without HeatZoneDamageData): one error line; the
// update is skipped (the zone's heat counts as 0), the heat unchanged.

#include "src/core/StepOrder.h"
#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"
#include "engine/object/Weak.h"

namespace Corvane::Data {
class CurrentEffectZone;
class DrilledBlocks;
class FloatVariable;
class SelectedDrill;
}  // namespace Corvane::Data

namespace Corvane::Events {
class GameEvent;
}

namespace Corvane {

class DrillUpgradeData;

class HeatController : public engine::Component {
 public:
  /// Where it runs within a step (src/core/StepOrder.h).
  static constexpr int kUpdateOrder = ::Corvane::StepOrder::Heat;
  HeatController() { StartDisabled(); }  // switched on by Enable()

  // -- Authored fields --
  Data::SelectedDrill* selectedDrill = nullptr;
  Data::DrilledBlocks* drilledBlocks = nullptr;
  /// The drill's heat; its maximum is the overheat point.
  Data::FloatVariable* heat = nullptr;
  Data::CurrentEffectZone* currentEffectZone = nullptr;
  /// Raised second on overheating: the explosion is to start.
  Events::GameEvent* onStartExplosionAnimation = nullptr;
  /// Raised first on overheating.
  Events::GameEvent* onDiedToOverheat = nullptr;

  void ValidateReferences(engine::ReferenceCheck& check) const override {
    check.Require("selectedDrill", selectedDrill);
    check.Require("drilledBlocks", drilledBlocks);
    check.Require("heat", heat);
    check.Require("currentEffectZone", currentEffectZone);
    check.Require("onStartExplosionAnimation", onStartExplosionAnimation);
    check.Require("onDiedToOverheat", onDiedToOverheat);
  }

  /// Takes the DrillUpgradeData of the selected drill's object (none when no
  /// drill is selected or it has none).
  void GetDrillData();
  /// heat <- 0 (through Value); a death may be announced again.
  void ResetHeat();
  /// Switches the per-frame heat update on; a death may be announced again.
  void Enable();
  /// Switches it off.
  void Disable();

  /// The upgrade state GetDrillData() took, or nullptr.
  DrillUpgradeData* DrillUpgrades() const { return drillUpgradeData_.Get(); }

 protected:
  void LateUpdate() override;

 private:
  /// z of step 1.
  float ZoneHeat();
  /// The highest HeatPerSecond of this frame's active drilled blocks; false when
  /// there is none.
  bool HottestBlock(float& heatPerSecond) const;

  engine::Weak<DrillUpgradeData> drillUpgradeData_;
  bool deathAnnounced_ = false;
};

}  // namespace Corvane
