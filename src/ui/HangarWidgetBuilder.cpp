/*
 * Assembles button objects under a given parent. MakeButtonObject creates the shared parts (rect,
 * image, Button, optional click sound and caption), and the other builders add their own component
 * to its result. The reset button is the exception: its click listener is wired here as well, with
 * its own checks on whether the button is shown.
 */
#include "src/ui/HangarWidgetBuilder.h"

#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/Weak.h"
#include "engine/object/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "src/core/AudioPlayer.h"
#include "src/hangar/ResetGameButton.h"
#include "src/ui/ButtonWithEvent.h"
#include "src/ui/LaunchButton.h"
#include "src/ui/OptionsButton.h"
#include "src/ui/SoundToggleButton.h"
#include "src/ui/UnlockButton.h"

#include <string>

namespace Corvane::UI {

engine::GameObject& MakeButtonObject(engine::GameObject& parent, std::string_view name, const WidgetPlace& place,
                                     const ButtonLook& look, std::string_view caption) {
  engine::World& world = parent.world();
  engine::GameObject& object = world.CreateObject(std::string(name), &parent);
  object.AddComponent<engine::UiRect>().SetPinned(place.anchor, place.size, place.position);
  auto& image = object.AddComponent<engine::Image>();
  image.SetSprite(look.sprite);
  // A zero border leaves the image's type as it was created, and borderScale is then not used.
  if (!look.sliceBorder.IsZero()) {
    image.SetType(engine::ImageType::Sliced);
    image.SetSliceBorder(look.sliceBorder);
    image.SetBorderScale(look.borderScale);
  }
  auto& button = object.AddComponent<engine::Button>();
  button.SetPressedSprite(look.pressedSprite);
  button.SetDisabledSprite(look.disabledSprite);
  button.SetPressedScale(look.pressedScale);
  // Without a clip the object gets neither audio component, so code that looks for an AudioPlayer
  // on it must accept null, as MakeResetGameButton does, or add one, as AddUpgradeButtonParts
  // does.
  if (look.clickClip != nullptr) {
    object.AddComponent<engine::AudioSource>().SetClip(look.clickClip);
    object.AddComponent<AudioPlayer>();
  }
  // The caption is a child stretched over the whole button, so centring it in its own rect centres
  // it on the button. It is created for an empty caption too.
  engine::GameObject& textObject = world.CreateObject("Text", &object);
  textObject.AddComponent<engine::UiRect>().SetStretch();
  auto& text = textObject.AddComponent<engine::Label>();
  text.SetText(caption);
  text.SetFontSize(look.fontSize);
  text.SetBold(true);
  text.SetColor(look.textColor);
  text.SetAlignment(engine::TextAlign::Center);
  text.SetVerticalAlignment(engine::TextVerticalAlign::Middle);
  return object;
}

LaunchButton& MakeLaunchButton(engine::GameObject& parent, const WidgetPlace& place, const ButtonLook& look,
                               std::string_view caption) {
  return MakeButtonObject(parent, "LaunchButton", place, look, caption).AddComponent<LaunchButton>();
}

UnlockButton& MakeUnlockButton(engine::GameObject& parent, const WidgetPlace& place, const ButtonLook& look) {
  // The caption starts empty, but its "Text" child exists and can be filled later.
  return MakeButtonObject(parent, "UnlockButton", place, look, "").AddComponent<UnlockButton>();
}

OptionsButton& MakeOptionsButton(engine::GameObject& parent, const WidgetPlace& place, const ButtonLook& look,
                                 std::string_view caption) {
  return MakeButtonObject(parent, "OptionsButton", place, look, caption).AddComponent<OptionsButton>();
}

SoundToggleButton& MakeSoundToggleButton(engine::GameObject& parent, const WidgetPlace& place, const ButtonLook& look,
                                         engine::SpritePtr soundOn, engine::SpritePtr soundOff) {
  // The look is copied so that the icon can replace its sprite while the pressed and disabled
  // sprites, scales and click clip stay as given. soundOn is copied here and moved only below,
  // because the toggle needs it as well.
  ButtonLook iconLook = look;
  iconLook.sprite = soundOn;
  engine::GameObject& object = MakeButtonObject(parent, "SoundToggleButton", place, iconLook, "");
  auto& toggle = object.AddComponent<SoundToggleButton>();
  toggle.soundOnSprite = std::move(soundOn);
  toggle.soundOffSprite = std::move(soundOff);
  return toggle;
}

ButtonWithEvent& MakeButtonWithEvent(engine::GameObject& parent, std::string_view name, const WidgetPlace& place,
                                     const ButtonLook& look, std::string_view caption) {
  return MakeButtonObject(parent, name, place, look, caption).AddComponent<ButtonWithEvent>();
}

ResetGameButton& MakeResetGameButton(engine::GameObject& parent, const WidgetPlace& place, const ButtonLook& look,
                                     std::string_view caption) {
  engine::GameObject& object = MakeButtonObject(parent, "ResetGameButton", place, look, caption);
  auto& reset = object.AddComponent<ResetGameButton>();
  // The listener is stored in the Button and can be called after the component or the player is
  // gone, so it captures weak handles instead of references. The click handle is empty when the
  // look has no clip.
  engine::Weak<ResetGameButton> handle(&reset);
  engine::Weak<AudioPlayer> click(object.GetComponent<AudioPlayer>());
  object.GetComponent<engine::Button>()->AddClickListener([handle, click] {
    ResetGameButton* button = handle.Get();
    // These checks come before the sound, so a press on a hidden button neither clicks nor resets.
    if (button == nullptr || !button->Shown()) return;
    const auto* canvas = button->gameObject().GetComponentInParent<engine::Canvas>();
    // Tests the canvas found by the parent search; a button with no canvas there passes.
    if (canvas != nullptr && !canvas->IsShown()) return;
    // The sound is optional: with no player the reset still goes ahead.
    if (AudioPlayer* player = click.Get()) player->Play();
    button->OnResetGameButtonPressed();
  });
  return reset;
}

}  // namespace Corvane::UI
