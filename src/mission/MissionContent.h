#pragma once
// MissionContent: the drill mission's authored numbers, as read from
// content/mission/mission.json by MissionContentLoader (content/mission/README.md
// explains every field and why it has its value). A plain value: the loader fills
// it, CreateMissionDataAssets turns its block and mineral parts into the data
// assets the level objects point at, and whoever installs the mission hands the
// rest to its components (the heat value's limits, each heat zone's damage, the
// steering's smoothing time and control scheme).
//
//   auto content = MissionContentLoader::Load(contentDir / "mission" / "mission.json");
//   if (!content) return;                          // logged, with file and field
//   auto assets = CreateMissionDataAssets(*content, engine.assets(), sprites);
//   if (!assets) return;                           // already loaded into this registry
//   blockData.blockData = assets->groundBlockConfigs[0];
//   heat.SetLimits(content->heatMin, content->heatMax);

#include "engine/json/JsonRecord.h"
#include "engine/render/Sprite.h"

#include <array>
#include <cstddef>
#include <functional>
#include <string_view>

namespace engine {
class AssetRegistry;
}

namespace Corvane::Data {
class GroundBlockConfig;
class MineralData;
}  // namespace Corvane::Data

namespace Corvane {

/// How the player steers, as the file names it. The same numbering as the
/// steering's own control scheme (0 the on-screen joystick, 1 dragging a finger),
/// so the installer can hand the value over as an integer.
enum class MissionControlMode { Joystick = 0, Swipe = 1 };

struct MissionContent {
  /// The ground block families, one per block sprite, in this order.
  static constexpr std::size_t BlockFamilies = 4;
  static constexpr std::array<std::string_view, BlockFamilies> BlockSprites = {"block_1", "block_2", "block_3",
                                                                               "block_4"};
  /// The pictures of the three mineral tiers (low, medium, high).
  static constexpr std::array<std::string_view, 3> MineralSprites = {"mineral_low", "mineral_medium",
                                                                     "mineral_high"};

  /// The drill's heat value: where it rests and where the drill overheats.
  float heatMin = 0.0f;
  float heatMax = 100.0f;
  /// Heat per second of drilling a block of each family (index i: BlockSprites[i]),
  /// before the shield takes its part.
  std::array<float, BlockFamilies> blockHeatPerSecond{};
  /// What collecting one mineral of each tier adds to the bounty.
  int lowIncome = 0;
  int mediumIncome = 0;
  int highIncome = 0;
  /// Heat per second a heat zone adds while the drill is in it.
  float heatZoneDamage = 0.0f;
  /// The steering's smoothing time, in seconds.
  float accelerationTime = 0.04f;
  MissionControlMode controlMode = MissionControlMode::Joystick;
};

/// The data assets made from a MissionContent; they live in the registry.
struct MissionDataAssets {
  /// "GroundBlockConfig1" .. "GroundBlockConfig4", index i for BlockSprites[i].
  std::array<Data::GroundBlockConfig*, MissionContent::BlockFamilies> groundBlockConfigs{};
  Data::MineralData* lowIncomeMineralData = nullptr;     // "LowIncomeMineralData"
  Data::MineralData* mediumIncomeMineralData = nullptr;  // "MediumIncomeMineralData"
  Data::MineralData* highIncomeMineralData = nullptr;    // "HighIncomeMineralData"
};

/// The sprite of a name, or nullptr when there is none (the content layer passes
/// the art library's; the same shape as DrillRosterLoader::SpriteLookup).
using MissionSpriteLookup = std::function<engine::SpritePtr(std::string_view name)>;

/// Creates the four GroundBlockConfig and three MineralData assets of content
/// into assets, each with its picture when sprites knows it (nothing in the game
/// reads the pictures, so an empty lookup or an unknown name leaves it unset).
/// When any of the seven names is already taken (the content loaded twice into
/// one registry) nothing is created: the error is logged once and returned.
engine::JsonResult<MissionDataAssets> CreateMissionDataAssets(const MissionContent& content,
                                                              engine::AssetRegistry& assets,
                                                              const MissionSpriteLookup& sprites = {});

}  // namespace Corvane
