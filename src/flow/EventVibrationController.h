#pragma once
// EventVibrationController: plays one authored haptic kind whenever an event it
// is bound to is raised (Vibrate is the response). Played through the engine's
// Haptics service with no fallback to a plain vibration on devices without
// haptic patterns; without the service it does nothing.

#include "engine/haptics/HapticKind.h"
#include "engine/object/Component.h"

namespace Corvane::Utility {

class EventVibrationController : public engine::Component {
 public:
  /// The kind to play (authored; stored as its number, selection 0 ... none 7).
  engine::HapticKind type = engine::HapticKind::Selection;

  void Vibrate();
};

}  // namespace Corvane::Utility
