#pragma once
// DrillDataLoader: loads a drill's saved record on the drill's first frame, or
// creates it on the very first run. On the drill's scene object, next to its
// DrillData.
//
// Load order. The unlocker's unlock code and the drill's upgrade loader both
// read what this loader loads or creates, so they call Load() themselves before
// they read (DrillUnlocker::Start for every drill of the holder,
// DrillUpgradeDataLoader::Start for its own drill). Load runs once: whichever
// of them starts first in the frame loads, the rest find it done. The first
// frame's result therefore does not depend on the order components were created
// in.
//
// Load:
//   - a readable record under "DrillData" + ID: the drill's isUnlocked becomes
//     the stored flag (the upgrade levels are DrillUpgradeDataLoader's);
//   - none: a fresh record (ID, the authored isUnlocked, levels 0) is written;
//   - one that cannot be read in full (logged once, naming the key): what can
//     be read is kept, member by member, the rest is the fresh record's (the
//     authored flag, levels 0), and the repaired record is written back.
// The store is not saved here; the record reaches the disk with the next save.

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/ReferenceCheck.h"

#include <string_view>

namespace Corvane {

class DrillData;

class DrillDataLoader : public engine::Component {
 public:
  /// The prefix of the drill's preference key.
  static constexpr std::string_view DrillDataKey = "DrillData";

  /// The DrillData on the loader's own object, taken on creation.
  engine::Weak<DrillData> drillData;

  void ValidateReferences(engine::ReferenceCheck& check) const override;

  /// Loads or creates the record, the first time it is called; later calls do
  /// nothing. Called on the first frame (by this loader or by whoever needs the
  /// record first).
  void Load();
  /// True once Load has run.
  bool Loaded() const { return loaded_; }

 protected:
  void Awake() override;
  void Start() override { Load(); }

 private:
  bool loaded_ = false;
};

}  // namespace Corvane
