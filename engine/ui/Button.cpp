/*
 * Keeps a button's state in three members, interactable_, pressPointer_ and over_, and turns it
 * into a look in one place, ApplyLook. The setters for look and state and the pointer handlers
 * change their member first and call ApplyLook after it, so the image and rectangle follow at
 * once. A release over the button ends in Click, which works on copies of its handlers.
 */
#include "engine/ui/Button.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

namespace engine {

void Button::SetInteractable(bool interactable) {
  if (interactable == interactable_) return;
  interactable_ = interactable;
  // Dropping the held finger here means its later release no longer matches pressPointer_ and so
  // cannot click, even if the button is interactable again by then.
  if (!interactable_) Release();
  ApplyLook();
}

Image* Button::TargetGraphic() const {
  // The flag decides, not the pointer: once an image has been named, whatever the weak reference
  // yields is returned, with no fall back to the object's own Image.
  if (targetGraphicSet_) return targetGraphic_.Get();
  return gameObject().GetComponent<Image>();
}

void Button::SetTargetGraphic(Image* image) {
  // The old target goes back to its own look before the new one takes over.
  if (Image* old = TargetGraphic(); old != nullptr && old != image) {
    old->SetStateTint(Color::White());
    old->SetOverrideSprite(nullptr);
  }
  targetGraphic_ = Weak<Image>(image);
  // Passing null clears the flag, which brings back the lookup on the button's own object.
  targetGraphicSet_ = image != nullptr;
  ApplyLook();
}

void Button::SetColors(ButtonColors colors) {
  colors_ = colors;
  ApplyLook();
}

void Button::SetPressedSprite(SpritePtr sprite) {
  pressedSprite_ = std::move(sprite);
  ApplyLook();
}

void Button::SetDisabledSprite(SpritePtr sprite) {
  disabledSprite_ = std::move(sprite);
  ApplyLook();
}

void Button::SetPressedScale(float scale) {
  pressedScale_ = scale;
  ApplyLook();
}

int Button::AddClickListener(std::function<void()> listener) {
  const int id = nextListenerId_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void Button::RemoveClickListener(int id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

bool Button::Click() {
  if (!interactable_ || !IsActiveAndEnabled() || gameObject().IsBeingDestroyed()) return false;
  // Copies: a handler may change the response, the listeners or the button.
  const Response response = onClick_;
  const auto listeners = listeners_;
  response.Invoke();
  for (const auto& [id, listener] : listeners) {
    // An empty std::function would throw when called, so it is skipped.
    if (listener) listener();
  }
  return true;
}

void Button::OnPointerDown(const UiPointerEvent& event) {
  if (!interactable_ || IsHeld()) return;
  pressPointer_ = event.pointerId;
  over_ = true;
  ApplyLook();
}

void Button::OnPointerMove(const UiPointerEvent& event) {
  // An empty optional compares unequal to any id, so moves without a press also stop here.
  if (pressPointer_ != event.pointerId || over_ == event.overTarget) return;
  over_ = event.overTarget;
  ApplyLook();
}

void Button::OnPointerUp(const UiPointerEvent& event) {
  if (pressPointer_ != event.pointerId) return;
  // Release clears over_, so the test below reads the event instead. Handlers run by Click then
  // already see IsHeld() as false.
  Release();
  ApplyLook();
  if (event.overTarget) Click();  // the last thing done: the click may do anything
}

void Button::OnPointerCancel(int pointerId) {
  if (pressPointer_ != pointerId) return;
  Release();
  ApplyLook();
}

void Button::OnEnable() { ApplyLook(); }

void Button::Start() { ApplyLook(); }

void Button::OnDisable() {
  Release();
  // A switched-off button shows its image as it is.
  if (Image* image = TargetGraphic()) {
    image->SetStateTint(Color::White());
    image->SetOverrideSprite(nullptr);
  }
  if (UiRect* rect = gameObject().GetComponent<UiRect>()) rect->SetEffectScale(1.0f);
}

void Button::Release() {
  pressPointer_.reset();
  over_ = false;
}

void Button::ApplyLook() {
  if (!Enabled()) return;  // OnDisable left the normal look
  // Disabled wins over pressed, and a held finger that has slid off the button gives Normal.
  const Look look = !interactable_ ? Look::Disabled : (IsPressed() ? Look::Pressed : Look::Normal);
  if (Image* image = TargetGraphic()) {
    switch (look) {
      case Look::Normal:
        image->SetStateTint(colors_.normal);
        image->SetOverrideSprite(nullptr);
        break;
      case Look::Pressed:
        image->SetStateTint(colors_.pressed);
        image->SetOverrideSprite(pressedSprite_);
        break;
      case Look::Disabled:
        image->SetStateTint(colors_.disabled);
        image->SetOverrideSprite(disabledSprite_);
        break;
    }
  }
  if (UiRect* rect = gameObject().GetComponent<UiRect>()) {
    rect->SetEffectScale(look == Look::Pressed ? pressedScale_ : 1.0f);
  }
}

}  // namespace engine
