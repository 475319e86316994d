// Biome choice: the shipped chance table (biome_chances.json) at every boundary
// draw, the picker's draw
// and its "no change, no event" rule, the "1" key, and a table without the code.
#include "engine/asset/AssetRegistry.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "src/core/GameEvent.h"
#include "src/core/GameEventListener.h"
#include "src/core/IntVariable.h"
#include "src/core/Records.h"
#include "src/generation/BiomeConfig.h"
#include "src/generation/BiomeGenerationChanceDictionary.h"
#include "src/generation/BiomePicker.h"
#include "src/generation/GenerationContentLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace Corvane;

namespace {

/// The shipped content/generation/biome_chances.json, loaded into assets with
/// the shipped biome names.
BiomeGenerationChanceDictionary& ShippedTable(engine::AssetRegistry& assets) {
  // The position in this list is the biome's ID, so the order must match the IDs in the shipped
  // file: 0 is "Rrakis V", 1 "Infernus", 2 "Jotnarra".
  const std::vector<std::string> names = {"Rrakis V", "Infernus", "Jotnarra"};
  auto loaded = GenerationContentLoader(assets).LoadBiomeChances(
      std::filesystem::path(DEEPBORE_CONTENT_DIR) / "generation" / GenerationContentLoader::BiomeChancesFile, names);
  // A non-fatal check, because gtest's ASSERT macros cannot be used in a function that returns a
  // value. A failed load is reported here and the next line hands back an empty table, so callers
  // still get a valid reference.
  EXPECT_TRUE(loaded) << loaded.Error();
  return loaded ? **loaded : assets.Create<BiomeGenerationChanceDictionary>("empty table");
}

// A chance is an inclusive upper threshold, not a share. Code 100 has the thresholds 80, 90 and
// 100: draw 80 still gives biome 0, 81 gives biome 1, and 91 to 100 give biome 2.
TEST(BiomeGenerationChanceDictionaryTest, EveryCodeSplitsTheDrawsAtItsThresholds) {
  engine::AssetRegistry assets;
  const BiomeGenerationChanceDictionary& table = ShippedTable(assets);
  struct Case {
    int code;
    int draw;
    int id;
  };
  // The first and last draw of every biome's interval, for every unlock code.
  const Case cases[] = {
      {100, 0, 0},  {100, 80, 0},  {100, 81, 1},  {100, 90, 1},  {100, 91, 2}, {100, 100, 2},
      {110, 0, 0},  {110, 45, 0},  {110, 46, 1},  {110, 90, 1},  {110, 91, 2}, {110, 100, 2},
      {111, 0, 0},  {111, 34, 0},  {111, 35, 1},  {111, 67, 1},  {111, 68, 2}, {111, 100, 2},
      {101, 0, 0},  {101, 45, 0},  {101, 46, 2},  {101, 90, 2},  {101, 91, 1}, {101, 100, 1},
  };
  for (const Case& c : cases) {
    // The draw is passed in rather than rolled, so the boundaries can be tested without a random
    // generator.
    const BiomeGenerationChanceData* entry = table.Choose(c.code, c.draw);
    ASSERT_NE(entry, nullptr) << "code " << c.code << " draw " << c.draw;
    EXPECT_EQ(entry->BiomeID(), c.id) << "code " << c.code << " draw " << c.draw;
  }
  // A code that is not a key gives null, whatever the draw. Callers have to check before they use
  // the entry.
  EXPECT_EQ(table.Choose(0, 50), nullptr);
  EXPECT_EQ(table.Choose(11, 50), nullptr);
}

// Order matters because the thresholds are cumulative. Code 101 lists biome 2 (up to 90) before
// biome 1 (up to 100), so sorting the entries by ID would put the thresholds out of order.
TEST(BiomeGenerationChanceDictionaryTest, EntriesKeepTheTableOrderAndNames) {
  engine::AssetRegistry assets;
  const BiomeGenerationChanceDictionary& table = ShippedTable(assets);
  ASSERT_EQ(table.GenerationDictionary.size(), 4u);
  const auto& code101 = table.GenerationDictionary.at(101);
  ASSERT_EQ(code101.size(), 3u);
  EXPECT_EQ(code101[1].BiomeID(), 2);
  EXPECT_EQ(code101[1].BiomeName(), "Jotnarra");
  EXPECT_EQ(code101[1].GenerationChance(), 90);
  EXPECT_EQ(code101[2].BiomeName(), "Infernus");
  // With a last threshold of 100, no draw from 0 to 100 can fall past the end of a known code's
  // entries.
  for (const auto& [code, entries] : table.GenerationDictionary) {
    EXPECT_EQ(entries.back().GenerationChance(), 100) << code;
  }
}

// Wires a picker to a real event, record, unlock code and the shipped table, and notes what the
// event's listeners would see. Members are initialised in declaration order, so the engine comes
// first and the event before the record that points to it.
class BiomePickerTest : public ::testing::Test {
 protected:
  engine::Engine engine;
  Events::GameEvent& changed = engine.assets().Create<Events::GameEvent>("onActiveBiomeChanged");
  Data::ActiveBiome& active = engine.assets().Create<Data::ActiveBiome>(
      "activeBiome", [this](Data::ActiveBiome& record) { record.onActiveBiomeChanged = &changed; });
  Data::IntVariable& unlockCode = engine.assets().Create<Data::IntVariable>("unlockedDrills");
  BiomeGenerationChanceDictionary& table = ShippedTable(engine.assets());
  std::vector<Data::BiomeConfig*> configs;
  // The name of the active biome at the moment of each raise. Its length is therefore the number
  // of raises, and its contents show whether the record was already updated when the event went
  // out.
  std::vector<std::string> raisedWith;
  BiomePicker* picker = nullptr;

  void SetUp() override {
    for (const char* name : {"Rrakis V", "Infernus", "Jotnarra"}) {
      // Created in ID order, so configs[id] is the config of that biome. The tests rely on this
      // when they turn a table entry into an expected config.
      configs.push_back(&engine.assets().Create<Data::BiomeConfig>(
          name, [name](Data::BiomeConfig& config) { config.biomeName = name; }));
    }
    engine::GameObject& listenerObject = engine.world().CreateObject("Listener");
    // The object stays inactive until its listener has its event and response, so the component is
    // complete when it becomes active.
    listenerObject.SetActive(false);
    auto& listener = listenerObject.AddComponent<Events::GameEventListener>();
    engine::Response response;
    response.Add(listenerObject, [this] {
      raisedWith.push_back(active.BiomeConfig() != nullptr ? active.BiomeConfig()->Name() : "none");
    });
    listener.Listeners.emplace_back(&changed, std::move(response));
    listenerObject.SetActive(true);
  }

  // Only creates and fills the picker. The pick comes with the next engine step or a direct call
  // to Pick, which leaves a test time to set the biome or the seed in between.
  BiomePicker& MakePicker() {
    picker = &engine.world().CreateObject("BiomePicker").AddComponent<BiomePicker>();
    picker->activeBiome = &active;
    picker->unlockedDrillData = &unlockCode;
    picker->generationChanceDictionary = &table;
    picker->configs = configs;
    return *picker;
  }

  /// The draw the next Pick will make (from a copy of the engine's generator).
  int NextDraw() {
    // Drawing from a copy leaves the engine's own generator where it was. The range must be the
    // one Pick uses, or the prediction is worthless.
    engine::Random copy = engine.random();
    return copy.Range(0, 101);
  }
  /// Reseeds the engine's generator until the next pick draws within [low, high].
  void NextDrawWithin(int low, int high) {
    // The loop ends only when a seed fits, so the interval must overlap 0 to 100. On return the
    // generator has the matching seed and has not been drawn from.
    for (std::uint32_t seed = 1;; ++seed) {
      engine.random().InitState(seed);
      const int draw = NextDraw();
      if (draw >= low && draw <= high) return;
    }
  }
};

TEST_F(BiomePickerTest, PicksOnItsFirstFrameWithTheEnginesDraw) {
  unlockCode.SetValue(111);
  MakePicker();
  // Must be read before the step, which uses up this draw. With code 111, a draw of 50 would mean
  // biome 1 and so configs[1].
  const int draw = NextDraw();
  const int expected = table.Choose(111, draw)->BiomeID();
  engine.Step(0.016f);
  ASSERT_EQ(raisedWith.size(), 1u);
  EXPECT_EQ(active.BiomeConfig(), configs[static_cast<std::size_t>(expected)]);
}

TEST_F(BiomePickerTest, AnUnchangedBiomeRaisesNothing) {
  unlockCode.SetValue(100);
  // No frame is stepped in this test, so the only picks are the direct calls below.
  BiomePicker& p = MakePicker();
  active.SetBiomeConfig(configs[0]);
  // Drops anything the set-up assignment raised, so that only Pick's own events are counted.
  raisedWith.clear();
  // Under code 100, draws 0 to 80 choose biome 0, which is already active.
  NextDrawWithin(0, 80);
  p.Pick();
  EXPECT_EQ(active.BiomeConfig(), configs[0]);
  EXPECT_TRUE(raisedWith.empty());
  // Draws 91 to 100 choose biome 2, a real change. This shows that the silence above came from the
  // equal biome and not from a listener that was never connected.
  NextDrawWithin(91, 100);
  p.Pick();
  EXPECT_EQ(raisedWith, std::vector<std::string>{"Jotnarra"});
}

TEST_F(BiomePickerTest, AnUnknownCodeKeepsTheBiomeButStillDraws) {
  active.SetBiomeConfig(configs[1]);
  raisedWith.clear();
  unlockCode.SetValue(0);  // the first drill locked: not a key of the table
  BiomePicker& p = MakePicker();
  // A copy moved on by exactly one draw. If Pick returned before drawing when the code is unknown,
  // the states would differ at the end and later users of the generator would get other numbers.
  engine::Random expected = engine.random();
  expected.Range(0, 101);
  p.Pick();
  EXPECT_EQ(active.BiomeConfig(), configs[1]);
  EXPECT_TRUE(raisedWith.empty());
  EXPECT_EQ(engine.random().GetState(), expected.GetState());
}

TEST_F(BiomePickerTest, AMissingConfigIsLoggedAndChangesNothing) {
  unlockCode.SetValue(100);
  BiomePicker& p = MakePicker();
  // The table can still choose IDs 1 and 2, but only index 0 has a config now.
  p.configs.resize(1);  // only "Rrakis V"
  active.SetBiomeConfig(configs[0]);
  raisedWith.clear();
  engine::LogCapture log;
  NextDrawWithin(81, 90);  // "Infernus", ID 1
  p.Pick();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no biome config for ID 1"));
  EXPECT_EQ(active.BiomeConfig(), configs[0]);
  EXPECT_TRUE(raisedWith.empty());
}

TEST_F(BiomePickerTest, PicksOnceAndNoKeyPicksAgain) {
  // A player's keyboard cannot re-pick the planet mid-session: the pick is the
  // seed's, once.
  auto& input = engine.AddService<engine::Input>(engine);
  unlockCode.SetValue(111);
  MakePicker();
  engine.Step(0.016f);  // first pick
  // The generator's state is compared rather than the biome, since a second pick could land on the
  // same biome and go unnoticed.
  const engine::Random afterPick = engine.random();
  for (engine::Key key : {engine::Key::Alpha1, engine::Key::Alpha2, engine::Key::Space}) {
    // The key is down for one frame and up for the next, so a reaction to either the press or the
    // release would show.
    input.InjectKey(key, true);
    engine.Step(0.016f);
    input.InjectKey(key, false);
    engine.Step(0.016f);
  }
  EXPECT_EQ(engine.random().GetState(), afterPick.GetState()) << "no key draws again";
}

}  // namespace
