#pragma once
// The MissionSetup the game's scenes install the mission from: the authored
// numbers (mission.json in this folder, README.md explains them), the drills'
// animations, the blast, the blocks' damage stages, the joystick and the heat
// meter from the art library, the sounds from the sound library. For the game's
// scenes, the mission sandbox, the benchmarks and the tests.
//
//   std::string error;
//   auto setup = Corvane::Content::AuthoredMissionSetup(engine, hangar.drills, &error);
//   if (!setup) return;                 // the error is logged, with file and field
//   Corvane::Mission mission = Corvane::InstallMission(engine, *setup);

#include "engine/core/Engine.h"
#include "src/mission/MissionInstaller.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Content {

/// The art's looks for the level objects (blocks, mine, minerals, zones).
LevelObjectLooks LevelObjectLooksFrom(const class SpriteLibrary& library);

/// The setup for these drills; empty (the message in *error when set, and
/// logged) when mission.json is faulty. The pictures and sounds come from the
/// engine's SpriteLibrary and SoundLibrary services (none: no pictures, silence).
std::optional<MissionSetup> AuthoredMissionSetup(engine::Engine& engine, const std::vector<DrillData*>& drills,
                                                 std::string* error = nullptr,
                                                 const std::filesystem::path& contentDir = DEEPBORE_CONTENT_DIR);

/// The scenes' mission: AuthoredMissionSetup with its joystick and heat meter on
/// canvas, installed. Empty (one error line naming sceneName and the file) when
/// mission.json is faulty; the scene then stops building.
std::optional<Mission> InstallAuthoredMission(engine::Engine& engine, const std::vector<DrillData*>& drills,
                                              engine::GameObject& canvas, std::string_view sceneName);

}  // namespace Corvane::Content
