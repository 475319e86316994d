#pragma once
// MineralPoolInitializer: fills the three mineral pools once, on its first frame
// (Start), in the order low, medium, high: NumberOfMineralsToPool deactivated
// clones of the tier's template each, named after it with the running index.
// Lives in the main scene.

#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"
#include "engine/scene/Template.h"

namespace Corvane::Data {
class ObjectPool;
}

namespace Corvane {

class MineralPoolInitializer : public engine::Component {
 public:
  /// Number of minerals made per income tier at start-up.
  static constexpr int NumberOfMineralsToPool = 8;

  // -- Authored fields --
  Data::ObjectPool* lowIncomeMineralPool = nullptr;
  Data::ObjectPool* mediumIncomeMineralPool = nullptr;
  Data::ObjectPool* highIncomeMineralPool = nullptr;
  engine::Template lowIncomeMineralPrefab;
  engine::Template mediumIncomeMineralPrefab;
  engine::Template highIncomeMineralPrefab;

  void ValidateReferences(engine::ReferenceCheck& check) const override {
    check.Require("lowIncomeMineralPool", lowIncomeMineralPool);
    check.Require("mediumIncomeMineralPool", mediumIncomeMineralPool);
    check.Require("highIncomeMineralPool", highIncomeMineralPool);
    check.Require("lowIncomeMineralPrefab", lowIncomeMineralPrefab);
    check.Require("mediumIncomeMineralPrefab", mediumIncomeMineralPrefab);
    check.Require("highIncomeMineralPrefab", highIncomeMineralPrefab);
  }

 protected:
  void Start() override;
};

}  // namespace Corvane
