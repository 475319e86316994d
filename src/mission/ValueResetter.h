#pragma once
// ValueResetter: zeroes the drill's steering values on request (bound to the
// mission cycle's events): Reset() sets horizontalInput to 0, then
// currentHorizontalSpeed to 0, each through Value (clamped, change event
// raised). MoveController's smoothing state is not touched. No per-frame work.

#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"

namespace Corvane::Data {
class FloatVariable;
}

namespace Corvane {

class ValueResetter : public engine::Component {
 public:
  // -- Authored fields (the same assets as InputManager's and MoveController's) --
  Data::FloatVariable* horizontalInput = nullptr;
  Data::FloatVariable* currentHorizontalSpeed = nullptr;

  void ValidateReferences(engine::ReferenceCheck& check) const override {
    check.Require("horizontalInput", horizontalInput);
    check.Require("currentHorizontalSpeed", currentHorizontalSpeed);
  }

  /// horizontalInput <- 0, then currentHorizontalSpeed <- 0.
  void Reset();

 protected:
  void Awake() override { SetEnabled(false); }
};

}  // namespace Corvane
