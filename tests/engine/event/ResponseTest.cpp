// Response calls check their target just before each call: a destroyed target and
// a target marked for destruction are both skipped, whatever kind of object it is.
#include "engine/asset/Asset.h"
#include "engine/core/Engine.h"
#include "engine/event/Response.h"
#include "engine/object/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

struct Counter : engine::Component {
  int hits = 0;
  void Hit() { ++hits; }
};

struct Tally : engine::Asset {
  int hits = 0;
  void Hit() { ++hits; }
};

TEST(Response, ACallOnAMarkedTargetIsSkipped) {
  // Each case marks (or not) something around a Counter on "box" (under "crate")
  // and says whether a call on the counter, and one on box itself, still runs.
  struct Case {
    const char* what;
    std::function<void(engine::World&, engine::GameObject& crate, engine::GameObject& box, Counter&)> mark;
    bool componentAnswers;
    bool objectAnswers;
  };
  const std::vector<Case> cases = {
      {"nothing marked", [](auto&, auto&, auto&, auto&) {}, true, true},
      {"the component alone: its object still answers",
       [](engine::World& w, auto&, auto&, Counter& c) { w.Destroy(&c); }, false, true},
      {"the object", [](engine::World& w, auto&, engine::GameObject& box, auto&) { w.Destroy(&box); }, false,
       false},
      {"a parent of the object", [](engine::World& w, engine::GameObject& crate, auto&, auto&) { w.Destroy(&crate); },
       false, false},
      {"destroyed later, not yet due",
       [](engine::World& w, auto&, engine::GameObject& box, auto&) { w.Destroy(&box, 5.0f); }, true, true},
  };
  for (const Case& c : cases) {
    engine::Engine engine;
    engine::GameObject& crate = engine.world().CreateObject("crate");
    engine::GameObject& box = engine.world().CreateObject("box", &crate);
    Counter& counter = box.AddComponent<Counter>();
    int objectCalls = 0;
    engine::Response response;
    response.Add(counter, &Counter::Hit);
    response.Add(box, [&] { ++objectCalls; });

    c.mark(engine.world(), crate, box, counter);
    EXPECT_EQ(response.Calls()[0].Invoke(), c.componentAnswers) << c.what;
    EXPECT_EQ(response.Calls()[1].Invoke(), c.objectAnswers) << c.what;
    EXPECT_EQ(counter.hits, c.componentAnswers ? 1 : 0) << c.what;
    EXPECT_EQ(objectCalls, c.objectAnswers ? 1 : 0) << c.what;
    engine.Step(0.01f);
    response.Invoke();  // freed targets are skipped too; ASan watches
  }
}

TEST(Response, ACallMayDestroyTheTargetOfALaterOne) {
  engine::Engine engine;
  engine::GameObject& door = engine.world().CreateObject("door");
  Counter& counter = door.AddComponent<Counter>();
  Tally& tally = engine.assets().Create<Tally>("tally");
  engine::Response response;
  response.Add(counter, &Counter::Hit);
  response.Add(door, [&] { engine.world().Destroy(&door); });
  response.Add(counter, &Counter::Hit);
  response.Add(door, &engine::GameObject::SetActive, false);
  response.Add(tally, &Tally::Hit);  // data assets are never marked
  response.Invoke();
  EXPECT_EQ(counter.hits, 1);
  EXPECT_TRUE(door.ActiveSelf());
  EXPECT_EQ(tally.hits, 1);
  engine.Step(0.01f);
  response.Invoke();
  EXPECT_EQ(tally.hits, 2);
}

}  // namespace
