#pragma once
// SpriteRenderer: draws a sprite (or a material-filled rectangle) at its object's
// transform. A component owned by its GameObject; while enabled on an active
// object it is registered with the engine's Graphics service (OnEnable adds it,
// OnDisable removes it; without a service nothing happens) and drawn every frame
// at the frame's end, after every LateUpdate.
//
// Draw order: sortingOrder ascending (lower first, so higher orders are drawn on
// top); ties by registration order, i.e. the renderer enabled first is drawn
// first. Disabling and enabling a renderer again moves it to the end of its
// order's group. Renderers on objects marked for destruction are not drawn.
//
// Placement: the transform's world position is where the sprite's pivot goes
// (for the rectangle materials: the rectangle's centre); its lossy scale scales
// the size (a negative scale mirrors, like a flip); its z rotation turns the
// picture about that point.
//
// Materials:
//  - Sprite (default): the sprite, multiplied by color, flipped as asked. The
//    flips mirror about the pivot, as a negative scale would. The property block
//    is not used.
//  - ScrollingGround: a rectangle of Size() world units (times the scale) filled
//    with the block's "_MainTex" repeated "_Tiling" times across the width (1
//    when unset: stretched to the width) and vertically at the texture's aspect
//    ratio, shifted by "_VerticalOffset"
//    texture heights (an offset of 0.25 moves the pattern down by a quarter of
//    one repetition; any offset works, it wraps), multiplied by "_Tint" and color.
//  - Background: a rectangle of Size() world units (times the scale) showing
//    "_MainTex" stretched over it, multiplied by "_Tint" and color.
//  Without "_MainTex" the rectangle materials draw nothing; they ignore the flips.
//
// Animation sets Sprite each frame (SetSprite); that is all it takes.

#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class MaterialKind { Sprite, ScrollingGround, Background };

class SpriteRenderer : public Component {
 public:
  /// The sprite drawn by the Sprite material (null draws nothing).
  SpritePtr Sprite() const { return sprite_; }
  void SetSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }
  /// Multiplies every pixel drawn (colour and alpha); white by default.
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  /// Lower orders are drawn first (underneath).
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  /// Mirror the sprite left-right / top-bottom about its pivot.
  bool FlipX() const { return flipX_; }
  void SetFlipX(bool flip) { flipX_ = flip; }
  bool FlipY() const { return flipY_; }
  void SetFlipY(bool flip) { flipY_ = flip; }

  MaterialKind Material() const { return material_; }
  void SetMaterial(MaterialKind material) { material_ = material; }
  /// World size of the rectangle drawn by the ScrollingGround and Background
  /// materials (before the transform's scale). Sprite material: the sprite's size
  /// (zero without a sprite).
  Vector2 Size() const;
  /// The size the rectangle materials use (Size() reports it for them).
  void SetSize(Vector2 size) { size_ = size; }

  /// Copies this renderer's property block into block.
  void GetPropertyBlock(MaterialPropertyBlock& block) const { block = properties_; }
  /// Replaces this renderer's property block.
  void SetPropertyBlock(const MaterialPropertyBlock& block) { properties_ = block; }
  const MaterialPropertyBlock& PropertyBlock() const { return properties_; }

  /// Axis-aligned world rectangle the renderer covers (min, max): the scaled size
  /// placed by the pivot (rectangle materials: centred), turned by the rotation.
  void WorldBounds(Vector2& min, Vector2& max) const;
  /// The pivot actually used, in the picture's 0..1 space (bottom-left origin):
  /// the sprite's pivot mirrored by flips and negative scales; the centre for the
  /// rectangle materials.
  Vector2 EffectivePivot() const;

 protected:
  /// Registers with Graphics. Subclasses that override must call this.
  void OnEnable() override;
  /// Unregisters from Graphics. Subclasses that override must call this.
  void OnDisable() override;

 private:
  friend class Graphics;
  // Where the renderer stood at the end of the last two simulation steps, for
  // drawing between them (Graphics::NoteStep); kept by Graphics while registered.
  struct StepPoses {
    Vector2 previous;
    Vector2 latest;
    float previousScroll = 0.0f;  // ScrollingGround's "_VerticalOffset"
    float latestScroll = 0.0f;
    std::uint64_t version = 0;  // the transform's Version() when latest was read
    bool fresh = true;          // registered since the last step: nothing to draw between
  };
  StepPoses steps_;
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
