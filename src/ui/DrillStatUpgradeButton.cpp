/*
 * Reads one stat of the selected drill through Upgrades(), then either writes the value and price
 * texts or decides whether the next level can be bought. Both paths look the drill up anew, so a
 * changed selection needs no reset here.
 */
#include "src/ui/DrillStatUpgradeButton.h"

#include "engine/object/GameObject.h"
#include "src/core/MissingReference.h"
#include "src/core/Records.h"
#include "src/hangar/DrillData.h"
#include "src/hangar/DrillUpgradeData.h"
#include "src/ui/WidgetText.h"

namespace Corvane::UI {

const DrillUpgradeData* DrillStatUpgradeButton::Upgrades() const {
  if (!ReferencePresent(*this, selectedDrill, "selectedDrill", "the upgrade reading")) return nullptr;
  const DrillData* drill = selectedDrill->Drill();
  // Having no drill selected is an ordinary state, so it returns null without a report.
  if (drill == nullptr) return nullptr;
  const auto* upgrades = drill->gameObject().GetComponent<DrillUpgradeData>();
  // Called for its report alone; a null result is passed on to the caller.
  ReferencePresent(*this, upgrades, "the selected drill's DrillUpgradeData", "the upgrade reading");
  return upgrades;
}

void DrillStatUpgradeButton::UpdateText() {
  const DrillUpgradeData* upgrades = Upgrades();
  if (upgrades == nullptr) return;
  valueText_.clear();
  AppendGeneral(valueText_, upgrades->UpgradeValue(stat_));
  if (upgrades->ReachedMaximumUpgradeLevel(stat_)) {
    costText_.assign(MaxUpgradeText);
  } else {
    WritePriceText(costText_, upgrades->UpgradeCost(stat_), Currency());
  }
  ShowTexts();
}

bool DrillStatUpgradeButton::CanBuyNextLevel() const {
  const DrillUpgradeData* upgrades = Upgrades();
  // The order matters: a non-null result proves that selectedDrill and its drill exist, and the
  // last level is ruled out before a price is asked for. A currency of 500 buys a level that costs
  // 500.
  return upgrades != nullptr && selectedDrill->Drill()->isUnlocked && !upgrades->ReachedMaximumUpgradeLevel(stat_) &&
         Currency() >= upgrades->UpgradeCost(stat_);
}

}  // namespace Corvane::UI
