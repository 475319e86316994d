// AddMineralsButton on the real hangar: a press grants 10000 through the bounty
// path (the currency grows and is saved, missionBounty is left at 10000, the
// selection event refreshes the widgets), only while the button is shown and
// pressable; without the tagged currency manager nothing at all is changed.
#include "ui/ClaimAndUpgradeTestSupport.h"

#include "hangar/HangarTestSupport.h"
#include "src/hangar/CurrencyManager.h"
#include "src/ui/AddMineralsButton.h"

#include <gtest/gtest.h>

namespace {

using hangar_testing::EventCounter;

// The button is built by hand here, while the hangar it acts on is the installed one from the base
// fixture. The audio service is a member initializer, so it exists before SetUp adds the
// AudioSource and AudioPlayer.
class AddMineralsButtonTest : public hangar_testing::HangarTest {
 protected:
  engine::Audio& audio = engine->AddService<engine::Audio>(*engine, ui_testing::SilentAudio());
  Corvane::UI::AddMineralsButton* button = nullptr;

  void SetUp() override {
    Install();
    Frame();
    // ButtonObject hands the object back inactive. The widget is added and its two references are
    // filled before Wake activates it, so it never wakes with them unset.
    engine::GameObject& object = ui_testing::ButtonObject(*engine, "AddMineralsButton");
    button = &object.AddComponent<Corvane::UI::AddMineralsButton>();
    button->missionBounty = hangar.missionBounty;
    button->onSelectedDrillChanged = hangar.onSelectedDrillChanged;
    ui_testing::Wake(object);
  }
  engine::GameObject& Object() { return button->gameObject(); }
  bool Click() { return Object().GetComponent<engine::Button>()->Click(); }
};

TEST_F(AddMineralsButtonTest, GrantsTenThousandThroughTheBountyPathAndSaves) {
  const int before = Currency();
  EventCounter selections(*engine, hangar.onSelectedDrillChanged);
  EventCounter changes(*engine, hangar.onCurrencyChanged);
  EXPECT_TRUE(Click());
  EXPECT_EQ(Currency(), before + 10000);
  EXPECT_EQ(hangar.missionBounty->Value(), 10000);
  // Reading the stored value as well as the live one tells a saved grant from one held only in
  // memory.
  EXPECT_EQ(OnDisk().GetInt(std::string(Corvane::CurrencyManager::CurrencyKey)), before + 10000);
  EXPECT_EQ(selections.Count(), 1);
  EXPECT_EQ(changes.Count(), 1);
  EXPECT_TRUE(Object().GetComponent<Corvane::AudioPlayer>()->IsPlaying());
}

TEST_F(AddMineralsButtonTest, HiddenItShowsNothingAndGrantsNothingByAnyPath) {
  const int before = Currency();
  button->Disable();
  EXPECT_FALSE(Object().GetComponent<engine::Image>()->Enabled());
  EXPECT_FALSE(Object().GetChild(0).GetComponent<engine::Label>()->Enabled());
  Click();
  // Calling the handler directly goes round engine::Button, so this refusal has to come from the
  // widget itself.
  button->AddMinerals();
  EXPECT_EQ(Currency(), before);

  button->Enable();
  EXPECT_TRUE(Object().GetChild(0).GetComponent<engine::Label>()->Enabled());
  // The widget is visible again here, which leaves interactability as the one reason to refuse.
  // The last call then adds exactly 10000, showing that the refused calls left nothing pending.
  Object().GetComponent<engine::Button>()->SetInteractable(false);
  button->AddMinerals();
  EXPECT_EQ(Currency(), before);
  Object().GetComponent<engine::Button>()->SetInteractable(true);
  button->AddMinerals();
  EXPECT_EQ(Currency(), before + 10000);
}

TEST_F(AddMineralsButtonTest, WithoutTheTaggedCurrencyManagerNothingChanges) {
  // Clearing the tag makes the lookup by tag fail while the manager object stays in the world. The
  // bounty starts at 7, a value no grant produces, so even a partial grant that wrote 10000 would
  // show.
  engine->world().FindWithTag(Corvane::CurrencyManager::Tag)->SetTag("");
  hangar.missionBounty->SetValue(7);
  const int before = Currency();
  EventCounter selections(*engine, hangar.onSelectedDrillChanged);
  Click();
  EXPECT_EQ(Currency(), before);
  EXPECT_EQ(hangar.missionBounty->Value(), 7);
  EXPECT_EQ(selections.Count(), 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CurrencyManager"));
}

}  // namespace
