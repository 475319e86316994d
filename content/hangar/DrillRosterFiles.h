#pragma once
// The hangar's drill roster (drills.json in this folder; README.md explains it),
// loaded with the art library's sprites, and the HangarSetup the game's scenes
// install the hangar from: the roster with each drill's upgrade config
// (UpgradeContentFiles.h). For the game's scenes, the review scene, the tools
// and the content tests.
//
//   std::string error;
//   auto setup = Corvane::Content::AuthoredHangarSetup(engine, &error);
//   if (!setup) return;                 // the error is logged, with file and field
//   Corvane::Hangar hangar = Corvane::InstallHangar(engine, *setup);

#include "engine/core/Engine.h"
#include "engine/json/JsonRecord.h"
#include "src/hangar/DrillRosterLoader.h"
#include "src/hangar/HangarInstaller.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Corvane::Content {

class SpriteLibrary;

/// Sprite names resolved against library (unknown names give nullptr, which the
/// loader reports with the field).
DrillRosterLoader::SpriteLookup LibrarySprites(const SpriteLibrary& library);

/// Loads drills.json of contentDir's hangar folder into engine's assets, with the
/// sprites of engine's SpriteLibrary service (an engine without one gets a
/// library built here, without overrides).
engine::JsonResult<std::vector<DrillRosterEntry>> LoadDrillRoster(
    engine::Engine& engine, const std::filesystem::path& contentDir = DEEPBORE_CONTENT_DIR);

/// The roster and the upgrade configs of contentDir as a HangarSetup; empty
/// (the message in *error when set, and logged) when a file is faulty, a drill
/// has no upgrade config, or the roster can reach an unlock code the planets'
/// chance table (content/generation/biome_chances.json, loaded here with the
/// rest of the generation content when no scene has yet) has no entry for.
/// Loads each file once per engine.
std::optional<HangarSetup> AuthoredHangarSetup(engine::Engine& engine, std::string* error = nullptr,
                                               const std::filesystem::path& contentDir = DEEPBORE_CONTENT_DIR);

}  // namespace Corvane::Content
