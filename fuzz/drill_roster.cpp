// Any bytes as the hangar's drill roster (content/hangar/drills.json) give a
// roster inside the loader's rules or one short error naming the file, and a
// refused roster creates nothing. Reading the file from disk gives exactly what
// reading its text gives, unless the file is over the size limit, which is
// refused unread.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "engine/asset/AssetRegistry.h"
#include "engine/core/Engine.h"
#include "src/core/content/AssetFileLoader.h"
#include "src/hangar/DrillConfig.h"
#include "src/hangar/DrillRosterLoader.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Corvane::DrillRosterEntry;
using Corvane::DrillRosterLoader;

// Gives both loads the same answer for a sprite name without any image: a name starting with
// "drill_" gets a sprite of that name, while one such as "rock" gets null. Each call makes a new
// sprite, so two loads can be compared by sprite name but not by pointer.
engine::SpritePtr AnyDrillSprite(std::string_view name) {
  if (!name.starts_with("drill_")) return nullptr;
  return engine::MakeSprite(std::string(name), std::make_shared<engine::Texture>(std::string(name), 1, 1), 16.0f);
}

// The count is tested first, so front() is read only once the roster has at least MinDrills
// entries. The first entry must be drill 0 and unlocked; the order of the others is free.
bool KeepsTheRules(const std::vector<DrillRosterEntry>& roster) {
  const auto count = static_cast<int>(roster.size());
  if (count < DrillRosterLoader::MinDrills || count > DrillRosterLoader::MaxDrills) return false;
  if (roster.front().config->DrillID() != 0 || !roster.front().isUnlocked) return false;
  std::set<int> ids;
  for (const DrillRosterEntry& entry : roster) {
    const Corvane::Data::DrillConfig& config = *entry.config;
    const std::size_t name = config.DrillName().size();
    // insert().second is false for an ID already seen, which catches duplicates. Gaps are fine:
    // IDs 0 and 999 pass together, 1000 does not.
    if (!ids.insert(config.DrillID()).second || config.DrillID() < 0 || config.DrillID() > 999 || name < 1 ||
        name > 32 || config.DrillCost() < 0 || config.DrillCost() > DrillRosterLoader::MaxDrillCost ||
        config.Sprite() == nullptr)
      return false;
  }
  return true;
}

/// What a roster is made of, to compare two loads.
std::vector<std::string> Summary(const std::vector<DrillRosterEntry>& roster) {
  // One line a drill in roster order, such as "0 Prospector 0 drill_1 unlocked", so a changed
  // order counts as a difference too. Sprite() is dereferenced here and must not be null.
  std::vector<std::string> lines;
  for (const DrillRosterEntry& entry : roster) {
    const Corvane::Data::DrillConfig& config = *entry.config;
    lines.push_back(std::to_string(config.DrillID()) + " " + config.DrillName() + " " +
                    std::to_string(config.DrillCost()) + " " + config.Sprite()->name + " " +
                    (entry.isUnlocked ? "unlocked" : "locked"));
  }
  return lines;
}

}  // namespace

DEEPBORE_FUZZ_TARGET(drill_roster) {
  // Static, so one directory serves every input the process runs.
  static const fuzz::ScratchDirectory scratch("drill-roster");
  const std::string_view text = fuzz::Text(data, size);
  const std::filesystem::path file = scratch.Write("drills.json", text);

  // Each load has its own engine, so neither finds assets the other created in its registry.
  engine::Engine textEngine;
  // The text comes from memory; passing the same path lets the two error messages be compared
  // whole.
  const auto fromText = DrillRosterLoader(textEngine.assets()).LoadText(file, text, AnyDrillSprite);
  engine::Engine fileEngine;
  const auto fromFile = DrillRosterLoader(fileEngine.assets()).Load(file, AnyDrillSprite);
  // An input of exactly MaxFileBytes is not over the limit and goes on to the comparison below.
  if (size > Corvane::AssetFileLoader::MaxFileBytes) {  // a file over the limit is refused unread
    fuzz::Require(!fromFile);
    fuzz::RequireShortError(fromFile.Error(), file.string());
    // A valid roster must start with drill 0, so its config is the one looked up to detect a
    // partly created roster.
    fuzz::Require(fileEngine.assets().Find<Corvane::Data::DrillConfig>("DrillConfig0") == nullptr);
    return 0;
  }
  // Both must agree before either's error or roster is read below.
  fuzz::Require(static_cast<bool>(fromText) == static_cast<bool>(fromFile));
  if (!fromText) {
    fuzz::RequireShortError(fromText.Error(), file.string());
    fuzz::Require(fromFile.Error() == fromText.Error());
    fuzz::Require(textEngine.assets().Find<Corvane::Data::DrillConfig>("DrillConfig0") == nullptr);
    return 0;
  }
  // The rules come first because Summary reads through the sprite pointers they check.
  fuzz::Require(KeepsTheRules(*fromText) && Summary(*fromText) == Summary(*fromFile));
  return 0;
}

// A roster at each limit and just past it, an unknown sprite and stat, a stat
// in both lists, the other types, deep nesting and a file over the size limit.
DEEPBORE_FUZZ_SEEDS(drill_roster) {
  // The cost is passed as text so that a seed can hold any number, and the stats are pasted in
  // raw, so callers supply the quotes. The sprite cycles through three names: ID 10 gives 10 % 3 +
  // 1, "drill_2".
  const auto drill = [](int id, const std::string& name, const std::string& cost, bool unlocked,
                        const std::string& strong = "", const std::string& weak = "") {
    return "{\"drillID\": " + std::to_string(id) + ", \"drillName\": \"" + name + "\", \"drillCost\": " + cost +
           ", \"sprite\": \"drill_" + std::to_string(id % 3 + 1) + "\", \"isUnlocked\": " +
           (unlocked ? "true" : "false") + ", \"strongStats\": [" + strong + "], \"weakStats\": [" + weak + "]}";
  };
  const auto roster = [](const std::vector<std::string>& drills) {
    std::string text = "{\"drills\": [";
    for (std::size_t i = 0; i < drills.size(); ++i) text += (i > 0 ? ", " : "") + drills[i];
    return text + "]}";
  };
  // Only drill 0 is unlocked, and each costs 1000000000; a later seed asks one more.
  std::vector<std::string> ten;
  for (int id = 0; id < 10; ++id) ten.push_back(drill(id, "Drill " + std::to_string(id), "1000000000", id == 0));
  std::vector<std::string> eleven = ten;
  eleven.push_back(drill(10, "Eleventh", "5", false));
  return {
      roster({drill(0, "Prospector", "0", true), drill(1, "Bulldog", "3600", false, "\"Shield\"",
                                                       "\"Coolant\", \"Steer\"")}),
      roster(ten),
      roster(eleven),
      roster({drill(0, "Only", "0", true)}),
      roster({drill(0, "A", "0", false), drill(1, "B", "1", false)}),
      roster({drill(0, "A", "0", true), drill(999, std::string(32, 'n'), "1000000001", false)}),
      roster({drill(0, "A", "0", true), drill(1000, std::string(33, 'n'), "-1", false)}),
      roster({drill(0, "A", "0", true), drill(0, "B", "1", false)}),
      roster({drill(0, "A", "0", true), drill(1, "B", "1", false, "\"Shield\", \"Shield\"", "\"Heat\"")}),
      roster({drill(0, "A", "0", true), drill(1, "B", "1", false, "\"Steer\"", "\"Steer\"")}),
      R"({"drills": [{"drillID": "0", "drillName": 5, "drillCost": 1.5, "sprite": "rock", "isUnlocked": 1}]})",
      R"({"drills": [], "extra": true})",
      "{\"drills\": " + std::string(100000, '[') + "}",
      "{\"_pad\": \"" + std::string(std::size_t{1} << 20, ' ') + "\", \"drills\": []}",
  };
}
