#pragma once
// GroundBlockPoolInitializer: fills the ground block pool once, on its first frame
// (Start): NumberOfGroundBlocksToPool clones, each of a template chosen uniformly
// at random from groundBlockPrefabs (one draw of the engine's generator per
// object), named after its template with the running index (0 … 143 whatever the
// template), deactivated. Lives in the main scene with the other initializers.

#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"
#include "engine/scene/Template.h"

#include <vector>

namespace Corvane::Data {
class ObjectPool;
}

namespace Corvane {

class GroundBlockPoolInitializer : public engine::Component {
 public:
  /// Number of ground blocks made at start-up.
  static constexpr int NumberOfGroundBlocksToPool = 144;

  // -- Authored fields --
  /// The pool to fill.
  Data::ObjectPool* groundBlockPool = nullptr;
  /// The block templates; one is picked at random per object. With none the pool
  /// stays empty.
  std::vector<engine::Template> groundBlockPrefabs;

  void ValidateReferences(engine::ReferenceCheck& check) const override {
    check.Require("groundBlockPool", groundBlockPool);
    check.RequireEach("groundBlockPrefabs", groundBlockPrefabs);
  }

 protected:
  void Start() override;
};

}  // namespace Corvane
