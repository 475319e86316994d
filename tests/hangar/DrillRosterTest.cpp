// The roster's saved records and the unlock code: the first run's records, stored
// records winning over authored flags, unlocks (code, record, payment, save), the
// refused unlocks, stored records that cannot be read, and the first-frame order
// whatever order the components were made in.
#include "HangarTestSupport.h"

#include "src/hangar/DrillDataLoader.h"
#include "src/hangar/DrillRecords.h"
#include "src/hangar/DrillUnlocker.h"
#include "src/hangar/DrillUpgradeDataLoader.h"

using namespace Corvane;
using hangar_testing::EventCounter;
using hangar_testing::HangarTest;

namespace {

// Runs the hangar's drill components on a preference store that each test fills first, then
// compares three views of the same state: the stored records, the drills' own flags and levels,
// and the unlock code. A record has to be written before the first Frame(), since that is where it
// is loaded or created. Later changes go through the unlock button event or the unlocker itself,
// and OnDisk() tells what was really saved from what is only in the store. The code has one
// decimal digit per drill, drill 0 leftmost, with 1 for unlocked: drills 0 and 2 give 101.
TEST_F(HangarTest, FirstRunWritesOneFreshRecordPerDrillAndTheCodeIs100) {
  Install();
  Frame();
  EXPECT_EQ(Record(0),
            R"({"ID":0,"IsUnlocked":true,"CurrentShieldUpgradeIndex":0,"CurrentCoolantUpgradeIndex":0,"CurrentSteerUpgradeIndex":0})");
  EXPECT_EQ(Record(1),
            R"({"ID":1,"IsUnlocked":false,"CurrentShieldUpgradeIndex":0,"CurrentCoolantUpgradeIndex":0,"CurrentSteerUpgradeIndex":0})");
  EXPECT_EQ(Record(2),
            R"({"ID":2,"IsUnlocked":false,"CurrentShieldUpgradeIndex":0,"CurrentCoolantUpgradeIndex":0,"CurrentSteerUpgradeIndex":0})");
  // The whole key list is compared, so a component that starts to store something on the first
  // frame fails here. "Currency" is absent because the starting amount is not stored until it
  // changes.
  EXPECT_EQ(Store().Keys(), (std::vector<std::string>{"DrillData0", "DrillData1", "DrillData2", "LastLaunchDateTime",
                                                      "OfflineIncomeUpgradeIndex", "SelectedDrillIndex"}));
  EXPECT_EQ(Code(), 100);
  // Nothing is saved by loading: the records reach the disk with the next save.
  EXPECT_FALSE(OnDisk().HasKey("DrillData0"));
}

// The records and the authored flags disagree on both drills, so the code tells which one won: 110
// from the records, 101 had the authored flags been used.
TEST_F(HangarTest, StoredRecordsOverrideTheAuthoredFlags) {
  DrillRecords::Write(Store(), DrillSaveData(1, true));
  DrillRecords::Write(Store(), DrillSaveData(2, false));
  Install({true, false, true});  // drill 2 authored unlocked since: no effect once its record exists
  Frame();
  EXPECT_TRUE(hangar.drills[1]->isUnlocked);
  EXPECT_FALSE(hangar.drills[2]->isUnlocked);
  EXPECT_EQ(Code(), 110);
}

TEST_F(HangarTest, UnlocksPayTheSelectedDrillsPriceKeepTheLevelsAndMoveTheCode) {
  // Levels above 0 on a locked drill show whether unlocking changes just the flag or replaces the
  // record with a fresh one.
  DrillSaveData stored(2, false);
  stored.CurrentShieldUpgradeIndex = 2;
  stored.CurrentCoolantUpgradeIndex = 1;
  DrillRecords::Write(Store(), stored);
  Store().SetInt("Currency", 3000);
  Install();
  EventCounter unlocked(*engine, hangar.onDrillUnlocked);
  Frame();

  Select(2);
  hangar.onUnlockButtonPressed->Raise();
  EXPECT_EQ(Code(), 101);
  // Drill 2 costs 2000, so 3000 leaves 1000; drill 1 then costs 500 and leaves 500. Unlocking the
  // later drill first also shows that the code's digits follow the drill and not the order of
  // purchase: 100, 101, 111.
  EXPECT_EQ(Currency(), 1000);
  EXPECT_EQ(unlocked.Count(), 1);
  stored.IsUnlocked = true;
  EXPECT_EQ(*DrillRecords::Read(Store(), 2), stored);
  // The unlock and its payment are on disk together.
  const engine::PreferenceStore disk = OnDisk();
  EXPECT_EQ(disk.GetInt("Currency"), 1000);
  EXPECT_EQ(DrillRecords::Read(disk, 2)->IsUnlocked, true);

  Select(1);
  hangar.onUnlockButtonPressed->Raise();
  EXPECT_EQ(Code(), 111);
  EXPECT_EQ(Currency(), 500);
}

TEST_F(HangarTest, AnUnlockThatRaisesNoEventIsNotPaidForButSaved) {
  Install();
  EventCounter unlocked(*engine, hangar.onDrillUnlocked);
  Frame();
  Select(1);
  // The argument false suppresses the event. The starting 1000 would cover drill 1's price of 500,
  // so an unchanged balance means that no payment was made, not that it was refused.
  hangar.unlocker->UnlockSelectedDrill(false);
  EXPECT_EQ(unlocked.Count(), 0);
  EXPECT_EQ(Currency(), 1000);
  EXPECT_EQ(Code(), 110);
  EXPECT_TRUE(DrillRecords::Read(OnDisk(), 1)->IsUnlocked);
}

TEST_F(HangarTest, RefusedUnlocksChangeNothing) {
  Install();
  EventCounter unlocked(*engine, hangar.onDrillUnlocked);
  Frame();
  struct Case {
    const char* what;
    int selected;  // -1: none
    int currency;
  };
  const Case cases[] = {
      {"an unlocked drill", 0, 5000},
      {"one the currency does not cover", 2, 1999},
      {"no drill selected", -1, 5000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Select(c.selected);
    hangar.currentCurrency->SetValue(c.currency);
    // Keys and record are taken after the selection and the currency are set, so the comparison
    // below covers the button press alone.
    const std::vector<std::string> keys = Store().Keys();
    const std::string record = Record(2);
    // Cleared just before the press, so the single line expected below is the refusal's own. A
    // silent refusal fails as well as a repeated message.
    log.Clear();
    hangar.onUnlockButtonPressed->Raise();
    EXPECT_EQ(unlocked.Count(), 0);
    EXPECT_EQ(Currency(), c.currency);
    EXPECT_EQ(Code(), 100);
    EXPECT_EQ(Record(2), record);
    EXPECT_EQ(Store().Keys(), keys);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_FALSE(hangar.drills[2]->isUnlocked);
  }
  // Exactly the price is enough.
  Select(2);
  // The boundary partner of the 1999 case: 2000 against a price of 2000 is accepted and leaves 0.
  hangar.currentCurrency->SetValue(2000);
  hangar.onUnlockButtonPressed->Raise();
  EXPECT_EQ(Currency(), 0);
  EXPECT_EQ(Code(), 101);
}

// Drill 1 is authored unlocked here, so the authored flag shows where it is used.
TEST_F(HangarTest, StoredRecordsAreReadMemberByMemberAndRepaired) {
  // Builds the expected record for drill 1; the steer level stays 0 in all the cases.
  const auto levels = [](int shield, int coolant, bool unlocked) {
    DrillSaveData record(1, unlocked);
    record.CurrentShieldUpgradeIndex = shield;
    record.CurrentCoolantUpgradeIndex = coolant;
    return record;
  };
  struct Case {
    const char* stored;
    DrillSaveData expected;
    const char* logged;
  };
  // A text that is no JSON object loses everything: the flag falls back to the authored one and
  // the levels to 0. Otherwise only the unreadable member is replaced. With "yes" as the flag, the
  // authored true is used but shield level 2 is kept; with shield 1.5, that level becomes 0 while
  // coolant 1 and the stored false stay. The last case has several bad members and must still log
  // one error.
  const Case cases[] = {
      {"not json", levels(0, 0, true), "is not a JSON object"},
      {"[1,2,3]", levels(0, 0, true), "is not a JSON object"},
      {R"({"ID":1,"IsUnlocked":"yes","CurrentShieldUpgradeIndex":2})", levels(2, 0, true), "member \"IsUnlocked\""},
      {R"({"IsUnlocked":false,"CurrentShieldUpgradeIndex":1.5,"CurrentCoolantUpgradeIndex":1})", levels(0, 1, false),
       "member \"CurrentShieldUpgradeIndex\""},
      {R"({"ID":"one","IsUnlocked":false,"CurrentShieldUpgradeIndex":null,"CurrentSteerUpgradeIndex":[0]})",
       levels(0, 0, false), "member \"CurrentSteerUpgradeIndex\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    engine = MakeEngine();
    Store().DeleteAll();
    Store().SetString("DrillData1", c.stored);
    Install({true, true, false});
    // Errors are counted from the first frame only. Drills 0 and 2 have no record at that point,
    // so the count of one also shows that a missing record is not reported as an error.
    log.Clear();
    Frame();
    EXPECT_EQ(hangar.drills[1]->isUnlocked, c.expected.IsUnlocked);
    EXPECT_EQ(Upgrades(1).CurrentShieldUpgradeIndex(), c.expected.CurrentShieldUpgradeIndex);
    EXPECT_EQ(Upgrades(1).CurrentCoolantUpgradeIndex(), c.expected.CurrentCoolantUpgradeIndex);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"DrillData1\""));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged));
    // The repair has to reach the store too, or the same error would come back at the next start.
    // The full comparison includes the ID, which is 1 even where the stored one was absent or a
    // string.
    EXPECT_EQ(*DrillRecords::Read(Store(), 1), c.expected);  // written back repaired
  }
  // A value of another type under the key.
  engine = MakeEngine();
  Store().DeleteAll();
  Store().SetInt("DrillData2", 7);
  Install();
  log.Clear();
  Frame();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"DrillData2\" is not a string"));
  EXPECT_EQ(*DrillRecords::Read(Store(), 2), DrillSaveData(2, false));
}

TEST_F(HangarTest, AnUnreadableRecordIsRebuiltFromTheDrillWhenItChanges) {
  DrillSaveData stored(1, false);
  stored.CurrentShieldUpgradeIndex = 1;
  DrillRecords::Write(Store(), stored);
  Install();
  Frame();
  // The drill has its level in memory by now. An unlock that trusted the stored text alone would
  // have nothing to keep and would write shield level 0.
  Store().SetString("DrillData1", "{broken");  // spoilt after loading
  Select(1);
  hangar.onUnlockButtonPressed->Raise();
  DrillSaveData expected(1, true);
  expected.CurrentShieldUpgradeIndex = 1;  // the drill's running level, not 0
  EXPECT_EQ(*DrillRecords::Read(Store(), 1), expected);
}

// The unlock code and the upgrade levels depend on the records the drill loaders
// load or create. Here each drill's upgrade loader is made before its drill
// loader, and the unlocker before or after all the drills.
void BuildRosterReaders(engine::Engine& engine, bool unlockerFirst, Data::IntVariable*& code,
                        std::vector<DrillUpgradeData*>& upgrades) {
  auto& assets = engine.assets();
  code = &assets.Create<Data::IntVariable>("unlockedDrillData");
  auto& currency = assets.Create<Data::IntVariable>("currentCurrency");
  auto& selected = assets.Create<Data::SelectedDrill>("selectedDrill");
  auto& event = assets.Create<Events::GameEvent>("onDrillUnlocked");
  auto& ladder = assets.Create<Data::DrillUpgradeConfig>("ladder", [](Data::DrillUpgradeConfig& c) {
    // Three shield steps make the loaded index visible: index 2 gives 2.0, while an index still at
    // 0 would give 1.0.
    c.shieldUpgrades = {{1.0f, 0}, {1.5f, 100}, {2.0f, 250}};
    c.coolantUpgrades = {{0.5f, 0}};
    c.steerUpgrades = {{3.0f, 0}};
  });
  engine::World& world = engine.world();
  const auto makeUnlocker = [&] {
    engine::GameObject& object = world.CreateObject("Unlocker");
    // Inactive until its fields are filled in; the drills' holder is treated the same way, and
    // both are switched on at the end.
    object.SetActive(false);
    auto& unlocker = object.AddComponent<DrillUnlocker>();
    unlocker.selectedDrill = &selected;
    unlocker.unlockedDrillData = code;
    unlocker.currentCurrency = &currency;
    unlocker.onDrillUnlocked = &event;
    return &object;
  };
  engine::GameObject* unlockerObject = unlockerFirst ? makeUnlocker() : nullptr;
  engine::GameObject& holder = world.CreateObject("DrillHolder");
  holder.SetTag("DrillHolder");
  holder.SetActive(false);
  for (int id = 0; id < 3; ++id) {
    auto& config = assets.Create<Data::DrillConfig>("drill" + std::to_string(id),
                                                    [id](Data::DrillConfig& c) { c.drillID = id; });
    engine::GameObject& object = world.CreateObject("Drill" + std::to_string(id), &holder);
    auto& data = object.AddComponent<DrillData>();
    data.drillConfig = &config;
    // Only drill 0 is authored unlocked, so a 1 for drill 1 in the code can come only from its
    // stored record.
    data.isUnlocked = id == 0;
    auto& upgradeData = object.AddComponent<DrillUpgradeData>();
    upgradeData.drillUpgradeConfig = &ladder;
    upgrades.push_back(&upgradeData);
    object.AddComponent<DrillUpgradeDataLoader>();
    object.AddComponent<DrillDataLoader>();
  }
  if (!unlockerFirst) unlockerObject = makeUnlocker();
  // The drills are activated before the unlocker in both variants, so the variants differ in
  // creation order alone.
  holder.SetActive(true);
  unlockerObject->SetActive(true);
}

TEST_F(HangarTest, TheFirstFrameLoadsRecordsBeforeTheyAreReadWhateverTheCreationOrder) {
  for (const bool unlockerFirst : {true, false}) {
    SCOPED_TRACE(unlockerFirst ? "unlocker made first" : "unlocker made last");
    engine = MakeEngine();
    Store().DeleteAll();
    DrillSaveData stored(1, true);
    stored.CurrentShieldUpgradeIndex = 2;
    DrillRecords::Write(Store(), stored);
    // Declared inside the loop because both hold pointers into the current engine, which the next
    // pass replaces.
    Data::IntVariable* code = nullptr;
    std::vector<DrillUpgradeData*> upgrades;
    BuildRosterReaders(*engine, unlockerFirst, code, upgrades);
    log.Clear();
    Frame();

    // Drill 1 is unlocked by its record alone. Had the unlocker built the code before the records
    // were loaded, it would be 100.
    EXPECT_EQ(code->Value(), 110);
    EXPECT_FLOAT_EQ(upgrades[1]->CurrentShieldUpgrade(), 2.0f);
    // Drill 2's record was created in this frame, before its upgrade loader read it.
    EXPECT_EQ(*DrillRecords::Read(Store(), 2), DrillSaveData(2, false));
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
  }
}

// Pins the form that existing saves are in. Renaming or reordering a member changes the text
// below, and a changed key leaves the old records unfound. The number in the key is not padded.
TEST(DrillSaveDataTest, KeysAndTextMatchTheSavedForm) {
  EXPECT_EQ(DrillSaveData::Key(0), "DrillData0");
  EXPECT_EQ(DrillSaveData::Key(12), "DrillData12");
  DrillSaveData record(2, false);
  record.CurrentSteerUpgradeIndex = 3;
  const std::string text = engine::ToJson(record);
  EXPECT_EQ(text,
            R"({"ID":2,"IsUnlocked":false,"CurrentShieldUpgradeIndex":0,"CurrentCoolantUpgradeIndex":0,"CurrentSteerUpgradeIndex":3})");
  // Member order and unknown members do not matter when reading.
  auto read = engine::FromJson<DrillSaveData>(
      R"({"CurrentSteerUpgradeIndex":3,"Later":[1],"IsUnlocked":false,"ID":2})");
  ASSERT_TRUE(read);
  // The shield and coolant levels are missing from the text and read as 0, so a record that lacks
  // members still loads.
  EXPECT_EQ(*read, record);
}

}  // namespace
