/*
 * Switches the upgrade panel's canvas from the selected drill's unlocked flag, read anew at each
 * call.
 */
#include "src/ui/UpgradePanelToggle.h"

#include "src/core/MissingReference.h"
#include "src/core/Records.h"
#include "src/hangar/DrillData.h"

namespace Corvane::UI {

void UpgradePanelToggle::ValidateReferences(engine::ReferenceCheck& check) const {
  CanvasToggle::ValidateReferences(check);
  check.Require("selectedDrill", selectedDrill);
}

void UpgradePanelToggle::UpdateCanvasVisibility() {
  // An unset reference leaves the canvas as it is, whereas a set one without a drill disables it.
  if (!ReferencePresent(*this, selectedDrill, "selectedDrill", "the upgrade panel's switch")) return;
  const DrillData* drill = selectedDrill->Drill();
  SetCanvasEnabled(drill != nullptr && drill->isUnlocked);
}

}  // namespace Corvane::UI
