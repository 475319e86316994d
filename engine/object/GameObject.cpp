/*
 * Applies changes to an object's layer, active flag, components and parent, and passes on to the
 * World those that touch activity or scene. New state is stored before the World is called, so its
 * work sees the new values.
 */
#include "engine/object/GameObject.h"

#include "engine/log/Log.h"
#include "engine/object/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(&world), transform_(*this) {
  SetName(std::move(name));
}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    log::Error("Layer {0} of {1} is outside 0..31; keeping layer {2}", layer, Name(), layer_);
    return;
  }
  layer_ = layer;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  world_->OnActiveChanged(*this);
}

GameObject* GameObject::Parent() const {
  Transform* parent = transform_.Parent();
  return parent != nullptr ? &parent->gameObject() : nullptr;
}

GameObject* GameObject::FindChild(std::string_view name) const {
  for (Transform* child : transform_.Children()) {
    if (child->gameObject().Name() == name) return &child->gameObject();
  }
  return nullptr;
}

// The back pointer is set first because attaching to an active object runs Awake, which may call
// gameObject(). ref survives growth of components_, as only the unique_ptrs move.
void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& ref = *component;
  ref.gameObject_ = this;
  components_.push_back(std::move(component));
  world_->RegisterComponent(ref);
  world_->OnComponentAttached(ref);
}

// An object left without a parent keeps its scene.
void GameObject::AfterParentChange() {
  GameObject* parent = Parent();
  if (parent != nullptr) world_->AssignScene(*this, parent->scene_);
  world_->OnActiveChanged(*this);
}

}  // namespace engine
