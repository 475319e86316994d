#include "src/flow/MissionEndManager.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "src/core/GameEvent.h"
#include "src/core/MissingReference.h"

namespace Corvane {

void MissionEndManager::EndMission() {
  if (ReferencePresent(*this, onBountyClaimed, "onBountyClaimed", "the bounty's claim")) onBountyClaimed->Raise();
  // Saved at the step's end with the claim's other changes (a failure is logged by the store).
  engine().prefs().RequestSave();
}

}  // namespace Corvane
