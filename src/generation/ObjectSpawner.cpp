/*
 * Counts a timer down by frame time and, when it runs out, creates one object from a randomly
 * chosen template list. The timer is then redrawn, whether or not a template was found.
 */
#include "src/generation/ObjectSpawner.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/time/Time.h"

namespace Corvane::Temp {

float ObjectSpawner::NextInterval() { return engine().random().Range(spawnInterval.x, spawnInterval.y); }

void ObjectSpawner::Awake() { timer_ = NextInterval(); }

void ObjectSpawner::Update() {
  timer_ -= time().deltaTime;
  if (timer_ > 0.0f) return;
  engine::Random& random = engine().random();
  const float roll = random.Value();
  const std::vector<engine::Template>& prefabs = roll < chanceToSpawnTrap ? trapPrefabs : crystalPrefabs;
  // The index is drawn before the list is known to have entries, so the check below must come
  // before any indexing.
  const int index = random.Range(0, static_cast<int>(prefabs.size()));
  const float x = random.Range(MinX, MaxX);
  if (prefabs.empty() || !prefabs[static_cast<std::size_t>(index)]) {
    engine::log::Error("ObjectSpawner on \"{0}\" has no {1} template to spawn", gameObject().Name(),
                       roll < chanceToSpawnTrap ? "trap" : "crystal");
  } else {
    world().Instantiate(prefabs[static_cast<std::size_t>(index)], {x, spawnY, 0.0f}, 0.0f);
  }
  // The new interval replaces the overshoot rather than adding to it, so a long frame still spawns
  // once.
  timer_ = NextInterval();
}

}  // namespace Corvane::Temp
