#pragma once
// CanvasToggle: shows or hides the Canvas on its own object (and so everything
// drawn on it, presses included). EnableCanvas() and DisableCanvas() are
// responses: the splash screen is put away with DisableCanvas, panels of the
// hangar are switched around a mission. An object without a Canvas is refused
// when the scene is built; a canvas gone since is one error line, nothing done.

#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"

namespace engine {
class Canvas;
}

namespace Corvane::UI {

class CanvasToggle : public engine::Component {
 public:
  /// Requires a Canvas on the object.
  void ValidateReferences(engine::ReferenceCheck& check) const override;

  void EnableCanvas() { SetCanvasEnabled(true); }
  void DisableCanvas() { SetCanvasEnabled(false); }

 protected:
  void SetCanvasEnabled(bool enabled);
};

}  // namespace Corvane::UI
