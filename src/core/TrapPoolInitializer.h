#pragma once
// TrapPoolInitializer: fills the trap pool once, on its first frame (Start), with
// NumberOfTrapsToPool deactivated clones of trapPrefab named after it with the
// running index (Mine0 … Mine11). Lives in the main scene.

#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"
#include "engine/scene/Template.h"

namespace Corvane::Data {
class ObjectPool;
}

namespace Corvane {

class TrapPoolInitializer : public engine::Component {
 public:
  /// Number of traps made at start-up.
  static constexpr int NumberOfTrapsToPool = 12;

  // -- Authored fields --
  Data::ObjectPool* trapPool = nullptr;
  engine::Template trapPrefab;

  void ValidateReferences(engine::ReferenceCheck& check) const override {
    check.Require("trapPool", trapPool);
    check.Require("trapPrefab", trapPrefab);
  }

 protected:
  void Start() override;
};

}  // namespace Corvane
