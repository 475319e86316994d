#pragma once
// DrillConfig: what one kind of drill is: its name in the hangar, its ID, its
// price and picture, and the stats in which it is stronger or weaker than the
// default drill. A data asset authored in the "Drill" group, one per drill,
// loaded from content/hangar/drills.json (HangarContentLoader); lives for the
// whole run in the asset registry and does not change while the game runs.
//
// The ID names the drill's saved record ("DrillData" + ID, DrillSaveData) and is
// reported to analytics; the drill whose ID is 0 is the default drill.

#include "engine/asset/Asset.h"
#include "engine/render/Sprite.h"
#include "src/core/SharedEnums.h"

#include <string>
#include <utility>
#include <vector>

namespace Corvane::Data {

class DrillConfig : public engine::Asset {
 public:
  /// The strong stats and the weak stats, strong first.
  using Stats = std::pair<std::vector<DrillStat>, std::vector<DrillStat>>;

  // -- Authored fields --
  std::string drillName;
  int drillID = 0;
  /// The price of unlocking the drill (never negative in shipped content).
  int drillCost = 0;
  engine::SpritePtr sprite;
  /// Stats with a higher base value and a faster ladder than the default drill's.
  std::vector<DrillStat> strongStats;
  /// Stats with a lower base value and a slower ladder.
  std::vector<DrillStat> weakStats;

  const std::string& DrillName() const { return drillName; }
  int DrillID() const { return drillID; }
  int DrillCost() const { return drillCost; }
  const engine::SpritePtr& Sprite() const { return sprite; }
  Stats GetStats() const { return {strongStats, weakStats}; }
};

}  // namespace Corvane::Data
