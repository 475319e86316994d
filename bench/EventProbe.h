#pragma once
// EventProbe: counts a benchmark's events. One listener on an object of its own
// ("BenchProbe"), each event answered by adding one to a counter the benchmark
// owns, so a raise costs what any listener's answer costs (no trace, no heap
// call). Made by the benchmark once the scenes it listens to are loaded: the
// object belongs to the world's current scene and lives as long as that scene.
//
//   bench_events::EventProbe probe(engine);
//   probe.Count("onMissionStarted", &started_);
//   probe.Start();  // the listener registers: counting begins

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "src/core/GameEventListener.h"
#include "src/core/Wiring.h"

#include <array>
#include <utility>

namespace bench_events {

/// What makes a mission frame take from the heap outside the mission systems: a
/// readout's new text (the text is drawn into a texture) and a sound started. A
/// frame that raised none of them is a quiet one.
inline constexpr std::array<const char*, 4> kNoticedMissionEvents = {
    "onDistanceTraveledChanged", "onMissionBountyChanged", "onGroundBlockDestroyed", "onMineralCollected"};

class EventProbe {
 public:
  explicit EventProbe(engine::Engine& engine)
      : assets_(engine.assets()), probe_(engine.world().CreateObject("BenchProbe")) {
    probe_.SetActive(false);
    listener_ = &probe_.AddComponent<Corvane::Events::GameEventListener>();
  }

  /// Adds one to *counter on every raise of the event of that name (made when
  /// nothing has made it yet). *counter must outlive the probe's object.
  void Count(const char* event, int* counter) {
    engine::Response response;
    response.Add(probe_, [counter] { ++*counter; }, "BenchProbe.Count");
    Corvane::Bind(*listener_, Corvane::EventNamed(assets_, event), std::move(response));
  }

  /// Wakes the probe's object: its listener registers with every event counted.
  void Start() { probe_.SetActive(true); }

 private:
  engine::AssetRegistry& assets_;
  engine::GameObject& probe_;
  Corvane::Events::GameEventListener* listener_ = nullptr;
};

}  // namespace bench_events
