/*
 * Turns the levels kept in a drill's saved record into running levels. Awake finds the ladders
 * component on the same object; Load, called by Start, reads the record, clamps each level against
 * its ladder and hands the three to DrillUpgradeData::Initialize together. The record is changed
 * as a local copy and is stored again only when a clamp altered it.
 */
#include "src/hangar/DrillUpgradeDataLoader.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "src/hangar/DrillDataLoader.h"
#include "src/hangar/DrillRecords.h"
#include "src/hangar/DrillUpgradeData.h"

#include <algorithm>

namespace Corvane {
namespace {

/// The stored level clamped into the stat's ladder; true when it had to be.
bool ClampLevel(const DrillUpgradeData& upgrades, DrillStat stat, const char* member, int id, int& level) {
  // An empty ladder gives last = 0, so level 0 is the one level accepted. With 5 levels last is 4:
  // a stored 7 becomes 4 and a stored -2 becomes 0.
  const int last = std::max(upgrades.NumberOfLevels(stat) - 1, 0);
  if (level >= 0 && level <= last) return false;
  const int clamped = std::clamp(level, 0, last);
  engine::log::Error("Saved drill record \"{0}\": {1} {2} is outside its ladder (0..{3}); level {4} is used",
                     DrillSaveData::Key(id), member, level, last, clamped);
  level = clamped;
  return true;
}

}  // namespace

static_assert(DrillUpgradeDataLoader::DrillDataKey == DrillSaveData::KeyPrefix);

void DrillUpgradeDataLoader::ValidateReferences(engine::ReferenceCheck& check) const {
  if (gameObject().GetComponent<DrillUpgradeData>() == nullptr) {
    check.Fail("drillUpgradeData", "has no DrillUpgradeData on its object");
  }
}

void DrillUpgradeDataLoader::Awake() { drillUpgradeData = gameObject().GetComponent<DrillUpgradeData>(); }

void DrillUpgradeDataLoader::Load() {
  DrillUpgradeData* upgrades = drillUpgradeData.Get();
  if (upgrades == nullptr) {
    engine::log::Error("DrillUpgradeDataLoader on \"{0}\" has no DrillUpgradeData; skipped", gameObject().Name());
    return;
  }
  if (auto* drillLoader = gameObject().GetComponent<DrillDataLoader>()) drillLoader->Load();

  engine::PreferenceStore& store = engine().prefs();
  const int id = upgrades->ID();
  const DrillRecords::StoredRecord stored = DrillRecords::ReadOr(store, id, DrillSaveData(id, false));
  // Logged without stopping: stored.record still goes on to the clamps and Initialize below.
  if (stored.state == DrillRecords::RecordState::Missing) {
    engine::log::Error("Saved drill record \"{0}\" is missing; the drill's upgrades start at level 0",
                       DrillSaveData::Key(id));
  }
  DrillSaveData record = stored.record;
  bool clamped = ClampLevel(*upgrades, DrillStat::Shield, "CurrentShieldUpgradeIndex", id,
                            record.CurrentShieldUpgradeIndex);
  // The |= evaluates its right side even when clamped is already true, so every stat gets clamped;
  // a || would skip the later ones.
  clamped |= ClampLevel(*upgrades, DrillStat::Coolant, "CurrentCoolantUpgradeIndex", id,
                        record.CurrentCoolantUpgradeIndex);
  clamped |= ClampLevel(*upgrades, DrillStat::Steer, "CurrentSteerUpgradeIndex", id, record.CurrentSteerUpgradeIndex);
  upgrades->Initialize(record.CurrentShieldUpgradeIndex, record.CurrentCoolantUpgradeIndex,
                       record.CurrentSteerUpgradeIndex);
  // A record that was not read intact is not written back here, even after a clamp.
  if (clamped && stored.state == DrillRecords::RecordState::Intact) DrillRecords::Write(store, record);
}

}  // namespace Corvane
