#pragma once
// Sprite: a named region of a texture with a size in world units (pixels per unit)
// and a pivot. Sprites are immutable values shared by renderers, animation clips
// and UI images (SpritePtr). The names are the game's own ("block_1", "mine_0").

#include "engine/math/Vector.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>

namespace engine {

struct RectInt {
  int x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const RectInt&) const = default;
};

struct Sprite {
  std::string name;
  TexturePtr texture;
  /// Region of the texture in pixels, y downwards from the top.
  RectInt rect;
  /// Texture pixels per world unit: a 16-pixel sprite at 16 is one unit wide.
  float pixelsPerUnit = 16.0f;
  /// Pivot in the sprite's own 0..1 space, (0, 0) bottom left, (0.5, 0.5) centre.
  Vector2 pivot{0.5f, 0.5f};

  /// Size in world units.
  Vector2 Size() const {
    return {static_cast<float>(rect.width) / pixelsPerUnit, static_cast<float>(rect.height) / pixelsPerUnit};
  }
};

using SpritePtr = std::shared_ptr<const Sprite>;

/// A sprite covering a whole texture.
inline SpritePtr MakeSprite(std::string name, TexturePtr texture, float pixelsPerUnit = 16.0f,
                            Vector2 pivot = {0.5f, 0.5f}) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::move(name);
  sprite->rect = {0, 0, texture ? texture->Width() : 0, texture ? texture->Height() : 0};
  sprite->texture = std::move(texture);
  sprite->pixelsPerUnit = pixelsPerUnit;
  sprite->pivot = pivot;
  return sprite;
}

}  // namespace engine
