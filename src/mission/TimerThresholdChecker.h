#pragma once
// TimerThresholdChecker: raises onMissionTimerThresholdReached each time the
// mission time passes the next of the authored thresholds; the generation rule
// swappers answer it by stepping to their next rules. One in the main scene,
// switched on at mission start (Enable) and off at death (Disable); it starts
// switched off.
//
// Enable() copies timerThresholdsSO's thresholds, in order, into the list still
// to be reached (the record is never changed) and switches the checker on; every
// Enable() starts from the full list again. Every frame while on:
//   - the list is empty: the checker switches itself off, raising nothing;
//   - missionTime >= the first entry: that entry is removed, the checker switches
//     itself off if the list is now empty, and the event is raised.
// At most one threshold is passed per frame, even when the time has jumped past
// several; the rest follow one per frame. The list is a member kept between
// missions, so a frame allocates nothing.

#include "src/core/StepOrder.h"
#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"

#include <span>
#include <vector>

namespace Corvane::Data {
class FloatVariable;
class MissionTimerThresholds;
}  // namespace Corvane::Data
namespace Corvane::Events {
class GameEvent;
}

namespace Corvane {

class TimerThresholdChecker : public engine::Component {
 public:
  /// Where it runs within a step (src/core/StepOrder.h).
  static constexpr int kUpdateOrder = ::Corvane::StepOrder::Thresholds;
  TimerThresholdChecker() { StartDisabled(); }  // switched on by Enable()

  // -- Authored fields --
  /// The thresholds, seconds of mission time, in the order they are reached.
  Data::MissionTimerThresholds* timerThresholdsSO = nullptr;
  /// The mission time (MissionTimer's).
  Data::FloatVariable* missionTime = nullptr;
  /// Raised once per threshold passed.
  Events::GameEvent* onMissionTimerThresholdReached = nullptr;

  void ValidateReferences(engine::ReferenceCheck& check) const override {
    check.Require("timerThresholdsSO", timerThresholdsSO);
    check.Require("missionTime", missionTime);
    check.Require("onMissionTimerThresholdReached", onMissionTimerThresholdReached);
  }

  /// Copies the thresholds and switches the checker on.
  void Enable();
  /// Switches the checker off.
  void Disable();

  /// The thresholds still to be reached in this mission, first one first.
  std::span<const float> TimerThresholds() const { return timerThresholds_; }

 protected:
  void Update() override;

 private:
  void SwitchOn(bool on);

  std::vector<float> timerThresholds_;
};

}  // namespace Corvane
