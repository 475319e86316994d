// A purchase whose saves are cut short by the process ending at any file
// operation leaves on disk either the state before it or the state after it:
// never paid without the goods, never the goods without the payment; an offline
// income either still pending or paid, never both and never neither.
#include "EndAtFileOperation.h"
#include "HangarTestSupport.h"

#include "engine/clock/DateTime.h"
#include "src/hangar/DrillRecords.h"
#include "src/hangar/OfflineIncomeCalculator.h"

#include <functional>

using namespace Corvane;
using hangar_testing::EndedBefore;
using hangar_testing::HangarTest;

namespace {

class PurchaseCrashSafetyTest : public HangarTest {
 protected:
  void SetUp() override {
    Store().SetInt("Currency", 3000);
    Install();
    Frame();
    ASSERT_TRUE(Store().Save());
  }

  /// Ends a child at every step of purchase in turn and checks the disk each time.
  void ExpectOldOrNew(const std::function<void()>& purchase,
                      const std::function<bool(const engine::PreferenceStore&)>& isOld,
                      const std::function<bool(const engine::PreferenceStore&)>& isNew) {
    int at = 1;
    for (; at < 200 && EndedBefore(at, purchase); ++at) {
      SCOPED_TRACE(at);
      const engine::PreferenceStore disk = OnDisk();
      EXPECT_TRUE(isOld(disk) || isNew(disk)) << "currency " << disk.GetInt("Currency") << ", drill 2 "
                                              << disk.GetString("DrillData2") << ", drill 0 "
                                              << disk.GetString("DrillData0") << ", pending income "
                                              << disk.GetInt("PendingOfflineIncome", -1);
      // The next start may have moved a file aside; put the saved state back for the next step.
      ASSERT_TRUE(Store().Save());
    }
    EXPECT_GT(at, 2);  // the purchase did reach the disk
    EXPECT_TRUE(isNew(OnDisk()));
  }
};

TEST_F(PurchaseCrashSafetyTest, AnUnlockEndedAtAnyStepIsOnDiskWhollyOrNotAtAll) {
  Select(2);
  const auto unlocked = [](const engine::PreferenceStore& disk) {
    const auto record = DrillRecords::Read(disk, 2);
    return record && record->IsUnlocked;
  };
  ExpectOldOrNew([this] { hangar.onUnlockButtonPressed->Raise(); },
                 [&](const engine::PreferenceStore& disk) { return disk.GetInt("Currency") == 3000 && !unlocked(disk); },
                 [&](const engine::PreferenceStore& disk) { return disk.GetInt("Currency") == 1000 && unlocked(disk); });
}

TEST_F(PurchaseCrashSafetyTest, AnUpgradeEndedAtAnyStepIsOnDiskWhollyOrNotAtAll) {
  Select(0);
  const auto level = [](const engine::PreferenceStore& disk) {
    const auto record = DrillRecords::Read(disk, 0);
    return record ? record->CurrentShieldUpgradeIndex : -1;
  };
  ExpectOldOrNew([this] { hangar.onUpgradeShieldButtonPressed->Raise(); },
                 [&](const engine::PreferenceStore& disk) { return disk.GetInt("Currency") == 3000 && level(disk) == 0; },
                 [&](const engine::PreferenceStore& disk) { return disk.GetInt("Currency") == 2900 && level(disk) == 1; });
}

/// An absence of 30 minutes before the start: 30 offered (1 a minute), saved
/// as pending by the start event of the first frame.
class OfflineIncomeClaimCrashSafetyTest : public PurchaseCrashSafetyTest {
 protected:
  void SetUp() override {
    const engine::DateTime now(2026, 5, 4, 9, 30, 0, engine::DateTimeKind::Utc);
    engine->clock().SetFixed(now);
    Store().SetString(OfflineIncomeCalculator::LastLaunchDateTimeKey,
                      OfflineIncomeCalculator::FormatStoredTime(now - engine::TimeSpan(0, 30, 0)));
    PurchaseCrashSafetyTest::SetUp();
  }
};

TEST_F(OfflineIncomeClaimCrashSafetyTest, AClaimEndedAtAnyStepLeavesTheIncomePendingOrPaid) {
  ASSERT_EQ(hangar.offlineIncome->Value(), 30);
  const auto pending = [](const engine::PreferenceStore& disk) {
    return disk.GetInt(OfflineIncomeCalculator::PendingOfflineIncomeKey, disk.HasKey("PendingOfflineIncome") ? -1 : 0);
  };
  struct Case {
    const char* claim;
    int paid;  // what offlineIncome holds when the claim is raised
  };
  for (const Case c : {Case{"plain", 30}, Case{"doubled by the video", 60}}) {
    SCOPED_TRACE(c.claim);
    hangar.offlineIncome->SetValue(c.paid);
    ASSERT_TRUE(Store().Save());  // the offer as the start left it
    ExpectOldOrNew([this] { hangar.onOfflineIncomeClaimed->Raise(); },
                   [&](const engine::PreferenceStore& disk) { return disk.GetInt("Currency") == 3000 && pending(disk) == 30; },
                   [&](const engine::PreferenceStore& disk) {
                     return disk.GetInt("Currency") == 3000 + c.paid && !disk.HasKey("PendingOfflineIncome");
                   });
  }
}

}  // namespace
