#pragma once
// HeatMeterUI: the heat meter on the mission screen, on an object with a filled
// Image. On creation it takes that Image. UpdateValue() (bound to the heat's
// change event, which every write of the heat raises) sets the image's fill
// amount to heat / maximum heat; 0 when the maximum is 0. No per-frame work, so
// it is left switched on.

#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"
#include "engine/object/Weak.h"

namespace engine {
class Image;
}

namespace Corvane::Data {
class FloatVariable;
}

namespace Corvane {

class HeatMeterUI : public engine::Component {
 public:
  // -- Authored fields --
  /// The drill's heat, the same asset as HeatController's.
  Data::FloatVariable* heat = nullptr;

  void ValidateReferences(engine::ReferenceCheck& check) const override { check.Require("heat", heat); }

  /// Fill amount <- heat / maximum (0 for a maximum of 0).
  void UpdateValue();

 protected:
  void Awake() override;

 private:
  engine::Weak<engine::Image> meterImage_;  // taken on creation
};

}  // namespace Corvane
