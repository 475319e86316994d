// The start of a run and the offline income the hangar wires: the absence is
// worked out after every manager has loaded (at the saved level's rate), a claim
// pays once however often it is raised, an upgrade is paid, and the reset
// refreshes the rate.
#include "HangarTestSupport.h"

#include "engine/clock/DateTime.h"
#include "engine/clock/TimeSpan.h"
#include "src/hangar/GameStartNotifier.h"
#include "src/hangar/OfflineIncomeCalculator.h"
#include "src/hangar/OfflineIncomeManager.h"

using namespace Corvane;
using hangar_testing::EventCounter;
using hangar_testing::HangarTest;

namespace {

class HangarStartTest : public HangarTest {
 protected:
  void SetUp() override {
    engine->clock().SetFixed(engine::DateTime(2026, 3, 14, 12, 0, 0, engine::DateTimeKind::Utc));
  }
  /// The player left minutes ago, at the given offline income level.
  void LeftAgo(double minutes, int level) {
    const engine::DateTime then = engine->clock().UtcNow() - engine::TimeSpan::FromMinutes(minutes);
    Store().SetString(OfflineIncomeCalculator::LastLaunchDateTimeKey, OfflineIncomeCalculator::FormatStoredTime(then));
    Store().SetInt(OfflineIncomeManager::OfflineIncomeUpgradeIndexKey, level);
  }
};

TEST_F(HangarStartTest, TheAbsenceIsWorkedOutOnceAtTheSavedLevelsRate) {
  LeftAgo(30.5, 2);  // 3 per minute at level 2
  Install();
  EventCounter started(*engine, hangar.onGameStarted);
  EventCounter calculated(*engine, hangar.onOfflineIncomeCalculated);
  Frame();
  EXPECT_EQ(started.Count(), 1);
  EXPECT_EQ(calculated.Count(), 1);
  EXPECT_EQ(hangar.offlineIncome->Value(), 90);
  for (int frame = 0; frame < 10; ++frame) Frame();
  EXPECT_EQ(started.Count(), 1);
  EXPECT_FALSE(hangar.gameStartNotifier->Enabled());
}

TEST_F(HangarStartTest, AClaimRaisedTwicePaysOnce) {
  LeftAgo(10, 0);  // 1 per minute
  Install();
  Frame();
  ASSERT_EQ(hangar.offlineIncome->Value(), 10);
  hangar.onOfflineIncomeClaimed->Raise();
  hangar.onOfflineIncomeClaimed->Raise();
  EXPECT_EQ(Currency(), 1010);
  EXPECT_EQ(OnDisk().GetInt("Currency"), 1010);
}

TEST_F(HangarStartTest, AnOfflineIncomeUpgradeIsPaidAndTheResetTakesItBack) {
  Install();
  Frame();
  hangar.onUpgradeOfflineIncomeButtonPressed->Raise();
  EXPECT_EQ(Currency(), 700);
  EXPECT_EQ(hangar.offlineIncomePerMinute->Value(), 2);
  EXPECT_EQ(hangar.offlineIncomeUpgradeCost->Value(), 600);
  hangar.onResetGameButtonPressed->Raise();
  EXPECT_EQ(hangar.currentOfflineIncomeUpgradeIndex->Value(), 0);
  EXPECT_EQ(hangar.offlineIncomePerMinute->Value(), 1);
  EXPECT_EQ(hangar.offlineIncomeUpgradeCost->Value(), 300);
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

/// Stands for a manager that loads on its first frame.
class LoadsOnStart : public engine::Component {
 public:
  bool loaded = false;

 protected:
  void Start() override { loaded = true; }
};

TEST(GameStartNotifierTest, RaisesAfterComponentsMadeAfterIt) {
  engine::Engine engine;
  auto& started = engine.assets().Create<Events::GameEvent>("onGameStarted");
  engine::GameObject& first = engine.world().CreateObject("Notifier");
  first.SetActive(false);
  first.AddComponent<GameStartNotifier>().onGameStarted = &started;
  engine::GameObject& later = engine.world().CreateObject("Manager");
  later.SetActive(false);
  auto& manager = later.AddComponent<LoadsOnStart>();
  std::vector<bool> seen;
  engine::GameObject& listenerObject = engine.world().CreateObject("Listener");
  listenerObject.SetActive(false);
  auto& listener = listenerObject.AddComponent<Events::GameEventListener>();
  engine::Response response;
  response.Add(listenerObject, [&] { seen.push_back(manager.loaded); }, "record");
  Bind(listener, &started, std::move(response));
  for (engine::GameObject* object : {&first, &later, &listenerObject}) object->SetActive(true);
  engine.Run(3, 1.0f / 60.0f);
  EXPECT_EQ(seen, std::vector<bool>{true});
}

}  // namespace
