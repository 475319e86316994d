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
#include <vector>

using Corvane::Events::EventResponsePair;
using Corvane::Events::GameEvent;
using Corvane::Events::GameEventListener;

namespace {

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
    object.SetActive(false);
    auto& listener = object.AddComponent<GameEventListener>();
    for (GameEvent* evt : events) {
      engine::Response response;
      response.Add(object, [this, name, extra] {
        calls.push_back(name);
        if (extra) extra();
      });
      listener.Listeners.emplace_back(evt, std::move(response));
    }
    object.SetActive(startEnabled);
    return listener;
  }
};

TEST_F(EventTest, ListenersAreNotifiedInReverseRegistrationOrder) {
  GameEvent& e = Event("onLaunchButtonPressed");
  Listener("first", {&e});
  Listener("second", {&e});
  Listener("third", {&e});
  e.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"third", "second", "first"}));
}

TEST_F(EventTest, SameEventInTwoPairsRegistersOnceAndRunsBoth) {
  GameEvent& e = Event("onBountyClaimed");
  GameEventListener& listener = Listener("twice", {&e, &e});
  EXPECT_EQ(e.EventListeners.size(), 1u);
  e.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"twice", "twice"}));
  listener.Listeners.emplace_back(nullptr, engine::Response{});  // a pair without an event
  listener.gameObject().SetActive(false);
  EXPECT_TRUE(e.EventListeners.empty());
}

TEST_F(EventTest, EmptyResponseStaysRegisteredAndRaisingWithoutListenersIsHarmless) {
  GameEvent& e = Event("onNothing");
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
    int actor;
    std::function<void(std::vector<GameEventListener*>&, GameEvent&)> act;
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
      {"a listener's object destroyed during the raise", 3,
       [](auto& l, GameEvent&) { l[2]->world().Destroy(&l[2]->gameObject()); }, {"l3", "l2", "l1", "l0"}},
  };
  for (const Case& c : cases) {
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
      response.Add(object, [&, i, name] {
        seen.push_back(name);
        if (i == c.actor) c.act(listeners, e);
      });
      listener.Listeners.emplace_back(&e, std::move(response));
      listeners.push_back(&listener);
      object.SetActive(true);
    }
    if (std::string(c.what).starts_with("a listener enabled")) listeners[0]->SetEnabled(false);
    e.Raise();
    EXPECT_EQ(seen, c.expected) << c.what;
    local.Step(0.01f);  // frees anything destroyed; ASan watches
  }
}

TEST_F(EventTest, NestedRaiseRunsToCompletionFirst) {
  GameEvent& outer = Event("onDiedToTrap");
  GameEvent& inner = Event("onStartExplosionAnimation");
  Listener("outer-first", {&outer});
  Listener("inner-a", {&inner});
  Listener("inner-b", {&inner});
  Listener("outer-last", {&outer}, [&inner] { inner.Raise(); });
  outer.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"outer-last", "inner-b", "inner-a", "outer-first"}));
}

TEST_F(EventTest, AListenerRaisingItsOwnEventAgainRecursesOnceGuarded) {
  GameEvent& e = Event("onValueChanged");
  int depth = 0;
  Listener("self", {&e}, [&] {
    if (++depth < 3) e.Raise();
  });
  e.Raise();
  EXPECT_EQ(calls.size(), 3u);
}

TEST_F(EventTest, DestroyedResponseTargetIsSkipped) {
  GameEvent& e = Event("onEvent");
  engine::GameObject& target = engine.world().CreateObject("target");
  engine::GameObject& holder = engine.world().CreateObject("holder");
  holder.SetActive(false);
  auto& listener = holder.AddComponent<GameEventListener>();
  engine::Response response;
  int hits = 0;
  response.Add(target, [&] { ++hits; });
  response.Add(target, &engine::GameObject::SetActive, false);
  listener.Listeners.emplace_back(&e, std::move(response));
  holder.SetActive(true);
  e.Raise();
  EXPECT_EQ(hits, 1);
  EXPECT_FALSE(target.ActiveSelf());
  engine.world().Destroy(&target);
  engine.Step(0.01f);
  e.Raise();
  EXPECT_EQ(hits, 1);
}

TEST_F(EventTest, TraceRecordsEveryRaiseWithFrameAndTime) {
  GameEvent& e = Event("onMissionStarted");
  std::vector<std::string> records;
  engine::trace::SetSink([&](const engine::TraceRecord& r) {
    if (r.kind == engine::TraceRecord::Kind::Event) {
      records.push_back(std::string(r.text) + "@" + std::to_string(r.frame));
    }
  });
  engine.Step(0.5f);
  e.Raise();
  engine::trace::SetSink({});
  e.Raise();
  EXPECT_EQ(records, (std::vector<std::string>{"onMissionStarted@1"}));
}

}  // namespace
