#pragma once
// HeatZoneDamageData: on every heat zone, next to its EffectZone: the heat the
// zone adds to the drill per second while the drill is in it. Authored on the
// heat zone's template.

#include "engine/object/Component.h"

namespace Corvane {

class HeatZoneDamageData : public engine::Component {
 public:
  // -- Authored fields --
  float damage = 0.0f;

  float Damage() const { return damage; }
  void SetDamage(float value) { damage = value; }
};

}  // namespace Corvane
