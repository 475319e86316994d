/*
 * Stores each new value before raising its event, because Raise runs the listeners synchronously
 * and they may read the record at once. The setters differ in when they raise: on every write, on
 * a change, for a non-empty array, or by phase.
 */
#include "src/core/Records.h"

#include "src/core/GameEvent.h"

namespace Corvane::Data {

void SelectedDrill::SetDrill(engine::Weak<DrillData> drill) {
  drill_ = drill;
  if (onSelectedDrillChanged != nullptr) onSelectedDrillChanged->Raise();
}

void ActiveBiome::SetBiomeConfig(Data::BiomeConfig* biome) {
  // Compared before the assignment; afterwards the two pointers would always be equal.
  const bool changed = biome != biomeConfig;
  biomeConfig = biome;
  if (changed && onActiveBiomeChanged != nullptr) onActiveBiomeChanged->Raise();
}

void ActiveBiome::RaiseEventOnStart() {
  if (onActiveBiomeChanged != nullptr) onActiveBiomeChanged->Raise();
}

void CollidingObjects::Set(std::vector<engine::Weak<ICollidable>> collidingObjects) {
  collidingObjects_ = std::move(collidingObjects);
  // An empty array still replaces the old contents, so readers stop seeing earlier collidables.
  if (!collidingObjects_.empty() && onResolveDrillCollisions != nullptr) onResolveDrillCollisions->Raise();
}

void CollidingObjects::Assign(std::span<const engine::Weak<ICollidable>> collidingObjects) {
  collidingObjects_.assign(collidingObjects.begin(), collidingObjects.end());
  if (!collidingObjects_.empty() && onResolveDrillCollisions != nullptr) onResolveDrillCollisions->Raise();
}

void NewLevelSection::Set(engine::Weak<Corvane::LevelSection> section, GenerationPhase generationPhase) {
  // Stored whatever the phase, so the section is updated even when that phase's event is unset.
  levelSection_ = section;
  Events::GameEvent* evt = nullptr;
  switch (generationPhase) {
    case GenerationPhase::Initialization: evt = onNewLevelSectionInitialized; break;
    case GenerationPhase::Ground: evt = onGroundGenerated; break;
    case GenerationPhase::Traps: evt = onTrapsGenerated; break;
    case GenerationPhase::Minerals: evt = onMineralsGenerated; break;
    case GenerationPhase::EffectZones: evt = onEffectZonesGenerated; break;
  }
  if (evt != nullptr) evt->Raise();
}

}  // namespace Corvane::Data
