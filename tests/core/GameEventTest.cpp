// Event channels: notification order, re-entrant raises and listeners that come
// and go while a raise walks the list.
#include "engine/core/Engine.h"
#include "engine/log/Trace.h"
#include "engine/object/World.h"
#include "src/core/GameEvent.h"
#include "src/core/GameEventListener.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using Corvane::Events::EventResponsePair;
using Corvane::Events::GameEvent;
using Corvane::Events::GameEventListener;

namespace {

// Checks how a GameEvent walks its listeners when raised, including when responses change the
// list, destroy objects or raise again. The fixture's Listener builds an object with a
// GameEventListener whose responses append a name to the shared calls log, so most tests raise an
// event and compare that log with the expected order. Destruction takes two stages that the tests
// tell apart: Destroy marks an object at once, and the next engine Step frees it and takes its
// listener off the event. Pairs are added while the object is inactive, because a listener
// registers with the events it finds when it becomes enabled.
class EventTest : public ::testing::Test {
 protected:
  engine::Engine engine;
  std::vector<std::string> calls;

  GameEvent& Event(const std::string& name) { return engine.assets().Create<GameEvent>(name); }

  /// A listener on its own object whose pairs are (event, a call that logs
  /// "name" and then runs extra).
  GameEventListener& Listener(const std::string& name, std::vector<GameEvent*> events,
                              std::function<void()> extra = {}, bool startEnabled = true) {
    engine::GameObject& object = engine.world().CreateObject(name);
    // Inactive while the pairs are filled in; activated from the start, the listener would be
    // enabled with an empty pair list and register with nothing.
    object.SetActive(false);
    auto& listener = object.AddComponent<GameEventListener>();
    for (GameEvent* evt : events) {
      engine::Response response;
      // name and extra are captured by value because the call runs long after this function has
      // returned; calls is reached through the fixture.
      response.Add(object, [this, name, extra] {
        calls.push_back(name);
        // An empty std::function throws when called, so the default extra has to be tested first.
        if (extra) extra();
      });
      listener.Listeners.emplace_back(evt, std::move(response));
    }
    // With startEnabled true this is the moment the listener registers, so the order of Listener
    // calls in a test is the registration order.
    object.SetActive(startEnabled);
    return listener;
  }
};

TEST_F(EventTest, ListenersAreNotifiedInReverseRegistrationOrder) {
  GameEvent& e = Event("onLaunchButtonPressed");
  Listener("first", {&e});
  Listener("second", {&e});
  Listener("third", {&e});
  // The walk runs from the last entry to the first, which is what lets an entry drop out during
  // its own response without shifting those still to come.
  e.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"third", "second", "first"}));
}

TEST_F(EventTest, SameEventInTwoPairsRegistersOnceAndRunsBoth) {
  GameEvent& e = Event("onBountyClaimed");
  GameEventListener& listener = Listener("twice", {&e, &e});
  // Registration is per listener, not per pair: two pairs with the same event give one entry, and
  // one raise then runs both pairs.
  EXPECT_EQ(e.EventListeners.size(), 1u);
  e.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"twice", "twice"}));
  // Added after registration, so the null event is met when the listener unregisters on
  // deactivation, and must be passed over there.
  listener.Listeners.emplace_back(nullptr, engine::Response{});  // a pair without an event
  listener.gameObject().SetActive(false);
  EXPECT_TRUE(e.EventListeners.empty());
}

TEST_F(EventTest, EmptyResponseStaysRegisteredAndRaisingWithoutListenersIsHarmless) {
  GameEvent& e = Event("onNothing");
  // Raised with an empty list first, then again below with a listener whose response holds no
  // calls.
  e.Raise();
  engine::GameObject& object = engine.world().CreateObject("silent");
  object.SetActive(false);
  object.AddComponent<GameEventListener>().Listeners.emplace_back(&e, engine::Response{});
  object.SetActive(true);
  e.Raise();
  EXPECT_TRUE(e.IsRegistered(*object.GetComponent<GameEventListener>()));
}

TEST_F(EventTest, ReenabledListenerMovesToTheFront) {
  GameEvent& e = Event("onDrillResetToHangar");
  GameEventListener& a = Listener("a", {&e});
  Listener("b", {&e});
  // Disabling takes a off the list and enabling appends it again, so the order goes from a, b to
  // b, a, and the reversed walk reaches a first.
  a.SetEnabled(false);
  e.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
  calls.clear();
  a.SetEnabled(true);
  e.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

TEST_F(EventTest, ListenersChangingDuringARaise) {
  // Each case: four listeners l0..l3 (l3 registered last, notified first); the
  // response of one of them does something to the list.
  struct Case {
    const char* what;
    // Index of the listener whose response runs act; the other three just log their names.
    int actor;
    // Receives the four listeners by index and the event being raised, so a case can change the
    // list or raise again.
    std::function<void(std::vector<GameEventListener*>&, GameEvent&)> act;
    // Names in the order they should be logged during the one outer raise, nested raises included.
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"last-registered unregisters itself", 3,
       [](auto& l, GameEvent&) { l[3]->SetEnabled(false); }, {"l3", "l2", "l1", "l0"}},
      {"one in the middle unregisters itself", 2,
       [](auto& l, GameEvent&) { l[2]->SetEnabled(false); }, {"l3", "l2", "l1", "l0"}},
      {"one unregisters a listener not yet notified", 3,
       [](auto& l, GameEvent&) { l[1]->SetEnabled(false); }, {"l3", "l2", "l0"}},
      {"one unregisters a listener already notified", 1,
       [](auto& l, GameEvent&) { l[3]->SetEnabled(false); }, {"l3", "l2", "l1", "l0"}},
      {"one unregisters everybody", 2,
       [](auto& l, GameEvent&) {
         for (auto* x : l) x->SetEnabled(false);
       },
       {"l3", "l2"}},
      {"a listener enabled during the raise waits for the next one", 3,
       [](auto& l, GameEvent&) { l[0]->SetEnabled(true); }, {"l3", "l2", "l1"}},
      {"a listener destroys its own object in its response", 3,
       [](auto& l, GameEvent&) { l[3]->world().Destroy(&l[3]->gameObject()); }, {"l3", "l2", "l1", "l0"}},
      {"a listener destroys itself (the component) in its response", 2,
       [](auto& l, GameEvent&) { l[2]->world().Destroy(l[2]); }, {"l3", "l2", "l1", "l0"}},
      {"a listener's object destroyed by an earlier listener answers no more", 3,
       [](auto& l, GameEvent&) { l[2]->world().Destroy(&l[2]->gameObject()); }, {"l3", "l1", "l0"}},
      {"a listener component destroyed by an earlier listener answers no more", 3,
       [](auto& l, GameEvent&) { l[1]->world().Destroy(l[1]); }, {"l3", "l2", "l0"}},
      {"a listener destroyed after its turn changes nothing", 1,
       [](auto& l, GameEvent&) { l[3]->world().Destroy(&l[3]->gameObject()); }, {"l3", "l2", "l1", "l0"}},
      {"a listener destroys itself and raises again: the nested raise skips it", 3,
       [raised = false](auto& l, GameEvent& e) mutable {
         // l3 is marked but still registered when the nested raise starts. The nested walk logs
         // l2, l1, l0, then the outer walk resumes below l3 and logs the same three, which gives
         // seven entries in all.
         l[3]->world().Destroy(&l[3]->gameObject());
         // Without the flag, a walk that wrongly called l3 again would recurse without end instead
         // of failing the comparison.
         if (!std::exchange(raised, true)) e.Raise();  // once, should l3 be called again
       },
       {"l3", "l2", "l1", "l0", "l2", "l1", "l0"}},
      {"a listener destroys the parent of the next one", 3,
       [](auto& l, GameEvent&) {
         // l2's object hangs under l0's: destroying l0's object marks both.
         l[2]->gameObject().transform().SetParent(&l[0]->gameObject().transform());
         // Marking reaches children too, so l2 is skipped on its turn although it was not
         // destroyed directly. l1 hangs elsewhere and still answers, leaving l3, l1.
         l[0]->world().Destroy(&l[0]->gameObject());
       },
       {"l3", "l1"}},
  };
  for (const Case& c : cases) {
    // A new engine for each case, so destroyed objects and leftover registrations can't affect the
    // next one.
    engine::Engine local;
    std::vector<std::string> seen;
    GameEvent& e = local.assets().Create<GameEvent>("onEvent");
    std::vector<GameEventListener*> listeners;
    for (int i = 0; i < 4; ++i) {
      engine::GameObject& object = local.world().CreateObject("l" + std::to_string(i));
      object.SetActive(false);
      auto& listener = object.AddComponent<GameEventListener>();
      engine::Response response;
      const std::string name = object.Name();
      // i and name are copies because both change or end with each pass of the loop; seen,
      // listeners, e and c outlive the raise and are captured by reference.
      response.Add(object, [&, i, name] {
        seen.push_back(name);
        // The name is logged before the action, so a listener that disables or destroys itself
        // still shows up once in seen.
        if (i == c.actor) c.act(listeners, e);
      });
      listener.Listeners.emplace_back(&e, std::move(response));
      listeners.push_back(&listener);
      // Activated one by one, which registers l0 first and l3 last.
      object.SetActive(true);
    }
    // This case needs l0 off the list before the raise. When l3 enables it, it is appended behind
    // the walk's position and so is not reached in this raise.
    if (std::string(c.what).starts_with("a listener enabled")) listeners[0]->SetEnabled(false);
    e.Raise();
    EXPECT_EQ(seen, c.expected) << c.what;
    // Must come after the raise and before the check below, since destroyed listeners leave the
    // list during this step.
    local.Step(0.01f);  // frees anything destroyed; ASan watches
    // The flush unregistered whatever was destroyed: no entry is left stale.
    for (const auto& entry : e.EventListeners) EXPECT_NE(entry.Get(), nullptr) << c.what;
  }
}

TEST_F(EventTest, AMarkedListenerAnswersNothingUntilItIsFreed) {
  // Marked before the raise, in the same frame: still registered (it unregisters in
  // its OnDisable at the flush) but skipped, whether it, its component or a parent
  // was destroyed.
  GameEvent& e = Event("onDrillDestroyed");
  Listener("alive", {&e});
  GameEventListener& wholeObject = Listener("object", {&e});
  GameEventListener& component = Listener("component", {&e});
  GameEventListener& child = Listener("child", {&e});
  engine::GameObject& parent = engine.world().CreateObject("parent");
  child.gameObject().transform().SetParent(&parent.transform());

  // Three ways of marking a listener: through its own object, through the component alone, and
  // through a parent. Their entries stay on the list, so the raise has to test each one for the
  // mark.
  engine.world().Destroy(&wholeObject.gameObject());
  engine.world().Destroy(&component);
  engine.world().Destroy(&parent);
  e.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"alive"}));
  EXPECT_TRUE(e.IsRegistered(component)) << "unregistering waits for the flush";

  // Frees the three marked listeners. From here on the references wholeObject, component, child
  // and parent must not be used.
  engine.Step(0.01f);
  calls.clear();
  e.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"alive"}));
  // The log alone would look the same with skipped entries; the size shows that they were really
  // removed.
  EXPECT_EQ(e.EventListeners.size(), 1u);
}

TEST_F(EventTest, AnObjectDestroyedInsideItsOwnResponse) {
  // "self" answers e with two pairs. The first pair's response destroys self's
  // object halfway: its later call on self is skipped, its call on another object
  // still runs, the second pair does not run, and the walk goes on below self.
  GameEvent& e = Event("onDiedToTrap");
  Listener("below", {&e});
  engine::GameObject& other = engine.world().CreateObject("other");
  engine::GameObject& self = engine.world().CreateObject("self");
  // Inactive until both pairs are in place, for the same reason as in Listener.
  self.SetActive(false);
  auto& listener = self.AddComponent<GameEventListener>();
  engine::Response first;
  first.Add(self, [&] {
    calls.push_back("self: destroys itself");
    engine.world().Destroy(&self);
  });
  first.Add(self, [&] { calls.push_back("self: after the destroy"); });
  // Would leave self inactive if it ran, which is what the ActiveSelf check below detects.
  first.Add(self, &engine::GameObject::SetActive, false);
  // Skipping is decided per call by its target, so a call on a live object still runs after self
  // has been marked.
  first.Add(other, [&] { calls.push_back("other"); });
  engine::Response second;
  // Its target is alive too, yet it must not run: between pairs it is the listener's own state
  // that counts, and that is marked by now.
  second.Add(other, [&] { calls.push_back("second pair"); });
  listener.Listeners.emplace_back(&e, std::move(first));
  listener.Listeners.emplace_back(&e, std::move(second));
  self.SetActive(true);

  e.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"self: destroys itself", "other", "below"}));
  // self may still be read here because no Step has run since it was marked.
  EXPECT_TRUE(self.ActiveSelf()) << "SetActive on the marked target was skipped";
  calls.clear();
  e.Raise();  // same frame: self is marked, not yet freed
  EXPECT_EQ(calls, (std::vector<std::string>{"below"}));
  engine.Step(0.01f);  // frees self while nothing refers to it any more; ASan watches
  calls.clear();
  e.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"below"}));
}

TEST_F(EventTest, NestedRaiseRunsToCompletionFirst) {
  GameEvent& outer = Event("onDiedToTrap");
  GameEvent& inner = Event("onStartExplosionAnimation");
  Listener("outer-first", {&outer});
  Listener("inner-a", {&inner});
  Listener("inner-b", {&inner});
  // Registered last, so it is notified first and raises inner in the middle of the outer walk.
  // Both inner listeners finish before outer-first gets its turn.
  Listener("outer-last", {&outer}, [&inner] { inner.Raise(); });
  outer.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"outer-last", "inner-b", "inner-a", "outer-first"}));
}

TEST_F(EventTest, AListenerRaisingItsOwnEventAgainRecursesOnceGuarded) {
  GameEvent& e = Event("onValueChanged");
  int depth = 0;
  Listener("self", {&e}, [&] {
    // The log is written before this runs. The first raise makes depth 1 and raises again, the
    // second makes it 2 and raises again, the third makes it 3 and stops, so three calls are
    // logged.
    if (++depth < 3) e.Raise();
  });
  e.Raise();
  EXPECT_EQ(calls.size(), 3u);
}

TEST_F(EventTest, DestroyedResponseTargetIsSkipped) {
  GameEvent& e = Event("onEvent");
  engine::GameObject& target = engine.world().CreateObject("target");
  // The listener sits on an object other than the target, so destroying the target leaves the
  // listener registered.
  engine::GameObject& holder = engine.world().CreateObject("holder");
  holder.SetActive(false);
  auto& listener = holder.AddComponent<GameEventListener>();
  engine::Response response;
  int hits = 0;
  response.Add(target, [&] { ++hits; });
  response.Add(target, &engine::GameObject::SetActive, false);
  listener.Listeners.emplace_back(&e, std::move(response));
  holder.SetActive(true);
  // Both calls run while the target is alive: hits becomes 1 and the target is switched off.
  e.Raise();
  EXPECT_EQ(hits, 1);
  EXPECT_FALSE(target.ActiveSelf());
  engine.world().Destroy(&target);
  engine.Step(0.01f);
  // The response still holds two calls bound to the freed target; both must be passed over, so
  // hits stays at 1.
  e.Raise();
  EXPECT_EQ(hits, 1);
}

TEST_F(EventTest, TraceRecordsEveryRaiseWithFrameAndTime) {
  GameEvent& e = Event("onMissionStarted");
  std::vector<std::string> records;
  // The sink is global to the trace and refers to the local records, so it has to be removed
  // before this test ends.
  engine::trace::SetSink([&](const engine::TraceRecord& r) {
    // Other kinds of trace record may arrive as well; filtering keeps the comparison to event
    // raises.
    if (r.kind == engine::TraceRecord::Kind::Event) {
      records.push_back(std::string(r.text) + "@" + std::to_string(r.frame));
    }
  });
  engine.Step(0.5f);
  e.Raise();
  // An empty sink stops the recording, so the raise after it leaves no second entry. The one
  // recorded raise came after a single Step, hence frame 1.
  engine::trace::SetSink({});
  e.Raise();
  EXPECT_EQ(records, (std::vector<std::string>{"onMissionStarted@1"}));
}

}  // namespace
