#pragma once
// The service identifiers of a content directory (services/settings.json;
// README.md there explains them), read once per engine and kept as an engine
// service, so every service scene registered later shares them. For the game's
// boot, the tools and the tests.

#include "engine/core/Engine.h"
#include "src/services/ServiceSettings.h"

#include <filesystem>
#include <string>

namespace Corvane::Content {

/// engine's settings, loaded from contentDir on first use; nullptr (the error
/// logged, and in *error when set) while the file is faulty.
const ServiceSettings* SharedServiceSettings(engine::Engine& engine, std::string* error = nullptr,
                                             const std::filesystem::path& contentDir = DEEPBORE_CONTENT_DIR);

}  // namespace Corvane::Content
