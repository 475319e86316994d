// The generation's installer: the bindings it declares (read back as the wiring
// table prints them), the authored references a scene is refused without, and the
// stream it builds running as the game runs it.
#include "content/generation/GenerationContentFiles.h"
#include "support/SeededEngine.h"
#include "content/generation/LevelGenerationRig.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "src/core/GameEvent.h"
#include "src/core/GameEventListener.h"
#include "src/core/ObjectPool.h"
#include "src/core/Records.h"
#include "src/core/WiringTable.h"
#include "src/generation/GenerationInstaller.h"
#include "src/generation/LevelSection.h"
#include "src/generation/LevelSectionManager.h"
#include "src/mission/EffectZone.h"
#include "src/mission/LevelObjectTemplates.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace Corvane;

namespace {

// Runs the level-generation stream end to end inside a seeded engine and checks what its wiring
// declares, refuses and produces. The tests build an engine first and then a rig on it, call
// Start, and then either read the wiring back from the engine's assets, enable the section manager
// and step time, or ask for a single section. Extra listeners hung on onEffectZonesGenerated let a
// test count or inspect sections as they finish. The refusal test uses no rig: it registers a
// scene with an incomplete setup and reads the logged errors.
constexpr float kDt = 1.0f / 60.0f;

using testing_support::Seeded;

/// Event name -> the calls of its listeners, in raise order, "object: label".
std::map<std::string, std::vector<std::string>> Calls(const std::vector<WiredEvent>& table) {
  std::map<std::string, std::vector<std::string>> calls;
  for (const WiredEvent& row : table) {
    // Indexing creates the entry even when the row has no listeners, so an event nobody answers
    // shows up with an empty list instead of vanishing. Rows that share an event name are merged.
    auto& list = calls[row.event];
    for (const WiredListener& listener : row.listeners) {
      for (const WiredCall& call : listener.calls) list.push_back(listener.object + ": " + call.label);
    }
  }
  return calls;
}

TEST(GenerationInstaller, DeclaresTheWholeChainInOneListenerAndTheTableReadsItBack) {
  engine::Engine engine{Seeded(1)};
  LevelGenerationRig rig{engine};
  ASSERT_TRUE(rig.Valid());
  rig.Start();

  const auto calls = Calls(ReadWiring(engine.assets()));
  const std::map<std::string, std::vector<std::string>> expected = {
      {"onGenerateNewLevelSection", {"LevelGeneration: LevelSectionGenerator.GenerateSection"}},
      {"onNewLevelSectionInitialized", {"LevelGeneration: CellularAutomataInitializer.InitializeCells"}},
      {"onCellularAutomataInitialized", {"LevelGeneration: CellularAutomataGenerator.Generate"}},
      {"onCellularAutomataFinishedGeneration", {"LevelGeneration: GroundGenerator.Generate"}},
      {"onGroundGenerated", {"LevelGeneration: TrapGenerator.Generate"}},
      {"onTrapsGenerated", {"LevelGeneration: MineralGenerator.Generate"}},
      {"onMineralsGenerated", {"LevelGeneration: EffectZoneGenerator.Generate"}},
      {"onEffectZonesGenerated", {"LevelGeneration: LevelSectionManager.AddNewSection"}},
      {"onMissionTimerThresholdReached",
       {"LevelGeneration: GroundGenerationRuleSwapper.SetNextRule", "LevelGeneration: TrapGenerationRuleSwapper.SetNextRule",
        "LevelGeneration: MineralGenerationRuleSwapper.SetNextRule",
        "LevelGeneration: EffectZoneGenerationRuleSwapper.SetNextRule"}},
      {"onActiveBiomeChanged", {"LevelGeneration: EffectZoneGenerationRuleSwapper.Reset"}},
  };
  // The whole map is compared, so an extra event or binding fails just as a missing one does. The
  // order of calls within an event counts too, as with the four swappers; the order of events does
  // not, since the map sorts them by name.
  EXPECT_EQ(calls, expected);
}

TEST(GenerationInstaller, TheTableListsListenersInRaiseOrderAsTextAndJson) {
  engine::Engine engine{Seeded(1)};
  LevelGenerationRig rig{engine};
  rig.Start();
  // A later listener answers first.
  engine::GameObject& probe = engine.world().CreateObject("Probe");
  auto& listener = probe.AddComponent<Events::GameEventListener>();
  listener.SetEnabled(false);
  engine::Response response;
  response.Add(probe, [] {}, "Probe.Count");
  // The entry is added while the component is disabled and enabling comes last, so the listener
  // becomes active with its list complete. The response is moved and must not be used afterwards.
  listener.Listeners.emplace_back(rig.onEffectZonesGenerated, std::move(response));
  listener.SetEnabled(true);

  const std::vector<WiredEvent> table = ReadWiring(engine.assets());
  EXPECT_EQ(Calls(table).at("onEffectZonesGenerated"),
            (std::vector<std::string>{"Probe: Probe.Count", "LevelGeneration: LevelSectionManager.AddNewSection"}));

  std::ostringstream text;
  PrintWiring(text, table);
  // The search text spans three consecutive lines, so it also fixes the two-space indent, the
  // order of the two calls and that nothing is printed between them.
  EXPECT_NE(text.str().find("onEffectZonesGenerated\n  Probe: Probe.Count\n  LevelGeneration: "
                            "LevelSectionManager.AddNewSection\n"),
            std::string::npos)
      << text.str();
  std::ostringstream json;
  PrintWiringJson(json, table);
  const nlohmann::json document = nlohmann::json::parse(json.str());
  // An assertion that stops the test, because the numeric indexing below needs an array.
  ASSERT_TRUE(document.is_array());
  EXPECT_EQ(document.size(), table.size());
  // The table is not sorted by name: onActiveBiomeChanged would otherwise come first.
  EXPECT_EQ(document[0]["event"], "onGenerateNewLevelSection");
  EXPECT_EQ(document[0]["listeners"][0]["calls"][0]["label"], "LevelSectionGenerator.GenerateSection");
}

TEST(GenerationInstaller, ASceneMissingAnAuthoredPieceIsRefusedNamingIt) {
  engine::Engine engine{Seeded(1)};
  engine.scenes().Register("Broken", [](engine::World& world, engine::Scene&) {
    GenerationSetup setup;
    setup.levelObjects = MakeLevelObjectTemplates();
    setup.levelObjects.trap = {};  // forgotten
    // No rule lists either.
    InstallLevelGeneration(world.engine(), setup);
  });
  // The capture has to exist before the load, or the errors logged during it would be missed.
  engine::LogCapture log;
  EXPECT_FALSE(engine.scenes().LoadScene("Broken"));
  const std::vector<std::string> errors = log.Texts(engine::LogLevel::Error);
  // Compares whole messages, so a change of wording fails, while further errors are tolerated.
  // Both faults are expected from one load: checking must go on after the first problem found.
  const auto has = [&](const std::string& line) {
    return std::find(errors.begin(), errors.end(), line) != errors.end();
  };
  EXPECT_TRUE(has("Scene \"Broken\": object \"LevelObjectPools\", component TrapPoolInitializer: field "
                  "\"trapPrefab\" is not set"))
      << ::testing::PrintToString(errors);
  EXPECT_TRUE(has("Scene \"Broken\": object \"LevelGeneration\", component GroundGenerationRuleSwapper: field "
                  "\"groundGenerationRules\" holds no entries"));
  EXPECT_EQ(engine.world().Find("LevelGeneration"), nullptr);
  engine.Step(kDt);  // nothing of it runs
}

TEST(GenerationInstaller, EveryKindOfLevelObjectRetiresSoTheStreamNeverRunsDry) {
  // With sections rising at 7.5 units per second, a 12-row section passes in 1.6 s:
  // in 30 s about 19 sections. A section is only removed once all its objects have
  // retired at the top; a kind that never retired would stall the stream.
  engine::Engine engine{Seeded(3)};
  LevelGenerationRig rig{engine};
  rig.Start();
  int sections = 0;
  engine::GameObject& probe = engine.world().CreateObject("Counter");
  auto& listener = probe.AddComponent<Events::GameEventListener>();
  listener.SetEnabled(false);
  engine::Response count;
  count.Add(probe, [&] { ++sections; }, "Counter.Count");
  listener.Listeners.emplace_back(rig.onEffectZonesGenerated, std::move(count));
  listener.SetEnabled(true);

  engine::LogCapture log;
  rig.manager->Enable();
  // 30 * 60 steps of 1/60 s make 1800 frames, or 30 s of game time.
  for (int frame = 0; frame < 30 * 60; ++frame) engine.Step(kDt);
  // The bounds leave room around 30 / 1.6 = 18.75 sections: 17 correspond to 27.2 s of stream and
  // 21 to 33.6 s. A stalled stream falls below, one that generates too eagerly goes above.
  EXPECT_GE(sections, 17);
  EXPECT_LE(sections, 21);
  // The streamed message is evaluated only on failure, so front() is never called on an empty
  // list.
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty()) << log.Texts(engine::LogLevel::Error).front();
}

TEST(GenerationInstaller, TheRigWithAuthoredContentUsesItsListsBiomeAndBlockFamilies) {
  engine::Engine engine{Seeded(2)};
  const GenerationContent* content = Content::SharedGenerationContent(engine);
  ASSERT_NE(content, nullptr);
  LevelGenerationRigOptions options;
  options.content = content;
  options.biome = 2;
  LevelGenerationRig rig{engine, options};
  ASSERT_TRUE(rig.Valid());
  EXPECT_EQ(rig.options.rows, content->section.numberOfRows);
  EXPECT_EQ(rig.biome, content->biomes[2]);
  EXPECT_EQ(rig.groundRules, content->rules.ground.front());
  rig.Start();
  std::set<char> families;
  for (const engine::Weak<engine::GameObject>& block : rig.groundBlockPool->Items()) {
    // "GroundBlock" has 11 characters, so index 11 is the letter right after it: a name starting
    // "GroundBlockC" yields 'C'. Block names must keep that prefix for this to work.
    families.insert(block.Get()->Name()[std::string("GroundBlock").size()]);
  }
  // Set equality asks for at least one block of each family in the pool and for no other letter.
  EXPECT_EQ(families, (std::set<char>{'A', 'B', 'C', 'D'}));
  EXPECT_NE(rig.GenerateSection(), nullptr);
}

TEST(GenerationInstaller, AuthoredZonesStayBetweenTheWallsOnEveryPlanetAndRuleStep) {
  // The drill steers between x = -2.5 and 2.5, the blocks fill -3 .. 3: a zone that
  // reached past a wall would be drawn, and felt, outside the play area.
  for (int biome = 0; biome < 3; ++biome) {
    for (int step = 0; step <= 4; ++step) {
      SCOPED_TRACE(testing::Message() << "biome " << biome << ", rule step " << step);
      // Each combination gets a fresh engine and its own seed: steps run 0 to 4, so a stride of 5
      // per biome avoids overlap. Biome 1, step 2 gives 11 + 5 + 2 = 18.
      engine::Engine engine{Seeded(static_cast<std::uint32_t>(11 + biome * 5 + step))};
      const GenerationContent* content = Content::SharedGenerationContent(engine);
      ASSERT_NE(content, nullptr);
      LevelGenerationRigOptions options;
      options.content = content;
      options.biome = biome;
      LevelGenerationRig rig{engine, options};
      rig.Start();
      // Each raise moves the four rule swappers on by one. This happens before the manager is
      // enabled, so the stream starts on the rule step under test.
      for (int i = 0; i < step; ++i) rig.onMissionTimerThresholdReached->Raise();

      int zones = 0;
      engine::GameObject& probe = engine.world().CreateObject("ZoneProbe");
      auto& listener = probe.AddComponent<Events::GameEventListener>();
      listener.SetEnabled(false);
      engine::Response check;
      check.Add(probe, [&] {
        // A listener added later answers first, so this looks at the section before AddNewSection
        // receives it.
        const LevelSection& section = *rig.newLevelSection->LevelSection();
        for (std::size_t k = 0; k < section.gameObject().ChildCount(); ++k) {
          const engine::GameObject& child = section.gameObject().GetChild(k);
          if (child.GetComponent<EffectZone>() == nullptr || !child.ActiveInHierarchy()) continue;
          ++zones;
          const float x = child.transform().Position().x;
          // Position is taken as the zone's centre and world scale as its full width. A zone at x
          // = 1.5 and 3 wide ends at 3.0 and passes; at x = 2 it would end at 3.5 and fail. The
          // 1e-4 margin absorbs float rounding.
          const float halfWidth = child.transform().LossyScale().x / 2.0f;
          EXPECT_GE(x - halfWidth, -3.0f - 1e-4f) << child.Name() << " at x " << x;
          EXPECT_LE(x + halfWidth, 3.0f + 1e-4f) << child.Name() << " at x " << x;
        }
      }, "ZoneProbe.Check");
      listener.Listeners.emplace_back(rig.onEffectZonesGenerated, std::move(check));
      listener.SetEnabled(true);
      rig.manager->Enable();
      for (int frame = 0; frame < 40 * 30; ++frame) engine.Step(1.0f / 30.0f);
      // The count keeps the wall checks from passing merely because no zone appeared. At step 0 of
      // the other biomes either outcome is accepted.
      if (biome == 0) {
        EXPECT_EQ(zones, 0) << "Rrakis V has no zones";
      } else if (step > 0) {
        EXPECT_GT(zones, 0);
      }
    }
  }
}

}  // namespace
