#pragma once
// UiRect: where a piece of the interface sits on the screen. A component owned by
// its GameObject; every object of a canvas's tree may carry one. The rectangle is
// worked out from the parent object's rectangle each time it is needed (drawing,
// hit testing, ScreenFrame), so moving or resizing a parent moves its children at
// once and nothing has to be refreshed.
//
// The model is the familiar anchored rectangle:
//  - anchorMin / anchorMax: two points in the parent's rectangle, 0..1 on each
//    axis, that the child's edges hang from. Equal anchors pin the child to one
//    point of the parent; anchors (0,0)..(1,1) stretch it with the parent.
//  - sizeDelta: the size in reference units added to the anchors' span (with
//    equal anchors it simply is the size).
//  - pivot: the point of the child, 0..1 of its own size, that anchoredPosition
//    places and that Scale shrinks towards.
//  - anchoredPosition: the pivot's offset, in reference units, from the point of
//    the anchor box that lies at the pivot's fraction.
// Anchors, pivot and anchoredPosition use y up, as sprite pivots and the world do:
// (0, 0) is the bottom-left corner, a positive y moves up. The rectangle that comes
// out (UiFrame::rect) is in logical screen pixels with y down, like every screen
// position in the engine (pointer positions, RenderBackend).
//
// Reference units are the canvas's reference resolution (1080 x 1920): the canvas
// turns them into logical pixels with its scale factor (0.5 on the 540 x 960 view),
// so a button authored 400 units wide is 200 pixels wide on screen.
//
// The root of every tree is its canvas: a root canvas's object covers the whole
// view and its own UiRect, if any, is ignored. An object without a UiRect takes
// its parent's rectangle unchanged. The UiRect's enabled flag does not matter:
// layout always applies.
//
// Scale and EffectScale shrink or grow the rectangle about the pivot, and with it
// everything below (children, label text). Scale is the authored one; EffectScale
// belongs to widgets (a Button's press feedback) so the two never fight.

#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class GameObject;

/// A laid-out rectangle and the size of one reference unit inside it.
struct UiFrame {
  /// Logical screen pixels, y down.
  RectF rect;
  /// Logical pixels per reference unit here: the canvas scale factor times every
  /// Scale and EffectScale on the way down.
  float scale = 1.0f;

  /// True when point lies inside rect (left and top edges inclusive, right and
  /// bottom exclusive, so two touching rectangles never both contain a point).
  bool Contains(Vector2 point) const {
    return point.x >= rect.x && point.x < rect.x + rect.width && point.y >= rect.y && point.y < rect.y + rect.height;
  }
  /// The centre of rect.
  Vector2 Center() const { return {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f}; }
};

class UiRect : public Component {
 public:
  /// Anchors in the parent's rectangle, 0..1, y up. Default: both at the centre.
  Vector2 AnchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 anchor) { anchorMin_ = anchor; }
  Vector2 AnchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 anchor) { anchorMax_ = anchor; }
  void SetAnchors(Vector2 min, Vector2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
  }

  /// The rectangle's own reference point, 0..1 of its size, y up. Default: centre.
  Vector2 Pivot() const { return pivot_; }
  void SetPivot(Vector2 pivot) { pivot_ = pivot; }

  /// The pivot's offset from its anchor point, in reference units, y up.
  Vector2 AnchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(Vector2 position) { anchoredPosition_ = position; }

  /// Reference units added to the anchors' span; the size itself when the anchors
  /// coincide. Default 100 x 100.
  Vector2 SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 size) { sizeDelta_ = size; }

  /// Authored uniform scale about the pivot, applied to children too. Default 1.
  float Scale() const { return scale_; }
  void SetScale(float scale) { scale_ = scale; }
  /// Scale set by widgets for feedback (pressed buttons); multiplies Scale.
  float EffectScale() const { return effectScale_; }
  void SetEffectScale(float scale) { effectScale_ = scale; }

  /// Fills the parent: anchors (0,0)..(1,1), no size delta, no offset.
  void SetStretch();
  /// Anchors and pivot at one point of the parent (0..1, y up), a fixed size and
  /// an offset: the common "pinned widget" setup in one call.
  void SetPinned(Vector2 anchorAndPivot, Vector2 size, Vector2 position = {});

  /// This rectangle laid out inside parent. Pure arithmetic; a negative size
  /// comes out as zero.
  UiFrame Layout(const UiFrame& parent) const;

  /// The rectangle on screen now, worked out through the parents up to the canvas.
  RectF ScreenRect() const;
  UiFrame ScreenFrame() const;

 private:
  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_{};
  Vector2 sizeDelta_{100.0f, 100.0f};
  float scale_ = 1.0f;
  float effectScale_ = 1.0f;
};

/// The frame of any object of a canvas tree, worked out through its parents: the
/// nearest root canvas above it is the whole view; objects without a UiRect pass
/// their parent's frame on. An object under no canvas gets the whole view at the
/// default reference resolution's scale.
UiFrame ScreenFrameOf(const GameObject& object);

}  // namespace engine
