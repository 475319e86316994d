/*
 * Carries out the purchase of one upgrade level for the selected drill. The three button methods
 * all end in Upgrade, which gets the stat's name and record member from BindingOf, tests every
 * ground for refusal before it changes anything, and then updates the running level, the record
 * and the listeners in turn. No currency is deducted here: the price travels through the shared
 * latestUpgradeCost to the handler of the event.
 */
#include "src/hangar/DrillUpgradeManager.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "src/core/GameEvent.h"
#include "src/core/IntVariable.h"
#include "src/core/Records.h"
#include "src/hangar/DrillData.h"
#include "src/hangar/DrillRecords.h"
#include "src/hangar/DrillUpgradeData.h"

namespace Corvane {
namespace {

// A stat's word for the log lines and the record member that holds its level, so one Upgrade body
// serves all three stats.
struct StatBinding {
  const char* name;
  int DrillSaveData::*member;
};

StatBinding BindingOf(DrillStat stat) {
  switch (stat) {
    case DrillStat::Shield:
      return {"shield", &DrillSaveData::CurrentShieldUpgradeIndex};
    case DrillStat::Coolant:
      return {"coolant", &DrillSaveData::CurrentCoolantUpgradeIndex};
    case DrillStat::Steer:
      // Steer leaves the switch for the final return, so every path returns a binding.
      break;
  }
  return {"steer", &DrillSaveData::CurrentSteerUpgradeIndex};
}

}  // namespace

static_assert(DrillUpgradeManager::DrillDataKey == DrillSaveData::KeyPrefix);

void DrillUpgradeManager::ValidateReferences(engine::ReferenceCheck& check) const {
  check.Require("selectedDrill", selectedDrill);
  check.Require("currentCurrency", currentCurrency);
  check.Require("latestUpgradeCost", latestUpgradeCost);
  check.Require("onShieldUpgraded", onShieldUpgraded);
  check.Require("onCoolantUpgraded", onCoolantUpgraded);
  check.Require("onSteerUpgraded", onSteerUpgraded);
}

void DrillUpgradeManager::Upgrade(DrillStat stat) {
  const StatBinding binding = BindingOf(stat);
  DrillData* drill = selectedDrill->Drill();
  DrillUpgradeData* upgrades = drill != nullptr ? drill->gameObject().GetComponent<DrillUpgradeData>() : nullptr;
  if (drill == nullptr || drill->drillConfig == nullptr || upgrades == nullptr) {
    engine::log::Error("DrillUpgradeManager: no drill with upgrades is selected; the {0} upgrade is refused",
                       binding.name);
    return;
  }
  // Read before the level rises; afterwards it would be the price of the level after the one
  // bought.
  const int price = upgrades->UpgradeCost(stat);
  const char* refusal = nullptr;
  // The first ground that applies is the one logged. Currency equal to the price is enough: 500
  // buys a level at 500 but not one at 501.
  if (!drill->isUnlocked) {
    refusal = "the drill is locked";
  } else if (upgrades->ReachedMaximumUpgradeLevel(stat)) {
    refusal = "it is at its last level";
  } else if (price < 0) {
    refusal = "its price is negative";
  } else if (currentCurrency->Value() < price) {
    refusal = "the currency does not cover its price";
  }
  if (refusal != nullptr) {
    engine::log::Info("DrillUpgradeManager: {0} upgrade of drill {1} refused: {2} (price {3}, currency {4})",
                      binding.name, drill->ID(), refusal, price, currentCurrency->Value());
    return;
  }

  latestUpgradeCost->SetValue(price);
  upgrades->SetUpgradeIndex(stat, upgrades->UpgradeIndex(stat) + 1);
  // Read back from the drill, so the record gets the level the drill now holds.
  const int level = upgrades->UpgradeIndex(stat);
  DrillRecords::Modify(engine().prefs(), drill->ID(), DrillRecords::RunningState(*drill),
                       [&](DrillSaveData& record) { record.*binding.member = level; });
  switch (stat) {
    case DrillStat::Shield:
      onShieldUpgraded->Raise();
      break;
    case DrillStat::Coolant:
      onCoolantUpgraded->Raise();
      break;
    case DrillStat::Steer:
      onSteerUpgraded->Raise();
      break;
  }
}

}  // namespace Corvane
