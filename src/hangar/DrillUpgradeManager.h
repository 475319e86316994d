#pragma once
// DrillUpgradeManager: buys the next level of one stat of the drill selected in
// the hangar and stores it. One in the hangar.
//
// Responses (bound by the hangar installer):
//   onUpgradeShieldButtonPressed  -> UpgradeShield
//   onUpgradeCoolantButtonPressed -> UpgradeCoolant
//   onUpgradeSteerButtonPressed   -> UpgradeSteer
//
// An upgrade of one stat, in this order:
//   1. refused, with one log line and nothing changed (no event, no record, no
//      price written), when no drill is selected or it has no DrillUpgradeData,
//      the drill is locked, the stat is at its last level, the price is negative
//      (an authoring fault that would pay the player) or currentCurrency does not
//      cover it. A button's state is not trusted: any path can press it;
//   2. latestUpgradeCost <- the price of the level about to be bought;
//   3. the stat's level + 1 (value and next price refreshed);
//   4. the drill's record: the stat's level member <- the new level
//      (read-modify-write; the other members stay). Not saved here;
//   5. the stat's event is raised: the currency manager pays latestUpgradeCost
//      and saves the store, the new level with it.

#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"
#include "src/core/SharedEnums.h"

#include <string_view>

namespace Corvane::Data {
class IntVariable;
class SelectedDrill;
}  // namespace Corvane::Data

namespace Corvane::Events {
class GameEvent;
}

namespace Corvane {

class DrillUpgradeManager : public engine::Component {
 public:
  /// The prefix of a drill's preference key.
  static constexpr std::string_view DrillDataKey = "DrillData";

  // -- Authored fields --
  Data::SelectedDrill* selectedDrill = nullptr;
  /// The player's currency, to refuse a level it does not cover.
  Data::IntVariable* currentCurrency = nullptr;
  Data::IntVariable* latestUpgradeCost = nullptr;
  Events::GameEvent* onShieldUpgraded = nullptr;
  Events::GameEvent* onCoolantUpgraded = nullptr;
  Events::GameEvent* onSteerUpgraded = nullptr;

  void ValidateReferences(engine::ReferenceCheck& check) const override;

  void UpgradeShield() { Upgrade(DrillStat::Shield); }
  void UpgradeCoolant() { Upgrade(DrillStat::Coolant); }
  void UpgradeSteer() { Upgrade(DrillStat::Steer); }
  /// The upgrade of one stat described above.
  void Upgrade(DrillStat stat);
};

}  // namespace Corvane
