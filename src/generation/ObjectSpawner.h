#pragma once
// ObjectSpawner: drops a crystal or, now and then, a trap at a random x on a
// fixed line every few seconds. Part of the template generator's kit; the
// templates it spawns are expected to carry their own mover
// (ObjectMoveController), which also removes them.
//
// Draws from the engine's random generator: the first interval when it wakes;
// per spawn the trap roll, the template index, the x and the next interval, in
// that order.

#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"
#include "engine/scene/Template.h"

#include <vector>

namespace Corvane::Temp {

class ObjectSpawner : public engine::Component {
 public:
  // -- Authored fields --
  /// Templates spawned when the roll does not pick a trap.
  std::vector<engine::Template> crystalPrefabs;
  /// Templates spawned when the roll is below chanceToSpawnTrap.
  std::vector<engine::Template> trapPrefabs;

  void ValidateReferences(engine::ReferenceCheck& check) const override {
    check.RequireEach("crystalPrefabs", crystalPrefabs);
    check.RequireEach("trapPrefabs", trapPrefabs);
  }
  /// World y of the spawn line.
  float spawnY = -15.0f;
  /// Seconds between spawns: (minimum, maximum), both included.
  engine::Vector2 spawnInterval{2.0f, 4.0f};
  /// Chance in 0..1 that a spawn is a trap (a roll r in [0, 1] spawns a trap when
  /// r < chanceToSpawnTrap).
  float chanceToSpawnTrap = 0.1f;
  /// Horizontal range of the spawns, both ends included.
  static constexpr float MinX = -4.0f;
  static constexpr float MaxX = 4.0f;

  /// Seconds to the next spawn.
  float Timer() const { return timer_; }

  /// Switches spawning on.
  void Enable() { SetEnabled(true); }
  /// Switches spawning off; the timer keeps its value.
  void Disable() { SetEnabled(false); }

 protected:
  void Awake() override;
  void Update() override;

 private:
  float NextInterval();

  float timer_ = 0.0f;
};

}  // namespace Corvane::Temp
