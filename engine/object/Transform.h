#pragma once
// Transform: the position, rotation and scale of a GameObject and its place in the
// hierarchy (parent and children). Every GameObject owns exactly one; it lives and
// dies with its object.
//
// The game is 2D: rotation is an angle in degrees about the z axis, scale has an x
// and y part (z is kept but ignored by the maths), and z only offsets depth. World
// values are composed from the parents' local values and cached; changing a
// transform marks it and its children for recomputation.

#include "engine/math/Vector.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class GameObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  /// The object this transform belongs to.
  GameObject& gameObject() const { return *owner_; }

  // -- Local values (relative to the parent) --------------------------------
  Vector3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 position);
  /// Degrees about z, counter-clockwise.
  float LocalRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees);
  Vector3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vector3 scale);

  // -- World values ---------------------------------------------------------
  Vector3 Position() const;
  void SetPosition(Vector3 position);
  float Rotation() const;
  void SetRotation(float degrees);
  /// The product of the scales up the hierarchy (exact without rotated,
  /// non-uniformly scaled parents, an approximation otherwise).
  Vector3 LossyScale() const;

  /// Moves by delta, along the object's own axes (Space::Self: rotated by the
  /// world rotation, not scaled) or along the world axes.
  void Translate(Vector3 delta, Space relativeTo = Space::Self);

  /// Local point to world point, and back.
  Vector3 TransformPoint(Vector3 localPoint) const;
  Vector3 InverseTransformPoint(Vector3 worldPoint) const;
  /// Local direction to world direction (rotation only).
  Vector3 TransformDirection(Vector3 localDirection) const;

  // -- Hierarchy --------------------------------------------------------------
  Transform* Parent() const { return parent_; }
  /// Makes parent (or nothing) the parent. With worldPositionStays the world
  /// position, rotation and scale are kept; otherwise the local values are kept.
  /// Parenting to itself or to one of its own descendants is refused with an error.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  std::size_t ChildCount() const { return children_.size(); }
  /// The child at index, in child order; asserts on a bad index.
  Transform& GetChild(std::size_t index) const;
  std::span<Transform* const> Children() const { return children_; }
  /// Index among the parent's children (0 for a root).
  std::size_t SiblingIndex() const;
  Transform& Root();
  bool IsChildOf(const Transform& ancestor) const;

  /// Grows whenever this transform's world pose may have changed (its own change
  /// or a parent's). Facilities that mirror poses (physics) compare it with the
  /// value they last saw.
  std::uint64_t Version() const { return version_; }

 private:
  friend class World;
  struct Affine {  // x' = a*x + b*y + tx ; y' = c*x + d*y + ty
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  };
  void MarkDirty();
  void Refresh() const;
  const Affine& WorldMatrix() const;
  void DetachFromParent();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;

  Vector3 localPosition_{};
  float localRotation_ = 0.0f;
  Vector3 localScale_{1.0f, 1.0f, 1.0f};

  std::uint64_t version_ = 1;
  mutable bool dirty_ = true;
  mutable Affine world_{};
  mutable float worldZ_ = 0.0f;
  mutable float worldRotation_ = 0.0f;
  mutable Vector3 lossyScale_{1.0f, 1.0f, 1.0f};
};

}  // namespace engine
