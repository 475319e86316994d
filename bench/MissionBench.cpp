// Cost of a mission frame: the MissionSandbox scene booted headless with the
// shipped content (every mission system, the section stream and the ground
// scrolling running; no drawing: the Graphics service has no back end, so no
// frame is recorded and no text rendered), a hand on the keys steering left and right,
// missions restarting by themselves after each death.
//   BM_MissionFrame            steady frames: the drill alive, two sections in play,
//                              no section made or removed; median time and heap calls,
//                              also of the quiet ones (no new readout text, no sound
//                              started: the text and the sound start are what is left)
//   BM_MissionFrameBox2DFloor  the same frames' Box2D work alone on a bare b2World:
//                              the moves of the colliders that moved, the recorded
//                              queries (bit, hull, zone, ground-check rays) and the
//                              zero step that settles the moves
//   BM_MissionSectionFrame     frames in which a section is generated, on the
//                              hardest shipped rules
// The frame and its floor run twice: /hardest:0 with the rules every mission
// starts from (and steps through as its time passes), /hardest:1 with every rule
// list at its last rule from each mission's start.
//   BM_MissionHeapOver100kFrames  live heap blocks before and after 100,000 frames
// Heap calls are counted for malloc and operator new alike (Box2D allocates with
// malloc), by the counting allocator of this program (CountingAllocator.cpp).
#include "bench/BareBox2D.h"
#include "bench/EventProbe.h"
#include "bench/Median.h"
#include "content/boot/GameBoot.h"
#include "content/mission/MissionContentFiles.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "src/core/GameEvent.h"
#include "src/core/Wiring.h"
#include "src/generation/LevelSectionManager.h"
#include "tests/support/CountingAllocator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kStep = 1.0f / 60.0f;

using bench_stats::Median;

/// The sandbox, booted, its first mission running.
class MissionRun {
 public:
  enum class Kind { Steady, Section, Other };

  explicit MissionRun(bool hardestRules = false) {
    char pattern[] = "/tmp/deepbore-mission-bench-XXXXXX";
    if (::mkdtemp(pattern) != nullptr) dir_ = pattern;
    engine::EngineOptions options;
    options.preferenceFile = dir_ / "prefs.json";
    options.seed = 11;
    options.deterministicClockSeeds = true;
    engine_ = std::make_unique<engine::Engine>(options);
    if (!Corvane::Content::BootHeadless(*engine_, &error_, /*draw=*/false)) return;
    if (Corvane::Content::SharedMissionContent(*engine_, &error_) == nullptr) return;
    if (!engine_->scenes().LoadScene("MissionSandbox")) {
      error_ = "the MissionSandbox scene could not be built";
      return;
    }
    engine::AssetRegistry& assets = engine_->assets();
    bench_events::EventProbe probe(*engine_);
    probe.Count("onGenerateNewLevelSection", &generated_);
    probe.Count("onMissionStarted", &started_);
    probe.Count("onDiedToOverheat", &died_);
    probe.Count("onDiedToTrap", &died_);
    for (const char* event : bench_events::kNoticedMissionEvents) probe.Count(event, &noticed_);
    probe.Start();
    for (engine::GameObject* root : engine_->world().RootObjects(nullptr)) {
      if (auto* manager = root->GetComponentInChildren<Corvane::LevelSectionManager>(true)) stream_ = manager;
    }
    input_ = engine_->FindService<engine::Input>();
    physics_ = engine_->FindService<engine::Physics2D>();
    if (stream_ == nullptr || input_ == nullptr || physics_ == nullptr) {
      error_ = "the sandbox has no section stream, input or physics";
      return;
    }
    if (hardestRules) threshold_ = Corvane::EventNamed(assets, "onMissionTimerThresholdReached");
    for (int i = 0; i < 600; ++i) Step();  // warm-up: pools touched, two sections in play
  }
  ~MissionRun() {
    engine_.reset();
    std::error_code ignored;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
  }

  const std::string& Error() const { return error_; }
  engine::Engine& Engine() { return *engine_; }
  engine::Physics2D& Physics() { return *physics_; }
  /// The last frame showed no new readout text and started no sound.
  bool Quiet() const { return quiet_; }

  /// One frame, a steering hand on the keys: Right for a second, Left for one.
  Kind Step(double* micros = nullptr, std::uint64_t* heapCalls = nullptr) {
    const bool right = (frame_ / 60) % 2 == 0;
    if (frame_ % 60 == 0) {
      input_->InjectKey(right ? engine::Key::Left : engine::Key::Right, false);
      input_->InjectKey(right ? engine::Key::Right : engine::Key::Left, true);
    }
    ++frame_;
    const int generated = generated_, started = started_, died = died_, noticed = noticed_;
    const std::size_t sections = stream_->ActiveSections().size();
    const heap_count::Counts before = heap_count::Now();
    const auto start = Clock::now();
    engine_->Step(kStep);
    const auto stop = Clock::now();
    const heap_count::Counts after = heap_count::Now();
    if (micros != nullptr) *micros = std::chrono::duration<double, std::micro>(stop - start).count();
    if (heapCalls != nullptr) *heapCalls = (after - before).Calls();
    alive_ = (alive_ || started_ != started) && died_ == died;
    if (threshold_ != nullptr && started_ != started) {
      // Every rule list at its last rule from the start of each mission: the
      // densest rock, the most mines and minerals.
      for (int i = 0; i < 8; ++i) threshold_->Raise();
    }
    quiet_ = noticed_ == noticed;
    if (generated_ != generated) return Kind::Section;
    const bool steady = alive_ && started_ == started && died_ == died && sections == 2 &&
                        stream_->ActiveSections().size() == 2;
    return steady ? Kind::Steady : Kind::Other;
  }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<engine::Engine> engine_;
  std::string error_;
  Corvane::LevelSectionManager* stream_ = nullptr;
  engine::Input* input_ = nullptr;
  engine::Physics2D* physics_ = nullptr;
  Corvane::Events::GameEvent* threshold_ = nullptr;
  long long frame_ = 0;
  int generated_ = 0, started_ = 0, died_ = 0, noticed_ = 0;
  bool quiet_ = false;
  bool alive_ = false;
};

/// The floor's median by rules (0 as a mission starts, 1 the hardest).
double* FloorMedian() {
  static double medians[2] = {0.0, 0.0};
  return medians;
}

// -- The floor --------------------------------------------------------------------

struct RecordedFrame {
  struct Pose {
    const engine::Collider2D* collider = nullptr;
    engine::ColliderShape2D shape;
    int layer = 0;
  };
  std::vector<Pose> poses;  // every registered collider, at the frame's first query
  std::vector<engine::PhysicsQuery2D> queries;
};

/// Every registered collider of the world and where it is now.
void Snapshot(engine::Engine& engine, std::vector<RecordedFrame::Pose>& out) {
  for (engine::GameObject* root : engine.world().RootObjects(nullptr)) {
    for (engine::Collider2D* collider : root->GetComponentsInChildren<engine::Collider2D>(false)) {
      if (collider->IsRegistered()) out.push_back({collider, collider->WorldShape(), collider->gameObject().Layer()});
    }
  }
}

std::vector<RecordedFrame> RecordSteadyFrames(MissionRun& run, int count) {
  std::vector<RecordedFrame> frames;
  RecordedFrame current;
  bool first = true;
  run.Physics().SetQueryObserver([&](const engine::PhysicsQuery2D& query) {
    if (first) {
      Snapshot(run.Engine(), current.poses);
      first = false;
    }
    current.queries.push_back(query);
  });
  for (int guard = 0; static_cast<int>(frames.size()) < count && guard < count * 20; ++guard) {
    current = {};
    first = true;
    if (run.Step() == MissionRun::Kind::Steady && !current.queries.empty()) frames.push_back(std::move(current));
  }
  run.Physics().SetQueryObserver({});
  return frames;
}

void BM_MissionFrameBox2DFloor(benchmark::State& state) {
  MissionRun run(/*hardestRules=*/state.range(0) == 1);
  if (!run.Error().empty()) {
    state.SkipWithError(run.Error().c_str());
    return;
  }
  const std::vector<RecordedFrame> frames = RecordSteadyFrames(run, 3000);
  if (frames.empty()) {
    state.SkipWithError("no steady frame was recorded");
    return;
  }
  bench_box2d::BareBox2D box2d;
  struct Body {
    b2Body* body = nullptr;
    engine::ColliderShape2D shape;
    std::size_t lastFrame = 0;
  };
  std::unordered_map<const engine::Collider2D*, Body> bodies;
  std::vector<double> total, queriesOnly;
  double moves = 0;
  total.reserve(1 << 16);
  queriesOnly.reserve(1 << 16);
  std::size_t next = 0;
  int found = 0;
  for (auto _ : state) {
    const RecordedFrame& frame = frames[next % frames.size()];
    const std::size_t stamp = ++next;
    // Not timed: colliders that came or went since (in play they come and go in
    // other frames: a section's fill, a retiring object).
    for (const RecordedFrame::Pose& pose : frame.poses) {
      Body& body = bodies[pose.collider];
      if (body.body == nullptr) {
        body.body = box2d.Make(pose.shape, pose.layer);
        body.shape = pose.shape;
      } else if (!body.body->IsEnabled()) {
        body.body->SetEnabled(true);
      }
      body.lastFrame = stamp;
    }
    for (auto& [collider, body] : bodies) {
      if (body.lastFrame != stamp && body.body->IsEnabled()) body.body->SetEnabled(false);
    }
    const auto start = Clock::now();
    for (const RecordedFrame::Pose& pose : frame.poses) {
      Body& body = bodies[pose.collider];
      if (!(body.shape == pose.shape)) {
        bench_box2d::BareBox2D::MoveTo(body.body, pose.shape);
        body.shape = pose.shape;
        ++moves;
      }
    }
    const auto moved = Clock::now();
    for (const engine::PhysicsQuery2D& query : frame.queries) found += box2d.Query(query);
    const auto queried = Clock::now();
    box2d.StepFrame();  // the zero step that empties Box2D's buffer of moved proxies, as the game's does
    const auto stop = Clock::now();
    state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
    total.push_back(std::chrono::duration<double, std::micro>(stop - start).count());
    queriesOnly.push_back(std::chrono::duration<double, std::micro>(queried - moved).count());
  }
  benchmark::DoNotOptimize(found);
  double queries = 0;
  for (const RecordedFrame& frame : frames) queries += static_cast<double>(frame.queries.size());
  state.counters["median_us"] = FloorMedian()[state.range(0)] = Median(total);
  state.counters["queries_only_median_us"] = Median(queriesOnly);
  state.counters["queries_per_frame"] = queries / static_cast<double>(frames.size());
  double poses = 0;
  for (const RecordedFrame& frame : frames) poses += static_cast<double>(frame.poses.size());
  state.counters["colliders"] = poses / static_cast<double>(frames.size());
  state.counters["moves_per_frame"] = moves / static_cast<double>(next);
}
BENCHMARK(BM_MissionFrameBox2DFloor)->ArgName("hardest")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

// -- The game -----------------------------------------------------------------------

void BM_MissionFrame(benchmark::State& state) {
  MissionRun run(/*hardestRules=*/state.range(0) == 1);
  if (!run.Error().empty()) {
    state.SkipWithError(run.Error().c_str());
    return;
  }
  std::vector<double> micros;
  micros.reserve(1 << 16);
  std::uint64_t heapCalls = 0, quietHeapCalls = 0;
  std::uint64_t steadyFrames = 0, quietFrames = 0, allFrames = 0;
  std::uint64_t bodyUpdates = 0;
  for (auto _ : state) {
    double time = 0;
    std::uint64_t calls = 0;
    // Runs frames until one is steady; only that one is timed.
    for (;;) {
      ++allFrames;
      const std::uint64_t updatesBefore = run.Physics().BodyUpdateCount();
      if (run.Step(&time, &calls) == MissionRun::Kind::Steady) {
        bodyUpdates += run.Physics().BodyUpdateCount() - updatesBefore;
        break;
      }
    }
    state.SetIterationTime(time / 1e6);
    if (micros.size() < micros.capacity()) micros.push_back(time);
    heapCalls += calls;
    ++steadyFrames;
    if (run.Quiet()) {
      quietHeapCalls += calls;
      ++quietFrames;
    }
  }
  const double median = Median(micros);
  state.counters["median_us"] = median;
  state.counters["heap_calls_per_frame"] = static_cast<double>(heapCalls) / static_cast<double>(steadyFrames);
  state.counters["steady_share"] = static_cast<double>(steadyFrames) / static_cast<double>(allFrames);
  state.counters["objects"] = static_cast<double>(run.Engine().world().ObjectCount());
  state.counters["body_moves_per_frame"] = static_cast<double>(bodyUpdates) / static_cast<double>(steadyFrames);
  state.counters["components"] = static_cast<double>(run.Engine().world().ComponentCount());
  // Steady frames without a new readout text or a sound: the mission systems alone.
  state.counters["quiet_share"] = static_cast<double>(quietFrames) / static_cast<double>(steadyFrames);
  state.counters["heap_calls_per_quiet_frame"] =
      quietFrames > 0 ? static_cast<double>(quietHeapCalls) / static_cast<double>(quietFrames) : 0.0;
  if (const double floor = FloorMedian()[state.range(0)]; floor > 0) {
    state.counters["floor_us"] = floor;
    state.counters["vs_floor"] = median / floor;
  }
}
BENCHMARK(BM_MissionFrame)->ArgName("hardest")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);


void BM_MissionSectionFrame(benchmark::State& state) {
  MissionRun run(/*hardestRules=*/true);
  if (!run.Error().empty()) {
    state.SkipWithError(run.Error().c_str());
    return;
  }
  std::vector<double> micros;
  micros.reserve(1 << 14);
  std::uint64_t heapCalls = 0, sections = 0;
  for (auto _ : state) {
    double time = 0;
    std::uint64_t calls = 0;
    while (run.Step(&time, &calls) != MissionRun::Kind::Section) {
    }
    state.SetIterationTime(time / 1e6);
    if (micros.size() < micros.capacity()) micros.push_back(time);
    heapCalls += calls;
    ++sections;
  }
  state.counters["median_us"] = Median(micros);
  state.counters["heap_calls_per_section_frame"] = static_cast<double>(heapCalls) / static_cast<double>(sections);
}
BENCHMARK(BM_MissionSectionFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);

void BM_MissionHeapOver100kFrames(benchmark::State& state) {
  MissionRun run;
  if (!run.Error().empty()) {
    state.SkipWithError(run.Error().c_str());
    return;
  }
  for (int i = 0; i < 6000; ++i) run.Step();  // past the first few missions: every pool and cache met
  const heap_count::Counts before = heap_count::Now();
  for (auto _ : state) {
    for (int i = 0; i < 100000; ++i) run.Step();
  }
  const heap_count::Counts growth = heap_count::Now() - before;
  state.counters["live_blocks_growth"] =
      static_cast<double>(growth.allocations) - static_cast<double>(growth.releases);
  state.counters["heap_calls_per_frame"] = static_cast<double>(growth.Calls()) / 100000.0;
}
BENCHMARK(BM_MissionHeapOver100kFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
