// deepbore: the game's executable. Boots the engine with its facilities (window
// or headless drawing, physics, generated art), loads the start scene and runs the
// frame loop until the window closes or the asked number of frames has run; or,
// with --script FILE, plays a script of input into it (engine/app/Script.h); or,
// with --autoplay, lets the autopilot play missions (content/autoplay/Autopilot.h).
#include "content/autoplay/Autopilot.h"
#include "content/boot/GameBoot.h"
#include "content/generation/GenerationContentFiles.h"
#include "content/hangar/DrillRosterFiles.h"
#include "content/mission/MissionContentFiles.h"
#include "content/scenes/MissionSandboxScene.h"
#include "content/services/ServiceSettingsFiles.h"
#include "src/hangar/DrillData.h"
#include "src/hangar/DrillConfig.h"
#include "engine/app/GameVersion.h"
#include "engine/app/Script.h"
#include "engine/app/ScriptRecorder.h"
#include "engine/app/ScriptRunner.h"
#include "engine/clock/TimeSpan.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "engine/object/World.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/DataDirectoryLock.h"
#include "engine/random/Random.h"
#include "engine/render/Graphics.h"
#include "engine/services/ServicesConfig.h"

#include <CLI/CLI.hpp>
#include <SDL.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

namespace {

struct Options {
  bool headless = false;
  bool mute = false;
  std::optional<long long> frames;
  std::optional<float> dt;
  double dtJitter = 0.0;
  std::optional<std::uint32_t> seed;
  std::string scene = Corvane::Content::kDefaultScene;
  std::optional<std::string> screenshot;
  std::optional<long long> screenshotFrame;
  std::optional<std::string> dataDir;
  std::optional<std::string> traceFile;
  std::optional<std::string> scriptFile;
  std::optional<std::string> recordFile;
  std::optional<double> clockOffsetMinutes;
  std::optional<int> drill;
  std::optional<std::string> biome;
  std::optional<std::string> servicesFile;
  std::string contentDir = DEEPBORE_CONTENT_DIR;
  bool autoplay = false;
  int missions = 10;
  std::string autoplayPolicy = "smart";
  std::optional<int> doubleEvery;
};

// The step of a headless run without --dt, so such a run never reads the real clock for its
// frames. The 120 default frames then cover 2 seconds of game time.
constexpr float kHeadlessStep = 1.0f / 60.0f;

// A number flag's range. CLI::Range alone compares, and every comparison with NaN
// is false, so it would let "nan" through; this refuses NaN and the infinities too.
CLI::Validator FiniteRange(double min, double max) {
  // CLI11 takes an empty string as "accepted" and any other text as the message of the refusal.
  // The bounds are captured by value because the validator is called from the parse, long after
  // this function has returned.
  return CLI::Validator(
      [min, max](std::string& text) -> std::string {
        double value = 0.0;
        // An empty value would otherwise pass as "no value given".
        if (text.empty()) return "Value is empty; a number is needed";
        if (!CLI::detail::lexical_cast(text, value)) return {};  // the option's own conversion reports it
        if (!std::isfinite(value)) return "Value " + text + " is not a finite number";
        // Both ends are allowed, so --dt 1 passes and --dt 1.01 is refused.
        if (value < min || value > max) return fmt::format("Value {0} is not in the range {1} to {2}", text, min, max);
        return {};
      },
      fmt::format("FLOAT in [{0} - {1}]", min, max));
}
constexpr long long kHeadlessDefaultFrames = 120;
// A script's step failed (a bad script is 2, like any refused command line).
constexpr int kScriptStepFailed = 3;
// About 190 years either way: far enough to play any absence, near enough that
// the clock stays inside the dates it can show.
constexpr double kMostClockOffsetMinutes = 1e8;
// The autopilot doubles every third bounty by the video in a window; headless,
// where the video's real-time answer would have to be waited for, never unless
// asked.
constexpr int kWindowedDoubleEvery = 3;

// A seed from the operating system's entropy source (the clock's ticks if that
// fails, which it does not on any system the game runs on).
std::uint32_t EntropySeed() {
  std::uint32_t seed = 0;
  if (::getentropy(&seed, sizeof seed) != 0) {
    seed = static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  }
  return seed;
}

// Drives the script runner, the autopilot and the recorder around each simulation step.
class LoopSteps final : public engine::StepObserver {
 public:
  LoopSteps(engine::ScriptRunner* runner, Corvane::Autoplay::Autopilot* autopilot, engine::ScriptRecorder* recorder,
            bool stopAtScriptEnd)
      : runner_(runner), autopilot_(autopilot), recorder_(recorder), stopAtScriptEnd_(stopAtScriptEnd) {}
  bool BeforeStep() override {
    if (runner_ != nullptr) {
      runner_->BeforeFrame();
      if (runner_->Failed() || (runner_->Done() && stopAtScriptEnd_)) {
        stopped_ = true;
        return false;
      }
    }
    if (autopilot_ != nullptr) autopilot_->BeforeFrame();
    return true;
  }
  void AfterStep(float dt) override {
    if (runner_ != nullptr) runner_->AfterFrame(dt);
    if (autopilot_ != nullptr) autopilot_->AfterFrame(dt);
    if (recorder_ != nullptr) recorder_->AfterStep();
  }
  /// The script ended (or failed): the loop stops.
  bool Stopped() const { return stopped_; }

 private:
  engine::ScriptRunner* runner_;
  Corvane::Autoplay::Autopilot* autopilot_;
  engine::ScriptRecorder* recorder_;
  bool stopAtScriptEnd_;
  bool stopped_ = false;
};

// Seconds since the previous call, from SDL's high-resolution counter.
class FrameClock {
 public:
  // The first reading is taken here, so the first Tick measures from construction. main builds the
  // clock right before the frame loop, which keeps the loading time out of the first frame.
  FrameClock() : last_(SDL_GetPerformanceCounter()) {}
  float Tick() {
    const Uint64 now = SDL_GetPerformanceCounter();
    // The counters are subtracted as integers and only then converted, since a large counter value
    // turned into a floating-point number first could lose the small difference between two
    // frames.
    const double seconds = static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
    last_ = now;
    return static_cast<float>(seconds);
  }

 private:
  Uint64 last_;
};

}  // namespace

int main(int argc, char** argv) {
  Options options;
  CLI::App app{"Deepbore: bore down through an endless underground."};
  app.add_flag("--headless", options.headless, "Draw off-screen, without a window (no display needed)");
  app.add_flag("--mute", options.mute, "No sound (the silent audio back end)");
  app.add_option("--frames", options.frames, "Run this many frames, then quit cleanly")
      ->check(CLI::Range(1LL, 1000000000LL));
  app.add_option("--dt", options.dt,
                 "Length of every display frame in seconds (default: real time in a window, 1/60 headless); the "
                 "game advances in steps of 1/60 s whatever it is")
      ->check(FiniteRange(0.0001, 1.0));
  app.add_option("--dt-jitter", options.dtJitter,
                 "Vary each headless display frame by up to this fraction of its length either way (0.5: 1/60 "
                 "+- 50 %), in a fixed pattern: the game must not change")
      ->check(FiniteRange(0.0, 0.9));
  app.add_option("--seed", options.seed,
                 "The game's seed, from which every random stream derives (default: a new game from the system's "
                 "entropy, named by the first log line)");
  app.add_option("--scene", options.scene, "Scene to start in (ArtSheet, PhysicsPlayground, ...)");
  app.add_option("--screenshot", options.screenshot, "Save a PNG of one frame to FILE");
  app.add_option("--screenshot-frame", options.screenshotFrame,
                 "Frame to save with --screenshot (default: the last frame run)")
      ->check(CLI::Range(1LL, 1000000000LL));
  app.add_option("--data-dir", options.dataDir, "Directory for saves (default: $XDG_DATA_HOME/deepbore)");
  app.add_option("--trace", options.traceFile, "Write every event raise and log line to FILE as JSON lines");
  app.add_option("--clock-offset", options.clockOffsetMinutes,
                 "Shift the game's clock by MINUTES for the whole run (negative goes back; fractions allowed), "
                 "to play through an absence")
      ->check(FiniteRange(-kMostClockOffsetMinutes, kMostClockOffsetMinutes));
  app.add_option("--content", options.contentDir, "Content directory (default: the source tree's content/)");
  app.add_option("--drill", options.drill, "The drill (its ID) the MissionSandbox scene bores with")
      ->check(CLI::Range(0, 999));
  app.add_option("--biome", options.biome,
                 "The planet the MissionSandbox scene plays on: its name (Rrakis V, Infernus, Jotnarra; any case) or "
                 "its index");
  app.add_option("--services", options.servicesFile,
                 "The outside services' stand-in outcomes, a JSON file (see engine/services/ServicesConfig.h)");
  app.add_option("--script", options.scriptFile,
                 "Play the input script FILE (one command a line), then quit; see README.md");
  app.add_option("--record", options.recordFile,
                 "Write the player's input to FILE as a script that --script FILE plays again (with the seed and the "
                 "game's version on its first lines); see README.md");
  CLI::Option* autoplayFlag =
      app.add_flag("--autoplay", options.autoplay,
                   "Let the autopilot play missions from the hangar through the player's input, then quit");
  app.add_option("--missions", options.missions, "Missions the autopilot plays (default 10)")
      ->check(CLI::Range(1, 1000000))
      ->needs(autoplayFlag);
  app.add_option("--autoplay-policy", options.autoplayPolicy,
                 "How the autopilot steers: smart (round mines and hot rock, to minerals) or random")
      ->check(CLI::IsMember({"smart", "random"}))
      ->needs(autoplayFlag);
  app.add_option("--autoplay-double-every", options.doubleEvery,
                 "Double every Nth bounty by the rewarded video, 0 never (default 3 in a window, 0 headless: "
                 "the video's stand-in answers in real time, which a headless run then waits for)")
      ->check(CLI::Range(0, 1000000))
      ->needs(autoplayFlag);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    const int code = app.exit(error);
    return code == 0 ? 0 : 2;
  }
  if (options.autoplay && options.scriptFile) {
    std::fprintf(stderr, "deepbore: --autoplay and --script both play the game; give one\n");
    return 2;
  }
  if (options.screenshotFrame && !options.screenshot) {
    std::fprintf(stderr, "deepbore: --screenshot-frame needs --screenshot FILE\n");
    return 2;
  }

  // The whole script is read before anything runs: a bad last line stops the game
  // before its first frame.
  std::optional<engine::Script> script;
  if (options.scriptFile) {
    std::string scriptError;
    script = engine::ReadScriptFile(*options.scriptFile, &scriptError);
    if (!script) {
      std::fprintf(stderr, "deepbore: %s\n", scriptError.c_str());
      return 2;
    }
    if (options.screenshot && !options.screenshotFrame && !options.frames) {
      std::fprintf(stderr,
                   "deepbore: with --script, --screenshot needs --screenshot-frame or --frames "
                   "(or the script's own screenshot command)\n");
      return 2;
    }
    // A recording names its seed and version: another seed or game plays another game.
    if (options.seed) {
      const std::string warning = engine::ScriptSeedWarning(*script, *options.seed);
      if (!warning.empty()) std::fprintf(stderr, "deepbore: %s\n", warning.c_str());
    }
    const std::string versionWarning = engine::ScriptVersionWarning(*script, engine::GameVersion());
    if (!versionWarning.empty()) std::fprintf(stderr, "deepbore: %s\n", versionWarning.c_str());
  }
  // Checked before anything runs, so no play is lost to a mistyped folder.
  if (options.recordFile) {
    std::string recordError;
    if (!engine::ScriptRecorder::CheckWritable(*options.recordFile, &recordError)) {
      std::fprintf(stderr, "deepbore: %s\n", recordError.c_str());
      return 2;
    }
  }

  engine::ServicesConfig services;
  if (options.servicesFile) {
    auto read = engine::ReadServicesConfig(*options.servicesFile);
    if (!read) {
      std::fprintf(stderr, "deepbore: %s\n", read.Error().c_str());
      return 2;
    }
    services = *read;
  }

  engine::TraceSink traceSink;
  if (options.traceFile) {
    traceSink = engine::trace::JsonLinesFile(*options.traceFile);
    if (!traceSink) return 2;
    engine::trace::SetSink(traceSink);
  }

  std::string error;
  std::optional<std::filesystem::path> dataDirOverride;
  if (options.dataDir) dataDirOverride = std::filesystem::path(*options.dataDir);
  const std::filesystem::path dataDir = engine::ResolveDataDirectory(dataDirOverride, &error);
  if (dataDir.empty()) {
    std::fprintf(stderr, "deepbore: %s\n", error.c_str());
    return 2;
  }
  // One game at a time on a directory: two would overwrite each other's saves.
  // Held until the process ends; the system drops it however the process ends.
  const std::optional<engine::DataDirectoryLock> dataDirLock = engine::DataDirectoryLock::Acquire(dataDir, &error);
  if (!dataDirLock) {
    std::fprintf(stderr, "deepbore: %s\n", error.c_str());
    return 2;
  }

  // Every random stream of the game (the planet, the level objects, the automaton)
  // derives from this one seed: without --seed a new game from the system's
  // entropy, with it that game again.
  engine::EngineOptions engineOptions;
  // A recording replays with its own seed unless --seed says otherwise.
  engineOptions.seed = options.seed             ? *options.seed
                       : script && script->seed ? *script->seed
                                                : EntropySeed();
  engineOptions.deterministicClockSeeds = true;
  engine::log::Info("Deepbore {0}: seed {1}", engine::GameVersion(), engineOptions.seed);
  engineOptions.preferenceFile = dataDir / engine::kPreferenceFileName;

  int exitCode = 0;
  {
    engine::Engine engine(engineOptions);
    if (options.clockOffsetMinutes) {
      engine.clock().SetOffset(engine::TimeSpan::FromMinutes(*options.clockOffsetMinutes));
      const engine::DateTime now = engine.clock().Now();
      engine::log::Info("The game's clock is shifted by {0} minutes: it reads {1:04}-{2:02}-{3:02} {4:02}:{5:02}",
                        *options.clockOffsetMinutes, now.Year(), now.Month(), now.Day(), now.Hour(), now.Minute());
    }
    Corvane::Content::BootOptions boot;
    boot.headless = options.headless;
    boot.mute = options.mute;
    boot.contentDir = options.contentDir;
    boot.services = services;
    boot.dataDir = dataDir;
    if (!Corvane::Content::InstallFacilities(engine, boot, &error)) {
      std::fprintf(stderr, "deepbore: %s\n", error.c_str());
      return 2;
    }
    // The hangar's authored content (the drill roster and the upgrade configs) is
    // checked before anything runs: a faulty file stops the game with its file and
    // field instead of a hangar with half a ladder or a drill missing.
    const auto hangarSetup = Corvane::Content::AuthoredHangarSetup(engine, &error, options.contentDir);
    if (!hangarSetup) {
      std::fprintf(stderr, "deepbore: the hangar's content cannot be loaded: %s\n", error.c_str());
      return 2;
    }
    // The mission's numbers likewise (loaded once; every scene shares them).
    if (Corvane::Content::SharedMissionContent(engine, &error, options.contentDir) == nullptr) {
      std::fprintf(stderr, "deepbore: the mission's content cannot be loaded: %s\n", error.c_str());
      return 2;
    }
    // And the level generator's files: the scenes share this one load.
    const Corvane::GenerationContent* generation =
        Corvane::Content::SharedGenerationContent(engine, &error, options.contentDir);
    if (generation == nullptr) {
      std::fprintf(stderr, "deepbore: the level generation's content cannot be loaded: %s\n", error.c_str());
      return 2;
    }
    Corvane::Content::MissionSandboxOptions sandbox;
    if (options.drill) {
      std::string known;
      bool found = false;
      for (const Corvane::HangarDrill& drill : hangarSetup->drills) {
        found = found || drill.config->DrillID() == *options.drill;
        known += (known.empty() ? "" : ", ") + std::to_string(drill.config->DrillID());
      }
      if (!found) {
        std::fprintf(stderr, "deepbore: --drill %d: there is no drill with that ID (the roster has %s)\n",
                     *options.drill, known.c_str());
        return 2;
      }
      sandbox.drillID = options.drill;
    }
    if (options.biome) {
      sandbox.biomeID = Corvane::Content::FindBiome(*generation, *options.biome);
      if (!sandbox.biomeID) {
        std::fprintf(stderr, "deepbore: --biome %s: there is no planet of that name (the planets are %s)\n",
                     options.biome->c_str(), Corvane::Content::BiomeNames(*generation).c_str());
        return 2;
      }
    }
    if (sandbox.drillID || sandbox.biomeID) engine.AddService<Corvane::Content::MissionSandboxOptions>(sandbox);
    if (Corvane::Content::SharedServiceSettings(engine, &error, options.contentDir) == nullptr) {
      std::fprintf(stderr, "deepbore: the service settings cannot be loaded: %s\n", error.c_str());
      return 2;
    }
    Corvane::Content::RegisterScenes(engine);
    if (!engine.scenes().IsRegistered(options.scene)) {
      std::fprintf(stderr, "deepbore: there is no scene named \"%s\"\n", options.scene.c_str());
      return 2;
    }
    if (!engine.scenes().LoadScene(options.scene)) {
      std::fprintf(stderr, "deepbore: the scene \"%s\" could not be built; the errors above say why\n",
                   options.scene.c_str());
      return 2;
    }

    const bool fixedStep = options.headless || options.dt.has_value();
    const float step = options.dt.value_or(kHeadlessStep);
    // A script runs until its end; --frames, when given, says how many frames run
    // whatever the script's length.
    std::optional<engine::ScriptRunner> runner;
    if (script) {
      engine::ScriptRunOptions scriptOptions;
      scriptOptions.trace = traceSink;
      scriptOptions.crash = [] {
        std::fflush(nullptr);
        ::_exit(0);
      };
      runner.emplace(engine, std::move(*script), std::move(scriptOptions));
    }
    std::optional<Corvane::Autoplay::Autopilot> autopilot;
    if (options.autoplay) {
      Corvane::Autoplay::AutopilotOptions pilotOptions;
      pilotOptions.policy = *Corvane::Autoplay::SteeringPolicyNamed(options.autoplayPolicy);
      pilotOptions.missions = options.missions;
      pilotOptions.doubleEvery = options.doubleEvery.value_or(options.headless ? 0 : kWindowedDoubleEvery);
      pilotOptions.throttleAdverts = fixedStep;
      pilotOptions.seed = engineOptions.seed;
      pilotOptions.onMission = [](const Corvane::Autoplay::MissionReport& report) {
        std::printf("Mission %d: drill %d (%s), distance %d m, bounty %d%s, currency %d\n", report.mission,
                    report.drillID, report.drillName.c_str(), report.distance, report.bounty,
                    report.doubled ? " (doubled)" : "", report.currency);
        std::fflush(stdout);
      };
      autopilot.emplace(engine, std::move(pilotOptions));
    }
    std::optional<long long> frames = options.frames;
    if (!frames && options.headless && !runner && !autopilot) frames = kHeadlessDefaultFrames;
    long long screenshotFrame = -1;
    if (options.screenshot) {
      screenshotFrame = options.screenshotFrame.value_or(frames.value_or(1));
      if (frames) frames = std::max(*frames, screenshotFrame);
    }
    bool screenshotSaved = false;
    bool screenshotFailed = false;

    // The display frames: real time in a window, --dt (or 1/60) each headless.
    // The game itself advances in fixed steps (Engine::RunDisplayFrame), the
    // script and the autopilot around each step, so the display's rate never
    // changes the game. A headless frame may be long (--dt up to 1 s): its steps
    // all run; in a window a stall of more than a quarter second is dropped.
    if (fixedStep) {
      engine.SetMaxStepsPerFrame(static_cast<int>(std::ceil(step / engine.FixedStep())) + 1);
    }
    std::optional<engine::ScriptRecorder> recorder;
    if (options.recordFile) {
      recorder.emplace(engine, *options.recordFile, engine::ScriptRecordOptions{engineOptions.seed});
    }
    LoopSteps steps(runner ? &*runner : nullptr, autopilot ? &*autopilot : nullptr, recorder ? &*recorder : nullptr,
                    !options.frames);
    // The display's jitter has its own generator: the game's streams are the seed's alone.
    engine::Random jitter(0x5eedu);
    if (fixedStep && options.dtJitter > 0.0) {
      const double longest = step * (1.0 + options.dtJitter);
      engine.SetMaxStepsPerFrame(static_cast<int>(std::ceil(longest / engine.FixedStep())) + 1);
    }
    FrameClock clock;
    long long displayFrames = 0;
    for (long long frame = 1; !engine.QuitRequested() && !steps.Stopped() && (!frames || frame <= *frames); ++frame) {
      if (frame == screenshotFrame) {
        engine.GetService<engine::Graphics>().CaptureNextFrame(
            *options.screenshot, [&](bool ok) { (ok ? screenshotSaved : screenshotFailed) = true; });
      }
      // In a window a stall (the window dragged, the machine busy) is capped by the
      // engine, which drops what is beyond a quarter second and says so once.
      double dt = fixedStep ? static_cast<double>(step) : static_cast<double>(clock.Tick());
      if (fixedStep && options.dtJitter > 0.0) {
        dt *= 1.0 + options.dtJitter * (2.0 * static_cast<double>(jitter.Value()) - 1.0);
      }
      engine.RunDisplayFrame(dt, &steps);
      displayFrames = frame;
    }
    if (recorder) {
      std::string recordError;
      if (!recorder->Finish(&recordError)) {
        std::fprintf(stderr, "deepbore: %s\n", recordError.c_str());
        if (exitCode == 0) exitCode = 1;
      }
    }
    if (autopilot && !autopilot->Finished()) {
      engine::log::Info("The autopilot played {0} of {1} missions: --frames ran out", autopilot->MissionsPlayed(),
                        options.missions);
    }
    if (runner) {
      if (engine.QuitRequested()) runner->GameQuit();
      if (runner->Failed()) {
        std::fprintf(stderr, "deepbore: %s\n", runner->Failure().c_str());
        exitCode = kScriptStepFailed;
      } else if (!runner->Done()) {
        engine::log::Info("The script stopped at line {0}: --frames ran out", runner->CurrentLine());
      }
    }
    engine.Quit();
    // The quit's one save: nothing when the quit's own handlers saved it all.
    if (!engine.prefs().SaveIfChanged() && exitCode == 0) exitCode = 1;
    if (options.screenshot) {
      if (screenshotSaved) {
        std::printf("Screenshot of frame %lld saved to %s\n", screenshotFrame, options.screenshot->c_str());
      } else {
        std::fprintf(stderr, "deepbore: the screenshot %s was not saved%s\n", options.screenshot->c_str(),
                     screenshotFailed ? "" : " (the game quit before that frame)");
        if (exitCode == 0) exitCode = 1;
      }
    }
    if (engine.prefs().SavesFailing()) {
      engine::log::Error(
          "Ran {0} frames (steps of {1:.4f} s) in {2} display frames; progress is not being saved to {3} (the "
          "errors above say why)",
          engine.time().frameCount, engine.FixedStep(), displayFrames, dataDir.string());
    } else {
      engine::log::Info("Ran {0} frames (steps of {1:.4f} s) in {2} display frames; saves are in {3}",
                        engine.time().frameCount, engine.FixedStep(), displayFrames, dataDir.string());
    }
  }
  engine::trace::SetSink({});
  // A trace cut short by a failed write (a full disk) is no record to check against.
  if (engine::trace::Failed() && exitCode == 0) exitCode = 1;
  return exitCode;
}
