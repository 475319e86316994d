// The game reset: exactly the fresh records afterwards, the default drill's own
// state kept, the unlock code recomputed, and nothing written to the disk by the
// reset itself.
#include "HangarTestSupport.h"

#include "src/hangar/DrillRecords.h"
#include "src/hangar/GameResetter.h"
#include "src/hangar/ResetGameButton.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

using namespace Corvane;
using hangar_testing::EventCounter;
using hangar_testing::HangarTest;

namespace {

TEST_F(HangarTest, AResetLeavesExactlyTheFreshRecordsAndRecomputesTheCode) {
  // All three drills are stored as unlocked and upgraded, so each has something for the reset to
  // undo.
  for (int id = 0; id < 3; ++id) {
    DrillSaveData stored(id, true);
    stored.CurrentShieldUpgradeIndex = 2;
    stored.CurrentCoolantUpgradeIndex = 1;
    DrillRecords::Write(Store(), stored);
  }
  Store().SetInt("Currency", 9999);
  Store().SetInt("TutorialShowed", 1);
  Store().SetString("LastLaunchDateTime", "-8584000000000000000");
  // This save gives the disk a state that differs from the fresh one, which the checks after the
  // reset rely on.
  Store().Save();
  Install();
  EventCounter selectionChanged(*engine, hangar.onSelectedDrillChanged);
  hangar.currentOfflineIncomeUpgradeIndex->SetValue(3);
  Frame();
  Select(2);
  // The code has one decimal digit per drill, with drill 0 leftmost: three unlocked drills give
  // 111, and drill 0 alone gives 100.
  ASSERT_EQ(Code(), 111);
  // The first frame and the selection may already have raised the event, so only raises after this
  // point count for the reset.
  const int raisedBefore = selectionChanged.Count();

  hangar.onResetGameButtonPressed->Raise();
  // The whole key list is compared, so a leftover currency, tutorial or launch time key fails the
  // test. The 1000 below is read from the variable, not from a stored key.
  EXPECT_EQ(Store().Keys(), (std::vector<std::string>{"DrillData0", "DrillData1", "DrillData2"}));
  EXPECT_EQ(*DrillRecords::Read(Store(), 0), DrillSaveData(0, true));
  EXPECT_EQ(*DrillRecords::Read(Store(), 1), DrillSaveData(1, false));
  EXPECT_EQ(*DrillRecords::Read(Store(), 2), DrillSaveData(2, false));
  EXPECT_EQ(Currency(), 1000);
  EXPECT_EQ(Code(), 100);
  EXPECT_EQ(hangar.currentOfflineIncomeUpgradeIndex->Value(), 0);
  // The live upgrade data must follow the records, or the hangar would go on showing and selling
  // from the old levels.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Upgrades(i).CurrentShieldUpgradeIndex(), 0);
    EXPECT_FLOAT_EQ(Upgrades(i).CurrentShieldUpgrade(), 1.0f);
    EXPECT_EQ(Upgrades(i).ShieldUpgradeCost(), 100);
  }
  EXPECT_GT(selectionChanged.Count(), raisedBefore);
  EXPECT_FALSE(hangar.selectedDrill->Drill()->isUnlocked);  // the bought drill shows as locked
  // Not saved: a restart now finds the last save.
  EXPECT_EQ(OnDisk().GetInt("Currency"), 9999);
  EXPECT_TRUE(OnDisk().HasKey("TutorialShowed"));
  // The selected drill is locked now: it cannot be upgraded.
  hangar.onUpgradeShieldButtonPressed->Raise();
  EXPECT_EQ(Upgrades(2).CurrentShieldUpgradeIndex(), 0);
}

TEST_F(HangarTest, TheResetLeavesTheDefaultDrillAsItWas) {
  // The stored record overrides the roster, which authors drill 0 as unlocked.
  DrillRecords::Write(Store(), DrillSaveData(0, false));
  Install();
  Frame();
  ASSERT_FALSE(hangar.drills[0]->isUnlocked);
  hangar.resetter->Reset();
  EXPECT_FALSE(hangar.drills[0]->isUnlocked);
  EXPECT_EQ(*DrillRecords::Read(Store(), 0), DrillSaveData(0, false));
  // No drill is unlocked, so every digit is 0. A reset that unlocked drill 0 would give 100.
  EXPECT_EQ(Code(), 0);
}

TEST_F(HangarTest, ASavedResetIsWhatTheNextStartLoads) {
  DrillRecords::Write(Store(), DrillSaveData(1, true));
  Store().SetInt("Currency", 5000);
  Store().Save();
  Install();
  Frame();
  hangar.resetter->Reset();
  hangar.missionBounty->SetValue(100);
  // The claim adds 100 to the fresh 1000. The resulting save writes the whole store, so drill 1's
  // locked record reaches the disk along with the 1100; currency surviving the reset would give
  // 5100.
  hangar.onBountyClaimed->Raise();  // the next currency change saves the store
  const engine::PreferenceStore disk = OnDisk();
  EXPECT_EQ(disk.GetInt("Currency"), 1100);
  EXPECT_FALSE(DrillRecords::Read(disk, 1)->IsUnlocked);
}

TEST_F(HangarTest, AHiddenResetButtonNeverRaises) {
  Install();
  engine::GameObject& object = engine->world().CreateObject("ResetButton");
  // The object stays inactive until its label and event are in place, so the button does not go
  // live half wired.
  object.SetActive(false);
  object.AddComponent<engine::Image>();
  engine::GameObject& text = engine->world().CreateObject("Text", &object);
  auto& label = text.AddComponent<engine::Label>();
  auto& button = object.AddComponent<ResetGameButton>();
  button.onResetGameButtonPressed = hangar.onResetGameButtonPressed;
  object.SetActive(true);
  EventCounter pressed(*engine, hangar.onResetGameButtonPressed);
  Frame();

  button.Disable();
  EXPECT_FALSE(label.Enabled());
  // The handler is called directly, as a press would call it, so the disabled button itself has to
  // drop the call.
  button.OnResetGameButtonPressed();
  EXPECT_EQ(pressed.Count(), 0);
  button.Enable();
  EXPECT_TRUE(label.Enabled());
  button.OnResetGameButtonPressed();
  // A total of 1 shows that the press made while disabled was dropped, not held back until Enable.
  EXPECT_EQ(pressed.Count(), 1);
}

}  // namespace
