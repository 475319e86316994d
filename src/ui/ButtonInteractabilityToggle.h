#pragma once
// ButtonInteractabilityToggle: sets the interactable flag of the Button on its
// own object on request (found on creation). SetToTrue() and SetToFalse() are
// responses; for instance, a button switched off while an advert plays. In the
// Corvane namespace, as the scene names it.

#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"
#include "engine/object/Weak.h"

namespace engine {
class Button;
}

namespace Corvane {

class ButtonInteractabilityToggle : public engine::Component {
 public:
  /// Requires a Button on the object.
  void ValidateReferences(engine::ReferenceCheck& check) const override;

  void SetToTrue() { Set(true); }
  void SetToFalse() { Set(false); }

 protected:
  void Awake() override;

 private:
  void Set(bool interactable);

  engine::Weak<engine::Button> button;
};

}  // namespace Corvane
