/*
 * Builds an engine's parts, tears them down in a fixed order and drives the game frame by frame.
 * Step sets the time first, then passes control between the two hook lists, the scene manager and
 * the world, so each phase sees what earlier ones did in the same frame. Both hook lists share one
 * walk routine that tolerates additions and removals while it runs.
 */
#include "engine/core/Engine.h"

#include "engine/log/Trace.h"
#include "engine/object/World.h"

#include <algorithm>

namespace engine {

// Members are built in declaration order, so world_ already exists when the scene manager takes
// its reference.
Engine::Engine(EngineOptions options)
    : assets_(std::make_unique<AssetRegistry>(this)),
      prefs_(options.preferenceFile ? std::make_unique<PreferenceStore>(*options.preferenceFile)
                                    : std::make_unique<PreferenceStore>()),
      random_(options.seed),
      world_(std::make_unique<World>(this)),
      scenes_(std::make_unique<SceneManager>(*world_)),
      deterministicClockSeeds_(options.deterministicClockSeeds) {}

Engine::~Engine() {
  // Scene objects go first (their listeners unregister from still-living assets),
  // then the scene records, then the assets.
  world_.reset();
  scenes_.reset();
  while (!services_.empty()) services_.pop_back();
  assets_.reset();
}

void Engine::Step(float dt) {
  time_.Advance(dt);
  trace::SetClock(time_.frameCount, time_.time);
  frameStartHooks_.Run();
  scenes_->ProcessPending(time_.frameCount);
  world_->RunStartPhase();
  world_->RunUpdatePhase();
  world_->RunInvokes();
  world_->RunRoutines();
  world_->RunLateUpdatePhase();
  frameEndHooks_.Run();
  // Comes after the end hooks, so an object marked for destruction in this frame is still
  // allocated while they run.
  world_->FlushDestroyed();
}

Random Engine::NewClockSeededRandom() {
  // Each call takes a draw from random_, so adding or dropping a call shifts the numbers the
  // engine's generator gives afterwards.
  if (deterministicClockSeeds_) return Random(random_.NextUInt());
  return Random(Random::SeedFromTicks(clock_.TickCount()));
}

void Engine::Run(int frames, float dt) {
  for (int i = 0; i < frames; ++i) Step(dt);
}

void Engine::SetPaused(bool paused) {
  if (paused == paused_) return;
  // Stored before the notification, so a component that asks IsPaused already gets the new state.
  paused_ = paused;
  world_->SendApplicationPause(paused);
}

void Engine::Quit() {
  quitRequested_ = true;
  // RequestQuit sets only quitRequested_, so a separate flag lets a later Quit still notify the
  // components, and just once.
  if (quitSent_) return;
  quitSent_ = true;
  world_->SendApplicationQuit();
}

int Engine::AddFrameEndHook(std::function<void()> fn) {
  // Both lists draw ids from this counter, so an id from one list matches nothing in the other.
  const int id = nextHookId_++;
  frameEndHooks_.Add(id, std::move(fn));
  return id;
}

void Engine::RemoveFrameEndHook(int id) { frameEndHooks_.Remove(id); }

int Engine::AddFrameStartHook(std::function<void()> fn) {
  const int id = nextHookId_++;
  frameStartHooks_.Add(id, std::move(fn));
  return id;
}

void Engine::RemoveFrameStartHook(int id) { frameStartHooks_.Remove(id); }

void Engine::HookList::Add(int id, std::function<void()> fn) {
  auto hook = std::make_unique<Hook>();
  hook->id = id;
  hook->fn = std::move(fn);
  hooks_.push_back(std::move(hook));
}

void Engine::HookList::Remove(int id) {
  if (running_) {
    // Only flagged: indices stay put for the walk, and a hook removing itself
    // keeps its function until its call has returned.
    for (const auto& hook : hooks_) {
      if (hook->id == id) hook->removed = true;
    }
    return;
  }
  std::erase_if(hooks_, [id](const auto& hook) { return hook->id == id; });
}

void Engine::HookList::Run() {
  assert(!running_ && "Engine: frame hooks run again from inside a hook (Step called from a hook?)");
  running_ = true;
  const std::size_t count = hooks_.size();  // hooks added from here on wait for the next frame
  for (std::size_t i = 0; i < count; ++i) {
    Hook& hook = *hooks_[i];
    if (!hook.removed && hook.fn) hook.fn();
  }
  running_ = false;
  std::erase_if(hooks_, [](const auto& hook) { return hook->removed; });
}

}  // namespace engine
