#pragma once
// FloatingJoystick: the on-screen stick for steering. A UiElement component owned
// by its GameObject, whose UiRect is the area that takes touches (the lower part
// of the mission screen, say); it is its own raycast target and pointer and drag
// handler.
//
// Use: a finger that goes down inside the area places the base there (it floats to
// the finger); while it is held the knob follows the finger, kept within the base
// radius, and the values say where the knob is. Releasing (or a cancel) hides the
// base and knob and puts the values back to 0. A second finger in the area while
// one holds the stick is ignored (and kept from the game).
//
// Values, from the knob's offset k (pixels, y up) and the base radius r (pixels):
//   raw = k / r, a point in the unit disc;
//   a raw length below DeadZone reads (0, 0);
//   otherwise each axis reads raw, or with snapping on for that axis its sign:
//   -1, 0 or 1, 0 while that axis's own raw part is within DeadZone.
// So with SnapHorizontal and the default dead zone of 0.1, a knob pushed a quarter
// of the radius to the right reads Horizontal() == 1, and one pushed straight up
// reads 0. Vertical is positive upwards.
//
// On and off: the component's enabled flag (or its object's active flag) switches
// it. While off it is not drawn, takes no touches (they reach what lies behind)
// and reads (0, 0); switching it off while held releases it. The game's joystick
// toggle does exactly this.
//
// Drawing: while held, the base (BaseSprite, or a plain disc drawn by code when
// none is set) of diameter 2 x BaseRadius, and over it the knob (KnobSprite or a
// disc) of diameter 2 x KnobRadius, each times its colour. Radii are in reference
// units, scaled like everything else on the canvas. Nothing is drawn while idle.

#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiDragHandler.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiPointerHandler.h"

#include <optional>

namespace engine {

class FloatingJoystick : public UiElement, public IUiPointerHandler, public IUiDragHandler {
 public:
  FloatingJoystick() : UiElement(true) {}

  // -- Values -------------------------------------------------------------------------
  /// -1 (left) .. 1 (right); 0 when idle or off.
  float Horizontal() const { return value_.x; }
  /// -1 (down) .. 1 (up); 0 when idle or off.
  float Vertical() const { return value_.y; }
  Vector2 Direction() const { return value_; }
  /// A finger holds the stick.
  bool IsHeld() const { return pointer_.has_value(); }
  /// Where the base and the knob are on screen (logical pixels), while held.
  Vector2 BasePosition() const { return base_; }
  Vector2 KnobPosition() const { return base_ + knob_; }

  // -- Settings -------------------------------------------------------------------------
  /// Radius of the base in reference units: how far the knob can go. Default 140.
  float BaseRadius() const { return baseRadius_; }
  void SetBaseRadius(float radius) { baseRadius_ = radius; }
  /// Radius of the knob in reference units. Default 60.
  float KnobRadius() const { return knobRadius_; }
  void SetKnobRadius(float radius) { knobRadius_ = radius; }
  /// Fraction of the base radius that reads as no input (see the class comment).
  float DeadZone() const { return deadZone_; }
  void SetDeadZone(float deadZone) { deadZone_ = deadZone; }
  /// Snap an axis to -1, 0 or 1.
  bool SnapHorizontal() const { return snapHorizontal_; }
  void SetSnapHorizontal(bool snap) { snapHorizontal_ = snap; }
  bool SnapVertical() const { return snapVertical_; }
  void SetSnapVertical(bool snap) { snapVertical_ = snap; }

  /// Pictures of the base and the knob; null draws a disc.
  const SpritePtr& BaseSprite() const { return baseSprite_; }
  void SetBaseSprite(SpritePtr sprite) { baseSprite_ = std::move(sprite); }
  const SpritePtr& KnobSprite() const { return knobSprite_; }
  void SetKnobSprite(SpritePtr sprite) { knobSprite_ = std::move(sprite); }
  Color BaseColor() const { return baseColor_; }
  void SetBaseColor(Color color) { baseColor_ = color; }
  Color KnobColor() const { return knobColor_; }
  void SetKnobColor(Color color) { knobColor_ = color; }

  void Draw(UiDrawContext& context, const UiFrame& frame) override;

  // -- IUiPointerHandler / IUiDragHandler -------------------------------------------------
  void OnPointerDown(const UiPointerEvent& event) override;
  void OnPointerMove(const UiPointerEvent& event) override;
  void OnPointerUp(const UiPointerEvent& event) override;
  void OnPointerCancel(int pointerId) override;
  void OnBeginDrag(const UiDragEvent& event) override;
  void OnDrag(const UiDragEvent& event) override;
  void OnEndDrag(const UiDragEvent& event) override;

 protected:
  void OnDisable() override;

 private:
  void Follow(int pointerId, Vector2 position);
  void Release();

  float baseRadius_ = 140.0f;
  float knobRadius_ = 60.0f;
  float deadZone_ = 0.1f;
  bool snapHorizontal_ = false;
  bool snapVertical_ = false;
  SpritePtr baseSprite_;
  SpritePtr knobSprite_;
  Color baseColor_{1.0f, 1.0f, 1.0f, 0.35f};
  Color knobColor_{1.0f, 1.0f, 1.0f, 0.85f};

  std::optional<int> pointer_;
  Vector2 base_;           // screen pixels
  Vector2 knob_;           // offset from the base, screen pixels (y down)
  float radiusPixels_ = 0.0f;  // the base radius at the press
  Vector2 value_;
};

}  // namespace engine
