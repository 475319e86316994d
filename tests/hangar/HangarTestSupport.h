#pragma once
// A hangar installed through InstallHangar on an engine whose preference store
// lives in a temp directory, with a three-drill roster made here (IDs 0, 1, 2,
// prices 0, 500 and 2000) sharing one set of ladders:
//   shield  1.0 / 1.5 / 2.0   costs 0 / 100 / 250
//   coolant 0.5 / 1.0         costs 0 / 80
//   steer   3.0               (one level)
// and offline income levels of 1, 2 and 3 per minute (prices 0, 300, 600).
// Tests fill the store first (Store()), then Install() and Frame().

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "src/core/GameEvent.h"
#include "src/core/GameEventListener.h"
#include "src/core/IntVariable.h"
#include "src/core/Records.h"
#include "src/core/Wiring.h"
#include "src/hangar/DrillConfig.h"
#include "src/hangar/DrillData.h"
#include "src/hangar/DrillSaveData.h"
#include "src/hangar/DrillUpgradeConfig.h"
#include "src/hangar/DrillUpgradeData.h"
#include "src/hangar/HangarInstaller.h"
#include "src/hangar/OfflineIncomeUpgradeConfig.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hangar_testing {

/// Counts the raises of one event.
class EventCounter {
 public:
  EventCounter(engine::Engine& engine, Corvane::Events::GameEvent* event) {
    engine::GameObject& object = engine.world().CreateObject("EventCounter");
    object.SetActive(false);
    auto& listener = object.AddComponent<Corvane::Events::GameEventListener>();
    engine::Response response;
    response.Add(object, [this] { ++count_; }, "EventCounter");
    Corvane::Bind(listener, event, std::move(response));
    object.SetActive(true);
  }
  int Count() const { return count_; }

 private:
  int count_ = 0;
};

class HangarTest : public ::testing::Test {
 protected:
  testing_support::TempDirectory dir;
  std::filesystem::path prefsFile = dir / "prefs.json";
  std::unique_ptr<engine::Engine> engine = MakeEngine();
  engine::LogCapture log;
  Corvane::Data::DrillUpgradeConfig* ladders = nullptr;
  Corvane::Data::OfflineIncomeUpgradeConfig* offlineIncome = nullptr;
  Corvane::Hangar hangar;

  std::unique_ptr<engine::Engine> MakeEngine() {
    engine::EngineOptions options;
    options.preferenceFile = prefsFile;
    return std::make_unique<engine::Engine>(options);
  }

  engine::PreferenceStore& Store() { return engine->prefs(); }

  /// The roster, authored unlocked as given, installed; no frame has run.
  void Install(std::vector<bool> unlocked = {true, false, false}) {
    ladders = &engine->assets().Create<Corvane::Data::DrillUpgradeConfig>(
        "Test ladders", [](Corvane::Data::DrillUpgradeConfig& c) {
          c.shieldUpgrades = {{1.0f, 0}, {1.5f, 100}, {2.0f, 250}};
          c.coolantUpgrades = {{0.5f, 0}, {1.0f, 80}};
          c.steerUpgrades = {{3.0f, 0}};
        });
    offlineIncome = &engine->assets().Create<Corvane::Data::OfflineIncomeUpgradeConfig>(
        "Test offline income", [](Corvane::Data::OfflineIncomeUpgradeConfig& c) {
          c.entries = {{1, 0}, {2, 300}, {3, 600}};
        });
    const char* names[] = {"Prospector", "Bulldog", "Lancer"};
    const int costs[] = {0, 500, 2000};
    Corvane::HangarSetup setup;
    setup.offlineIncome = offlineIncome;
    for (int id = 0; id < static_cast<int>(unlocked.size()); ++id) {
      auto& config = engine->assets().Create<Corvane::Data::DrillConfig>(
          "Test drill " + std::to_string(id), [&](Corvane::Data::DrillConfig& c) {
            c.drillID = id;
            c.drillName = names[id % 3];
            c.drillCost = costs[id % 3];
          });
      setup.drills.push_back({&config, ladders, unlocked[static_cast<std::size_t>(id)], {}, {}});
    }
    hangar = Corvane::InstallHangar(*engine, setup);
  }

  void Frame() { engine->Step(1.0f / 60.0f); }

  /// The stored record text of drill id ("" when absent).
  std::string Record(int id) { return Store().GetString(Corvane::DrillSaveData::Key(id)); }
  /// The store as the disk holds it now.
  engine::PreferenceStore OnDisk() const { return engine::PreferenceStore(prefsFile); }

  /// Selects the drill at index in the holder; -1 selects none.
  void Select(int index) {
    if (index < 0) {
      hangar.selectedDrill->SetDrill(nullptr);
    } else {
      hangar.selectedDrill->SetDrill(hangar.drills[static_cast<std::size_t>(index)]);
    }
  }
  int Currency() const { return hangar.currentCurrency->Value(); }
  int Code() const { return hangar.unlockedDrillData->Value(); }
  Corvane::DrillUpgradeData& Upgrades(int index) { return *hangar.drillUpgrades[static_cast<std::size_t>(index)]; }
};

}  // namespace hangar_testing
