#pragma once
// "MainScene": the game. The hangar stands at the top of the world (the drills
// on the launch pad, the planet's hangar behind them), the mission area below it
// (the scrolling rock and the level section stream), one real camera driven by
// the camera director, and every manager of the game, each installed by its
// subsystem's installer in this order:
//
//   InstallHangar (its own game-start announcement off: the start-up chain
//   announces it after this scene's first frame), InstallMission on the hangar's
//   drills, the level generation with the mission's level objects,
//   InstallMissionCycle, InstallCameraDirector, InstallAudioAndHaptics, the
//   planet picker and switcher, the interface (MainSceneUi.h), the pause overlay
//   and the best depth;
//
// then one listener, "MainSceneFlow", with what the scene itself binds: the
// hangar's widgets switched off at the launch and back on the return, the level
// stream and the rock's scrolling with the mission, the mission-end screen, the
// offline income panel, the options menu and the reset's confirmation, and every
// refresh of what the hangar shows. `deepbore-tool wiring --scene MainScene`
// prints all of it; docs/architecture.md has the table.
//
// The start-up chain loads it from "SplashScene"; `deepbore --scene MainScene`
// opens it directly (the offline income of the absence is then not worked out:
// nobody announces the game start).

#include "engine/core/Engine.h"
#include "engine/math/Vector.h"

namespace Corvane::Content {

inline constexpr const char* kMainSceneName = "MainScene";

/// Where the drills stand in the hangar, and where the launch takes them.
inline constexpr engine::Vector3 kHangarCenter{0.0f, 4.0f, 0.0f};
inline constexpr engine::Vector3 kMissionStartPosition{0.0f, -3.0f, 0.0f};

void RegisterMainScene(engine::Engine& engine);

}  // namespace Corvane::Content
