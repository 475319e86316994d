/*
 * Runs one shared fill step per income tier, pairing each pool with its own template.
 */
#include "src/core/MineralPoolInitializer.h"

#include "src/core/ObjectPool.h"
#include "src/core/PoolItems.h"

namespace Corvane {

void MineralPoolInitializer::Start() {
  const auto fill = [this](Data::ObjectPool* pool, const engine::Template& prefab) {
    // An unset pool skips only its own tier; the others are still filled.
    if (pool == nullptr) return;
    pool->Set(InstantiatePoolItems(world(), NumberOfMineralsToPool, [&](int) -> const engine::Template& { return prefab; }));
  };
  fill(lowIncomeMineralPool, lowIncomeMineralPrefab);
  fill(mediumIncomeMineralPool, mediumIncomeMineralPrefab);
  fill(highIncomeMineralPool, highIncomeMineralPrefab);
}

}  // namespace Corvane
