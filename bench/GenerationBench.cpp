// Cost of generating one level section: the whole chain (section template, the
// automaton, 12 × 6 ground, traps, minerals, effect zones) with the older section
// still alive beside it, as in play; the same section's Box2D work alone on a bare
// b2World (the floor the chain is measured against); and the automaton on its own.
// Besides the time, every benchmark reports the heap allocations per section,
// counted by the replacement of the global operator new below (it counts every
// allocation of this program, so the counters are read only around the measured
// calls).
#include "bench/BareBox2D.h"
#include "engine/core/Engine.h"
#include "engine/object/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "src/core/GameEventListener.h"
#include "src/core/Records.h"
#include "src/generation/CellularAutomataGenerator.h"
#include "src/generation/CellularAutomataInitializer.h"
#include "src/generation/GroundGenerationRules.h"
#include "content/generation/LevelGenerationRig.h"
#include "src/generation/LevelSection.h"
#include "src/generation/LevelSectionManager.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <new>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace {
std::atomic<std::uint64_t> allocations{0};

void* Allocate(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  const std::size_t a = static_cast<std::size_t>(alignment);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

using Clock = std::chrono::steady_clock;

Corvane::LevelGenerationRigOptions StillSections() {
  Corvane::LevelGenerationRigOptions options;
  options.moveSections = false;
  return options;
}

engine::EngineOptions Seeded() {
  engine::EngineOptions options;
  options.seed = 12345;
  options.deterministicClockSeeds = true;
  return options;
}

// Times the sections of one benchmark: Start and Stop around each measured call
// (the manual time of the iteration and its heap allocations), Report at the end
// (median_us and allocs_per_section; returns the median).
class SectionTimes {
 public:
  /// Keeps up to samples times for the median.
  explicit SectionTimes(std::size_t samples = 1 << 16) { micros_.reserve(samples); }
  void Start() {
    allocsBefore_ = allocations.load(std::memory_order_relaxed);
    start_ = Clock::now();
  }
  void Stop(benchmark::State& state) {
    const auto stop = Clock::now();
    allocs_ += allocations.load(std::memory_order_relaxed) - allocsBefore_;
    ++sections_;
    const double seconds = std::chrono::duration<double>(stop - start_).count();
    state.SetIterationTime(seconds);
    if (micros_.size() < micros_.capacity()) micros_.push_back(seconds * 1e6);
  }
  /// The allocation counter when the running section started.
  std::uint64_t AllocsBefore() const { return allocsBefore_; }
  std::int64_t Sections() const { return sections_; }
  double Report(benchmark::State& state) {
    if (micros_.empty()) return 0.0;
    const auto middle = micros_.begin() + static_cast<std::ptrdiff_t>(micros_.size() / 2);
    std::nth_element(micros_.begin(), middle, micros_.end());
    state.counters["median_us"] = *middle;
    state.counters["allocs_per_section"] = static_cast<double>(allocs_) / static_cast<double>(sections_);
    return *middle;
  }

 private:
  std::vector<double> micros_;
  Clock::time_point start_;
  std::uint64_t allocsBefore_ = 0;
  std::uint64_t allocs_ = 0;
  std::int64_t sections_ = 0;
};

// presynced (range 0) and dense (range 1), every combination.
void ChainArguments(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgNames({"presynced", "dense"})->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1});
  benchmark->UseManualTime()->Unit(benchmark::kMicrosecond);
}

// The chain as the benchmarks run it: the rig with still sections (range(1) = 1:
// ground rules that fill most cells; the rig's own rules leave caves of about 16
// blocks), started, and a first section generated and risen to the threshold.
struct ChainSetup {
  engine::Engine engine{Seeded()};
  Corvane::LevelGenerationRig rig{engine, StillSections()};

  explicit ChainSetup(bool dense) {
    if (dense) rig.groundRules->Init(345678, 2);  // dense ground: about 60 of 72 cells
    rig.Start();
  }

  // Raises section so that its lowest row is at the threshold (y = -13), as when
  // the stream asks for the next one.
  static void RiseToThreshold(Corvane::LevelSection& section) {
    const float drop = section.transform().Position().y - section.YCoordinate();
    section.transform().SetPosition({-2.5f, Corvane::LevelSectionManager::NewSectionYThreshold + drop, 0.0f});
  }
  Corvane::LevelSection& FirstSection() {
    Corvane::LevelSection& section = *rig.GenerateSection();
    RiseToThreshold(section);
    engine.Step(1.0f / 60.0f);
    return section;
  }
  // After a section (not timed): the older one is removed, its objects go back to
  // their holders, and the newest rises in its place.
  void Retire(Corvane::LevelSection& newest) {
    rig.manager->RemoveSection();
    RiseToThreshold(newest);
    engine.Step(0.02f);  // objects back under their holders, the old section destroyed
  }
};

// The floor: the Box2D work of a section alone, on a bare b2World. The chain of
// each section is recorded once (the colliders it registers, where, and its
// queries with how many of the section's colliders existed when each ran), then
// replayed: the same static bodies with one sensor fixture each, the older
// section's bodies moved to where it rose (at the first query, or before the
// timing when presynced, as the chain syncs them), the same AABB queries with the
// exact overlap test on the candidates of the asked layers. The ratio of the
// chain's median to this one is the chain's overhead over Box2D.
struct RecordedSection {
  struct Made {
    engine::ColliderShape2D shape;
    int layer = 0;
  };
  struct Query {
    engine::PhysicsQuery2D query;
    std::size_t madeBefore = 0;  // the section's colliders registered before it ran
  };
  std::vector<Made> made;                      // registration order
  std::vector<engine::ColliderShape2D> risen;  // the same colliders once the section rose
  std::vector<Query> queries;
};

// The colliders of a section's objects, in registration order.
std::vector<engine::Collider2D*> CollidersOf(Corvane::LevelSection& section) {
  std::vector<engine::Collider2D*> colliders = section.gameObject().GetComponentsInChildren<engine::Collider2D>();
  std::sort(colliders.begin(), colliders.end(),
            [](const auto* a, const auto* b) { return a->RegistrationOrder() < b->RegistrationOrder(); });
  return colliders;
}

// Records sections + 1 sections (the first is the one the chain starts beside);
// empty with error set when a chain registered colliders outside its section.
std::vector<RecordedSection> RecordSections(bool dense, int sections, std::string& error) {
  ChainSetup setup(dense);
  engine::Physics2D& physics = setup.rig.physics;
  std::vector<RecordedSection> recorded;
  std::size_t base = physics.ColliderCount();
  const auto record = [&](const std::function<Corvane::LevelSection&()>& generate) -> Corvane::LevelSection& {
    RecordedSection& out = recorded.emplace_back();
    physics.SetQueryObserver([&](const engine::PhysicsQuery2D& query) {
      out.queries.push_back({query, physics.ColliderCount() - base});
    });
    Corvane::LevelSection& section = generate();
    physics.SetQueryObserver({});
    const std::vector<engine::Collider2D*> colliders = CollidersOf(section);
    for (const engine::Collider2D* collider : colliders) {
      out.made.push_back({collider->WorldShape(), collider->gameObject().Layer()});
    }
    if (physics.ColliderCount() - base != colliders.size()) error = "a chain registered colliders outside its section";
    return section;
  };
  const auto noteRisen = [&](Corvane::LevelSection& section) {
    for (const engine::Collider2D* collider : CollidersOf(section)) recorded.back().risen.push_back(collider->WorldShape());
    base = physics.ColliderCount();
  };
  const auto generate = [&]() -> Corvane::LevelSection& { return *setup.rig.GenerateSection(); };
  Corvane::LevelSection& first = record(generate);  // as FirstSection does, noting where it was made
  ChainSetup::RiseToThreshold(first);
  setup.engine.Step(1.0f / 60.0f);
  noteRisen(first);
  for (int i = 0; i < sections; ++i) {
    Corvane::LevelSection& section = record(generate);
    setup.Retire(section);
    noteRisen(section);
  }
  if (!error.empty()) recorded.clear();
  return recorded;
}

using bench_box2d::BareBox2D;

// One section's Box2D work: its bodies made and its queries run in the recorded
// order, the older section's bodies moved at the first query unless already
// moved. Returns how many colliders the queries found.
[[gnu::noinline]] int ReplaySection(BareBox2D& box2d, const RecordedSection& previous, const RecordedSection& section,
                                    bool olderMoved, std::span<b2Body* const> older, std::vector<b2Body*>& newer) {
  int found = 0;
  std::size_t made = 0;
  for (const RecordedSection::Query& q : section.queries) {
    for (; made < q.madeBefore; ++made) newer.push_back(box2d.Make(section.made[made].shape, section.made[made].layer));
    if (!olderMoved) {
      BareBox2D::Move(older, previous.risen);
      olderMoved = true;
    }
    found += box2d.Query(q.query);
  }
  for (; made < section.made.size(); ++made) newer.push_back(box2d.Make(section.made[made].shape, section.made[made].layer));
  return found;
}

// Floor medians by (presynced, dense), for the chain's ratio.
std::map<std::pair<bool, bool>, double>& FloorMedians() {
  static std::map<std::pair<bool, bool>, double> medians;
  return medians;
}

constexpr int kRecordedSections = 256;

void BM_GenerationChainBox2DFloor(benchmark::State& state) {
  const bool presynced = state.range(0) == 1;
  const bool dense = state.range(1) == 1;
  std::string error;
  const std::vector<RecordedSection> sections = RecordSections(dense, kRecordedSections, error);
  if (sections.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (const RecordedSection& section : sections) {
    for (const RecordedSection::Query& q : section.queries) {
      if (q.query.kind != engine::PhysicsQuery2D::Kind::Box && q.query.kind != engine::PhysicsQuery2D::Kind::Circle) {
        state.SkipWithError("the chain made a query the floor does not replay");
        return;
      }
    }
  }
  BareBox2D box2d;
  std::vector<b2Body*> older;
  std::vector<b2Body*> newer;
  std::size_t next = sections.size();  // start over at once
  SectionTimes times;
  int found = 0;
  for (auto _ : state) {
    if (next == sections.size()) {  // start over beside the first section (not timed)
      box2d.Destroy(older);
      for (const RecordedSection::Made& made : sections[0].made) older.push_back(box2d.Make(made.shape, made.layer));
      box2d.StepFrame();
      next = 1;
    }
    const RecordedSection& previous = sections[next - 1];
    const RecordedSection& section = sections[next++];
    if (presynced) BareBox2D::Move(older, previous.risen);
    times.Start();
    found += ReplaySection(box2d, previous, section, presynced, older, newer);
    times.Stop(state);

    box2d.Destroy(older);  // the older section removed, then the frame's zero step
    box2d.StepFrame();
    older.swap(newer);
  }
  benchmark::DoNotOptimize(found);
  FloorMedians()[{presynced, dense}] = times.Report(state);
}
BENCHMARK(BM_GenerationChainBox2DFloor)->Apply(ChainArguments);

// One whole chain per iteration, beside the older section (ChainSetup::Retire
// after each). With range(0) = 1 the physics mirror is brought up to date before
// the chain (the drill's queries earlier in the frame usually pay for it); with 0
// the chain's first query pays for syncing the older section's moved colliders.
// range(1) = 1: dense ground. When the floor above ran for the same arguments,
// floor_us is its median and vs_floor this median over it.
void BM_GenerationChain(benchmark::State& state) {
  const bool presynced = state.range(0) == 1;
  const bool dense = state.range(1) == 1;
  ChainSetup setup(dense);
  engine::Engine& engine = setup.engine;
  Corvane::LevelGenerationRig& rig = setup.rig;
  // Allocations per phase: a probe listener notes the counter at every event of
  // the chain (it is notified before the next phase runs).
  const std::vector<Corvane::Events::GameEvent*> chain{
      rig.onNewLevelSectionInitialized, rig.onCellularAutomataInitialized, rig.onCellularAutomataFinishedGeneration,
      rig.onGroundGenerated,           rig.onTrapsGenerated,              rig.onMineralsGenerated,
      rig.onEffectZonesGenerated};
  std::vector<std::uint64_t> marks(chain.size());
  std::vector<std::uint64_t> perPhase(chain.size());
  engine::GameObject& probe = engine.world().CreateObject("AllocationProbe");
  probe.SetActive(false);
  auto& listener = probe.AddComponent<Corvane::Events::GameEventListener>();
  for (std::size_t i = 0; i < chain.size(); ++i) {
    engine::Response note;
    note.Add(probe, [&marks, i] { marks[i] = allocations.load(std::memory_order_relaxed); });
    listener.Listeners.emplace_back(chain[i], std::move(note));
  }
  probe.SetActive(true);

  setup.FirstSection();
  double objects = 0;

  SectionTimes times;
  for (auto _ : state) {
    if (presynced) rig.physics.SyncTransforms();
    times.Start();
    Corvane::LevelSection* section = rig.GenerateSection();
    times.Stop(state);
    for (std::size_t i = 0; i < chain.size(); ++i) {
      perPhase[i] += marks[i] - (i == 0 ? times.AllocsBefore() : marks[i - 1]);
    }
    objects += static_cast<double>(section->gameObject().ChildCount() - 1);
    setup.Retire(*section);
  }
  const double median = times.Report(state);
  if (const auto floor = FloorMedians().find({presynced, dense}); floor != FloorMedians().end() && floor->second > 0) {
    state.counters["floor_us"] = floor->second;
    state.counters["vs_floor"] = median / floor->second;
  }
  const double n = static_cast<double>(std::max<std::int64_t>(times.Sections(), 1));
  state.counters["objects_per_section"] = objects / n;
  const char* phases[] = {"allocs_section", "allocs_init", "allocs_automaton", "allocs_ground",
                          "allocs_traps",   "allocs_minerals", "allocs_zones"};
  for (std::size_t i = 0; i < chain.size(); ++i) state.counters[phases[i]] = static_cast<double>(perPhase[i]) / n;
}
BENCHMARK(BM_GenerationChain)->Apply(ChainArguments);

// The automaton alone: a random first grid (InitializeCells) and two generations
// (Generate), with nothing bound to their events.
void BM_CellularAutomaton(benchmark::State& state) {
  engine::Engine engine(Seeded());
  Corvane::LevelGenerationRig rig(engine, StillSections());
  rig.Start();
  rig.chainListener->SetEnabled(false);
  SectionTimes times(1 << 20);
  for (auto _ : state) {
    times.Start();
    rig.automatonInitializer->InitializeCells();
    rig.automatonGenerator->Generate();
    times.Stop(state);
  }
  times.Report(state);
}
BENCHMARK(BM_CellularAutomaton)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One generation step of a 12 × 6 grid, the automaton's inner loop.
void BM_CellularAutomatonStep(benchmark::State& state) {
  std::vector<int> grid(72);
  engine::Random random(7);
  for (int& cell : grid) cell = random.Range(0, 2);
  std::vector<int> next(72);
  for (auto _ : state) {
    Corvane::CellularAutomataGenerator::NextGeneration(grid, next, 12, 6, 0b111100000, 0b10000);
    benchmark::DoNotOptimize(next.data());
    grid.swap(next);
  }
}
BENCHMARK(BM_CellularAutomatonStep);

}  // namespace
