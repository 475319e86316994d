#pragma once
// Physics2D: the engine's 2D physics queries, overlap tests and ray casts against
// the registered colliders, filtered by layer. The game simulates nothing; Box2D
// (2.4) supplies the broad phase and the exact shape tests.
//
// Ownership: an Engine service, made once per engine with
//   engine.AddService<Physics2D>(engine);
// before any collider is enabled. The engine owns it and tears it down after the
// world, so every collider has unregistered by then; should a collider outlive it
// anyway, the service detaches it on destruction and the collider's OnDisable
// does nothing. The service owns a b2World with zero gravity; each registered
// collider has one static body with one sensor fixture.
//
// Keeping up with the transforms: nothing is copied while objects move. Each
// registered collider watches its transform (TransformWatcher); the first move
// of the object or of a parent after the collider was last mirrored, and every
// shape setter, puts the collider on a list of pending ones. Before each query
// the service mirrors only the pending colliders, in the order they changed:
// moves them (SetTransform, only when the pose really differs) or reshapes
// them. A query with nothing pending costs no sync at all, however many
// colliders there are. A query therefore sees every move made before it, in the
// same frame and without any step, including a moved parent of the collider's
// object.
//
// Frame end: every SetTransform appends to Box2D's moved-proxy buffer, which
// only b2World::Step empties. The service steps its world with a zero time step
// at each frame end (an Engine frame-end hook); that empties the buffer and
// simulates nothing (static sensors make no contacts).
//
// Results: queries return raw collider pointers, valid until the current hook
// returns (keep Weak handles across frames). Results are in registration order:
// the order in which colliders were registered, i.e. last enabled on an active
// object (a collider disabled and enabled again moves to the end). The order
// never depends on Box2D's tree, so runs are deterministic. A query with a
// result buffer writes at most buffer.size() colliders, the first ones in that
// order, and returns how many it wrote; the *All forms and the growable-list
// overload return every one. Layer masks select by the collider's object's
// layer (GameObject::Layer) at query time.
//
// Geometry rules, as Box2D has them (tests/engine/physics pins them):
//  - Skin: a Box2D polygon carries a skin of b2_polygonRadius (0.01). Two boxes
//    (a box collider and a query box, or two box colliders) overlap when their
//    outlines are less than about 0.02 apart: touching boxes overlap, 0.015
//    apart overlap, 0.03 apart do not. A circle against a box sees the box's
//    0.01; circles and points are exact. The level generator shrinks its zone
//    spacing boxes by 0.01 for this.
//  - Rays ignore the skin. A ray that starts inside a collider (or on its
//    outline) does not report that collider; the drill's ground check casts
//    from inside its own hull and relies on this.
//  - A ray running exactly along a box's edge hits the box (the edge counts as
//    inside), for the top edge and the bottom edge alike, at the box's near
//    side. "Exactly" is decided in the box's frame: for an unrotated box, the
//    ray's y minus the box centre's y equals half the height in float. Where
//    computing the edge as centre ± half height rounds (larger coordinates),
//    the difference can come out one ulp outside and the ray misses; the same
//    floats give the same answer every run.
//
// Main thread only.

#include "engine/math/Vector.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Layers.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class b2World;
class b2Body;
class b2Fixture;
class b2Shape;
struct b2AABB;
struct b2Transform;

namespace engine {

class Engine;

/// The closest hit of a ray cast. Empty (collider == nullptr) when nothing was hit.
struct RaycastHit2D {
  /// The collider hit, or nullptr. Valid until the current hook returns.
  Collider2D* collider = nullptr;
  /// Where the ray entered the collider, in world space.
  Vector2 point;
  /// Unit normal of the surface at point, facing the ray's origin side.
  Vector2 normal;
  /// Distance from the origin to point.
  float distance = 0.0f;
  /// distance divided by the cast's distance (0..1).
  float fraction = 0.0f;

  explicit operator bool() const { return collider != nullptr; }
};

/// What a collider-against-colliders overlap test accepts. Layers only.
struct ContactFilter2D {
  /// When false, every layer is accepted.
  bool useLayerMask = false;
  LayerMask layerMask = LayerMask::Everything();

  /// A filter that accepts everything.
  static ContactFilter2D NoFilter() { return {}; }
  /// Accepts only layers in mask (turns useLayerMask on).
  ContactFilter2D& SetLayerMask(LayerMask mask) {
    layerMask = mask;
    useLayerMask = true;
    return *this;
  }
  void ClearLayerMask() { useLayerMask = false; }
  bool AcceptsLayer(int layer) const { return !useLayerMask || layerMask.Contains(layer); }
};

/// One query as it was asked, for whoever watches the queries (a debug overlay,
/// a measurement that replays them): see Physics2D::SetQueryObserver.
struct PhysicsQuery2D {
  enum class Kind { Box, Circle, Point, Collider, Ray };
  Kind kind = Kind::Box;
  /// Box, circle: the query's shape in world space; collider: the collider's
  /// shape; point and ray: center is the point or the ray's origin.
  ColliderShape2D shape;
  /// Ray: where the cast ends (its distance capped at kMaxRayDistance).
  Vector2 rayEnd;
  /// The layers asked for (a collider query's filter, Everything without a mask).
  LayerMask mask = LayerMask::Everything();
};

class Physics2D {
 public:
  /// Longest ray cast; longer distances (and infinity) are cut to it.
  static constexpr float kMaxRayDistance = 10000.0f;

  /// Makes the Box2D world and registers the end-of-frame step with engine.
  explicit Physics2D(Engine& engine);
  /// Removes the frame-end hook and detaches any collider still registered.
  ~Physics2D();
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  // -- Overlaps -------------------------------------------------------------------
  /// Colliders on mask's layers overlapping the box of size centred at center,
  /// turned by angleDegrees (skin rule above). Writes at most results.size().
  int OverlapBox(Vector2 center, Vector2 size, float angleDegrees, LayerMask mask, std::span<Collider2D*> results);
  std::vector<Collider2D*> OverlapBoxAll(Vector2 center, Vector2 size, float angleDegrees, LayerMask mask);

  /// Colliders on mask's layers overlapping the disc of radius around center.
  int OverlapCircle(Vector2 center, float radius, LayerMask mask, std::span<Collider2D*> results);
  std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, LayerMask mask);

  /// Colliders on mask's layers whose exact shape contains point (outline included).
  int OverlapPoint(Vector2 point, LayerMask mask, std::span<Collider2D*> results);
  std::vector<Collider2D*> OverlapPointAll(Vector2 point, LayerMask mask);

  /// Colliders overlapping collider's shape that filter accepts; never collider
  /// itself (other colliders on its object are found). A collider that is not
  /// registered (disabled, inactive) overlaps nothing.
  int Overlap(const Collider2D& collider, const ContactFilter2D& filter, std::span<Collider2D*> results);
  /// As above into a growable list: results is cleared and refilled with every
  /// overlapping collider; returns its size.
  int Overlap(const Collider2D& collider, const ContactFilter2D& filter, std::vector<Collider2D*>& results);

  // -- Rays -------------------------------------------------------------------------
  /// The closest collider on mask's layers along the ray from origin in direction
  /// (any length but zero) for distance. Colliders containing origin are not
  /// reported. Equally close hits go to the earliest registered collider. A zero
  /// direction or a distance that is not positive hits nothing.
  RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask mask);

  // -- Bookkeeping ------------------------------------------------------------------
  /// Brings moved and changed colliders up to date now. Every query does this
  /// first; call it only to pay the cost at a chosen moment.
  void SyncTransforms();
  /// Number of registered colliders.
  std::size_t ColliderCount() const { return entries_.size(); }
  /// Number of colliders that moved or changed since they were last mirrored
  /// (the next query's sync updates exactly these).
  std::size_t PendingCount() const { return pendingCount_; }
  /// How many times the service has moved or reshaped a collider's body since it
  /// was made (registrations not counted); a sync that finds a collider back
  /// where it was mirrored does not count it.
  std::uint64_t BodyUpdateCount() const { return bodyUpdates_; }

  /// Calls observer with every query from now on, before it runs (an empty
  /// function stops it). The observer must not make queries or change colliders.
  void SetQueryObserver(std::function<void(const PhysicsQuery2D&)> observer) { queryObserver_ = std::move(observer); }

 private:
  friend class Collider2D;

  struct Entry {
    Collider2D* collider = nullptr;
    b2Body* body = nullptr;
    b2Fixture* fixture = nullptr;
    // The shape the fixture was made from; only kind and extent matter (the pose
    // lives in the body).
    ColliderShape2D madeFrom;
  };

  void Register(Collider2D& collider);
  void Unregister(Collider2D& collider);
  // Puts a registered collider on the pending list (once).
  void NoteChanged(Collider2D& collider);
  // Mirrors shape (the collider's world shape now) into entry's body and fixture.
  void Place(Entry& entry, const ColliderShape2D& shape);
  void StepFrame();
  void Observe(PhysicsQuery2D::Kind kind, const ColliderShape2D& shape, LayerMask mask, Vector2 rayEnd = {});

  // Fills candidates_ with the fixtures whose fat bounds touch box.
  void QueryCandidates(const b2AABB& box);
  // Colliders of candidates_ on accepted layers that overlap shape (at xf) exactly,
  // into found_ in registration order. exclude is skipped.
  void CollectOverlaps(const b2Shape& shape, const b2Transform& xf, LayerMask mask, const b2Fixture* exclude);
  // The queries up to their results in found_: each syncs first and shows the
  // query to the observer.
  void CollectBox(Vector2 center, Vector2 size, float angleDegrees, LayerMask mask);
  void CollectCircle(Vector2 center, float radius, LayerMask mask);
  void CollectPoint(Vector2 point, LayerMask mask);
  void CollectAgainst(const Collider2D& collider, const ContactFilter2D& filter);
  void SortFound();
  int WriteFound(std::span<Collider2D*> results) const;

  Engine& engine_;
  std::unique_ptr<b2World> world_;
  std::vector<Entry> entries_;
  // Colliders to mirror at the next sync, in the order they changed; nullptr
  // where one was unregistered after it changed.
  std::vector<Collider2D*> pending_;
  std::size_t pendingCount_ = 0;
  std::vector<b2Fixture*> candidates_;
  std::vector<Collider2D*> found_;
  std::uint64_t nextRegistration_ = 1;
  std::uint64_t bodyUpdates_ = 0;
  std::function<void(const PhysicsQuery2D&)> queryObserver_;
  int frameEndHook_ = 0;
};

}  // namespace engine
