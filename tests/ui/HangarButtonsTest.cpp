// The launch and unlock buttons and the upgrade panel over an installed hangar:
// what each shows for a locked and an unlocked drill, the price and the
// purchase guard following the currency, the unlock paid through the hangar,
// and the guard that keeps a hidden or greyed-out button from firing by any
// input path.

#include "ui/HangarWidgetTestSupport.h"

#include "src/core/AudioPlayer.h"
#include "src/hangar/GameResetter.h"
#include "src/ui/PressableButton.h"

#include <functional>

namespace {

using hangar_testing::EventCounter;
using ui_widgets_testing::HangarWidgetTest;

// Tests here start from a fully built hangar with 1000 in hand, drill 0 unlocked, drill 1 locked
// at 500 and drill 2 locked at 2000. The frame in SetUp must follow Build, because it loads the
// records and makes the first selection that the tests then change with Select.
class HangarButtons : public HangarWidgetTest {
 protected:
  void SetUp() override {
    Build();
    Frame();  // records loaded, the saved drill (0) selected
  }
  // The panel is judged by its own Canvas, since the panel's object can stay active while nothing
  // of it is drawn.
  bool PanelShown() const { return upgradePanel->gameObject().GetComponent<engine::Canvas>()->IsShown(); }
};

TEST_F(HangarButtons, LockedDrillShowsThePriceAndUnlockedDrillShowsLaunchAndUpgrades) {
  struct Case {
    int drill;
    bool launchShown;
    bool unlockShown;
    const char* price;
  };
  // The locked drills come first because SetUp leaves drill 0 selected, so each row is a real
  // change of selection. Ending on drill 0 also proves that launch and the panel return after
  // being hidden. A null price skips the text check, as an unlocked drill has no price to show.
  for (const Case& c : {Case{1, false, true, "500"}, Case{2, false, true, "2000"}, Case{0, true, false, nullptr}}) {
    SCOPED_TRACE("drill " + std::to_string(c.drill));
    Select(c.drill);
    EXPECT_EQ(Visible(*launch), c.launchShown);
    EXPECT_EQ(launch->GetButton()->Interactable(), c.launchShown);
    EXPECT_EQ(PanelShown(), c.launchShown);
    EXPECT_EQ(Visible(*unlock), c.unlockShown);
    // This reads as an implication: if unlock should be hidden, its image must not be drawn. For
    // drills 1 and 2 the expression is false whatever the image does, so the line only bites for
    // drill 0.
    EXPECT_FALSE(unlock->GetImage()->IsActiveAndEnabled() && !c.unlockShown);
    if (c.price != nullptr) {
      EXPECT_EQ(unlock->GetText()->Text(), c.price);
    }
  }
}

TEST_F(HangarButtons, TheFirstFrameShowsTheSavedDrillsButtons) {
  // Drill 0, selected on the first frame, is unlocked.
  EXPECT_TRUE(Visible(*launch));
  EXPECT_TRUE(launch->Pressable());
  EXPECT_FALSE(Visible(*unlock));
  EXPECT_TRUE(PanelShown());
}

TEST_F(HangarButtons, TheUnlockButtonFollowsTheCurrencyWithoutANewSelection) {
  Select(1);  // price 500
  struct Case {
    int currency;
    bool interactable;
  };
  // 499 and 500 sit on either side of the price, so holding exactly the price is enough. The last
  // two rows go down to 0 and up to 1000 to show that the button follows changes in both
  // directions.
  for (const Case& c : {Case{499, false}, Case{500, true}, Case{0, false}, Case{1000, true}}) {
    hangar.currentCurrency->SetValue(c.currency);
    EXPECT_EQ(unlock->GetButton()->Interactable(), c.interactable) << c.currency << " in hand";
    EXPECT_EQ(unlock->Pressable(), c.interactable) << c.currency << " in hand";
  }
}

TEST_F(HangarButtons, ATapOnUnlockPaysUnlocksAndSwapsTheButtons) {
  Select(1);
  // The counter listens from before the tap, otherwise the event raised during it would be missed.
  EventCounter unlocked(*engine, hangar.onDrillUnlocked);
  Tap(*unlock);
  EXPECT_EQ(unlocked.Count(), 1);
  EXPECT_TRUE(hangar.drills[1]->isUnlocked);
  // 1000 in hand less the price of 500.
  EXPECT_EQ(Currency(), 500);
  EXPECT_TRUE(ClickPlayed(*unlock));
  EXPECT_FALSE(Visible(*unlock));
  EXPECT_TRUE(Visible(*launch));
  EXPECT_TRUE(launch->Pressable());
  EXPECT_TRUE(PanelShown());
  // The stored record carries the unlock.
  EXPECT_NE(Record(1).find("true"), std::string::npos) << Record(1);
}

TEST_F(HangarButtons, TheGameResetLocksTheBoughtDrillAndOffersItAgain) {
  Select(1);
  Tap(*unlock);
  // The purchase has to have worked, or the reset would have nothing to undo and the checks below
  // would pass for the wrong reason.
  ASSERT_TRUE(Visible(*launch));
  hangar.resetter->Reset();
  EXPECT_FALSE(Visible(*launch));
  EXPECT_FALSE(PanelShown());
  EXPECT_TRUE(Visible(*unlock));
  EXPECT_TRUE(unlock->Pressable()) << "1000 again in hand, the price is 500";
}

TEST_F(HangarButtons, SpendingElsewhereGreysTheNextDrillsPrice) {
  // 1000 in hand: drill 1 (500) is affordable until another purchase lowers the currency.
  Select(1);
  ASSERT_TRUE(unlock->Pressable());
  // 1000 - 600 leaves 400, below the price of 500, and no new selection is made. The button must
  // therefore turn grey from the currency change alone.
  hangar.currentCurrency->SetValue(hangar.currentCurrency->Value() - 600);  // an upgrade elsewhere
  EventCounter pressed(*engine, hangar.onUnlockButtonPressed);
  Tap(*unlock);
  Confirm(*unlock);
  // The tap and the confirm go through the input system; this call skips it, so the handler has to
  // check the price for itself.
  unlock->OnUnlockButtonPressed();
  EXPECT_EQ(pressed.Count(), 0);
  EXPECT_FALSE(hangar.drills[1]->isUnlocked);
  EXPECT_EQ(Currency(), 400);
}

TEST_F(HangarButtons, AHiddenOrGreyedOutButtonNeverFiresByAnyInputPath) {
  EventCounter launched(*engine, onLaunchButtonPressed);
  EventCounter unlockPressed(*engine, hangar.onUnlockButtonPressed);
  struct Path {
    const char* name;
    std::function<void(Corvane::UI::PressableButton&)> press;
  };
  // The paths run from the outermost input to the innermost call, and each skips more of the
  // checks in front of the widget. The handlers have different names on the two classes, so the
  // last path compares addresses to find which one to call.
  const std::vector<Path> paths{
      {"tap", [this](Corvane::UI::PressableButton& b) { Tap(b); }},
      {"controller confirm", [this](Corvane::UI::PressableButton& b) { Confirm(b); }},
      {"button click", [](Corvane::UI::PressableButton& b) { b.GetButton()->Click(); }},
      {"handler call",
       [this](Corvane::UI::PressableButton& b) {
         if (&b == launch) launch->OnLaunchButtonPressed();
         if (&b == unlock) unlock->OnUnlockButtonPressed();
       }},
  };
  struct State {
    const char* name;
    std::function<void()> arrange;
    Corvane::UI::PressableButton* button;
  };
  // Five states times four paths give twenty refused presses. The state that calls
  // launch->Disable() stands last because nothing here enables the button again, and a state
  // placed after it would find launch already switched off.
  const std::vector<State> states{
      {"launch with a locked drill", [this] { Select(1); }, launch},
      {"unlock with an unlocked drill", [this] { Select(0); }, unlock},
      {"unlock greyed out", [this] { Select(2); }, unlock},  // 2000 > 1000
      {"launch on a hidden canvas",
       [this] {
         Select(0);
         canvas->SetEnabled(false);
       },
       launch},
      {"launch switched off for the mission",
       [this] {
         Select(0);
         launch->Disable();
       },
       launch},
  };
  for (const State& state : states) {
    for (const Path& path : paths) {
      SCOPED_TRACE(std::string(state.name) + " / " + path.name);
      // The state is arranged again before each path, since the canvas is switched back on after
      // each press.
      state.arrange();
      path.press(*state.button);
      // Restoring the canvas keeps the hidden-canvas state from leaking into the next one, where a
      // press would then be refused for the wrong reason.
      canvas->SetEnabled(true);
      // The counters run across the whole table, so one wrongly accepted press also fails the
      // later combinations. The first failing trace names the culprit.
      EXPECT_EQ(launched.Count(), 0);
      EXPECT_EQ(unlockPressed.Count(), 0);
      EXPECT_FALSE(ClickPlayed(*state.button));
    }
  }
  // Beyond the events, nothing was bought either: the currency and both locks are as they were at
  // the start.
  EXPECT_EQ(Currency(), 1000);
  EXPECT_FALSE(hangar.drills[1]->isUnlocked);
  EXPECT_FALSE(hangar.drills[2]->isUnlocked);
}

TEST_F(HangarButtons, EveryPathLaunchesAnUnlockedDrillOnceWithItsClick) {
  Select(0);
  EventCounter launched(*engine, onLaunchButtonPressed);
  Tap(*launch);
  EXPECT_EQ(launched.Count(), 1);
  EXPECT_TRUE(ClickPlayed(*launch));
  // The count is cumulative, so 1, 2 and 3 show that no path raises the event twice, for example
  // once from the Button and again from the handler.
  Confirm(*launch);
  EXPECT_EQ(launched.Count(), 2);
  launch->OnLaunchButtonPressed();
  EXPECT_EQ(launched.Count(), 3);
}

TEST_F(HangarButtons, ALockedDrillIsNeverLaunchedEvenWhenTheButtonIsBroughtBack) {
  Select(1);
  launch->Enable();  // the widgets coming back after a mission
  EXPECT_FALSE(Visible(*launch));
  // Shown by hand (a layout slip) the button still refuses a locked drill.
  launch->GetImage()->SetEnabled(true);
  // With the image and the Button both switched on by hand, the engine lets the tap through. Only
  // the widget's own check of the selected drill is left to refuse it.
  launch->GetButton()->SetInteractable(true);
  EventCounter launched(*engine, onLaunchButtonPressed);
  Tap(*launch);
  launch->OnLaunchButtonPressed();
  EXPECT_EQ(launched.Count(), 0);
}

TEST_F(HangarButtons, TheButtonsComeBackAfterAMissionAsTheDrillAllows) {
  Select(0);
  launch->Disable();
  // Both widgets are switched off and on alike, yet only launch may return, because drill 0 is
  // unlocked. Enable() therefore has to look at the drill and not simply undo Disable().
  unlock->Disable();
  EXPECT_FALSE(Visible(*launch));
  launch->Enable();
  unlock->Enable();
  EXPECT_TRUE(Visible(*launch));
  EXPECT_FALSE(Visible(*unlock));
}

TEST_F(HangarButtons, TheBuiltObjectsCarryTheirNamesAndParts) {
  for (const char* name : {"LaunchButton", "UnlockButton"}) {
    SCOPED_TRACE(name);
    const engine::GameObject* object = engine->world().Find(name);
    ASSERT_NE(object, nullptr);
    EXPECT_NE(object->GetComponent<engine::Button>(), nullptr);
    EXPECT_NE(object->GetComponent<engine::Image>(), nullptr);
    EXPECT_NE(object->GetComponent<Corvane::AudioPlayer>(), nullptr);
    EXPECT_NE(object->GetComponentInChildren<engine::Label>(), nullptr);
  }
  EXPECT_EQ(launch->GetText()->Text(), "LAUNCH");
}

// This derives from the widget fixture directly, because the SetUp of HangarButtons runs a frame
// before a test body could clear a reference.
class UnsetWidgetReferences : public HangarWidgetTest {};

TEST_F(UnsetWidgetReferences, AreOneErrorLineEachAndASkippedAction) {
  Build();
  // The references are cleared after Build has set them and before the first frame, so the widgets
  // meet the null pointers from their first use on.
  launch->selectedDrill = nullptr;
  unlock->currentCurrency = nullptr;
  upgradePanel->selectedDrill = nullptr;
  Frame();
  // Going back and forth between the drills makes the widgets need the missing fields several
  // times. The counts of 1 below then prove that a fault is reported once and not on each
  // selection.
  Select(1);
  Select(0);
  Select(1);
  unlock->OnUnlockButtonPressed();
  launch->OnLaunchButtonPressed();
  // A line counts only if it names both the object and the field. The quotes are part of the
  // search, so a longer name that merely contains the wanted one does not match.
  const auto count = [this](const std::string& object, const std::string& field) {
    int lines = 0;
    for (const std::string& line : log.Texts(engine::LogLevel::Error)) {
      if (line.find("object \"" + object + "\"") != std::string::npos &&
          line.find("field \"" + field + "\"") != std::string::npos)
        ++lines;
    }
    return lines;
  };
  EXPECT_EQ(count("LaunchButton", "selectedDrill"), 1);
  EXPECT_EQ(count("UnlockButton", "currentCurrency"), 1);
  EXPECT_EQ(count("UpgradePanel", "selectedDrill"), 1);
  EXPECT_FALSE(hangar.drills[1]->isUnlocked);
  // Without a currency to check the price against, the unlock is not offered.
  EXPECT_FALSE(unlock->GetButton()->Interactable());
}

}  // namespace
