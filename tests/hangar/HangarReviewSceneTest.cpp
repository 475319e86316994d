// "HangarReview" booted as the game boots it: a finger's swipe across the drill
// and the arrow keys bring in the neighbours, and the labels follow; the
// player's absence is left for the game to pay.
#include "content/boot/GameBoot.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/ui/Label.h"
#include "src/core/TimeScaleOwner.h"

#include <gtest/gtest.h>

namespace {

constexpr float kDt = 1.0f / 60.0f;

TEST(HangarReviewSceneTest, SwipesAndArrowKeysTurnTheCarousel) {
  engine::Engine engine;
  std::string error;
  ASSERT_TRUE(Corvane::Content::BootHeadless(engine, &error)) << error;
  engine.prefs().SetString("LastLaunchDateTime", "-8584034854172512714");  // an absence the game has yet to pay
  ASSERT_TRUE(engine.scenes().LoadScene("HangarReview"));
  engine.Run(2, kDt);
  const engine::GameObject* nameObject = engine.world().Find("DrillName");
  const engine::GameObject* lockedObject = engine.world().Find("LockedText");
  ASSERT_NE(nameObject, nullptr);
  ASSERT_NE(lockedObject, nullptr);
  const auto& name = *nameObject->GetComponent<engine::Label>();
  const auto& locked = *lockedObject->GetComponent<engine::Label>();
  EXPECT_EQ(name.Text(), "Prospector");
  EXPECT_FALSE(locked.Enabled());

  // A finger from the drill at the screen's centre to the left: the next drill.
  auto& input = engine.GetService<engine::Input>();
  input.InjectTouch(1, engine::TouchPhase::Began, {270.0f, 480.0f});
  engine.Step(kDt);
  for (float x = 250.0f; x >= 90.0f; x -= 40.0f) {
    input.InjectTouch(1, engine::TouchPhase::Moved, {x, 480.0f});
    engine.Step(kDt);
  }
  input.InjectTouch(1, engine::TouchPhase::Ended, {90.0f, 480.0f});
  engine.Run(2, kDt);
  EXPECT_EQ(name.Text(), "Bulldog");
  EXPECT_TRUE(locked.Enabled());

  engine.Run(60, kDt);  // the slide ends
  input.InjectKey(engine::Key::Left, true);
  engine.Step(kDt);
  input.InjectKey(engine::Key::Left, false);
  engine.Run(60, kDt);
  EXPECT_EQ(name.Text(), "Prospector");
  input.InjectKey(engine::Key::Left, true);
  engine.Step(kDt);
  input.InjectKey(engine::Key::Left, false);
  engine.Step(kDt);
  EXPECT_EQ(name.Text(), "Lancer");  // wrapped
  EXPECT_EQ(engine.prefs().GetString("LastLaunchDateTime"), "-8584034854172512714");
}

TEST(HangarReviewSceneTest, TheArrowKeysAreThePausesWhileTheGameIsPaused) {
  engine::Engine engine;
  std::string error;
  ASSERT_TRUE(Corvane::Content::BootHeadless(engine, &error)) << error;
  ASSERT_TRUE(engine.scenes().LoadScene("HangarReview"));
  engine.Run(2, kDt);
  const auto& name = *engine.world().Find("DrillName")->GetComponent<engine::Label>();
  auto& input = engine.GetService<engine::Input>();
  const auto tapLeft = [&] {
    input.InjectKey(engine::Key::Left, true);
    engine.Step(kDt);
    input.InjectKey(engine::Key::Left, false);
    engine.Run(60, kDt);
  };
  auto& time = Corvane::TimeScaleOwner::Of(engine);
  time.Hold(Corvane::TimeScaleOwner::Request::PauseOverlay);
  tapLeft();
  EXPECT_EQ(name.Text(), "Prospector") << "paused: the carousel stays";
  time.Release(Corvane::TimeScaleOwner::Request::PauseOverlay);
  tapLeft();
  EXPECT_EQ(name.Text(), "Lancer") << "resumed: the keys turn it again";
}

}  // namespace
