#pragma once
// EffectZonePoolInitializer: fills the heat and slow zone pools once, on its first
// frame (Start), heat first: NumberOfZonesToPool deactivated clones of each
// template, named after it with the running index. Lives in the main scene.

#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"
#include "engine/scene/Template.h"

namespace Corvane::Data {
class ObjectPool;
}

namespace Corvane {

class EffectZonePoolInitializer : public engine::Component {
 public:
  /// Number of zones made per zone type at start-up.
  static constexpr int NumberOfZonesToPool = 10;

  // -- Authored fields --
  Data::ObjectPool* heatZonePool = nullptr;
  Data::ObjectPool* slowZonePool = nullptr;
  engine::Template heatZonePrefab;
  engine::Template slowZonePrefab;

  void ValidateReferences(engine::ReferenceCheck& check) const override {
    check.Require("heatZonePool", heatZonePool);
    check.Require("slowZonePool", slowZonePool);
    check.Require("heatZonePrefab", heatZonePrefab);
    check.Require("slowZonePrefab", slowZonePrefab);
  }

 protected:
  void Start() override;
};

}  // namespace Corvane
