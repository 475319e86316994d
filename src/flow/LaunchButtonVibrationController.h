#pragma once
// LaunchButtonVibrationController: the buzz of the launch (Vibrate is the
// response to onLaunchButtonPressed). It is the Haptics service's plain
// vibration, one buzz of medium length, not a haptic pattern; without the
// service it does nothing.

#include "engine/object/Component.h"

namespace Corvane::Utility {

class LaunchButtonVibrationController : public engine::Component {
 public:
  void Vibrate();
};

}  // namespace Corvane::Utility
