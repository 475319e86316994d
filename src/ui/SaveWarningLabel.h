#pragma once
// SaveWarningLabel: tells the player on screen that progress is not reaching the
// disk. It sits on a label's object (the Label there is found on creation) and,
// every frame, shows that label while the engine's preference store reports
// failing saves (PreferenceStore::SavesFailing) and hides it once a save
// succeeds again. The text is the label's own ("Progress is not being saved");
// this only switches the label, so a frame makes no heap call.
//
// Built by the main scene (content/scenes/MainSceneUi.h) on a canvas above the
// hangar's and the mission's.

#include "engine/object/Component.h"
#include "engine/object/Weak.h"

namespace engine {
class Label;
}

namespace Corvane::UI {

class SaveWarningLabel : public engine::Component {
 public:
  /// The label this switches (null before creation, or once gone).
  engine::Label* Label() const { return label_.Get(); }

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Weak<engine::Label> label_;
};

}  // namespace Corvane::UI
