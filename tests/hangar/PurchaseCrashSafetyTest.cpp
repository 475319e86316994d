// A purchase whose saves are cut short by the process ending at any file
// operation leaves on disk either the state before it or the state after it:
// never paid without the goods, never the goods without the payment.
#include "EndAtFileOperation.h"
#include "HangarTestSupport.h"

#include "src/hangar/DrillRecords.h"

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
                                              << disk.GetString("DrillData0");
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

}  // namespace
