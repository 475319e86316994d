/*
 * Lets one condition, the selected drill's isUnlocked flag, decide both what is shown and what a
 * click may do. Refresh passes the flag to Offer, and a click reads it again before raising the
 * event, so a display that has gone stale cannot launch a locked drill.
 */
#include "src/ui/LaunchButton.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "src/core/GameEvent.h"
#include "src/core/MissingReference.h"
#include "src/core/Records.h"
#include "src/hangar/DrillData.h"

namespace Corvane::UI {

void LaunchButton::ValidateReferences(engine::ReferenceCheck& check) const {
  PressableButton::ValidateReferences(check);
  check.Require("selectedDrill", selectedDrill);
  check.Require("onLaunchButtonPressed", onLaunchButtonPressed);
}

// A missing asset and an empty selection both count as locked.
bool LaunchButton::SelectedDrillUnlocked() const {
  const DrillData* drill = selectedDrill != nullptr ? selectedDrill->Drill() : nullptr;
  return drill != nullptr && drill->isUnlocked;
}

void LaunchButton::Refresh() {
  if (!ReferencePresent(*this, selectedDrill, "selectedDrill", "the launch button's refresh")) return;
  Offer(SelectedDrillUnlocked());
}

void LaunchButton::OnLaunchButtonPressed() {
  if (!AcceptPress("LaunchButton")) return;
  if (!ReferencePresent(*this, selectedDrill, "selectedDrill", "the launch")) return;
  if (!SelectedDrillUnlocked()) {
    engine::log::Info("LaunchButton on \"{0}\": the selected drill is locked; not launched", gameObject().Name());
    return;
  }
  if (!ReferencePresent(*this, onLaunchButtonPressed, "onLaunchButtonPressed", "the launch")) return;
  // Sounds only once every check has passed, so a refused launch is silent.
  PlayClick();
  onLaunchButtonPressed->Raise();
}

}  // namespace Corvane::UI
