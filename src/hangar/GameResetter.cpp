/*
 * Returns the running game to its starting progress and rewrites the preference store to match.
 * Reset first works on the shared variables and the live drills, and only then empties the store
 * and writes new records from those drills. The drill steps pass no list between them: each one
 * asks RosterOf for the current roster.
 */
#include "src/hangar/GameResetter.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "src/core/GameEvent.h"
#include "src/core/IntVariable.h"
#include "src/hangar/DrillData.h"
#include "src/hangar/DrillRecords.h"
#include "src/hangar/DrillRoster.h"
#include "src/hangar/DrillUpgradeData.h"
#include "src/hangar/OfflineIncomeManager.h"

#include <vector>

namespace Corvane::Utility {
namespace {

// Without a holder the list is empty and the callers' loops do nothing. Reset comes here from four
// of its steps, so the error is then logged four times.
std::vector<DrillData*> RosterOf(const engine::World& world) {
  const engine::GameObject* holder = DrillRoster::FindHolder(world);
  if (holder == nullptr) {
    engine::log::Error("GameResetter: no object tagged \"{0}\"; the drills are not reset", DrillRoster::HolderTag);
    return {};
  }
  return DrillRoster::Drills(*holder);
}

}  // namespace

void GameResetter::ValidateReferences(engine::ReferenceCheck& check) const {
  check.Require("currentCurrency", currentCurrency);
  check.Require("offlineIncomeUpgradeCost", offlineIncomeUpgradeCost);
  check.Require("offlineIncomePerMinute", offlineIncomePerMinute);
  check.Require("currentOfflineIncomeUpgradeIndex", currentOfflineIncomeUpgradeIndex);
  check.Require("unlockedDrillData", unlockedDrillData);
  check.Require("onSelectedDrillChanged", onSelectedDrillChanged);
}

// ClearPreferences copies isUnlocked into the new records, so it must follow LockDrills, or bought
// drills would be recorded as unlocked. It also wipes whatever the earlier steps put in the store.
void GameResetter::Reset() {
  engine::log::Info("GameResetter: resetting the player's progress");
  ResetCurrency();
  LockDrills();
  ResetUpgrades();
  ResetOfflineIncome();
  ClearPreferences();
  ResetUnlockCode();
  onSelectedDrillChanged->Raise();
}

void GameResetter::ResetCurrency() { currentCurrency->SetValue(StartingCurrency); }

void GameResetter::LockDrills() {
  for (DrillData* drill : RosterOf(world())) {
    if (drill->drillConfig != nullptr && drill->ID() != 0) drill->isUnlocked = false;
  }
}

void GameResetter::ResetUpgrades() {
  for (DrillData* drill : RosterOf(world())) {
    if (auto* upgrades = drill->gameObject().GetComponent<DrillUpgradeData>()) upgrades->Initialize(0, 0, 0);
  }
}

void GameResetter::ResetOfflineIncome() {
  currentOfflineIncomeUpgradeIndex->SetValue(0);
  const engine::GameObject* object = world().FindWithTag(OfflineIncomeManagerTag);
  auto* manager = object != nullptr ? object->GetComponent<OfflineIncomeManager>() : nullptr;
  if (manager == nullptr) {
    engine::log::Error("GameResetter: no OfflineIncomeManager tagged \"{0}\"; the offline income rate is not refreshed",
                       OfflineIncomeManagerTag);
    return;
  }
  // Called after the index is set to 0, so the rate and the price are refreshed for level 0.
  manager->UpdateValues();
}

void GameResetter::ClearPreferences() {
  engine::PreferenceStore& store = engine().prefs();
  store.DeleteAll();
  for (const DrillData* drill : RosterOf(world())) {
    if (drill->drillConfig != nullptr) DrillRecords::Write(store, DrillSaveData(drill->ID(), drill->isUnlocked));
  }
}

void GameResetter::ResetUnlockCode() {
  // When UnlockCode gives no value, unlockedDrillData keeps its old one.
  if (const auto code = DrillRoster::UnlockCode(RosterOf(world()))) unlockedDrillData->SetValue(*code);
}

}  // namespace Corvane::Utility
