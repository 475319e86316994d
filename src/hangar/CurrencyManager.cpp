#include "src/hangar/CurrencyManager.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "src/core/IntVariable.h"
#include "src/core/Records.h"
#include "src/hangar/DrillData.h"
#include "src/hangar/SaturatingInt.h"

#include <cstdint>

namespace Corvane {

void CurrencyManager::ValidateReferences(engine::ReferenceCheck& check) const {
  check.Require("currentCurrency", currentCurrency);
  check.Require("selectedDrill", selectedDrill);
  check.Require("missionBounty", missionBounty);
  check.Require("latestUpgradeCost", latestUpgradeCost);
  check.Require("offlineIncome", offlineIncome);
}

void CurrencyManager::LoadCurrency() {
  if (currentCurrency == nullptr) return;
  engine::PreferenceStore& store = engine().prefs();
  int amount = StartingCurrency;
  if (store.HasKey(CurrencyKey)) {
    // An int reads the same whatever the default; a value of another type reads as the default.
    const int stored = store.GetInt(CurrencyKey, 0);
    if (stored < 0 && stored == store.GetInt(CurrencyKey, 1)) {
      // A balance never goes below 0: the store was edited or damaged. The repair
      // is kept (saved with the next change), so it is reported once.
      engine::log::Error("Saved \"{0}\" is negative ({1}); the currency is repaired to 0", CurrencyKey, stored);
      amount = 0;
      store.SetInt(CurrencyKey, amount);
    } else if (stored == store.GetInt(CurrencyKey, 1)) {
      amount = stored;
    } else {
      engine::log::Error("Saved \"{0}\" is not an integer; the currency starts at {1}", CurrencyKey,
                         StartingCurrency);
    }
  }
  currentCurrency->SetValue(amount);
  engine::log::Info("{0} cause=load balance={1}", LedgerPrefix, currentCurrency->Value());
}

bool CurrencyManager::SaveCurrency() {
  if (currentCurrency == nullptr) return false;
  engine::PreferenceStore& store = engine().prefs();
  store.SetInt(CurrencyKey, currentCurrency->Value());
  return store.Save();
}

void CurrencyManager::Apply(std::string_view cause, int amount) {
  const int before = currentCurrency->Value();
  currentCurrency->SetValue(amount);
  const int balance = currentCurrency->Value();
  // The change is written before the save and the outcome after it, so a trace
  // cut short by the end of the process tells whether the save had completed.
  // The save is the step's one, at its end, with the step's other changes.
  engine::log::Info("{0} cause={1} delta={2} balance={3}", LedgerPrefix, cause,
                    std::int64_t{balance} - std::int64_t{before}, balance);
  engine::PreferenceStore& store = engine().prefs();
  store.SetInt(CurrencyKey, balance);
  store.RequestSave([balance](bool saved) {
    engine::log::Info("{0} {1} balance={2}", LedgerPrefix, saved ? "saved" : "unsaved", balance);
  });
}

void CurrencyManager::UpdateValueOnMissionEnd() {
  if (currentCurrency == nullptr || missionBounty == nullptr) return;
  // Near the top of the range, 2147483600 plus a bounty of 100 is held at 2147483647 instead of
  // wrapping to a negative balance.
  Apply("bounty", Utility::SaturatingAdd(currentCurrency->Value(), missionBounty->Value()));
}

void CurrencyManager::UpdateValueOnUpgradePurchase() {
  if (currentCurrency == nullptr || latestUpgradeCost == nullptr) return;
  Apply("upgrade", Utility::SaturatingSubtract(currentCurrency->Value(), latestUpgradeCost->Value()));
}

void CurrencyManager::UpdateValueOnDrillUnlock() {
  if (currentCurrency == nullptr || selectedDrill == nullptr) return;
  const DrillData* drill = selectedDrill->Drill();
  if (drill == nullptr || drill->drillConfig == nullptr) {
    engine::log::Error("CurrencyManager: a drill was unlocked but no drill is selected; nothing is paid");
    return;
  }
  Apply("unlock", Utility::SaturatingSubtract(currentCurrency->Value(), drill->Cost()));
}

void CurrencyManager::UpdateValueOnOfflineIncomeClaim() {
  if (currentCurrency == nullptr || offlineIncome == nullptr) return;
  Apply("offline", Utility::SaturatingAdd(currentCurrency->Value(), offlineIncome->Value()));
}

}  // namespace Corvane
