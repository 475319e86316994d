#pragma once
// DrillUpgradeDataLoader: sets a drill's three upgrade levels from its saved
// record on the drill's first frame. On the drill's scene object, next to its
// DrillUpgradeData (and its DrillDataLoader).
//
// Load order: the record is created on the very first run by the drill's
// DrillDataLoader, so Start first has that loader load (DrillDataLoader::Load
// runs once, whoever asks first) and only then reads the record. Whatever order
// the components were created in, the levels come from the record the drill
// loader has loaded or just written.
//
// A stored level outside its ladder (a table shortened since the save, an edited
// file) is clamped into the ladder with one error line naming the key and the
// member, and the clamped level is written back so record and drill agree. A
// missing or unreadable record (logged) starts the drill at levels 0.

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/ReferenceCheck.h"

#include <string_view>

namespace Corvane {

class DrillUpgradeData;

class DrillUpgradeDataLoader : public engine::Component {
 public:
  /// The prefix of the drill's preference key.
  static constexpr std::string_view DrillDataKey = "DrillData";

  /// The DrillUpgradeData on the loader's own object, taken on creation.
  engine::Weak<DrillUpgradeData> drillUpgradeData;

  void ValidateReferences(engine::ReferenceCheck& check) const override;

  /// The first-frame step: loads the record (after the drill loader) and sets
  /// the levels.
  void Load();

 protected:
  void Awake() override;
  void Start() override { Load(); }
};

}  // namespace Corvane
