#pragma once
// The drill mission's authored numbers (mission.json in this folder; README.md
// explains every field), loaded, with the data assets made from them: the four
// ground block configs and the three mineral tiers, pictured with the art
// library's sprites. For the game's scenes, the review scenes, the tools and the
// content tests.
//
//   std::string error;
//   const Corvane::Content::LoadedMissionContent* mission = Corvane::Content::SharedMissionContent(engine, &error);
//   if (mission == nullptr) return;          // the error is logged, with file and field
//   heat.SetLimits(mission->content.heatMin, mission->content.heatMax);
//   blockData.blockData = mission->assets.groundBlockConfigs[family];

#include "engine/core/Engine.h"
#include "engine/json/JsonRecord.h"
#include "src/mission/MissionContent.h"

#include <filesystem>
#include <string>

namespace Corvane::Content {

/// The mission folder under a content directory.
inline std::filesystem::path MissionContentDirectory(const std::filesystem::path& contentDir = DEEPBORE_CONTENT_DIR) {
  return contentDir / "mission";
}

/// The loaded file and the assets made from it.
struct LoadedMissionContent {
  MissionContent content;
  MissionDataAssets assets;
};

/// Reads mission.json of contentDir and creates its data assets into engine's
/// registry, with the sprites of engine's SpriteLibrary service (an engine
/// without one gets a library built here, without overrides). A faulty file, or
/// a second load into the same engine, is refused: nothing is created, the
/// error is logged and returned.
engine::JsonResult<LoadedMissionContent> LoadMissionContent(engine::Engine& engine,
                                                    const std::filesystem::path& contentDir = DEEPBORE_CONTENT_DIR);

/// engine's mission content, loaded from contentDir on first use and kept as an
/// engine service, so every scene shares one set of assets; nullptr (the error
/// logged, and in *error when set) while the file is faulty.
const LoadedMissionContent* SharedMissionContent(engine::Engine& engine, std::string* error = nullptr,
                                         const std::filesystem::path& contentDir = DEEPBORE_CONTENT_DIR);

}  // namespace Corvane::Content
