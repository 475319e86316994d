// Authoring an AnimatorController: the default state and the errors for names it
// does not know, duplicates and bad speeds.
#include "engine/animation/AnimatorController.h"
#include "engine/log/Log.h"

#include "tests/engine/animation/AnimationTestKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using animation_test::Clip;

// Builds controllers by hand, without an engine or an animator, and checks what the authoring
// calls leave behind. States are numbered in the order they are added, and the names used by later
// calls are looked up among them, so a state has to be added before anything refers to it. A call
// that fails this look-up logs an error and changes nothing.
TEST(AnimatorController, DefaultStateIsTheFirstAddedUntilSetAndClipLengthFollowsTheRate) {
  engine::AnimatorController controller;
  EXPECT_EQ(controller.DefaultState(), engine::AnimatorController::kNoState);
  controller.AddState("Idle", Clip("idle", 2, 10.0f, true)).AddState("Explode", Clip("boom", 6, 12.0f, false));
  EXPECT_EQ(controller.DefaultState(), 0u);
  controller.SetDefaultState("Explode");
  EXPECT_EQ(controller.DefaultState(), controller.FindState("Explode"));
  // Six frames at 12 per second last 0.5 s.
  EXPECT_FLOAT_EQ(controller.GetState(1).clip->Length(), 0.5f);
  // A rate of 0 gives length 0 instead of a division by zero.
  EXPECT_FLOAT_EQ(Clip("still", 3, 0.0f, true)->Length(), 0.0f);
}

TEST(AnimatorController, UnknownNamesDuplicatesAndBadValuesLogAndAreIgnored) {
  struct Case {
    const char* what;
    std::function<void(engine::AnimatorController&)> author;
    const char* logged;
  };
  const Case cases[] = {
      {"transition from an unknown state", [](auto& c) { c.AddTransition("Hover", "Idle", "Go"); }, "Hover"},
      {"transition to an unknown state", [](auto& c) { c.AddTransition("Idle", "Hover", "Go"); }, "Hover"},
      {"any-state transition to an unknown state", [](auto& c) { c.AddAnyStateTransition("Hover", "Go"); }, "Hover"},
      {"unknown default state", [](auto& c) { c.SetDefaultState("Hover"); }, "Hover"},
      {"response for an unknown state", [](auto& c) { c.OnClipEnd("Hover", engine::Response{}); }, "Hover"},
      {"duplicate state", [](auto& c) { c.AddState("Idle", Clip("other", 1, 10.0f, true)); }, "Idle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::AnimatorController controller;
    // Each row starts from a fresh controller with one valid state, so the checks after the call
    // can be the same for all rows.
    controller.AddState("Idle", Clip("idle", 2, 10.0f, true));
    engine::LogCapture log;
    c.author(controller);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged));
    EXPECT_TRUE(controller.Transitions().empty());
    ASSERT_EQ(controller.States().size(), 1u);
    // The clip name shows that a duplicate leaves the first state in place.
    EXPECT_EQ(controller.States()[0].clip->name, "idle");
    EXPECT_EQ(controller.DefaultState(), 0u);
  }

  engine::AnimatorController controller;
  engine::LogCapture log;
  // Unlike the rows above, these states are kept: the negative speed is logged and stored as 0,
  // and the looping clip with rate 0 is logged too.
  controller.AddState("Reverse", Clip("r", 2, 10.0f, true), -1.0f).AddState("Stuck", Clip("s", 2, 0.0f, true));
  EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 2u);
  EXPECT_EQ(controller.GetState(0).speed, 0.0f);
}

}  // namespace
