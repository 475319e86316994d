#pragma once
// UiElement: the base of everything a canvas draws and hit-tests: Image, Label and
// FloatingJoystick derive from it. A component owned by its GameObject; it is laid
// out by the UiRect on the same object (or takes its parent's rectangle when there
// is none) and shown while it is enabled on an active object of a shown canvas.
//
// The UiSystem calls Draw once per frame, from the Graphics overlay (after every
// sprite), in hierarchy order: parents before children, children in child order,
// the components of one object in the order they were added. Draw must only draw:
// it runs while the frame is being rendered, so it must not create, destroy,
// enable or disable anything.
//
// Hit testing: an element with RaycastTarget on is what a press lands on; the
// topmost one under the finger wins (later in draw order, or on a canvas of a
// higher sort order). The press then goes to the nearest pointer handler (a
// Button, a FloatingJoystick, a game component implementing IUiPointerHandler or
// IUiDragHandler) on the element's object or above it. A raycast target with no
// handler above it still takes the press, so a panel's background keeps presses
// from reaching whatever lies behind it. Images are raycast targets by default,
// labels are not.
//
// StateTint multiplies the element's colour; selectables use it for their looks
// (a Button greys its image while it is not interactable).

#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Graphics;
class NineSliceCache;

/// What an element draws with: the back end of the frame being drawn, the
/// Graphics service (fonts, text cache; null when the UI draws into a back end
/// of its own) and the composed nine-slice pictures (null: sliced images draw
/// their pieces one by one).
struct UiDrawContext {
  RenderBackend& backend;
  Graphics* graphics = nullptr;
  NineSliceCache* slices = nullptr;
};

/// Channel-by-channel product of two colours.
constexpr Color MultiplyColor(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

class UiElement : public Component {
 public:
  /// Whether presses land on this element (see the class comment).
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }

  /// Multiplies the element's own colour; white leaves it unchanged.
  Color StateTint() const { return stateTint_; }
  void SetStateTint(Color tint) { stateTint_ = tint; }

  /// True when this element, drawn in frame, covers point (logical pixels). The
  /// default is the whole rectangle, transparent parts included.
  virtual bool Contains(Vector2 point, const UiFrame& frame) const { return frame.Contains(point); }

  /// Draws the element into frame (see the class comment for when and what may
  /// be done here).
  virtual void Draw(UiDrawContext& context, const UiFrame& frame) = 0;

  /// Enabled, on an active object, and neither it nor its object marked by Destroy.
  bool IsLive() const { return IsActiveAndEnabled() && !gameObject().IsBeingDestroyed(); }

 protected:
  explicit UiElement(bool raycastTarget) : raycastTarget_(raycastTarget) {}

 private:
  bool raycastTarget_;
  Color stateTint_ = Color::White();
};

}  // namespace engine
