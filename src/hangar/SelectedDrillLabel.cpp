/*
 * Finds the Label once in Awake; Refresh then passes it, with the drill selected at that moment,
 * to the derived class's Show.
 */
#include "src/hangar/SelectedDrillLabel.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Label.h"
#include "src/core/Records.h"

namespace Corvane {

void SelectedDrillLabel::ValidateReferences(engine::ReferenceCheck& check) const {
  check.Require("selectedDrill", selectedDrill);
  if (gameObject().GetComponent<engine::Label>() == nullptr) check.Fail(LabelField(), "has no Label on its object");
}

void SelectedDrillLabel::Awake() { label_ = gameObject().GetComponent<engine::Label>(); }

void SelectedDrillLabel::Refresh() {
  // Does nothing without a live label, such as before Awake has run.
  if (engine::Label* label = label_.Get()) Show(*label, selectedDrill->Drill());
}

}  // namespace Corvane
