// The hangar's upgrade buttons on the real hangar (HangarTestSupport's roster:
// shield 1.0 / 1.5 / 2.0 at 100 and 250, coolant 0.5 / 1.0 at 80, steer at its
// one level; offline income 1 / 2 / 3 per minute at 300 and 600): the price and
// value texts, the interactable flag at the price's edge and at the last level,
// the refresh after a purchase through the events the scene binds, the click
// before the event's responses, and every press the player could not make
// refused.
#include "ui/ClaimAndUpgradeTestSupport.h"

#include "hangar/HangarTestSupport.h"
#include "src/core/Wiring.h"
#include "src/ui/AddMineralsButton.h"
#include "src/ui/ClaimAndUpgradeButtonBuilder.h"
#include "src/ui/ClaimBountyButton.h"
#include "src/ui/ClaimOfflineIncomeButton.h"
#include "src/ui/CoolantUpgradeButton.h"
#include "src/ui/OfflineIncomeUpgradeButton.h"
#include "src/ui/ShieldUpgradeButton.h"
#include "src/ui/SteerUpgradeButton.h"
#include "src/ui/WidgetText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Corvane::UI::UpgradeButtonBase;
using hangar_testing::EventCounter;
using ui_testing::Blocked;

// Takes the place of the price at the last level. The comparisons are on the raw text, colour tags
// included.
constexpr const char* kMax = "<color=#0B6623>MAX</color>";

// Starts from "stale" to prove that WritePriceText replaces the text rather than appending to it.
std::string Price(int price, int currency) {
  std::string text = "stale";
  UpgradeButtonBase::WritePriceText(text, price, currency);
  return text;
}

// The comparison is currency >= price: 249 against 250 is red, 250 against 250 is gold.
TEST(UpgradeButtonText, PriceIsRedWhenUnaffordableAndGoldFromTheExactAmountOn) {
  struct Case {
    int price, currency;
    const char* expected;
  };
  // The last row pairs two negatives: -10 is less than -5, so even a negative price can be
  // unaffordable. A price of 0 is affordable with 0.
  const Case cases[] = {
      {250, 249, "<color=#BA1A1B>250</color>"}, {250, 250, "<color=#D5B85A>250</color>"},
      {100, 99, "<color=#BA1A1B>100</color>"},  {100, 100000, "<color=#D5B85A>100</color>"},
      {0, 0, "<color=#D5B85A>0</color>"},       {-5, -10, "<color=#BA1A1B>-5</color>"},
  };
  for (const Case& c : cases) EXPECT_EQ(Price(c.price, c.currency), c.expected) << c.price << " / " << c.currency;
}

TEST(UpgradeButtonText, StatValuesUseUpToSevenSignificantDigitsWithoutTrailingZeros) {
  struct Case {
    float value;
    const char* expected;
  };
  // 1234567 fills all seven digits and must not turn into an exponent. 0.1f is not exactly 0.1,
  // but rounding to seven digits hides the difference.
  const Case cases[] = {{0.25f, "0.25"}, {3.0f, "3"}, {1.5f, "1.5"}, {2.0f, "2"}, {0.1f, "0.1"},
                        {1234567.0f, "1234567"}, {-0.5f, "-0.5"}, {0.0f, "0"}};
  for (const Case& c : cases) {
    // Starts empty because AppendGeneral adds to what is already there.
    std::string text;
    Corvane::UI::AppendGeneral(text, c.value);
    EXPECT_EQ(text, c.expected);
  }
}

// Buttons made here are wired to the installed hangar's assets, but nothing refreshes them after
// they wake unless a test calls Refresh, presses them or binds events.
class UpgradeButtonTest : public hangar_testing::HangarTest {
 protected:
  // A member initialiser, so the audio service exists before SetUp installs the hangar and before
  // a button is made.
  engine::Audio& audio = engine->AddService<engine::Audio>(*engine, ui_testing::SilentAudio());

  void SetUp() override {
    Install();
    Frame();  // records loaded, the first drill selected
  }

  /// An upgrade button on the hangar's assets, awake; its labels start "-".
  template <class T>
  T& Make() {
    engine::GameObject& object = ui_testing::ButtonObject(*engine, std::string(T::ObjectName));
    T& button = object.AddComponent<T>();
    button.currentValueText = &Label(object, "CurrentValue");
    button.upgradeCostText = &Label(object, "UpgradeCost");
    button.selectedDrill = hangar.selectedDrill;
    button.currentCurrency = hangar.currentCurrency;
    // Each type has its own event field, and if constexpr compiles only the matching branch. The
    // final else serves the offline income button, so another button type needs a branch of its
    // own.
    if constexpr (std::is_same_v<T, Corvane::UI::ShieldUpgradeButton>) {
      button.onUpgradeShieldButtonPressed = hangar.onUpgradeShieldButtonPressed;
    } else if constexpr (std::is_same_v<T, Corvane::UI::CoolantUpgradeButton>) {
      button.onUpgradeCoolantButtonPressed = hangar.onUpgradeCoolantButtonPressed;
    } else if constexpr (std::is_same_v<T, Corvane::UI::SteerUpgradeButton>) {
      button.onUpgradeSteerButtonPressed = hangar.onUpgradeSteerButtonPressed;
    } else {
      button.onUpgradeOfflineIncomeButtonPressed = hangar.onUpgradeOfflineIncomeButtonPressed;
      button.offlineIncomePerMinute = hangar.offlineIncomePerMinute;
      button.offlineIncomeUpgradeCost = hangar.offlineIncomeUpgradeCost;
      button.offlineIncomeUpgradeData = offlineIncome;
    }
    // Must stay last: waking refreshes the button, which reads the selected drill and the currency
    // and writes both labels.
    ui_testing::Wake(object);
    return button;
  }

  static engine::Label& Label(engine::GameObject& parent, const char* name) {
    auto& label = parent.world().CreateObject(name, &parent).AddComponent<engine::Label>();
    // A placeholder no refresh writes, so a "-" still there means the label was not touched.
    label.SetText("-");
    return label;
  }

  static std::string Value(const UpgradeButtonBase& b) { return b.currentValueText.Get()->Text(); }
  static std::string Cost(const UpgradeButtonBase& b) { return b.upgradeCostText.Get()->Text(); }
  // Reads the engine Button's own flag, the one a real click depends on, not a result worked out
  // by the upgrade button.
  static bool Interactable(const UpgradeButtonBase& b) {
    return b.gameObject().GetComponent<engine::Button>()->Interactable();
  }
  // Changes the value alone. Tests without bindings must call Refresh afterwards to see the effect
  // on a button.
  void SetCurrency(int amount) { hangar.currentCurrency->SetValue(amount); }
};

TEST_F(UpgradeButtonTest, ShieldPriceAndFlagFollowTheCurrencyAtThePriceEdge) {
  auto& shield = Make<Corvane::UI::ShieldUpgradeButton>();
  EXPECT_EQ(Value(shield), "1");  // refreshed when it woke, a drill being selected
  // One below the shield's first price of 100, then exactly on it, to pin the edge where both the
  // colour and the flag switch.
  SetCurrency(99);
  shield.Refresh();
  EXPECT_EQ(Cost(shield), "<color=#BA1A1B>100</color>");
  EXPECT_FALSE(Interactable(shield));
  SetCurrency(100);
  shield.Refresh();
  EXPECT_EQ(Cost(shield), "<color=#D5B85A>100</color>");
  EXPECT_TRUE(Interactable(shield));
}

TEST_F(UpgradeButtonTest, AtTheLastLevelTheCostIsMaxAndNothingCanBeBoughtWhateverTheCurrency) {
  // More than any price in the roster, so only the missing next level can explain a greyed-out
  // button.
  SetCurrency(1'000'000);
  auto& steer = Make<Corvane::UI::SteerUpgradeButton>();  // steer has a single level
  EXPECT_EQ(Value(steer), "3");
  EXPECT_EQ(Cost(steer), kMax);
  EXPECT_FALSE(Interactable(steer));

  // Index 2 is the third and last of 1.0 / 1.5 / 2.0. It is set before the button is made, so the
  // refresh on waking already sees it.
  Upgrades(0).SetCurrentShieldUpgradeIndex(2);
  auto& shield = Make<Corvane::UI::ShieldUpgradeButton>();
  EXPECT_EQ(Value(shield), "2");
  EXPECT_EQ(Cost(shield), kMax);
  EXPECT_FALSE(Interactable(shield));
}

TEST_F(UpgradeButtonTest, ALockedDrillsButtonsAreGreyedOut) {
  SetCurrency(1'000'000);
  Select(1);  // locked
  auto& coolant = Make<Corvane::UI::CoolantUpgradeButton>();
  EXPECT_EQ(Value(coolant), "0.5");
  // Gold although the button is off: the colour reflects only price against currency, while the
  // lock affects only the flag.
  EXPECT_EQ(Cost(coolant), "<color=#D5B85A>80</color>");
  EXPECT_FALSE(Interactable(coolant));
}

TEST_F(UpgradeButtonTest, WithNoDrillSelectedWakingLeavesTextsAndFlagAlone) {
  // -1 selects no drill, so the refresh on waking has nothing to show and returns without writing.
  Select(-1);
  auto& shield = Make<Corvane::UI::ShieldUpgradeButton>();
  auto& income = Make<Corvane::UI::OfflineIncomeUpgradeButton>();
  // The casts give the braced list a single element type, which the two different button classes
  // would not.
  for (const UpgradeButtonBase* b : {static_cast<UpgradeButtonBase*>(&shield), static_cast<UpgradeButtonBase*>(&income)}) {
    EXPECT_EQ(Value(*b), "-");
    EXPECT_EQ(Cost(*b), "-");
    EXPECT_TRUE(Interactable(*b));  // the Button's own default, untouched
  }
}

TEST_F(UpgradeButtonTest, APurchaseRefreshesEveryButtonThroughTheEventsTheSceneBinds) {
  auto& shield = Make<Corvane::UI::ShieldUpgradeButton>();
  auto& coolant = Make<Corvane::UI::CoolantUpgradeButton>();
  // The scene's bindings: the currency's change and the upgraded events.
  engine::GameObject& wiring = engine->world().CreateObject("Wiring");
  wiring.SetActive(false);
  // Both buttons answer all three events, because a purchase changes the buyer's level and also
  // the currency that decides the other button's colour and flag.
  for (Corvane::Events::GameEvent* event : {hangar.onCurrencyChanged, hangar.onShieldUpgraded, hangar.onCoolantUpgraded}) {
    auto& listener = wiring.AddComponent<Corvane::Events::GameEventListener>();
    engine::Response response;
    // Refresh is named through the base class, so the target is cast to that same type to match
    // the member pointer.
    response.Add(static_cast<UpgradeButtonBase&>(shield), &UpgradeButtonBase::Refresh);
    response.Add(static_cast<UpgradeButtonBase&>(coolant), &UpgradeButtonBase::Refresh);
    Corvane::Bind(listener, event, std::move(response));
  }
  wiring.SetActive(true);

  // Enough for either button alone but one coolant level short of nothing: 180 - 100 = 80, then 80
  // - 80 = 0.
  SetCurrency(180);
  EXPECT_TRUE(Interactable(shield));
  EXPECT_TRUE(Interactable(coolant));
  shield.OnButtonPressed();  // pays 100: 80 left, exactly the coolant's price
  EXPECT_EQ(Currency(), 80);
  EXPECT_EQ(Value(shield), "1.5");
  // The next shield level costs 250 and 80 is left, so the price turns red without a Refresh call
  // in the test.
  EXPECT_EQ(Cost(shield), "<color=#BA1A1B>250</color>");
  EXPECT_FALSE(Interactable(shield));
  EXPECT_EQ(Cost(coolant), "<color=#D5B85A>80</color>");
  EXPECT_TRUE(Interactable(coolant));

  coolant.OnButtonPressed();
  EXPECT_EQ(Currency(), 0);
  EXPECT_EQ(Value(coolant), "1");
  // Coolant has two levels, 0.5 and 1.0, so one purchase reaches the last.
  EXPECT_EQ(Cost(coolant), kMax);
  EXPECT_FALSE(Interactable(coolant));
  EXPECT_EQ(Cost(shield), "<color=#BA1A1B>250</color>");
}

TEST_F(UpgradeButtonTest, TheClickPlaysBeforeTheEventsResponsesRun) {
  auto& shield = Make<Corvane::UI::ShieldUpgradeButton>();
  engine::GameObject& probe = engine->world().CreateObject("Probe");
  probe.SetActive(false);
  bool playingWhenRaised = false;
  engine::Response response;
  // Samples the player at the moment the event is raised; checking after the click could not show
  // which came first.
  response.Add(probe, [&] { playingWhenRaised = shield.audioPlayer.Get()->IsPlaying(); }, "probe");
  Corvane::Bind(probe.AddComponent<Corvane::Events::GameEventListener>(), hangar.onUpgradeShieldButtonPressed,
                std::move(response));
  probe.SetActive(true);
  // The player must be silent beforehand, otherwise the probe could pick up an earlier sound.
  ASSERT_FALSE(shield.audioPlayer.Get()->IsPlaying());
  EXPECT_TRUE(shield.gameObject().GetComponent<engine::Button>()->Click());  // the finger's and the focus's path
  EXPECT_TRUE(playingWhenRaised);
  // The hangar's own response to the event ran as well, taking the shield from index 0 to 1.
  EXPECT_EQ(Upgrades(0).CurrentShieldUpgradeIndex(), 1);
}

TEST_F(UpgradeButtonTest, APressThePlayerCouldNotMakeBuysNothingByAnyPath) {
  for (Blocked blocked : ui_testing::kAllBlocked) {
    SCOPED_TRACE(ui_testing::Name(blocked));
    // Well above the price of 100, so the block is the only thing that can stop the purchase.
    SetCurrency(1000);
    // A new button for each case, so the block from the previous pass does not carry over.
    auto& shield = Make<Corvane::UI::ShieldUpgradeButton>();
    EventCounter presses(*engine, hangar.onUpgradeShieldButtonPressed);
    ui_testing::Block(shield.gameObject(), blocked);
    // The result is ignored: what counts is that neither this path nor the direct handler call
    // below raises the event.
    shield.gameObject().GetComponent<engine::Button>()->Click();
    shield.OnButtonPressed();  // a scripted press, a handler bound elsewhere
    EXPECT_EQ(presses.Count(), 0);
    EXPECT_EQ(Currency(), 1000);
    EXPECT_EQ(Upgrades(0).CurrentShieldUpgradeIndex(), 0);
  }
}

TEST_F(UpgradeButtonTest, AStaleFlagIsCaughtAtThePressAndGreyedOut) {
  auto& shield = Make<Corvane::UI::ShieldUpgradeButton>();
  EventCounter presses(*engine, hangar.onUpgradeShieldButtonPressed);
  ASSERT_TRUE(Interactable(shield));
  // The flag is still true from waking with enough currency, so the click reaches the handler. The
  // handler compares 100 with 50 again, raises nothing and refreshes the button.
  SetCurrency(50);  // nothing refreshes the button
  shield.gameObject().GetComponent<engine::Button>()->Click();
  EXPECT_EQ(presses.Count(), 0);
  EXPECT_FALSE(Interactable(shield));
  EXPECT_EQ(Cost(shield), "<color=#BA1A1B>100</color>");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "nothing it can buy"));
}

TEST_F(UpgradeButtonTest, OfflineIncomeShowsTheCurrentIncomeAndTheNextPriceThenMaxAtTheLastLevel) {
  SetCurrency(299);
  auto& income = Make<Corvane::UI::OfflineIncomeUpgradeButton>();
  EXPECT_EQ(Value(income), "1");
  EXPECT_EQ(Cost(income), "<color=#BA1A1B>300</color>");
  EXPECT_FALSE(Interactable(income));
  // Exactly the first price, so the button switches on, and the purchase leaves too little for the
  // next level at 600.
  SetCurrency(300);
  income.Refresh();
  EXPECT_TRUE(Interactable(income));

  income.OnButtonPressed();  // the offline income manager sells level 1
  EXPECT_EQ(hangar.currentOfflineIncomeUpgradeIndex->Value(), 1);
  // Nothing binds this button to the events here, so the new income and price appear only after a
  // refresh by hand.
  income.Refresh();
  EXPECT_EQ(Value(income), "2");
  EXPECT_EQ(Cost(income), "<color=#BA1A1B>600</color>");

  // Jumps to the last of the three levels without buying it. The large sum then shows that the
  // level, not the currency, turns the button off.
  hangar.currentOfflineIncomeUpgradeIndex->SetValue(2);
  SetCurrency(1'000'000);
  income.Refresh();
  EXPECT_EQ(Value(income), "3");
  EXPECT_EQ(Cost(income), kMax);
  EXPECT_FALSE(Interactable(income));
}

TEST_F(UpgradeButtonTest, TheSceneRefusesAButtonWithoutItsPartsOrFields) {
  engine::GameObject& object = engine->world().CreateObject("Bare");
  // Inactive, so the component never wakes without its parts and only the reference check looks at
  // it.
  object.SetActive(false);
  auto& shield = object.AddComponent<Corvane::UI::ShieldUpgradeButton>();
  engine::ReferenceCheck check;
  shield.ValidateReferences(check);
  std::vector<std::string> fields;
  for (const auto& fault : check.Faults()) fields.push_back(fault.field);
  // The vectors compare in order, so moving a check inside ValidateReferences breaks this test
  // even if the same fields are reported.
  EXPECT_EQ(fields, (std::vector<std::string>{"button", "image", "currentValueText", "upgradeCostText", "selectedDrill",
                                              "currentCurrency", "onUpgradeShieldButtonPressed", "audioPlayer"}));
}

TEST_F(UpgradeButtonTest, TheBuildersNameEachObjectAfterItsComponentAndTheButtonDrivesIt) {
  engine::GameObject& panel = engine->world().CreateObject("Panel");
  // The children stay asleep while the builders run and the shield gets its assets; activating the
  // panel later wakes them.
  panel.SetActive(false);
  Corvane::UI::ButtonLook look;
  look.clickClip = ui_testing::ClickClip();
  const Corvane::UI::WidgetPlace place;
  auto& shield = Corvane::UI::MakeUpgradeButton<Corvane::UI::ShieldUpgradeButton>(panel, place, look, "SHIELD");
  shield.selectedDrill = hangar.selectedDrill;
  shield.currentCurrency = hangar.currentCurrency;
  shield.onUpgradeShieldButtonPressed = hangar.onUpgradeShieldButtonPressed;
  // An empty look has no click clip, the case the audio player check below relies on.
  auto& income = Corvane::UI::MakeUpgradeButton<Corvane::UI::OfflineIncomeUpgradeButton>(panel, place, {}, "INCOME");
  // Apart from the shield, these buttons get no hangar assets and serve the checks on what the
  // builders make.
  const engine::GameObject* named[] = {
      &shield.gameObject(),
      &income.gameObject(),
      &Corvane::UI::MakeUpgradeButton<Corvane::UI::CoolantUpgradeButton>(panel, place, look, "").gameObject(),
      &Corvane::UI::MakeUpgradeButton<Corvane::UI::SteerUpgradeButton>(panel, place, look, "").gameObject(),
      &Corvane::UI::MakeClaimBountyButton(panel, place, look).gameObject(),
      &Corvane::UI::MakeClaimOfflineIncomeButton(panel, place, look).gameObject(),
      &Corvane::UI::MakeAddMineralsButton(panel, place, look).gameObject(),
  };
  std::vector<std::string> names;
  for (const engine::GameObject* object : named) names.push_back(object->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"ShieldUpgradeButton", "OfflineIncomeUpgradeButton", "CoolantUpgradeButton",
                                             "SteerUpgradeButton", "ClaimBountyButton", "ClaimOfflineIncomeButton",
                                             "AddMineralsButton"}));
  EXPECT_NE(income.audioPlayer.Get(), nullptr) << "an AudioPlayer even without a click clip";

  engine::ReferenceCheck check;
  shield.ValidateReferences(check);
  // Only the three assets were set by hand, so the builder must have supplied the button, image,
  // both labels and the audio player.
  EXPECT_TRUE(check.Faults().empty());
  panel.SetActive(true);
  EXPECT_EQ(Value(shield), "1");
  EXPECT_EQ(Cost(shield), "<color=#D5B85A>100</color>");
  // No click handler was bound in this test: the purchase shows that the builder's button already
  // leads to the upgrade component.
  EXPECT_TRUE(shield.gameObject().GetComponent<engine::Button>()->Click());
  EXPECT_EQ(Upgrades(0).CurrentShieldUpgradeIndex(), 1);
  EXPECT_TRUE(shield.audioPlayer.Get()->IsPlaying());
}

}  // namespace
