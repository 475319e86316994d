#pragma once
// OfflineIncomeManager: the player's offline income level. One in the main
// scene, tagged "OfflineIncomeManager". It loads the level from the preference
// store on its first frame, applies it (the income per minute and the price of
// the next level, in their value assets) and sells the next level.
//
// Stored under "OfflineIncomeUpgradeIndex" (an int):
//   - absent (a first start): level 0, and 0 is written;
//   - not an int, or outside the levels of the config (a table shortened since,
//     a hand-edited file): one error line naming the key, and the level is the
//     nearest that exists (0 for a wrong type), written back;
//   - after every upgrade the new level is written; the store is not saved
//     here: the currency manager saves it while it takes the payment (it answers
//     onOfflineIncomeUpgraded).
//
// UpgradeOfflineIncome is the response to the upgrade button's press. It sells
// only what can be sold, whatever pressed it (a hidden button, a scripted press):
// at the last level, or when the currency does not cover the price, the upgrade
// is refused with one information line, no event and nothing changed. (There is
// no next level to buy at the last level, where the price reads -1: buying it
// would pay the player 1.)
//
// Bound by the hangar installer: onUpgradeOfflineIncomeButtonPressed ->
// UpgradeOfflineIncome; onOfflineIncomeUpgraded is answered by the currency
// manager and the upgrade button. The reset sets the level to 0 and calls
// UpdateValues.

#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"

#include <string_view>

namespace Corvane::Data {
class IntVariable;
class OfflineIncomeUpgradeConfig;
}  // namespace Corvane::Data

namespace Corvane::Events {
class GameEvent;
}

namespace Corvane {

class OfflineIncomeManager : public engine::Component {
 public:
  static constexpr std::string_view OfflineIncomeUpgradeIndexKey = "OfflineIncomeUpgradeIndex";
  static constexpr std::string_view Tag = "OfflineIncomeManager";

  // -- Authored fields --
  /// The offline income levels.
  Data::OfflineIncomeUpgradeConfig* offlineIncomeUpgradeConfig = nullptr;
  /// The current level (the same asset as the config's).
  Data::IntVariable* currentOfflineIncomeUpgradeIndex = nullptr;
  /// The player's currency: an upgrade it does not cover is refused.
  Data::IntVariable* currentCurrency = nullptr;
  /// The worked-out offline income; held, not used here.
  Data::IntVariable* offlineIncome = nullptr;
  /// Receives the price of the next level, -1 at the last level.
  Data::IntVariable* offlineIncomeUpgradeCost = nullptr;
  /// Receives the current level's income per minute.
  Data::IntVariable* offlineIncomePerMinute = nullptr;
  /// Receives the price paid for an upgrade, before onOfflineIncomeUpgraded.
  Data::IntVariable* latestUpgradeCost = nullptr;
  /// Raised when an upgrade has been bought.
  Events::GameEvent* onOfflineIncomeUpgraded = nullptr;

  void ValidateReferences(engine::ReferenceCheck& check) const override;

  /// The level from the store (see above), then UpdateValues. Runs on the first
  /// frame.
  void LoadLevel();
  /// offlineIncomePerMinute <- the current level's income; offlineIncomeUpgradeCost
  /// <- the next level's price, or -1 at the last level. A current level outside
  /// the config is taken as the nearest one.
  void UpdateValues();
  /// Buys the next level (see above for what is refused): latestUpgradeCost <-
  /// the price, the level + 1, UpdateValues, the level written, then
  /// onOfflineIncomeUpgraded.
  void UpgradeOfflineIncome();
  /// True when UpgradeOfflineIncome would sell: below the last level and the
  /// currency covers the price. What the upgrade button's state follows.
  bool CanUpgrade() const;

 protected:
  void Start() override { LoadLevel(); }
};

}  // namespace Corvane
