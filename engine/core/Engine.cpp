#include "engine/core/Engine.h"

#include "engine/log/Log.h"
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
      fixedStep_(options.fixedStep > 0.0f ? options.fixedStep : 1.0f / 60.0f),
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
  displayFrameHooks_.Run();
  RunStep(dt);
  interpolation_ = 1.0f;
  drawHooks_.Run();
}

int Engine::RunDisplayFrame(double seconds, StepObserver* observer) {
  displayFrameHooks_.Run();
  if (seconds > 0.0) pendingSeconds_ += seconds;
  const double step = fixedStep_;
  // Within a millionth of a step counts as caught up: display times given as
  // decimals (1/30 as 0.0333333) would otherwise run a step early now and then.
  const double caughtUp = step * 1e-6;
  int steps = 0;
  while (pendingSeconds_ > caughtUp && !quitRequested_) {
    if (steps == maxStepsPerFrame_) {
      // A stall: the steps would never catch up. The display time beyond the
      // cap is dropped, so the game slows down instead of freezing.
      const double dropped = pendingSeconds_;
      droppedSeconds_ += dropped;
      pendingSeconds_ = 0.0;
      if (!droppedLogged_) {
        droppedLogged_ = true;
        log::Info("The game fell {0:.3f} s behind the display and dropped that time (at most {1} steps a frame); "
                  "later drops are not logged",
                  dropped, maxStepsPerFrame_);
      }
      break;
    }
    if (observer != nullptr && !observer->BeforeStep()) break;
    RunStep(fixedStep_);
    pendingSeconds_ -= step;
    ++steps;
    if (observer != nullptr) observer->AfterStep(fixedStep_);
  }
  // pendingSeconds_ is in (-step, 0] once caught up: the last step lies that far ahead.
  const double fraction = 1.0 + std::min(pendingSeconds_, 0.0) / step;
  interpolation_ = fraction > 0.9999 ? 1.0f : static_cast<float>(std::clamp(fraction, 0.0, 1.0));
  drawHooks_.Run();
  return steps;
}

void Engine::RunStep(float dt) {
  time_.Advance(dt);
  trace::SetClock(time_.frameCount, time_.time);
  prefs_->HoldSaves();
  frameStartHooks_.Run();
  scenes_->ProcessPending(time_.frameCount);
  world_->RunStartPhase();
  world_->RunUpdatePhase();
  world_->RunInvokes();
  world_->RunRoutines();
  world_->RunLateUpdatePhase();
  frameEndHooks_.Run();
  // The step's one save, after everything in it that asked for one.
  prefs_->ReleaseSaves();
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

int Engine::AddHook(HookList& list, std::function<void()> fn) {
  const int id = nextHookId_++;
  list.Add(id, std::move(fn));
  return id;
}

int Engine::AddFrameEndHook(std::function<void()> fn) { return AddHook(frameEndHooks_, std::move(fn)); }
void Engine::RemoveFrameEndHook(int id) { frameEndHooks_.Remove(id); }
int Engine::AddFrameStartHook(std::function<void()> fn) { return AddHook(frameStartHooks_, std::move(fn)); }
void Engine::RemoveFrameStartHook(int id) { frameStartHooks_.Remove(id); }
int Engine::AddDisplayFrameHook(std::function<void()> fn) { return AddHook(displayFrameHooks_, std::move(fn)); }
void Engine::RemoveDisplayFrameHook(int id) { displayFrameHooks_.Remove(id); }
int Engine::AddDrawHook(std::function<void()> fn) { return AddHook(drawHooks_, std::move(fn)); }
void Engine::RemoveDrawHook(int id) { drawHooks_.Remove(id); }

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
