// Any bytes as the mission's content file (content/mission/mission.json) load as
// content within the rules the loader promises, or give a short error naming the
// file, never a crash; what loads becomes its data assets with the same values,
// and a second load into the same registry is refused without creating anything.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "engine/asset/AssetRegistry.h"
#include "engine/core/Engine.h"
#include "src/core/content/AssetFileLoader.h"
#include "src/mission/GroundBlockConfig.h"
#include "src/mission/MineralData.h"
#include "src/mission/MissionContent.h"
#include "src/mission/MissionContentLoader.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using Corvane::MissionContent;
using Corvane::MissionContentLoader;

bool Within(float value, float least, float most) { return std::isfinite(value) && value >= least && value <= most; }

/// The rules of MissionContentLoader.h, as the mission relies on them.
bool KeepsTheRules(const MissionContent& content) {
  if (!Within(content.heatMin, 0.0f, MissionContentLoader::MostHeat) ||
      !Within(content.heatMax, 1.0f, MissionContentLoader::MostHeat) || !(content.heatMin < content.heatMax)) {
    return false;
  }
  for (const float heat : content.blockHeatPerSecond) {
    if (!Within(heat, 0.0f, MissionContentLoader::MostHeatPerSecond)) return false;
  }
  return content.lowIncome >= 1 && content.lowIncome < content.mediumIncome &&
         content.mediumIncome < content.highIncome && content.highIncome <= MissionContentLoader::MostIncome &&
         Within(content.heatZoneDamage, 0.0f, MissionContentLoader::MostHeatPerSecond) &&
         Within(content.accelerationTime, MissionContentLoader::LeastAccelerationTime,
                MissionContentLoader::MostAccelerationTime) &&
         (content.controlMode == Corvane::MissionControlMode::Joystick ||
          content.controlMode == Corvane::MissionControlMode::Swipe);
}

}  // namespace

DEEPBORE_FUZZ_TARGET(mission_content) {
  fuzz::Quiet();
  const auto content = MissionContentLoader::LoadText("mission.json", fuzz::Text(data, size));
  if (!content) {
    fuzz::RequireShortError(content.Error(), "mission.json: ");
    return 0;
  }
  if (!KeepsTheRules(*content)) std::abort();
  engine::Engine engine;
  const auto made = Corvane::CreateMissionDataAssets(*content, engine.assets());
  if (!made) std::abort();
  for (std::size_t family = 0; family < MissionContent::BlockFamilies; ++family) {
    if (made->groundBlockConfigs[family]->HeatPerSecond() != content->blockHeatPerSecond[family]) std::abort();
  }
  if (made->lowIncomeMineralData->Value() != content->lowIncome ||
      made->mediumIncomeMineralData->Value() != content->mediumIncome ||
      made->highIncomeMineralData->Value() != content->highIncome) {
    std::abort();
  }
  const std::size_t count = engine.assets().Count();
  if (Corvane::CreateMissionDataAssets(*content, engine.assets()) || engine.assets().Count() != count) std::abort();
  return 0;
}

// The shipped design and inputs at and beyond every limit of the file (ranges,
// equal heat limits, falling incomes, numbers beyond a float, deep nesting, a
// file over the size limit, long strings), so that the fuzzer starts close to them.
DEEPBORE_FUZZ_SEEDS(mission_content) {
  const auto file = [](const std::string& heat, const std::string& hottest, const std::string& incomes,
                       const std::string& acceleration, const std::string& mode) {
    return "{\"heat\": {" + heat +
           "}, \"groundBlocks\": [{\"sprite\": \"block_1\", \"heatPerSecond\": 6}, {\"sprite\": \"block_2\", "
           "\"heatPerSecond\": 12}, {\"sprite\": \"block_3\", \"heatPerSecond\": 3}, {\"sprite\": \"block_4\", "
           "\"heatPerSecond\": " +
           hottest + "}], \"minerals\": {" + incomes + "}, \"heatZoneDamage\": 15, \"accelerationTime\": " +
           acceleration + ", \"controlMode\": \"" + mode + "\"}";
  };
  const std::string heat = "\"minValue\": 0, \"maxValue\": 100";
  const std::string incomes = "\"lowIncome\": 5, \"mediumIncome\": 15, \"highIncome\": 40";
  return {
      file(heat, "21", incomes, "0.04", "Joystick"),
      file(heat, "21", incomes, "0.04", "Swipe"),
      file("\"minValue\": 9999, \"maxValue\": 10000", "1000", incomes, "2", "Swipe"),
      file("\"minValue\": 100, \"maxValue\": 100", "21", incomes, "0.04", "Joystick"),
      file("\"minValue\": -1e39, \"maxValue\": 1e39", "1e38", incomes, "1e-45", "Joystick"),
      file(heat, "-0.0", "\"lowIncome\": 40, \"mediumIncome\": 15, \"highIncome\": 5", "0.0001", "joystick"),
      file(heat, "21", "\"lowIncome\": 1, \"mediumIncome\": 2, \"highIncome\": 2147483648", "0.04", "Joystick"),
      file(heat, "21", incomes, "0.04", std::string(100000, 'J')),
      file(heat, std::string(100000, '['), incomes, "0.04", "Joystick"),
      "{\"_pad\": \"" + std::string(Corvane::AssetFileLoader::MaxFileBytes, ' ') + "\"}",
  };
}
