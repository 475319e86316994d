/*
 * Turns mission JSON into a MissionContent. Load and LoadText differ in how they construct the
 * AssetFileLoader; both pass it to Read, which fills one MissionContent section by section. Range
 * limits travel with the field requests, while rules that compare fields are checked after the
 * fields are read. Finish comes last and decides whether the caller gets the content or the error.
 */
#include "src/mission/MissionContentLoader.h"

#include "src/core/content/AssetFileLoader.h"

#include <string>
#include <vector>

namespace Corvane {
namespace {

using Node = AssetFileLoader::Node;
using Result = engine::JsonResult<MissionContent>;

void ReadHeat(AssetFileLoader& file, Node& root, MissionContent& content) {
  Node heat = root.Object("heat");
  content.heatMin = heat.Float("minValue", {0.0f, MissionContentLoader::MostHeat - 1.0f, "where the heat rests"});
  content.heatMax = heat.Float("maxValue", {1.0f, MissionContentLoader::MostHeat, "the overheat point"});
  // The two ranges overlap, so they cannot enforce the order: 50 and 50 are both in range and fail
  // here. The Ok() test keeps this comparison from being made on values after an earlier failure.
  if (file.Ok() && content.heatMin >= content.heatMax) {
    heat.Fail("maxValue", "must be above minValue (equal limits switch the heat value's clamp off)");
  }
}

void ReadGroundBlocks(AssetFileLoader& file, Node& root, MissionContent& content) {
  // Minimum and maximum count are both BlockFamilies, because the loop uses a block's position as
  // the index into BlockSprites and blockHeatPerSecond.
  std::vector<Node> blocks = root.Array("groundBlocks", {MissionContent::BlockFamilies, MissionContent::BlockFamilies,
                                                         "one per block family, block_1 to block_4"});
  for (std::size_t family = 0; family < blocks.size(); ++family) {
    Node& block = blocks[family];
    const std::string sprite = block.String("sprite", {1, 64});
    const std::string_view expected = MissionContent::BlockSprites[family];
    if (file.Ok() && sprite != expected) {
      block.Fail("sprite", AssetFileLoader::Quote(sprite) + " must be \"" + std::string(expected) +
                               "\" (the families are listed in the order of their sprites)");
    }
    content.blockHeatPerSecond[family] =
        block.Float("heatPerSecond", {0.0f, MissionContentLoader::MostHeatPerSecond});
  }
}

void ReadMinerals(AssetFileLoader& file, Node& root, MissionContent& content) {
  Node minerals = root.Object("minerals");
  const AssetFileLoader::Range<int> income{1, MissionContentLoader::MostIncome};
  content.lowIncome = minerals.Int("lowIncome", income);
  content.mediumIncome = minerals.Int("mediumIncome", income);
  content.highIncome = minerals.Int("highIncome", income);
  // The comparison is strict: 5, 15, 40 passes, while 5, 5, 40 is refused at mediumIncome.
  if (file.Ok() && content.mediumIncome <= content.lowIncome) {
    minerals.Fail("mediumIncome", "must be above lowIncome (the tiers are rising rewards)");
  }
  if (file.Ok() && content.highIncome <= content.mediumIncome) {
    minerals.Fail("highIncome", "must be above mediumIncome (the tiers are rising rewards)");
  }
}

Result Read(AssetFileLoader& file) {
  MissionContent content;
  Node root = file.Root();
  ReadHeat(file, root, content);
  ReadGroundBlocks(file, root, content);
  ReadMinerals(file, root, content);
  content.heatZoneDamage = root.Float("heatZoneDamage", {0.0f, MissionContentLoader::MostHeatPerSecond});
  content.accelerationTime =
      root.Float("accelerationTime", {MissionContentLoader::LeastAccelerationTime,
                                      MissionContentLoader::MostAccelerationTime, "seconds of steering smoothing"});
  content.controlMode = root.Enum<MissionControlMode>(
      "controlMode", {{"Joystick", MissionControlMode::Joystick}, {"Swipe", MissionControlMode::Swipe}});
  // Must follow the last field read. The content is handed out just on success, so a partly filled
  // one does not reach the caller.
  if (!file.Finish()) return Result::Failure(file.Error());
  return Result::Success(content);
}

}  // namespace

Result MissionContentLoader::Load(const std::filesystem::path& file) {
  AssetFileLoader loader(file);
  return Read(loader);
}

Result MissionContentLoader::LoadText(const std::filesystem::path& path, std::string_view text) {
  AssetFileLoader loader(path, text);
  return Read(loader);
}

}  // namespace Corvane
