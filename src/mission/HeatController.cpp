/*
 * Adds up the heat sources of one frame and announces the overheat when the heat reaches its
 * maximum. LateUpdate combines ZoneHeat and HottestBlock with the shield and coolant of the drill
 * taken by GetDrillData, which must have run first. The shared heat variable holds the running
 * total, and deathAnnounced_ stops the updates after a death.
 */
#include "src/mission/HeatController.h"

#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "src/core/FloatVariable.h"
#include "src/core/GameEvent.h"
#include "src/core/MissingReference.h"
#include "src/core/Records.h"
#include "src/hangar/DrillData.h"
#include "src/hangar/DrillUpgradeData.h"
#include "src/mission/BlockData.h"
#include "src/mission/EffectZone.h"
#include "src/mission/HeatZoneDamageData.h"

#include <algorithm>

namespace Corvane {

void HeatController::GetDrillData() {
  // With no drill the handle is emptied, not left on the previous drill, and LateUpdate then stops
  // at its upgrades check.
  const DrillData* drill = selectedDrill != nullptr ? selectedDrill->Drill() : nullptr;
  drillUpgradeData_ = drill != nullptr ? drill->gameObject().GetComponent<DrillUpgradeData>() : nullptr;
}

void HeatController::ResetHeat() {
  deathAnnounced_ = false;
  if (ReferencePresent(*this, heat, "heat", "resetting the heat")) heat->SetValue(0.0f);
}

void HeatController::Enable() {
  deathAnnounced_ = false;
  SetEnabled(true);
}

void HeatController::Disable() {
  SetEnabled(false);
}

float HeatController::ZoneHeat() {
  if (!ReferencePresent(*this, currentEffectZone, "currentEffectZone", "the zone heat")) return 0.0f;
  const EffectZone* zone = currentEffectZone->Zone();
  if (zone == nullptr || zone->ZoneType() != EffectZoneType::Heat) return 0.0f;
  const auto* damage = zone->gameObject().GetComponent<HeatZoneDamageData>();
  if (!ReferencePresent(*this, damage, "HeatZoneDamageData", "the zone heat")) return 0.0f;
  return damage->Damage();
}

bool HeatController::HottestBlock(float& heatPerSecond) const {
  if (drilledBlocks == nullptr || drilledBlocks->DetectionFrame() != time().frameCount) return false;
  bool found = false;
  for (const engine::Weak<BlockData>& handle : drilledBlocks->Get()) {
    const BlockData* block = handle.Get();
    if (block == nullptr || !block->gameObject().ActiveInHierarchy()) continue;
    // The first block overwrites whatever the caller passed in, so the result never depends on
    // that starting value; later blocks can only raise it.
    heatPerSecond = found ? std::max(heatPerSecond, block->HeatPerSecond()) : block->HeatPerSecond();
    found = true;
  }
  return found;
}

void HeatController::LateUpdate() {
  if (deathAnnounced_) return;
  if (!ReferencePresent(*this, heat, "heat", "the heat update") ||
      !ReferencePresent(*this, drilledBlocks, "drilledBlocks", "the heat update")) {
    return;
  }
  const DrillUpgradeData* upgrades = drillUpgradeData_.Get();
  if (!ReferencePresent(*this, upgrades, "drillUpgradeData", "the heat update")) return;

  const float zoneHeat = ZoneHeat();
  float blockHeat = 0.0f;
  // With a zone heat of 5, a hottest block of 30, a shield of 10 and a frame of 0.02 s, the heat
  // rises by (5 + 20) x 0.02 = 0.5. The shield is not limited to the block's heat, so a stronger
  // one makes this term negative and cools the drill.
  if (HottestBlock(blockHeat)) {
    blockHeat -= upgrades->CurrentShieldUpgrade();
  } else if (zoneHeat == 0.0f) {
    blockHeat = -upgrades->CurrentCoolantUpgrade();
  }
  heat->SetValue(heat->Value() + (zoneHeat + blockHeat) * time().deltaTime);

  // Exact comparison works because the variable clamps to its maximum, so an overshoot lands
  // precisely on it.
  if (heat->Value() != heat->MaxValue()) return;
  // Set before the events are raised, so that a listener calling ResetHeat or Enable has the last
  // word on the flag.
  deathAnnounced_ = true;
  if (ReferencePresent(*this, onDiedToOverheat, "onDiedToOverheat", "announcing the overheat")) {
    onDiedToOverheat->Raise();
  }
  if (ReferencePresent(*this, onStartExplosionAnimation, "onStartExplosionAnimation", "starting the explosion")) {
    onStartExplosionAnimation->Raise();
  }
}

}  // namespace Corvane
