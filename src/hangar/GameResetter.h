#pragma once
// GameResetter: wipes the player's progress, from the hangar's options (the
// response to onResetGameButtonPressed). One in the main scene.
//
// Reset(), in this order, synchronously:
//   1. currentCurrency <- 1000 (its change event runs);
//   2. every drill of the holder except the one with ID 0 is locked (drill 0
//      keeps its state);
//   3. every drill's upgrades back to level 0 (DrillUpgradeData::Initialize);
//   4. currentOfflineIncomeUpgradeIndex <- 0, then the OfflineIncomeManager on the
//      object tagged "OfflineIncomeManager" refreshes the rate and the price
//      (UpdateValues); without one, one error line and the step is skipped;
//   5. every key of the preference store is deleted, then each drill gets a fresh
//      record (its ID, its flag after step 2, levels 0);
//   6. the unlock code is recomputed into unlockedDrillData, so the biome chances
//      follow the roster after the reset (the drills bought are locked again);
//   7. onSelectedDrillChanged is raised, so every display and button bound to the
//      selection refreshes (the selected drill may now be locked).
// The store is not saved: the emptied store reaches the disk with the next save
// (the next currency change, or the save on pause or quit). The offline income
// already worked out and the mission bounty are not touched. There is no
// confirmation and no undo here.

#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"

#include <string_view>

namespace Corvane::Data {
class IntVariable;
}

namespace Corvane::Events {
class GameEvent;
}

namespace Corvane::Utility {

class GameResetter : public engine::Component {
 public:
  static constexpr std::string_view OfflineIncomeManagerTag = "OfflineIncomeManager";
  /// The currency after a reset.
  static constexpr int StartingCurrency = 1000;

  // -- Authored fields --
  Data::IntVariable* currentCurrency = nullptr;
  Data::IntVariable* offlineIncomeUpgradeCost = nullptr;
  Data::IntVariable* offlineIncomePerMinute = nullptr;
  Data::IntVariable* currentOfflineIncomeUpgradeIndex = nullptr;
  /// The unlock code, recomputed after the drills are locked again.
  Data::IntVariable* unlockedDrillData = nullptr;
  Events::GameEvent* onSelectedDrillChanged = nullptr;

  void ValidateReferences(engine::ReferenceCheck& check) const override;

  void Reset();

 private:
  void ResetCurrency();
  void LockDrills();
  void ResetUpgrades();
  void ResetOfflineIncome();
  void ClearPreferences();
  void ResetUnlockCode();
};

}  // namespace Corvane::Utility
