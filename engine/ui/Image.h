#pragma once
// Image: a sprite (or a plain colour) drawn into its UiRect. A UiElement component
// owned by its GameObject; see UiElement for when it is drawn and hit-tested. It
// is a raycast target by default, so an image takes presses on its whole
// rectangle, transparent parts and a clear colour included (a full-screen clear
// image is the usual "swipe panel").
//
// What is drawn: the override sprite if one is set (a Button's pressed or
// disabled sprite), else the sprite, multiplied by Color and StateTint. Without a
// sprite the rectangle is filled with that colour. A fully transparent result
// draws nothing (it still takes presses).
//
// Types:
//  - Simple: the sprite stretched over the rectangle; with PreserveAspect it is
//    fitted inside it at its own aspect ratio, centred.
//  - Sliced: nine-slice. SliceBorder gives the sprite's corners in texels; the
//    corners are drawn at that many reference units (times BorderScale), the
//    edges stretch along one axis and the middle along both. Borders that do not
//    fit are shrunk in proportion. Without borders it draws like Simple. On a
//    canvas the picture is composed once per size in whole pixels (NineSlice, the
//    UiSystem's cache) and drawn as one image, tinted when drawn; drawn without
//    the cache, the nine pieces are copied one by one.
//  - Filled: only FillAmount (0..1) of the image is shown, cut along FillMethod
//    from FillOrigin: Horizontal from the left (Start) or the right (End),
//    Vertical from the bottom (Start) or the top (End). The sprite is cropped,
//    not squeezed: at 0.5 the left half of the picture shows in the left half of
//    the rectangle. A crop is rounded to whole texels (at least one while the
//    amount is above 0); the screen edge is exact. PreserveAspect fits the whole
//    image first, then cuts it. Hit testing uses the whole rectangle.
//
// Main thread only; setters may be called at any time, the next frame shows them.

#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiElement.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical };
/// Where a fill starts: the left or bottom edge (Start), the right or top (End).
enum class FillOrigin { Start, End };

/// Nine-slice borders in texels of the sprite.
struct SliceBorder {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  constexpr bool operator==(const SliceBorder&) const = default;
  constexpr bool IsZero() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
};

class Image : public UiElement {
 public:
  Image() : UiElement(true) {}

  /// The picture; null fills the rectangle with Color.
  const SpritePtr& Sprite() const { return sprite_; }
  void SetSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }
  /// Shown instead of Sprite while set (selectables' state sprites).
  const SpritePtr& OverrideSprite() const { return overrideSprite_; }
  void SetOverrideSprite(SpritePtr sprite) { overrideSprite_ = std::move(sprite); }
  /// The sprite actually drawn: the override if set, else Sprite.
  const SpritePtr& ActiveSprite() const { return overrideSprite_ ? overrideSprite_ : sprite_; }

  /// Multiplies the picture; white by default.
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }

  ImageType Type() const { return type_; }
  void SetType(ImageType type) { type_ = type; }
  /// Simple and Filled: keep the sprite's aspect ratio inside the rectangle.
  bool PreserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }

  // -- Filled ---------------------------------------------------------------------------
  FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  FillOrigin GetFillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(FillOrigin origin) { fillOrigin_ = origin; }
  /// The part shown, clamped to 0..1 (a NaN reads as 0). Default 1.
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);

  // -- Sliced ---------------------------------------------------------------------------
  SliceBorder GetSliceBorder() const { return border_; }
  void SetSliceBorder(SliceBorder border) { border_ = border; }
  /// Reference units per border texel. Default 1.
  float BorderScale() const { return borderScale_; }
  void SetBorderScale(float scale) { borderScale_ = scale; }

  void Draw(UiDrawContext& context, const UiFrame& frame) override;

 private:
  void DrawSliced(UiDrawContext& context, const engine::Sprite& sprite, const RectF& rect, float unitScale,
                  Color color) const;

  SpritePtr sprite_;
  SpritePtr overrideSprite_;
  Color color_ = Color::White();
  ImageType type_ = ImageType::Simple;
  bool preserveAspect_ = false;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  FillOrigin fillOrigin_ = FillOrigin::Start;
  float fillAmount_ = 1.0f;
  SliceBorder border_;
  float borderScale_ = 1.0f;
};

}  // namespace engine
