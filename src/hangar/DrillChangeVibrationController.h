#pragma once
// DrillChangeVibrationController: a light selection tick when the selected drill
// changes (Vibrate is a response). Uses the engine's Haptics service, with no
// fallback to a plain vibration on devices without haptics; without the service
// it does nothing.

#include "engine/object/Component.h"

namespace Corvane::Utility {

class DrillChangeVibrationController : public engine::Component {
 public:
  void Vibrate();
};

}  // namespace Corvane::Utility
