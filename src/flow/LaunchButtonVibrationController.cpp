/*
 * Requests the service's plain buzz, looking the service up on each call instead of keeping a
 * pointer.
 */
#include "src/flow/LaunchButtonVibrationController.h"

#include "engine/core/Engine.h"
#include "engine/haptics/Haptics.h"

namespace Corvane::Utility {

void LaunchButtonVibrationController::Vibrate() {
  if (auto* haptics = engine().FindService<engine::Haptics>()) haptics->Vibrate();
}

}  // namespace Corvane::Utility
