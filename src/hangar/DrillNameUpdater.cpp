/*
 * Writes the drill's name to the label; the config is checked first because Name() dereferences
 * it.
 */
#include "src/hangar/DrillNameUpdater.h"

#include "engine/ui/Label.h"
#include "src/hangar/DrillData.h"

#include <string>

namespace Corvane {

void DrillNameUpdater::Show(engine::Label& drillName, const DrillData* drill) {
  drillName.SetText(drill != nullptr && drill->drillConfig != nullptr ? drill->Name() : std::string());
}

}  // namespace Corvane
