#pragma once
// SpriteSet: the ordered collection the art code fills while the sprite library
// is built. Every sprite owns a whole texture of its own (named like the sprite),
// so a replacement PNG swaps exactly one picture. Kept in the order added, which
// is family by family, the order of the contact sheet.

#include "content/art/PixelCanvas.h"
#include "engine/render/Sprite.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Corvane::Content {

/// Texture pixels per world unit for everything in the level and the hangar: a
/// ground block is 16 x 16 pixels, one unit.
inline constexpr float kWorldPixelsPerUnit = 16.0f;
/// UI sprites are measured in UI units of one texture pixel each.
inline constexpr float kUiPixelsPerUnit = 1.0f;

class SpriteSet {
 public:
  /// Adds a sprite covering the canvas; a name added twice keeps the first.
  void Add(std::string name, const PixelCanvas& canvas, float pixelsPerUnit, engine::Vector2 pivot = {0.5f, 0.5f},
           engine::TextureWrap wrap = engine::TextureWrap::Clamp);
  /// Replaces the sprite of the same name; false when there is none.
  bool Replace(engine::SpritePtr sprite);

  /// The sprite of that name, or nullptr.
  engine::SpritePtr Find(std::string_view name) const;
  /// Every sprite in the order added.
  const std::vector<engine::SpritePtr>& All() const { return sprites_; }

 private:
  std::vector<engine::SpritePtr> sprites_;
  std::unordered_map<std::string, std::size_t> index_;
};

// The art families, one source file each; each adds its sprites to the set.
void AddBlockArt(SpriteSet& set);        // BlockArt.cpp
void AddDrillArt(SpriteSet& set);        // DrillArt.cpp
void AddLevelObjectArt(SpriteSet& set);  // LevelObjectArt.cpp: mine, minerals, zones, explosion
void AddBackgroundArt(SpriteSet& set);   // BackgroundArt.cpp: hangars and ground
void AddUiArt(SpriteSet& set);           // UiArt.cpp: icons, frames, joystick, meter, logo

}  // namespace Corvane::Content
