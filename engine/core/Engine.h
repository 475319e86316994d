#pragma once
// Engine: the runtime in place of a game engine. It owns, in order of teardown
// (last first): the data assets, the preference store, the clock, the random
// generator, the frame time, the templates, the world of scene objects and the
// scene manager. One Engine runs one game; tests make as many as they like.
//
// Step(dt) runs one frame, headless and deterministic for a given seed and step:
//   1. time advances by dt (clamped, scaled); frame-start hooks (event pumping)
//   2. scene loads and unloads asked for in earlier frames complete
//   3. Start of components that have not started
//   4. Update
//   5. delayed calls that are due
//   6. routines
//   7. LateUpdate
//   8. frame-end hooks (physics sync, drawing; added by later facilities)
//   9. destroyed objects are freed
// docs/architecture.md has the details.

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
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// Runs one frame that lasted dt seconds.
  void Step(float dt);
  /// Runs frames frames of dt seconds each.
  void Run(int frames, float dt);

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
  // Facilities hook into the frame here. Start hooks run right after time
  // advances (step 1: window events, input), end hooks at step 8 (physics sync,
  // drawing); each list runs in the order its hooks were added. The engine owns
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
  HookList frameStartHooks_;
  HookList frameEndHooks_;
  int nextHookId_ = 1;
  int targetFrameRate_ = -1;
  bool paused_ = false;
  bool quitRequested_ = false;
  bool quitSent_ = false;
  bool deterministicClockSeeds_ = false;
};

}  // namespace engine
