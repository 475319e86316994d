#pragma once
// DrillData: one drill of the roster, on the drill's scene object in the hangar
// (a child of the object tagged "DrillHolder"; the holder's child order is the
// roster order). It names the drill's kind (its DrillConfig) and holds whether
// the drill is unlocked.
//
// isUnlocked: the authored value is the drill's state on the very first run,
// before its saved record exists; DrillDataLoader replaces it with the stored
// state on the drill's first frame. Afterwards it changes only through
// DrillUnlocker (unlock) and GameResetter (lock again).

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/ReferenceCheck.h"
#include "src/hangar/DrillConfig.h"

#include <string>

namespace Corvane {

class DrillData : public engine::Component {
 public:
  // -- Authored fields --
  bool isUnlocked = false;
  Data::DrillConfig* drillConfig = nullptr;
  /// The point that places the explosion and that the launch camera follows.
  engine::Weak<engine::GameObject> explosionAnchor;

  void ValidateReferences(engine::ReferenceCheck& check) const override {
    check.Require("drillConfig", drillConfig);
    check.Require("explosionAnchor", explosionAnchor);
  }

  const std::string& Name() const { return drillConfig->DrillName(); }
  int ID() const { return drillConfig->DrillID(); }
  int Cost() const { return drillConfig->DrillCost(); }
  Data::DrillConfig::Stats StrongAndWeakStats() const { return drillConfig->GetStats(); }
  engine::GameObject* ExplosionAnchor() const { return explosionAnchor.Get(); }
};

}  // namespace Corvane
