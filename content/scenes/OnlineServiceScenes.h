#pragma once
// "FirebaseServicesScene" and "FacebookServicesScene": the online-service scenes
// start-up loads before the main scene. Each builds through its installer
// (src/services/OnlineServicesInstaller.h) with the settings given here, which
// the boot reads from content/services/settings.json (ServiceSettingsLoader).
// The clients are the engine's OnlineServices; registering adds no service.

#include "src/services/OnlineServicesInstaller.h"

namespace engine {
class Engine;
}

namespace Corvane::Content {

inline constexpr const char* kFirebaseServicesSceneName = "FirebaseServicesScene";
inline constexpr const char* kFacebookServicesSceneName = "FacebookServicesScene";

void RegisterFirebaseServicesScene(engine::Engine& engine, OnlineServicesSetup setup);
void RegisterFacebookServicesScene(engine::Engine& engine, OnlineServicesSetup setup);

}  // namespace Corvane::Content
