#include "src/hangar/DrillRecords.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "src/hangar/DrillData.h"
#include "src/hangar/DrillUpgradeData.h"

namespace Corvane::DrillRecords {

DrillSaveData RunningState(const DrillData& drill) {
  DrillSaveData record(drill.ID(), drill.isUnlocked);
  if (const auto* upgrades = drill.gameObject().GetComponent<DrillUpgradeData>()) {
    record.CurrentShieldUpgradeIndex = upgrades->CurrentShieldUpgradeIndex();
    record.CurrentCoolantUpgradeIndex = upgrades->CurrentCoolantUpgradeIndex();
    record.CurrentSteerUpgradeIndex = upgrades->CurrentSteerUpgradeIndex();
  }
  return record;
}

bool Exists(const engine::PreferenceStore& store, int id) { return store.HasKey(DrillSaveData::Key(id)); }

std::optional<DrillSaveData> Read(const engine::PreferenceStore& store, int id) {
  const std::string key = DrillSaveData::Key(id);
  if (!store.HasKey(key)) return std::nullopt;
  // A key of another type reads as the default, whichever default is given.
  const std::string text = store.GetString(key, "a");
  if (text == "a" && store.GetString(key, "b") == "b") {
    engine::log::Error("Saved drill record \"{0}\" is not a string; it is ignored", key);
    return std::nullopt;
  }
  auto record = engine::FromJson<DrillSaveData>(text);
  if (!record) {
    engine::log::Error("Saved drill record \"{0}\" cannot be read ({1}); it is ignored", key, record.Error());
    return std::nullopt;
  }
  record->ID = id;
  return std::move(*record);
}

void Write(engine::PreferenceStore& store, const DrillSaveData& record) {
  store.SetString(DrillSaveData::Key(record.ID), engine::ToJson(record));
}

DrillSaveData Modify(engine::PreferenceStore& store, int id, const DrillSaveData& fallback,
                     const std::function<void(DrillSaveData&)>& change) {
  std::optional<DrillSaveData> stored = Read(store, id);
  if (!stored) {
    engine::log::Error("Saved drill record \"{0}\" is missing or unreadable; it is written again from the drill's "
                       "current state",
                       DrillSaveData::Key(id));
    stored = fallback;
  }
  DrillSaveData record = *stored;
  record.ID = id;
  change(record);
  Write(store, record);
  return record;
}

}  // namespace Corvane::DrillRecords
