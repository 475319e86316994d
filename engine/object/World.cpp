#include "engine/object/World.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>

namespace engine {
namespace {

// Caps on teardown loops whose hooks keep making work: objects created by
// OnDisable/OnDestroy while the world goes down, children added under a tree
// while it dies. Reaching one is reported; it means a hook is spawning endlessly.
constexpr int kTeardownPasses = 4;
constexpr int kDestroyRounds = 16;

// Time for a world that has no engine: stays at zero.
const Time& StillTime() {
  static const Time time{};
  return time;
}

// The first index from i on (below count) whose dispatch byte, masked, equals
// want; count when there is none. Eight bytes are tested at a time (a word with
// no matching byte is passed over whole), since in a steady frame most
// components have nothing to do in a phase: pooled objects never lent out,
// components without the hook, components started long ago.
std::size_t NextToDispatch(const std::uint8_t* flags, std::size_t i, std::size_t count, std::uint8_t mask,
                           std::uint8_t want) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHighs = kOnes * 0x80u;
  const std::uint64_t masks = kOnes * mask;
  const std::uint64_t wants = kOnes * want;
  while (i + 8 <= count) {
    std::uint64_t word;
    std::memcpy(&word, flags + i, sizeof word);
    const std::uint64_t differ = (word & masks) ^ wants;  // a zero byte is a match
    if (((differ - kOnes) & ~differ & kHighs) != 0) break;
    i += 8;
  }
  while (i < count && (flags[i] & mask) != want) ++i;
  return i;
}

}  // namespace

// A scratch list borrowed for one walk (AcquireScratch), handed back at the end of
// its scope.
class World::ScratchList {
 public:
  explicit ScratchList(World& world) : world_(world), list_(world.AcquireScratch()) {}
  ~ScratchList() { world_.ReleaseScratch(); }
  ScratchList(const ScratchList&) = delete;
  ScratchList& operator=(const ScratchList&) = delete;
  std::vector<GameObject*>& operator*() { return list_; }

 private:
  World& world_;
  std::vector<GameObject*>& list_;
};

World::World(Engine* engine) : engine_(engine) {
  spareComponentLists_.reserve(kSpareLists);
  spareChildLists_.reserve(kSpareLists);
  spareRoutines_.reserve(kSpareRoutines);
}

World::~World() {
  shuttingDown_ = true;
  // Disable and destroy everything, roots first, so listeners unregister from the
  // data assets (which outlive the world) and OnDestroy hooks see a whole tree.
  // Hooks that run here may create objects; each pass takes the roots alive then.
  for (int pass = 0; pass < kTeardownPasses; ++pass) {
    std::vector<GameObject*> roots;
    for (const auto& object : objects_) {
      if (object && object->Parent() == nullptr) roots.push_back(object.get());
    }
    if (roots.empty()) break;
    for (GameObject* root : roots) {
      if (Object::Find(root->Id()) == root) FreeObjectNow(*root);
    }
  }
  if (const std::size_t left = ObjectCount(); left > 0) {
    log::Error(
        "World teardown: hooks were still creating objects after {0} passes (the cap); {1} left over, freed "
        "without OnDisable or OnDestroy",
        kTeardownPasses, left);
  }
  for (auto& entry : routines_) {
    if (entry && entry->handle) {
      entry->handle.destroy();
      entry->handle = {};
    }
  }
  routines_.clear();
  invokes_.clear();
  objects_.clear();
}

Engine& World::engine() const {
  assert(engine_ != nullptr && "World::engine(): this world was created without an Engine");
  return *engine_;
}

const Time& World::time() const { return engine_ != nullptr ? engine_->time() : StillTime(); }

// -- Creation -------------------------------------------------------------------------

GameObject& World::CreateObject(std::string name, GameObject* parent) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& object = *owned;
  ReuseStorage(object);
  object.worldIndex_ = objects_.size();
  objects_.push_back(std::move(owned));
  if (buildDepth_ > 0) {
    object.constructing_ = true;
    built_.push_back(&object);
  }
  if (parent != nullptr) {
    object.transform_.parent_ = &parent->transform_;
    parent->transform_.children_.push_back(&object.transform_);
    object.scene_ = parent->scene_;
    if (parent->pendingDestroy_) object.pendingDestroy_ = true;
  } else {
    object.scene_ = CurrentScene();
  }
  if (!object.constructing_) {
    object.activeInHierarchy_ = parent == nullptr || parent->activeInHierarchy_;
  }
  return object;
}

void World::BeginBuild() { ++buildDepth_; }

void World::EndBuild() {
  assert(buildDepth_ > 0 && "World::EndBuild without a matching BeginBuild");
  if (--buildDepth_ > 0) return;
  // Hooks run below may build again (at depth 0 once more): this build's list is
  // taken out into a scratch list of its own nesting level.
  ScratchList builtList(*this);
  std::vector<GameObject*>& built = *builtList;
  built.swap(built_);
  for (GameObject* object : built) {
    object->constructing_ = false;
    object->inBuild_ = true;
  }
  for (GameObject* object : built) {
    GameObject* parent = object->Parent();
    if (parent != nullptr && parent->inBuild_) continue;  // handled with its root
    if (object->pendingDestroy_) continue;
    const bool active = object->activeSelf_ && (parent == nullptr || parent->activeInHierarchy_);
    if (active) Activate(*object);
  }
  for (GameObject* object : built) object->inBuild_ = false;
}

GameObject& World::Instantiate(const Template& t) {
  BeginBuild();
  GameObject& root = CreateObject(t.Name());
  root.activeSelf_ = t.IsActive();
  t.BuildInto(root);
  EndBuild();
  return root;
}

GameObject& World::Instantiate(const Template& t, Vector3 position, float rotation, GameObject* parent) {
  BeginBuild();
  GameObject& root = CreateObject(t.Name());
  root.activeSelf_ = t.IsActive();
  t.BuildInto(root);
  if (parent != nullptr) root.transform_.SetParent(&parent->transform_, false);
  root.transform_.SetPosition(position);
  root.transform_.SetRotation(rotation);
  EndBuild();
  return root;
}

GameObject& World::Instantiate(const Template& t, GameObject& parent) {
  BeginBuild();
  GameObject& root = CreateObject(t.Name());
  root.activeSelf_ = t.IsActive();
  t.BuildInto(root);
  root.transform_.SetParent(&parent.transform_, false);
  EndBuild();
  return root;
}

// -- Lifecycle plumbing ------------------------------------------------------------------

void World::Call(Component& component, void (Component::*hook)()) {
  Scene* saved = dispatchScene_;
  dispatchScene_ = component.gameObject_->scene_;
  (component.*hook)();
  dispatchScene_ = saved;
}

void World::RegisterComponent(Component& component) {
  // Appended; one of a lower order than the last one appended is put in its place
  // at the next frame's start (SortByUpdateOrder), never in the middle of a walk.
  if (component.updateOrder_ < lastOrder_ && !needsOrdering_) {
    needsOrdering_ = true;
    sortFrom_ = components_.size();
  }
  lastOrder_ = component.updateOrder_;
  component.dispatchIndex_ = components_.size();
  components_.push_back(&component);
  dispatchFlags_.push_back(0);
}

void World::SortByUpdateOrder() {
  if (!needsOrdering_) return;
  needsOrdering_ = false;
  if (needsCompaction_) CompactLists();  // no gaps: every entry has an order
  // Insertion of each entry from the first one appended out of place: the list
  // before it is sorted, and components of an order above the default are few,
  // so each insertion passes over few and this takes no memory. Stable: equal
  // orders keep their creation order.
  for (std::size_t i = std::max<std::size_t>(sortFrom_, 1); i < components_.size(); ++i) {
    Component* moving = components_[i];
    const int order = moving->updateOrder_;
    std::size_t j = i;
    while (j > 0 && components_[j - 1]->updateOrder_ > order) --j;
    if (j == i) continue;
    const std::uint8_t flags = dispatchFlags_[i];
    for (std::size_t k = i; k > j; --k) {
      components_[k] = components_[k - 1];
      dispatchFlags_[k] = dispatchFlags_[k - 1];
      components_[k]->dispatchIndex_ = k;
    }
    components_[j] = moving;
    dispatchFlags_[j] = flags;
    moving->dispatchIndex_ = j;
  }
  lastOrder_ = components_.empty() ? 0 : components_.back()->updateOrder_;
}

void World::OnComponentAttached(Component& component) {
  GameObject& object = *component.gameObject_;
  if (object.constructing_ || object.pendingDestroy_ || !object.activeInHierarchy_) return;
  component.awakened_ = true;
  dispatchFlags_[component.dispatchIndex_] |= kAwake;
  Call(component, &Component::Awake);
  if (component.enabled_ && !component.enableDelivered_ && object.activeInHierarchy_ && !component.pendingDestroy_) {
    DeliverEnable(component);
  }
}

void World::DeliverEnable(Component& component) {
  component.enableDelivered_ = true;
  Call(component, &Component::OnEnable);
}

void World::DeliverDisable(Component& component) {
  component.enableDelivered_ = false;
  Call(component, &Component::OnDisable);
}

void World::SetComponentEnabled(Component& component, bool enabled) {
  if (component.enabled_ == enabled) return;
  component.enabled_ = enabled;
  const GameObject& object = *component.gameObject_;
  if (object.constructing_ || !object.activeInHierarchy_ || !component.awakened_) return;
  if (enabled && !component.enableDelivered_) {
    DeliverEnable(component);
  } else if (!enabled && component.enableDelivered_) {
    DeliverDisable(component);
  }
}

void World::OnActiveChanged(GameObject& object) {
  if (object.constructing_) return;
  const GameObject* parent = object.Parent();
  const bool active = object.activeSelf_ && (parent == nullptr || parent->activeInHierarchy_);
  if (active == object.activeInHierarchy_) return;
  if (active) {
    Activate(object);
  } else {
    Deactivate(object);
  }
}

void World::CollectSubtree(GameObject& root, std::vector<GameObject*>& out) const {
  out.push_back(&root);
  for (Transform* child : root.transform_.children_) CollectSubtree(child->gameObject(), out);
}

std::vector<GameObject*>& World::AcquireScratch() {
  if (scratchDepth_ == scratch_.size()) scratch_.push_back(std::make_unique<std::vector<GameObject*>>());
  std::vector<GameObject*>& list = *scratch_[scratchDepth_++];
  list.clear();
  return list;
}

void World::ReleaseScratch() {
  assert(scratchDepth_ > 0 && "World::ReleaseScratch without a matching AcquireScratch");
  --scratchDepth_;
}

void World::MarkHierarchy(GameObject& root, bool active, std::vector<GameObject*>& affected) {
  // Depth first in child order. Going active stops below objects whose own flag
  // is off (and objects still being built); going inactive stops below objects
  // that were not active anyway.
  ScratchList stackList(*this);
  std::vector<GameObject*>& stack = *stackList;
  stack.push_back(&root);
  while (!stack.empty()) {
    GameObject* object = stack.back();
    stack.pop_back();
    const bool changes = active ? object->activeSelf_ && !object->constructing_ : object->activeInHierarchy_;
    if (!changes) continue;
    object->activeInHierarchy_ = active;
    if (active) {
      for (const auto& component : object->components_) {
        dispatchFlags_[component->dispatchIndex_] &= static_cast<std::uint8_t>(~kInactive);
      }
    }
    affected.push_back(object);
    const auto& children = object->transform_.children_;
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }
}

void World::Activate(GameObject& root) {
  // First every object that becomes active gets its flag, then the hooks run in
  // hierarchy order, so a hook sees the whole tree in its new state.
  ScratchList affectedList(*this);
  std::vector<GameObject*>& affected = *affectedList;
  MarkHierarchy(root, true, affected);
  for (GameObject* object : affected) {
    for (std::size_t i = 0; i < object->components_.size(); ++i) {
      if (!object->activeInHierarchy_ || object->pendingDestroy_) break;  // a hook switched it off again
      Component& component = *object->components_[i];
      if (component.pendingDestroy_) continue;
      if (!component.awakened_) {
        component.awakened_ = true;
        dispatchFlags_[component.dispatchIndex_] |= kAwake;
        Call(component, &Component::Awake);
      }
      if (component.enabled_ && !component.enableDelivered_ && object->activeInHierarchy_) DeliverEnable(component);
    }
  }
}

void World::Deactivate(GameObject& root) {
  ScratchList affectedList(*this);
  std::vector<GameObject*>& affected = *affectedList;
  MarkHierarchy(root, false, affected);
  for (GameObject* object : affected) {
    for (std::size_t i = 0; i < object->components_.size(); ++i) {
      if (object->activeInHierarchy_) break;  // a hook switched it on again
      Component& component = *object->components_[i];
      StopRoutines(component);
      if (component.enableDelivered_) DeliverDisable(component);
    }
  }
  // Known inactive from now until an activation clears it again (MarkHierarchy):
  // the frame loops pass over these without reading them.
  for (GameObject* object : affected) {
    if (object->activeInHierarchy_) continue;
    for (const auto& component : object->components_) dispatchFlags_[component->dispatchIndex_] |= kInactive;
  }
}

void World::AssignScene(GameObject& object, Scene* scene) {
  object.scene_ = scene;
  for (Transform* child : object.transform_.children_) AssignScene(child->gameObject(), scene);
}

// -- Destruction --------------------------------------------------------------------------

void World::Destroy(Object* target, float delaySeconds) {
  if (target == nullptr) return;
  if (delaySeconds > 0.0f) {
    // Two words, so the call is stored inside the std::function (no heap).
    const ObjectId id = target->Id();
    Invoke(*target, [this, id] { Destroy(Object::Find(id), 0.0f); }, delaySeconds);
    return;
  }
  if (auto* object = dynamic_cast<GameObject*>(target)) {
    if (object->pendingDestroy_ && !object->constructing_) {
      // Already marked as part of a tree; make sure it is queued itself only once.
      bool queued = std::any_of(pendingDestroy_.begin(), pendingDestroy_.end(),
                                [&](const Weak<Object>& w) { return w.Get() == object; });
      if (queued) return;
    }
    ScratchList subtreeList(*this);
    std::vector<GameObject*>& subtree = *subtreeList;
    CollectSubtree(*object, subtree);
    for (GameObject* member : subtree) member->pendingDestroy_ = true;
    pendingDestroy_.emplace_back(object);
  } else if (auto* component = dynamic_cast<Component*>(target)) {
    if (component->pendingDestroy_) return;
    component->pendingDestroy_ = true;
    pendingDestroy_.emplace_back(component);
  } else {
    log::Error("Destroy: {0} is neither a scene object nor a component; data assets live for the whole run",
               target->Name());
  }
}

void World::DestroyImmediate(GameObject& object) {
  {
    ScratchList subtreeList(*this);
    std::vector<GameObject*>& subtree = *subtreeList;
    CollectSubtree(object, subtree);
    for (GameObject* member : subtree) member->pendingDestroy_ = true;
  }
  FreeObjectNow(object);
}

void World::FlushDestroyed() {
  // A flush asked for from a hook inside this one: the loop below takes what it queued.
  if (flushing_) return;
  flushing_ = true;
  std::vector<Weak<Object>>& batch = destroyBatch_;
  while (!pendingDestroy_.empty()) {
    // The two lists trade places, so both keep their capacity.
    batch.clear();
    batch.swap(pendingDestroy_);
    for (const Weak<Object>& handle : batch) {
      Object* target = handle.Get();
      if (target == nullptr) continue;  // freed with an earlier tree
      if (auto* object = dynamic_cast<GameObject*>(target)) {
        FreeObjectNow(*object);
      } else if (auto* component = dynamic_cast<Component*>(target)) {
        FreeComponentNow(*component);
      }
    }
  }
  batch.clear();
  flushing_ = false;
  if (needsCompaction_) CompactLists();
}

void World::FreeObjectNow(GameObject& root) {
  // Hooks may change the tree while it dies (add children, move some out); we
  // repeat until every object that was or became part of it has had its
  // OnDisable and OnDestroy, then free them all. The dying ones carry a mark
  // (GameObject::dying_); the lists are scratch lists, as hooks may free other
  // trees while this one dies.
  ScratchList dyingList(*this);
  ScratchList freshList(*this);
  ScratchList subtreeList(*this);
  std::vector<GameObject*>& dying = *dyingList;
  const auto done = [](const GameObject& object) { return object.dying_; };
  const auto collectFresh = [&](std::vector<GameObject*>& fresh) {
    std::vector<GameObject*>& subtree = *subtreeList;
    subtree.clear();
    CollectSubtree(root, subtree);
    for (GameObject* object : subtree) {
      if (!done(*object)) fresh.push_back(object);
    }
  };
  bool settled = false;
  for (int round = 0; round < kDestroyRounds; ++round) {
    std::vector<GameObject*>& fresh = *freshList;
    fresh.clear();
    collectFresh(fresh);
    if (fresh.empty()) {
      settled = true;
      break;
    }
    for (GameObject* object : fresh) {
      object->dying_ = true;
      dying.push_back(object);
      object->pendingDestroy_ = true;
    }
    // OnDisable for all that were enabled, as a deactivation would.
    for (GameObject* object : fresh) object->activeInHierarchy_ = false;
    for (GameObject* object : fresh) {
      for (std::size_t i = 0; i < object->components_.size(); ++i) {
        Component& component = *object->components_[i];
        StopRoutines(component);
        if (component.enableDelivered_) DeliverDisable(component);
      }
    }
    for (GameObject* object : fresh) {
      for (std::size_t i = 0; i < object->components_.size(); ++i) {
        Component& component = *object->components_[i];
        StopRoutines(component);
        CancelInvokes(component);
        if (component.awakened_) {
          component.awakened_ = false;  // OnDestroy runs once
          Call(component, &Component::OnDestroy);
        }
      }
      CancelInvokes(*object);
    }
  }
  if (!settled) {
    std::vector<GameObject*>& left = *freshList;
    left.clear();
    collectFresh(left);
    if (!left.empty()) {
      log::Error(
          "Destroying '{0}': its hooks were still adding objects under it after {1} rounds (the cap); {2} left "
          "over, moved to the top level instead of being destroyed",
          root.Name(), kDestroyRounds, left.size());
    }
  }
  // Unhook from parents outside the dying set, then free children before parents.
  for (GameObject* object : dying) {
    Transform* parent = object->transform_.parent_;
    if (parent != nullptr && !done(parent->gameObject())) object->transform_.DetachFromParent();
    for (Transform* child : object->transform_.children_) {
      if (!done(child->gameObject())) {
        // Created under the tree after the last round: move it to the top level.
        child->parent_ = nullptr;
        child->MarkDirty();
      }
    }
  }
  for (auto it = dying.rbegin(); it != dying.rend(); ++it) {
    GameObject* object = *it;
    for (const auto& component : object->components_) {
      StopRoutines(*component);
      components_[component->dispatchIndex_] = nullptr;
    }
    KeepStorage(*object);
    objects_[object->worldIndex_].reset();
  }
  needsCompaction_ = true;
}

void World::KeepStorage(GameObject& object) {
  // The components go first, as they would with the object; then the emptied
  // lists wait for the next objects (ReuseStorage).
  object.components_.clear();
  if (object.components_.capacity() > 0 && spareComponentLists_.size() < kSpareLists) {
    spareComponentLists_.emplace_back().swap(object.components_);
  }
  std::vector<Transform*> children = object.transform_.children_.TakeStorage();
  if (children.capacity() > 0 && spareChildLists_.size() < kSpareLists) {
    spareChildLists_.push_back(std::move(children));
  }
}

void World::ReuseStorage(GameObject& object) {
  if (!spareComponentLists_.empty()) {
    object.components_.swap(spareComponentLists_.back());
    spareComponentLists_.pop_back();
  }
  if (!spareChildLists_.empty()) {
    object.transform_.children_.GiveStorage(std::move(spareChildLists_.back()));
    spareChildLists_.pop_back();
  }
}

void World::FreeComponentNow(Component& component) {
  GameObject& object = *component.gameObject_;
  if (component.enableDelivered_) DeliverDisable(component);
  StopRoutines(component);
  CancelInvokes(component);
  if (component.awakened_) {
    component.awakened_ = false;
    Call(component, &Component::OnDestroy);
  }
  StopRoutines(component);
  components_[component.dispatchIndex_] = nullptr;
  auto& owned = object.components_;
  auto it = std::find_if(owned.begin(), owned.end(), [&](const auto& c) { return c.get() == &component; });
  if (it != owned.end()) owned.erase(it);
  needsCompaction_ = true;
}

void World::CompactLists() {
  std::erase(objects_, nullptr);
  for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->worldIndex_ = i;
  std::size_t kept = 0;
  std::size_t sortFrom = components_.size();
  for (std::size_t i = 0; i < components_.size(); ++i) {
    if (i >= sortFrom_ && sortFrom == components_.size()) sortFrom = kept;  // where the unsorted part now starts
    if (components_[i] == nullptr) continue;
    components_[kept] = components_[i];
    dispatchFlags_[kept] = dispatchFlags_[i];
    components_[kept]->dispatchIndex_ = kept;
    ++kept;
  }
  components_.resize(kept);
  dispatchFlags_.resize(kept);
  sortFrom_ = std::min(sortFrom, kept);
  needsCompaction_ = false;
}

// -- Lookup ---------------------------------------------------------------------------------

GameObject* World::FindWithTag(std::string_view tag) const {
  for (const auto& object : objects_) {
    if (object && object->activeInHierarchy_ && !object->pendingDestroy_ && object->tag_ == tag) return object.get();
  }
  return nullptr;
}

std::vector<GameObject*> World::FindAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  for (const auto& object : objects_) {
    if (object && object->activeInHierarchy_ && !object->pendingDestroy_ && object->tag_ == tag) {
      found.push_back(object.get());
    }
  }
  return found;
}

GameObject* World::Find(std::string_view name) const {
  for (const auto& object : objects_) {
    if (object && object->activeInHierarchy_ && !object->pendingDestroy_ && object->Name() == name) {
      return object.get();
    }
  }
  return nullptr;
}

std::vector<GameObject*> World::Objects() const {
  std::vector<GameObject*> all;
  for (const auto& object : objects_) {
    if (object) all.push_back(object.get());
  }
  return all;
}

std::size_t World::ObjectCount() const {
  return static_cast<std::size_t>(
      std::count_if(objects_.begin(), objects_.end(), [](const auto& object) { return object != nullptr; }));
}

std::vector<GameObject*> World::RootObjects(const Scene* scene) const {
  std::vector<GameObject*> roots;
  for (const auto& object : objects_) {
    if (object && object->Parent() == nullptr && (scene == nullptr || object->scene_ == scene)) {
      roots.push_back(object.get());
    }
  }
  return roots;
}

Scene* World::CurrentScene() const {
  if (buildScene_ != nullptr) return buildScene_;
  if (dispatchScene_ != nullptr) return dispatchScene_;
  return activeScene_;
}

// -- Frame phases ----------------------------------------------------------------------------

void World::RunStartPhase() {
  SortByUpdateOrder();
  const std::size_t count = components_.size();
  // Hooks may add components (and so grow the byte list): it is read afresh each turn.
  for (std::size_t i = 0;; ++i) {
    // Skipped: started already, or never woken (a pooled object not lent out yet).
    i = NextToDispatch(dispatchFlags_.data(), i, count, kAwake | kStarted | kInactive, kAwake);
    if (i >= count) break;
    Component* component = components_[i];
    if (component == nullptr || component->started_ || !component->awakened_) continue;
    if (!component->enabled_ || component->IsBeingDestroyed() || !component->gameObject_->activeInHierarchy_) continue;
    component->started_ = true;
    dispatchFlags_[i] |= kStarted;
    Call(*component, &Component::Start);
  }
}

void World::RunUpdatePhase() {
  const std::size_t count = components_.size();
  for (std::size_t i = 0;; ++i) {
    i = NextToDispatch(dispatchFlags_.data(), i, count, kStarted | kNoUpdate | kInactive, kStarted);
    if (i >= count) break;
    Component* component = components_[i];
    if (component == nullptr || !component->started_ || !component->enabled_ || component->pendingDestroy_) continue;
    if (!component->gameObject_->activeInHierarchy_ || component->gameObject_->pendingDestroy_) continue;
    Call(*component, &Component::Update);
  }
}

void World::RunLateUpdatePhase() {
  const std::size_t count = components_.size();
  for (std::size_t i = 0;; ++i) {
    i = NextToDispatch(dispatchFlags_.data(), i, count, kStarted | kNoLateUpdate | kInactive, kStarted);
    if (i >= count) break;
    Component* component = components_[i];
    if (component == nullptr || !component->started_ || !component->enabled_ || component->pendingDestroy_) continue;
    if (!component->gameObject_->activeInHierarchy_ || component->gameObject_->pendingDestroy_) continue;
    Call(*component, &Component::LateUpdate);
  }
}

void World::SendApplicationPause(bool paused) {
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = components_[i];
    if (component == nullptr || !component->awakened_ || !component->gameObject_->activeInHierarchy_) continue;
    if (component->IsBeingDestroyed()) continue;
    Scene* saved = dispatchScene_;
    dispatchScene_ = component->gameObject_->scene_;
    component->OnApplicationPause(paused);
    dispatchScene_ = saved;
  }
}

void World::SendApplicationQuit() {
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = components_[i];
    if (component == nullptr || !component->awakened_ || !component->gameObject_->activeInHierarchy_) continue;
    if (component->IsBeingDestroyed()) continue;
    Call(*component, &Component::OnApplicationQuit);
  }
}

// -- Delayed calls -------------------------------------------------------------------------------

void World::Invoke(Object& owner, std::function<void()> fn, float delaySeconds) {
  InvokeEntry entry;
  entry.owner = Weak<Object>(owner);
  entry.fn = std::move(fn);
  entry.due = time().time + static_cast<double>(std::max(delaySeconds, 0.0f));
  entry.sequence = ++invokeSequence_;
  invokes_.push_back(std::move(entry));
}

void World::CancelInvokes(const Object& owner) {
  const ObjectId id = owner.Id();
  for (InvokeEntry& entry : invokes_) {
    if (entry.owner.Id() == id) entry.fn = nullptr;
  }
  if (runningInvokes_) {
    for (InvokeEntry& entry : dueInvokes_) {
      if (entry.owner.Id() == id) entry.fn = nullptr;
    }
  }
}

bool World::HasInvokes(const Object& owner) const {
  const ObjectId id = owner.Id();
  const auto mine = [&](const InvokeEntry& entry) { return entry.owner.Id() == id && entry.fn; };
  return std::any_of(invokes_.begin(), invokes_.end(), mine) ||
         (runningInvokes_ && std::any_of(dueInvokes_.begin(), dueInvokes_.end(), mine));
}

void World::RunInvokes() {
  // Calls scheduled while this runs wait for the next frame, even with no delay.
  // The due ones are taken out first and run earliest due first (ties: first
  // scheduled first); one sort per frame, however many objects retire at once.
  const std::uint64_t lastSequence = invokeSequence_;
  const double now = time().time;
  std::vector<InvokeEntry>& due = dueInvokes_;
  std::vector<InvokeEntry>& keep = keptInvokes_;
  due.clear();
  keep.clear();
  for (InvokeEntry& entry : invokes_) {
    if (!entry.fn) continue;  // cancelled
    const bool isDue = entry.sequence <= lastSequence && entry.due <= now;
    (isDue ? due : keep).push_back(std::move(entry));
  }
  invokes_.swap(keep);
  if (due.empty()) return;
  std::sort(due.begin(), due.end(), [](const InvokeEntry& a, const InvokeEntry& b) {
    return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
  });
  runningInvokes_ = true;
  for (std::size_t i = 0; i < due.size(); ++i) {
    if (!due[i].fn) continue;  // cancelled by an earlier call of this frame
    Object* owner = due[i].owner.Get();
    if (owner == nullptr) continue;  // owner destroyed
    if (owner->IsBeingDestroyed()) continue;  // a marked object answers nothing
    Scene* scene = nullptr;
    if (auto* component = dynamic_cast<Component*>(owner)) {
      scene = component->gameObject_->scene_;
    } else if (auto* object = dynamic_cast<GameObject*>(owner)) {
      scene = object->scene_;
    }
    // Moved out before the call: the call may cancel its owner's calls (this
    // one included), which must not destroy the function while it runs.
    std::function<void()> fn = std::move(due[i].fn);
    due[i].fn = nullptr;
    Scene* saved = dispatchScene_;
    dispatchScene_ = scene;
    fn();
    dispatchScene_ = saved;
  }
  runningInvokes_ = false;
  due.clear();
  std::erase_if(invokes_, [](const InvokeEntry& entry) { return !entry.fn || entry.owner.Get() == nullptr; });
}

// -- Routines -----------------------------------------------------------------------------------

RoutineId World::StartRoutine(Component& owner, Routine routine) {
  if (!routine.IsValid()) return {};
  const GameObject& object = *owner.gameObject_;
  if (!object.activeInHierarchy_ || owner.IsBeingDestroyed()) {
    log::Error("Routine couldn't be started because the game object '{0}' is inactive", object.Name());
    return {};  // the Routine's destructor frees the coroutine
  }
  std::unique_ptr<RoutineEntry> entry;
  if (!spareRoutines_.empty()) {
    entry = std::move(spareRoutines_.back());
    spareRoutines_.pop_back();
    *entry = RoutineEntry{};
  } else {
    entry = std::make_unique<RoutineEntry>();
  }
  entry->owner = Weak<Component>(owner);
  entry->handle = routine.Release();
  entry->id = RoutineId{nextRoutineId_++};
  RoutineEntry& ref = *entry;
  routines_.push_back(std::move(entry));
  const RoutineId id = ref.id;
  // Run to the first wait at once. The entry may move inside routines_ while it
  // runs (other routines started), but the unique_ptr keeps its address.
  if (!ResumeRoutine(ref)) DestroyRoutine(ref);
  return id;
}

bool World::ResumeRoutine(RoutineEntry& entry) {
  if (!entry.handle || entry.stopped) return false;
  Component* owner = entry.owner.Get();
  Scene* saved = dispatchScene_;
  if (owner != nullptr) dispatchScene_ = owner->gameObject_->scene_;
  entry.running = true;
  entry.resumedFrame = time().frameCount;
  entry.handle.resume();
  entry.running = false;
  dispatchScene_ = saved;
  auto& promise = entry.handle.promise();
  if (promise.failed) {
    log::Error("A routine of {0} ended with an exception", owner != nullptr ? owner->gameObject_->Name() : "?");
    return false;
  }
  if (entry.handle.done() || entry.stopped) return false;
  RoutineWait& wait = promise.wait;
  if (wait.kind == RoutineWait::Kind::Seconds) {
    wait.dueTime = time().time + wait.seconds;
  } else if (wait.kind == RoutineWait::Kind::SecondsRealtime) {
    wait.dueTime = time().unscaledTime + wait.seconds;
  }
  return true;
}

void World::DestroyRoutine(RoutineEntry& entry) {
  entry.stopped = true;
  if (entry.running) return;  // finishes at its next wait
  if (entry.handle) {
    Routine::Handle handle = std::exchange(entry.handle, {});
    handle.destroy();
  }
}

void World::StopRoutine(RoutineId id) {
  if (id.IsNull()) return;
  for (auto& entry : routines_) {
    if (entry && entry->id == id) DestroyRoutine(*entry);
  }
}

void World::StopRoutines(const Component& owner) {
  const ObjectId ownerId = owner.Id();
  for (auto& entry : routines_) {
    if (entry && !entry->stopped && entry->owner.Id() == ownerId) DestroyRoutine(*entry);
  }
}

std::size_t World::RoutineCount() const {
  return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(), [](const auto& entry) {
    return entry && !entry->stopped && entry->handle;
  }));
}

void World::RunRoutines() {
  const std::size_t count = routines_.size();
  const double now = time().time;
  const double unscaledNow = time().unscaledTime;
  for (std::size_t i = 0; i < count; ++i) {
    RoutineEntry* entry = routines_[i].get();
    if (entry == nullptr || entry->stopped || !entry->handle) continue;
    if (entry->resumedFrame == time().frameCount) continue;  // started or resumed earlier this frame
    Component* owner = entry->owner.Get();
    if (owner == nullptr || !owner->gameObject_->activeInHierarchy_ || owner->IsBeingDestroyed()) {
      DestroyRoutine(*entry);
      continue;
    }
    const RoutineWait& wait = entry->handle.promise().wait;
    bool ready = false;
    switch (wait.kind) {
      case RoutineWait::Kind::None:
      case RoutineWait::Kind::NextFrame:
        ready = true;
        break;
      case RoutineWait::Kind::Seconds:
        ready = now >= wait.dueTime;
        break;
      case RoutineWait::Kind::SecondsRealtime:
        ready = unscaledNow >= wait.dueTime;
        break;
      case RoutineWait::Kind::Until:
        ready = !wait.predicate || wait.predicate();
        break;
      case RoutineWait::Kind::While:
        ready = !wait.predicate || !wait.predicate();
        break;
    }
    if (!ready) continue;
    if (!ResumeRoutine(*entry)) DestroyRoutine(*entry);
  }
  // Ended entries are kept for the next routines (StartRoutine).
  for (auto& entry : routines_) {
    if (entry && !entry->running && !entry->handle && spareRoutines_.size() < kSpareRoutines) {
      spareRoutines_.push_back(std::move(entry));
    }
  }
  std::erase_if(routines_, [](const auto& entry) { return !entry || (!entry->running && !entry->handle); });
}

}  // namespace engine
