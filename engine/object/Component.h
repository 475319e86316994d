#pragma once
// Component: a piece of behaviour attached to a GameObject. The GameObject owns its
// components; a component never outlives its object. Game code derives from
// Component and overrides the lifecycle hooks it needs.
//
// Lifecycle (docs/architecture.md has the full table and frame order):
//   Awake      once, when the object is first active in the hierarchy (at once
//              for a component added to an active object; for a scene or a
//              template instance, after the whole tree has been built).
//   OnEnable   each time the component becomes enabled on an active object;
//              right after Awake the first time.
//   Start      once, at the next frame's start phase, before the first Update;
//              only while enabled (a disabled component starts when enabled).
//   Update     every frame while enabled and active, in update order (below).
//   LateUpdate after every Update, delayed call and routine of the frame.
//   OnDisable  when disabled, deactivated (itself or a parent) or destroyed
//              while enabled.
//   OnDestroy  once, when the object or component is freed at the end of the
//              frame of Destroy, if Awake ran.
//   OnApplicationPause(bool) / OnApplicationQuit  on components of active objects.
//
// Update order. Where one component reads in a frame what another one produces
// in the same frame, the order is declared, not left to creation: a type states
//   static constexpr int kUpdateOrder = N;
// and the Start, Update and LateUpdate walks take lower orders first, then
// creation order among equals (types without one are 0). The order is read from
// the type AddComponent makes; a component added during a frame takes its place
// from the next frame on.
//
// Inside any hook a component may create, activate, deactivate and destroy
// objects (its own included), add and remove components and raise events.
// Destroy only marks; the memory is freed at the end of the frame, so `this`
// stays valid until the hook returns. References kept across frames must be
// Weak<T>.

#include "engine/object/Object.h"
#include "engine/object/Weak.h"
#include "engine/routine/Routine.h"

#include <cstdint>
#include <functional>

namespace engine {

class Engine;
class GameObject;
class Transform;
class ReferenceCheck;
class World;
struct Time;

/// The declared update order of a component type: T::kUpdateOrder, or 0.
template <class T>
constexpr int UpdateOrderOf() {
  if constexpr (requires { T::kUpdateOrder; }) {
    return static_cast<int>(T::kUpdateOrder);
  } else {
    return 0;
  }
}

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  /// The object this component is attached to.
  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  World& world() const;
  Engine& engine() const;
  /// The engine's frame time (scaled and unscaled delta, time scale, frame count).
  const Time& time() const;

  /// The enabled flag. Disabling stops Update and LateUpdate and runs OnDisable;
  /// it does not stop routines or delayed calls (deactivating the object does
  /// stop routines).
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled, on an object active in the hierarchy, and not being destroyed.
  bool IsActiveAndEnabled() const;
  /// True from Destroy of this component or of its object (or a parent) until
  /// the flush frees it; it then answers nothing (Object::IsBeingDestroyed).
  bool IsBeingDestroyed() const override;
  /// The declared update order of this component's type (0 unless it states one).
  int UpdateOrder() const { return updateOrder_; }

  // -- Delayed calls ------------------------------------------------------------
  /// Calls fn after delay seconds of game (scaled) time. It runs even if the
  /// object is then inactive or the component disabled, but never after the
  /// component has been destroyed.
  void Invoke(std::function<void()> fn, float delaySeconds);
  template <class T>
  void Invoke(void (T::*method)(), float delaySeconds) {
    T* self = static_cast<T*>(this);
    Invoke([self, method] { (self->*method)(); }, delaySeconds);
  }
  /// Cancels every pending delayed call of this component.
  void CancelInvoke();
  bool IsInvoking() const;

  // -- Routines -------------------------------------------------------------------
  /// Starts a frame-stepped routine: it runs at once up to its first wait, then
  /// resumes each frame after Update. It stops when finished, when stopped, when
  /// the object is deactivated or destroyed. Starting one on an inactive object is
  /// refused with an error (an empty id is returned).
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // -- Authoring checks -------------------------------------------------------------
  /// Reports the authored references this component cannot work without
  /// (engine/object/ReferenceCheck.h). Called once its scene is built, before
  /// anything in the scene wakes; it must only read fields.
  virtual void ValidateReferences(ReferenceCheck& /*check*/) const {}

 protected:
  /// For a component that starts switched off: called in its constructor (before
  /// it is attached), it makes the component begin disabled, so it gets no
  /// OnEnable, Start or Update until SetEnabled(true). A SetEnabled made before
  /// the component wakes (on an object not yet active) is kept as it is.
  void StartDisabled() { enabled_ = false; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  /// Every frame (see World). The base versions do nothing and tell the world
  /// that this component has no such hook, so the frame loops pass over it from
  /// then on without a call: an override must not call them.
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class World;
  friend class GameObject;

  GameObject* gameObject_ = nullptr;
  const void* concreteType_ = nullptr;  // ComponentTypeOf the type made by AddComponent
  std::size_t dispatchIndex_ = 0;       // position in the world's dispatch list
  int updateOrder_ = 0;                 // T::kUpdateOrder of the type made by AddComponent
  bool enabled_ = true;
  bool awakened_ = false;
  bool started_ = false;
  bool enableDelivered_ = false;  // OnEnable ran and OnDisable has not yet
  bool pendingDestroy_ = false;
};

}  // namespace engine
