#pragma once
// ScrollSpeedSetter: sets the ground's scroll speed (the FloatVariable that
// GroundScroller reads) on its first frame: 1.25 texture heights per second.

#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"

namespace Corvane::Data {
class FloatVariable;
}

namespace Corvane {

class ScrollSpeedSetter : public engine::Component {
 public:
  /// The speed it sets, in offset units (texture heights) per second.
  static constexpr float ScrollSpeed = 1.25f;

  // -- Authored fields --
  /// The scroll speed shared with GroundScroller.
  Data::FloatVariable* scrollSpeed = nullptr;

  void ValidateReferences(engine::ReferenceCheck& check) const override {
    check.Require("scrollSpeed", scrollSpeed);
  }

 protected:
  void Start() override;
};

}  // namespace Corvane
