#pragma once
// EffectZoneDetector: on the drill's hull object, whose first child is the drill
// bit; publishes the one effect zone the drill is in, each frame, in the shared
// CurrentEffectZone record (MoveController halves the steering in a slow zone,
// HeatController adds a heat zone's heat). It starts switched off; the mission
// cycle calls Enable() and Disable().
//
// On creation it takes its own BoxCollider2D as the hull and the first child's
// BoxCollider2D as the bit; on its first frame it builds the overlap filter from
// effectZoneMask (those layers, nothing else).
//
// Every frame while on, in Update: the zones overlapping the bit are asked for,
// into a one-slot buffer; only when there is none, the same for the hull. The
// found collider's EffectZone (or none) is the record's Zone. So the bit's zone
// wins over the hull's, and of zones overlapping each other the first the query
// returns counts.
//
// Enable() switches detection on and clears the record (no zone until the next
// detection); Disable() switches it off and leaves the record as it is.

#include "src/core/StepOrder.h"
#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"
#include "engine/object/Weak.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics2D.h"

#include <array>

namespace engine {
class BoxCollider2D;
class Collider2D;
}  // namespace engine

namespace Corvane::Data {
class CurrentEffectZone;
}

namespace Corvane {

class EffectZoneDetector : public engine::Component {
 public:
  /// Where it runs within a step (src/core/StepOrder.h).
  static constexpr int kUpdateOrder = ::Corvane::StepOrder::Detection;
  EffectZoneDetector() { StartDisabled(); }  // switched on by Enable()

  // -- Authored fields --
  Data::CurrentEffectZone* currentEffectZone = nullptr;
  /// The layers effect zones are on.
  engine::LayerMask effectZoneMask;

  void ValidateReferences(engine::ReferenceCheck& check) const override {
    check.Require("currentEffectZone", currentEffectZone);
  }

  /// Switches detection on; the record holds no zone until the next detection.
  void Enable();
  /// Switches detection off; the record keeps its zone.
  void Disable();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  /// The first zone collider overlapping collider, or nullptr.
  engine::Collider2D* FindZone(engine::Physics2D& physics, const engine::BoxCollider2D* collider);

  engine::Weak<engine::BoxCollider2D> hullCollider_;   // taken on creation
  engine::Weak<engine::BoxCollider2D> drillCollider_;  // the bit's, taken on creation
  engine::ContactFilter2D effectZoneContactFilter_;    // built on the first frame
  std::array<engine::Collider2D*, 1> zoneColliders_{};
};

}  // namespace Corvane
