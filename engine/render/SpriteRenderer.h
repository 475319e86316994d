#pragma once
// SpriteRenderer: draws a sprite (or a material-filled rectangle) at its object's
// transform. A component; while enabled on an active object it is drawn every
// frame by the engine's Graphics service, in order of sortingOrder (lower first),
// ties in creation order.
//
// Materials:
//  - Sprite (default): the sprite, multiplied by color, flipped as asked, scaled
//    by the transform.
//  - ScrollingGround: a rectangle of Size() world units filled with the block's
//    "_MainTex" repeated vertically, shifted by "_VerticalOffset" texture heights
//    and multiplied by "_Tint" (and color).
//  - Background: a rectangle of Size() world units showing "_MainTex" stretched,
//    multiplied by "_Tint" (and color).

#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class MaterialKind { Sprite, ScrollingGround, Background };

class SpriteRenderer : public Component {
 public:
  SpritePtr Sprite() const { return sprite_; }
  void SetSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  bool FlipX() const { return flipX_; }
  void SetFlipX(bool flip) { flipX_ = flip; }
  bool FlipY() const { return flipY_; }
  void SetFlipY(bool flip) { flipY_ = flip; }

  MaterialKind Material() const { return material_; }
  void SetMaterial(MaterialKind material) { material_ = material; }
  /// World size of the rectangle drawn by the ScrollingGround and Background
  /// materials (before the transform's scale). Sprite material: the sprite's size.
  Vector2 Size() const;
  void SetSize(Vector2 size) { size_ = size; }

  /// Copies this renderer's property block into block.
  void GetPropertyBlock(MaterialPropertyBlock& block) const { block = properties_; }
  /// Replaces this renderer's property block.
  void SetPropertyBlock(const MaterialPropertyBlock& block) { properties_ = block; }
  const MaterialPropertyBlock& PropertyBlock() const { return properties_; }

  /// Axis-aligned world rectangle the renderer covers (min, max).
  void WorldBounds(Vector2& min, Vector2& max) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  SpritePtr sprite_;
  Color color_ = Color::White();
  int sortingOrder_ = 0;
  bool flipX_ = false;
  bool flipY_ = false;
  MaterialKind material_ = MaterialKind::Sprite;
  Vector2 size_{1.0f, 1.0f};
  MaterialPropertyBlock properties_;
};

}  // namespace engine
