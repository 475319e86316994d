#pragma once
// The level generator's data files (this folder: section.json, rules.json,
// biomes.json, ground_templates.json; README.md explains every field), loaded
// with the art library's textures. For the game's scenes, the review scenes, the
// designer's tool and the content tests.
//
//   std::string error;
//   const GenerationContent* content = Corvane::Content::SharedGenerationContent(engine, &error, contentDir);
//   if (content == nullptr) return;       // the error is logged, with file and field
//   picker.configs = content->biomes;
//
// The game (app/main.cpp, HeadlessGame) loads it from --content before the first
// scene, so a faulty file stops the start-up and every scene, asking without a
// directory, gets that same already-loaded content.

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/json/JsonRecord.h"
#include "src/generation/GenerationContent.h"
#include "src/generation/GenerationContentLoader.h"

namespace Corvane::Content {

class SpriteLibrary;

/// The folder of the generator's data files under a content directory.
inline std::filesystem::path GenerationContentDirectory(
    const std::filesystem::path& contentDir = DEEPBORE_CONTENT_DIR) {
  return contentDir / "generation";
}

/// Texture names resolved against library (unknown names give nullptr, which the
/// loader reports with the field).
GenerationContentLoader::TextureLookup LibraryTextures(const SpriteLibrary& library);

/// Loads every generation file of contentDir into engine's assets, taking the
/// textures from engine's SpriteLibrary service (an engine without one gets a
/// library built here, without overrides).
engine::JsonResult<GenerationContent> LoadGenerationContent(
    engine::Engine& engine, const std::filesystem::path& contentDir = DEEPBORE_CONTENT_DIR);

/// engine's generation content, loaded from contentDir on first use and kept as an
/// engine service, so every scene shares one set of assets (a later call returns
/// it whatever its contentDir); nullptr (the error logged, and in *error when set)
/// while a file is faulty.
const GenerationContent* SharedGenerationContent(engine::Engine& engine, std::string* error = nullptr,
                                                 const std::filesystem::path& contentDir = DEEPBORE_CONTENT_DIR);

}  // namespace Corvane::Content
