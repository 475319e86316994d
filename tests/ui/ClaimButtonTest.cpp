// The two claim buttons: a press raises its claim event once per showing of the
// screen (a second press before Arm does nothing, a claim made elsewhere is
// taken with Disarm), never while a rewarded advert is in progress, and never
// from a button the player could not press, whether the press comes through the
// Button (a finger, the controller's confirm, Return) or straight to the handler.
#include "ui/ClaimAndUpgradeTestSupport.h"

#include "hangar/HangarTestSupport.h"
#include "src/core/BoolVariable.h"
#include "src/core/GameEvent.h"
#include "src/ui/ClaimBountyButton.h"
#include "src/ui/ClaimOfflineIncomeButton.h"

#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Corvane::UI::ClaimButton;
using hangar_testing::EventCounter;
using ui_testing::Blocked;

/// One of the two buttons: how to make it with its event, and its click handler.
struct Kind {
  const char* name;
  std::function<ClaimButton&(engine::GameObject&, Corvane::Events::GameEvent*)> make;
  std::function<void(ClaimButton&)> press;
};

const Kind kKinds[] = {
    {"ClaimBountyButton",
     [](engine::GameObject& object, Corvane::Events::GameEvent* event) -> ClaimButton& {
       auto& button = object.AddComponent<Corvane::UI::ClaimBountyButton>();
       button.onClaimBountyButtonPressed = event;
       return button;
     },
     [](ClaimButton& b) { static_cast<Corvane::UI::ClaimBountyButton&>(b).OnClaimBountyButtonClicked(); }},
    {"ClaimOfflineIncomeButton",
     [](engine::GameObject& object, Corvane::Events::GameEvent* event) -> ClaimButton& {
       auto& button = object.AddComponent<Corvane::ClaimOfflineIncomeButton>();
       button.onOfflineIncomeClaimed = event;
       return button;
     },
     [](ClaimButton& b) { static_cast<Corvane::ClaimOfflineIncomeButton&>(b).OnClaimOfflineIncomeButtonPressed(); }},
};

struct Rig {
  engine::Engine engine;
  engine::Audio& audio = engine.AddService<engine::Audio>(engine, ui_testing::SilentAudio());
  engine::LogCapture log;
  Corvane::Events::GameEvent& claimed = engine.assets().Create<Corvane::Events::GameEvent>("onClaim");
  Corvane::Data::BoolVariable& advert = engine.assets().Create<Corvane::Data::BoolVariable>("isAdvertInProgress");
  EventCounter claims{engine, &claimed};
  engine::GameObject& canvasObject = engine.world().CreateObject("MissionEndCanvas");
  engine::Canvas& canvas = canvasObject.AddComponent<engine::Canvas>();
  engine::GameObject& object;
  ClaimButton& button;

  explicit Rig(const Kind& kind)
      : object(ui_testing::ButtonObject(engine, kind.name, &canvasObject)), button(kind.make(object, &claimed)) {
    button.isAdvertInProgress = &advert;
    ui_testing::Wake(object);
  }
  bool Click() { return object.GetComponent<engine::Button>()->Click(); }
};

TEST(ClaimButtons, ClaimOncePerShowingOfTheScreen) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    Rig rig(kind);
    rig.Click();
    EXPECT_EQ(rig.claims.Count(), 1);
    EXPECT_TRUE(rig.button.Claimed());
    EXPECT_TRUE(rig.object.GetComponent<Corvane::AudioPlayer>()->IsPlaying());
    rig.Click();       // a second press before the screen hides
    kind.press(rig.button);
    EXPECT_EQ(rig.claims.Count(), 1);
    EXPECT_TRUE(rig.log.Contains(engine::LogLevel::Info, "already claimed"));

    rig.button.Arm();  // the screen shows again
    kind.press(rig.button);
    EXPECT_EQ(rig.claims.Count(), 2);

    rig.button.Arm();
    rig.button.Disarm();  // the doubled claim after an advert
    rig.Click();
    EXPECT_EQ(rig.claims.Count(), 2);
  }
}

TEST(ClaimButtons, RefuseWhileAnAdvertIsInProgressAndClaimOnceItIsOver) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    Rig rig(kind);
    rig.advert.SetValue(true);
    rig.Click();
    kind.press(rig.button);
    EXPECT_EQ(rig.claims.Count(), 0);
    EXPECT_FALSE(rig.button.Claimed());
    EXPECT_TRUE(rig.log.Contains(engine::LogLevel::Info, "an advert is in progress"));
    rig.advert.SetValue(false);
    rig.Click();
    EXPECT_EQ(rig.claims.Count(), 1);
  }
}

TEST(ClaimButtons, WithoutTheAdvertFlagNoAdvertCountsAsRunning) {
  Rig rig(kKinds[0]);
  rig.button.isAdvertInProgress = nullptr;
  rig.Click();
  EXPECT_EQ(rig.claims.Count(), 1);
}

TEST(ClaimButtons, AHiddenOrGreyedOutButtonNeverClaims) {
  for (const Kind& kind : kKinds) {
    for (Blocked blocked : ui_testing::kAllBlocked) {
      SCOPED_TRACE(std::string(kind.name) + ", " + ui_testing::Name(blocked));
      Rig rig(kind);
      ui_testing::Block(rig.object, blocked);
      rig.Click();
      kind.press(rig.button);
      EXPECT_EQ(rig.claims.Count(), 0);
      EXPECT_FALSE(rig.button.Claimed());  // still armed for when it shows
    }
    SCOPED_TRACE(std::string(kind.name) + ", canvas hidden");
    Rig rig(kind);
    rig.canvas.SetEnabled(false);
    kind.press(rig.button);
    EXPECT_EQ(rig.claims.Count(), 0);
  }
}

TEST(ClaimButtons, ADisabledAndReEnabledButtonHearsEachClickOnce) {
  Rig rig(kKinds[0]);
  rig.button.SetEnabled(false);
  rig.button.SetEnabled(true);
  rig.Click();
  EXPECT_EQ(rig.claims.Count(), 1);
  rig.button.SetEnabled(false);
  rig.button.Arm();
  rig.Click();  // the Button clicks, but nothing listens
  EXPECT_EQ(rig.claims.Count(), 1);
}

TEST(ClaimButtons, TheSceneRefusesAButtonWithoutItsEventOrButton) {
  engine::Engine engine;
  engine::GameObject& object = engine.world().CreateObject("Bare");
  object.SetActive(false);
  auto& button = object.AddComponent<Corvane::ClaimOfflineIncomeButton>();
  engine::ReferenceCheck check;
  button.ValidateReferences(check);
  std::vector<std::string> fields;
  for (const auto& fault : check.Faults()) fields.push_back(fault.field);
  EXPECT_EQ(fields, (std::vector<std::string>{"button", "image", "onOfflineIncomeClaimed"}));
}

}  // namespace
