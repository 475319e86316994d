// deepbore: the game's executable. Until the game's own scenes arrive it boots the
// engine headless, runs the requested frames and saves the preference store, so
// the whole start-up and shutdown path (data directory, store, trace) is real.
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "engine/object/World.h"
#include "engine/prefs/DataDirectory.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <optional>
#include <string>

namespace {

struct Options {
  bool headless = false;
  int frames = 60;
  float dt = 1.0f / 60.0f;
  std::uint32_t seed = 1;
  std::string scene = "Boot";
  std::optional<std::string> dataDir;
  std::optional<std::string> traceFile;
};

// The only scene so far: an empty boot scene that says hello.
struct BootGreeter : engine::Component {
  void Start() override { engine::log::Info("Deepbore engine running (frame {0})", time().frameCount); }
};

}  // namespace

int main(int argc, char** argv) {
  Options options;
  CLI::App app{"Deepbore: bore down through an endless underground."};
  app.add_flag("--headless", options.headless, "Run without a window (the only mode of this build)");
  app.add_option("--frames", options.frames, "Run this many frames, then quit cleanly")->check(CLI::Range(1, 1000000000));
  app.add_option("--dt", options.dt, "Fixed frame step in seconds")->check(CLI::Range(0.0001f, 1.0f));
  CLI::Option* seedOption = app.add_option("--seed", options.seed, "Seed of the random generator (and of every level section)");
  app.add_option("--scene", options.scene, "Scene to start in");
  app.add_option("--data-dir", options.dataDir, "Directory for saves (default: $XDG_DATA_HOME/deepbore)");
  app.add_option("--trace", options.traceFile, "Write every event raise and log line to FILE as JSON lines");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    const int code = app.exit(error);
    return code == 0 ? 0 : 2;
  }

  const bool seedGiven = seedOption->count() > 0;
  if (options.traceFile) {
    engine::TraceSink sink = engine::trace::JsonLinesFile(*options.traceFile);
    if (!sink) return 2;
    engine::trace::SetSink(std::move(sink));
  }

  std::string error;
  std::optional<std::filesystem::path> dataDirOverride;
  if (options.dataDir) dataDirOverride = std::filesystem::path(*options.dataDir);
  const std::filesystem::path dataDir = engine::ResolveDataDirectory(dataDirOverride, &error);
  if (dataDir.empty()) {
    std::fprintf(stderr, "deepbore: %s\n", error.c_str());
    return 2;
  }

  engine::EngineOptions engineOptions;
  engineOptions.seed = options.seed;
  engineOptions.deterministicClockSeeds = seedGiven;
  engineOptions.preferenceFile = dataDir / engine::kPreferenceFileName;
  int exitCode = 0;
  {
    engine::Engine engine(engineOptions);
    engine.scenes().Register("Boot", [](engine::World& world, engine::Scene&) {
      world.CreateObject("Boot").AddComponent<BootGreeter>();
    });
    if (!engine.scenes().LoadScene(options.scene)) {
      exitCode = 2;
    } else {
      for (int frame = 0; frame < options.frames && !engine.QuitRequested(); ++frame) engine.Step(options.dt);
      engine.Quit();
      if (!engine.prefs().Save()) exitCode = 1;
      engine::log::Info("Ran {0} frames; saves are in {1}", engine.time().frameCount, dataDir.string());
    }
  }
  engine::trace::SetSink({});
  return exitCode;
}
