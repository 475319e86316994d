// Destruction is deferred to the end of the frame and every handle to a destroyed
// object reads as empty afterwards, whatever the object was doing when it died.
#include "engine/core/Engine.h"
#include "engine/object/World.h"
#include "support/Recorder.h"

#include <gtest/gtest.h>

using testing_support::AddRecorder;
using testing_support::Journal;
using testing_support::Recorder;
using testing_support::Take;

namespace {

// One frame at 60 frames per second, for the tests where the exact length of a step does not
// matter.
constexpr float kDt = 1.0f / 60.0f;

TEST(Handles, GoStaleWhenTheTargetIsFreedAndSlotsAreReused) {
  engine::Engine engine;
  engine::GameObject& object = engine.world().CreateObject("Box");
  Recorder& recorder = object.AddComponent<Recorder>();
  engine::Weak<engine::GameObject> objectHandle(object);
  engine::Weak<Recorder> componentHandle(recorder);
  // The id is copied while the object is alive. After the step below, the references to the object
  // and its recorder dangle, and only the id and the handles may still be used.
  const engine::ObjectId oldId = object.Id();

  engine.world().Destroy(&object);
  EXPECT_TRUE(object.IsBeingDestroyed());
  EXPECT_EQ(objectHandle.Get(), &object) << "marked objects stay reachable until the frame ends";
  engine.Step(kDt);
  EXPECT_EQ(objectHandle.Get(), nullptr);
  EXPECT_EQ(componentHandle.Get(), nullptr);
  EXPECT_TRUE(objectHandle.Expired());

  // The freed slot is taken again with a new generation: the old id stays dead.
  engine::GameObject& next = engine.world().CreateObject("Next");
  // The old id is looked up while the new object exists, so a lookup that ignored the generation
  // and matched the slot alone would wrongly find "Next".
  EXPECT_EQ(engine::Object::Find(oldId), nullptr);
  EXPECT_NE(next.Id(), oldId);
  EXPECT_EQ(objectHandle.Get(), nullptr);
}

TEST(HandlesDeathTest, ArrowOnAnEmptyHandleStopsWithAMessageInEveryBuild) {
  // Not only in debug builds: a release build would otherwise read through null.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The statement runs in a child process that is expected to die, and the pattern is matched
  // against what the child wrote to its error output. The engine lives inside the statement, so
  // the parent process never holds it.
  EXPECT_DEATH(
      {
        engine::Engine engine;
        engine::GameObject& object = engine.world().CreateObject("Box");
        engine::Weak<Recorder> handle(object.AddComponent<Recorder>());
        engine.world().Destroy(&object);
        engine.Step(kDt);
        handle->Note("too late");
      },
      "engine::Weak<testing_support::Recorder>: '->' or '\\*' used on an empty handle: its target \\(id "
      "[0-9]+:[0-9]+\\) has been destroyed\\. Check it first");
  // A handle that never had a target gets a different message from one whose target was destroyed,
  // and the unary * is checked as well as the arrow.
  EXPECT_DEATH(
      {
        const engine::Weak<engine::GameObject> never;
        (*never).SetActive(false);
      },
      "engine::Weak<engine::GameObject>: .* the handle was never set");
}

TEST(Destroy, SelfDuringUpdateAndTwiceInOneFrame) {
  Journal journal;  // before the engine: its teardown still writes here
  engine::Engine engine;
  engine::GameObject& object = engine.world().CreateObject("Self");
  Recorder& r = AddRecorder(object, journal, "R");
  // The second Destroy meets an object that is already marked. It must change nothing: the journal
  // below shows one OnDisable and one OnDestroy.
  r.onUpdate = [](Recorder& self) {
    self.world().Destroy(&self.gameObject());
    self.world().Destroy(&self.gameObject());
    self.Note("still alive inside the frame");
  };
  Take(journal);
  engine.Step(kDt);
  // The mark takes effect within the frame: the running Update finishes, but LateUpdate is no
  // longer called. The two closing hooks come at the frame's end.
  EXPECT_EQ(Take(journal), (Journal{"R:Start", "R:Update", "R:still alive inside the frame", "R:OnDisable",
                                    "R:OnDestroy"}));
  EXPECT_EQ(engine.world().ObjectCount(), 0u);
  // Another frame after the object is gone checks that the second Destroy left nothing queued to
  // run later.
  engine.Step(kDt);
  EXPECT_TRUE(journal.empty());
}

TEST(Destroy, AComponentAloneLeavesItsObject) {
  Journal journal;  // before the engine: its teardown still writes here
  engine::Engine engine;
  engine::GameObject& object = engine.world().CreateObject("Drill");
  Recorder& mover = AddRecorder(object, journal, "Mover");
  AddRecorder(object, journal, "Other");
  Take(journal);
  engine.world().Destroy(&mover);
  EXPECT_NE(object.GetComponent<Recorder>(), nullptr);
  engine.Step(kDt);
  // Mover was marked before its first frame, so it never gets Start or Update. Its closing hooks
  // come after Other's LateUpdate, because the flush is the last thing in the frame.
  EXPECT_EQ(Take(journal), (Journal{"Other:Start", "Other:Update", "Other:LateUpdate", "Mover:OnDisable",
                                    "Mover:OnDestroy"}));
  ASSERT_EQ(object.GetComponents<Recorder>().size(), 1u);
  EXPECT_EQ(object.GetComponent<Recorder>()->label, "Other");
}

TEST(Destroy, DelayedDestroyAndHooksThatDestroyOthers) {
  Journal journal;  // before the engine: its teardown still writes here
  engine::Engine engine;
  engine::GameObject& section = engine.world().CreateObject("Section");
  engine::GameObject& marker = engine.world().CreateObject("Marker", &section);
  AddRecorder(marker, journal, "Marker");
  engine::GameObject& other = engine.world().CreateObject("Other");
  Recorder& cascade = AddRecorder(section, journal, "Section");
  engine::Weak<engine::GameObject> otherHandle(other);
  // The section's OnDestroy destroys another object: it goes in the same flush.
  struct DestroyOnDestroy : engine::Component {
    // Held as a weak handle, so the hook does not keep a raw pointer to an object that might be
    // freed first.
    engine::Weak<engine::GameObject> victim;
    void OnDestroy() override { world().Destroy(victim.Get()); }
  };
  section.AddComponent<DestroyOnDestroy>().victim = otherHandle;
  (void)cascade;
  Take(journal);

  // The delay is counted in stepped time. One step of 0.005 is short of 0.01, so the section, and
  // with it the other object, must still be there.
  engine.world().Destroy(&section, 0.01f);
  engine.Step(0.005f);
  EXPECT_NE(otherHandle.Get(), nullptr) << "not yet due";
  engine.Step(0.005f);
  // Two steps add up to about 0.01, where float rounding could fall on either side of the delay.
  // The third brings the total to 0.015, clearly past it.
  engine.Step(0.005f);
  EXPECT_EQ(otherHandle.Get(), nullptr);
  // Zero objects means that the marker went with its parent and that the object destroyed from
  // inside OnDestroy was freed too.
  EXPECT_EQ(engine.world().ObjectCount(), 0u);
}

TEST(Destroy, WorldTeardownDisablesEverythingStillAlive) {
  // Outside the block, because the hooks under test run in the engine's destructor at the closing
  // brace and are read after it.
  Journal journal;
  {
    engine::Engine engine;
    engine::GameObject& root = engine.world().CreateObject("Root");
    AddRecorder(root, journal, "A");
    engine::GameObject& hidden = engine.world().CreateObject("Hidden", &root);
    AddRecorder(hidden, journal, "B");
    hidden.SetActive(false);
    // Drops the hooks from the setup, among them B's OnDisable from hiding its object.
    Take(journal);
  }
  // B was already disabled when its object was hidden, so teardown gives it OnDestroy alone. A was
  // still enabled and gets both, OnDisable first.
  EXPECT_EQ(journal, (Journal{"A:OnDisable", "A:OnDestroy", "B:OnDestroy"}));
}

}  // namespace
