#include "engine/object/Transform.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

float SafeDivide(float value, float by) { return by == 0.0f ? 0.0f : value / by; }

}  // namespace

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
  ++version_;
  owner_->world().NoteTransformChanged();
  for (Transform* child : children_) child->MarkDirty();
}

void Transform::Refresh() const {
  if (!dirty_) return;
  const float radians = localRotation_ * kDegToRad;
  const float cosine = std::cos(radians);
  const float sine = std::sin(radians);
  Affine local;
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
    const Affine& p = parent_->WorldMatrix();
    world_.a = p.a * local.a + p.b * local.c;
    world_.b = p.a * local.b + p.b * local.d;
    world_.c = p.c * local.a + p.d * local.c;
    world_.d = p.c * local.b + p.d * local.d;
    world_.tx = p.a * local.tx + p.b * local.ty + p.tx;
    world_.ty = p.c * local.tx + p.d * local.ty + p.ty;
    worldZ_ = parent_->worldZ_ + localPosition_.z;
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
  const Affine& m = WorldMatrix();
  return {m.tx, m.ty, worldZ_};
}

void Transform::SetPosition(Vector3 position) {
  if (parent_ == nullptr) {
    SetLocalPosition(position);
    return;
  }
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
  return {(m.d * x - m.b * y) / det, (-m.c * x + m.a * y) / det, p.z - worldZ_};
}

Vector3 Transform::TransformDirection(Vector3 v) const {
  const float radians = Rotation() * kDegToRad;
  const float cosine = std::cos(radians);
  const float sine = std::sin(radians);
  return {cosine * v.x - sine * v.y, sine * v.x + cosine * v.y, v.z};
}

Transform& Transform::GetChild(std::size_t index) const {
  assert(index < children_.size() && "Transform::GetChild: index out of range; check ChildCount() first");
  return *children_[index];
}

std::size_t Transform::SiblingIndex() const {
  if (parent_ == nullptr) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent_ != nullptr) t = t->parent_;
  return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

void Transform::DetachFromParent() {
  if (parent_ == nullptr) return;
  std::erase(parent_->children_, this);
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent != nullptr && parent->IsChildOf(*this)) {
    log::Error("Cannot make {0} a child of {1}: it would become its own ancestor", owner_->Name(),
               parent->owner_->Name());
    return;
  }
  const Vector3 position = Position();
  const float rotation = Rotation();
  const Vector3 scale = LossyScale();

  GameObject& object = *owner_;
  DetachFromParent();
  if (parent != nullptr) {
    parent_ = parent;
    parent->children_.push_back(this);
  }
  dirty_ = false;  // force MarkDirty to walk the subtree
  MarkDirty();
  if (worldPositionStays) {
    if (parent_ == nullptr) {
      localPosition_ = position;
      localRotation_ = rotation;
      localScale_ = scale;
    } else {
      const Vector3 parentScale = parent_->LossyScale();
      localPosition_ = parent_->InverseTransformPoint(position);
      localRotation_ = rotation - parent_->Rotation();
      localScale_ = {SafeDivide(scale.x, parentScale.x), SafeDivide(scale.y, parentScale.y),
                     SafeDivide(scale.z, parentScale.z)};
    }
    dirty_ = false;
    MarkDirty();
  }
  object.AfterParentChange();
}

}  // namespace engine
