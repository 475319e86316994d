#pragma once
// DrillStrongWeakStatCanvasToggle: shows the drill's strong and weak stat panel
// one frame after it is asked to, and hides it at once. It acts on the Canvas
// of its own object; in the global namespace, as the scene names it.
//
// EnableCanvas() starts a routine that waits for the next frame and then
// enables the canvas; DisableCanvas() disables it now. A request is never
// cancelled: a DisableCanvas between the request and the next frame is undone
// when the routine enables the canvas. The routine stops with the object
// (deactivated or destroyed); several requests in one frame each enable it.

#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"

class DrillStrongWeakStatCanvasToggle : public engine::Component {
 public:
  /// Requires a Canvas on the object.
  void ValidateReferences(engine::ReferenceCheck& check) const override;

  /// Enables the canvas on the next frame.
  void EnableCanvas();
  /// Disables the canvas at once.
  void DisableCanvas();

 private:
  void SetCanvasEnabled(bool enabled);
};
