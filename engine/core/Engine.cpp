#include "engine/core/Engine.h"

#include "engine/log/Trace.h"
#include "engine/object/World.h"

#include <algorithm>

namespace engine {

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
  for (std::size_t i = 0; i < frameStartHooks_.size(); ++i) {
    auto hook = frameStartHooks_[i].second;
    if (hook) hook();
  }
  scenes_->ProcessPending(time_.frameCount);
  world_->RunStartPhase();
  world_->RunUpdatePhase();
  world_->RunInvokes();
  world_->RunRoutines();
  world_->RunLateUpdatePhase();
  for (std::size_t i = 0; i < frameEndHooks_.size(); ++i) {
    auto hook = frameEndHooks_[i].second;  // a copy: a hook may remove hooks
    if (hook) hook();
  }
  world_->FlushDestroyed();
}

Random Engine::NewClockSeededRandom() {
  if (deterministicClockSeeds_) return Random(random_.NextUInt());
  return Random(Random::SeedFromTicks(clock_.TickCount()));
}

void Engine::Run(int frames, float dt) {
  for (int i = 0; i < frames; ++i) Step(dt);
}

void Engine::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  world_->SendApplicationPause(paused);
}

void Engine::Quit() {
  quitRequested_ = true;
  if (quitSent_) return;
  quitSent_ = true;
  world_->SendApplicationQuit();
}

int Engine::AddFrameEndHook(std::function<void()> fn) {
  const int id = nextHookId_++;
  frameEndHooks_.emplace_back(id, std::move(fn));
  return id;
}

void Engine::RemoveFrameEndHook(int id) {
  std::erase_if(frameEndHooks_, [id](const auto& hook) { return hook.first == id; });
}

int Engine::AddFrameStartHook(std::function<void()> fn) {
  const int id = nextHookId_++;
  frameStartHooks_.emplace_back(id, std::move(fn));
  return id;
}

void Engine::RemoveFrameStartHook(int id) {
  std::erase_if(frameStartHooks_, [id](const auto& hook) { return hook.first == id; });
}

}  // namespace engine
