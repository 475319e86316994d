/*
 * Switches the Button beside it on or off through a weak handle, which Awake fills and Set fills
 * again when it reads null.
 */
#include "src/ui/ButtonInteractabilityToggle.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "src/core/MissingReference.h"

namespace Corvane {

void ButtonInteractabilityToggle::ValidateReferences(engine::ReferenceCheck& check) const {
  if (gameObject().GetComponent<engine::Button>() == nullptr) check.Fail("button", "is missing: the object carries no Button");
}

void ButtonInteractabilityToggle::Awake() { button = engine::Weak<engine::Button>(gameObject().GetComponent<engine::Button>()); }

void ButtonInteractabilityToggle::Set(bool interactable) {
  // Covers a Set that comes before Awake, or after the Button held earlier is gone.
  if (button.Get() == nullptr) button = engine::Weak<engine::Button>(gameObject().GetComponent<engine::Button>());
  if (!ReferencePresent(*this, button, "button", "the interactable switch")) return;
  button.Get()->SetInteractable(interactable);
}

}  // namespace Corvane
