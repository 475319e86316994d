#pragma once
// PressableButton: the shared half of the hangar's buttons (LaunchButton,
// UnlockButton, OptionsButton, SoundToggleButton, ButtonWithEvent). It sits on
// the button's object beside the engine::Button, the Image that shows it and,
// for a click sound, an AudioSource with a Corvane::AudioPlayer.
//
// Found on creation (Awake, looked up again when enabled if still missing): the
// Button, the Image on the object, the first Label among its children and the
// AudioPlayer. While this component is enabled it listens to the Button's
// clicks, so a builder binds nothing by hand.
//
// The guard. A click reaches OnPressed (the derived class's click handler) only
// when the button can be seen and pressed: the Button interactable and enabled
// on an active object, its Image enabled (a hidden widget is one whose image is
// off, and the Button alone does not check that: the controller's confirm or
// Return presses the focused Button whatever its image shows), and every canvas
// above it shown. The same guard runs when the click handler is called directly
// (a script's press, a stale focus), so a hidden or greyed-out button never
// fires by any input path. A refused press logs one information line.
//
// Main thread only.

#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"
#include "engine/object/Weak.h"

#include <string_view>

namespace engine {
class Button;
class Image;
class Label;
}  // namespace engine

namespace Corvane {
class AudioPlayer;
}

namespace Corvane::UI {

class PressableButton : public engine::Component {
 public:
  /// Requires a Button and an Image on the object.
  void ValidateReferences(engine::ReferenceCheck& check) const override;

  /// The guard above: whether a press now would count.
  bool Pressable() const;
  /// True while the Image is enabled on an active object.
  bool Shown() const;

  engine::Button* GetButton() const { return button_.Get(); }
  engine::Image* GetImage() const { return image_.Get(); }
  /// The first Label among the object's children (null when there is none).
  engine::Label* GetText() const { return text_.Get(); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  /// Runs the guard for the named click handler; false (logged) when refused.
  bool AcceptPress(std::string_view handler) const;
  /// Plays the click sound, if the object has an AudioPlayer.
  void PlayClick();
  /// Enables or disables the Image (and so shows or hides the button).
  void SetImageShown(bool shown);
  /// Enables or disables the Image and the label together.
  void SetImageAndTextShown(bool shown);
  void SetInteractable(bool interactable);
  /// Shows the image and label and makes the button interactable, or hides it
  /// and makes it not interactable.
  void Offer(bool offered);

  /// The click handler of the derived button, run on every click of the Button.
  virtual void OnClicked() = 0;

 private:
  void FindParts();

  engine::Weak<engine::Button> button_;
  engine::Weak<engine::Image> image_;
  engine::Weak<engine::Label> text_;
  engine::Weak<AudioPlayer> audioPlayer_;
  int listener_ = 0;
};

}  // namespace Corvane::UI
