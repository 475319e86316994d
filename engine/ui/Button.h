#pragma once
// Button: makes the object it sits on clickable. A component owned by its
// GameObject, next to the Image that shows it (its target graphic: the Image on
// the same object unless SetTargetGraphic names another). The Image is what takes
// the press (a raycast target), so a button whose image is disabled is hidden and
// cannot be pressed; the button itself draws nothing.
//
// Clicks: a press that starts on the button and is released over it (the topmost
// thing under the finger at release still leads to this button) clicks, once, on
// the release. A release elsewhere, a cancelled press (focus lost, a swipe taken
// by a drag handler) and a press while not interactable do nothing. On a click the
// OnClick response runs first, then the listeners added with AddClickListener, in
// the order added. Only one finger presses a button at a time; others are
// ignored (and still kept from what lies behind).
//
// Inside a click handler anything goes: disable the button's canvas, deactivate
// or destroy the button's own object (it is freed at the end of the frame), set
// the button's interactable flag, replace its response or listeners (the click in
// progress runs the ones it started with). The button touches nothing of itself
// after its handlers have run.
//
// Looks, applied to the target graphic at once whenever the state changes:
//  - normal: Colors().normal as its StateTint, its own sprite;
//  - pressed (held and over the button): Colors().pressed, PressedSprite() if set,
//    and PressedScale() as the object's UiRect effect scale (1 = no change);
//  - disabled (not interactable): Colors().disabled, DisabledSprite() if set. The
//    default disabled look greys the image and makes it half transparent.
// A disabled Button component looks normal and ignores presses (the press goes on
// to a handler above it, if any).
//
// Interactable is the game's purchase guard: buttons whose price cannot be paid
// are switched off with SetInteractable(false).

#include "engine/event/Response.h"
#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/object/Weak.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiPointerHandler.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

class Image;

/// The state tints of a button's target graphic.
struct ButtonColors {
  Color normal = Color::White();
  Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabled{0.6f, 0.6f, 0.6f, 0.5f};
};

class Button : public Component, public IUiPointerHandler {
 public:
  /// Whether presses click. Changes the look at once.
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable);

  /// The Image whose look follows the state: the one named here, else the first
  /// Image on the button's object (null when there is none).
  Image* TargetGraphic() const;
  void SetTargetGraphic(Image* image);

  const ButtonColors& Colors() const { return colors_; }
  void SetColors(ButtonColors colors);
  /// Sprites shown in the pressed and disabled states (null: the image's own).
  const SpritePtr& PressedSprite() const { return pressedSprite_; }
  void SetPressedSprite(SpritePtr sprite);
  const SpritePtr& DisabledSprite() const { return disabledSprite_; }
  void SetDisabledSprite(SpritePtr sprite);
  /// Scale of the button's rectangle while pressed (1 = none; 0.95 is a soft push).
  float PressedScale() const { return pressedScale_; }
  void SetPressedScale(float scale);

  /// The authored calls run on every click, before the listeners.
  Response& OnClick() { return onClick_; }
  const Response& OnClick() const { return onClick_; }
  void SetOnClick(Response response) { onClick_ = std::move(response); }
  /// Adds a callback run on every click; returns an id for RemoveClickListener.
  int AddClickListener(std::function<void()> listener);
  void RemoveClickListener(int id);

  /// Runs the click handlers as a release over the button would, if the button is
  /// interactable and enabled on an active object. Returns whether it clicked.
  bool Click();

  /// Held by a finger (over the button or not).
  bool IsHeld() const { return pressPointer_.has_value(); }
  /// Held and over the button: showing the pressed look.
  bool IsPressed() const { return IsHeld() && over_; }

  // -- IUiPointerHandler ---------------------------------------------------------------
  void OnPointerDown(const UiPointerEvent& event) override;
  void OnPointerMove(const UiPointerEvent& event) override;
  void OnPointerUp(const UiPointerEvent& event) override;
  void OnPointerCancel(int pointerId) override;

 protected:
  void OnEnable() override;
  /// Applies the look once more, for an Image added after the button.
  void Start() override;
  void OnDisable() override;

 private:
  enum class Look { Normal, Pressed, Disabled };
  void ApplyLook();
  void Release();

  bool interactable_ = true;
  Weak<Image> targetGraphic_;
  bool targetGraphicSet_ = false;
  ButtonColors colors_;
  SpritePtr pressedSprite_;
  SpritePtr disabledSprite_;
  float pressedScale_ = 1.0f;
  Response onClick_;
  std::vector<std::pair<int, std::function<void()>>> listeners_;
  int nextListenerId_ = 1;
  std::optional<int> pressPointer_;
  bool over_ = false;
};

}  // namespace engine
