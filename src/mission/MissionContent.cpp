/*
 * Turns the block and mineral numbers of a MissionContent into named assets in the registry.
 * CreateMissionDataAssets works in two passes: it first checks the names it is about to use, then
 * creates the assets and collects their pointers. The registry owns the assets, and the returned
 * MissionDataAssets just points at them.
 */
#include "src/mission/MissionContent.h"

#include "engine/asset/AssetRegistry.h"
#include "engine/log/Log.h"
#include "src/mission/GroundBlockConfig.h"
#include "src/mission/MineralData.h"

#include <string>
#include <vector>

namespace Corvane {
namespace {

// Low, medium, high: the same order as values, slots and MissionContent::MineralSprites below,
// which are read with one shared tier index. Reordering one list alone would mix up the tiers.
constexpr std::array<std::string_view, 3> kMineralAssetNames = {"LowIncomeMineralData", "MediumIncomeMineralData",
                                                                "HighIncomeMineralData"};

// Names count from 1 while families count from 0, so family 0 is "GroundBlockConfig1".
std::string GroundBlockConfigName(std::size_t family) { return "GroundBlockConfig" + std::to_string(family + 1); }

engine::SpritePtr SpriteOf(const MissionSpriteLookup& sprites, std::string_view name) {
  return sprites ? sprites(name) : nullptr;
}

}  // namespace

engine::JsonResult<MissionDataAssets> CreateMissionDataAssets(const MissionContent& content,
                                                              engine::AssetRegistry& assets,
                                                              const MissionSpriteLookup& sprites) {
  using Result = engine::JsonResult<MissionDataAssets>;
  std::vector<std::string> names;
  for (std::size_t family = 0; family < MissionContent::BlockFamilies; ++family) {
    names.push_back(GroundBlockConfigName(family));
  }
  names.insert(names.end(), kMineralAssetNames.begin(), kMineralAssetNames.end());
  // The whole list is checked before the first Create, so a clash on the last name cannot leave
  // earlier assets behind in the registry.
  for (const std::string& name : names) {
    if (assets.FindAny(name) != nullptr) {
      const std::string message = "mission data assets: an asset named \"" + name +
                                  "\" already exists (is the mission content loaded twice?); nothing was created";
      engine::log::Error("{0}", message);
      return Result::Failure(message);
    }
  }

  MissionDataAssets made;
  for (std::size_t family = 0; family < MissionContent::BlockFamilies; ++family) {
    made.groundBlockConfigs[family] =
        &assets.Create<Data::GroundBlockConfig>(GroundBlockConfigName(family), [&](Data::GroundBlockConfig& config) {
          config.heatPerSecond = content.blockHeatPerSecond[family];
          config.sprite = SpriteOf(sprites, MissionContent::BlockSprites[family]);
        });
  }
  const int values[] = {content.lowIncome, content.mediumIncome, content.highIncome};
  Data::MineralData** slots[] = {&made.lowIncomeMineralData, &made.mediumIncomeMineralData,
                                 &made.highIncomeMineralData};
  // Tier 1, for example, creates "MediumIncomeMineralData" with content.mediumIncome and stores
  // its address in made.mediumIncomeMineralData.
  for (std::size_t tier = 0; tier < kMineralAssetNames.size(); ++tier) {
    const std::string name(kMineralAssetNames[tier]);
    *slots[tier] = &assets.Create<Data::MineralData>(name, [&](Data::MineralData& data) {
      data.value = values[tier];
      data.sprite = SpriteOf(sprites, MissionContent::MineralSprites[tier]);
    });
  }
  return Result::Success(made);
}

}  // namespace Corvane
