/*
 * Draws the game's sprites into one SpriteSet, lets PNG files take the place of drawn ones, and
 * answers lookups by name. Build adds the five art families before it applies overrides, because
 * an override is accepted only for a name already in the set and is measured against the drawn
 * sprite. Lookups after that only read the set, and a failed one logs an error and returns a null
 * pointer or an empty list.
 */
#include "content/art/SpriteLibrary.h"

#include "engine/image/PngFile.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <system_error>

namespace Corvane::Content {

SpriteLibrary SpriteLibrary::Build(const std::filesystem::path& overrideDir) {
  SpriteLibrary library;
  // The order of these calls is the order Names() reports, and a name used by two families keeps
  // the earlier picture.
  AddBlockArt(library.sprites_);
  AddDrillArt(library.sprites_);
  AddLevelObjectArt(library.sprites_);
  AddBackgroundArt(library.sprites_);
  AddUiArt(library.sprites_);
  if (!overrideDir.empty()) library.ApplyOverrides(overrideDir);
  return library;
}

namespace {
/// The widest and tallest replacement picture: 16 times the largest sprite.
constexpr int kMaxOverrideSide = 4096;
}  // namespace

void SpriteLibrary::ApplyOverrides(const std::filesystem::path& overrideDir) {
  std::error_code ec;
  if (!std::filesystem::is_directory(overrideDir, ec)) return;
  std::vector<std::filesystem::path> files;
  // If the directory can't be opened, ec takes the error and the iterator starts at its end, so no
  // file is tried.
  for (const auto& entry : std::filesystem::directory_iterator(overrideDir, ec)) {
    if (entry.path().extension() == ".png") files.push_back(entry.path());
  }
  // Directory order is up to the file system; sorted, the log reads the same every run.
  std::sort(files.begin(), files.end());
  for (const std::filesystem::path& file : files) {
    const std::string name = file.stem().string();
    const engine::SpritePtr drawn = sprites_.Find(name);
    if (!drawn) {
      engine::log::Info("Sprite override {0} ignored: there is no sprite named '{1}'", file.string(), name);
      continue;
    }
    std::string error;
    engine::TexturePtr texture = engine::LoadPng(file, &error, kMaxOverrideSide);
    if (!texture) {
      engine::log::Error("Sprite override for '{0}' not used, the drawn sprite stays: {1}", name, error);
      continue;
    }
    // A replacement is the drawn picture at a whole multiple of its size; anything
    // else would be stretched out of shape or off the pixel grid.
    const int drawnWidth = std::max(drawn->rect.width, 1), drawnHeight = std::max(drawn->rect.height, 1);
    // Integer division rounds down, and the products below catch the remainder. For a 16 x 16
    // sprite, 48 x 48 gives 3 and passes; 40 x 40 gives 2, but 2 * 16 is not 40; a width of 8
    // gives 0.
    const int scale = texture->Width() / drawnWidth;
    if (scale < 1 || texture->Width() != scale * drawnWidth || texture->Height() != scale * drawnHeight) {
      engine::log::Error(
          "Sprite override for '{0}' not used, the drawn sprite stays: {1} is {2}x{3} px; draw it at {4}x{5} px or "
          "a whole multiple of that",
          name, file.string(), texture->Width(), texture->Height(), drawnWidth, drawnHeight);
      continue;
    }
    // Carried over so that a ground texture set to repeat still repeats once replaced.
    texture->SetWrap(drawn->texture->Wrap());
    // Keep the world size: a picture drawn at twice the resolution gets twice the
    // pixels per unit.
    const float pixelsPerUnit = drawn->pixelsPerUnit * static_cast<float>(scale);
    // Read the size first: the texture is moved away below, and the log still needs it.
    const int width = texture->Width(), height = texture->Height();
    sprites_.Replace(engine::MakeSprite(name, std::move(texture), pixelsPerUnit, drawn->pivot));
    engine::log::Info("Sprite '{0}' replaced by {1} ({2}x{3} px)", name, file.string(), width, height);
  }
}

engine::SpritePtr SpriteLibrary::Get(std::string_view name) const {
  engine::SpritePtr sprite = sprites_.Find(name);
  if (!sprite) engine::log::Error("No sprite named '{0}'", name);
  return sprite;
}

std::vector<engine::SpritePtr> SpriteLibrary::Frames(std::string_view animation) const {
  std::vector<engine::SpritePtr> frames;
  for (int i = 0;; ++i) {
    // Find, not Get, since the search ends on a miss and Get would log an error each time. With
    // frames 0, 1 and 3 the gap ends the list after two.
    engine::SpritePtr frame = sprites_.Find(std::string(animation) + "_" + std::to_string(i));
    if (!frame) break;
    frames.push_back(std::move(frame));
  }
  if (frames.empty()) engine::log::Error("No frames for the animation '{0}' (no sprite '{0}_0')", animation);
  return frames;
}

engine::TexturePtr SpriteLibrary::Texture(std::string_view name) const {
  const engine::SpritePtr sprite = sprites_.Find(name);
  if (!sprite) {
    engine::log::Error("No texture named '{0}'", name);
    return nullptr;
  }
  return sprite->texture;
}

std::vector<std::string> SpriteLibrary::Names() const {
  std::vector<std::string> names;
  names.reserve(sprites_.All().size());
  for (const engine::SpritePtr& sprite : sprites_.All()) names.push_back(sprite->name);
  return names;
}

}  // namespace Corvane::Content
