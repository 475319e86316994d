// Declared update order: a type's kUpdateOrder decides its turn in the Start,
// Update and LateUpdate walks before creation order does; equal orders keep
// creation order; a component added during a frame takes its place from the
// next frame on; destroyed ones leave no hole in the order.
#include "engine/core/Engine.h"
#include "engine/object/World.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr float kDt = 1.0f / 60.0f;
using Log = std::vector<std::string>;

template <int Order>
struct Ordered : engine::Component {
  static constexpr int kUpdateOrder = Order;
  Log* log = nullptr;
  std::string name;
  void Start() override { log->push_back("start " + name); }
  void Update() override { log->push_back(name); }
  void LateUpdate() override { log->push_back("late " + name); }
};
using Early = Ordered<-10>;
using Late = Ordered<10>;

template <class T>
T& Make(engine::Engine& engine, Log& log, std::string name) {
  T& component = engine.world().CreateObject(name).AddComponent<T>();
  component.log = &log;
  component.name = std::move(name);
  return component;
}

TEST(UpdateOrder, DeclaredOrderComesBeforeCreationOrderInEveryWalk) {
  engine::Engine engine;
  Log log;
  Make<Late>(engine, log, "late1");
  Make<Ordered<0>>(engine, log, "plain1");
  Make<Early>(engine, log, "early1");
  Make<Late>(engine, log, "late2");
  Make<Early>(engine, log, "early2");
  Make<Ordered<0>>(engine, log, "plain2");
  engine.Step(kDt);
  EXPECT_EQ(log, (Log{"start early1", "start early2", "start plain1", "start plain2", "start late1", "start late2",
                      "early1", "early2", "plain1", "plain2", "late1", "late2",
                      "late early1", "late early2", "late plain1", "late plain2", "late late1", "late late2"}));
  EXPECT_EQ(engine.world().Find("early1")->GetComponent<Early>()->UpdateOrder(), -10);
}

struct Spawner : engine::Component {
  Log* log = nullptr;
  std::string name;
  bool spawned = false;
  void Update() override {
    log->push_back("spawner");
    if (spawned) return;
    spawned = true;
    Make<Early>(engine(), *log, "newEarly");
  }
};

TEST(UpdateOrder, AComponentAddedDuringAFrameTakesItsPlaceFromTheNextFrame) {
  engine::Engine engine;
  Log log;
  Make<Early>(engine, log, "early");
  Make<Spawner>(engine, log, "spawner");
  Make<Late>(engine, log, "late");
  engine.Step(kDt);
  log.clear();
  engine.Step(kDt);  // the new one starts here, in its place
  EXPECT_EQ(log, (Log{"start newEarly", "early", "newEarly", "spawner", "late", "late early", "late newEarly",
                      "late late"}));
}

TEST(UpdateOrder, DestroyedComponentsLeaveTheOrderOfTheRestAlone) {
  engine::Engine engine;
  Log log;
  Make<Late>(engine, log, "late1");
  engine::GameObject& doomed = Make<Ordered<0>>(engine, log, "doomed").gameObject();
  Make<Ordered<0>>(engine, log, "plain");
  engine.Step(kDt);
  engine.world().Destroy(&doomed);
  engine.Step(kDt);
  Make<Early>(engine, log, "early");  // a sort after the flush left a gap
  Make<Ordered<0>>(engine, log, "plain2");
  log.clear();
  engine.Step(kDt);
  EXPECT_EQ(log, (Log{"start early", "start plain2", "early", "plain", "plain2", "late1", "late early", "late plain",
                      "late plain2", "late late1"}));
}

TEST(UpdateOrder, OnesAddedBeforeAFlushThatLeavesGapsStillTakeTheirPlace) {
  engine::Engine engine;
  Log log;
  engine::GameObject& first = Make<Ordered<0>>(engine, log, "first").gameObject();
  Make<Late>(engine, log, "late");
  engine::GameObject& second = Make<Ordered<0>>(engine, log, "second").gameObject();
  engine.Step(kDt);
  // Out of place, then gaps before and after them in the same frame: the flush
  // compacts the list before the next frame's start puts them in order.
  bool done = false;
  engine.AddFrameEndHook([&] {
    if (std::exchange(done, true)) return;
    Make<Early>(engine, log, "early");
    Make<Ordered<0>>(engine, log, "plain");
    engine.world().Destroy(&first);
    engine.world().Destroy(&second);
  });
  engine.Step(kDt);
  log.clear();
  engine.Step(kDt);
  EXPECT_EQ(log, (Log{"start early", "start plain", "early", "plain", "late", "late early", "late plain", "late late"}));
}

}  // namespace
