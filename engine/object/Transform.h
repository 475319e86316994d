#pragma once
// Transform: the position, rotation and scale of a GameObject and its place in the
// hierarchy (parent and children). Every GameObject owns exactly one; it lives and
// dies with its object.
//
// The game is 2D: rotation is an angle in degrees about the z axis, scale has an x
// and y part (z is kept but ignored by the maths), and z only offsets depth. World
// values are composed from the parents' local values and cached; changing a
// transform marks it and its children for recomputation.
//
// Children are kept in child order. Taking a child out is O(1): it leaves a gap
// that the list closes the next time it is read by index (GetChild,
// SiblingIndex) or when gaps make up half of it; walking the children skips the
// gaps, so a child taken out while its parent's children are walked is simply
// not visited.
//
// Watchers (TransformWatcher) are told when a transform's world pose may have
// changed, so a facility mirroring poses (the physics queries) updates only what
// moved instead of scanning every object.

#include "engine/math/Vector.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

namespace engine {

class GameObject;
class Transform;

enum class Space { Self, World };

/// Told when the world pose of the transform it watches may have changed: the
/// transform's own change, a parent's, or a new parent. It is told at the first
/// change after the transform's world values were last computed; later changes
/// before they are computed again say nothing new. A watcher that reads the pose
/// when it handles the change (Position(), WorldShape(), ...) is therefore told of
/// every later change.
///
/// A watcher watches at most one transform; it stops when it is destroyed, when
/// it calls Unwatch, or when the transform goes. Several may watch one transform.
/// OnTransformChanged must not change transforms.
class TransformWatcher {
 public:
  TransformWatcher() = default;
  TransformWatcher(const TransformWatcher&) = delete;
  TransformWatcher& operator=(const TransformWatcher&) = delete;

  /// Starts watching transform (stops watching any other first).
  void Watch(Transform& transform);
  void Unwatch();
  Transform* Watched() const { return watched_; }

 protected:
  ~TransformWatcher() { Unwatch(); }
  virtual void OnTransformChanged() = 0;

 private:
  friend class Transform;
  Transform* watched_ = nullptr;
  TransformWatcher* next_ = nullptr;  // the next watcher of the same transform
};

class Transform {
 public:
  /// The children in child order; see below.
  class ChildList;

  explicit Transform(GameObject& owner) : owner_(&owner) {}
  /// Tells its watchers to stop watching.
  ~Transform();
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
  /// The children in child order. Walking them never reorders them; a child
  /// added while they are walked may or may not be visited, and the walk must
  /// not be kept past such an addition or a GetChild/SiblingIndex call.
  const ChildList& Children() const { return children_; }
  /// Index among the parent's children (0 for a root).
  std::size_t SiblingIndex() const;
  Transform& Root();
  bool IsChildOf(const Transform& ancestor) const;

  /// Grows whenever this transform's world pose may have changed (its own change
  /// or a parent's). Facilities that mirror poses (physics) compare it with the
  /// value they last saw.
  std::uint64_t Version() const { return version_; }

 public:
  /// A transform's children in child order, walked with range-for or rbegin/rend
  /// (size() and empty() as for a vector). Inside it keeps slots with gaps
  /// (nullptr) where children were taken out; each child knows its slot, so
  /// taking one out is O(1). Walking skips the gaps; reading by index (At,
  /// IndexOf) closes them first, and so does an append once they are half the
  /// list.
  class ChildList {
   public:
    class iterator {
     public:
      using iterator_category = std::bidirectional_iterator_tag;
      using value_type = Transform*;
      using difference_type = std::ptrdiff_t;
      using pointer = Transform* const*;
      using reference = Transform* const&;

      iterator() = default;
      reference operator*() const { return (*slots_)[index_]; }
      iterator& operator++() {
        ++index_;
        SkipGapsForward();
        return *this;
      }
      iterator operator++(int) {
        iterator before = *this;
        ++*this;
        return before;
      }
      iterator& operator--() {
        do --index_;
        while ((*slots_)[index_] == nullptr);
        return *this;
      }
      iterator operator--(int) {
        iterator before = *this;
        --*this;
        return before;
      }
      bool operator==(const iterator& other) const { return index_ == other.index_; }

     private:
      friend class ChildList;
      iterator(const std::vector<Transform*>* slots, std::size_t index) : slots_(slots), index_(index) {
        SkipGapsForward();
      }
      void SkipGapsForward() {
        while (index_ < slots_->size() && (*slots_)[index_] == nullptr) ++index_;
      }
      const std::vector<Transform*>* slots_ = nullptr;
      std::size_t index_ = 0;
    };
    using const_iterator = iterator;
    using reverse_iterator = std::reverse_iterator<iterator>;
    using const_reverse_iterator = reverse_iterator;

    iterator begin() const { return iterator(&slots_, 0); }
    iterator end() const { return iterator(&slots_, slots_.size()); }
    reverse_iterator rbegin() const { return reverse_iterator(end()); }
    reverse_iterator rend() const { return reverse_iterator(begin()); }
    std::size_t size() const { return slots_.size() - gaps_; }
    bool empty() const { return size() == 0; }

    /// Appends child (whose parent_ the caller sets).
    void push_back(Transform* child);
    /// Takes child out, leaving a gap.
    void Remove(Transform& child);
    /// The child at index in child order (gaps closed first).
    Transform* At(std::size_t index) const;
    /// Where child stands in child order (gaps closed first).
    std::size_t IndexOf(const Transform& child) const;
    /// Empties the list and hands over its buffer (World keeps it for reuse).
    std::vector<Transform*> TakeStorage();
    /// Takes an empty buffer to fill from now on (the list must be empty).
    void GiveStorage(std::vector<Transform*> storage);

   private:
    void CloseGaps() const;
    mutable std::vector<Transform*> slots_;
    mutable std::size_t gaps_ = 0;
  };

 private:
  friend class World;
  friend class TransformWatcher;
  struct Affine {  // x' = a*x + b*y + tx ; y' = c*x + d*y + ty
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  };
  void MarkDirty();
  void Refresh() const;
  const Affine& WorldMatrix() const;
  void DetachFromParent();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  ChildList children_;
  mutable std::size_t slot_ = 0;  // where this transform stands in its parent's child list
  TransformWatcher* watchers_ = nullptr;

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
