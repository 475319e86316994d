/*
 * Shows the panel through a routine that waits one frame and hides it directly; both ways end in
 * SetCanvasEnabled, which looks the Canvas up at that moment.
 */
#include "src/ui/DrillStrongWeakStatCanvasToggle.h"

#include "engine/object/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Canvas.h"
#include "src/core/MissingReference.h"

namespace {

// SetCanvasEnabled is private, so EnableCanvas passes its address to this free function. The
// toggle is held by reference across the wait, which relies on the routine stopping with its
// object.
engine::Routine EnableNextFrame(DrillStrongWeakStatCanvasToggle& toggle, void (DrillStrongWeakStatCanvasToggle::*set)(bool)) {
  co_await engine::NextFrame();
  (toggle.*set)(true);
}

}  // namespace

void DrillStrongWeakStatCanvasToggle::ValidateReferences(engine::ReferenceCheck& check) const {
  if (gameObject().GetComponent<engine::Canvas>() == nullptr) check.Fail("canvas", "is missing: the object carries no Canvas");
}

void DrillStrongWeakStatCanvasToggle::EnableCanvas() {
  StartRoutine(EnableNextFrame(*this, &DrillStrongWeakStatCanvasToggle::SetCanvasEnabled));
}

void DrillStrongWeakStatCanvasToggle::DisableCanvas() { SetCanvasEnabled(false); }

void DrillStrongWeakStatCanvasToggle::SetCanvasEnabled(bool enabled) {
  engine::Canvas* canvas = gameObject().GetComponent<engine::Canvas>();
  if (!Corvane::ReferencePresent(*this, canvas, "canvas", "the stat panel's switch")) return;
  canvas->SetEnabled(enabled);
}
