/*
 * Registers two scenes whose build callbacks run an online-service installer. Each callback owns
 * the setup moved into it, so the caller's copy may go, but it refers to the engine, which must
 * outlive the registration.
 */
#include "content/scenes/OnlineServiceScenes.h"

#include "engine/core/Engine.h"

#include <utility>

namespace Corvane::Content {

void RegisterFirebaseServicesScene(engine::Engine& engine, OnlineServicesSetup setup) {
  engine.scenes().Register(kFirebaseServicesSceneName, [&engine, setup = std::move(setup)](engine::World&, engine::Scene&) {
    InstallFirebaseServicesScene(engine, setup);
  });
}

void RegisterFacebookServicesScene(engine::Engine& engine, OnlineServicesSetup setup) {
  engine.scenes().Register(kFacebookServicesSceneName, [&engine, setup = std::move(setup)](engine::World&, engine::Scene&) {
    InstallFacebookServicesScene(engine, setup);
  });
}

}  // namespace Corvane::Content
