/*
 * Fills the pool with a single Set call once all clones are made; without a trapPool nothing is
 * cloned.
 */
#include "src/core/TrapPoolInitializer.h"

#include "src/core/ObjectPool.h"
#include "src/core/PoolItems.h"

namespace Corvane {

void TrapPoolInitializer::Start() {
  if (trapPool == nullptr) return;
  trapPool->Set(InstantiatePoolItems(world(), NumberOfTrapsToPool, [&](int) -> const engine::Template& { return trapPrefab; }));
}

}  // namespace Corvane
