#pragma once
// DrillRosterLoader: makes the hangar's drill roster from its authored file,
// content/hangar/drills.json (content/hangar/README.md explains every field and
// the prices):
//
//   {"drills": [{"drillID": 0, "drillName": "Prospector", "drillCost": 0,
//                "sprite": "drill_1", "isUnlocked": true,
//                "strongStats": [], "weakStats": []}, ...]}
//
// The file is read through AssetFileLoader, strictly: a missing file, a syntax
// error (line and column), a mistyped, missing or unknown field, or a value that
// breaks a rule below is reported with the file's path and the field, logged
// once and returned, and nothing is created. Rules, so that a roster that would
// break the game in play is refused at load:
//   - 2..10 drills (the carousel shows a neighbour each side; the unlock code
//     holds one decimal digit per drill in an int);
//   - drillID 0..999, none twice; the first drill is the default drill, ID 0,
//     and is authored unlocked (every unlock code starts with 1);
//   - drillName 1..32 bytes; drillCost 0..1000000000; sprite a known sprite;
//   - strongStats and weakStats: "Shield", "Coolant", "Steer", none twice and
//     none in both lists.
// The DrillConfig assets are named "DrillConfig" + ID; loading twice into one
// registry is refused.

#include "engine/json/JsonRecord.h"
#include "engine/render/Sprite.h"

#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

namespace engine {
class AssetRegistry;
}

namespace Corvane::Data {
class DrillConfig;
}

namespace Corvane {

/// One drill of the roster, in holder order.
struct DrillRosterEntry {
  Data::DrillConfig* config = nullptr;
  /// The drill's state on the very first run (DrillData::isUnlocked).
  bool isUnlocked = false;
};

class DrillRosterLoader {
 public:
  /// The sprite of a name ("drill_1"), or nullptr when there is none; the
  /// content layer passes the sprite library's.
  using SpriteLookup = std::function<engine::SpritePtr(std::string_view name)>;

  static constexpr std::string_view RosterFile = "drills.json";
  static constexpr int MinDrills = 2;
  static constexpr int MaxDrills = 10;
  static constexpr int MaxDrillCost = 1000000000;

  explicit DrillRosterLoader(engine::AssetRegistry& assets) : assets_(assets) {}

  /// Reads the roster file and creates its configs.
  engine::JsonResult<std::vector<DrillRosterEntry>> Load(const std::filesystem::path& file,
                                                         const SpriteLookup& sprites) const;
  /// The same from text (tests); path only names the file in messages.
  engine::JsonResult<std::vector<DrillRosterEntry>> LoadText(const std::filesystem::path& path, std::string_view text,
                                                             const SpriteLookup& sprites) const;

 private:
  engine::AssetRegistry& assets_;
};

}  // namespace Corvane
