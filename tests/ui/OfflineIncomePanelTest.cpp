// The offline income panel shows only when the absence earned something, and
// its claim button pays once per showing: after the claim (or the doubled claim
// after an advert) the panel hides and a press that still lands pays nothing.
// Also the hangar's strong and weak stat line.
#include "ui/ClaimAndUpgradeTestSupport.h"

#include "hangar/HangarTestSupport.h"
#include "src/core/GameEvent.h"
#include "src/core/IntVariable.h"
#include "src/core/SharedEnums.h"
#include "src/hangar/DrillConfig.h"
#include "src/hangar/DrillData.h"
#include "src/ui/ClaimOfflineIncomeButton.h"
#include "src/ui/DrillStatsLabel.h"
#include "src/ui/OfflineIncomePanel.h"

#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using hangar_testing::EventCounter;

struct PanelRig {
  engine::Engine engine;
  engine::Audio& audio = engine.AddService<engine::Audio>(engine, ui_testing::SilentAudio());
  engine::LogCapture log;
  Corvane::Events::GameEvent& claimed = engine.assets().Create<Corvane::Events::GameEvent>("onOfflineIncomeClaimed");
  Corvane::Data::IntVariable& income = engine.assets().Create<Corvane::Data::IntVariable>("offlineIncome");
  EventCounter claims{engine, &claimed};
  engine::GameObject& panelObject = engine.world().CreateObject("OfflineIncomePanel");
  engine::GameObject& buttonObject = ui_testing::ButtonObject(engine, "ClaimOfflineIncomeButton", &panelObject);
  Corvane::ClaimOfflineIncomeButton& button = buttonObject.AddComponent<Corvane::ClaimOfflineIncomeButton>();
  Corvane::UI::OfflineIncomePanel* panel = nullptr;

  PanelRig() {
    panelObject.SetActive(false);
    panelObject.AddComponent<engine::Canvas>().SetEnabled(false);  // hidden as authored
    button.onOfflineIncomeClaimed = &claimed;
    panel = &panelObject.AddComponent<Corvane::UI::OfflineIncomePanel>();
    panel->offlineIncome = &income;
    panel->claimButton = &button;
    ui_testing::Wake(buttonObject);
    panelObject.SetActive(true);
  }
  bool Click() { return buttonObject.GetComponent<engine::Button>()->Click(); }
};

TEST(OfflineIncomePanel, ShowsOnlyWhenTheAbsenceEarnedSomething) {
  for (const int earned : {0, -5}) {
    SCOPED_TRACE(earned);
    PanelRig rig;
    rig.income.SetValue(earned);
    rig.panel->ShowIfSomethingToClaim();
    EXPECT_FALSE(rig.panel->Showing());
    rig.Click();  // the hidden panel's button is not there to press
    EXPECT_EQ(rig.claims.Count(), 0);
  }
}

TEST(OfflineIncomePanel, PaysOncePerShowingAndHidesOnTheClaim) {
  PanelRig rig;
  rig.button.Disarm();  // a claim made before: the next showing must arm it again
  rig.income.SetValue(120);
  rig.panel->ShowIfSomethingToClaim();
  ASSERT_TRUE(rig.panel->Showing());
  rig.Click();
  EXPECT_EQ(rig.claims.Count(), 1);
  rig.panel->Hide();  // bound to the claim event
  EXPECT_FALSE(rig.panel->Showing());
  rig.Click();
  rig.button.OnClaimOfflineIncomeButtonPressed();
  EXPECT_EQ(rig.claims.Count(), 1);
}

TEST(OfflineIncomePanel, TheDoubledClaimAfterAnAdvertLeavesNothingToClaimTwice) {
  PanelRig rig;
  rig.income.SetValue(60);
  rig.panel->ShowIfSomethingToClaim();
  rig.panel->Hide();  // the advert's claim raised the event: the panel goes, disarmed
  rig.panelObject.GetComponent<engine::Canvas>()->SetEnabled(true);  // even if shown again by mistake
  rig.Click();
  EXPECT_EQ(rig.claims.Count(), 0);
  EXPECT_TRUE(rig.button.Claimed());
}

TEST(OfflineIncomePanel, AnUnsetValueIsOneErrorAndThePanelStaysAsItIs) {
  PanelRig rig;
  rig.panel->offlineIncome = nullptr;
  rig.panel->ShowIfSomethingToClaim();
  EXPECT_FALSE(rig.panel->Showing());
  EXPECT_EQ(rig.log.Texts(engine::LogLevel::Error).size(), 1u);
}

TEST(DrillStatsLabel, DescribesWhatTheDrillIsGoodAndBadAt) {
  using Corvane::DrillStat;
  struct Case {
    std::vector<DrillStat> strong, weak;
    std::string expected;
  };
  const Case cases[] = {
      {{}, {}, ""},
      {{DrillStat::Shield, DrillStat::Steer}, {DrillStat::Coolant},
       "Strong: <color=#9CF29C>Shield, Steer</color>\nWeak: <color=#FF8A6A>Coolant</color>"},
      {{}, {DrillStat::Steer}, "Weak: <color=#FF8A6A>Steer</color>"},
      {{DrillStat::Coolant}, {}, "Strong: <color=#9CF29C>Coolant</color>"},
  };
  engine::Engine engine;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    auto& config = engine.assets().Create<Corvane::Data::DrillConfig>("Drill");
    config.strongStats = c.strong;
    config.weakStats = c.weak;
    auto& drill = engine.world().CreateObject("Drill").AddComponent<Corvane::DrillData>();
    drill.drillConfig = &config;
    std::string text = "left over";
    Corvane::UI::DrillStatsLabel::Describe(&drill, text);
    EXPECT_EQ(text, c.expected);
  }
  std::string none = "left over";
  Corvane::UI::DrillStatsLabel::Describe(nullptr, none);
  EXPECT_EQ(none, "");
}

}  // namespace
