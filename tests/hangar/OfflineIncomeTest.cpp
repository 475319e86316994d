// Offline income: what an absence earns (whole minutes up to two hours,
// measured between UTC instants whatever the clocks and zones did), that the
// same absence is never paid twice, how a damaged stored time is taken, and the
// level: bought up to the last one, refused there and when the currency does not
// cover it, restored (or clamped) from the store.
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "src/core/GameEvent.h"
#include "src/core/GameEventListener.h"
#include "src/core/IntVariable.h"
#include "src/core/Wiring.h"
#include "src/hangar/OfflineIncomeCalculator.h"
#include "src/hangar/OfflineIncomeManager.h"
#include "src/hangar/OfflineIncomeUpgradeConfig.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <memory>
#include <optional>
#include <string>

namespace Corvane {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

constexpr std::string_view kTimeKey = OfflineIncomeCalculator::LastLaunchDateTimeKey;

/// Sets TZ for the test's length (POSIX rules, so no zone files are needed).
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    Set(zone);
  }
  ~ScopedTimeZone() {
    if (old_) {
      Set(old_->c_str());
    } else {
      ::unsetenv("TZ");
      ::tzset();
    }
  }
  static void Set(const char* zone) {
    ::setenv("TZ", zone, 1);
    ::tzset();
  }

 private:
  std::optional<std::string> old_;
};

/// One run of the game: an engine on the store file, the calculator with its
/// assets, its clock stopped at a UTC moment.
class GameRun {
 public:
  GameRun(const std::filesystem::path& store, DateTime utcNow, int perMinute = 5) {
    engine::EngineOptions options;
    options.preferenceFile = store;
    engine = std::make_unique<engine::Engine>(options);
    engine->clock().SetFixed(utcNow);
    auto& assets = engine->assets();
    rate = &assets.Create<Data::IntVariable>("offlineIncomePerMinute",
                                             [perMinute](Data::IntVariable& v) { v.currentValue = perMinute; });
    income = &assets.Create<Data::IntVariable>("offlineIncome", [](Data::IntVariable& v) { v.currentValue = 7; });
    calculated = &assets.Create<Events::GameEvent>("onOfflineIncomeCalculated");
    engine::GameObject& object = engine->world().CreateObject("OfflineIncome");
    calculator = &object.AddComponent<OfflineIncomeCalculator>();
    calculator->offlineIncomePerMinute = rate;
    calculator->offlineIncome = income;
    calculator->onOfflineIncomeCalculated = calculated;
    engine::GameObject& counter = engine->world().CreateObject("Counter");
    counter.SetActive(false);
    auto& listener = counter.AddComponent<Events::GameEventListener>();
    engine::Response response;
    response.Add(counter, [this] { ++raised; }, "Counter");
    Bind(listener, calculated, std::move(response));
    counter.SetActive(true);
    engine->Step(0.016f);
  }

  engine::PreferenceStore& Store() { return engine->prefs(); }
  /// The UTC instant the store holds.
  std::optional<DateTime> Stored() { return OfflineIncomeCalculator::ParseStoredTime(Store().GetString(kTimeKey)); }

  std::unique_ptr<engine::Engine> engine;
  Data::IntVariable* rate = nullptr;
  Data::IntVariable* income = nullptr;
  Events::GameEvent* calculated = nullptr;
  OfflineIncomeCalculator* calculator = nullptr;
  int raised = 0;
};

class OfflineIncomeCalculatorTest : public ::testing::Test {
 protected:
  testing_support::TempDirectory dir;
  std::filesystem::path store = dir / "prefs.json";
  engine::LogCapture log;
  const DateTime start{2026, 5, 4, 9, 30, 0, DateTimeKind::Utc};

  void SetUp() override { engine::log::SetConsoleEnabled(false); }
  void TearDown() override { engine::log::SetConsoleEnabled(true); }

  /// No store and no backup (the store restores a missing file from its backup).
  void NewPlayer() {
    std::filesystem::remove(store);
    std::filesystem::remove(dir / "prefs.json.bak");
  }

  /// A first run at `at` that quits normally, storing its time.
  void PlayAndQuit(DateTime at) {
    GameRun run(store, at);
    run.calculator->OnGameStarted();
    run.engine->Quit();
  }
};

TEST_F(OfflineIncomeCalculatorTest, AnAbsenceEarnsItsWholeMinutesUpToTwoHours) {
  struct Case {
    TimeSpan away;
    int minutes;  // 0: nothing raised, the income keeps its value
  };
  const Case cases[] = {
      {TimeSpan::FromSeconds(59.9), 0},  {TimeSpan(0, 1, 0), 1},    {TimeSpan(0, 5, 59), 5},
      {TimeSpan(0, 30, 0), 30},          {TimeSpan(2, 0, 0), 120},  {TimeSpan(3, 0, 0, 0), 120},
      {TimeSpan(0, 119, 59), 119},       {-TimeSpan(1, 0, 0), 0},  // the clock was set back
  };
  for (const Case& c : cases) {
    NewPlayer();
    PlayAndQuit(start);
    GameRun next(store, start + c.away);
    next.calculator->OnGameStarted();
    EXPECT_EQ(next.income->Value(), c.minutes == 0 ? 7 : 5 * c.minutes) << c.away.TotalSeconds() << " s away";
    EXPECT_EQ(next.raised, c.minutes == 0 ? 0 : 1) << c.away.TotalSeconds() << " s away";
  }
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

TEST_F(OfflineIncomeCalculatorTest, ClockChangesAndTimeZonesAreNoTimeAway) {
  struct Case {
    const char* leftIn;
    const char* cameBackIn;
    DateTime left;  // UTC
    TimeSpan away;
  };
  // Central European time: summer time from the last Sunday of March, 02:00 ->
  // 03:00, to the last Sunday of October, 03:00 -> 02:00.
  const char* cet = "CET-1CEST,M3.5.0,M10.5.0/3";
  const Case cases[] = {
      // Left at 01:50, back at 03:20 on the clock: 30 minutes, not 90.
      {cet, cet, DateTime(2026, 3, 29, 0, 50, 0, DateTimeKind::Utc), TimeSpan(0, 30, 0)},
      // Left at 02:30 summer time, back at 02:10 winter time: 40 minutes, though the
      // clock went back; the stored time falls in the hour that repeats.
      {cet, cet, DateTime(2026, 10, 25, 0, 30, 0, DateTimeKind::Utc), TimeSpan(0, 40, 0)},
      // Flew from Tokyo to New York: the clock shows 14 hours earlier, 45 minutes passed.
      {"JST-9", "EST5EDT,M3.2.0,M11.1.0", DateTime(2026, 7, 1, 3, 0, 0, DateTimeKind::Utc), TimeSpan(0, 45, 0)},
  };
  for (const Case& c : cases) {
    NewPlayer();
    ScopedTimeZone zone(c.leftIn);
    PlayAndQuit(c.left);
    ScopedTimeZone::Set(c.cameBackIn);
    GameRun next(store, c.left + c.away);
    next.calculator->OnGameStarted();
    EXPECT_EQ(next.income->Value(), 5 * static_cast<int>(c.away.TotalMinutes())) << c.leftIn << " -> " << c.cameBackIn;
  }
}

TEST_F(OfflineIncomeCalculatorTest, TheStoredTimeKeepsTheDateFormAndReadsOlderValues) {
  ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
  PlayAndQuit(start);
  GameRun next(store, start);
  const std::string text = next.Store().GetString(kTimeKey);
  // The 64-bit local-time form: negative, the instant in bits 0 to 61.
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.front(), '-');
  EXPECT_EQ(DateTime::FromBinary(std::stoll(text)).ToUniversalTime(), start);
  // A value written as a local time's ToBinary reads as the same instant.
  const DateTime local = start.ToLocalTime();
  EXPECT_EQ(OfflineIncomeCalculator::ParseStoredTime(std::to_string(local.ToBinary())), start);
}

TEST_F(OfflineIncomeCalculatorTest, TheSameAbsenceIsNeverPaidTwice) {
  PlayAndQuit(start);
  {
    GameRun run(store, start + TimeSpan(0, 30, 0));
    run.calculator->OnGameStarted();
    EXPECT_EQ(run.income->Value(), 150);
    run.calculator->OnGameStarted();  // the start event a second time
    EXPECT_EQ(run.raised, 1);
    EXPECT_EQ(run.income->Value(), 150);
    // Killed: no pause, no quit, no save after the start.
  }
  {
    GameRun run(store, start + TimeSpan(0, 31, 0));
    run.calculator->OnGameStarted();
    EXPECT_EQ(run.raised, 1);
    // The unclaimed 150 offered again with the one new minute, not 31 minutes.
    EXPECT_EQ(run.income->Value(), 155) << "the 30 minutes were paid again after a kill";
    run.calculator->OnOfflineIncomeClaiming();
    run.calculator->OnOfflineIncomeClaimed();
    run.engine->Quit();
  }
  GameRun run(store, start + TimeSpan(0, 41, 0));
  run.calculator->OnGameStarted();
  EXPECT_EQ(run.income->Value(), 50);
}

TEST_F(OfflineIncomeCalculatorTest, AClockSetBackNeitherPaysNorLowersTheStoredTime) {
  // A run at the true time whose clock then goes back two hours in one of these
  // ways, and a start a minute after the true time: only that minute is paid
  // (not the two hours the clock "came back" over).
  enum class SetBack { BeforeTheStart, InPlayThenASave, AtAPause, AtTheQuit };
  const TimeSpan back(2, 0, 0);
  for (const SetBack when : {SetBack::BeforeTheStart, SetBack::InPlayThenASave, SetBack::AtAPause, SetBack::AtTheQuit}) {
    SCOPED_TRACE(static_cast<int>(when));
    NewPlayer();
    PlayAndQuit(start);
    {
      GameRun run(store, when == SetBack::BeforeTheStart ? start - back : start);
      log.Clear();
      run.calculator->OnGameStarted();
      EXPECT_EQ(run.raised, 0);
      if (when == SetBack::BeforeTheStart) {  // said, not silent
        const auto lines = log.Texts(engine::LogLevel::Info);
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& line) {
                                  return line.find("120 minutes behind \"LastLaunchDateTime\"") != std::string::npos;
                                }),
                  1);
      }
      run.engine->clock().SetFixed(start - back);
      switch (when) {
        case SetBack::BeforeTheStart:
          break;
        case SetBack::InPlayThenASave:
          run.engine->Step(0.016f);  // the heartbeat
          run.Store().Save();        // a bounty's save, then killed
          break;
        case SetBack::AtAPause:
          run.engine->SetPaused(true);  // then killed
          break;
        case SetBack::AtTheQuit:
          run.engine->Quit();
          break;
      }
      EXPECT_EQ(OfflineIncomeCalculator::ParseStoredTime(engine::PreferenceStore(store).GetString(kTimeKey)), start);
    }
    GameRun next(store, start + TimeSpan(0, 1, 30));
    next.calculator->OnGameStarted();
    EXPECT_EQ(next.income->Value(), 5);
    EXPECT_EQ(next.Stored(), start + TimeSpan(0, 1, 30));
  }
}

TEST_F(OfflineIncomeCalculatorTest, AnUnclaimedIncomeIsKeptUntilClaimed) {
  PlayAndQuit(start);
  {
    GameRun run(store, start + TimeSpan(0, 20, 0));
    run.calculator->OnGameStarted();
    EXPECT_EQ(run.income->Value(), 100);
    // On disk with the settled time, before anything else saves.
    EXPECT_EQ(engine::PreferenceStore(store).GetInt(OfflineIncomeCalculator::PendingOfflineIncomeKey, -1), 100);
    run.engine->Quit();  // closed without claiming
  }
  {
    GameRun run(store, start + TimeSpan(0, 20, 30));  // no new whole minute
    run.calculator->OnGameStarted();
    EXPECT_EQ(run.raised, 1);
    EXPECT_EQ(run.income->Value(), 100);
    run.calculator->OnOfflineIncomeClaiming();
    EXPECT_FALSE(run.Store().HasKey(OfflineIncomeCalculator::PendingOfflineIncomeKey));
    run.calculator->OnOfflineIncomeClaimed();
    run.Store().Save();  // the currency's save
  }
  GameRun run(store, start + TimeSpan(0, 20, 50));
  run.calculator->OnGameStarted();
  EXPECT_EQ(run.raised, 0);
  EXPECT_EQ(run.income->Value(), 7);
}

TEST_F(OfflineIncomeCalculatorTest, AStoredPendingIncomeIsCheckedAgainstWhatOneAbsenceEarns) {
  // At 5 a minute one absence earns at most 600.
  struct Case {
    std::optional<int> stored;  // empty: a string is stored
    TimeSpan away;
    int offered;  // 0: nothing raised
    bool error;
  };
  const Case cases[] = {
      {250, TimeSpan(), 250, false},
      {250, TimeSpan(0, 10, 0), 300, false},  // with a new absence
      {600, TimeSpan(5, 0, 0), 1200, false},  // each capped, not the sum
      {0, TimeSpan(), 0, false},
      {601, TimeSpan(), 600, true},
      {std::numeric_limits<int>::max(), TimeSpan(0, 1, 0), 605, true},
      {-40, TimeSpan(0, 1, 0), 5, true},
      {std::nullopt, TimeSpan(), 0, true},
  };
  for (const Case& c : cases) {
    const std::string what = c.stored ? std::to_string(*c.stored) : "a string";
    NewPlayer();
    PlayAndQuit(start);
    {
      engine::PreferenceStore disk(store);
      if (c.stored) {
        disk.SetInt(OfflineIncomeCalculator::PendingOfflineIncomeKey, *c.stored);
      } else {
        disk.SetString(OfflineIncomeCalculator::PendingOfflineIncomeKey, "250");
      }
      ASSERT_TRUE(disk.Save());
    }
    GameRun run(store, start + c.away);
    log.Clear();
    run.calculator->OnGameStarted();
    EXPECT_EQ(run.raised, c.offered == 0 ? 0 : 1) << what;
    EXPECT_EQ(run.income->Value(), c.offered == 0 ? 7 : c.offered) << what;
    const engine::PreferenceStore disk(store);
    EXPECT_EQ(disk.GetInt(OfflineIncomeCalculator::PendingOfflineIncomeKey, 0), c.offered) << what;
    EXPECT_EQ(disk.HasKey(OfflineIncomeCalculator::PendingOfflineIncomeKey), c.offered != 0) << what;
    const auto errors = log.Texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), c.error ? 1u : 0u) << what;
    if (c.error) {
      EXPECT_NE(errors[0].find("\"PendingOfflineIncome\""), std::string::npos) << errors[0];
    }
  }
}

TEST_F(OfflineIncomeCalculatorTest, AClaimThatArrivesTwicePaysOnce) {
  PlayAndQuit(start);
  GameRun run(store, start + TimeSpan(0, 30, 0));
  run.calculator->OnGameStarted();
  auto& assets = run.engine->assets();
  auto& currency = assets.Create<Data::IntVariable>("currentCurrency", [](Data::IntVariable& v) { v.currentValue = 1000; });
  auto& claimed = assets.Create<Events::GameEvent>("onOfflineIncomeClaimed");
  // As the hangar binds it: the currency takes the income, then the calculator
  // marks it taken.
  engine::GameObject& object = run.engine->world().CreateObject("Claim");
  object.SetActive(false);
  auto& listener = object.AddComponent<Events::GameEventListener>();
  engine::Response response;
  response.Add(object, [&] { currency.Add(*run.income); }, "CurrencyManager.UpdateValueOnOfflineIncomeClaim");
  response.Add(*run.calculator, CORVANE_OP(OfflineIncomeCalculator, OnOfflineIncomeClaimed));
  Bind(listener, &claimed, std::move(response));
  object.SetActive(true);
  claimed.Raise();
  claimed.Raise();
  EXPECT_EQ(currency.Value(), 1150);
  EXPECT_EQ(run.income->Value(), 0);
}

TEST_F(OfflineIncomeCalculatorTest, PauseStoresTheTimeAndResumeWorksNothingOut) {
  PlayAndQuit(start);
  GameRun run(store, start + TimeSpan(0, 10, 0));
  run.engine->SetPaused(true);  // before the start event (the splash scene): kept
  EXPECT_EQ(run.Stored(), start);
  run.calculator->OnGameStarted();
  EXPECT_EQ(run.income->Value(), 50);
  run.engine->clock().SetFixed(start + TimeSpan(0, 20, 0));
  run.engine->SetPaused(false);
  run.engine->SetPaused(true);
  EXPECT_EQ(run.Stored(), start + TimeSpan(0, 20, 0));
  EXPECT_EQ(engine::PreferenceStore(store).GetString(kTimeKey), run.Store().GetString(kTimeKey)) << "not saved";
  run.engine->clock().SetFixed(start + TimeSpan(0, 50, 0));
  run.engine->SetPaused(false);
  run.engine->Step(0.016f);
  EXPECT_EQ(run.raised, 1);
  EXPECT_EQ(run.income->Value(), 50);
}

TEST_F(OfflineIncomeCalculatorTest, PlayKeepsTheStoredTimeFresh) {
  PlayAndQuit(start);
  GameRun run(store, start + TimeSpan(0, 10, 0));
  run.calculator->OnGameStarted();
  run.engine->clock().SetFixed(start + TimeSpan(0, 15, 0));
  run.engine->Step(0.016f);
  EXPECT_EQ(run.Stored(), start + TimeSpan(0, 15, 0));
}

TEST_F(OfflineIncomeCalculatorTest, AFirstStartOrAnUnreadableTimeEarnsNothing) {
  {
    GameRun first(store, start);
    first.calculator->OnGameStarted();
    EXPECT_EQ(first.Stored(), start);
    EXPECT_EQ(first.raised, 0);
    EXPECT_EQ(first.income->Value(), 7);
  }
  for (const std::string text : {"", "soon", "12abc", "1.5e17", "99999999999999999999", "-0x10"}) {
    NewPlayer();
    GameRun run(store, start);
    run.Store().SetString(kTimeKey, text);
    log.Clear();
    run.calculator->OnGameStarted();
    EXPECT_EQ(run.raised, 0) << text;
    EXPECT_EQ(run.Stored(), start) << text;
    const auto errors = log.Texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << text;
    EXPECT_NE(errors[0].find("\"LastLaunchDateTime\""), std::string::npos);
  }
  GameRun run(store, start);
  run.Store().SetInt(kTimeKey, 12);  // a value of the wrong type
  log.Clear();
  run.calculator->OnGameStarted();
  EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
  EXPECT_EQ(run.Stored(), start);
}

TEST_F(OfflineIncomeCalculatorTest, TheIncomeHoldsAtTheIntRange) {
  PlayAndQuit(start);
  GameRun run(store, start + TimeSpan(5, 0, 0), 30'000'000);
  run.calculator->OnGameStarted();
  EXPECT_EQ(run.income->Value(), std::numeric_limits<int>::max());
}

/// The manager on an in-memory store, with three levels: 1/min, 2/min for 300,
/// 4/min for 700.
class OfflineIncomeManagerTest : public ::testing::Test {
 protected:
  engine::Engine engine;
  engine::LogCapture log;
  Data::IntVariable* level = nullptr;
  Data::IntVariable* currency = nullptr;
  Data::IntVariable* price = nullptr;
  Data::IntVariable* perMinute = nullptr;
  Data::IntVariable* latest = nullptr;
  Data::OfflineIncomeUpgradeConfig* config = nullptr;
  OfflineIncomeManager* manager = nullptr;
  int upgraded = 0;

  void SetUp() override {
    engine::log::SetConsoleEnabled(false);
    auto& assets = engine.assets();
    level = &assets.Create<Data::IntVariable>("currentOfflineIncomeUpgradeIndex");
    currency = &assets.Create<Data::IntVariable>("currentCurrency", [](Data::IntVariable& v) { v.currentValue = 5000; });
    price = &assets.Create<Data::IntVariable>("offlineIncomeUpgradeCost");
    perMinute = &assets.Create<Data::IntVariable>("offlineIncomePerMinute");
    latest = &assets.Create<Data::IntVariable>("latestUpgradeCost");
    config = &assets.Create<Data::OfflineIncomeUpgradeConfig>("config", [this](Data::OfflineIncomeUpgradeConfig& c) {
      c.currentOfflineIncomeUpgradeIndex = level;
      c.entries = {{1, 0}, {2, 300}, {4, 700}};
    });
    auto& event = assets.Create<Events::GameEvent>("onOfflineIncomeUpgraded");
    engine::GameObject& object = engine.world().CreateObject("OfflineIncomeManager");
    object.SetActive(false);
    manager = &object.AddComponent<OfflineIncomeManager>();
    manager->offlineIncomeUpgradeConfig = config;
    manager->currentOfflineIncomeUpgradeIndex = level;
    manager->currentCurrency = currency;
    manager->offlineIncomeUpgradeCost = price;
    manager->offlineIncomePerMinute = perMinute;
    manager->latestUpgradeCost = latest;
    manager->onOfflineIncomeUpgraded = &event;
    auto& listener = object.AddComponent<Events::GameEventListener>();
    engine::Response response;
    response.Add(object, [this] { ++upgraded; }, "Counter");
    Bind(listener, &event, std::move(response));
  }
  void TearDown() override { engine::log::SetConsoleEnabled(true); }

  /// The manager's first frame.
  void Load() {
    manager->gameObject().SetActive(true);
    engine.Step(0.016f);
  }
  int StoredLevel() { return engine.prefs().GetInt(OfflineIncomeManager::OfflineIncomeUpgradeIndexKey, -99); }
};

TEST_F(OfflineIncomeManagerTest, LevelsAreSoldUpToTheLastAndRefusedThere) {
  Load();
  EXPECT_EQ(StoredLevel(), 0);  // written on a first start
  EXPECT_EQ(perMinute->Value(), 1);
  EXPECT_EQ(price->Value(), 300);
  EXPECT_TRUE(manager->CanUpgrade());

  manager->UpgradeOfflineIncome();
  EXPECT_EQ(latest->Value(), 300);
  EXPECT_EQ(level->Value(), 1);
  EXPECT_EQ(perMinute->Value(), 2);
  EXPECT_EQ(price->Value(), 700);
  EXPECT_EQ(StoredLevel(), 1);
  EXPECT_EQ(upgraded, 1);

  manager->UpgradeOfflineIncome();
  EXPECT_EQ(latest->Value(), 700);
  EXPECT_EQ(perMinute->Value(), 4);
  EXPECT_EQ(price->Value(), -1);
  EXPECT_TRUE(config->MaxLevelReached());
  EXPECT_FALSE(manager->CanUpgrade());
  EXPECT_EQ(StoredLevel(), 2);
  EXPECT_EQ(upgraded, 2);

  // At the last level the price reads -1: selling would pay the player.
  log.Clear();
  manager->UpgradeOfflineIncome();
  EXPECT_EQ(upgraded, 2);
  EXPECT_EQ(latest->Value(), 700);
  EXPECT_EQ(level->Value(), 2);
  EXPECT_EQ(price->Value(), -1);
  EXPECT_EQ(StoredLevel(), 2);
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(OfflineIncomeManagerTest, AnUpgradeTheCurrencyDoesNotCoverIsRefused) {
  currency->SetValue(299);
  Load();
  EXPECT_FALSE(manager->CanUpgrade());
  log.Clear();
  manager->UpgradeOfflineIncome();
  EXPECT_EQ(upgraded, 0);
  EXPECT_EQ(level->Value(), 0);
  EXPECT_EQ(latest->Value(), 0);
  EXPECT_EQ(StoredLevel(), 0);
  EXPECT_EQ(log.Lines().size(), 1u);
  currency->SetValue(300);
  manager->UpgradeOfflineIncome();
  EXPECT_EQ(upgraded, 1);
  EXPECT_EQ(level->Value(), 1);
}

TEST_F(OfflineIncomeManagerTest, TheStoredLevelIsRestoredOrClampedToTheLevels) {
  struct Case {
    std::optional<int> stored;  // empty: a string is stored
    int level;
    bool error;
  };
  const Case cases[] = {{1, 1, false}, {2, 2, false}, {9, 2, true}, {-3, 0, true}, {std::nullopt, 0, true}};
  for (const Case& c : cases) {
    engine::Engine fresh;
    std::swap(fresh.prefs(), engine.prefs());  // a clean store for every case
    if (c.stored) {
      engine.prefs().SetInt(OfflineIncomeManager::OfflineIncomeUpgradeIndexKey, *c.stored);
    } else {
      engine.prefs().SetString(OfflineIncomeManager::OfflineIncomeUpgradeIndexKey, "2");
    }
    log.Clear();
    manager->LoadLevel();
    const auto errors = log.Texts(engine::LogLevel::Error);
    EXPECT_EQ(level->Value(), c.level);
    EXPECT_EQ(StoredLevel(), c.level);
    ASSERT_EQ(errors.size(), c.error ? 1u : 0u);
    if (c.error) {
      EXPECT_NE(errors[0].find("\"OfflineIncomeUpgradeIndex\""), std::string::npos);
    }
  }
  EXPECT_EQ(perMinute->Value(), 1);
  EXPECT_EQ(price->Value(), 300);
}

}  // namespace
}  // namespace Corvane
