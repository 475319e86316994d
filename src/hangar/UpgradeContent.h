#pragma once
// UpgradeContent: the hangar's upgrade configs as the game loads them from
// content/hangar/upgrades/ (UpgradeContentLoader): one DrillUpgradeConfig per
// drill, indexed by drill ID, and the offline income config. The assets live in
// the engine's asset registry; this only points at them.

#include <vector>

namespace Corvane::Data {
class DrillUpgradeConfig;
class OfflineIncomeUpgradeConfig;
}  // namespace Corvane::Data

namespace Corvane {

struct UpgradeContent {
  /// Indexed by drill ID (the roster's IDs; an ID no drill has is nullptr).
  std::vector<Data::DrillUpgradeConfig*> drillUpgradeConfigs;
  Data::OfflineIncomeUpgradeConfig* offlineIncomeUpgradeConfig = nullptr;
};

}  // namespace Corvane
