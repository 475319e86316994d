#pragma once
// "SplashScene": the scene the game opens first. It shows the splash canvas (the
// logo on the dark of the underground) and holds the start-up (InstallStartup,
// src/flow): the advert scene, then the service scenes, "MainScene" and on the
// first run "TutorialScene" are added one after another; then the splash canvas
// is switched off and the splash scene unloaded.

#include "engine/core/Engine.h"

namespace Corvane::Content {

inline constexpr const char* kSplashSceneName = "SplashScene";

void RegisterSplashScene(engine::Engine& engine);

}  // namespace Corvane::Content
