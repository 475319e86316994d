/*
 * Builds a new list of touched minerals and mines on each Update and hands it to the shared record
 * in one step. Two overlap queries, hull then bit, fill the hit lists, and Append turns these into
 * one list without repeats. The references are tested before anything is changed, so a frame that
 * cannot detect leaves the record as it was.
 */
#include "src/mission/CollisionDetector.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "src/core/MissingReference.h"
#include "src/core/Records.h"
#include "src/mission/Mine.h"
#include "src/mission/Mineral.h"

#include <algorithm>
#include <span>

namespace Corvane {
namespace {

/// The collidable on object: its Mineral or its Mine (the two kinds there are).
engine::Weak<ICollidable> CollidableOn(const engine::GameObject& object) {
  if (Mineral* mineral = object.GetComponent<Mineral>()) return mineral;
  if (Mine* mine = object.GetComponent<Mine>()) return mine;
  return {};
}

}  // namespace

void CollisionDetector::Awake() {
  hullCollider = gameObject().GetComponent<engine::BoxCollider2D>();
  // Without a child drillCollider stays null, and Update then reports it and stops.
  if (gameObject().ChildCount() > 0) drillCollider = gameObject().GetChild(0).GetComponent<engine::BoxCollider2D>();
}

void CollisionDetector::Start() {
  collisionFilter = engine::ContactFilter2D::NoFilter();
  // The mask is copied into the filter once, so changing collisionMask after Start does not alter
  // what is found.
  collisionFilter.SetLayerMask(collisionMask);
}

void CollisionDetector::SwitchOn(bool on) {
  SetEnabled(on);
}

void CollisionDetector::Enable() { SwitchOn(true); }

void CollisionDetector::Disable() { SwitchOn(false); }

void CollisionDetector::Append(const std::vector<engine::Collider2D*>& hits) {
  for (const engine::Collider2D* hit : hits) {
    engine::Weak<ICollidable> collidable = CollidableOn(hit->gameObject());
    if (collidable.IsNull()) continue;
    // The search covers hits from both queries: if the hull touches A and B and the bit touches B
    // and C, the list becomes A, B, C.
    if (std::find(colliding_.begin(), colliding_.end(), collidable) != colliding_.end()) continue;
    colliding_.push_back(collidable);
  }
}

void CollisionDetector::Update() {
  if (!ReferencePresent(*this, collidingObjects, "collidingObjects", "the collision detection")) return;
  const engine::BoxCollider2D* hull = hullCollider.Get();
  if (!ReferencePresent(*this, hull, "hullCollider", "the collision detection")) return;
  const engine::BoxCollider2D* bit = drillCollider.Get();
  if (!ReferencePresent(*this, bit, "drillCollider", "the collision detection")) return;
  engine::Physics2D* physics = engine().FindService<engine::Physics2D>();
  if (!ReferencePresent(*this, physics, "Physics2D", "the collision detection")) return;

  colliding_.clear();
  physics->Overlap(*hull, collisionFilter, hullHits);
  Append(hullHits);
  physics->Overlap(*bit, collisionFilter, drillHits);
  Append(drillHits);
  // This also runs with an empty list, so the record does not go on holding the objects of an
  // earlier frame.
  collidingObjects->Assign(colliding_);
}

}  // namespace Corvane
