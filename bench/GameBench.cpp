// The whole game as the player meets it: the start-up from the splash scene to
// the first hangar frame the player can press, then the hangar's frames and the
// mission's frames after that start-up (the mission reached by pressing the
// launch, as a player does).
//
//   BM_ColdStartToHangar/returning:0|1  a fresh Engine booted as app/main.cpp boots
//        the game (headless, drawing, muted, the service stand-ins), from the
//        Engine's construction to the end of the frame in which the splash scene
//        has been unloaded. returning:0 is a first run (an empty data directory,
//        so the tutorial loads too), returning:1 a returning player (a copy of the
//        data directory a first run left, so no tutorial). The counters break the
//        time down, in milliseconds: the facilities, each content load, each
//        scene's load (its build, Awake and OnEnable, timed from the frame's
//        start hooks to the scene manager's loaded hook) in the order they load,
//        the frames' own work (the steps less the loads inside them) and the
//        number of frames.
//   BM_ColdStartToHangarWindowed  the same first run with the window back end;
//        only with a DISPLAY (run it under `xvfb-run -a`), skipped otherwise.
//   BM_StartupPiece/<piece>  one facility made alone, from a fresh Engine where it
//        needs one: the sprite library (every sprite generated), the sound
//        library (the generated sounds are made later, on first use), the
//        off-screen graphics, the fonts' first text (both fonts opened, one label
//        drawn to a texture), and the whole InstallFacilities for comparison.
//   BM_GameHangarFrame/draw:0|1  a steady hangar frame after the start-up (a
//        returning player, nothing pressed): median and heap calls per frame.
//   BM_GameMissionFrame/draw:0|1/hz:60|120  a steady mission display frame on a
//        60 Hz display (one step) or a 120 Hz one (a step every other frame):
//        the launch raised from
//        the hangar, the drill steered left and right by the arrow keys; each
//        death claims the bounty and, once the drill is back in the hangar, the
//        launch is raised again. Steady: the drill alive, no section made, no
//        mission started or ended in that frame. Also the quiet ones (no readout
//        changed, no block broken, no mineral collected).
// draw:0 boots without drawing (BootOptions::draw = false: no back end, no frame
// recorded, no text rendered), draw:1 draws every frame off-screen.
//
// Where the heap calls of a steady frame come from: under callgrind every
// measured frame starts from zeroed counts, and a steady frame that took from the
// heap is dumped on its own (one file a frame, named "allocating steady frame",
// or "allocating quiet frame" for a quiet mission frame), so the dumps hold
// those frames alone and not the section or start frames around them:
//   valgrind --tool=callgrind build/.../deepbore_bench
//       --benchmark_filter=BM_GameMissionFrame/draw:1
//   callgrind_annotate --inclusive=yes --tree=caller callgrind.out.<pid>.<n>
// (natively the requests cost a few instructions, outside the timed part).
#include "bench/EventProbe.h"
#include "bench/Median.h"
#include "content/boot/GameBoot.h"
#include "content/generation/GenerationContentFiles.h"
#include "content/hangar/DrillRosterFiles.h"
#include "content/art/SpriteLibrary.h"
#include "content/audio/SoundLibrary.h"
#include "content/mission/MissionContentFiles.h"
#include "content/services/ServiceSettingsFiles.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/render/Font.h"
#include "engine/render/Graphics.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/services/ServicesConfig.h"
#include "src/core/GameEvent.h"
#include "src/core/Wiring.h"
#include "tests/support/CountingAllocator.h"

#include <benchmark/benchmark.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define DEEPBORE_BENCH_CALLGRIND 1
#endif

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kStep = 1.0f / 60.0f;
constexpr const char* kSplashScene = "SplashScene";
// Far more than the chain needs (one scene a frame): a start-up that has not
// reached the hangar by then is stuck.
constexpr int kMostStartupFrames = 600;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

using bench_stats::Median;

/// A fresh directory under /tmp, removed with its contents when this goes; or,
/// from a source, a copy of that directory.
class ScratchDirectory {
 public:
  explicit ScratchDirectory(const std::filesystem::path& copyOf = {}) {
    char pattern[] = "/tmp/deepbore-game-bench-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) return;
    path_ = pattern;
    std::error_code ignored;
    if (!copyOf.empty()) std::filesystem::copy(copyOf, path_, std::filesystem::copy_options::recursive, ignored);
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

/// Counts the trace's error lines and raises of onSplashSceneUnloaded while it
/// lives (the trace is process-wide: one at a time).
class StartupWatch {
 public:
  StartupWatch() {
    engine::trace::SetSink([this](const engine::TraceRecord& record) {
      if (record.kind == engine::TraceRecord::Kind::LogError) ++errors_;
      if (record.kind == engine::TraceRecord::Kind::Event && record.text == "onSplashSceneUnloaded") ++unloaded_;
    });
  }
  ~StartupWatch() { engine::trace::SetSink({}); }
  StartupWatch(const StartupWatch&) = delete;
  StartupWatch& operator=(const StartupWatch&) = delete;

  int Errors() const { return errors_; }
  bool SplashUnloaded() const { return unloaded_ > 0; }

 private:
  int errors_ = 0;
  int unloaded_ = 0;
};

/// Where a start-up's time went, in milliseconds.
struct StartupTimes {
  double facilities = 0, hangarContent = 0, missionContent = 0, generationContent = 0, serviceSettings = 0,
         registerScenes = 0;
  /// Each scene loaded, in load order: its build, Awake and OnEnable.
  std::vector<std::pair<std::string, double>> scenes;
  /// The steps' own work: every frame's time less the scene loads inside it.
  double frames = 0;
  int frameCount = 0;
  double total = 0;
  int errors = 0;
};

/// The game, booted as app/main.cpp boots it, up to the end of the frame in which
/// the splash scene is gone.
class GameRun {
 public:
  struct Options {
    bool headless = true;
    bool draw = true;
    /// A data directory to start from (a returning player); empty: a first run.
    std::filesystem::path storeFrom;
  };

  explicit GameRun(const Options& options) : data_(options.storeFrom) {
    const Clock::time_point start = Clock::now();
    StartupWatch watch;
    engine::EngineOptions engineOptions;
    engineOptions.preferenceFile = data_.Path() / engine::kPreferenceFileName;
    engineOptions.seed = 11;
    engineOptions.deterministicClockSeeds = true;
    engine_ = std::make_unique<engine::Engine>(engineOptions);
    engine::Engine& engine = *engine_;

    Clock::time_point phase = Clock::now();
    Corvane::Content::BootOptions boot;
    boot.headless = options.headless;
    boot.draw = options.draw;
    boot.mute = true;
    boot.services = engine::ServicesConfig{};
    boot.dataDir = data_.Path();
    if (!Corvane::Content::InstallFacilities(engine, boot, &error_)) return;
    times_.facilities = MillisecondsSince(phase);
    phase = Clock::now();
    if (!Corvane::Content::AuthoredHangarSetup(engine, &error_)) return;
    times_.hangarContent = MillisecondsSince(phase);
    phase = Clock::now();
    if (Corvane::Content::SharedMissionContent(engine, &error_) == nullptr) return;
    times_.missionContent = MillisecondsSince(phase);
    // The main scene's build loads the generation's files on first use; loaded
    // here first, they are timed on their own (the build then finds them).
    phase = Clock::now();
    if (Corvane::Content::SharedGenerationContent(engine) == nullptr) {
      error_ = "the generation's files are faulty";
      return;
    }
    times_.generationContent = MillisecondsSince(phase);
    phase = Clock::now();
    if (Corvane::Content::SharedServiceSettings(engine, &error_) == nullptr) return;
    times_.serviceSettings = MillisecondsSince(phase);
    phase = Clock::now();
    Corvane::Content::RegisterScenes(engine);
    times_.registerScenes = MillisecondsSince(phase);

    // A scene's load runs between the frame's start hooks (this one is the last
    // added, so it runs just before the loads) and the loaded hook; a frame loads
    // at most a few, timed each from the end of the one before.
    Clock::time_point lastMark = Clock::now();
    const int startHook = engine.AddFrameStartHook([&lastMark] { lastMark = Clock::now(); });
    engine.scenes().SetSceneLoadedHook([this, &lastMark](engine::Scene& scene) {
      const Clock::time_point now = Clock::now();
      times_.scenes.emplace_back(scene.Name(), std::chrono::duration<double, std::milli>(now - lastMark).count());
      lastMark = now;
    });
    lastMark = Clock::now();
    if (!engine.scenes().LoadScene(kSplashScene)) {
      error_ = "the splash scene could not be built";
      return;
    }
    double loadsInSteps = 0;
    double steps = 0;
    for (; times_.frameCount < kMostStartupFrames && engine.scenes().IsLoaded(kSplashScene); ++times_.frameCount) {
      const std::size_t loadsBefore = times_.scenes.size();
      const Clock::time_point stepStart = Clock::now();
      engine.Step(kStep);
      steps += MillisecondsSince(stepStart);
      for (std::size_t i = loadsBefore; i < times_.scenes.size(); ++i) loadsInSteps += times_.scenes[i].second;
    }
    times_.frames = steps - loadsInSteps;
    times_.total = MillisecondsSince(start);
    engine.RemoveFrameStartHook(startHook);
    engine.scenes().SetSceneLoadedHook({});
    times_.errors = watch.Errors();
    if (engine.scenes().IsLoaded(kSplashScene)) {
      error_ = "the splash scene was still loaded after " + std::to_string(kMostStartupFrames) + " frames";
    } else if (!watch.SplashUnloaded()) {
      error_ = "the splash scene went without onSplashSceneUnloaded";
    }
  }
  ~GameRun() { engine_.reset(); }  // before the data directory goes
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  /// Empty when the game reached the hangar.
  const std::string& Error() const { return error_; }
  const StartupTimes& Times() const { return times_; }
  engine::Engine& Engine() { return *engine_; }
  const std::filesystem::path& DataDir() const { return data_.Path(); }

 private:
  ScratchDirectory data_;
  std::unique_ptr<engine::Engine> engine_;
  std::string error_;
  StartupTimes times_;
};

/// The data directory a first run leaves, made once per process: a first run to
/// the hangar, then the store saved as the game saves it when it quits.
const std::filesystem::path& ReturningPlayerStore() {
  static ScratchDirectory kept;
  static const bool made = [] {
    GameRun run({.headless = true, .draw = false, .storeFrom = {}});
    if (!run.Error().empty()) return false;
    run.Engine().Run(30, kStep);
    run.Engine().Quit();
    run.Engine().prefs().Save();
    std::error_code ignored;
    std::filesystem::copy(run.DataDir(), kept.Path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
                          ignored);
    return true;
  }();
  static const std::filesystem::path none;
  return made ? kept.Path() : none;
}

/// Turns the console off for a benchmark's length (the boots log a page each).
class QuietConsole {
 public:
  QuietConsole() { engine::log::SetConsoleEnabled(false); }
  ~QuietConsole() { engine::log::SetConsoleEnabled(true); }
  QuietConsole(const QuietConsole&) = delete;
  QuietConsole& operator=(const QuietConsole&) = delete;
};

/// Averages a start-up's times over the iterations into the counters.
class StartupCounters {
 public:
  void Add(const StartupTimes& times) {
    ++runs_;
    Sum("facilities_ms", times.facilities);
    Sum("hangar_content_ms", times.hangarContent);
    Sum("mission_content_ms", times.missionContent);
    Sum("generation_content_ms", times.generationContent);
    Sum("service_settings_ms", times.serviceSettings);
    Sum("register_scenes_ms", times.registerScenes);
    for (const auto& [scene, ms] : times.scenes) Sum("scene_" + scene + "_ms", ms);
    Sum("frames_ms", times.frames);
    Sum("frames", times.frameCount);
    Sum("errors", times.errors);
    totals_.push_back(times.total);
  }
  void Report(benchmark::State& state) {
    for (const auto& [name, sum] : sums_) state.counters[name] = sum / runs_;
    state.counters["median_total_ms"] = Median(totals_);
  }

 private:
  void Sum(const std::string& name, double value) {
    for (auto& [known, sum] : sums_) {
      if (known == name) {
        sum += value;
        return;
      }
    }
    sums_.emplace_back(name, value);
  }
  std::vector<std::pair<std::string, double>> sums_;
  std::vector<double> totals_;
  double runs_ = 0;
};

// -- The start-up ---------------------------------------------------------------------

void ColdStart(benchmark::State& state, GameRun::Options options) {
  StartupCounters counters;
  for (auto _ : state) {
    const GameRun run(options);
    if (!run.Error().empty()) {
      state.SkipWithError(run.Error().c_str());
      return;
    }
    state.SetIterationTime(run.Times().total / 1000.0);
    counters.Add(run.Times());
  }
  counters.Report(state);
}

void BM_ColdStartToHangar(benchmark::State& state) {
  const QuietConsole quiet;
  GameRun::Options options;
  if (state.range(0) == 1) {
    options.storeFrom = ReturningPlayerStore();
    if (options.storeFrom.empty()) {
      state.SkipWithError("the first run that makes the returning player's store did not reach the hangar");
      return;
    }
  }
  ColdStart(state, options);
}
BENCHMARK(BM_ColdStartToHangar)->ArgName("returning")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ColdStartToHangarWindowed(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') {
    state.SkipWithError("no DISPLAY: run under xvfb-run -a");
    return;
  }
  const QuietConsole quiet;
  ColdStart(state, {.headless = false, .draw = true, .storeFrom = {}});
}
BENCHMARK(BM_ColdStartToHangarWindowed)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StartupPiece(benchmark::State& state, const char* piece) {
  const QuietConsole quiet;
  const std::string_view name = piece;
  for (auto _ : state) {
    if (name == "sprite_library") {
      benchmark::DoNotOptimize(Corvane::Content::SpriteLibrary::Build(DEEPBORE_CONTENT_DIR "/sprites"));
    } else if (name == "sound_library") {
      const Corvane::Content::SoundLibrary sounds(DEEPBORE_CONTENT_DIR "/sounds");
      benchmark::DoNotOptimize(&sounds);
    } else if (name == "headless_graphics") {
      engine::Engine engine;
      benchmark::DoNotOptimize(&engine.AddService<engine::Graphics>(engine, engine::HeadlessBackend::Create()));
    } else if (name == "fonts_first_text") {
      const engine::Font regular(engine::Font::kDefaultRegularPath);
      const engine::Font bold(engine::Font::kDefaultBoldPath);
      benchmark::DoNotOptimize(regular.Render("Loading...", 40, {1.0f, 1.0f, 1.0f, 1.0f}));
      benchmark::DoNotOptimize(bold.Measure("LAUNCH", 80));
    } else if (name == "install_facilities") {
      engine::Engine engine;
      std::string error;
      Corvane::Content::BootOptions boot;
      boot.mute = true;
      if (!Corvane::Content::InstallFacilities(engine, boot, &error)) {
        state.SkipWithError(error.c_str());
        return;
      }
    }
  }
}
BENCHMARK_CAPTURE(BM_StartupPiece, sprite_library, "sprite_library")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartupPiece, sound_library, "sound_library")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartupPiece, headless_graphics, "headless_graphics")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartupPiece, fonts_first_text, "fonts_first_text")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartupPiece, install_facilities, "install_facilities")->Unit(benchmark::kMillisecond);

// -- The game's frames ------------------------------------------------------------------

/// One display frame of seconds (at 60 Hz one step, at 120 Hz every other
/// frame only draws between two steps), timed and its heap calls counted (under
/// callgrind, from zeroed counts).
void StepMeasured(engine::Engine& engine, double& micros, std::uint64_t& heapCalls, double seconds = kStep) {
#ifdef DEEPBORE_BENCH_CALLGRIND
  CALLGRIND_ZERO_STATS;
#endif
  const heap_count::Counts before = heap_count::Now();
  const Clock::time_point start = Clock::now();
  engine.RunDisplayFrame(seconds);
  const Clock::time_point stop = Clock::now();
  heapCalls = (heap_count::Now() - before).Calls();
  micros = std::chrono::duration<double, std::micro>(stop - start).count();
}

/// Under callgrind, keeps the profile of the frame just measured (a steady one
/// that took from the heap) in a file of its own, named "allocating steady frame"
/// or, for a quiet one, "allocating quiet frame".
void KeepAllocatingFrameProfile(std::uint64_t heapCalls, bool quiet = false) {
#ifdef DEEPBORE_BENCH_CALLGRIND
  if (heapCalls > 0 && quiet) CALLGRIND_DUMP_STATS_AT("allocating quiet frame");
  if (heapCalls > 0 && !quiet) CALLGRIND_DUMP_STATS_AT("allocating steady frame");
#else
  (void)heapCalls;
  (void)quiet;
#endif
}

/// The game after its start-up (a returning player), with a probe that counts
/// the mission's events, and the frame loop the benchmarks drive.
class PlayedGame {
 public:
  explicit PlayedGame(bool draw) {
    const std::filesystem::path& store = ReturningPlayerStore();
    if (store.empty()) {
      error_ = "the first run that makes the returning player's store did not reach the hangar";
      return;
    }
    run_.emplace(GameRun::Options{.headless = true, .draw = draw, .storeFrom = store});
    if (!run_->Error().empty()) {
      error_ = run_->Error();
      return;
    }
    engine::Engine& engine = run_->Engine();
    engine::AssetRegistry& assets = engine.assets();
    // Made after the start-up: it belongs to a scene that stays.
    bench_events::EventProbe probe(engine);
    probe.Count("onMissionStarted", &started_);
    probe.Count("onDiedToOverheat", &died_);
    probe.Count("onDiedToTrap", &died_);
    probe.Count("onDrillExploded", &exploded_);
    probe.Count("onDrillResetToHangar", &backInHangar_);
    probe.Count("onGenerateNewLevelSection", &generated_);
    for (const char* event : bench_events::kNoticedMissionEvents) probe.Count(event, &noticed_);
    probe.Start();
    launch_ = Corvane::EventNamed(assets, "onLaunchButtonPressed");
    claim_ = Corvane::EventNamed(assets, "onClaimBountyButtonPressed");
    input_ = engine.FindService<engine::Input>();
    if (input_ == nullptr) error_ = "the game has no Input";
    // The hangar settles: the music, the first texts, the caches; and the outside
    // services' stand-ins answer, on their worker threads after real-time delays
    // (the advert loads after half a second), drained on the next frames. A
    // player at 60 frames a second is past all of it in the first five seconds.
    engine.Run(120, kStep);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    engine.Run(120, kStep);
  }

  const std::string& Error() const { return error_; }
  engine::Engine& Engine() { return run_->Engine(); }

  /// One hangar frame.
  void HangarFrame(double& micros, std::uint64_t& heapCalls) { StepMeasured(Engine(), micros, heapCalls); }

  /// The display the mission frames are measured on (60 Hz unless set).
  void SetDisplayRate(int hertz) { displaySeconds_ = 1.0 / hertz; }

  /// Mission frames until a steady one, which is measured; false when no mission
  /// got going in many frames. *quiet: nothing the readouts or sounds answer.
  bool SteadyMissionFrame(double& micros, std::uint64_t& heapCalls, bool& quiet) {
    for (int guard = 0; guard < 20000; ++guard) {
      if (!inMission_) {
        Relaunch();
        continue;
      }
      Steer();
      const int started = started_, died = died_, generated = generated_, noticed = noticed_;
      StepMeasured(Engine(), micros, heapCalls, displaySeconds_);
      ++missionFrames_;
      if (died_ != died) {
        inMission_ = false;
        ++missions_;
        input_->InjectKey(engine::Key::Left, false);
        input_->InjectKey(engine::Key::Right, false);
        continue;
      }
      if (started_ != started || generated_ != generated) continue;
      quiet = noticed_ == noticed;
      return true;
    }
    return false;
  }

  /// Missions ended so far, and the mission frames they ran.
  int Missions() const { return missions_; }
  long long MissionFrames() const { return missionFrames_; }
  long long RelaunchFrames() const { return relaunchFrames_; }

 private:
  // A hand on the arrow keys: Right for a second, Left for one.
  void Steer() {
    const long long second = std::lround(1.0 / displaySeconds_);
    if (missionFrames_ % second != 0) return;
    const bool right = (missionFrames_ / second) % 2 == 0;
    input_->InjectKey(right ? engine::Key::Left : engine::Key::Right, false);
    input_->InjectKey(right ? engine::Key::Right : engine::Key::Left, true);
  }

  // From wherever the last mission ended: the bounty claimed once the end screen
  // is up, the launch pressed once the drill is back, until the next mission starts.
  void Relaunch() {
    engine::Engine& engine = Engine();
    if (missions_ > 0) {
      const int back = backInHangar_;
      for (int i = 0; i < 600 && exploded_ < missions_; ++i, ++relaunchFrames_) engine.Step(kStep);
      for (int i = 0; i < 60; ++i, ++relaunchFrames_) engine.Step(kStep);  // the end screen comes up
      claim_->Raise();
      for (int i = 0; i < 900 && backInHangar_ == back; ++i, ++relaunchFrames_) engine.Step(kStep);
      for (int i = 0; i < 30; ++i, ++relaunchFrames_) engine.Step(kStep);
    }
    const int started = started_;
    launch_->Raise();
    for (int i = 0; i < 900 && started_ == started; ++i, ++relaunchFrames_) engine.Step(kStep);
    inMission_ = started_ != started;
    if (!inMission_) ++failedLaunches_;
    missionFrames_ = 0;
    if (failedLaunches_ > 3) error_ = "the launch did not start a mission";
  }

  std::optional<GameRun> run_;
  std::string error_;
  engine::Input* input_ = nullptr;
  Corvane::Events::GameEvent* launch_ = nullptr;
  Corvane::Events::GameEvent* claim_ = nullptr;
  int started_ = 0, died_ = 0, exploded_ = 0, backInHangar_ = 0, generated_ = 0, noticed_ = 0;
  bool inMission_ = false;
  int missions_ = 0;
  int failedLaunches_ = 0;
  long long missionFrames_ = 0;
  long long relaunchFrames_ = 0;
  double displaySeconds_ = kStep;
};

/// Median and heap calls of the measured frames.
class FrameStats {
 public:
  FrameStats() { micros_.reserve(1 << 16); }
  void Add(double micros, std::uint64_t heapCalls) {
    if (micros_.size() < micros_.capacity()) micros_.push_back(micros);
    heapCalls_ += heapCalls;
    if (heapCalls > 0) {
      if (allocatingFrames_ == 0) firstAllocating_ = frames_;
      lastAllocating_ = frames_;
      ++allocatingFrames_;
    }
    ++frames_;
  }
  void Report(benchmark::State& state, const std::string& prefix = "") {
    if (frames_ == 0) return;
    state.counters[prefix + "median_us"] = Median(micros_);
    state.counters[prefix + "heap_calls_per_frame"] = static_cast<double>(heapCalls_) / frames_;
    state.counters[prefix + "allocating_share"] = static_cast<double>(allocatingFrames_) / frames_;
    // When the allocating frames came: all early (the game still settling after
    // its start) or spread over the run.
    if (allocatingFrames_ > 0) {
      state.counters[prefix + "first_allocating_frame"] = firstAllocating_;
      state.counters[prefix + "last_allocating_frame"] = lastAllocating_;
    }
  }
  double Frames() const { return frames_; }

 private:
  std::vector<double> micros_;
  std::uint64_t heapCalls_ = 0;
  double allocatingFrames_ = 0;
  double firstAllocating_ = 0, lastAllocating_ = 0;
  double frames_ = 0;
};

void BM_GameHangarFrame(benchmark::State& state) {
  const QuietConsole quiet;
  PlayedGame game(/*draw=*/state.range(0) == 1);
  if (!game.Error().empty()) {
    state.SkipWithError(game.Error().c_str());
    return;
  }
  FrameStats stats;
  for (auto _ : state) {
    double micros = 0;
    std::uint64_t calls = 0;
    game.HangarFrame(micros, calls);
    KeepAllocatingFrameProfile(calls);
    state.SetIterationTime(micros / 1e6);
    stats.Add(micros, calls);
  }
  stats.Report(state);
  state.counters["objects"] = static_cast<double>(game.Engine().world().ObjectCount());
  state.counters["components"] = static_cast<double>(game.Engine().world().ComponentCount());
}
BENCHMARK(BM_GameHangarFrame)->ArgName("draw")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_GameMissionFrame(benchmark::State& state) {
  const QuietConsole quiet;
  PlayedGame game(/*draw=*/state.range(0) == 1);
  if (!game.Error().empty()) {
    state.SkipWithError(game.Error().c_str());
    return;
  }
  game.SetDisplayRate(static_cast<int>(state.range(1)));
  FrameStats all, quietFrames;
  for (auto _ : state) {
    double micros = 0;
    std::uint64_t calls = 0;
    bool quiet = false;
    if (!game.SteadyMissionFrame(micros, calls, quiet) || !game.Error().empty()) {
      state.SkipWithError(game.Error().empty() ? "no steady mission frame" : game.Error().c_str());
      return;
    }
    KeepAllocatingFrameProfile(calls, quiet);
    state.SetIterationTime(micros / 1e6);
    all.Add(micros, calls);
    if (quiet) quietFrames.Add(micros, calls);
  }
  all.Report(state);
  quietFrames.Report(state, "quiet_");
  state.counters["quiet_share"] = all.Frames() > 0 ? quietFrames.Frames() / all.Frames() : 0.0;
  state.counters["missions"] = game.Missions();
  state.counters["steady_frames_per_mission"] =
      game.Missions() > 0 ? all.Frames() / game.Missions() : all.Frames();
  state.counters["objects"] = static_cast<double>(game.Engine().world().ObjectCount());
}
// A display frame at 60 Hz (one step) and at 120 Hz (a step every other frame,
// the frames between drawn between two steps).
BENCHMARK(BM_GameMissionFrame)
    ->ArgNames({"draw", "hz"})
    ->Args({0, 60})
    ->Args({1, 60})
    ->Args({0, 120})
    ->Args({1, 120})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
