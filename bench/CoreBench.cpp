// Costs of the runtime core that every frame pays: raising an event, assigning a
// shared value, dispatching Update to many objects.
#include "engine/core/Engine.h"
#include "engine/object/World.h"
#include "src/core/GameEvent.h"
#include "src/core/GameEventListener.h"
#include "src/core/IntVariable.h"

#include <benchmark/benchmark.h>

namespace {

using Corvane::Events::GameEvent;
using Corvane::Events::GameEventListener;

// Measures event raises, shared value assignments and Update dispatch, each on a fresh engine
// built outside the timed loop. The event benchmarks share this helper, which fills the listener
// while its object is inactive and activates it last, so that the listener already has its event
// and response when it is enabled. The response only increments a counter, which keeps the
// listener's own work small beside the dispatch.
GameEventListener& AddCountingListener(engine::Engine& engine, GameEvent& e, int& counter) {
  engine::GameObject& object = engine.world().CreateObject("listener");
  object.SetActive(false);
  auto& listener = object.AddComponent<GameEventListener>();
  engine::Response response;
  response.Add(object, [&counter] { ++counter; });
  listener.Listeners.emplace_back(&e, std::move(response));
  object.SetActive(true);
  return listener;
}

void BM_RaiseWithTenListeners(benchmark::State& state) {
  engine::Engine engine;
  GameEvent& e = engine.assets().Create<GameEvent>("onEvent");
  int counter = 0;
  for (int i = 0; i < 10; ++i) AddCountingListener(engine, e, counter);
  for (auto _ : state) e.Raise();
  benchmark::DoNotOptimize(counter);
  // One item is one raise, not one listener call; each raise covers all ten listeners.
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaiseWithTenListeners);

void BM_IntVariableAssignmentWithListener(benchmark::State& state) {
  engine::Engine engine;
  GameEvent& e = engine.assets().Create<GameEvent>("onCurrencyChanged");
  int counter = 0;
  AddCountingListener(engine, e, counter);
  // The maximum lies well above 65,535, the largest value assigned in the loop.
  auto& currency = engine.assets().Create<Corvane::Data::IntVariable>("currency", [&](Corvane::Data::IntVariable& v) {
    v.eventToRaise = &e;
    v.maxValue = 1'000'000;
  });
  int value = 0;
  // The mask keeps the values within 0 to 65,535: after 65,535 comes 65,536 & 0xFFFF, which is 0.
  // Each assignment therefore differs from the one before.
  for (auto _ : state) currency.SetValue(++value & 0xFFFF);
  benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_IntVariableAssignmentWithListener);

struct Spinner : engine::Component {
  float angle = 0.0f;
  void Update() override { angle += time().deltaTime; }
};

void BM_UpdateDispatchThousandObjects(benchmark::State& state) {
  engine::Engine engine;
  for (int i = 0; i < 1000; ++i) engine.world().CreateObject("spinner").AddComponent<Spinner>();
  // An untimed first frame takes the one-time Start work out of the measurement.
  engine.Step(1.0f / 60.0f);  // Start
  for (auto _ : state) engine.Step(1.0f / 60.0f);
  // Counts a thousand items per frame, so the reported rate is per object.
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_UpdateDispatchThousandObjects);

}  // namespace
