/*
 * Keeps the offline income's level in step across the preference store, the level asset, and the
 * rate and next price derived from it. LoadLevel brings the stored level in and
 * UpgradeOfflineIncome raises it by one; both set the level asset first and then call
 * UpdateValues, which asks the config for the current level. The price is not deducted here: it is
 * left in latestUpgradeCost for whoever answers onOfflineIncomeUpgraded.
 */
#include "src/hangar/OfflineIncomeManager.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "src/core/GameEvent.h"
#include "src/core/IntVariable.h"
#include "src/hangar/OfflineIncomeUpgradeConfig.h"

#include <algorithm>

namespace Corvane {

void OfflineIncomeManager::ValidateReferences(engine::ReferenceCheck& check) const {
  check.Require("offlineIncomeUpgradeConfig", offlineIncomeUpgradeConfig);
  check.Require("currentOfflineIncomeUpgradeIndex", currentOfflineIncomeUpgradeIndex);
  check.Require("currentCurrency", currentCurrency);
  check.Require("offlineIncomeUpgradeCost", offlineIncomeUpgradeCost);
  check.Require("offlineIncomePerMinute", offlineIncomePerMinute);
  check.Require("latestUpgradeCost", latestUpgradeCost);
  check.Require("onOfflineIncomeUpgraded", onOfflineIncomeUpgraded);
}

void OfflineIncomeManager::LoadLevel() {
  if (currentOfflineIncomeUpgradeIndex == nullptr || offlineIncomeUpgradeConfig == nullptr) return;
  engine::PreferenceStore& store = engine().prefs();
  const std::string_view key = OfflineIncomeUpgradeIndexKey;
  int level = 0;
  if (store.HasKey(key)) {
    // GetInt gives its default for a value of another type; two defaults tell.
    const int stored = store.GetInt(key, 0);
    // An empty ladder would give -1; held at 0, it keeps the clamp below valid, since its lower
    // bound may not exceed its upper.
    const int last = std::max(offlineIncomeUpgradeConfig->NumberOfUpgrades() - 1, 0);
    // A stored text reads as 0 and then as 1, so the two differ; a stored 3 reads as 3 both times.
    if (stored != store.GetInt(key, 1)) {
      engine::log::Error("OfflineIncomeManager: \"{0}\" does not hold an int; the offline income starts at level 0",
                         key);
      store.SetInt(key, 0);
    } else if (stored < 0 || stored > last) {
      level = std::clamp(stored, 0, last);
      engine::log::Error("OfflineIncomeManager: \"{0}\" holds level {1}, outside the levels 0..{2}; level {3} is used",
                         key, stored, last, level);
      // The corrected level is written back, so the next load finds one in range. With five
      // levels, a stored 7 becomes 4.
      store.SetInt(key, level);
    } else {
      level = stored;
    }
  } else {
    store.SetInt(key, 0);
  }
  currentOfflineIncomeUpgradeIndex->SetValue(level);
  UpdateValues();
}

void OfflineIncomeManager::UpdateValues() {
  if (offlineIncomeUpgradeConfig == nullptr || offlineIncomePerMinute == nullptr ||
      offlineIncomeUpgradeCost == nullptr) {
    return;
  }
  const auto [current, next] =
      offlineIncomeUpgradeConfig->GetEntryAtCurrentAndNextIndex(offlineIncomeUpgradeConfig->CurrentLevel());
  offlineIncomePerMinute->SetValue(current.IncomePerMinute);
  // At the last level there is no next entry, and -1 marks that no price exists.
  offlineIncomeUpgradeCost->SetValue(next ? next->Cost : -1);
}

bool OfflineIncomeManager::CanUpgrade() const {
  if (offlineIncomeUpgradeConfig == nullptr || currentCurrency == nullptr || offlineIncomeUpgradeCost == nullptr) {
    return false;
  }
  // Must come before the price test: at the last level the price is -1, which a currency of 0
  // would already cover.
  if (offlineIncomeUpgradeConfig->MaxLevelReached()) return false;
  return currentCurrency->Value() >= offlineIncomeUpgradeCost->Value();
}

void OfflineIncomeManager::UpgradeOfflineIncome() {
  if (offlineIncomeUpgradeConfig == nullptr || currentOfflineIncomeUpgradeIndex == nullptr ||
      currentCurrency == nullptr || offlineIncomeUpgradeCost == nullptr || latestUpgradeCost == nullptr) {
    engine::log::Error("OfflineIncomeManager on \"{0}\" is missing its config or value assets; no upgrade",
                       gameObject().Name());
    return;
  }
  const int level = currentOfflineIncomeUpgradeIndex->Value();
  if (offlineIncomeUpgradeConfig->MaxLevelReached()) {
    engine::log::Info("OfflineIncomeManager: the offline income is at its last level ({0}); the upgrade is refused",
                      level);
    return;
  }
  // Copied before UpdateValues replaces it with the following level's price. If levels 1 and 2
  // cost 100 and 250, an upgrade from level 0 leaves 100 in latestUpgradeCost and 250 in
  // offlineIncomeUpgradeCost.
  const int price = offlineIncomeUpgradeCost->Value();
  if (currentCurrency->Value() < price) {
    engine::log::Info("OfflineIncomeManager: level {0} costs {1} but the currency is {2}; the upgrade is refused",
                      level + 1, price, currentCurrency->Value());
    return;
  }
  latestUpgradeCost->SetValue(price);
  currentOfflineIncomeUpgradeIndex->SetValue(level + 1);
  UpdateValues();
  engine().prefs().SetInt(OfflineIncomeUpgradeIndexKey, currentOfflineIncomeUpgradeIndex->Value());
  // Raised last, so listeners find the paid price, the new level and its rate already in place.
  if (onOfflineIncomeUpgraded != nullptr) onOfflineIncomeUpgraded->Raise();
}

}  // namespace Corvane
