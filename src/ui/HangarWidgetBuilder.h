#pragma once
// Builders of the hangar's button objects, for the scenes that lay the hangar
// out. Each makes one object under parent, named after its component (so the
// scripts' `press NAME` finds it), carrying:
//   - a UiRect placed by WidgetPlace, an Image (the look's sprite) and an
//     engine::Button (the look's pressed and disabled sprites, a soft push);
//   - with a click clip: an AudioSource (not looping) and a Corvane::AudioPlayer
//     holding the clip, which the button component plays on each press;
//   - a child "Text" stretched over it with a centred, bold Label (the caption);
//   - the button component, whose authored fields (events, records) the caller
//     sets; it listens to the Button's clicks by itself, so nothing else is bound
//     to OnClick.
// The object is made under parent as it is: under an inactive parent (an
// installer that wakes everything at the end) the components wake with it.
// Main thread only.

#include "engine/audio/AudioClip.h"
#include "engine/math/Vector.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

#include <string_view>

namespace engine {
class GameObject;
}

class ResetGameButton;

namespace Corvane::UI {

class ButtonWithEvent;
class LaunchButton;
class OptionsButton;
class SoundToggleButton;
class UnlockButton;

/// How a button looks and sounds.
struct ButtonLook {
  engine::SpritePtr sprite;
  engine::SpritePtr pressedSprite;
  engine::SpritePtr disabledSprite;
  /// Nine-slice borders of the sprite (none: drawn stretched).
  engine::SliceBorder sliceBorder;
  float borderScale = 1.0f;
  /// The rectangle's scale while held.
  float pressedScale = 0.95f;
  /// Played on every accepted press (none: silent).
  engine::AudioClipPtr clickClip;
  float fontSize = 48.0f;
  engine::Color textColor = engine::Color::White();
};

/// Where a button sits on its parent, in reference units (UiRect::SetPinned).
struct WidgetPlace {
  engine::Vector2 anchor{0.5f, 0.5f};
  engine::Vector2 size{400.0f, 140.0f};
  engine::Vector2 position{0.0f, 0.0f};
};

/// The button object without a component: Image, Button, click sound, "Text".
engine::GameObject& MakeButtonObject(engine::GameObject& parent, std::string_view name, const WidgetPlace& place,
                                     const ButtonLook& look, std::string_view caption);

/// "LaunchButton".
LaunchButton& MakeLaunchButton(engine::GameObject& parent, const WidgetPlace& place, const ButtonLook& look,
                               std::string_view caption = "LAUNCH");
/// "UnlockButton"; its caption is the price, written by the component.
UnlockButton& MakeUnlockButton(engine::GameObject& parent, const WidgetPlace& place, const ButtonLook& look);
/// "OptionsButton".
OptionsButton& MakeOptionsButton(engine::GameObject& parent, const WidgetPlace& place, const ButtonLook& look,
                                 std::string_view caption = "");
/// "SoundToggleButton": its Image shows soundOn until the component's first frame.
SoundToggleButton& MakeSoundToggleButton(engine::GameObject& parent, const WidgetPlace& place, const ButtonLook& look,
                                         engine::SpritePtr soundOn, engine::SpritePtr soundOff);
/// A ButtonWithEvent on an object of the given name ("ResetConfirmButton",
/// "TutorialCloseButton", "ResumeButton", ...).
ButtonWithEvent& MakeButtonWithEvent(engine::GameObject& parent, std::string_view name, const WidgetPlace& place,
                                     const ButtonLook& look, std::string_view caption);
/// "ResetGameButton": the hangar's reset request; its Button's click calls
/// OnResetGameButtonPressed, and the click sound plays only while it is shown.
ResetGameButton& MakeResetGameButton(engine::GameObject& parent, const WidgetPlace& place, const ButtonLook& look,
                                     std::string_view caption = "RESET GAME");

}  // namespace Corvane::UI
