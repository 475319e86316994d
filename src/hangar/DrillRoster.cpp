/*
 * Finds the holder by its tag, gathers the DrillData of its children and folds their unlocked
 * flags into one number. Nothing is cached, so each call to Drills sees the children as they are
 * then.
 */
#include "src/hangar/DrillRoster.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "src/hangar/DrillData.h"

namespace Corvane {

engine::GameObject* DrillRoster::FindHolder(const engine::World& world) { return world.FindWithTag(HolderTag); }

std::vector<DrillData*> DrillRoster::Drills(const engine::GameObject& holder) {
  std::vector<DrillData*> drills;
  drills.reserve(holder.ChildCount());
  for (std::size_t i = 0; i < holder.ChildCount(); ++i) {
    engine::GameObject& child = holder.GetChild(i);
    if (auto* drill = child.GetComponent<DrillData>()) {
      drills.push_back(drill);
    } else {
      engine::log::Error("Drill holder \"{0}\": child \"{1}\" has no DrillData; it is not a drill", holder.Name(),
                         child.Name());
    }
  }
  return drills;
}

std::optional<int> DrillRoster::UnlockCode(const std::vector<DrillData*>& drills) {
  // Ten ones, 1111111111, still fit a 32-bit int; an eleventh digit would overflow it.
  if (drills.empty() || drills.size() > static_cast<std::size_t>(MaxDrills)) {
    engine::log::Error("The unlock code needs 1 to {0} drills; the holder has {1}", MaxDrills, drills.size());
    return std::nullopt;
  }
  int code = 0;
  // Each step shifts the earlier digits left: unlocked, locked, unlocked runs 1, 10, 101.
  for (const DrillData* drill : drills) code = code * 10 + (drill->isUnlocked ? 1 : 0);
  return code;
}

}  // namespace Corvane
