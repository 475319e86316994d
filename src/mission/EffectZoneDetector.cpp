/*
 * Writes the zone the drill overlaps into a shared record on each frame while enabled, or null
 * when there is none. Awake finds the two box colliders and Start builds the layer filter both
 * queries use. Because the record is rewritten each time, leaving a zone needs no exit event.
 */
#include "src/mission/EffectZoneDetector.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "src/core/MissingReference.h"
#include "src/core/Records.h"
#include "src/mission/EffectZone.h"

namespace Corvane {

void EffectZoneDetector::Awake() {
  hullCollider_ = gameObject().GetComponent<engine::BoxCollider2D>();
  if (gameObject().ChildCount() > 0) drillCollider_ = gameObject().GetChild(0).GetComponent<engine::BoxCollider2D>();
}

void EffectZoneDetector::Start() {
  effectZoneContactFilter_ = engine::ContactFilter2D::NoFilter();
  effectZoneContactFilter_.SetLayerMask(effectZoneMask);
}

void EffectZoneDetector::Enable() {
  SetEnabled(true);
  if (ReferencePresent(*this, currentEffectZone, "currentEffectZone", "clearing the zone")) {
    // Disable leaves the record as it was, so a zone from the previous run is cleared here.
    currentEffectZone->SetZone(nullptr);
  }
}

void EffectZoneDetector::Disable() {
  SetEnabled(false);
}

engine::Collider2D* EffectZoneDetector::FindZone(engine::Physics2D& physics, const engine::BoxCollider2D* collider) {
  if (collider == nullptr) return nullptr;
  // Only the first hit is used, so where several zones overlap, the order the query lists them in
  // decides.
  return physics.Overlap(*collider, effectZoneContactFilter_, zoneColliders_) > 0 ? zoneColliders_[0] : nullptr;
}

void EffectZoneDetector::Update() {
  if (!ReferencePresent(*this, currentEffectZone, "currentEffectZone", "the zone detection")) return;
  engine::Physics2D* physics = engine().FindService<engine::Physics2D>();
  if (!ReferencePresent(*this, physics, "Physics2D", "the zone detection")) return;
  const engine::BoxCollider2D* bit = drillCollider_.Get();
  const engine::BoxCollider2D* hull = hullCollider_.Get();
  if (bit == nullptr) ReportMissingReference(*this, "drillCollider", "the bit's zone query");
  if (hull == nullptr) ReportMissingReference(*this, "hullCollider", "the hull's zone query");
  engine::Collider2D* found = FindZone(*physics, bit);
  // The bit has priority: the hull is asked only when the bit touches nothing on the zone layers,
  // or has no collider.
  if (found == nullptr) found = FindZone(*physics, hull);
  currentEffectZone->SetZone(found != nullptr ? found->gameObject().GetComponent<EffectZone>() : nullptr);
}

}  // namespace Corvane
