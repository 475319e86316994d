#pragma once
// DrillUpgradeData: a drill's three upgradeable stats (shield, coolant, steer) at
// their current levels, on the drill's scene object next to its DrillData. The
// mission reads the values (steer speed, shield, coolant rate), the upgrade
// buttons the prices of the next levels.
//
// Each stat climbs its ladder in drillUpgradeConfig. Assigning a stat's level
// (SetCurrent...UpgradeIndex, Initialize) refreshes the stat's value to the
// ladder's entry at that level and, below the last level, its price to the
// next entry's cost; at the last level the price keeps what it held (it has no
// meaning there: ReachedMaximum...UpgradeLevel is true). A level outside the
// ladder is clamped into it with one error line (a shortened table, a hand-made
// save); an empty ladder gives the value 0.
//
// Before DrillUpgradeDataLoader's first-frame step every level, value and
// price is 0. From then on this component is the running state and the drill's
// saved record its persisted copy.

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/ReferenceCheck.h"
#include "src/core/SharedEnums.h"

#include <array>
#include <vector>

namespace Corvane {

struct DrillUpgradeDataEntry;

namespace Data {
class DrillUpgradeConfig;
}

class DrillUpgradeData : public engine::Component {
 public:
  // -- Authored fields --
  Data::DrillUpgradeConfig* drillUpgradeConfig = nullptr;

  void ValidateReferences(engine::ReferenceCheck& check) const override;

  /// The drill's ID, taken on creation from the DrillData on the same object.
  int ID() const { return id_; }
  void SetID(int id) { id_ = id; }

  float CurrentSteerUpgrade() const { return StatOf(DrillStat::Steer).value; }
  float CurrentShieldUpgrade() const { return StatOf(DrillStat::Shield).value; }
  float CurrentCoolantUpgrade() const { return StatOf(DrillStat::Coolant).value; }
  int ShieldUpgradeCost() const { return StatOf(DrillStat::Shield).cost; }
  int CoolantUpgradeCost() const { return StatOf(DrillStat::Coolant).cost; }
  int SteerUpgradeCost() const { return StatOf(DrillStat::Steer).cost; }

  int CurrentShieldUpgradeIndex() const { return StatOf(DrillStat::Shield).index; }
  void SetCurrentShieldUpgradeIndex(int index) { SetUpgradeIndex(DrillStat::Shield, index); }
  int CurrentCoolantUpgradeIndex() const { return StatOf(DrillStat::Coolant).index; }
  void SetCurrentCoolantUpgradeIndex(int index) { SetUpgradeIndex(DrillStat::Coolant, index); }
  int CurrentSteerUpgradeIndex() const { return StatOf(DrillStat::Steer).index; }
  void SetCurrentSteerUpgradeIndex(int index) { SetUpgradeIndex(DrillStat::Steer, index); }

  bool ReachedMaximumShieldUpgradeLevel() const { return ReachedMaximumUpgradeLevel(DrillStat::Shield); }
  bool ReachedMaximumCoolantUpgradeLevel() const { return ReachedMaximumUpgradeLevel(DrillStat::Coolant); }
  bool ReachedMaximumSteerUpgradeLevel() const { return ReachedMaximumUpgradeLevel(DrillStat::Steer); }

  /// Assigns the three levels, in the order shield, coolant, steer.
  void Initialize(int shieldUpgradeIndex, int coolantUpgradeIndex, int steerUpgradeIndex);

  // -- The same by stat (the upgrade manager, the loader) --
  int UpgradeIndex(DrillStat stat) const { return StatOf(stat).index; }
  float UpgradeValue(DrillStat stat) const { return StatOf(stat).value; }
  /// The price of the stat's next level (meaningless at the last level).
  int UpgradeCost(DrillStat stat) const { return StatOf(stat).cost; }
  /// The index assignment described above.
  void SetUpgradeIndex(DrillStat stat, int index);
  /// True at or beyond the stat's last level (always, for an empty ladder).
  bool ReachedMaximumUpgradeLevel(DrillStat stat) const;
  /// The number of levels of the stat's ladder (0 without a config).
  int NumberOfLevels(DrillStat stat) const;

 protected:
  void Awake() override;

 private:
  struct Stat {
    int index = 0;
    float value = 0.0f;
    int cost = 0;
  };
  const Stat& StatOf(DrillStat stat) const { return stats_[static_cast<std::size_t>(stat)]; }
  const std::vector<DrillUpgradeDataEntry>* Ladder(DrillStat stat) const;

  int id_ = 0;
  std::array<Stat, 3> stats_{};  // by DrillStat: shield, coolant, steer
};

}  // namespace Corvane
