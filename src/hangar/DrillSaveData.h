#pragma once
// DrillSaveData: the saved progress of one drill (its unlocked flag and its three
// upgrade levels), kept in the preference store as compact JSON under
// "DrillData" followed by the drill's ID, with no separator and no leading
// zeros ("DrillData12"):
//
//   {"ID":2,"IsUnlocked":false,"CurrentShieldUpgradeIndex":0,"CurrentCoolantUpgradeIndex":0,"CurrentSteerUpgradeIndex":0}
//
// Written by the drill loader (first run), the unlocker, the upgrade manager and
// the game reset; every change is a read-modify-write of the whole record, so the
// members not changed keep their stored values. DrillRecords.h reads and writes
// it; a stored record is outside input and is read leniently there.

#include "engine/json/JsonRecord.h"

#include <string>
#include <string_view>

namespace Corvane {

struct DrillSaveData {
  /// The prefix of every drill record's key.
  static constexpr std::string_view KeyPrefix = "DrillData";

  int ID = 0;
  bool IsUnlocked = false;
  int CurrentShieldUpgradeIndex = 0;
  int CurrentCoolantUpgradeIndex = 0;
  int CurrentSteerUpgradeIndex = 0;

  DrillSaveData() = default;
  /// A fresh record: the three levels at 0.
  DrillSaveData(int id, bool isUnlocked) : ID(id), IsUnlocked(isUnlocked) {}

  /// The preference key of the drill with that ID: "DrillData" + ID.
  static std::string Key(int id) { return std::string(KeyPrefix) + std::to_string(id); }

  friend bool operator==(const DrillSaveData&, const DrillSaveData&) = default;
};
DEEPBORE_JSON_RECORD(DrillSaveData, ID, IsUnlocked, CurrentShieldUpgradeIndex, CurrentCoolantUpgradeIndex,
                     CurrentSteerUpgradeIndex)

}  // namespace Corvane
