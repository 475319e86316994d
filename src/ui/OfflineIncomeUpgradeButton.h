#pragma once
// OfflineIncomeUpgradeButton: the hangar's button that buys the next offline
// income level. Its object is named "OfflineIncomeUpgradeButton"; a press raises
// onUpgradeOfflineIncomeButtonPressed, answered by
// OfflineIncomeManager.UpgradeOfflineIncome.
//
// Texts, from offlineIncomeUpgradeData (the offline income config):
//   - at the last level: currentValueText <- the income per minute of the
//     current level, upgradeCostText <- MaxUpgradeText;
//   - otherwise, with (income, price) the config's UpgradeData:
//     currentValueText <- income, upgradeCostText <- the price text of price.
// Interactable: not at the config's last level and the currency covers
// offlineIncomeUpgradeCost (the price the offline income manager sells at).
// It does not depend on the selected drill, but like the other upgrade buttons
// enabling it refreshes it only once a drill is selected.

#include "src/ui/UpgradeButtonBase.h"

#include <string_view>

namespace Corvane::Data {
class OfflineIncomeUpgradeConfig;
}

namespace Corvane::UI {

class OfflineIncomeUpgradeButton : public UpgradeButtonBase {
 public:
  static constexpr std::string_view ObjectName = "OfflineIncomeUpgradeButton";

  // -- Authored fields --
  Events::GameEvent* onUpgradeOfflineIncomeButtonPressed = nullptr;
  /// Held for the scene; the shown income comes from the config.
  Data::IntVariable* offlineIncomePerMinute = nullptr;
  /// The price of the next level (kept by the offline income manager).
  Data::IntVariable* offlineIncomeUpgradeCost = nullptr;
  Data::OfflineIncomeUpgradeConfig* offlineIncomeUpgradeData = nullptr;

  void UpdateText() override;
  bool CanBuyNextLevel() const override;

 protected:
  Events::GameEvent* PressedEvent() const override { return onUpgradeOfflineIncomeButtonPressed; }
  std::string_view PressedEventField() const override { return "onUpgradeOfflineIncomeButtonPressed"; }
  void ValidateOwnReferences(engine::ReferenceCheck& check) const override;
};

}  // namespace Corvane::UI
