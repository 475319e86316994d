/*
 * Keeps three views of an unlock in step: the drill's isUnlocked flag, its stored record and the
 * published unlock code. The flag changes first, and both the record's fallback and the code are
 * derived from it. Start loads the records before it computes the code, because the code is read
 * from the flags in memory and not from the store.
 */
#include "src/hangar/DrillUnlocker.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "src/core/GameEvent.h"
#include "src/core/IntVariable.h"
#include "src/core/Records.h"
#include "src/hangar/DrillData.h"
#include "src/hangar/DrillDataLoader.h"
#include "src/hangar/DrillRecords.h"
#include "src/hangar/DrillRoster.h"

namespace Corvane {

// The same prefix is declared in two classes; the build stops if they ever differ.
static_assert(DrillUnlocker::DrillDataKey == DrillSaveData::KeyPrefix);

void DrillUnlocker::ValidateReferences(engine::ReferenceCheck& check) const {
  check.Require("selectedDrill", selectedDrill);
  check.Require("unlockedDrillData", unlockedDrillData);
  check.Require("currentCurrency", currentCurrency);
  check.Require("onDrillUnlocked", onDrillUnlocked);
}

void DrillUnlocker::Start() {
  if (const engine::GameObject* holder = DrillRoster::FindHolder(world())) {
    for (DrillData* drill : DrillRoster::Drills(*holder)) {
      if (auto* loader = drill->gameObject().GetComponent<DrillDataLoader>()) loader->Load();
    }
  }
  SetUnlockedDrillData();
}

// Rebuilds the whole code on each call: unlocking the second of three drills turns 100 into 110.
// When UnlockCode returns empty, the previous value stays.
void DrillUnlocker::SetUnlockedDrillData() {
  const engine::GameObject* holder = DrillRoster::FindHolder(world());
  if (holder == nullptr) {
    engine::log::Error("DrillUnlocker: no object tagged \"{0}\"; the unlock code is not updated",
                       DrillRoster::HolderTag);
    return;
  }
  if (const auto code = DrillRoster::UnlockCode(DrillRoster::Drills(*holder))) unlockedDrillData->SetValue(*code);
}

void DrillUnlocker::UnlockSelectedDrill(bool raiseEvent) {
  DrillData* drill = selectedDrill->Drill();
  if (drill == nullptr || drill->drillConfig == nullptr) {
    engine::log::Error("DrillUnlocker: no drill is selected; nothing is unlocked");
    return;
  }
  if (drill->isUnlocked) {
    engine::log::Info("DrillUnlocker: drill {0} \"{1}\" is already unlocked; refused", drill->ID(), drill->Name());
    return;
  }
  // A negative price has to be caught here, since the currency test below would let it through: 0
  // < -5 is false.
  if (raiseEvent && drill->Cost() < 0) {
    engine::log::Error("DrillUnlocker: drill {0} has a negative price ({1}); refused", drill->ID(), drill->Cost());
    return;
  }
  // An exact match is enough: a price of 500 with a currency of 500 passes.
  if (raiseEvent && currentCurrency->Value() < drill->Cost()) {
    engine::log::Info("DrillUnlocker: drill {0} costs {1}, the currency is {2}; refused", drill->ID(), drill->Cost(),
                      currentCurrency->Value());
    return;
  }
  drill->isUnlocked = true;
  // The record first: the payment's save (an onDrillUnlocked response) then puts
  // the unlock and the payment on disk together, never one without the other.
  engine::PreferenceStore& store = engine().prefs();
  // RunningState is taken after the flag was set, so a record rebuilt from this fallback is
  // unlocked too and keeps the levels held in memory.
  DrillRecords::Modify(store, drill->ID(), DrillRecords::RunningState(*drill),
                       [](DrillSaveData& record) { record.IsUnlocked = true; });
  if (raiseEvent) onDrillUnlocked->Raise();
  store.RequestSave();
  // Runs after the event, so responses to onDrillUnlocked still see the old code in
  // unlockedDrillData.
  SetUnlockedDrillData();
}

}  // namespace Corvane
