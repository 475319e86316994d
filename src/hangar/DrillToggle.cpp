/*
 * Switches the holder's children on or off by comparing each one's DrillData component with that
 * of the selected drill. A child without a DrillData is therefore switched too while a drill is
 * selected.
 */
#include "src/hangar/DrillToggle.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "src/core/Records.h"
#include "src/hangar/DrillData.h"
#include "src/hangar/DrillRoster.h"

namespace Corvane {

void DrillToggle::SetOthersActive(bool active) {
  const engine::GameObject* holder = DrillRoster::FindHolder(world());
  if (holder == nullptr) {
    engine::log::Error("DrillToggle: no object tagged \"{0}\"; the drills are not toggled", DrillRoster::HolderTag);
    return;
  }
  const DrillData* selected = selectedDrill->Drill();
  for (std::size_t i = 0; i < holder->ChildCount(); ++i) {
    engine::GameObject& child = holder->GetChild(i);
    if (child.GetComponent<DrillData>() != selected) child.SetActive(active);
  }
}

}  // namespace Corvane
