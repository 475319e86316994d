#pragma once
// ScreenOrientation and OrientationSettings: how the game wants a phone held.
// A game component sets them once at start-up, through the Application service:
//
//   auto& screen = engine.GetService<engine::Application>().Orientation();
//   screen.autorotateToPortrait = true;
//   screen.autorotateToPortraitUpsideDown = true;
//   screen.autorotateToLandscapeLeft = false;
//   screen.autorotateToLandscapeRight = false;
//   screen.mode = engine::ScreenOrientation::AutoRotation;
//
// They are recorded values. The desktop window is always portrait whatever they
// say; a phone build hands AllowedOrientationsHint() to SDL (SDL_HINT_ORIENTATIONS)
// before its window is made.

#include <string>

namespace engine {

enum class ScreenOrientation {
  Portrait,
  PortraitUpsideDown,
  LandscapeLeft,
  LandscapeRight,
  /// Follow the device among the orientations the autorotate flags allow.
  AutoRotation,
};

struct OrientationSettings {
  /// A fixed orientation, or AutoRotation.
  ScreenOrientation mode = ScreenOrientation::Portrait;
  /// With AutoRotation: the orientations the screen may turn to.
  bool autorotateToPortrait = true;
  bool autorotateToPortraitUpsideDown = true;
  bool autorotateToLandscapeLeft = true;
  bool autorotateToLandscapeRight = true;

  /// The orientations allowed, as SDL's hint lists them ("Portrait
  /// PortraitUpsideDown"): the fixed one, or with AutoRotation those whose flag is
  /// set (Portrait when none is).
  std::string AllowedOrientationsHint() const {
    switch (mode) {
      case ScreenOrientation::Portrait: return "Portrait";
      case ScreenOrientation::PortraitUpsideDown: return "PortraitUpsideDown";
      case ScreenOrientation::LandscapeLeft: return "LandscapeLeft";
      case ScreenOrientation::LandscapeRight: return "LandscapeRight";
      case ScreenOrientation::AutoRotation: break;
    }
    std::string hint;
    const auto add = [&hint](bool allowed, const char* name) {
      if (!allowed) return;
      if (!hint.empty()) hint += ' ';
      hint += name;
    };
    add(autorotateToPortrait, "Portrait");
    add(autorotateToPortraitUpsideDown, "PortraitUpsideDown");
    add(autorotateToLandscapeLeft, "LandscapeLeft");
    add(autorotateToLandscapeRight, "LandscapeRight");
    return hint.empty() ? "Portrait" : hint;
  }
};

}  // namespace engine
