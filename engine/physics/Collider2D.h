#pragma once
// Collider2D: the base of the shapes the physics queries find (BoxCollider2D,
// CircleCollider2D). A collider is a component: its GameObject owns it, and it
// lives and dies with it. The game uses physics for queries only (overlap tests
// and ray casts, see Physics2D); nothing is simulated and colliders never move
// anything.
//
// Placement: a collider follows its object's transform. Its centre is the
// transform applied to Offset() (so the offset is rotated and scaled with the
// object), it turns with the world rotation about z, and its extent is scaled by
// the transform's LossyScale (each shape says how). An effect zone authored as a
// 1×1 box scaled to w×h therefore covers w×h.
//
// Registration: while the component is enabled on an object active in the
// hierarchy it is registered with the engine's Physics2D service (OnEnable
// registers, OnDisable unregisters). Disabled colliders and colliders on inactive
// objects are not found by any query. An object marked by Destroy keeps its
// colliders findable until the end-of-frame flush disables them. If the engine
// has no Physics2D service the collider logs one error and stays unseen; the
// service must therefore be added before colliders are enabled.
//
// Changes: moving or scaling the object (or a parent) and the shape setters are
// picked up by the next query, even within the same frame. While registered the
// collider watches its transform (TransformWatcher) and tells the service what
// changed, so a query updates only the colliders that moved or were reshaped.

#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/object/Transform.h"

#include <cstddef>
#include <cstdint>

namespace engine {

class Physics2D;

/// A world-space axis-aligned box: min is the lower-left corner, max the
/// upper-right one.
struct Bounds2D {
  Vector2 min;
  Vector2 max;

  constexpr Vector2 center() const { return (min + max) * 0.5f; }
  constexpr Vector2 size() const { return max - min; }
  /// True when point lies inside or on the edge.
  constexpr bool Contains(Vector2 point) const {
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
  }
};

/// A collider's shape placed in the world, with the transform already applied.
struct ColliderShape2D {
  enum class Kind { Box, Circle };
  Kind kind = Kind::Box;
  /// Centre in world space.
  Vector2 center;
  /// Box: rotation about z in degrees, counter-clockwise. Unused for circles.
  float angleDegrees = 0.0f;
  /// Box: half the width and height in world units (never negative).
  Vector2 halfSize;
  /// Circle: radius in world units (never negative).
  float radius = 0.0f;

  constexpr bool operator==(const ColliderShape2D&) const = default;
};

class Collider2D : public Component {
 public:
  /// Centre of the shape relative to the object's pivot, in the object's local
  /// space (scaled and rotated with it). Default (0, 0).
  Vector2 Offset() const { return offset_; }
  void SetOffset(Vector2 offset);

  /// The shape in world space now: the object's current transform applied to the
  /// collider's own values.
  virtual ColliderShape2D WorldShape() const = 0;

  /// World-space axis-aligned bounds of the exact shape (a rotated box's corners
  /// included), without the small skin Box2D puts around polygons.
  Bounds2D Bounds() const;
  /// True when point lies inside the exact shape or on its outline. Works whether
  /// or not the collider is registered.
  bool OverlapPoint(Vector2 point) const;

  /// Grows whenever a shape setter (offset, size, radius) changes a value.
  std::uint64_t Version() const { return version_; }
  /// True while the physics service knows this collider (enabled, on an active
  /// object, with a service present).
  bool IsRegistered() const { return physics_ != nullptr; }
  /// Sequence number of the latest registration (query results come in this
  /// order); 0 while never registered. Grows each time the collider is enabled.
  std::uint64_t RegistrationOrder() const { return registration_; }

 protected:
  /// Registers with the engine's Physics2D service.
  void OnEnable() final;
  /// Unregisters; tolerates a service that is already gone.
  void OnDisable() final;
  /// Subclasses call this from their setters: bumps Version() and tells the
  /// service to look at this collider before the next query.
  void MarkShapeChanged();

 private:
  friend class Physics2D;

  // Tells the service when the object or a parent moves (watching only while
  // registered).
  class PoseWatch final : public TransformWatcher {
   public:
    explicit PoseWatch(Collider2D& collider) : collider_(collider) {}

   private:
    void OnTransformChanged() override;
    Collider2D& collider_;
  };

  static constexpr std::size_t kNotPending = static_cast<std::size_t>(-1);

  Vector2 offset_{};
  std::uint64_t version_ = 1;
  Physics2D* physics_ = nullptr;       // set by Physics2D while registered
  std::size_t slot_ = 0;               // index in the service's entry list
  std::size_t pending_ = kNotPending;  // index in the service's list of colliders to update
  std::uint64_t registration_ = 0;     // registration sequence; orders query results
  PoseWatch poseWatch_{*this};
  bool reportedMissingService_ = false;
};

}  // namespace engine
