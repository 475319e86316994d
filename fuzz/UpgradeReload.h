#pragma once
// The step both upgrade targets end with: ladders the game accepts, written as
// the conversion writes a config file (UpgradeConfigText) and loaded by the
// game's loader into a fresh registry, come back whole and the same.

#include "FuzzSupport.h"

#include "engine/asset/AssetRegistry.h"
#include "src/hangar/DrillUpgradeConfig.h"
#include "src/hangar/OfflineIncomeUpgradeConfig.h"
#include "src/hangar/UpgradeConfigText.h"
#include "src/hangar/UpgradeContentLoader.h"

#include <cstdint>
#include <string_view>

namespace fuzz {

/// The first byte of an upgrade target's input picks the file: even, a drill's;
/// odd, the offline income's. The seeds' bytes (0 cannot start a string literal):
inline constexpr std::string_view kDrillFile = "\x02";
inline constexpr std::string_view kOfflineIncomeFile = "\x01";
inline bool IsDrillFile(std::uint8_t kind) { return kind % 2 == 0; }

inline void RequireDrillReloads(const ScratchDirectory& scratch, std::string_view configFile,
                                const Corvane::Utility::DrillUpgradeEntries& ladders) {
  const auto file = scratch.Write("reload-drill.json", Corvane::DrillUpgradeConfigText(configFile, ladders));
  engine::AssetRegistry assets;
  const auto config = Corvane::UpgradeContentLoader(assets).LoadDrillUpgradeConfig(file, "Drill 0 Upgrade Config");
  Require(config && (*config)->configFile == configFile && (*config)->shieldUpgrades == ladders.shield &&
          (*config)->coolantUpgrades == ladders.coolant && (*config)->steerUpgrades == ladders.steer);
}

inline void RequireOfflineIncomeReloads(const ScratchDirectory& scratch, std::string_view configFile,
                                        const std::vector<Corvane::OfflineIncomeUpgradeDataEntry>& levels) {
  const auto file =
      scratch.Write("reload-offline-income.json", Corvane::OfflineIncomeUpgradeConfigText(configFile, levels));
  engine::AssetRegistry assets;
  const auto config = Corvane::UpgradeContentLoader(assets).LoadOfflineIncomeUpgradeConfig(file, nullptr);
  Require(config && (*config)->configFile == configFile && (*config)->entries == levels);
}

}  // namespace fuzz
