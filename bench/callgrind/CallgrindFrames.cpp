// deepbore_callgrind: the driver scripts/figures runs under callgrind to count
// the instructions of two pieces of work, each alone in a dump of its own:
//
//   "steady mission frame"  one frame of the MissionSandbox scene booted headless
//        without drawing (the shipped content, a hand on the arrow keys steering
//        right and left a second each), after 600 frames of warm-up: the first
//        frame after them in which the drill is alive, two sections are in play
//        and no section is made or removed, no mission started or ended;
//   "section generation"    one run of the whole generation chain with the shipped
//        rules and biome 0 (LevelGenerationRig::GenerateSection), beside the older
//        section as in play, after eight sections of warm-up.
//
// Fixed seeds, a fixed step and no outside services: the same build counts the
// same instructions on every run. Run it with instrumentation off until the
// driver turns it on (valgrind --tool=callgrind --instr-atstart=no); each piece
// starts from zeroed counts and is dumped under its name as it ends, so the
// dumps hold nothing of the boot and the warm-up. Natively (no valgrind) it runs
// the same work and prints what it measured; exit 1 when a piece was not reached.
#include "bench/EventProbe.h"
#include "content/boot/GameBoot.h"
#include "content/generation/GenerationContentFiles.h"
#include "content/generation/LevelGenerationRig.h"
#include "content/mission/MissionContentFiles.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/Layers.h"
#include "src/generation/LevelSection.h"
#include "src/generation/LevelSectionManager.h"

#include <valgrind/callgrind.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kMissionWarmUpFrames = 600;
constexpr int kMostCandidateFrames = 600;
constexpr int kGenerationWarmUpSections = 8;

// The seeds: the engine's generator and every clock-seeded one drawn from it;
// the preferences stay in memory.
constexpr std::uint32_t kMissionSeed = 11;
constexpr std::uint32_t kGenerationSeed = 12345;

/// Boots the sandbox, warms it up and measures one steady frame; false (with a
/// line on stderr) when it got nowhere.
bool MeasureSteadyMissionFrame() {
  engine::Engine engine({.seed = kMissionSeed, .preferenceFile = {}, .deterministicClockSeeds = true});
  std::string error;
  if (!Corvane::Content::BootHeadless(engine, &error, /*draw=*/false) ||
      Corvane::Content::SharedMissionContent(engine, &error) == nullptr) {
    std::fprintf(stderr, "deepbore_callgrind: the sandbox cannot boot: %s\n", error.c_str());
    return false;
  }
  if (!engine.scenes().LoadScene("MissionSandbox")) {
    std::fprintf(stderr, "deepbore_callgrind: the MissionSandbox scene could not be built\n");
    return false;
  }
  int generated = 0, started = 0, died = 0;
  bench_events::EventProbe probe(engine);
  probe.Count("onGenerateNewLevelSection", &generated);
  probe.Count("onMissionStarted", &started);
  probe.Count("onDiedToOverheat", &died);
  probe.Count("onDiedToTrap", &died);
  probe.Start();
  Corvane::LevelSectionManager* stream = nullptr;
  for (engine::GameObject* root : engine.world().RootObjects(nullptr)) {
    if (auto* manager = root->GetComponentInChildren<Corvane::LevelSectionManager>(true)) stream = manager;
  }
  auto* input = engine.FindService<engine::Input>();
  if (stream == nullptr || input == nullptr) {
    std::fprintf(stderr, "deepbore_callgrind: the sandbox has no section stream or input\n");
    return false;
  }

  long long frame = 0;
  bool alive = false;
  // One frame; true when it was steady.
  const auto step = [&] {
    if (frame % 60 == 0) {
      const bool right = (frame / 60) % 2 == 0;
      input->InjectKey(right ? engine::Key::Left : engine::Key::Right, false);
      input->InjectKey(right ? engine::Key::Right : engine::Key::Left, true);
    }
    ++frame;
    const int generatedBefore = generated, startedBefore = started, diedBefore = died;
    const std::size_t sections = stream->ActiveSections().size();
    engine.Step(kStep);
    alive = (alive || started != startedBefore) && died == diedBefore;
    return alive && generated == generatedBefore && started == startedBefore && died == diedBefore &&
           sections == 2 && stream->ActiveSections().size() == 2;
  };
  for (int i = 0; i < kMissionWarmUpFrames; ++i) step();

  bool measured = false;
  CALLGRIND_START_INSTRUMENTATION;
  for (int i = 0; i < kMostCandidateFrames && !measured; ++i) {
    CALLGRIND_ZERO_STATS;
    measured = step();
    if (measured) CALLGRIND_DUMP_STATS_AT("steady mission frame");
  }
  CALLGRIND_STOP_INSTRUMENTATION;
  if (!measured) {
    std::fprintf(stderr, "deepbore_callgrind: no steady mission frame in %d frames after the warm-up\n",
                 kMostCandidateFrames);
    return false;
  }
  std::printf("steady mission frame: frame %lld\n", frame);
  return true;
}

/// Raises a section so that its lowest row is at the stream's threshold, as when
/// the stream asks for the next one.
void RiseToThreshold(Corvane::LevelSection& section) {
  const float drop = section.transform().Position().y - section.YCoordinate();
  section.transform().SetPosition({-2.5f, Corvane::LevelSectionManager::NewSectionYThreshold + drop, 0.0f});
}

/// The generation chain on the shipped content, warmed up, one section measured.
bool MeasureSectionGeneration() {
  engine::Layers().Load(std::filesystem::path(DEEPBORE_CONTENT_DIR) / "physics" / "layers.json");
  engine::Engine engine({.seed = kGenerationSeed, .preferenceFile = {}, .deterministicClockSeeds = true});
  auto content = Corvane::Content::LoadGenerationContent(engine, DEEPBORE_CONTENT_DIR);
  if (!content) {
    std::fprintf(stderr, "deepbore_callgrind: the generation's content cannot be loaded: %s\n",
                 content.Error().c_str());
    return false;
  }
  Corvane::LevelGenerationRigOptions options;
  options.content = &*content;
  options.moveSections = false;
  Corvane::LevelGenerationRig rig(engine, options);
  if (!rig.Valid()) {
    std::fprintf(stderr, "deepbore_callgrind: the generation rig has unset references (logged above)\n");
    return false;
  }
  rig.Start(kStep);
  Corvane::LevelSection* older = rig.GenerateSection();
  if (older == nullptr) {
    std::fprintf(stderr, "deepbore_callgrind: the chain built no section\n");
    return false;
  }
  RiseToThreshold(*older);
  engine.Step(kStep);
  // After each section: the older one removed, the newest risen in its place.
  const auto retire = [&](Corvane::LevelSection& newest) {
    rig.manager->RemoveSection();
    RiseToThreshold(newest);
    engine.Step(0.02f);
  };
  for (int i = 0; i < kGenerationWarmUpSections; ++i) {
    Corvane::LevelSection* section = rig.GenerateSection();
    if (section == nullptr) return false;
    retire(*section);
  }

  CALLGRIND_START_INSTRUMENTATION;
  CALLGRIND_ZERO_STATS;
  Corvane::LevelSection* section = rig.GenerateSection();
  CALLGRIND_DUMP_STATS_AT("section generation");
  CALLGRIND_STOP_INSTRUMENTATION;
  if (section == nullptr) {
    std::fprintf(stderr, "deepbore_callgrind: the measured chain built no section\n");
    return false;
  }
  std::printf("section generation: %zu objects\n", section->gameObject().ChildCount());
  retire(*section);
  return true;
}

}  // namespace

int main() {
  engine::log::SetConsoleEnabled(false);
  const bool frame = MeasureSteadyMissionFrame();
  const bool section = MeasureSectionGeneration();
  engine::log::SetConsoleEnabled(true);
  return frame && section ? EXIT_SUCCESS : EXIT_FAILURE;
}
