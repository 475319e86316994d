#pragma once
// ScreenModeController: on its first frame (Start) allows the portrait
// orientations only, in this order: rotation to landscape-right off, to
// landscape-left off, to portrait-upside-down on, to portrait on, then the mode
// set to automatic rotation. The game turns between portrait and upside-down
// portrait with the device and never shows landscape. The settings live in the
// Application service (engine/app/ScreenOrientation.h); without one, one error
// line and nothing is set. Placed in the splash scene.

#include "engine/object/Component.h"

namespace Corvane {

class ScreenModeController : public engine::Component {
 protected:
  void Start() override;
};

}  // namespace Corvane
