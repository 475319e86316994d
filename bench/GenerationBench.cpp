// Cost of generating one level section: the whole chain (section template, the
// automaton, 12 × 6 ground, traps, minerals, effect zones) with the older section
// still alive beside it, as in play; and the automaton on its own. Besides the
// time, every benchmark reports the heap allocations per section, counted by the
// replacement of the global operator new below (it counts every allocation of this
// program, so the counters are read only around the measured calls).
#include "engine/core/Engine.h"
#include "engine/object/World.h"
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

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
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

void ReportMedian(benchmark::State& state, std::vector<double>& micros, std::uint64_t allocs, std::int64_t sections) {
  if (micros.empty()) return;
  std::nth_element(micros.begin(), micros.begin() + static_cast<std::ptrdiff_t>(micros.size() / 2), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["allocs_per_section"] = static_cast<double>(allocs) / static_cast<double>(sections);
}

// One whole chain per iteration. Before it, the older section has risen so that
// its lowest row is at the threshold (y = -13), as when the stream asks for the
// next one; after it (not timed) the older section is removed, its objects go
// back to their holders and the new one takes its place. With range(0) = 1 the
// physics mirror is brought up to date before the chain (the drill's queries
// earlier in the frame usually pay for it); with 0 the chain's first query pays
// for syncing the older section's moved colliders. range(1) = 1 uses ground rules
// that fill most cells (the rig's own rules leave caves of about 16 blocks).
void BM_GenerationChain(benchmark::State& state) {
  const bool presynced = state.range(0) == 1;
  engine::Engine engine(Seeded());
  Corvane::LevelGenerationRig rig(engine, StillSections());
  if (state.range(1) == 1) rig.groundRules->Init(345678, 2);  // dense ground: about 60 of 72 cells
  rig.Start();
  const auto riseToThreshold = [&](Corvane::LevelSection& section) {
    const float drop = section.transform().Position().y - section.YCoordinate();
    section.transform().SetPosition({-2.5f, Corvane::LevelSectionManager::NewSectionYThreshold + drop, 0.0f});
  };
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

  riseToThreshold(*rig.GenerateSection());
  engine.Step(1.0f / 60.0f);
  double objects = 0;

  std::vector<double> micros;
  micros.reserve(1 << 16);
  std::uint64_t allocs = 0;
  std::int64_t sections = 0;
  for (auto _ : state) {
    if (presynced) rig.physics.SyncTransforms();
    const std::uint64_t allocsBefore = allocations.load(std::memory_order_relaxed);
    const auto start = Clock::now();
    Corvane::LevelSection* section = rig.GenerateSection();
    const auto stop = Clock::now();
    const std::uint64_t allocsAfter = allocations.load(std::memory_order_relaxed);
    allocs += allocsAfter - allocsBefore;
    ++sections;
    const double seconds = std::chrono::duration<double>(stop - start).count();
    state.SetIterationTime(seconds);
    if (micros.size() < micros.capacity()) micros.push_back(seconds * 1e6);
    for (std::size_t i = 0; i < chain.size(); ++i) perPhase[i] += marks[i] - (i == 0 ? allocsBefore : marks[i - 1]);
    objects += static_cast<double>(section->gameObject().ChildCount() - 1);

    rig.manager->RemoveSection();  // the older one
    riseToThreshold(*section);
    engine.Step(0.02f);  // objects back under their holders, the old section destroyed
  }
  ReportMedian(state, micros, allocs, sections);
  const double n = static_cast<double>(std::max<std::int64_t>(sections, 1));
  state.counters["objects_per_section"] = objects / n;
  const char* phases[] = {"allocs_section", "allocs_init", "allocs_automaton", "allocs_ground",
                          "allocs_traps",   "allocs_minerals", "allocs_zones"};
  for (std::size_t i = 0; i < chain.size(); ++i) state.counters[phases[i]] = static_cast<double>(perPhase[i]) / n;
}
BENCHMARK(BM_GenerationChain)
    ->ArgNames({"presynced", "dense"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->UseManualTime()->Unit(benchmark::kMicrosecond);

// The automaton alone: a random first grid (InitializeCells) and two generations
// (Generate), with nothing bound to their events.
void BM_CellularAutomaton(benchmark::State& state) {
  engine::Engine engine(Seeded());
  Corvane::LevelGenerationRig rig(engine, StillSections());
  rig.Start();
  rig.chainListener->SetEnabled(false);
  std::vector<double> micros;
  micros.reserve(1 << 20);
  std::uint64_t allocs = 0;
  std::int64_t sections = 0;
  for (auto _ : state) {
    const std::uint64_t allocsBefore = allocations.load(std::memory_order_relaxed);
    const auto start = Clock::now();
    rig.automatonInitializer->InitializeCells();
    rig.automatonGenerator->Generate();
    const auto stop = Clock::now();
    allocs += allocations.load(std::memory_order_relaxed) - allocsBefore;
    ++sections;
    const double seconds = std::chrono::duration<double>(stop - start).count();
    state.SetIterationTime(seconds);
    if (micros.size() < micros.capacity()) micros.push_back(seconds * 1e6);
  }
  ReportMedian(state, micros, allocs, sections);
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
