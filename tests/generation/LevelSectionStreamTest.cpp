// The level section stream: the chain in one frame and in table order, the request
// rule at the threshold, removal of emptied sections and the delays that bring
// pooled objects back under their holders before their section is destroyed.
#include "engine/core/Engine.h"
#include "support/SeededEngine.h"
#include "engine/input/Input.h"
#include "engine/object/World.h"
#include "src/core/GameEvent.h"
#include "src/core/GameEventListener.h"
#include "src/core/ObjectPool.h"
#include "src/core/Records.h"
#include "src/generation/GroundGenerationRules.h"
#include "content/generation/LevelGenerationRig.h"
#include "src/generation/LevelSection.h"
#include "src/generation/LevelSectionManager.h"
#include "src/generation/MineralGenerationRules.h"
#include "src/generation/TransformMover.h"
#include "src/generation/TrapGenerationRules.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace Corvane;

namespace {

using testing_support::Seeded;

// With moveSections off only the test changes a section's height, so a marker put at -13.01 is
// still there when the next step compares it with the threshold.
LevelGenerationRigOptions StillSections() {
  LevelGenerationRigOptions options;
  options.moveSections = false;
  return options;
}

/// Still sections with the review scene's G shortcut.
LevelGenerationRigOptions StillSectionsWithShortcut() {
  LevelGenerationRigOptions options = StillSections();
  options.regenerateOnKey = true;
  return options;
}

// Start leaves the manager idle, so a test first calls Enable and then drives the stream one Step
// at a time. The request probe is in place before that, which is why the very first request
// already counts as 1.
class StreamTest : public ::testing::Test {
 protected:
  engine::Engine engine{Seeded(7)};
  // The rig keeps to the engine it is given, so it must be declared after it: members are built in
  // declaration order and destroyed in reverse.
  LevelGenerationRig rig{engine, StillSections()};
  int requests = 0;

  void SetUp() override {
    rig.Start();
    Listen(rig.onGenerateNewLevelSection, [this] { ++requests; });
  }

  // The object is switched off while its listener is put together, so the component first becomes
  // active with the event and response already in Listeners. Each call creates its own object, so
  // one event can have several probes, as onGroundGenerated has in the chain test. The event must
  // not be null, because its name is read for the object's name.
  void Listen(Events::GameEvent* e, std::function<void()> fn) {
    engine::GameObject& object = engine.world().CreateObject(e->Name() + "Probe");
    object.SetActive(false);
    auto& listener = object.AddComponent<Events::GameEventListener>();
    engine::Response response;
    response.Add(object, std::move(fn));
    listener.Listeners.emplace_back(e, std::move(response));
    object.SetActive(true);
  }

  // Index 0 is the oldest section, and at() throws on a missing index instead of reading past the
  // end. The raw pointer is good only while the section lives; a test that steps past a removal
  // keeps a Weak instead.
  LevelSection* Section(std::size_t i) const { return rig.manager->ActiveSections().at(i).Get(); }
  std::size_t Queued() const { return rig.manager->ActiveSections().size(); }
  /// Moves a section so that its lowest-row marker is at y.
  static void PutMarkerAt(LevelSection& section, float y) {
    // The drop is how far the marker lies below the section's origin. With the origin at -14 and
    // the marker at -20 it is 6, so asking for -13 puts the origin at -7 and the marker, moving
    // along as a child, at -13.
    const float drop = section.transform().Position().y - section.YCoordinate();
    section.transform().SetPosition({-2.5f, y + drop, 0.0f});
  }
  /// Everything in the section but its marker.
  static std::vector<engine::Weak<engine::GameObject>> LevelObjects(const LevelSection& section) {
    // The list is a snapshot, so callers can switch the objects off or let them change parents
    // without disturbing the walk over the children. Weak entries let them check later whether an
    // object still exists.
    std::vector<engine::Weak<engine::GameObject>> objects;
    for (std::size_t i = 0; i < section.gameObject().ChildCount(); ++i) {
      engine::GameObject& child = section.gameObject().GetChild(i);
      if (&child != section.lowestRowMarker.Get()) objects.emplace_back(child);
    }
    return objects;
  }
};

// Every raise is recorded with its frame number, so the one vector comparison proves the order,
// the shared frame and that no event of the chain was raised twice.
TEST_F(StreamTest, TheChainRunsInTableOrderInsideTheFrameThatAskedForIt) {
  std::vector<std::pair<std::string, std::int64_t>> raised;
  for (Events::GameEvent* e :
       {rig.onGenerateNewLevelSection, rig.onNewLevelSectionInitialized, rig.onCellularAutomataInitialized,
        rig.onCellularAutomataFinishedGeneration, rig.onGroundGenerated, rig.onTrapsGenerated, rig.onMineralsGenerated,
        rig.onEffectZonesGenerated}) {
    // The event pointer is captured by value because the loop variable changes with each pass,
    // while the record is shared by reference.
    Listen(e, [this, e, &raised] { raised.emplace_back(e->Name(), engine.time().frameCount); });
  }
  std::size_t cellsAtTraps = 0;
  // The size is read inside the event, because after the step all phases have run and their order
  // could no longer be told from the cells.
  Listen(rig.onGroundGenerated, [&] { cellsAtTraps = rig.newLevelSection->LevelSection()->Cells().size(); });

  rig.manager->Enable();
  engine.Step(1.0f / 60.0f);
  // The counter is read after the step and still matches what the probes saw during it, so it does
  // not advance again at the end of a step.
  const std::int64_t frame = engine.time().frameCount;

  const std::vector<std::pair<std::string, std::int64_t>> expected{
      {"onGenerateNewLevelSection", frame},     {"onNewLevelSectionInitialized", frame},
      {"onCellularAutomataInitialized", frame}, {"onCellularAutomataFinishedGeneration", frame},
      {"onGroundGenerated", frame},             {"onTrapsGenerated", frame},
      {"onMineralsGenerated", frame},           {"onEffectZonesGenerated", frame}};
  EXPECT_EQ(raised, expected);
  EXPECT_EQ(cellsAtTraps, 72u) << "the ground phase has built the cell array before the traps run";
  ASSERT_EQ(Queued(), 1u) << "the new section is queued before the step ends";
  EXPECT_EQ(Section(0), rig.newLevelSection->LevelSection());
  const engine::Vector3 position = Section(0)->transform().Position();
  EXPECT_FLOAT_EQ(position.x, -2.5f);
  EXPECT_FLOAT_EQ(position.y, -14.0f);
  EXPECT_FLOAT_EQ(position.z, 0.0f);
  EXPECT_EQ(requests, 1);

  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(requests, 1) << "one section below the threshold: nothing more is asked for";
}

// The threshold is inclusive: a marker at -13.01 asks for nothing, one at -13 does. It counts only
// while a single section is queued.
TEST_F(StreamTest, ASingleSectionAsksForTheNextOnceItsLowestRowReachesTheThreshold) {
  rig.manager->Enable();
  engine.Step(1.0f / 60.0f);
  ASSERT_EQ(Queued(), 1u);
  LevelSection& first = *Section(0);
  ASSERT_TRUE(first.IsVisible());

  PutMarkerAt(first, -13.01f);
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(requests, 1);
  EXPECT_EQ(Queued(), 1u);

  PutMarkerAt(first, -13.0f);
  // Moving the marker goes through a subtraction and an addition of floats. The exact comparison
  // makes sure that rounding has not left it just below the threshold, which would make the next
  // check fail for the wrong reason.
  ASSERT_EQ(first.YCoordinate(), -13.0f);
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(requests, 2) << "at the threshold the next section is asked for in that frame";
  ASSERT_EQ(Queued(), 2u);
  EXPECT_EQ(Section(0), &first) << "oldest first";

  // Two sections, the older still visible: nothing, however high the newer one is.
  PutMarkerAt(*Section(1), 5.0f);
  engine.Step(1.0f / 60.0f);
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(requests, 2);
  EXPECT_EQ(Queued(), 2u);
}

// Emptying takes several steps: the objects are switched off, they return to their holders late in
// the next step, and the step after that finds the section empty and removes it.
TEST_F(StreamTest, AnEmptiedSectionIsRemovedInTheStepAfterItsLastObjectLeftAndNothingIsAskedForThen) {
  rig.manager->Enable();
  engine.Step(1.0f / 60.0f);
  PutMarkerAt(*Section(0), -13.0f);
  engine.Step(1.0f / 60.0f);
  ASSERT_EQ(Queued(), 2u);
  engine::Weak<LevelSection> older = Section(0);
  // Held by reference and not by index, because this section moves from place 1 to place 0 when
  // the older one is removed.
  engine::Weak<LevelSection> newer = Section(1);

  // The drill and the top of the play area take every level object of the older section.
  for (const auto& object : LevelObjects(*older)) object->SetActive(false);
  EXPECT_TRUE(older->IsVisible()) << "the objects are still its children until they return to their holders";

  engine.Step(1.0f / 60.0f);  // stream step sees it still visible; the returns run afterwards in the frame
  ASSERT_TRUE(older.Get());
  EXPECT_EQ(older->gameObject().ChildCount(), 1u) << "only the marker is left";
  EXPECT_FALSE(older->IsVisible());
  EXPECT_EQ(Queued(), 2u);

  engine.Step(1.0f / 60.0f);
  ASSERT_EQ(Queued(), 1u);
  EXPECT_EQ(Section(0), newer.Get());
  EXPECT_EQ(requests, 2) << "the removing step asks for nothing";

  PutMarkerAt(*newer, -13.0f);
  // One step of about 16.7 ms is longer than the 10 ms delay, so the destruction falls in the same
  // step as the new request.
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(requests, 3);
  EXPECT_FALSE(older.Get()) << "destroyed 0.01 s after its removal";
}

TEST_F(StreamTest, DisableRemovesEverySectionAndItsObjectsReturnBeforeTheSectionsAreDestroyed) {
  rig.manager->Enable();
  engine.Step(1.0f / 60.0f);
  PutMarkerAt(*Section(0), -13.0f);
  engine.Step(1.0f / 60.0f);
  ASSERT_EQ(Queued(), 2u);
  std::vector<engine::Weak<LevelSection>> sections{Section(0), Section(1)};
  std::vector<engine::Weak<engine::GameObject>> objects;
  std::vector<engine::Vector3> positions;
  // The two vectors run in parallel: positions[i] belongs to objects[i]. They are filled before
  // Disable, while the objects are still children of their sections.
  for (const auto& section : sections) {
    for (const auto& object : LevelObjects(*section)) {
      objects.push_back(object);
      positions.push_back(object->transform().Position());
    }
  }
  // Without objects the checks in the loop below would pass without testing anything.
  ASSERT_GT(objects.size(), 10u);
  const std::vector<engine::GameObject*> holders{rig.groundBlockHolder, rig.trapHolder, rig.mineralHolder,
                                                 rig.effectZoneHolder};
  const auto underAHolder = [&](const engine::GameObject& object) {
    for (engine::GameObject* holder : holders)
      if (object.Parent() == holder) return true;
    return false;
  };

  // Disable empties the queue and switches the objects off at once; only the return to the holders
  // and the destruction of the sections wait for their delays.
  rig.manager->Disable();
  EXPECT_EQ(Queued(), 0u);
  EXPECT_FALSE(rig.manager->Enabled());
  for (const auto& object : objects) EXPECT_FALSE(object->ActiveSelf());

  // Steps of 0.4 ms: the returns are due after 1 ms, the destruction after 10 ms.
  for (int step = 1; step <= 30; ++step) {
    engine.Step(0.0004f);
    // Two steps make 0.8 ms and three make 1.2 ms, so the third is the first one past the 1 ms
    // delay.
    const bool returned = step >= 3;
    // 24 steps make 9.6 ms and 26 make 10.4 ms. Step 25 lands on 10 ms itself, where float
    // rounding decides, so it is left unchecked.
    const bool destroyed = step >= 26;
    for (std::size_t i = 0; i < objects.size(); ++i) {
      ASSERT_TRUE(objects[i].Get()) << "pooled objects are never destroyed";
      if (returned) {
        ASSERT_TRUE(underAHolder(*objects[i])) << objects[i]->Name() << " at step " << step;
        // Changing the parent must not move the object: it keeps the position it had in its
        // section.
        ASSERT_TRUE(engine::Approximately(objects[i]->transform().Position(), positions[i]));
      } else if (step <= 2) {
        ASSERT_FALSE(underAHolder(*objects[i])) << "not before 1 ms";
      }
    }
    for (const auto& section : sections) {
      if (destroyed) {
        EXPECT_FALSE(section.Get()) << "step " << step;
      } else if (step <= 24) {
        EXPECT_TRUE(section.Get()) << "not before 10 ms; step " << step;
      }
    }
  }
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(requests, 2) << "a disabled stream asks for nothing";
}

// With an empty queue the stream asks again without any marker at the threshold. The steps
// alternate: the first builds an empty section, the second removes it, the third builds its
// replacement.
TEST(StreamWithoutObjects, ASectionThatGotNothingIsRemovedAtOnceAndThenReplaced) {
  engine::Engine engine{Seeded(3)};
  LevelGenerationRigOptions options = StillSections();
  options.effectZones = false;
  LevelGenerationRig rig{engine, options};
  rig.groundRules->Init(9, 9);  // no neighbour count is ever 9: the automaton empties every cell
  rig.trapRules->minNumberOfTraps = rig.trapRules->maxNumberOfTraps = 0;
  rig.mineralRules->maxNumberOfMinerals = 0;
  rig.Start();
  int sections = 0;
  engine::GameObject& probe = engine.world().CreateObject("Probe");
  probe.SetActive(false);
  engine::Response count;
  count.Add(probe, [&] { ++sections; });
  // The last event of the chain serves as the counter of finished sections; it is raised even
  // though effect zones are switched off here.
  probe.AddComponent<Events::GameEventListener>().Listeners.emplace_back(rig.onEffectZonesGenerated, std::move(count));
  probe.SetActive(true);

  rig.manager->Enable();
  engine.Step(1.0f / 60.0f);
  ASSERT_EQ(rig.manager->ActiveSections().size(), 1u);
  engine::Weak<LevelSection> empty = rig.manager->ActiveSections().front();
  EXPECT_FALSE(empty->IsVisible());
  engine.Step(1.0f / 60.0f);
  EXPECT_TRUE(rig.manager->ActiveSections().empty());
  EXPECT_EQ(sections, 1);
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(sections, 2);
  EXPECT_EQ(rig.manager->ActiveSections().size(), 1u);
  EXPECT_FALSE(empty.Get());
}

TEST(StreamWithShortcut, TheGKeyDoesNothingUnlessTheShortcutIsOn) {
  // The game's own generation: a player's G leaves the rock as it is.
  engine::Engine engine{Seeded(5)};
  auto& input = engine.AddService<engine::Input>(engine);
  LevelGenerationRig rig{engine, StillSections()};
  rig.Start();
  rig.manager->Enable();
  engine.Step(1.0f / 60.0f);
  const std::vector<int> before = rig.cellularAutomataResult->Get();
  // A copy of the generator keeps its state from before the key press, so even a single number
  // drawn during the next step would show as a difference.
  const engine::Random drawsBefore = engine.random();
  input.InjectKey(engine::Key::G, true);
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(rig.cellularAutomataResult->Get(), before);
  EXPECT_EQ(engine.random().GetState(), drawsBefore.GetState()) << "nothing drawn";
}

TEST(StreamWithShortcut, TheGKeyRegeneratesTheLastSectionWithoutQueueingItTwice) {
  engine::Engine engine{Seeded(5)};
  auto& input = engine.AddService<engine::Input>(engine);
  LevelGenerationRig rig{engine, StillSectionsWithShortcut()};
  rig.Start();
  rig.manager->Enable();
  engine.Step(1.0f / 60.0f);
  ASSERT_EQ(rig.manager->ActiveSections().size(), 1u);
  LevelSection* section = rig.manager->ActiveSections().front().Get();
  const std::vector<int> before = rig.cellularAutomataResult->Get();

  input.InjectKey(engine::Key::G, true);
  engine.Step(1.0f / 60.0f);
  // Two runs of the automaton differ only because the generator has moved on; the fixed seed makes
  // that outcome the same on each run.
  EXPECT_NE(rig.cellularAutomataResult->Get(), before) << "the chain ran again from the automaton";
  EXPECT_EQ(rig.newLevelSection->LevelSection(), section);
  EXPECT_EQ(rig.manager->ActiveSections().size(), 1u) << "the same section is not queued twice";
}

TEST(TransformMoverTest, MovesAlongItsOwnAxesUntilStopped) {
  engine::Engine engine;
  engine::GameObject& object = engine.world().CreateObject("Level");
  object.transform().SetRotation(90.0f);  // its up is the world's left
  auto& mover = object.AddComponent<TransformMover>();
  engine.Step(0.1f);
  engine.Step(0.1f);
  EXPECT_TRUE(engine::Approximately(object.transform().Position(), engine::Vector3{-1.5f, 0.0f, 0.0f}))
      << "7.5 units per second up its own axis, for two frames of 0.1 s";
  // Stop disables the component, so the following step leaves the position where two steps of 0.75
  // units had brought it.
  mover.Stop();
  engine.Step(0.1f);
  EXPECT_FALSE(mover.Enabled());
  EXPECT_TRUE(engine::Approximately(object.transform().Position(), engine::Vector3{-1.5f, 0.0f, 0.0f}));
}

}  // namespace

TEST(StreamWithShortcut, TheGKeyWithNoSectionAliveIsOneErrorLineAndNothingElse) {
  // Before the first mission, and after the stream was switched off: no section
  // is under generation, so the regenerated ground has nowhere to go.
  for (const bool afterDisable : {false, true}) {
    SCOPED_TRACE(afterDisable ? "after Disable" : "before the first section");
    engine::Engine engine{Seeded(5)};
    auto& input = engine.AddService<engine::Input>(engine);
    LevelGenerationRig rig{engine, StillSectionsWithShortcut()};
    rig.Start();
    if (afterDisable) {
      rig.manager->Enable();
      engine.Step(1.0f / 60.0f);
      ASSERT_EQ(rig.manager->ActiveSections().size(), 1u);
      rig.manager->Disable();
      // Three steps make 50 ms, well past the 10 ms delay, so the section is destroyed and the
      // shared reference reads null before the key is pressed.
      for (int i = 0; i < 3; ++i) engine.Step(1.0f / 60.0f);
      ASSERT_EQ(rig.newLevelSection->LevelSection(), nullptr);
    }
    // The capture begins after the setup, so the comparison with a single line covers just the
    // step that handles the key.
    engine::LogCapture log;
    input.InjectKey(engine::Key::G, true);
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              (std::vector<std::string>{"GroundGenerator: there is no level section under generation; the phase is skipped"}));
    EXPECT_TRUE(rig.manager->ActiveSections().empty());
  }
}
