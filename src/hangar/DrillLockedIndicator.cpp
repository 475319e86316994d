/*
 * Switches the label on for a locked drill; a null drill switches it off.
 */
#include "src/hangar/DrillLockedIndicator.h"

#include "engine/ui/Label.h"
#include "src/hangar/DrillData.h"

namespace Corvane {

void DrillLockedIndicator::Show(engine::Label& lockedText, const DrillData* drill) {
  lockedText.SetEnabled(drill != nullptr && !drill->isUnlocked);
}

}  // namespace Corvane
