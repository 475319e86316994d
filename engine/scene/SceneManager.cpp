/*
 * Loads and unloads named scenes for the engine, either at once or through a queue worked off once
 * per frame. Both ways of loading end in LoadScene, which checks the name, clears other scenes in
 * Single mode and lets BuildScene run the registered builder. ProcessPending takes the due
 * requests in order, runs each one to its end and then calls its completion handlers. Handlers and
 * hooks may call back in here, so flags are set and lists detached before foreign code runs.
 */
#include "engine/scene/SceneManager.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/ReferenceCheck.h"
#include "engine/object/World.h"

#include <algorithm>

namespace engine {

const std::string& SceneOperation::SceneName() const {
  static const std::string none;
  return state_ ? state_->sceneName : none;
}

void SceneOperation::OnCompleted(Handler handler) const {
  // An empty handler is dropped here because calling an empty std::function throws.
  if (!state_ || !handler) return;
  if (state_->done) {
    handler(*this);
  } else {
    state_->handlers.push_back(std::move(handler));
  }
}

SceneManager::SceneManager(World& world) : world_(world) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(std::string name, Builder builder) {
  for (auto& [existing, existingBuilder] : builders_) {
    if (existing == name) {
      existingBuilder = std::move(builder);
      return;
    }
  }
  builders_.emplace_back(std::move(name), std::move(builder));
}

bool SceneManager::IsRegistered(std::string_view name) const {
  return std::any_of(builders_.begin(), builders_.end(), [&](const auto& entry) { return entry.first == name; });
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
  for (const auto& scene : scenes_) {
    // A scene still being built is found too, so a builder that additively loads its own name is
    // refused instead of recursing.
    if (scene->Name() == name && !scene->unloading_) return scene.get();
  }
  return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
  std::vector<Scene*> loaded;
  for (const auto& scene : scenes_) {
    if (scene->loaded_ && !scene->unloading_) loaded.push_back(scene.get());
  }
  return loaded;
}

bool SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
  // Checked before Single mode unloads anything, so an unknown name leaves the current scenes
  // standing.
  if (!IsRegistered(name)) {
    log::Error("Scene \"{0}\" couldn't be loaded: no scene of that name is registered", name);
    return false;
  }
  if (GetSceneByName(name) != nullptr && mode == LoadSceneMode::Additive) {
    log::Error("Scene \"{0}\" couldn't be loaded: it is already loaded", name);
    return false;
  }
  if (mode == LoadSceneMode::Single) {
    // A separate list is needed because DestroyScene erases from scenes_. These unloads are not
    // undone if the build then fails.
    std::vector<Scene*> others = LoadedScenes();
    for (Scene* scene : others) DestroyScene(*scene);
  }
  return BuildScene(name);
}

bool SceneManager::BuildScene(std::string_view name) {
  const auto it = std::find_if(builders_.begin(), builders_.end(), [&](const auto& entry) { return entry.first == name; });
  if (it == builders_.end()) return false;
  Builder builder = it->second;  // a copy: the builder may register scenes
  // Each record has its own allocation, so the reference below stays valid when a nested load
  // makes scenes_ grow.
  scenes_.push_back(std::make_unique<Scene>(std::string(name)));
  Scene& scene = *scenes_.back();
  if (world_.ActiveScene() == nullptr) world_.SetActiveScene(&scene);
  world_.BeginBuild();
  world_.SetBuildScene(&scene);
  if (builder) builder(world_, scene);
  world_.SetBuildScene(nullptr);

  // Authored references are checked before anything wakes: a scene missing one is
  // refused as a whole, with a line per missing reference, rather than crashing
  // somewhere in a later frame.
  const std::vector<GameObject*> roots = world_.RootObjects(&scene);
  const std::vector<ReferenceFault> faults = ValidateTrees(roots);
  if (!faults.empty()) {
    for (const ReferenceFault& fault : faults) log::Error("Scene \"{0}\": {1}", scene.Name(), fault.Describe());
    log::Error("Scene \"{0}\" couldn't be loaded: {1} authored reference{2} not set", scene.Name(), faults.size(),
               faults.size() == 1 ? " is" : "s are");
    // Must come before EndBuild, which would otherwise wake the refused objects.
    for (GameObject* root : roots) root->SetActive(false);  // built, never woken
    world_.EndBuild();
    DestroyScene(scene);
    return false;
  }

  // Set before EndBuild so that Awake and OnEnable code already sees the scene as loaded.
  scene.loaded_ = true;
  world_.EndBuild();  // Awake and OnEnable of the whole scene, in hierarchy order
  if (loadedHook_) loadedHook_(scene);
  return true;
}

bool SceneManager::DestroyScene(Scene& scene) {
  // Hides the scene from lookups and from the choice of a new active scene while its objects'
  // hooks run.
  scene.unloading_ = true;
  for (GameObject* root : world_.RootObjects(&scene)) {
    if (Object::Find(root->Id()) == root) world_.DestroyImmediate(*root);
  }
  // The first remaining scene in load order takes over; with none left, the active scene stays
  // null and the next one built claims it.
  if (world_.ActiveScene() == &scene) {
    world_.SetActiveScene(nullptr);
    for (const auto& other : scenes_) {
      if (other.get() != &scene && !other->unloading_) {
        world_.SetActiveScene(other.get());
        break;
      }
    }
  }
  // OnDisable/OnDestroy hooks may have created objects in the dying scene; they
  // go with it, so no object is left pointing at a freed scene record.
  for (GameObject* root : world_.RootObjects(&scene)) world_.DestroyImmediate(*root);
  // Frees the record, so scene must not be used after this.
  std::erase_if(scenes_, [&](const auto& owned) { return owned.get() == &scene; });
  return true;
}

SceneOperation SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  auto state = std::make_shared<SceneOperation::State>();
  // The name is only checked when the request is processed, so an unknown one shows up as a failed
  // operation.
  state->sceneName = std::string(name);
  state->mode = mode;
  state->requestFrame = currentFrame_;
  pending_.push_back(state);
  return SceneOperation(state);
}

SceneOperation SceneManager::UnloadSceneAsync(std::string_view name) {
  auto state = std::make_shared<SceneOperation::State>();
  state->sceneName = std::string(name);
  state->unload = true;
  state->requestFrame = currentFrame_;
  pending_.push_back(state);
  return SceneOperation(state);
}

void SceneManager::Complete(const std::shared_ptr<SceneOperation::State>& state, bool succeeded) {
  state->done = true;
  state->succeeded = succeeded;
  // With done already set, a handler added during the loop runs at once instead of growing the
  // list being walked. The handlers die with this local list, so one that captured its own
  // operation does not keep the state alive.
  std::vector<SceneOperation::Handler> handlers = std::move(state->handlers);
  state->handlers.clear();
  const SceneOperation operation(state);
  for (const auto& handler : handlers) handler(operation);
}

void SceneManager::ProcessPending(std::int64_t frame) {
  currentFrame_ = frame;
  // Only what was asked for before this frame; requests made by the handlers
  // below wait for the next frame.
  std::vector<std::shared_ptr<SceneOperation::State>> due;
  std::vector<std::shared_ptr<SceneOperation::State>> later;
  // A handler running in frame 10 stamps its request 10; 10 < 10 is false, so it waits for frame
  // 11.
  for (auto& state : pending_) (state->requestFrame < frame ? due : later).push_back(state);
  // Replaced before any request runs, so new requests join the waiting ones and are not
  // overwritten.
  pending_ = std::move(later);
  for (const auto& state : due) {
    bool succeeded = false;
    if (state->unload) {
      if (Scene* scene = GetSceneByName(state->sceneName)) {
        succeeded = DestroyScene(*scene);
      } else {
        log::Error("Scene \"{0}\" couldn't be unloaded: it is not loaded", state->sceneName);
      }
    } else {
      succeeded = LoadScene(state->sceneName, state->mode);
    }
    Complete(state, succeeded);
  }
  currentFrame_ = frame;
}

}  // namespace engine
