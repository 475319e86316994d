#pragma once
// MissionContentLoader: reads the drill mission's authored numbers from
// content/mission/mission.json into a MissionContent (content/mission/README.md
// explains every field and the arithmetic behind the shipped values):
//
//   {"heat": {"minValue": 0, "maxValue": 100},
//    "groundBlocks": [{"sprite": "block_1", "heatPerSecond": 6}, ... four in all],
//    "minerals": {"lowIncome": 5, "mediumIncome": 15, "highIncome": 40},
//    "heatZoneDamage": 15, "accelerationTime": 0.04, "controlMode": "Joystick"}
//
// The file is read through AssetFileLoader, strictly: a missing file, a syntax
// error (line and column), a mistyped, missing or unknown field (members starting
// with "_" are comments), or a value that breaks a rule below is reported with the
// file's path and the field, logged once and returned:
//   mission.json: field "groundBlocks[2].heatPerSecond": -5 is out of range 0..1000
// Rules, so that content that would break the mission in play is refused at load:
//   - heat.minValue 0..9999, heat.maxValue 1..10000, min below max (the maximum is
//     the overheat point; equal limits would switch the heat value's clamp off);
//   - groundBlocks: exactly four, the sprites "block_1" .. "block_4" in that order
//     (one per block family), heatPerSecond 0..1000;
//   - minerals: lowIncome, mediumIncome, highIncome 1..100000, each above the one
//     before (the tiers are rolled as rising rewards);
//   - heatZoneDamage 0..1000; accelerationTime 0.0001..2 s (the smoothing takes
//     anything shorter as 0.0001; beyond 2 s the drill barely turns); controlMode "Joystick" or "Swipe".
// Reading creates no asset: CreateMissionDataAssets (MissionContent.h) does that.

#include "engine/json/JsonRecord.h"
#include "src/mission/MissionContent.h"

#include <filesystem>
#include <string_view>

namespace Corvane {

class MissionContentLoader {
 public:
  static constexpr std::string_view ContentFile = "mission.json";
  static constexpr float MostHeat = 10000.0f;
  static constexpr float MostHeatPerSecond = 1000.0f;
  static constexpr int MostIncome = 100000;
  static constexpr float LeastAccelerationTime = 0.0001f;
  static constexpr float MostAccelerationTime = 2.0f;

  /// Reads the file.
  static engine::JsonResult<MissionContent> Load(const std::filesystem::path& file);
  /// The same from text (tests, tools); path only names the file in messages.
  static engine::JsonResult<MissionContent> LoadText(const std::filesystem::path& path, std::string_view text);
};

}  // namespace Corvane
