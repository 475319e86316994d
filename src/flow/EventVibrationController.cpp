/*
 * Plays the kind held in type, looking the haptics service up afresh on each call.
 */
#include "src/flow/EventVibrationController.h"

#include "engine/core/Engine.h"
#include "engine/haptics/Haptics.h"

namespace Corvane::Utility {

void EventVibrationController::Vibrate() {
  if (auto* haptics = engine().FindService<engine::Haptics>()) haptics->Play(type, false);
}

}  // namespace Corvane::Utility
