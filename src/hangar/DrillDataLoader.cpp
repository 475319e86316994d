/*
 * Brings a drill's stored unlocked flag into its DrillData once. Awake finds the DrillData that
 * Load works on, so Load must not be called before Awake.
 */
#include "src/hangar/DrillDataLoader.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "src/hangar/DrillData.h"
#include "src/hangar/DrillRecords.h"

namespace Corvane {

static_assert(DrillDataLoader::DrillDataKey == DrillSaveData::KeyPrefix);

void DrillDataLoader::ValidateReferences(engine::ReferenceCheck& check) const {
  if (gameObject().GetComponent<DrillData>() == nullptr) check.Fail("drillData", "has no DrillData on its object");
}

void DrillDataLoader::Awake() { drillData = gameObject().GetComponent<DrillData>(); }

void DrillDataLoader::Load() {
  if (loaded_) return;
  DrillData* drill = drillData.Get();
  if (drill == nullptr || drill->drillConfig == nullptr) {
    engine::log::Error("DrillDataLoader on \"{0}\" has no drill to load; skipped", gameObject().Name());
    return;
  }
  // Set only past the check above, so a call that found no drill or config can be repeated later.
  loaded_ = true;
  engine::PreferenceStore& store = engine().prefs();
  const int id = drill->ID();
  // The authored flag goes into the fallback here, before the next line overwrites it.
  const DrillRecords::StoredRecord stored = DrillRecords::ReadOr(store, id, DrillSaveData(id, drill->isUnlocked));
  drill->isUnlocked = stored.record.IsUnlocked;
  if (stored.state != DrillRecords::RecordState::Intact) DrillRecords::Write(store, stored.record);
}

}  // namespace Corvane
