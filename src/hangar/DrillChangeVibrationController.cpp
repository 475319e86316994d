/*
 * Plays the engine's Selection haptic, looking the service up again at each call.
 */
#include "src/hangar/DrillChangeVibrationController.h"

#include "engine/core/Engine.h"
#include "engine/haptics/Haptics.h"

namespace Corvane::Utility {

void DrillChangeVibrationController::Vibrate() {
  if (auto* haptics = engine().FindService<engine::Haptics>()) haptics->Play(engine::HapticKind::Selection, false);
}

}  // namespace Corvane::Utility
