#pragma once
// DrillRoster: the drills of the hangar, as the object tagged "DrillHolder"
// holds them. The holder's children are the drills in roster order (the
// carousel's order and the digit order of the unlock code); each carries a
// DrillData.
//
// The unlock code: one decimal digit per drill in roster order, the first drill
// the most significant, 1 for unlocked and 0 for locked (three drills of which
// the first and third are unlocked: 101). It is the biome picker's table key.
// It fits an int for at most 10 drills.

#include <optional>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace Corvane {

class DrillData;

class DrillRoster {
 public:
  static constexpr std::string_view HolderTag = "DrillHolder";
  /// The most drills an unlock code can hold.
  static constexpr int MaxDrills = 10;

  /// The active object tagged "DrillHolder", or nullptr.
  static engine::GameObject* FindHolder(const engine::World& world);
  /// The DrillData of each child of holder, in child order; a child without
  /// one is left out (logged).
  static std::vector<DrillData*> Drills(const engine::GameObject& holder);
  /// The unlock code of the drills in order; empty (logged) for no drills or
  /// more than MaxDrills.
  static std::optional<int> UnlockCode(const std::vector<DrillData*>& drills);
};

}  // namespace Corvane
