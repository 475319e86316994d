/*
 * Works out the two texts and the buyable state of the next offline income level. The texts come
 * from the config, whereas affordability is judged against the separate offlineIncomeUpgradeCost
 * value, so both must be current for the shown price to match the tested one. UpdateText fills the
 * two buffers and ShowTexts then puts them out.
 */
#include "src/ui/OfflineIncomeUpgradeButton.h"

#include "src/core/IntVariable.h"
#include "src/core/MissingReference.h"
#include "src/hangar/OfflineIncomeUpgradeConfig.h"
#include "src/ui/WidgetText.h"

namespace Corvane::UI {

void OfflineIncomeUpgradeButton::ValidateOwnReferences(engine::ReferenceCheck& check) const {
  check.Require("offlineIncomePerMinute", offlineIncomePerMinute);
  check.Require("offlineIncomeUpgradeCost", offlineIncomeUpgradeCost);
  check.Require("offlineIncomeUpgradeData", offlineIncomeUpgradeData);
}

void OfflineIncomeUpgradeButton::UpdateText() {
  if (!ReferencePresent(*this, offlineIncomeUpgradeData, "offlineIncomeUpgradeData", "the offline income texts")) return;
  const Data::OfflineIncomeUpgradeConfig& config = *offlineIncomeUpgradeData;
  valueText_.clear();
  // At the last level there is nothing further to sell, so the first of the pair, the current
  // level's entry, supplies the income.
  if (config.MaxLevelReached()) {
    AppendInteger(valueText_, config.GetEntryAtCurrentAndNextIndex(config.CurrentLevel()).first.IncomePerMinute);
    costText_.assign(MaxUpgradeText);
  } else {
    const auto [income, price] = config.UpgradeData();
    AppendInteger(valueText_, income);
    WritePriceText(costText_, price, Currency());
  }
  ShowTexts();
}

bool OfflineIncomeUpgradeButton::CanBuyNextLevel() const {
  if (!ReferencePresent(*this, offlineIncomeUpgradeData, "offlineIncomeUpgradeData", "the offline income state") ||
      !ReferencePresent(*this, offlineIncomeUpgradeCost, "offlineIncomeUpgradeCost", "the offline income state")) {
    return false;
  }
  // Money equal to the cost is enough: with a cost of 500, 500 can buy and 499 cannot. At the last
  // level no amount can.
  return !offlineIncomeUpgradeData->MaxLevelReached() && Currency() >= offlineIncomeUpgradeCost->Value();
}

}  // namespace Corvane::UI
