/*
 * Hands the pool one batch of inactive clones, drawing a template index for each.
 */
#include "src/core/GroundBlockPoolInitializer.h"

#include "engine/core/Engine.h"
#include "src/core/ObjectPool.h"
#include "src/core/PoolItems.h"

namespace Corvane {

void GroundBlockPoolInitializer::Start() {
  if (groundBlockPool == nullptr) return;
  // With no templates the count becomes 0, so the callback never runs and never indexes an empty
  // vector.
  const int count = groundBlockPrefabs.empty() ? 0 : NumberOfGroundBlocksToPool;
  engine::Random& random = engine().random();
  groundBlockPool->Set(InstantiatePoolItems(world(), count, [&](int) -> const engine::Template& {
    return groundBlockPrefabs[static_cast<std::size_t>(random.Range(0, static_cast<int>(groundBlockPrefabs.size())))];
  }));
}

}  // namespace Corvane
