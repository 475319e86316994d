/*
 * Keeps 2D poses in a parent-child tree and works out world values when they are read. A setter
 * stores a local value and MarkDirty flags the transform and its descendants; a getter goes
 * through Refresh, which combines the local values with the parent's refreshed world values and
 * clears the flag. This relies on a clean transform having clean ancestors, so code that changes
 * the parent or a local value must mark it afterwards. MarkDirty also notifies the watchers, a
 * linked list hanging on the transform. Children sit in slots that may be empty until CloseGaps
 * packs them.
 */
#include "engine/object/Transform.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"

#include <cassert>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// A parent scale of 0 cannot be undone by dividing, so SetParent gets a local scale of 0 here, not
// infinity or NaN.
float SafeDivide(float value, float by) { return by == 0.0f ? 0.0f : value / by; }

struct Turn {
  float cosine;
  float sine;
};

// cos and sin of an angle in degrees. Most objects of a 2D level are not turned:
// for ±0 the answer is exact without the library call (sin keeps the zero's sign,
// as std::sin does).
Turn TurnOf(float degrees) {
  if (degrees == 0.0f) return {1.0f, degrees};
  const float radians = degrees * kDegToRad;
  return {std::cos(radians), std::sin(radians)};
}

}  // namespace

// -- Watchers ------------------------------------------------------------------------

void TransformWatcher::Watch(Transform& transform) {
  if (watched_ == &transform) return;
  // next_ can serve one list at a time, so the old list is left before joining the new one at its
  // head.
  Unwatch();
  watched_ = &transform;
  next_ = transform.watchers_;
  transform.watchers_ = this;
}

void TransformWatcher::Unwatch() {
  if (watched_ == nullptr) return;
  // link is the pointer that leads to this watcher, either the head or another watcher's next_, so
  // both cases unlink the same way.
  TransformWatcher** link = &watched_->watchers_;
  while (*link != this) link = &(*link)->next_;
  *link = next_;
  watched_ = nullptr;
  next_ = nullptr;
}

// Each Unwatch unlinks the current head, which ends the loop and leaves the watchers with a null
// Watched() instead of a dangling pointer.
Transform::~Transform() {
  while (watchers_ != nullptr) watchers_->Unwatch();
}

// -- The child list ------------------------------------------------------------------

void Transform::ChildList::push_back(Transform* child) {
  // With 8 slots and 4 gaps the list packs to 4 and the new child gets slot 4. Packing comes first
  // because it changes the size that slot_ is taken from.
  if (gaps_ > 0 && gaps_ * 2 >= slots_.size()) CloseGaps();
  child->slot_ = slots_.size();
  slots_.push_back(child);
}

void Transform::ChildList::Remove(Transform& child) {
  assert(child.slot_ < slots_.size() && slots_[child.slot_] == &child && "Transform: child list out of step");
  // The slot is emptied, not erased, so the siblings' slot_ values and a walk in progress stay
  // valid.
  slots_[child.slot_] = nullptr;
  ++gaps_;
}

Transform* Transform::ChildList::At(std::size_t index) const {
  CloseGaps();
  return slots_[index];
}

std::size_t Transform::ChildList::IndexOf(const Transform& child) const {
  // Packing may rewrite child.slot_, so it has to come before the read.
  CloseGaps();
  return child.slot_;
}

std::vector<Transform*> Transform::ChildList::TakeStorage() {
  std::vector<Transform*> storage;
  storage.swap(slots_);
  // Drops the child pointers but keeps the capacity, which is what the caller wants to reuse.
  storage.clear();
  gaps_ = 0;
  return storage;
}

void Transform::ChildList::GiveStorage(std::vector<Transform*> storage) {
  assert(slots_.empty() && "Transform::ChildList::GiveStorage: the list is not empty");
  slots_ = std::move(storage);
  slots_.clear();
  gaps_ = 0;
}

void Transform::ChildList::CloseGaps() const {
  if (gaps_ == 0) return;
  // Packs in place, keeping the order: {A, null, B, null, C} becomes {A, B, C} with slots 0, 1, 2.
  // kept does not pass the read position, so no unread child is overwritten.
  std::size_t kept = 0;
  for (Transform* child : slots_) {
    if (child == nullptr) continue;
    child->slot_ = kept;
    slots_[kept++] = child;
  }
  slots_.resize(kept);
  gaps_ = 0;
}

// -- Local values ----------------------------------------------------------------------

void Transform::SetLocalPosition(Vector3 position) {
  localPosition_ = position;
  MarkDirty();
}

void Transform::SetLocalRotation(float degrees) {
  localRotation_ = degrees;
  MarkDirty();
}

void Transform::SetLocalScale(Vector3 scale) {
  localScale_ = scale;
  MarkDirty();
}

void Transform::MarkDirty() {
  // A dirty transform always has dirty descendants, so we can stop early.
  if (dirty_) return;
  dirty_ = true;
  // Counts changes from clean to dirty, not setter calls: two setters in a row without a read
  // between them raise it once.
  ++version_;
  owner_->world().NoteTransformChanged();
  for (TransformWatcher* watcher = watchers_; watcher != nullptr; watcher = watcher->next_) {
    watcher->OnTransformChanged();
  }
  for (Transform* child : children_) child->MarkDirty();
}

void Transform::Refresh() const {
  if (!dirty_) return;
  const auto [cosine, sine] = TurnOf(localRotation_);
  Affine local;
  // Scale applies first, then rotation. At 90 degrees with scale (2, 3) the local point (1, 0)
  // lands at about (0, 2).
  local.a = cosine * localScale_.x;
  local.b = -sine * localScale_.y;
  local.c = sine * localScale_.x;
  local.d = cosine * localScale_.y;
  local.tx = localPosition_.x;
  local.ty = localPosition_.y;
  if (parent_ == nullptr) {
    world_ = local;
    worldZ_ = localPosition_.z;
    worldRotation_ = localRotation_;
    lossyScale_ = localScale_;
  } else {
    // Refreshes the parent, and through it any dirty ancestors, so the parent's cached fields can
    // be read directly below.
    const Affine& p = parent_->WorldMatrix();
    world_.a = p.a * local.a + p.b * local.c;
    world_.b = p.a * local.b + p.b * local.d;
    world_.c = p.c * local.a + p.d * local.c;
    world_.d = p.c * local.b + p.d * local.d;
    // The child's position goes through the parent's matrix: under a parent at (10, 0) turned 90
    // degrees, local (1, 0) becomes about (10, 1).
    world_.tx = p.a * local.tx + p.b * local.ty + p.tx;
    world_.ty = p.c * local.tx + p.d * local.ty + p.ty;
    worldZ_ = parent_->worldZ_ + localPosition_.z;
    // Angles are summed without wrapping: 350 plus 20 gives 370.
    worldRotation_ = parent_->worldRotation_ + localRotation_;
    const Vector3 parentScale = parent_->lossyScale_;
    lossyScale_ = {parentScale.x * localScale_.x, parentScale.y * localScale_.y, parentScale.z * localScale_.z};
  }
  dirty_ = false;
}

const Transform::Affine& Transform::WorldMatrix() const {
  Refresh();
  return world_;
}

Vector3 Transform::Position() const {
  // This call also brings worldZ_ up to date, so it must precede the read below.
  const Affine& m = WorldMatrix();
  return {m.tx, m.ty, worldZ_};
}

void Transform::SetPosition(Vector3 position) {
  if (parent_ == nullptr) {
    SetLocalPosition(position);
    return;
  }
  // Under a parent whose matrix has no inverse, x and y come back as 0, which puts the object at
  // the parent's origin.
  const Vector3 local = parent_->InverseTransformPoint(position);
  SetLocalPosition(local);
}

float Transform::Rotation() const {
  Refresh();
  return worldRotation_;
}

void Transform::SetRotation(float degrees) {
  SetLocalRotation(parent_ == nullptr ? degrees : degrees - parent_->Rotation());
}

Vector3 Transform::LossyScale() const {
  Refresh();
  return lossyScale_;
}

void Transform::Translate(Vector3 delta, Space relativeTo) {
  const Vector3 worldDelta = relativeTo == Space::Self ? TransformDirection(delta) : delta;
  // Adding in world space makes delta a world distance: under an unrotated parent of scale 2,
  // moving by 4 changes the local position by 2.
  SetPosition(Position() + worldDelta);
}

Vector3 Transform::TransformPoint(Vector3 p) const {
  const Affine& m = WorldMatrix();
  return {m.a * p.x + m.b * p.y + m.tx, m.c * p.x + m.d * p.y + m.ty, worldZ_ + p.z};
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
  const Affine& m = WorldMatrix();
  const float det = m.a * m.d - m.b * m.c;
  if (det == 0.0f) return {0.0f, 0.0f, p.z - worldZ_};  // a zero scale has no inverse
  const float x = p.x - m.tx;
  const float y = p.y - m.ty;
  // Inverse of the 2x2 part applied to the offset. With scale 2 at (10, 0), the point (14, 6) has
  // offset (4, 6) and det 4, giving (2, 3).
  return {(m.d * x - m.b * y) / det, (-m.c * x + m.a * y) / det, p.z - worldZ_};
}

Vector3 Transform::TransformDirection(Vector3 v) const {
  const auto [cosine, sine] = TurnOf(Rotation());
  return {cosine * v.x - sine * v.y, sine * v.x + cosine * v.y, v.z};
}

Transform& Transform::GetChild(std::size_t index) const {
  assert(index < children_.size() && "Transform::GetChild: index out of range; check ChildCount() first");
  return *children_.At(index);
}

std::size_t Transform::SiblingIndex() const {
  if (parent_ == nullptr) return 0;
  return parent_->children_.IndexOf(*this);
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent_ != nullptr) t = t->parent_;
  return *t;
}

// A transform counts as a child of itself; SetParent relies on this to refuse parenting to itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

// Does not mark anything dirty; a caller that keeps the transform alive must do so, as SetParent
// does.
void Transform::DetachFromParent() {
  if (parent_ == nullptr) return;
  parent_->children_.Remove(*this);
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent != nullptr && parent->IsChildOf(*this)) {
    log::Error("Cannot make {0} a child of {1}: it would become its own ancestor", owner_->Name(),
               parent->owner_->Name());
    return;
  }
  // The world pose to keep, read before the parent changes.
  const Vector3 position = worldPositionStays ? Position() : Vector3{};
  const float rotation = worldPositionStays ? Rotation() : 0.0f;
  const Vector3 scale = worldPositionStays ? LossyScale() : Vector3{};

  GameObject& object = *owner_;
  DetachFromParent();
  if (parent != nullptr) {
    parent_ = parent;
    parent->children_.push_back(this);
  }
  if (worldPositionStays) {
    if (parent_ == nullptr) {
      // The fields are written directly because the single MarkDirty below covers them all.
      localPosition_ = position;
      localRotation_ = rotation;
      localScale_ = scale;
    } else {
      const Vector3 parentScale = parent_->LossyScale();
      localPosition_ = parent_->InverseTransformPoint(position);
      localRotation_ = rotation - parent_->Rotation();
      // A world scale of 6 under a parent scale of 2 becomes a local scale of 3.
      localScale_ = {SafeDivide(scale.x, parentScale.x), SafeDivide(scale.y, parentScale.y),
                     SafeDivide(scale.z, parentScale.z)};
    }
  }
  dirty_ = false;  // force MarkDirty to walk the subtree: its world values change with the parent
  MarkDirty();
  // Runs last, when the new parent, local values and dirty marks are all in place.
  object.AfterParentChange();
}

}  // namespace engine
