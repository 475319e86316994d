/*
 * Fills both pools through one lambda, which skips a null pool so that the other is still filled.
 */
#include "src/core/EffectZonePoolInitializer.h"

#include "src/core/ObjectPool.h"
#include "src/core/PoolItems.h"

namespace Corvane {

void EffectZonePoolInitializer::Start() {
  const auto fill = [this](Data::ObjectPool* pool, const engine::Template& prefab) {
    if (pool == nullptr) return;
    // The index is ignored: each clone in a pool comes from the same template.
    pool->Set(InstantiatePoolItems(world(), NumberOfZonesToPool, [&](int) -> const engine::Template& { return prefab; }));
  };
  fill(heatZonePool, heatZonePrefab);
  fill(slowZonePool, slowZonePrefab);
}

}  // namespace Corvane
