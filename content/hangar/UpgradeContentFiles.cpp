/*
 * Loads the upgrade configs once and shares them through an engine service, which is looked up
 * before any file is read.
 */
#include "content/hangar/UpgradeContentFiles.h"

#include "src/hangar/UpgradeContentLoader.h"

namespace Corvane::Content {

engine::JsonResult<UpgradeContent> LoadUpgradeContent(engine::Engine& engine, const std::filesystem::path& contentDir) {
  return UpgradeContentLoader(engine.assets()).LoadAll(HangarContentDirectory(contentDir));
}

const UpgradeContent* SharedUpgradeContent(engine::Engine& engine, const std::filesystem::path& contentDir,
                                           std::string* error) {
  if (const UpgradeContent* loaded = engine.FindService<UpgradeContent>()) return loaded;
  auto content = LoadUpgradeContent(engine, contentDir);
  if (!content) {
    // Only a failed load writes to error; on success the caller's string keeps its old text.
    if (error != nullptr) *error = content.Error();
    return nullptr;
  }
  // Reached only after a successful load, so the service never holds faulty content.
  return &engine.AddService<UpgradeContent>(std::move(*content));
}

}  // namespace Corvane::Content
