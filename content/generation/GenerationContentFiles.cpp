/*
 * Loads the level generator's data with its texture names resolved through a sprite library, and
 * keeps one successful result per engine as a service.
 */
#include "content/generation/GenerationContentFiles.h"

#include "content/art/SpriteLibrary.h"

#include <memory>

namespace Corvane::Content {

// The returned lookup holds library by reference, so the library must outlive it.
GenerationContentLoader::TextureLookup LibraryTextures(const SpriteLibrary& library) {
  return [&library](std::string_view name) -> engine::TexturePtr {
    return library.Contains(name) ? library.Texture(name) : nullptr;
  };
}

engine::JsonResult<GenerationContent> LoadGenerationContent(engine::Engine& engine,
                                                            const std::filesystem::path& contentDir) {
  const GenerationContentLoader loader(engine.assets());
  if (const SpriteLibrary* library = engine.FindService<SpriteLibrary>()) {
    return loader.LoadAll(GenerationContentDirectory(contentDir), LibraryTextures(*library));
  }
  // A named local, so that it lives until LoadAll has returned; the lookup only borrows it.
  const SpriteLibrary library = SpriteLibrary::Build();
  return loader.LoadAll(GenerationContentDirectory(contentDir), LibraryTextures(library));
}

const GenerationContent* SharedGenerationContent(engine::Engine& engine, std::string* error,
                                                 const std::filesystem::path& contentDir) {
  if (const GenerationContent* loaded = engine.FindService<GenerationContent>()) return loaded;
  auto content = LoadGenerationContent(engine, contentDir);
  // A failure stores nothing in the engine, so the next call reads the files again instead of
  // returning a remembered error.
  if (!content) {
    if (error != nullptr) *error = content.Error();
    return nullptr;
  }
  return &engine.AddService<GenerationContent>(std::move(*content));
}

}  // namespace Corvane::Content
