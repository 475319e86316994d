#pragma once
// SpriteLibrary: every picture the game shows, drawn by code once at start and
// then shared. Building is deterministic (fixed seeds, no clock), so every run
// shows the same pixels; it takes a few milliseconds.
//
// An artist can replace any sprite by dropping a PNG named after it into the
// override directory (content/sprites/, see its README): "block_1.png" replaces
// "block_1". The replacement keeps the sprite's pivot and world size.
//
//   auto library = Corvane::Content::SpriteLibrary::Build(DEEPBORE_CONTENT_DIR "/sprites");
//   renderer.SetSprite(library.Get("mine_0"));
//   clip.frames = library.Frames("drill_1_bit");   // drill_1_bit_0 .. drill_1_bit_3
//
// Scale: world sprites have 16 texture pixels per unit (a ground block is 16 x 16
// pixels, one unit); UI sprites have 1 pixel per UI unit.

#include "content/art/SpriteSet.h"
#include "engine/render/Sprite.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Content {

class SpriteLibrary {
 public:
  /// Draws every sprite, then applies the PNGs found in overrideDir (an empty
  /// path or a missing directory means none). Each replacement logs an info
  /// line; a PNG that cannot be read logs an error naming it and the drawn
  /// sprite stays.
  static SpriteLibrary Build(const std::filesystem::path& overrideDir = {});

  /// The sprite of that name; nullptr and one logged error when there is none.
  engine::SpritePtr Get(std::string_view name) const;
  /// The frames of an animation in order: "<animation>_0", "<animation>_1", ...
  /// up to the first missing index. Empty and one logged error when there is no
  /// frame 0.
  std::vector<engine::SpritePtr> Frames(std::string_view animation) const;
  /// The whole texture of a sprite, for materials that take a texture (hangar
  /// backgrounds, scrolling ground); nullptr and one logged error when unknown.
  /// Ground textures are set to repeat.
  engine::TexturePtr Texture(std::string_view name) const;
  /// True when a sprite of that name exists (logs nothing).
  bool Contains(std::string_view name) const { return sprites_.Find(name) != nullptr; }
  /// Every sprite name, family by family (blocks, drills, level objects,
  /// backgrounds and ground, UI).
  std::vector<std::string> Names() const;

 private:
  SpriteLibrary() = default;
  void ApplyOverrides(const std::filesystem::path& overrideDir);

  SpriteSet sprites_;
};

}  // namespace Corvane::Content
