#pragma once
// SceneManager: scenes by name. A scene is registered as a builder function that
// creates its objects; loading runs the builder inside a build (no lifecycle hook
// runs until the whole scene exists), then Awake and OnEnable run for the scene's
// active objects in hierarchy order, then the load's completion handlers run.
//
// Asynchronous loads and unloads finish on a later frame than the one that asked
// for them, at the start of the frame (Engine::Step), in the order they were
// asked for. A load asked for inside a completion handler therefore finishes one
// frame later, so a chain of loads runs strictly one after another.
//
// An unknown scene name is logged as an error and the operation completes as
// failed; nothing else happens. A scene whose components report unset authored
// references (Component::ValidateReferences, engine/object/ReferenceCheck.h) is
// refused the same way once built: one error line per reference, its objects
// destroyed before any of them woke. Owned by the Engine.

#include "engine/scene/Scene.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class World;

enum class LoadSceneMode { Single, Additive };

/// A pending or finished scene load or unload. Cheap to copy; all copies share
/// one state. Handlers added after completion run at once.
class SceneOperation {
 public:
  using Handler = std::function<void(const SceneOperation&)>;

  SceneOperation() = default;

  bool IsValid() const { return state_ != nullptr; }
  bool IsDone() const { return state_ && state_->done; }
  /// True when done and the scene was loaded or unloaded as asked.
  bool Succeeded() const { return state_ && state_->done && state_->succeeded; }
  bool IsUnload() const { return state_ && state_->unload; }
  const std::string& SceneName() const;
  /// Runs handler when the operation completes (at once if it already has).
  void OnCompleted(Handler handler) const;

 private:
  friend class SceneManager;
  struct State {
    std::string sceneName;
    bool unload = false;
    LoadSceneMode mode = LoadSceneMode::Additive;
    std::int64_t requestFrame = 0;
    bool done = false;
    bool succeeded = false;
    std::vector<Handler> handlers;
  };
  explicit SceneOperation(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
};

class SceneManager {
 public:
  /// Builds the scene's objects with world.CreateObject / world.Instantiate; they
  /// belong to scene.
  using Builder = std::function<void(World& world, Scene& scene)>;

  explicit SceneManager(World& world);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  /// Adds or replaces the builder of a scene name.
  void Register(std::string name, Builder builder);
  bool IsRegistered(std::string_view name) const;

  /// Loads at once (the start scene, tools, tests). Single mode first unloads every
  /// other scene. Returns false, with an error logged, for an unknown name, a scene
  /// with unset authored references, or a scene that is already loaded.
  bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  /// Starts an asynchronous load; it completes on a later frame.
  SceneOperation LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Additive);
  /// Starts an asynchronous unload: on a later frame the scene's objects are
  /// disabled and destroyed, then the operation completes.
  SceneOperation UnloadSceneAsync(std::string_view name);

  /// The loaded scene of that name, or nullptr.
  Scene* GetSceneByName(std::string_view name) const;
  bool IsLoaded(std::string_view name) const { return GetSceneByName(name) != nullptr; }
  /// Loaded scenes in load order.
  std::vector<Scene*> LoadedScenes() const;
  /// Operations asked for and not yet completed.
  std::size_t PendingCount() const { return pending_.size(); }

  /// Completes the operations asked for before frame (called by Engine::Step).
  void ProcessPending(std::int64_t frame);
  /// Fires when any scene has finished loading (after its objects woke up).
  void SetSceneLoadedHook(std::function<void(Scene&)> hook) { loadedHook_ = std::move(hook); }

 private:
  bool BuildScene(std::string_view name);
  bool DestroyScene(Scene& scene);
  void Complete(const std::shared_ptr<SceneOperation::State>& state, bool succeeded);

  World& world_;
  std::vector<std::pair<std::string, Builder>> builders_;
  std::vector<std::unique_ptr<Scene>> scenes_;  // loaded, in load order
  std::vector<std::shared_ptr<SceneOperation::State>> pending_;
  std::int64_t currentFrame_ = 0;
  std::function<void(Scene&)> loadedHook_;
};

}  // namespace engine
