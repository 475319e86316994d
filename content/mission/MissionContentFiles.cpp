/*
 * Loads the mission's numbers and the data assets made from them, and keeps the pair as one engine
 * service. SharedMissionContent looks for that service first and falls back to LoadMissionContent,
 * so a failed load is tried again on the next call.
 */
#include "content/mission/MissionContentFiles.h"

#include "content/art/SpriteLibrary.h"
#include "content/hangar/DrillRosterFiles.h"
#include "src/mission/MissionContentLoader.h"

namespace Corvane::Content {

engine::JsonResult<LoadedMissionContent> LoadMissionContent(engine::Engine& engine, const std::filesystem::path& contentDir) {
  using Result = engine::JsonResult<LoadedMissionContent>;
  auto content = MissionContentLoader::Load(MissionContentDirectory(contentDir) / MissionContentLoader::ContentFile);
  if (!content) return Result::Failure(content.Error());
  const auto create = [&](const SpriteLibrary& library) {
    return CreateMissionDataAssets(*content, engine.assets(), LibrarySprites(library));
  };
  const SpriteLibrary* shared = engine.FindService<SpriteLibrary>();
  // A library built here is a temporary: it lives until create has returned and is then destroyed.
  auto assets = shared != nullptr ? create(*shared) : create(SpriteLibrary::Build());
  if (!assets) return Result::Failure(assets.Error());
  return Result::Success({*content, *assets});
}

const LoadedMissionContent* SharedMissionContent(engine::Engine& engine, std::string* error,
                                         const std::filesystem::path& contentDir) {
  // Once the service exists it is returned as it is: contentDir is ignored and error stays
  // untouched.
  if (const LoadedMissionContent* loaded = engine.FindService<LoadedMissionContent>()) return loaded;
  auto setup = LoadMissionContent(engine, contentDir);
  if (!setup) {
    if (error != nullptr) *error = setup.Error();
    return nullptr;
  }
  return &engine.AddService<LoadedMissionContent>(std::move(*setup));
}

}  // namespace Corvane::Content
