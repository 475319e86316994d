/*
 * Enables or disables the Canvas on the component's own object.
 */
#include "src/ui/CanvasToggle.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "src/core/MissingReference.h"

namespace Corvane::UI {

void CanvasToggle::ValidateReferences(engine::ReferenceCheck& check) const {
  if (gameObject().GetComponent<engine::Canvas>() == nullptr) check.Fail("canvas", "is missing: the object carries no Canvas");
}

void CanvasToggle::SetCanvasEnabled(bool enabled) {
  // Looked up on each call, with no pointer kept, so a Canvas removed since the last call is met
  // as null.
  engine::Canvas* canvas = gameObject().GetComponent<engine::Canvas>();
  if (!ReferencePresent(*this, canvas, "canvas", "the canvas switch")) return;
  canvas->SetEnabled(enabled);
}

}  // namespace Corvane::UI
