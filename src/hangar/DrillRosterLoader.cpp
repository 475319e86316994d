/*
 * Builds the DrillConfig assets and the roster entries from JSON in two passes. The first reads
 * and checks each drill into a plain AuthoredDrill; the second creates the assets, and runs only
 * once Finish has reported success, so a refused file leaves the registry as it was. Reading goes
 * on after a failure, and the file.Ok() guards keep the rule checks from judging values that were
 * not read properly. Load and LoadText differ only in how they set up the AssetFileLoader.
 */
#include "src/hangar/DrillRosterLoader.h"

#include "engine/asset/AssetRegistry.h"
#include "src/core/content/AssetFileLoader.h"
#include "src/hangar/DrillConfig.h"

#include <algorithm>
#include <set>
#include <string>

namespace Corvane {
namespace {

using Node = AssetFileLoader::Node;
using Result = engine::JsonResult<std::vector<DrillRosterEntry>>;

// Holds one drill's values outside the registry; isUnlocked ends up in the roster entry, the rest
// in the config.
struct AuthoredDrill {
  std::string name;
  int id = 0;
  int cost = 0;
  engine::SpritePtr sprite;
  bool isUnlocked = false;
  std::vector<DrillStat> strong;
  std::vector<DrillStat> weak;
};

std::vector<DrillStat> ReadStats(AssetFileLoader& file, Node& drill, std::string_view member) {
  std::vector<DrillStat> stats;
  for (Node stat : drill.Array(member, {0, 3, "there are three stats"})) {
    const DrillStat read = stat.AsEnum<DrillStat>(
        {{"Shield", DrillStat::Shield}, {"Coolant", DrillStat::Coolant}, {"Steer", DrillStat::Steer}});
    // Compared before the push, so a stat is never matched against itself.
    if (file.Ok() && std::find(stats.begin(), stats.end(), read) != stats.end()) stat.Fail("is listed twice");
    stats.push_back(read);
  }
  return stats;
}

Result Read(engine::AssetRegistry& assets, AssetFileLoader& file, const DrillRosterLoader::SpriteLookup& sprites) {
  Node root = file.Root();
  std::vector<AuthoredDrill> drills;
  std::set<int> ids;
  std::vector<Node> nodes = root.Array(
      "drills", {DrillRosterLoader::MinDrills, DrillRosterLoader::MaxDrills,
                 "a neighbour each side in the carousel; one digit each in the unlock code"});
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    Node& node = nodes[i];
    AuthoredDrill drill;
    drill.id = node.Int("drillID", {0, 999});
    // insert both tests and records the ID: second is false when it was already there, so IDs 0,
    // 4, 4 fail at the third drill.
    if (file.Ok() && !ids.insert(drill.id).second) node.Fail("drillID", "is used by another drill");
    // Testing the first drill is enough, since a later drill with ID 0 already fails as a
    // duplicate.
    if (file.Ok() && i == 0 && drill.id != 0) node.Fail("drillID", "the first drill is the default drill, ID 0");
    drill.name = node.String("drillName", {1, 32});
    drill.cost = node.Int("drillCost", {0, DrillRosterLoader::MaxDrillCost});
    const std::string sprite = node.String("sprite", {1, 64});
    // An empty lookup function gives nullptr and so ends as an unknown sprite; calling it would
    // throw.
    drill.sprite = file.Ok() && sprites ? sprites(sprite) : nullptr;
    if (file.Ok() && drill.sprite == nullptr) node.Fail("sprite", "unknown sprite " + AssetFileLoader::Quote(sprite));
    drill.isUnlocked = node.Bool("isUnlocked");
    // A locked first drill would also cost the code a digit: locked, unlocked gives 1, not two
    // digits.
    if (file.Ok() && i == 0 && !drill.isUnlocked) {
      node.Fail("isUnlocked", "the default drill must be unlocked (every unlock code starts with 1)");
    }
    drill.strong = ReadStats(file, node, "strongStats");
    drill.weak = ReadStats(file, node, "weakStats");
    for (DrillStat stat : drill.strong) {
      if (file.Ok() && std::find(drill.weak.begin(), drill.weak.end(), stat) != drill.weak.end()) {
        node.Fail("weakStats", "a stat cannot be both strong and weak");
      }
    }
    const std::string assetName = "DrillConfig" + std::to_string(drill.id);
    // IDs are unique within the file by now and this loop creates nothing, so a hit is an asset
    // from before this call.
    if (file.Ok() && assets.FindAny(assetName) != nullptr) {
      node.Fail("an asset named " + AssetFileLoader::Quote(assetName) + " already exists (is this file loaded twice?)");
    }
    drills.push_back(std::move(drill));
  }
  if (!file.Finish()) return Result::Failure(file.Error());

  std::vector<DrillRosterEntry> roster;
  for (AuthoredDrill& drill : drills) {
    auto& config = assets.Create<Data::DrillConfig>("DrillConfig" + std::to_string(drill.id),
                                                    [&](Data::DrillConfig& c) {
                                                      c.drillName = drill.name;
                                                      c.drillID = drill.id;
                                                      c.drillCost = drill.cost;
                                                      c.sprite = drill.sprite;
                                                      c.strongStats = drill.strong;
                                                      c.weakStats = drill.weak;
                                                    });
    // The entry only points at the asset, so it is usable no longer than that asset lives.
    roster.push_back({&config, drill.isUnlocked});
  }
  return Result::Success(std::move(roster));
}

}  // namespace

Result DrillRosterLoader::Load(const std::filesystem::path& file, const SpriteLookup& sprites) const {
  AssetFileLoader loader(file);
  return Read(assets_, loader, sprites);
}

Result DrillRosterLoader::LoadText(const std::filesystem::path& path, std::string_view text,
                                   const SpriteLookup& sprites) const {
  AssetFileLoader loader(path, text);
  return Read(assets_, loader, sprites);
}

}  // namespace Corvane
