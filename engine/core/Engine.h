#pragma once
// Engine: the runtime in place of a game engine. It owns, in order of teardown
// (last first): the data assets, the preference store, the clock, the random
// generator, the frame time, the templates, the world of scene objects and the
// scene manager. One Engine runs one game; tests make as many as they like.
//
// The game advances in fixed simulation steps ("frames" below and in Time), whatever
// the display does. A display frame (RunDisplayFrame) pumps the window once, runs as
// many steps as the display time calls for (none on a fast screen's in-between
// frames, several on a slow one) and draws once, between the last two steps.
//
// One step, headless and deterministic for a given seed and input:
//   1. time advances by the step (scaled); frame-start hooks (input, queued calls)
//   2. scene loads and unloads asked for in earlier frames complete
//   3. Start of components that have not started
//   4. Update
//   5. delayed calls that are due
//   6. routines
//   7. LateUpdate
//   8. frame-end hooks (physics sync, audio, quit; added by later facilities)
//   9. destroyed objects are freed
// Within steps 3, 4 and 7 components run in their declared update order
// (Component.h: kUpdateOrder), then in creation order.
//
// Step(dt) is one display frame of exactly one step of dt (tests and tools): the
// display-frame hooks, the step, the drawing. docs/architecture.md has the details.

#include "engine/asset/AssetRegistry.h"
#include "engine/clock/Clock.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/random/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"

#include <cassert>
#include <cstdint>
#include <filesystem>
#include <typeindex>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class World;

struct EngineOptions {
  /// Seed of the engine's random generator. Same seed, same steps: same game.
  std::uint32_t seed = 1;
  /// Where the preference store lives; none keeps it in memory only.
  std::optional<std::filesystem::path> preferenceFile;
  /// When true, NewClockSeededRandom draws its seeds from the engine's own
  /// generator instead of the clock, so a seeded run repeats exactly.
  bool deterministicClockSeeds = false;
  /// The simulation step of RunDisplayFrame, in seconds.
  float fixedStep = 1.0f / 60.0f;
};

/// Told around each simulation step of RunDisplayFrame (the script runner, the
/// autopilot, a recorder). Called on the main thread, outside the step.
class StepObserver {
 public:
  virtual ~StepObserver() = default;
  /// Before a step; false stops stepping for this display frame (the step does not run).
  virtual bool BeforeStep() { return true; }
  /// After a step of dt seconds has run.
  virtual void AfterStep(float dt) { (void)dt; }
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// Runs one display frame of exactly one step of dt seconds: display-frame hooks,
  /// the step, drawing (tests and tools, which choose their own step).
  void Step(float dt);
  /// Runs frames frames of dt seconds each.
  void Run(int frames, float dt);

  /// Runs one display frame that lasted seconds: the display-frame hooks (window
  /// events), then every fixed step that is due by now, each between
  /// observer->BeforeStep() and AfterStep(), then the drawing, which shows the
  /// world InterpolationFraction() of the way from the step before the last to
  /// the last. The simulation runs up to one step ahead of the display, so a
  /// display at the step's own rate draws every step exactly (fraction 1). At
  /// most MaxStepsPerFrame() steps run; time beyond that (a stall) is dropped,
  /// logged the first time. No steps run once a quit was requested. Returns the
  /// steps run.
  int RunDisplayFrame(double seconds, StepObserver* observer = nullptr);
  /// The fixed step of RunDisplayFrame, in seconds.
  float FixedStep() const { return fixedStep_; }
  /// Where the drawing stands between the last two steps: 1 is the last step, 0
  /// the one before it. Step() draws at 1.
  float InterpolationFraction() const { return interpolation_; }
  int MaxStepsPerFrame() const { return maxStepsPerFrame_; }
  /// At least 1. The default, 15 steps, is a quarter of a second.
  void SetMaxStepsPerFrame(int steps) { maxStepsPerFrame_ = steps < 1 ? 1 : steps; }
  /// Display time dropped so far because a frame called for more steps than allowed.
  double DroppedSeconds() const { return droppedSeconds_; }

  World& world() { return *world_; }
  SceneManager& scenes() { return *scenes_; }
  AssetRegistry& assets() { return *assets_; }
  TemplateRegistry& templates() { return templates_; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  /// A fresh generator seeded from the low 32 bits of the local clock's tick count
  /// (or, with deterministicClockSeeds, from the engine's generator).
  Random NewClockSeededRandom();
  Clock& clock() { return clock_; }
  /// The player's store. Saves are held through each step: one asked for during
  /// it (PreferenceStore::RequestSave) is made once at its end, after the end hooks.
  PreferenceStore& prefs() { return *prefs_; }

  /// Tells components the application went to the background (true) or came
  /// back (false). Repeating the current state does nothing.
  void SetPaused(bool paused);
  bool IsPaused() const { return paused_; }
  /// Tells components the application quits (OnApplicationQuit) and marks the
  /// quit; the loop that drives the engine stops after the frame.
  void Quit();
  /// Asks for a quit at the end of the current frame (a game's "quit" button).
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  /// Frames per second the loop aims at; -1 means the platform default.
  int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }

  // -- Frame hooks ---------------------------------------------------------------
  // Facilities hook into the frame here. Per simulation step: start hooks run
  // right after time advances (step 1: input, queued calls), end hooks at step 8
  // (physics sync, audio, quit). Per display frame: display-frame hooks run first
  // (window events), draw hooks last, after the frame's steps. Each list runs in
  // the order its hooks were added. The engine owns
  // the functions: a hook's captures live until it is removed or the engine goes.
  //
  // Inside a hook you may add and remove hooks of either list, the running one
  // included. The walk of a list goes over the hooks registered when it began:
  //   - each of them that is not removed before its turn runs exactly once;
  //   - one removed before its turn (by an earlier hook of the walk) is skipped;
  //   - a hook that removes itself finishes its call (its function is released
  //     after the walk) and never runs again;
  //   - a hook added during the walk first runs in the next frame.
  // Removing an id that is unknown or already removed does nothing.

  /// Runs fn at step 8 of every frame. Returns an id for RemoveFrameEndHook.
  int AddFrameEndHook(std::function<void()> fn);
  void RemoveFrameEndHook(int id);
  /// Runs fn at step 1 of every frame, before the scenes (input polling). Returns
  /// an id for RemoveFrameStartHook.
  int AddFrameStartHook(std::function<void()> fn);
  void RemoveFrameStartHook(int id);
  /// Runs fn once per display frame, before its steps (pumping window events).
  int AddDisplayFrameHook(std::function<void()> fn);
  void RemoveDisplayFrameHook(int id);
  /// Runs fn once per display frame, after its steps (drawing).
  int AddDrawHook(std::function<void()> fn);
  void RemoveDrawHook(int id);

  // -- Facilities ---------------------------------------------------------------
  // Later facilities (physics, rendering, audio, input) live here as services,
  // one per type, so the core does not depend on them. They are torn down after
  // the world (their components unregister first) and before the assets, newest
  // first.

  /// Makes the service of type T (replacing none: a second one is a programming error).
  template <class T, class... Args>
  T& AddService(Args&&... args) {
    assert(FindService<T>() == nullptr && "Engine::AddService: a service of this type already exists");
    auto holder = std::make_shared<T>(std::forward<Args>(args)...);
    T& ref = *holder;
    services_.push_back({std::type_index(typeid(T)), std::shared_ptr<void>(holder, holder.get())});
    return ref;
  }
  /// The service of type T, or nullptr.
  template <class T>
  T* FindService() const {
    for (const auto& service : services_) {
      if (service.type == std::type_index(typeid(T))) return static_cast<T*>(service.object.get());
    }
    return nullptr;
  }
  /// The service of type T; asserts that it exists.
  template <class T>
  T& GetService() const {
    T* service = FindService<T>();
    assert(service != nullptr && "Engine::GetService: that facility was not added to this engine");
    return *service;
  }

 private:
  std::unique_ptr<AssetRegistry> assets_;
  std::unique_ptr<PreferenceStore> prefs_;
  Clock clock_;
  Random random_;
  Time time_;
  TemplateRegistry templates_;
  struct Service {
    std::type_index type;
    std::shared_ptr<void> object;
  };
  std::vector<Service> services_;
  std::unique_ptr<World> world_;
  std::unique_ptr<SceneManager> scenes_;
  // One list of frame hooks, safe to change while it runs (rules above).
  class HookList {
   public:
    void Add(int id, std::function<void()> fn);
    void Remove(int id);
    void Run();

   private:
    struct Hook {
      int id = 0;
      std::function<void()> fn;
      bool removed = false;
    };
    // Boxed, so a hook added during the walk cannot move the function that runs.
    std::vector<std::unique_ptr<Hook>> hooks_;
    bool running_ = false;
  };
  void RunStep(float dt);
  int AddHook(HookList& list, std::function<void()> fn);
  HookList frameStartHooks_;
  HookList frameEndHooks_;
  HookList displayFrameHooks_;
  HookList drawHooks_;
  int nextHookId_ = 1;
  float fixedStep_ = 1.0f / 60.0f;
  // Display time not yet simulated, in seconds (negative: the steps are ahead).
  double pendingSeconds_ = 0.0;
  float interpolation_ = 1.0f;
  int maxStepsPerFrame_ = 15;
  double droppedSeconds_ = 0.0;
  bool droppedLogged_ = false;
  int targetFrameRate_ = -1;
  bool paused_ = false;
  bool quitRequested_ = false;
  bool quitSent_ = false;
  bool deterministicClockSeeds_ = false;
};

}  // namespace engine
