// Whatever the store holds under a drill's key, reading it gives a record (the
// readable members over the drill's own state) and never a crash; the repaired
// record, written back, reads back whole and the same.
#include "FuzzTarget.h"

#include "engine/prefs/PreferenceStore.h"
#include "src/hangar/DrillRecords.h"

#include <cstdlib>
#include <string>
#include <string_view>

DEEPBORE_FUZZ_TARGET(drill_record) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::PreferenceStore store;
  store.SetString("DrillData3", text);  // refused (kept absent) when it is not UTF-8
  Corvane::DrillSaveData fallback(3, true);
  fallback.CurrentSteerUpgradeIndex = 2;
  const Corvane::DrillRecords::StoredRecord stored = Corvane::DrillRecords::ReadOr(store, 3, fallback);
  if (stored.record.ID != 3) std::abort();  // the key names the drill
  Corvane::DrillRecords::Write(store, stored.record);
  const Corvane::DrillRecords::StoredRecord again = Corvane::DrillRecords::ReadOr(store, 3, fallback);
  if (again.state != Corvane::DrillRecords::RecordState::Intact || !(again.record == stored.record)) std::abort();
  return 0;
}

DEEPBORE_FUZZ_SEEDS(drill_record) {
  const std::string deep(100000, '[');
  return {
      R"({"ID":2,"IsUnlocked":false,"CurrentShieldUpgradeIndex":0,"CurrentCoolantUpgradeIndex":0,"CurrentSteerUpgradeIndex":0})",
      R"({"ID":"2","IsUnlocked":1,"CurrentShieldUpgradeIndex":2.5,"CurrentCoolantUpgradeIndex":null,"CurrentSteerUpgradeIndex":[1]})",
      R"({"CurrentShieldUpgradeIndex":2147483648,"CurrentCoolantUpgradeIndex":-2147483649,"CurrentSteerUpgradeIndex":1e999})",
      "{\"IsUnlocked\":true,\"later\":" + deep + "}",
      "{\"IsUnlocked\":\"" + std::string(100000, 'y') + "\"}",
      "not json",
      "[]",
      "",
  };
}
