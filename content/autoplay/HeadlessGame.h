#pragma once
// HeadlessGame: the whole game started as `deepbore --headless` starts it, but
// without drawing (BootOptions::draw = false), for the autopilot's measured runs
// (`deepbore-tool balance`, the autopilot's tests): the facilities with the
// outside services' stand-ins (their files in the store directory), the
// hangar's, the mission's, the level generation's and the services' authored
// content (all from contentDir), every scene, and
// the start scene loaded. The first Engine::Step then runs the splash, as a
// player's start does.
//
//   engine::EngineOptions options;
//   options.preferenceFile = store / engine::kPreferenceFileName;
//   engine::Engine engine(options);
//   if (!Corvane::Autoplay::BootHeadlessGame(engine, store, contentDir, &error)) ...

#include <filesystem>
#include <string>

namespace engine {
class Engine;
}

namespace Corvane::Autoplay {

/// False with *error set (what could not be loaded) when the game cannot start.
bool BootHeadlessGame(engine::Engine& engine, const std::filesystem::path& store,
                      const std::filesystem::path& contentDir, std::string* error);

}  // namespace Corvane::Autoplay
