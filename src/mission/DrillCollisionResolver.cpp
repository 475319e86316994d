/*
 * Turns the list of objects the drill touches into consequences, chosen by each entry's tag. List
 * order matters, because minerals are handled one by one but the first active trap ends the walk:
 * with mineral, trap, mineral, the first is collected and the last is left alone. Results leave as
 * a value write, event raises and haptic requests.
 */
#include "src/mission/DrillCollisionResolver.h"

#include "engine/core/Engine.h"
#include "engine/haptics/Haptics.h"
#include "engine/object/GameObject.h"
#include "src/core/GameEvent.h"
#include "src/core/IntVariable.h"
#include "src/core/MissingReference.h"
#include "src/core/Records.h"
#include "src/mission/Mineral.h"

#include <string_view>

namespace Corvane {
namespace {

constexpr std::string_view MineralTag = "Mineral";
constexpr std::string_view TrapTag = "Trap";

/// Whether the entry's object is still in play.
bool StillActive(const ICollidable& entry) {
  // An entry that yields no component counts as inactive. The test runs just before each entry is
  // handled, so an object switched off by an earlier entry's listeners is passed over.
  const engine::Component* any = entry.GetCollidableComponent<engine::Component>();
  return any != nullptr && any->gameObject().ActiveInHierarchy();
}

void AskHaptic(engine::Engine& engine, engine::HapticKind kind) {
  if (auto* haptics = engine.FindService<engine::Haptics>()) haptics->Play(kind, false);
}

}  // namespace

void DrillCollisionResolver::ResolveCollisions() {
  if (!ReferencePresent(*this, collidingObjects, "collidingObjects", "resolving the collisions")) return;
  const auto& entries = collidingObjects->Get();
  // By index: the value's listeners run inside the walk.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const ICollidable* entry = entries[i].Get();
    if (entry == nullptr || !StillActive(*entry)) continue;
    const std::string& tag = entry->Tag();
    if (tag == MineralTag) {
      CollectMineral(*entry);
    } else if (tag == TrapTag) {
      DieToTrap();
      return;
    }
  }
}

void DrillCollisionResolver::CollectMineral(const ICollidable& entry) {
  Mineral* mineral = entry.GetCollidableComponent<Mineral>();
  if (mineral == nullptr) return;  // tagged "Mineral" without being one: not collectable
  int value = 0;
  // Reported against the mineral, not the resolver, so the error points at the object that lacks
  // its data.
  if (ReferencePresent(*mineral, mineral->MineralData(), "mineralData", "its value (0 is collected)")) {
    value = mineral->MineralData()->Value();
  }
  if (ReferencePresent(*this, collectedMineralValue, "collectedMineralValue", "writing the mineral's value")) {
    collectedMineralValue->SetValue(value);
  }
  // Deactivation follows the value write and is what marks the mineral as collected: if the list
  // holds a mineral of 10 twice, StillActive rejects the second entry and 10 is written once.
  mineral->gameObject().SetActive(false);
  AskHaptic(engine(), engine::HapticKind::LightImpact);
}

void DrillCollisionResolver::DieToTrap() {
  // Each event has its own check, so an unset death event still lets the explosion start.
  if (ReferencePresent(*this, onDiedToTrap, "onDiedToTrap", "announcing the death")) onDiedToTrap->Raise();
  if (ReferencePresent(*this, onStartExplosionAnimation, "onStartExplosionAnimation", "starting the explosion")) {
    onStartExplosionAnimation->Raise();
  }
  AskHaptic(engine(), engine::HapticKind::Failure);
}

}  // namespace Corvane
