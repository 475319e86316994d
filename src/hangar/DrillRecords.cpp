/*
 * Turns drill records into JSON strings in the preference store and back, one key per drill.
 * ReadOr is the core: it starts from the caller's fallback, lays over it each member that can be
 * read, and grades the result. Read accepts only an Intact grade, while Modify builds on whatever
 * ReadOr returns and passes the changed record to Write.
 */
#include "src/hangar/DrillRecords.h"

#include "engine/json/JsonLimits.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "src/hangar/DrillData.h"
#include "src/hangar/DrillUpgradeData.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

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

namespace {

/// The members of text that have the right type, over fallback; the messages of
/// the others in faults. Empty when text is not a JSON object.
std::optional<DrillSaveData> ReadMembers(const std::string& text, const DrillSaveData& fallback,
                                         std::vector<std::string>& faults) {
  // Nesting is checked on the raw text, so that too deep a value is turned down before the parser
  // works through it.
  if (engine::FindJsonNestingBeyond(text)) return std::nullopt;
  // The false argument turns parse exceptions off; a syntax error comes back as a discarded value
  // instead.
  const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
  DrillSaveData record = fallback;
  std::vector<const char*> names;
  DeepboreJsonVisit(record, [&names](const char* name, const auto&) {
    names.push_back(name);
    return true;
  });
  // Each member is applied through an object of its own, so a bad value costs only that member:
  // with IsUnlocked "x" and CurrentShieldUpgradeIndex 3, the level 3 is taken and the flag stays
  // the fallback's.
  for (const char* name : names) {
    const auto found = parsed.find(name);
    // An absent member keeps the fallback's value and adds no fault, so a record with fewer
    // members still counts as Intact.
    if (found == parsed.end()) continue;
    nlohmann::json single = nlohmann::json::object();
    single[name] = *found;
    std::string error;
    if (!engine::FromJsonOverwrite(single.dump(), record, &error)) faults.push_back(std::move(error));
  }
  return record;
}

}  // namespace

StoredRecord ReadOr(const engine::PreferenceStore& store, int id, const DrillSaveData& fallback) {
  const std::string key = DrillSaveData::Key(id);
  StoredRecord result{fallback, RecordState::Missing};
  result.record.ID = id;
  if (!store.HasKey(key)) return result;
  // Set ahead of the checks, so that each early return below carries it; only a read without
  // faults raises it to Intact.
  result.state = RecordState::Repaired;
  // A key of another type reads as the default, whichever default is given.
  const std::string text = store.GetString(key, "a");
  // Two reads with different defaults tell the cases apart: a stored string "a" gives "a" both
  // times and goes on as text, while a value of another type gives "a" and then "b".
  if (text == "a" && store.GetString(key, "b") == "b") {
    engine::log::Error("Saved drill record \"{0}\" is not a string; the drill's own state is used", key);
    return result;
  }
  std::vector<std::string> faults;
  const std::optional<DrillSaveData> members = ReadMembers(text, fallback, faults);
  if (!members) {
    engine::log::Error("Saved drill record \"{0}\" is not a JSON object ({1}); the drill's own state is used", key,
                       engine::TextExcerpt(text));
    return result;
  }
  result.record = *members;
  // Write takes the key from record.ID, so a stored ID 5 under "DrillData2" would otherwise be
  // written back to drill 5's key.
  result.record.ID = id;
  if (faults.empty()) {
    result.state = RecordState::Intact;
    return result;
  }
  std::string joined;
  for (const std::string& fault : faults) joined += (joined.empty() ? "" : "; ") + fault;
  engine::log::Error("Saved drill record \"{0}\": {1}; the drill's own value is used there", key, joined);
  return result;
}

std::optional<DrillSaveData> Read(const engine::PreferenceStore& store, int id) {
  // With this fallback, a record that lacks IsUnlocked reads as locked.
  const StoredRecord stored = ReadOr(store, id, DrillSaveData(id, false));
  if (stored.state != RecordState::Intact) return std::nullopt;
  return stored.record;
}

void Write(engine::PreferenceStore& store, const DrillSaveData& record) {
  store.SetString(DrillSaveData::Key(record.ID), engine::ToJson(record));
}

DrillSaveData Modify(engine::PreferenceStore& store, int id, const DrillSaveData& fallback,
                     const std::function<void(DrillSaveData&)>& change) {
  const StoredRecord stored = ReadOr(store, id, fallback);
  if (stored.state == RecordState::Missing) {
    engine::log::Error("Saved drill record \"{0}\" is missing; it is written again from the drill's current state",
                       DrillSaveData::Key(id));
  }
  DrillSaveData record = stored.record;
  // The change must leave ID alone, as it decides which key is written.
  change(record);
  Write(store, record);
  return record;
}

}  // namespace Corvane::DrillRecords
