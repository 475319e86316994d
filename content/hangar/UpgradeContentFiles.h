#pragma once
// The hangar's converted upgrade configs (upgrades/ in this folder, made from
// tables/ by `deepbore-tool tables --convert`; README.md explains the tables),
// loaded once per engine and kept as an engine service, so every scene shares
// one set of config assets. The game loads them at start-up (app/main.cpp) and
// refuses to start with a faulty one: the message names the file and the field.
//
//   const UpgradeContent* upgrades = Corvane::Content::SharedUpgradeContent(engine);
//   if (upgrades == nullptr) return;      // the error is logged
//   upgradeData.drillUpgradeConfig = upgrades->drillUpgradeConfigs[id];
//
// The offline income config's currentOfflineIncomeUpgradeIndex is left unset:
// whoever installs the offline income gives it its level asset.

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/json/JsonRecord.h"
#include "src/hangar/UpgradeContent.h"

namespace Corvane::Content {

/// The hangar folder under a content directory.
inline std::filesystem::path HangarContentDirectory(const std::filesystem::path& contentDir = DEEPBORE_CONTENT_DIR) {
  return contentDir / "hangar";
}

/// Loads every upgrade config of contentDir into engine's assets.
engine::JsonResult<UpgradeContent> LoadUpgradeContent(engine::Engine& engine,
                                                      const std::filesystem::path& contentDir = DEEPBORE_CONTENT_DIR);

/// engine's upgrade configs, loaded from contentDir on first use and kept as an
/// engine service; nullptr (the error is logged) while a file is faulty. The
/// message of the last failed load is in *error when error is set.
const UpgradeContent* SharedUpgradeContent(engine::Engine& engine,
                                           const std::filesystem::path& contentDir = DEEPBORE_CONTENT_DIR,
                                           std::string* error = nullptr);

}  // namespace Corvane::Content
