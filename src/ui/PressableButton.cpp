/*
 * Links a Button's clicks to the derived class's OnClicked and gives it the tools to judge and
 * show a press. Parts are held as weak references, so each use tests for null and a missing part
 * is skipped. OnEnable and OnDisable add and remove the click listener as a pair, with listener_
 * holding its id. The listener itself does not run the guard: a derived handler has to call
 * AcceptPress before acting.
 */
#include "src/ui/PressableButton.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "src/core/AudioPlayer.h"

namespace Corvane::UI {

void PressableButton::ValidateReferences(engine::ReferenceCheck& check) const {
  if (gameObject().GetComponent<engine::Button>() == nullptr) check.Fail("button", "is missing: the object carries no Button");
  if (gameObject().GetComponent<engine::Image>() == nullptr) check.Fail("image", "is missing: the object carries no Image");
}

// Looks up only the references that are empty, so it can run on every enable without replacing
// parts already found.
void PressableButton::FindParts() {
  engine::GameObject& object = gameObject();
  if (button_.Get() == nullptr) button_ = engine::Weak<engine::Button>(object.GetComponent<engine::Button>());
  if (image_.Get() == nullptr) image_ = engine::Weak<engine::Image>(object.GetComponent<engine::Image>());
  if (audioPlayer_.Get() == nullptr) audioPlayer_ = engine::Weak<AudioPlayer>(object.GetComponent<AudioPlayer>());
  if (text_.Get() == nullptr) {
    // Searches child by child, so a Label on the button's own object is not taken as the caption.
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
      if (auto* label = object.GetChild(i).GetComponentInChildren<engine::Label>(true)) {
        text_ = engine::Weak<engine::Label>(label);
        break;
      }
    }
  }
}

void PressableButton::Awake() { FindParts(); }

void PressableButton::OnEnable() {
  FindParts();
  // Zero means no listener is held. Without this test, a repeated enable would register a second
  // one and each click would run OnClicked twice.
  if (engine::Button* button = button_.Get(); button != nullptr && listener_ == 0) {
    listener_ = button->AddClickListener([this] { OnClicked(); });
  }
}

void PressableButton::OnDisable() {
  if (engine::Button* button = button_.Get(); button != nullptr && listener_ != 0) button->RemoveClickListener(listener_);
  // Cleared even when the Button is gone, so the next OnEnable can register on whichever Button it
  // finds then.
  listener_ = 0;
}

bool PressableButton::Shown() const {
  const engine::Image* image = image_.Get();
  return image != nullptr && image->IsLive();
}

bool PressableButton::Pressable() const {
  const engine::Button* button = button_.Get();
  if (button == nullptr || !button->Interactable() || !button->IsActiveAndEnabled()) return false;
  if (!Shown()) return false;
  const engine::Canvas* canvas = gameObject().GetComponentInParent<engine::Canvas>();
  // A button with no canvas above it passes this test.
  return canvas == nullptr || canvas->IsShown();
}

bool PressableButton::AcceptPress(std::string_view handler) const {
  if (Pressable()) return true;
  engine::log::Info("{0} on \"{1}\": pressed while hidden or not interactable; ignored", handler, gameObject().Name());
  return false;
}

void PressableButton::PlayClick() {
  if (AudioPlayer* player = audioPlayer_.Get()) player->Play();
}

// Also decides whether presses count, since Pressable requires Shown; the Button's interactable
// flag is left alone.
void PressableButton::SetImageShown(bool shown) {
  if (engine::Image* image = image_.Get()) image->SetEnabled(shown);
}

void PressableButton::SetImageAndTextShown(bool shown) {
  SetImageShown(shown);
  if (engine::Label* text = text_.Get()) text->SetEnabled(shown);
}

void PressableButton::SetInteractable(bool interactable) {
  if (engine::Button* button = button_.Get()) button->SetInteractable(interactable);
}

void PressableButton::Offer(bool offered) {
  SetImageAndTextShown(offered);
  SetInteractable(offered);
}

}  // namespace Corvane::UI
