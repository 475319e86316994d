// The readouts: each writes its value asset as a plain decimal integer into the
// label on its own object, only when asked (the response to the value's change
// event), and skips with one error line when its value or label is gone.
#include "src/core/GameEvent.h"
#include "src/core/GameEventListener.h"
#include "src/core/IntVariable.h"
#include "src/core/Wiring.h"
#include "src/ui/CurrencyTextUpdater.h"
#include "src/ui/DistanceTraveledUI.h"
#include "src/ui/MissionEndCanvasBountyText.h"
#include "src/ui/MissionIncomeTextUpdater.h"
#include "src/ui/OfflineIncomeValueUpdater.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/ui/Label.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using Corvane::Data::IntVariable;

/// One readout: how to make it on an object, point it at a value and refresh it.
struct Readout {
  // Fed to SCOPED_TRACE, so a failure in the shared loop says which readout broke.
  const char* name;
  // Adds the component and points its value field at the given asset. It returns the common base,
  // so one loop can drive all the types.
  std::function<Corvane::UI::IntValueLabel&(engine::GameObject&, IntVariable*)> make;
  // Casts the base back to the concrete type without a check, so hand it only a readout built by
  // the same entry's make.
  std::function<void(Corvane::UI::IntValueLabel&)> refresh;
};

// Field and Op are pointers to members of T. They hide that the readouts name their value field
// and refresh method differently, such as playerCurrency with UpdateValue and missionBounty with
// UpdateText.
template <class T, class Field, class Op>
Readout Make(const char* name, Field field, Op op) {
  return {name,
          [field](engine::GameObject& object, IntVariable* value) -> Corvane::UI::IntValueLabel& {
            T& readout = object.AddComponent<T>();
            readout.*field = value;
            return readout;
          },
          [op](Corvane::UI::IntValueLabel& readout) { (static_cast<T&>(readout).*op)(); }};
}

// A further readout gets the same checks by adding one row here.
const Readout kReadouts[] = {
    Make<Corvane::UI::CurrencyTextUpdater>("currency", &Corvane::UI::CurrencyTextUpdater::playerCurrency,
                                           &Corvane::UI::CurrencyTextUpdater::UpdateValue),
    Make<Corvane::UI::DistanceTraveledUI>("distance", &Corvane::UI::DistanceTraveledUI::distanceTraveled,
                                          &Corvane::UI::DistanceTraveledUI::OnDistanceTraveledChanged),
    Make<Corvane::UI::MissionIncomeTextUpdater>("income", &Corvane::UI::MissionIncomeTextUpdater::missionIncome,
                                                &Corvane::UI::MissionIncomeTextUpdater::UpdateText),
    Make<Corvane::UI::MissionEndCanvasBountyText>("bounty", &Corvane::UI::MissionEndCanvasBountyText::missionBounty,
                                                  &Corvane::UI::MissionEndCanvasBountyText::UpdateText),
    Make<Corvane::UI::OfflineIncomeValueUpdater>("offline", &Corvane::UI::OfflineIncomeValueUpdater::offlineIncome,
                                                 &Corvane::UI::OfflineIncomeValueUpdater::UpdateValue),
};

// Members initialise in declaration order: the engine must come first because the asset, object
// and label are made from it, and it is destroyed last.
struct Rig {
  engine::Engine engine;
  engine::LogCapture log;
  // The range takes in the numbers the tests write, the negative ones too; 1'000'000 sits exactly
  // on the upper bound.
  IntVariable& value = engine.assets().Create<IntVariable>("value", [](IntVariable& v) {
    v.minValue = -1'000'000;
    v.maxValue = 1'000'000;
  });
  engine::GameObject& object = engine.world().CreateObject("Readout");
  engine::Label& label = object.AddComponent<engine::Label>();

  // A word no integer can produce, so a test can tell an untouched label from a written one.
  Rig() { label.SetText("authored"); }
};

TEST(Readouts, WriteTheValueAsAPlainDecimalIntegerOnlyWhenAsked) {
  for (const Readout& r : kReadouts) {
    SCOPED_TRACE(r.name);
    Rig rig;
    // Set before the readout exists, so "authored" below proves that neither adding the component
    // nor assigning its value writes text.
    rig.value.SetValue(1250);
    auto& readout = r.make(rig.object, &rig.value);
    EXPECT_EQ(rig.label.Text(), "authored");  // no refresh on creation
    EXPECT_EQ(readout.Label(), &rig.label);
    // Covers zero, the sign, and a large number that must show no separators or exponent. Only the
    // first entry spells out std::pair; the rest take its type.
    for (auto [value, text] : {std::pair{1250, "1250"}, {0, "0"}, {-42, "-42"}, {1'000'000, "1000000"}}) {
      rig.value.SetValue(value);
      r.refresh(readout);
      EXPECT_EQ(rig.label.Text(), text);
    }
  }
}

TEST(Readouts, FollowTheirValueThroughItsChangeEvent) {
  Rig rig;
  auto& changed = rig.engine.assets().Create<Corvane::Events::GameEvent>("onCurrencyChanged");
  // From here SetValue and Add raise the event themselves; the test never calls UpdateValue
  // directly.
  rig.value.eventToRaise = &changed;
  auto& readout = rig.object.AddComponent<Corvane::UI::CurrencyTextUpdater>();
  readout.playerCurrency = &rig.value;
  engine::GameObject& wiring = rig.engine.world().CreateObject("Wiring");
  // Kept inactive until bound, so the listener has its event and response by the time it wakes.
  wiring.SetActive(false);
  engine::Response response;
  response.Add(readout, &Corvane::UI::CurrencyTextUpdater::UpdateValue);
  Corvane::Bind(wiring.AddComponent<Corvane::Events::GameEventListener>(), &changed, std::move(response));
  wiring.SetActive(true);
  rig.value.SetValue(900);
  EXPECT_EQ(rig.label.Text(), "900");
  // 900 - 1000 = -100, inside the rig's range, and it reaches the label by the same event.
  rig.value.Add(-1000);
  EXPECT_EQ(rig.label.Text(), "-100");
}

TEST(Readouts, AGoneValueOrLabelIsOneErrorLineAndTheTextIsLeft) {
  Rig rig;
  auto& readout = rig.object.AddComponent<Corvane::UI::MissionEndCanvasBountyText>();
  // No value is assigned yet. The second call must add no second error, or a readout refreshed
  // often would flood the log.
  readout.UpdateText();
  readout.UpdateText();
  EXPECT_EQ(rig.label.Text(), "authored");
  EXPECT_EQ(rig.log.Texts(engine::LogLevel::Error).size(), 1u);
  EXPECT_TRUE(rig.log.Contains(engine::LogLevel::Error, "\"missionBounty\""));

  // With the value present, the next refresh can fail only on the label, and the reference check
  // finds a single fault.
  readout.missionBounty = &rig.value;
  rig.engine.world().Destroy(&rig.label);
  rig.engine.Step(1.0f / 60.0f);  // freed at the end of the frame
  readout.UpdateText();           // no crash
  EXPECT_TRUE(rig.log.Contains(engine::LogLevel::Error, "\"label\""));

  engine::ReferenceCheck check;
  readout.ValidateReferences(check);
  ASSERT_EQ(check.Faults().size(), 1u);
  EXPECT_EQ(check.Faults()[0].field, "label");
}

}  // namespace
