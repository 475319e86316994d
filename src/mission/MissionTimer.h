#pragma once
// MissionTimer: counts the mission time. One in the main scene. The mission
// cycle calls ResetAndStart() when a mission starts and Stop() when the drill
// dies; it starts stopped, so no time passes in the hangar.
//
// A mission's clock starts at StartTime (-2 s), so it reads 0 two seconds after
// ResetAndStart(). Every frame while running: missionTime += deltaTime (through
// the asset's Value, so it clamps to the asset's range, if any, and raises its
// change event). The time drives the generation rule steps through
// TimerThresholdChecker.
//
// In the global namespace, as the scene data names it.

#include "src/core/StepOrder.h"
#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"

namespace Corvane::Data {
class FloatVariable;
}

class MissionTimer : public engine::Component {
 public:
  /// Where it runs within a step (src/core/StepOrder.h).
  static constexpr int kUpdateOrder = ::Corvane::StepOrder::MissionClock;
  MissionTimer() { StartDisabled(); }  // switched on by ResetAndStart()

  /// The mission time at ResetAndStart(), seconds.
  static constexpr float StartTime = -2.0f;

  // -- Authored fields --
  /// Seconds since the mission began (negative during the first two seconds).
  Corvane::Data::FloatVariable* missionTime = nullptr;

  void ValidateReferences(engine::ReferenceCheck& check) const override {
    check.Require("missionTime", missionTime);
  }

  /// missionTime <- StartTime, then switches the timer on.
  void ResetAndStart();
  /// Switches the timer off; missionTime keeps its value.
  void Stop();

 protected:
  void Update() override;

 private:
};
