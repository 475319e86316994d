// Drill upgrades: prices and values along a ladder to its last level, the record
// kept member by member, the refused upgrades, and stored levels outside a ladder.
#include "HangarTestSupport.h"

#include "src/hangar/DrillRecords.h"
#include "src/hangar/DrillUpgradeManager.h"

#include <limits>

using namespace Corvane;
using hangar_testing::EventCounter;
using hangar_testing::HangarTest;

namespace {

// Each press moves the shield one level up the ladder 1.0 / 1.5 / 2.0. ShieldUpgradeCost gives the
// price of the next level, so it reads 100 at level 0 and 250 at level 1. At level 2 there is no
// next price and it stays at 250.
TEST_F(HangarTest, ShieldLevelsClimbTheLadderAndThePriceStaysAtTheLastLevel) {
  Install();
  // Install has to come first, because it fills the hangar whose event pointer is passed here.
  EventCounter upgraded(*engine, hangar.onShieldUpgraded);
  Frame();
  DrillUpgradeData& drill = Upgrades(0);
  EXPECT_FLOAT_EQ(drill.CurrentShieldUpgrade(), 1.0f);
  EXPECT_EQ(drill.ShieldUpgradeCost(), 100);

  hangar.onUpgradeShieldButtonPressed->Raise();
  EXPECT_EQ(hangar.latestUpgradeCost->Value(), 100);
  EXPECT_FLOAT_EQ(drill.CurrentShieldUpgrade(), 1.5f);
  EXPECT_EQ(drill.ShieldUpgradeCost(), 250);
  // Store() is the running engine's store, while OnDisk() opens the file afresh, so the two reads
  // tell a written record from a saved one.
  EXPECT_EQ(DrillRecords::Read(Store(), 0)->CurrentShieldUpgradeIndex, 1);
  EXPECT_EQ(Currency(), 900);
  // The currency's save carried the new level to the disk.
  EXPECT_EQ(DrillRecords::Read(OnDisk(), 0)->CurrentShieldUpgradeIndex, 1);
  EXPECT_EQ(OnDisk().GetInt("Currency"), 900);

  hangar.onUpgradeShieldButtonPressed->Raise();
  EXPECT_EQ(hangar.latestUpgradeCost->Value(), 250);
  EXPECT_FLOAT_EQ(drill.CurrentShieldUpgrade(), 2.0f);
  EXPECT_TRUE(drill.ReachedMaximumShieldUpgradeLevel());
  EXPECT_EQ(drill.ShieldUpgradeCost(), 250);
  // 1000 - 100 - 250 = 650. That still covers the 250 the price shows, so the next press can only
  // be refused because of the level, not the currency.
  EXPECT_EQ(Currency(), 650);
  EXPECT_EQ(upgraded.Count(), 2);

  // A third press at the last level is refused: nothing paid, nothing raised.
  hangar.onUpgradeShieldButtonPressed->Raise();
  EXPECT_EQ(upgraded.Count(), 2);
  EXPECT_EQ(Currency(), 650);
  EXPECT_EQ(DrillRecords::Read(Store(), 0)->CurrentShieldUpgradeIndex, 2);
}

// With one level, index 0 is both the first and the last. The price of 0 is covered by any
// currency that is not negative, so the maximum check has to refuse the press.
TEST_F(HangarTest, ASingleLevelLadderIsAtItsMaximumFromTheStart) {
  Install();
  EventCounter upgraded(*engine, hangar.onSteerUpgraded);
  Frame();
  EXPECT_TRUE(Upgrades(0).ReachedMaximumSteerUpgradeLevel());
  EXPECT_EQ(Upgrades(0).SteerUpgradeCost(), 0);
  EXPECT_FLOAT_EQ(Upgrades(0).CurrentSteerUpgrade(), 3.0f);
  hangar.onUpgradeSteerButtonPressed->Raise();
  EXPECT_EQ(upgraded.Count(), 0);
  EXPECT_EQ(Upgrades(0).CurrentSteerUpgradeIndex(), 0);
}

TEST_F(HangarTest, AnUpgradeChangesOnlyItsOwnMemberOfTheSelectedDrillsRecord) {
  // The roster authors drill 2 as locked. The stored record unlocks it, and it must be written
  // before the first frame for the upgrade below to be accepted.
  DrillSaveData stored(2, true);
  stored.CurrentShieldUpgradeIndex = 1;
  DrillRecords::Write(Store(), stored);
  Install();
  Frame();
  Select(2);
  hangar.onUpgradeCoolantButtonPressed->Raise();
  // The expected record is the stored one with a single member changed, so the comparison also
  // fails if the upgrade drops the shield level 1 or the unlocked flag.
  stored.CurrentCoolantUpgradeIndex = 1;
  EXPECT_EQ(*DrillRecords::Read(Store(), 2), stored);
  EXPECT_EQ(Upgrades(2).CurrentCoolantUpgradeIndex(), 1);
  EXPECT_EQ(Upgrades(0).CurrentCoolantUpgradeIndex(), 0);  // the other drill keeps its levels
  EXPECT_EQ(Currency(), 920);
}

TEST_F(HangarTest, RefusedUpgradesChangeNothing) {
  Install();
  EventCounter upgraded(*engine, hangar.onShieldUpgraded);
  Frame();
  struct Case {
    const char* what;
    int selected;
    int currency;
  };
  // Each case breaks one condition only: 5000 would cover the price of 100, and 99 falls one short
  // of it for a drill that is unlocked.
  const Case cases[] = {
      {"a locked drill", 1, 5000},
      {"a price the currency does not cover", 0, 99},
      {"no drill selected", -1, 5000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Select(c.selected);
    hangar.currentCurrency->SetValue(c.currency);
    // No price in the ladders is -7, so a write to the latest cost by a refused press would show.
    hangar.latestUpgradeCost->SetValue(-7);
    // The records are read after the selection and currency are set, so a difference can only come
    // from the press.
    const std::string records = Record(0) + Record(1);
    log.Clear();
    hangar.onUpgradeShieldButtonPressed->Raise();
    // The counter runs on across the cases, so it must still read 0 after the last one.
    EXPECT_EQ(upgraded.Count(), 0);
    EXPECT_EQ(Currency(), c.currency);
    EXPECT_EQ(hangar.latestUpgradeCost->Value(), -7);
    EXPECT_EQ(Record(0) + Record(1), records);
    EXPECT_EQ(Upgrades(0).CurrentShieldUpgradeIndex() + Upgrades(1).CurrentShieldUpgradeIndex(), 0);
    EXPECT_EQ(log.Lines().size(), 1u);
  }
}

TEST_F(HangarTest, ANegativePriceIsRefusedInsteadOfPayingThePlayer) {
  Install();
  // Entry 1 holds the price of going from level 0 to level 1. A check of currency against price
  // alone would let this through, since 1000 covers -1, and paying it would leave 1001.
  ladders->coolantUpgrades[1].SetCost(-1);  // a coolant level whose cost cell was empty
  EventCounter upgraded(*engine, hangar.onCoolantUpgraded);
  Frame();
  hangar.onUpgradeCoolantButtonPressed->Raise();
  EXPECT_EQ(upgraded.Count(), 0);
  EXPECT_EQ(Currency(), 1000);
  EXPECT_EQ(Upgrades(0).CurrentCoolantUpgradeIndex(), 0);
}

TEST_F(HangarTest, StoredLevelsOutsideTheLaddersAreClampedAndWrittenBack) {
  DrillSaveData stored(0, true);
  stored.CurrentShieldUpgradeIndex = 7;  // the ladder has levels 0..2
  stored.CurrentCoolantUpgradeIndex = -3;
  // The largest int also guards the range check itself: adding one to it before comparing would
  // overflow.
  stored.CurrentSteerUpgradeIndex = std::numeric_limits<int>::max();
  DrillRecords::Write(Store(), stored);
  Install();
  Frame();
  EXPECT_EQ(Upgrades(0).CurrentShieldUpgradeIndex(), 2);
  EXPECT_FLOAT_EQ(Upgrades(0).CurrentShieldUpgrade(), 2.0f);
  EXPECT_EQ(Upgrades(0).CurrentCoolantUpgradeIndex(), 0);
  // The steer ladder has one level, so clamping to its last index gives 0.
  EXPECT_EQ(Upgrades(0).CurrentSteerUpgradeIndex(), 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"DrillData0\": CurrentShieldUpgradeIndex 7 is outside"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"DrillData0\": CurrentCoolantUpgradeIndex -3 is outside"));
  // One error for each of the three members, with none hiding another.
  EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 3u);
  DrillSaveData expected(0, true);
  // Only the shield keeps a level above 0: 7 becomes 2, while -3 and the largest int both end at
  // 0.
  expected.CurrentShieldUpgradeIndex = 2;
  EXPECT_EQ(*DrillRecords::Read(Store(), 0), expected);
}

TEST_F(HangarTest, LaddersOfDifferentLengthsReachTheirMaximumIndependently) {
  Install();
  hangar.currentCurrency->SetValue(10000);
  Frame();
  EXPECT_FALSE(Upgrades(0).ReachedMaximumCoolantUpgradeLevel());
  // Coolant has two levels, so a single press reaches its last one while the shield still has two
  // to go.
  hangar.onUpgradeCoolantButtonPressed->Raise();
  EXPECT_TRUE(Upgrades(0).ReachedMaximumCoolantUpgradeLevel());
  EXPECT_FALSE(Upgrades(0).ReachedMaximumShieldUpgradeLevel());
  EXPECT_EQ(Upgrades(0).CoolantUpgradeCost(), 80);  // the price of the level just reached
}

}  // namespace
