// The order of lifecycle calls, pinned as one table: each step acts on a small
// hierarchy (parent P with recorder A, child C with recorder B) and lists the hooks
// that must run, in order.
#include "engine/core/Engine.h"
#include "engine/object/World.h"
#include "support/Recorder.h"

#include <gtest/gtest.h>

#include <functional>

using testing_support::AddRecorder;
using testing_support::Journal;
using testing_support::Recorder;
using testing_support::Take;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The pointers are null until the first step loads the scene, and they dangle once the last step
// has freed the objects.
struct Fixture {
  Journal journal;  // before the engine: its teardown still writes here
  engine::Engine engine;
  engine::GameObject* parent = nullptr;
  engine::GameObject* child = nullptr;
  Recorder* a = nullptr;
  Recorder* b = nullptr;
};

// One row of the table: the action, the exact hooks it must cause, and a description printed when
// they differ.
struct Step {
  const char* what;
  std::function<void(Fixture&)> act;
  Journal expected;
};

TEST(Lifecycle, OrderOfCallsThroughAnObjectsLife) {
  Fixture f;
  // Only registers the builder, which runs when the first step loads the scene. It holds the
  // fixture by reference, so the fixture must outlive every load.
  f.engine.scenes().Register("Level", [&f](engine::World& world, engine::Scene&) {
    f.parent = &world.CreateObject("P");
    f.a = &AddRecorder(*f.parent, f.journal, "A");
    f.child = &world.CreateObject("C", f.parent);
    f.b = &AddRecorder(*f.child, f.journal, "B");
  });

  // The rows share one fixture and each starts from the state the row before it left, so they
  // cannot be reordered or removed singly. An empty list means that the action must cause no hook
  // at all.
  const std::vector<Step> steps = {
      {"scene load: Awake then OnEnable per component, parents first",
       [](Fixture& x) { x.engine.scenes().LoadScene("Level"); },
       {"A:Awake", "A:OnEnable", "B:Awake", "B:OnEnable"}},
      {"first frame: Start before the first Update, then LateUpdate",
       [](Fixture& x) { x.engine.Step(kDt); },
       {"A:Start", "B:Start", "A:Update", "B:Update", "A:LateUpdate", "B:LateUpdate"}},
      {"second frame: no second Start", [](Fixture& x) { x.engine.Step(kDt); },
       {"A:Update", "B:Update", "A:LateUpdate", "B:LateUpdate"}},
      {"deactivating the parent disables the child too", [](Fixture& x) { x.parent->SetActive(false); },
       {"A:OnDisable", "B:OnDisable"}},
      {"an inactive hierarchy gets no frame calls", [](Fixture& x) { x.engine.Step(kDt); }, {}},
      {"pause reaches only active objects", [](Fixture& x) {
         // The parent is still inactive from an earlier row, so neither call reaches a recorder.
         // Pausing and resuming in the same row leaves the engine running for the rows that
         // follow.
         x.engine.SetPaused(true);
         x.engine.SetPaused(false);
       },
       {}},
      {"reactivating enables them again, no second Awake", [](Fixture& x) { x.parent->SetActive(true); },
       {"A:OnEnable", "B:OnEnable"}},
      {"pause and resume", [](Fixture& x) {
         x.engine.SetPaused(true);
         x.engine.SetPaused(true);  // no change, no call
         x.engine.SetPaused(false);
       },
       {"A:Pause(true)", "B:Pause(true)", "A:Pause(false)", "B:Pause(false)"}},
      {"disabling one component", [](Fixture& x) { x.b->SetEnabled(false); }, {"B:OnDisable"}},
      {"a disabled component gets no frame calls", [](Fixture& x) { x.engine.Step(kDt); },
       {"A:Update", "A:LateUpdate"}},
      {"deactivating the child object of a disabled component: no OnDisable",
       [](Fixture& x) { x.child->SetActive(false); }, {}},
      {"enabling a component on an inactive object: nothing yet", [](Fixture& x) { x.b->SetEnabled(true); }, {}},
      {"activating its object delivers OnEnable", [](Fixture& x) { x.child->SetActive(true); }, {"B:OnEnable"}},
      {"quit", [](Fixture& x) { x.engine.Quit(); }, {"A:Quit", "B:Quit"}},
      {"destroy only marks", [](Fixture& x) { x.engine.world().Destroy(x.parent); }, {}},
      {"a marked object gets no more frame calls; the frame end frees it",
       [](Fixture& x) { x.engine.Step(kDt); },
       {"A:OnDisable", "B:OnDisable", "A:OnDestroy", "B:OnDestroy"}},
  };

  for (const Step& step : steps) {
    step.act(f);
    // Take empties the journal, so each row sees only its own hooks. EXPECT lets the later rows
    // run after a failure.
    EXPECT_EQ(Take(f.journal), step.expected) << step.what;
  }
  // Only the parent was passed to Destroy; a count of zero shows that the child was freed along
  // with it.
  EXPECT_EQ(f.engine.world().ObjectCount(), 0u);
}

TEST(Lifecycle, InactiveTemplateCloneWaitsForItsFirstActivation) {
  Journal journal;  // before the engine: its teardown still writes here
  engine::Engine engine;
  // The final false makes clones start inactive. The template further down leaves it out and gets
  // active clones.
  const engine::Template inactive("Mine", [&](engine::GameObject& root) { AddRecorder(root, journal, "M"); }, false);
  engine::GameObject& clone = engine.world().Instantiate(inactive);
  // The builder has already added the recorder, but on an inactive root neither Awake nor OnEnable
  // may run yet.
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(clone.ActiveSelf());
  clone.SetActive(true);
  EXPECT_EQ(Take(journal), (Journal{"M:Awake", "M:OnEnable"}));

  const engine::Template active("Rock", [&](engine::GameObject& root) { AddRecorder(root, journal, "R"); });
  // The clone starts at the position passed here, and takes the template's name with nothing
  // added.
  engine::GameObject& rock = engine.world().Instantiate(active, engine::Vector3{1, 2, 0}, 0.0f);
  EXPECT_EQ(Take(journal), (Journal{"R:Awake", "R:OnEnable"}));
  EXPECT_EQ(rock.transform().Position(), (engine::Vector3{1, 2, 0}));
  EXPECT_EQ(rock.Name(), "Rock");
}

TEST(Lifecycle, ObjectsSpawnedDuringAnUpdateWaitForTheNextFrame) {
  Journal journal;  // before the engine: its teardown still writes here
  engine::Engine engine;
  engine::GameObject& spawner = engine.world().CreateObject("Spawner");
  Recorder& s = AddRecorder(spawner, journal, "S");
  s.onUpdate = [&journal](Recorder& self) {
    // The frame count is 1 during the first step, so exactly one object is spawned. Without this
    // check the second step would spawn another and add its hooks to the journal.
    if (self.time().frameCount == 1) {
      engine::GameObject& spawned = self.world().CreateObject("Spawned");
      AddRecorder(spawned, journal, "N");
    }
  };
  EXPECT_EQ(Take(journal), (Journal{"S:Awake", "S:OnEnable"}));
  engine.Step(kDt);
  // The new object wakes at once, inside the spawner's Update, but gets no Start, Update or
  // LateUpdate in this frame, although the LateUpdate pass comes after it was made.
  EXPECT_EQ(Take(journal), (Journal{"S:Start", "S:Update", "N:Awake", "N:OnEnable", "S:LateUpdate"}));
  engine.Step(kDt);
  // Waiting Starts run before the frame's first Update, which puts N:Start ahead of S:Update.
  // After that both take turns in creation order.
  EXPECT_EQ(Take(journal), (Journal{"N:Start", "S:Update", "N:Update", "S:LateUpdate", "N:LateUpdate"}));
}

TEST(Lifecycle, DisabledComponentStartsWhenFirstEnabled) {
  Journal journal;  // before the engine: its teardown still writes here
  engine::Engine engine;
  engine::GameObject& object = engine.world().CreateObject("O");
  Recorder& r = AddRecorder(object, journal, "R");
  // The recorder is already awake and enabled, so this causes an OnDisable. Take then drops all
  // the hooks so far, and the journal starts empty.
  r.SetEnabled(false);
  Take(journal);
  engine.Step(kDt);
  EXPECT_TRUE(journal.empty());
  r.SetEnabled(true);
  engine.Step(kDt);
  // OnEnable comes straight from SetEnabled. Start was still owed, so it runs in the next step
  // before Update, and Awake is not repeated.
  EXPECT_EQ(Take(journal), (Journal{"R:OnEnable", "R:Start", "R:Update", "R:LateUpdate"}));
}

}  // namespace

// The frame loops pass over components whose type has no Update or LateUpdate,
// and over objects never woken, without losing anyone's turn: after others are
// destroyed and the lists compacted, the remaining ones still run every frame in
// creation order, each hook it has exactly once.
namespace {

class Counting : public engine::Component {
 public:
  // Must be set before the first frame in which the component runs, because Update writes through
  // it without a check.
  std::vector<std::string>* calls = nullptr;
  std::string name;

 protected:
  void Update() override { calls->push_back(name + ".Update"); }
};

class LateOnly : public engine::Component {
 public:
  std::vector<std::string>* calls = nullptr;

 protected:
  void LateUpdate() override { calls->push_back("late.LateUpdate"); }
};

// Has no hooks at all. One sits in front of every Counting that the helper below makes, so the
// loops have to pass over it to reach the next component with work.
class Quiet : public engine::Component {};

}  // namespace

TEST(Lifecycle, ComponentsWithoutFrameHooksAreSkippedAndTheOthersKeepTheirTurns) {
  engine::Engine engine;
  std::vector<std::string> calls;
  std::vector<engine::GameObject*> doomed;
  // Makes an object with a Quiet and a Counting that logs under the given name. Returns the object
  // so that the caller can destroy it later.
  const auto counting = [&](const char* name) {
    engine::GameObject& object = engine.world().CreateObject(name);
    object.AddComponent<Quiet>();
    auto& c = object.AddComponent<Counting>();
    c.calls = &calls;
    c.name = name;
    return &object;
  };
  counting("first");
  doomed.push_back(counting("doomed1"));
  engine::GameObject& dormant = engine.world().CreateObject("dormant");
  // Switched off before the component is added, so the component has not been woken when the first
  // frames run.
  dormant.SetActive(false);
  auto& sleeper = dormant.AddComponent<Counting>();
  sleeper.calls = &calls;
  sleeper.name = "dormant";
  engine.world().CreateObject("late").AddComponent<LateOnly>().calls = &calls;
  doomed.push_back(counting("doomed2"));
  counting("last");

  engine.Step(1.0f / 60.0f);
  // Every Update comes before the LateUpdate pass, so "late" is last although its object was
  // created before doomed2 and last. The dormant object is missing.
  EXPECT_EQ(calls, (std::vector<std::string>{"first.Update", "doomed1.Update", "doomed2.Update", "last.Update",
                                             "late.LateUpdate"}));
  for (engine::GameObject* object : doomed) engine.world().Destroy(object);
  engine.Step(1.0f / 60.0f);  // destroyed at this frame's end, lists compacted
  // Forgets the calls of the earlier frames, so that only the two frames after the lists were
  // compacted are compared.
  calls.clear();
  dormant.SetActive(true);  // woken late: starts next frame, in creation order
  engine.Step(1.0f / 60.0f);
  engine.Step(1.0f / 60.0f);
  // The same four calls twice, one set for each frame. The dormant object runs between first and
  // last because that is its place by creation, not by when it was woken.
  EXPECT_EQ(calls, (std::vector<std::string>{"first.Update", "dormant.Update", "last.Update", "late.LateUpdate",
                                             "first.Update", "dormant.Update", "last.Update", "late.LateUpdate"}));
}

// A component that starts switched off: nothing runs until it is switched on,
// and a switch made before it wakes (its object still inactive) is kept.
namespace {

class Dormant : public engine::Component {
 public:
  // Switches the component off during construction, before its object can wake it, so waking does
  // not deliver OnEnable.
  Dormant() { StartDisabled(); }
  // Awake writes through this, so it must be set before the component wakes. Both cases below keep
  // the object inactive until that is done.
  std::vector<std::string>* calls = nullptr;

 protected:
  void Awake() override { calls->push_back("Awake"); }
  void OnEnable() override { calls->push_back("OnEnable"); }
  void Start() override { calls->push_back("Start"); }
  void Update() override { calls->push_back("Update"); }
};

}  // namespace

TEST(Lifecycle, AComponentThatStartsDisabledRunsOnlyOnceSwitchedOnWhenEver) {
  engine::Engine engine;
  std::vector<std::string> calls;
  engine::GameObject& waiting = engine.world().CreateObject("Waiting");
  waiting.SetActive(false);
  auto& early = waiting.AddComponent<Dormant>();
  early.calls = &calls;
  // Overrides the switched-off start while the object is inactive. No hook runs yet, but the
  // choice counts when the object wakes.
  early.SetEnabled(true);  // before it wakes
  engine.Step(1.0f / 60.0f);
  EXPECT_TRUE(calls.empty());
  waiting.SetActive(true);
  engine.Step(1.0f / 60.0f);
  // Awake and OnEnable come from activating the object, Start and Update from the step after it.
  EXPECT_EQ(calls, (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update"}));

  // A list of its own, because the first object is still alive in the same engine and goes on
  // adding its Update to the other list every frame.
  std::vector<std::string> offCalls;
  engine::GameObject& late = engine.world().CreateObject("Late");
  late.SetActive(false);
  auto& off = late.AddComponent<Dormant>();
  off.calls = &offCalls;
  late.SetActive(true);
  engine.Step(1.0f / 60.0f);
  // Awake follows the object being active, not the component's own switch.
  EXPECT_EQ(offCalls, (std::vector<std::string>{"Awake"})) << "woken, but off: no OnEnable, Start or Update";
  off.SetEnabled(true);
  engine.Step(1.0f / 60.0f);
  // The list was not cleared, so its single Awake is the one from before: switching on adds
  // OnEnable at once, and the step adds Start and Update.
  EXPECT_EQ(offCalls, (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update"}));
}
