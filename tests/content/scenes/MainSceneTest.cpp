// The main scene assembled: it builds without an error line, every control a
// player (or a script) presses is there under its component's name, one mission
// runs from the launch to the return with every event of the cycle once and in
// order, and the hangar's buttons follow what they depend on (the selection, the
// currency, the unlock), not only the selection.
#include "content/boot/GameBoot.h"
#include "content/scenes/MainScene.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "src/hangar/DrillData.h"
#include "src/core/Records.h"
#include "src/ui/PressableButton.h"
#include "support/TraceRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr float kDt = 1.0f / 60.0f;
using Kind = engine::TraceRecord::Kind;

struct MainSceneRig {
  testing_support::TraceRecorder trace;
  engine::LogCapture log;
  engine::Engine engine;

  MainSceneRig() {
    std::string error;
    EXPECT_TRUE(Corvane::Content::BootHeadless(engine, &error, false)) << error;
    log.Clear();  // the boot says it draws nothing; the scene's own lines are what count
    EXPECT_TRUE(engine.scenes().LoadScene(Corvane::Content::kMainSceneName));
    Step(2);
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) engine.Step(kDt);
  }
  engine::GameObject& Object(const char* name) {
    engine::GameObject* object = engine.world().Find(name);
    EXPECT_NE(object, nullptr) << name;
    return *object;
  }
  bool Press(const char* name) { return Object(name).GetComponent<engine::Button>()->Click(); }
  /// The control can be seen and pressed.
  bool Offered(const char* name) {
    engine::GameObject* object = engine.world().Find(name);
    if (object == nullptr) return false;
    const auto* button = object->GetComponent<Corvane::UI::PressableButton>();
    return button != nullptr && button->Pressable();
  }
  std::vector<std::string> Events() const {
    std::vector<std::string> names;
    for (const auto& entry : trace.Of(Kind::Event)) names.push_back(entry.text);
    return names;
  }
  /// Steps until event has been raised (at most seconds of game time).
  bool StepUntil(const char* event, float seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds / kDt); ++frame) {
      const auto names = Events();
      if (std::find(names.begin(), names.end(), event) != names.end()) return true;
      engine.Step(kDt);
    }
    return false;
  }
};

TEST(MainScene, BuildsWithoutAnErrorAndOffersEveryControlByItsName) {
  MainSceneRig rig;
  EXPECT_EQ(rig.log.Texts(engine::LogLevel::Error), std::vector<std::string>{});
  // Shown in the hangar (a search finds active objects only).
  for (const char* name : {"LaunchButton", "OptionsButton", "ShieldUpgradeButton", "CoolantUpgradeButton",
                           "SteerUpgradeButton", "OfflineIncomeUpgradeButton", "AddMineralsButton", "DrillSelector",
                           "SoundToggleButton", "ResetGameButton", "ResetConfirmButton", "ResetCancelButton",
                           "ClaimBountyButton", "DoubleBountyButton", "ClaimOfflineIncomeButton",
                           "DoubleOfflineIncomeButton", "UnlockButton"}) {
    EXPECT_NE(rig.engine.world().Find(name), nullptr) << name;
  }
  EXPECT_TRUE(rig.Offered("LaunchButton"));
  EXPECT_FALSE(rig.Offered("UnlockButton"));  // the first drill is unlocked
  // Behind hidden canvases until their moment.
  for (const char* name : {"ClaimBountyButton", "DoubleBountyButton", "ClaimOfflineIncomeButton", "ResetGameButton",
                           "ResetConfirmButton"}) {
    EXPECT_FALSE(rig.Offered(name)) << name;
  }
}

TEST(MainScene, OneMissionRunsFromTheLaunchBackToTheHangarWithEveryEventOnceInOrder) {
  MainSceneRig rig;
  ASSERT_TRUE(rig.Press("LaunchButton"));
  EXPECT_FALSE(rig.Offered("LaunchButton"));
  EXPECT_FALSE(rig.Offered("OptionsButton"));
  ASSERT_TRUE(rig.StepUntil("onDrillExploded", 240.0f));
  rig.Step(2);
  EXPECT_TRUE(rig.Offered("ClaimBountyButton"));
  ASSERT_TRUE(rig.Press("ClaimBountyButton"));
  ASSERT_TRUE(rig.StepUntil("onDrillResetToHangar", 5.0f));
  rig.Step(3);

  const std::vector<std::string> cycle = {"onLaunchButtonPressed",   "onReachedStartPosition",
                                          "onMissionStarted",        "onDied",
                                          "onStartExplosionAnimation", "onDrillExploded",
                                          "onClaimBountyButtonPressed", "onBountyClaimed",
                                          "onCameraFinishedCuttingToHangar", "onDrillResetToHangar"};
  std::vector<std::string> seen;
  for (std::string name : rig.Events()) {
    if (name == "onDiedToOverheat" || name == "onDiedToTrap") name = "onDied";
    if (std::find(cycle.begin(), cycle.end(), name) != cycle.end()) seen.push_back(name);
  }
  EXPECT_EQ(seen, cycle);
  EXPECT_EQ(rig.log.Texts(engine::LogLevel::Error), std::vector<std::string>{});
  // The hangar is back: its controls, and only the selected drill at the centre.
  EXPECT_TRUE(rig.Offered("LaunchButton"));
  EXPECT_TRUE(rig.Offered("OptionsButton"));
  EXPECT_FALSE(rig.Offered("ClaimBountyButton"));
  EXPECT_FALSE(rig.Object("MissionEndCanvas").GetComponent<engine::Canvas>()->Enabled());
}

TEST(MainScene, TheHangarsButtonsFollowTheCurrencyAndTheUnlockNotOnlyTheSelection) {
  MainSceneRig rig;
  rig.engine.GetService<engine::Input>().InjectKey(engine::Key::Right, true);  // to the next drill (locked)
  rig.Step(1);
  rig.engine.GetService<engine::Input>().InjectKey(engine::Key::Right, false);
  rig.Step(90);
  EXPECT_FALSE(rig.Offered("LaunchButton"));  // a locked drill is never launched
  EXPECT_FALSE(rig.Offered("ShieldUpgradeButton"));
  ASSERT_TRUE(rig.Object("UnlockButton").GetComponent<Corvane::UI::PressableButton>()->Shown());
  EXPECT_FALSE(rig.Offered("UnlockButton"));  // shown with its price, greyed out: 1000 does not cover it
  ASSERT_TRUE(rig.Press("AddMineralsButton"));  // the currency changes: the price is now covered
  rig.Step(1);
  EXPECT_TRUE(rig.Offered("UnlockButton"));
  ASSERT_TRUE(rig.Press("UnlockButton"));
  rig.Step(1);
  EXPECT_FALSE(rig.Offered("UnlockButton"));
  EXPECT_TRUE(rig.Offered("LaunchButton"));  // the unlock: launch at once, no swipe needed
  EXPECT_TRUE(rig.Offered("ShieldUpgradeButton"));
}

}  // namespace
