// Value assets: clamping with the 0..0 "no limits" rule, raise counts, the bool's
// change-only events and its load-time event.
#include "engine/core/Engine.h"
#include "engine/object/World.h"
#include "src/core/BoolVariable.h"
#include "src/core/FloatVariable.h"
#include "src/core/GameEvent.h"
#include "src/core/GameEventListener.h"
#include "src/core/IntVariable.h"
#include "src/core/Vector2Variable.h"

#include <gtest/gtest.h>

#include <climits>

using Corvane::Data::BoolVariable;
using Corvane::Data::FloatVariable;
using Corvane::Data::IntVariable;
using Corvane::Data::Vector2Variable;
using Corvane::Events::GameEvent;

namespace {

/// Counts raises of an event, and records the value seen by the listener.
struct Counter {
  // Goes up by one for each notification, whether or not a value is read.
  int raises = 0;
  // Filled only when CountedEvent was given a read function; one entry for each raise, in order.
  std::vector<float> seen;
};

// Creates an event with one listener that updates counter. counter is captured by reference and
// has to outlive the last raise; read is copied and may be empty. It runs inside the notification,
// so it shows the value a listener would see at that moment.
GameEvent& CountedEvent(engine::Engine& engine, const std::string& name, Counter& counter,
                        std::function<float()> read = {}) {
  GameEvent& e = engine.assets().Create<GameEvent>(name);
  engine::GameObject& object = engine.world().CreateObject(name + "Listener");
  // Inactive until the pair has been added, because the listener registers with its events on
  // activation.
  object.SetActive(false);
  auto& listener = object.AddComponent<Corvane::Events::GameEventListener>();
  engine::Response response;
  response.Add(object, [&counter, read] {
    ++counter.raises;
    if (read) counter.seen.push_back(read());
  });
  listener.Listeners.emplace_back(&e, std::move(response));
  object.SetActive(true);
  return e;
}

TEST(IntVariable, ClampingTable) {
  struct Case {
    int min, max, start;
    // Chooses which of the two operations is applied to the asset; both are expected to raise
    // exactly once.
    enum { Assign, Add } op;
    int argument;
    int expected;
  };
  // The lower limit is tested before the upper one. With 5..1, assigning 3 is below 5 and gives 5,
  // while 9 isn't below 5 but is above 1 and gives 1. With 0..10 starting at 8, adding 5 makes 13,
  // which is cut to 10.
  const Case cases[] = {
      {0, 0, 0, Case::Assign, -5, -5},          // 0..0 means no limits
      {0, 0, 0, Case::Assign, 1000000, 1000000},
      {-5, 0, 0, Case::Assign, 3, 0},           // only one limit 0: still a range
      {0, 10, 8, Case::Add, 5, 10},
      {0, 10, 8, Case::Assign, -1, 0},
      {5, 1, 0, Case::Assign, 3, 5},            // min above max: the lower limit is tested first
      {5, 1, 0, Case::Assign, 9, 1},
      {0, 0, INT_MAX, Case::Add, 1, INT_MIN},   // 32-bit wrap-around, no undefined behaviour
  };
  for (const Case& c : cases) {
    engine::Engine engine;
    Counter counter;
    GameEvent& e = CountedEvent(engine, "onChanged", counter);
    // Fields are set directly, so the starting value is neither clamped nor announced; the single
    // raise expected below comes from the operation alone.
    IntVariable& v = engine.assets().Create<IntVariable>("v", [&](IntVariable& a) {
      a.minValue = c.min;
      a.maxValue = c.max;
      a.currentValue = c.start;
      a.eventToRaise = &e;
    });
    if (c.op == Case::Assign) {
      v.SetValue(c.argument);
    } else {
      v.Add(c.argument);
    }
    EXPECT_EQ(v.Value(), c.expected) << c.min << ".." << c.max << " from " << c.start << " with " << c.argument;
    EXPECT_EQ(counter.raises, 1);
  }
}

TEST(IntVariable, RaisesOnEveryAssignmentAndSetTakesTheOthersValue) {
  engine::Engine engine;
  Counter counter;
  IntVariable* v = nullptr;
  // Reads through v, which is still null here and gets its value from the Create call below, so
  // the event must not be raised before that.
  GameEvent& e = CountedEvent(engine, "onCurrencyChanged", counter, [&] { return float(v->Value()); });
  v = &engine.assets().Create<IntVariable>("currency", [&](IntVariable& a) {
    a.currentValue = 7;
    a.eventToRaise = &e;
    a.maxValue = 100;
  });
  v->SetValue(7);
  // Writing the value already stored raises as well, unlike BoolVariable.
  v->SetValue(7);
  IntVariable& other = engine.assets().Create<IntVariable>("other", [](IntVariable& a) { a.currentValue = 500; });
  // other holds 500, which is cut to this asset's limit of 100. The Add after it makes 100 + 500 =
  // 600 and is cut to 100 again, so listeners see 100 twice.
  v->Set(other);
  v->Add(other);
  EXPECT_EQ(counter.seen, (std::vector<float>{7, 7, 100, 100})) << "listeners read the stored value";
  IntVariable& silent = engine.assets().Create<IntVariable>("silent");
  silent.SetValue(3);  // no event: stores and raises nothing
  EXPECT_EQ(silent.Value(), 3);
}

TEST(FloatVariable, AddRaisesTwiceAndMaxValueAppliesFromTheNextAssignment) {
  engine::Engine engine;
  Counter counter;
  FloatVariable* heat = nullptr;
  GameEvent& e = CountedEvent(engine, "onHeatChanged", counter, [&] { return heat->Value(); });
  heat = &engine.assets().Create<FloatVariable>("heat", [&](FloatVariable& a) {
    a.maxValue = 100;
    a.currentValue = 90;
    a.eventToRaise = &e;
  });
  // 90 + 20 = 110 is cut to 100. One Add counts as two raises here, where IntVariable's Add counts
  // one.
  heat->Add(20.0f);
  EXPECT_EQ(heat->Value(), 100.0f);
  EXPECT_EQ(counter.raises, 2);

  heat->SetMaxValue(50.0f);
  EXPECT_EQ(heat->Value(), 100.0f) << "not re-clamped";
  EXPECT_EQ(counter.raises, 2) << "no event";
  EXPECT_EQ(heat->GetCurrentAndMax(), (std::pair<float, float>{100.0f, 50.0f}));
  // Assigning the value it already has is what brings the new limit into force: 100 is cut to 50.
  heat->SetValue(heat->Value());
  EXPECT_EQ(heat->Value(), 50.0f);

  // Keeps -3 because the field is set directly; heat applies its own lower limit of 0 when it
  // takes the value over.
  FloatVariable& source = engine.assets().Create<FloatVariable>("source", [](FloatVariable& a) { a.currentValue = -3; });
  heat->Set(source);
  EXPECT_EQ(heat->Value(), 0.0f);
  EXPECT_EQ(heat->MinValue(), 0.0f);
}

TEST(BoolVariable, RaisesOnlyOnChangeAndOnLoadWhenTrueOnStart) {
  engine::Engine engine;
  Counter whenTrue;
  Counter whenFalse;
  GameEvent& t = CountedEvent(engine, "onTrue", whenTrue);
  GameEvent& f = CountedEvent(engine, "onFalse", whenFalse);
  BoolVariable& flag = engine.assets().Create<BoolVariable>("flag", [&](BoolVariable& a) {
    a.eventWhenTrue = &t;
    a.eventWhenFalse = &f;
  });
  // The flag starts out false, so this is no change and neither event is raised.
  flag.SetValue(false);
  EXPECT_EQ(whenTrue.raises + whenFalse.raises, 0);
  flag.SetValue(true);
  flag.SetValue(true);
  EXPECT_EQ(whenTrue.raises, 1);
  // Goes from true to false through the same change rule, so it raises eventWhenFalse once and
  // leaves whenTrue at 1.
  flag.Toggle();
  EXPECT_EQ(whenFalse.raises, 1);
  EXPECT_FALSE(flag.Value());

  // Shares the event t with flag, so its raise on creation takes whenTrue from 1 to 2 without any
  // call to SetValue.
  engine.assets().Create<BoolVariable>("startsTrue", [&](BoolVariable& a) {
    a.eventWhenTrue = &t;
    a.trueOnStart = true;
  });
  EXPECT_EQ(whenTrue.raises, 2) << "raised when the asset is loaded";
}

TEST(Vector2Variable, RaisesOnEveryAssignment) {
  engine::Engine engine;
  Counter counter;
  GameEvent& e = CountedEvent(engine, "onMoved", counter);
  Vector2Variable& v = engine.assets().Create<Vector2Variable>("v", [&](Vector2Variable& a) { a.eventToRaise = &e; });
  v.SetValue({1, 2});
  // Identical to the value already stored, and still the second raise.
  v.SetValue({1, 2});
  EXPECT_EQ(counter.raises, 2);
  EXPECT_EQ(v.Value(), (engine::Vector2{1, 2}));
}

TEST(ValueAssets, BoundAsResponsesWithConstantAndObjectArguments) {
  engine::Engine engine;
  GameEvent& e = engine.assets().Create<GameEvent>("onMineralCollected");
  IntVariable& bounty = engine.assets().Create<IntVariable>("bounty");
  IntVariable& mineralValue = engine.assets().Create<IntVariable>("mineralValue", [](IntVariable& a) { a.currentValue = 25; });
  BoolVariable& sound = engine.assets().Create<BoolVariable>("sound");
  engine::GameObject& object = engine.world().CreateObject("wiring");
  object.SetActive(false);
  auto& listener = object.AddComponent<Corvane::Events::GameEventListener>();
  engine::Response response;
  // Add is overloaded for a number and for another IntVariable, so Select names the parameter type
  // to pick one; a bare member pointer would be ambiguous.
  response.Add(bounty, engine::Select<int>(&IntVariable::Add), 5);
  response.Add(bounty, engine::Select<IntVariable&>(&IntVariable::Add), mineralValue);
  response.Add(sound, &BoolVariable::Toggle);
  listener.Listeners.emplace_back(&e, std::move(response));
  object.SetActive(true);
  e.Raise();
  e.Raise();
  // Each raise adds 5 and then 25, so two raises make 2 * 30 = 60.
  EXPECT_EQ(bounty.Value(), 60);
  // Toggled once by each raise: false to true, then back to false.
  EXPECT_FALSE(sound.Value());
}

}  // namespace
