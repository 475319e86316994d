/*
 * Limits automatic rotation to the two portrait directions once, at start.
 */
#include "src/flow/ScreenModeController.h"

#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace Corvane {

void ScreenModeController::Start() {
  auto* application = engine().FindService<engine::Application>();
  if (application == nullptr) {
    engine::log::Error("ScreenModeController: the engine has no Application service; the screen orientations are not set");
    return;
  }
  engine::OrientationSettings& screen = application->Orientation();
  screen.autorotateToLandscapeRight = false;
  screen.autorotateToLandscapeLeft = false;
  screen.autorotateToPortraitUpsideDown = true;
  screen.autorotateToPortrait = true;
  // Set last, so that automatic rotation is switched on only after the landscape directions are
  // ruled out.
  screen.mode = engine::ScreenOrientation::AutoRotation;
}

}  // namespace Corvane
