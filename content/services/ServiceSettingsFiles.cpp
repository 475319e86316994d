/*
 * Loads the service settings on first use and returns a pointer into the copy the engine holds
 * from then on.
 */
#include "content/services/ServiceSettingsFiles.h"

#include "engine/log/Log.h"
#include "src/services/ServiceSettingsLoader.h"

namespace Corvane::Content {
namespace {

/// The loaded settings, kept as an engine service so they are read once.
struct LoadedServiceSettings {
  ServiceSettings settings;
};

}  // namespace

const ServiceSettings* SharedServiceSettings(engine::Engine& engine, std::string* error,
                                             const std::filesystem::path& contentDir) {
  // Once settings are stored, contentDir no longer matters.
  if (const auto* loaded = engine.FindService<LoadedServiceSettings>()) return &loaded->settings;
  auto read = ServiceSettingsLoader::Load(contentDir / "services" / ServiceSettingsLoader::SettingsFile);
  // A failed read stores nothing, so the next call tries the file again.
  if (!read) {
    if (error != nullptr) *error = read.Error();
    return nullptr;
  }
  return &engine.AddService<LoadedServiceSettings>(LoadedServiceSettings{*read}).settings;
}

}  // namespace Corvane::Content
