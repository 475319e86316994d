/*
 * Works through a private copy of the authored thresholds, comparing the shared mission time with
 * the front entry and raising one event as it is passed. An empty list ends the per-frame work.
 */
#include "src/mission/TimerThresholdChecker.h"

#include "src/core/FloatVariable.h"
#include "src/core/GameEvent.h"
#include "src/core/MissingReference.h"
#include "src/core/Records.h"

namespace Corvane {

void TimerThresholdChecker::SwitchOn(bool on) {
  SetEnabled(on);
}

void TimerThresholdChecker::Enable() {
  timerThresholds_.clear();
  // Without the asset the list stays empty, and the next Update switches the checker off.
  if (ReferencePresent(*this, timerThresholdsSO, "timerThresholdsSO", "arming the mission time thresholds")) {
    const std::vector<float>& thresholds = timerThresholdsSO->Get();
    timerThresholds_.assign(thresholds.begin(), thresholds.end());
  }
  SwitchOn(true);
}

void TimerThresholdChecker::Disable() { SwitchOn(false); }

void TimerThresholdChecker::Update() {
  if (timerThresholds_.empty()) {
    SwitchOn(false);
    return;
  }
  if (!ReferencePresent(*this, missionTime, "missionTime", "the mission time thresholds")) return;
  // Only the front entry is compared, so the authored order matters: with 20 before 10, the 10
  // waits until 20 is passed.
  if (missionTime->Value() < timerThresholds_.front()) return;
  // The list is brought up to date before the raise, so a response that calls
  // Enable() again starts from the full list.
  timerThresholds_.erase(timerThresholds_.begin());
  // Done before the raise; switching off afterwards would undo an Enable() made by a response.
  if (timerThresholds_.empty()) SwitchOn(false);
  if (!ReferencePresent(*this, onMissionTimerThresholdReached, "onMissionTimerThresholdReached",
                        "announcing a mission time threshold"))
    return;
  onMissionTimerThresholdReached->Raise();
}

}  // namespace Corvane
