#pragma once
// MineralPoolInitializer: fills the three mineral pools once, on its first frame
// (Start), in the order low, medium, high: NumberOfMineralsToPool deactivated
// clones of the tier's template each, named after it with the running index.
// Lives in the main scene.

#include "engine/object/Component.h"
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

 protected:
  void Start() override;
};

}  // namespace Corvane
