/*
 * Boots the game in a chain of steps that ends at the first failure and returns false, without
 * removing what earlier steps added to the engine. The facilities come first because the
 * generation content takes its textures from the sprite library they install.
 */
#include "content/autoplay/HeadlessGame.h"

#include "content/boot/GameBoot.h"
#include "content/generation/GenerationContentFiles.h"
#include "content/hangar/DrillRosterFiles.h"
#include "content/mission/MissionContentFiles.h"
#include "content/services/ServiceSettingsFiles.h"
#include "engine/core/Engine.h"
#include "engine/services/ServicesConfig.h"

#include <fmt/format.h>

namespace Corvane::Autoplay {

bool BootHeadlessGame(engine::Engine& engine, const std::filesystem::path& store,
                      const std::filesystem::path& contentDir, std::string* error) {
  Content::BootOptions boot;
  boot.headless = true;
  boot.draw = false;
  boot.mute = true;
  // An engaged optional, even with default values, is what makes InstallFacilities add
  // OnlineServices; left empty, the engine would have none.
  boot.services = engine::ServicesConfig{};
  boot.dataDir = store;
  boot.contentDir = contentDir;
  if (!Content::InstallFacilities(engine, boot, error)) return false;
  if (!Content::AuthoredHangarSetup(engine, error, contentDir)) return false;
  if (Content::SharedMissionContent(engine, error, contentDir) == nullptr) return false;
  if (Content::SharedGenerationContent(engine, error, contentDir) == nullptr) return false;
  // Must precede RegisterScenes, which asks for these settings again without a directory or an
  // error string and carries on with defaults if it gets null.
  if (Content::SharedServiceSettings(engine, error, contentDir) == nullptr) return false;
  Content::RegisterScenes(engine);
  if (!engine.scenes().LoadScene(Content::kDefaultScene)) {
    *error = fmt::format("the scene \"{}\" could not be built", Content::kDefaultScene);
    return false;
  }
  return true;
}

}  // namespace Corvane::Autoplay
