/*
 * Mirrors each registered collider as a static Box2D body with one sensor fixture, and answers
 * overlap and ray queries from that world. Changed colliders wait in pending_ until a query calls
 * SyncTransforms, which moves or rebuilds their bodies before anything is tested. Overlap queries
 * gather rough matches in candidates_, keep the real ones in found_ and sort them by registration.
 * Both buffers are reused, so a result has to be copied out before the next overlap query. Each
 * collider stores its own index in entries_ and pending_, and those indices must stay in step with
 * the lists.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

Collider2D* ColliderOf(b2Fixture* fixture) {
  // Place stores the collider's address in the fixture's user data, and this reads it back.
  return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

class CandidateQuery final : public b2QueryCallback {
 public:
  explicit CandidateQuery(std::vector<b2Fixture*>& out) : out_(out) {}
  // Returning true lets the tree search go on, so all candidates are gathered before any is
  // tested.
  bool ReportFixture(b2Fixture* fixture) override {
    out_.push_back(fixture);
    return true;
  }

 private:
  std::vector<b2Fixture*>& out_;
};

// Keeps the closest accepted fixture; ties go to the earliest registration.
class ClosestRay final : public b2RayCastCallback {
 public:
  explicit ClosestRay(LayerMask mask) : mask_(mask) {}

  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    Collider2D* collider = ColliderOf(fixture);
    if (!mask_.Contains(collider->gameObject().Layer())) return -1.0f;  // ignore, go on
    const std::uint64_t registration = collider->RegistrationOrder();
    // Box2D reports fixtures in tree order, not by distance, so each hit is compared with the best
    // so far. The registration test makes equal distances give the same winner whatever the tree
    // looks like.
    if (hit == nullptr || fraction < fraction_ || (fraction == fraction_ && registration < registration_)) {
      hit = collider;
      point_ = point;
      normal_ = normal;
      fraction_ = fraction;
      registration_ = registration;
    }
    // Clip the ray here. Returning 0 would end the cast before other fixtures at
    // the same spot are seen, so a hit at the origin clips to the smallest float.
    return std::max(fraction, FLT_MIN);
  }

  Collider2D* hit = nullptr;
  b2Vec2 point_{0.0f, 0.0f};
  b2Vec2 normal_{0.0f, 0.0f};
  float fraction_ = 1.0f;

 private:
  LayerMask mask_;
  std::uint64_t registration_ = 0;
};

b2PolygonShape QueryBox(Vector2 center, Vector2 size, float angleDegrees) {
  b2PolygonShape box;
  // Centre and angle go into the vertices themselves, which is why such shapes are tested with the
  // Identity transform.
  box.SetAsBox(std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, ToB2(center), angleDegrees * kDegToRad);
  return box;
}

b2CircleShape QueryCircle(Vector2 center, float radius) {
  b2CircleShape circle;
  circle.m_p = ToB2(center);
  circle.m_radius = std::fabs(radius);
  return circle;
}

b2Transform Identity() {
  b2Transform xf;
  xf.SetIdentity();
  return xf;
}

b2AABB BoundsOf(const b2Shape& shape, const b2Transform& xf) {
  b2AABB box;
  // Child index 0 is enough, since boxes and circles have a single child.
  shape.ComputeAABB(&box, xf, 0);
  return box;
}

}  // namespace

Physics2D::Physics2D(Engine& engine) : engine_(engine), world_(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))) {
  // The hook captures this, so the destructor has to remove it.
  frameEndHook_ = engine_.AddFrameEndHook([this] { StepFrame(); });
}

Physics2D::~Physics2D() {
  engine_.RemoveFrameEndHook(frameEndHook_);
  // Colliders can outlive the service. Clearing their links turns later OnDisable calls and
  // setters into no-ops instead of calls on a destroyed object.
  for (Entry& entry : entries_) {
    Collider2D& collider = *entry.collider;
    collider.physics_ = nullptr;
    collider.pending_ = Collider2D::kNotPending;
    collider.poseWatch_.Unwatch();
  }
  // The bodies go with the b2World.
}

// -- Registration ------------------------------------------------------------------------

void Physics2D::Register(Collider2D& collider) {
  // Registering twice keeps the existing body and the existing place in the result order.
  if (collider.physics_ == this) return;
  b2BodyDef def;
  def.type = b2_staticBody;
  // Made where it stands, so its fixture enters Box2D's tree once, not at the
  // origin first and again when moved.
  const ColliderShape2D shape = collider.WorldShape();
  // Because the body starts at the collider's pose, Place finds nothing to move and just adds the
  // fixture.
  def.position = ToB2(shape.center);
  def.angle = shape.angleDegrees * kDegToRad;
  Entry entry;
  entry.collider = &collider;
  entry.body = world_->CreateBody(&def);
  collider.physics_ = this;
  collider.slot_ = entries_.size();
  collider.registration_ = nextRegistration_++;
  collider.poseWatch_.Watch(collider.transform());
  // Stored before Place runs, because Place writes the fixture and madeFrom into the entry it is
  // given, and that must be the one in the list.
  entries_.push_back(entry);
  Place(entries_.back(), shape);
}

void Physics2D::Unregister(Collider2D& collider) {
  if (collider.physics_ != this) return;
  collider.poseWatch_.Unwatch();
  if (collider.pending_ != Collider2D::kNotPending) {
    // The place is blanked rather than erased, so the pending_ indices held by other colliders
    // stay valid. SyncTransforms skips the gap.
    pending_[collider.pending_] = nullptr;
    collider.pending_ = Collider2D::kNotPending;
    --pendingCount_;
  }
  const std::size_t slot = collider.slot_;
  // Destroying the body destroys its fixture as well.
  world_->DestroyBody(entries_[slot].body);
  // The last entry fills the hole, which avoids shifting the rest. With four entries, removing
  // slot 1 moves slot 3 into it and updates that collider's slot_. entries_ is therefore not in
  // registration order.
  if (slot + 1 != entries_.size()) {
    entries_[slot] = entries_.back();
    entries_[slot].collider->slot_ = slot;
  }
  entries_.pop_back();
  collider.physics_ = nullptr;
}

// -- Keeping up with the transforms --------------------------------------------------------

void Physics2D::NoteChanged(Collider2D& collider) {
  // A collider is queued once however often it changes before the next query; the query reads its
  // final state.
  if (collider.pending_ != Collider2D::kNotPending) return;
  collider.pending_ = pending_.size();
  pending_.push_back(&collider);
  // Counts the queued colliders without the gaps, so it can be lower than pending_.size().
  ++pendingCount_;
}

// Brings one body in line with a world shape. A change of kind or dimensions needs a new fixture,
// while a plain move or turn just sets the body's transform.
void Physics2D::Place(Entry& entry, const ColliderShape2D& shape) {
  const ColliderShape2D& made = entry.madeFrom;
  // madeFrom is not refreshed by a plain move, so its centre and angle may be out of date. Just
  // the kind and the dimensions that kind uses are compared.
  const bool reshape = entry.fixture == nullptr || made.kind != shape.kind ||
                       (shape.kind == ColliderShape2D::Kind::Box ? !(made.halfSize == shape.halfSize)
                                                                 : made.radius != shape.radius);
  if (reshape) {
    if (entry.fixture != nullptr) {
      entry.body->DestroyFixture(entry.fixture);
      // Counts a rebuild; the first fixture of a new entry is not counted.
      ++bodyUpdates_;
    }
    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef def;
    if (shape.kind == ColliderShape2D::Kind::Box) {
      box.SetAsBox(shape.halfSize.x, shape.halfSize.y);
      def.shape = &box;
    } else {
      circle.m_radius = shape.radius;
      def.shape = &circle;
    }
    // Sensors produce no collision response, which fits a world used for queries alone.
    def.isSensor = true;
    def.userData.pointer = reinterpret_cast<uintptr_t>(entry.collider);
    // Box2D clones the shape, so the local box or circle may go out of scope afterwards.
    entry.fixture = entry.body->CreateFixture(&def);
    entry.madeFrom = shape;
  }
  const b2Vec2 position = ToB2(shape.center);
  const float angle = shape.angleDegrees * kDegToRad;
  const b2Vec2 current = entry.body->GetPosition();
  // SetTransform also updates the broad-phase tree, so it is skipped when the pose is exactly the
  // same.
  if (current.x != position.x || current.y != position.y || entry.body->GetAngle() != angle) {
    entry.body->SetTransform(position, angle);
    // A collider that is reshaped and moved in one go counts as one update.
    if (!reshape) ++bodyUpdates_;
  }
}

void Physics2D::SyncTransforms() {
  if (pendingCount_ == 0) {
    pending_.clear();  // only gaps left by colliders unregistered after they changed
    return;
  }
  // Reading a collider's world shape brings its transform up to date, so a
  // later move tells its watcher again.
  for (Collider2D* collider : pending_) {
    if (collider == nullptr) continue;
    // Clearing the mark lets the next change queue this collider again.
    collider->pending_ = Collider2D::kNotPending;
    Place(entries_[collider->slot_], collider->WorldShape());
  }
  pending_.clear();
  pendingCount_ = 0;
}

// Runs from the frame-end hook and leaves pending changes queued for the next query.
void Physics2D::StepFrame() {
  // A zero step empties the moved-proxy buffer filled by SetTransform and solves
  // nothing: static sensor bodies make no contacts.
  world_->Step(0.0f, 1, 1);
}

// -- Query plumbing --------------------------------------------------------------------------

void Physics2D::Observe(PhysicsQuery2D::Kind kind, const ColliderShape2D& shape, LayerMask mask, Vector2 rayEnd) {
  // Callers check the observer as well, so without one they skip building the shape.
  if (!queryObserver_) return;
  PhysicsQuery2D query;
  query.kind = kind;
  query.shape = shape;
  query.rayEnd = rayEnd;
  query.mask = mask;
  queryObserver_(query);
}

// The tree stores enlarged boxes, so a candidate may not touch the queried area. Callers must
// follow up with an exact test.
void Physics2D::QueryCandidates(const b2AABB& box) {
  candidates_.clear();
  CandidateQuery query(candidates_);
  world_->QueryAABB(&query, box);
}

void Physics2D::CollectOverlaps(const b2Shape& shape, const b2Transform& xf, LayerMask mask,
                                const b2Fixture* exclude) {
  found_.clear();
  QueryCandidates(BoundsOf(shape, xf));
  for (b2Fixture* fixture : candidates_) {
    // Keeps a collider from finding itself; free-standing query shapes pass null and exclude
    // nothing.
    if (fixture == exclude) continue;
    Collider2D* collider = ColliderOf(fixture);
    // The layer is read at query time, so changing an object's layer needs no update of its body.
    if (!mask.Contains(collider->gameObject().Layer())) continue;
    if (b2TestOverlap(&shape, 0, fixture->GetShape(), 0, xf, fixture->GetBody()->GetTransform()))
      found_.push_back(collider);
  }
  SortFound();
}

void Physics2D::SortFound() {
  // Tree order depends on how bodies were inserted and moved. Sorting by registration gives
  // callers a repeatable order.
  std::sort(found_.begin(), found_.end(),
            [](const Collider2D* a, const Collider2D* b) { return a->RegistrationOrder() < b->RegistrationOrder(); });
}

int Physics2D::WriteFound(std::span<Collider2D*> results) const {
  // With three matches and room for two, the two earliest registered are written and 2 is
  // returned. The caller is not told that more were found.
  const std::size_t count = std::min(results.size(), found_.size());
  std::copy_n(found_.begin(), count, results.begin());
  return static_cast<int>(count);
}

// -- Overlaps --------------------------------------------------------------------------------

void Physics2D::CollectBox(Vector2 center, Vector2 size, float angleDegrees, LayerMask mask) {
  // Has to come before the search, or colliders moved since the last query would be tested at
  // their old place.
  SyncTransforms();
  if (queryObserver_) {
    ColliderShape2D shape;
    shape.center = center;
    shape.angleDegrees = angleDegrees;
    shape.halfSize = {std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    Observe(PhysicsQuery2D::Kind::Box, shape, mask);
  }
  CollectOverlaps(QueryBox(center, size, angleDegrees), Identity(), mask, nullptr);
}

void Physics2D::CollectCircle(Vector2 center, float radius, LayerMask mask) {
  SyncTransforms();
  if (queryObserver_) {
    ColliderShape2D shape;
    shape.kind = ColliderShape2D::Kind::Circle;
    shape.center = center;
    shape.radius = std::fabs(radius);
    Observe(PhysicsQuery2D::Kind::Circle, shape, mask);
  }
  CollectOverlaps(QueryCircle(center, radius), Identity(), mask, nullptr);
}

int Physics2D::OverlapBox(Vector2 center, Vector2 size, float angleDegrees, LayerMask mask,
                          std::span<Collider2D*> results) {
  CollectBox(center, size, angleDegrees, mask);
  return WriteFound(results);
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 center, Vector2 size, float angleDegrees, LayerMask mask) {
  CollectBox(center, size, angleDegrees, mask);
  // Returns a copy, so a later query cannot change the caller's list.
  return found_;
}

int Physics2D::OverlapCircle(Vector2 center, float radius, LayerMask mask, std::span<Collider2D*> results) {
  CollectCircle(center, radius, mask);
  return WriteFound(results);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, LayerMask mask) {
  CollectCircle(center, radius, mask);
  return found_;
}

int Physics2D::OverlapPoint(Vector2 point, LayerMask mask, std::span<Collider2D*> results) {
  CollectPoint(point, mask);
  return WriteFound(results);
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, LayerMask mask) {
  CollectPoint(point, mask);
  return found_;
}

void Physics2D::CollectPoint(Vector2 point, LayerMask mask) {
  SyncTransforms();
  if (queryObserver_) {
    ColliderShape2D shape;
    // The kind stays Box with zero size; the observer tells a point query by its query kind.
    shape.center = point;
    Observe(PhysicsQuery2D::Kind::Point, shape, mask);
  }
  found_.clear();
  b2AABB box;
  // A box of zero size finds the tree nodes that contain the point.
  box.lowerBound = box.upperBound = ToB2(point);
  QueryCandidates(box);
  for (b2Fixture* fixture : candidates_) {
    Collider2D* collider = ColliderOf(fixture);
    // TestPoint ignores the polygon skin, unlike b2TestOverlap in CollectOverlaps.
    if (mask.Contains(collider->gameObject().Layer()) && fixture->TestPoint(ToB2(point))) found_.push_back(collider);
  }
  SortFound();
}

int Physics2D::Overlap(const Collider2D& collider, const ContactFilter2D& filter, std::span<Collider2D*> results) {
  CollectAgainst(collider, filter);
  return WriteFound(results);
}

int Physics2D::Overlap(const Collider2D& collider, const ContactFilter2D& filter, std::vector<Collider2D*>& results) {
  CollectAgainst(collider, filter);
  // Replaces the previous contents and grows as needed, so nothing is cut off as it can be with a
  // span.
  results.assign(found_.begin(), found_.end());
  return static_cast<int>(results.size());
}

void Physics2D::CollectAgainst(const Collider2D& collider, const ContactFilter2D& filter) {
  SyncTransforms();
  const LayerMask mask = filter.useLayerMask ? filter.layerMask : LayerMask::Everything();
  if (queryObserver_) Observe(PhysicsQuery2D::Kind::Collider, collider.WorldShape(), mask);
  found_.clear();
  // An unregistered collider has no entry to test with. found_ is already cleared, so the caller
  // gets an empty result rather than the previous query's.
  if (collider.physics_ != this) return;
  const Entry& entry = entries_[collider.slot_];
  // Tests the fixture Box2D already holds, at the body pose SyncTransforms has just updated, so no
  // query shape is built.
  CollectOverlaps(*entry.fixture->GetShape(), entry.body->GetTransform(), mask, entry.fixture);
}

// -- Rays ------------------------------------------------------------------------------------

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask mask) {
  const float length = direction.Magnitude();
  // A zero direction or a distance of zero or less casts nothing, which also keeps the division by
  // length below from dividing by zero.
  const bool casts = length > 0.0f && distance > 0.0f;
  // The cap keeps the end point finite when the caller passes an infinite distance.
  distance = std::min(distance, kMaxRayDistance);
  // Direction need not be normalised: (0, -2) with distance 5 has length 2, so it is scaled by 2.5
  // and ends 5 below the origin.
  const Vector2 end = casts ? origin + direction * (distance / length) : origin;
  // The observer also hears of rays that cast nothing; their end equals the origin.
  if (queryObserver_) {
    ColliderShape2D shape;
    shape.center = origin;
    Observe(PhysicsQuery2D::Kind::Ray, shape, mask, end);
  }
  if (!casts) return {};
  SyncTransforms();
  ClosestRay ray(mask);
  world_->RayCast(&ray, ToB2(origin), ToB2(end));
  if (ray.hit == nullptr) return {};
  RaycastHit2D hit;
  hit.collider = ray.hit;
  hit.point = FromB2(ray.point_);
  hit.normal = FromB2(ray.normal_);
  hit.fraction = ray.fraction_;
  // Uses the capped distance, the length actually cast: fraction 0.4 of distance 5 gives 2.
  hit.distance = ray.fraction_ * distance;
  return hit;
}

}  // namespace engine
