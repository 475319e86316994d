#pragma once
// GameObject: a scene object. It has a name, a tag, a layer, its own active flag,
// a Transform (position and place in the hierarchy) and components. The World
// owns every GameObject; a GameObject owns its Transform and its components.
//
// Create objects through World::CreateObject or World::Instantiate, never
// directly. Destroy them with World::Destroy: the object is marked at once and
// freed (with its children and components) at the end of the frame; from then on
// every Weak handle to it reads as empty.
//
// Activation: an object is active in the hierarchy when its own flag and every
// parent's flag are on. Deactivating disables the components of it and of its
// children (their OnDisable runs, their routines stop); reactivating enables them
// again (Awake first for those that never ran).

#include "engine/object/Component.h"
#include "engine/object/ComponentType.h"
#include "engine/object/Object.h"
#include "engine/object/Transform.h"

#include <cassert>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Scene;
class World;

class GameObject final : public Object {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;

  World& world() const { return *world_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  /// The scene this object belongs to (its root's scene); nullptr for none.
  Scene* scene() const { return scene_; }

  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  /// Physics layer index, 0..31.
  int Layer() const { return layer_; }
  void SetLayer(int layer);

  /// Own active flag.
  bool ActiveSelf() const { return activeSelf_; }
  /// Own flag and all parents' flags on.
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  /// Sets the own flag; runs OnEnable/OnDisable down the hierarchy as it changes.
  void SetActive(bool active);
  /// True from Destroy of this object or a parent until the flush frees it; it
  /// then answers nothing (Object::IsBeingDestroyed).
  bool IsBeingDestroyed() const override { return pendingDestroy_; }

  // -- Components -------------------------------------------------------------
  /// Adds a new component. On an active object its Awake and OnEnable run before
  /// this returns; Start runs at the next frame's start phase.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent<T> needs T derived from engine::Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    component->concreteType_ = ComponentTypeOf<T>();
    component->updateOrder_ = UpdateOrderOf<T>();
    Attach(std::move(component));
    return ref;
  }
  /// First component of type T (or derived) on this object, or nullptr. T may
  /// also be an interface a component implements. Lookups compare type ids
  /// (engine/object/ComponentType.h), so they are cheap enough for hot paths.
  template <class T>
  T* GetComponent() const {
    for (const auto& component : components_) {
      if (T* typed = As<T>(*component)) return typed;
    }
    return nullptr;
  }
  /// All components of type T on this object, in order.
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_) {
      if (T* typed = As<T>(*component)) found.push_back(typed);
    }
    return found;
  }
  /// First T on this object or its descendants, depth first in child order.
  /// Inactive objects are skipped unless includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  /// Every T on this object and its descendants, in hierarchy order.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  /// First T on this object or its parents.
  template <class T>
  T* GetComponentInParent() const;

  std::span<const std::unique_ptr<Component>> Components() const { return components_; }

  // -- Hierarchy shortcuts ----------------------------------------------------
  GameObject* Parent() const;
  std::size_t ChildCount() const { return transform_.ChildCount(); }
  /// Child object at index, in child order; asserts on a bad index.
  GameObject& GetChild(std::size_t index) const { return transform_.GetChild(index).gameObject(); }
  /// First direct child with that name, or nullptr.
  GameObject* FindChild(std::string_view name) const;

 private:
  friend class World;
  friend class Transform;

  void Attach(std::unique_ptr<Component> component);
  void AfterParentChange();
  // component as a T, or nullptr.
  template <class T>
  static T* As(Component& component);
  template <class T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive) const;

  World* world_;
  Scene* scene_ = nullptr;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // kept by the world
  bool constructing_ = false;       // built by a scene or template; no lifecycle yet
  bool pendingDestroy_ = false;
  bool inBuild_ = false;  // in the list of the build World::EndBuild is finishing
  bool dying_ = false;    // its hooks have run in World::FreeObjectNow; freed next
  std::size_t worldIndex_ = 0;
};

template <class T>
T* GameObject::As(Component& component) {
  if constexpr (std::is_base_of_v<T, Component>) {
    return &component;  // Component itself (or Object): every component is one
  } else if constexpr (std::is_base_of_v<Component, T>) {
    const ComponentTypeId concrete = component.concreteType_;
    if (concrete == ComponentTypeOf<T>()) return static_cast<T*>(&component);
    if (concrete == nullptr) return dynamic_cast<T*>(&component);
    return IsComponentType<T>(concrete, component) ? static_cast<T*>(&component) : nullptr;
  } else {  // an interface: a cross cast, run only for types known to implement it
    const ComponentTypeId concrete = component.concreteType_;
    if (concrete != nullptr && !IsComponentType<T>(concrete, component)) return nullptr;
    return dynamic_cast<T*>(&component);
  }
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& component : components_) {
    if (T* typed = As<T>(*component)) found.push_back(typed);
  }
  for (Transform* child : transform_.Children()) child->gameObject().CollectInChildren(found, includeInactive);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (includeInactive || activeInHierarchy_) {
    if (T* own = GetComponent<T>()) return own;
  }
  for (Transform* child : transform_.Children()) {
    if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  CollectInChildren(found, includeInactive);
  return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* object = this; object != nullptr; object = object->Parent()) {
    if (T* found = object->GetComponent<T>()) return found;
  }
  return nullptr;
}

}  // namespace engine
