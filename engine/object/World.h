#pragma once
// World: owns every GameObject and runs their components. One World per Engine.
//
// The Engine calls the frame phases in this order (docs/architecture.md):
//   RunStartPhase, RunUpdatePhase, RunInvokes, RunRoutines, RunLateUpdatePhase,
//   FlushDestroyed.
// Objects and components created during a phase are not dispatched in that
// phase: they get Start in the next frame's start phase, then their first Update.
//
// Destroy marks an object (and its subtree) or a component at once; from then on
// it answers nothing (Object::IsBeingDestroyed): no frame calls, delayed calls,
// routine steps, event raises or response calls. The end-of-frame flush disables
// what was enabled (OnDisable), calls OnDestroy, stops their routines and delayed
// calls, and frees them. Handles read as empty afterwards.
// Everything here runs on the main thread.

#include "engine/math/Vector.h"
#include "engine/object/GameObject.h"
#include "engine/object/Weak.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Template.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class Scene;
struct Time;

class World {
 public:
  /// A world for engine (which provides time); a world without engine keeps its
  /// own clock at zero (tests of single facilities).
  explicit World(Engine* engine = nullptr);
  /// Disables and destroys every object still alive (OnDisable, OnDestroy).
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Engine& engine() const;
  bool HasEngine() const { return engine_ != nullptr; }
  const Time& time() const;

  // -- Creation -----------------------------------------------------------------
  /// A new empty object, active, at the origin, under parent (local values) or at
  /// the top level of the current scene. Created inside a scene or template build,
  /// its lifecycle waits for the end of the build.
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  /// A clone of t at the template's own position and rotation, no parent.
  GameObject& Instantiate(const Template& t);
  /// A clone of t at a world position and rotation (degrees), optionally under parent.
  GameObject& Instantiate(const Template& t, Vector3 position, float rotation, GameObject* parent = nullptr);
  /// A clone of t under parent, keeping the template's local position and rotation.
  GameObject& Instantiate(const Template& t, GameObject& parent);

  /// Defers lifecycle calls of new objects until the matching EndBuild (scenes
  /// and templates use it; nests).
  void BeginBuild();
  void EndBuild();

  // -- Destruction ----------------------------------------------------------------
  /// Marks a GameObject (with its children) or a Component for destruction at the
  /// end of this frame, or after delaySeconds of game time. Destroying something
  /// already marked or already gone does nothing.
  void Destroy(Object* target, float delaySeconds = 0.0f);
  /// Frees a GameObject at once (OnDisable, OnDestroy). Only for the engine's own
  /// use outside component hooks (scene unloading, shutdown).
  void DestroyImmediate(GameObject& object);

  // -- Lookup ---------------------------------------------------------------------
  /// First object active in the hierarchy with that tag, in creation order.
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
  /// First object active in the hierarchy with that name.
  GameObject* Find(std::string_view name) const;
  /// Every live object, in creation order (marked ones included).
  std::vector<GameObject*> Objects() const;
  std::size_t ObjectCount() const;
  /// Components in the dispatch list (destroyed ones until the next compaction).
  std::size_t ComponentCount() const { return components_.size(); }
  /// Root objects of scene (or of all scenes when nullptr), in creation order.
  std::vector<GameObject*> RootObjects(const Scene* scene) const;

  // -- Scenes -----------------------------------------------------------------------
  /// The scene new top-level objects go to: the scene being built, else the scene
  /// of the component whose hook is running, else the active scene.
  Scene* CurrentScene() const;
  void SetActiveScene(Scene* scene) { activeScene_ = scene; }
  Scene* ActiveScene() const { return activeScene_; }
  /// Scene new objects go to while a scene is being built (SceneManager).
  void SetBuildScene(Scene* scene) { buildScene_ = scene; }

  /// Counts world-pose changes of any transform (see Transform::Version); a
  /// facility that mirrors poses can skip its scan while this stays the same.
  std::uint64_t TransformChanges() const { return transformChanges_; }
  void NoteTransformChanged() { ++transformChanges_; }

  // -- Frame phases (called by the Engine) -------------------------------------------
  void RunStartPhase();
  void RunUpdatePhase();
  void RunInvokes();
  void RunRoutines();
  void RunLateUpdatePhase();
  void FlushDestroyed();
  void SendApplicationPause(bool paused);
  void SendApplicationQuit();

  // -- Delayed calls and routines (normally reached through Component) ----------------
  /// Calls fn after delay seconds of game time unless owner is gone by then.
  void Invoke(Object& owner, std::function<void()> fn, float delaySeconds);
  void CancelInvokes(const Object& owner);
  bool HasInvokes(const Object& owner) const;
  RoutineId StartRoutine(Component& owner, Routine routine);
  void StopRoutine(RoutineId id);
  void StopRoutines(const Component& owner);
  std::size_t RoutineCount() const;

 private:
  friend class GameObject;
  friend class Component;

  struct InvokeEntry {
    Weak<Object> owner;
    std::function<void()> fn;
    double due = 0.0;
    std::uint64_t sequence = 0;
  };
  struct RoutineEntry {
    Weak<Component> owner;
    Routine::Handle handle;
    RoutineId id;
    std::int64_t resumedFrame = -1;
    bool running = false;
    bool stopped = false;
  };

  // Lifecycle plumbing.
  void RegisterComponent(Component& component);
  void OnComponentAttached(Component& component);
  void SetComponentEnabled(Component& component, bool enabled);
  void OnActiveChanged(GameObject& object);
  /// Sets the in-hierarchy flag of root's subtree, listing each object whose flag changed.
  void MarkHierarchy(GameObject& root, bool active, std::vector<GameObject*>& affected);
  void Activate(GameObject& root);
  void Deactivate(GameObject& root);
  void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) const;
  void DeliverEnable(Component& component);
  void DeliverDisable(Component& component);
  void FreeObjectNow(GameObject& object);
  void FreeComponentNow(Component& component);
  void CompactLists();
  void SortByUpdateOrder();
  void Call(Component& component, void (Component::*hook)());
  friend class Component;
  static constexpr std::uint8_t kStarted = 1;
  static constexpr std::uint8_t kNoUpdate = 2;
  static constexpr std::uint8_t kNoLateUpdate = 4;
  static constexpr std::uint8_t kAwake = 8;      // Awake has run (it is never undone before the free)
  static constexpr std::uint8_t kInactive = 16;  // its object left the active hierarchy (set after a
                                                 // deactivation, cleared by every activation)
  /// The component's type does not override that hook (its base version ran).
  void NoteMissingHook(const Component& component, std::uint8_t hook) {
    if (component.dispatchIndex_ < dispatchFlags_.size() && components_[component.dispatchIndex_] == &component) {
      dispatchFlags_[component.dispatchIndex_] |= hook;
    }
  }
  // Storage of freed objects kept for the next ones (the component and child
  // lists' buffers; the objects' own blocks are kept by ObjectStorage), so a
  // section's worth of objects destroyed and made again takes nothing from the
  // heap once warmed up. At most kSpareLists of each are kept.
  static constexpr std::size_t kSpareLists = 64;
  void KeepStorage(GameObject& object);
  void ReuseStorage(GameObject& object);
  std::vector<std::vector<std::unique_ptr<Component>>> spareComponentLists_;
  std::vector<std::vector<Transform*>> spareChildLists_;
  bool ResumeRoutine(RoutineEntry& entry);  // false when the routine has ended
  void DestroyRoutine(RoutineEntry& entry);
  void AssignScene(GameObject& object, Scene* scene);
  // Reusable lists for the activation walks, one pair per nesting level (hooks
  // may activate other objects while a walk runs), so switching pooled objects
  // on and off allocates nothing once warmed up.
  class ScratchList;
  std::vector<GameObject*>& AcquireScratch();
  void ReleaseScratch();
  std::vector<std::unique_ptr<std::vector<GameObject*>>> scratch_;
  std::size_t scratchDepth_ = 0;

  Engine* engine_;
  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; nulls until compaction
  std::vector<Component*> components_;               // dispatch order; nulls until compaction
  // Beside components_, index for index: what the frame loops may skip without
  // reading the component (kAwake, kStarted, kNoUpdate, kNoLateUpdate, kInactive).
  std::vector<std::uint8_t> dispatchFlags_;
  std::vector<Weak<Object>> pendingDestroy_;
  std::vector<Weak<Object>> destroyBatch_;  // the batch FlushDestroyed works through
  bool flushing_ = false;
  std::vector<GameObject*> built_;  // created inside the current build
  int buildDepth_ = 0;
  bool needsCompaction_ = false;
  bool needsOrdering_ = false;  // a component of a lower order was appended after higher ones
  int lastOrder_ = 0;           // the order of the last component appended
  std::size_t sortFrom_ = 0;    // with needsOrdering_: the list is sorted before this index

  std::vector<InvokeEntry> invokes_;
  std::vector<InvokeEntry> dueInvokes_;   // the calls of the running RunInvokes
  std::vector<InvokeEntry> keptInvokes_;  // scratch for the ones that wait
  bool runningInvokes_ = false;
  std::uint64_t invokeSequence_ = 0;
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  // Entries of ended routines, kept for the next ones (at most kSpareRoutines).
  static constexpr std::size_t kSpareRoutines = 16;
  std::vector<std::unique_ptr<RoutineEntry>> spareRoutines_;
  std::uint64_t nextRoutineId_ = 1;

  Scene* activeScene_ = nullptr;
  Scene* buildScene_ = nullptr;
  Scene* dispatchScene_ = nullptr;
  bool shuttingDown_ = false;
  std::uint64_t transformChanges_ = 0;
};

}  // namespace engine
