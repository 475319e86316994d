/*
 * Compares a table's promised odds with what the real picker does. RunBiomeChances loads the
 * generation content into a fresh engine, refuses an unknown unlock code, then wires a BiomePicker
 * by hand to that content and to two assets created here. The picker's input is the unlock code
 * variable, and its result is read back from the shared ActiveBiome after each pick. The table's
 * thresholds are then turned into expected shares and printed beside the tallies.
 */
#include "app/tool/BiomeChancesCommand.h"

#include <fmt/format.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "content/generation/GenerationContentFiles.h"
#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "src/core/GameEvent.h"
#include "src/core/IntVariable.h"
#include "src/core/Records.h"
#include "src/generation/BiomeConfig.h"
#include "src/generation/BiomeGenerationChanceDictionary.h"
#include "src/generation/BiomePicker.h"

namespace Corvane::Tool {

int RunBiomeChances(const BiomeChancesOptions& options, std::ostream& out, std::ostream& err) {
  engine::EngineOptions engineOptions;
  engineOptions.seed = options.seed;
  engine::Engine engine(engineOptions);
  engine::AssetRegistry& assets = engine.assets();
  const auto content = Content::LoadGenerationContent(engine, options.contentDir);
  if (!content) {
    err << "deepbore-tool biome-chances: " << content.Error() << "\n";
    return 2;
  }
  BiomeGenerationChanceDictionary& table = *content->chances;
  const auto entries = table.GenerationDictionary.find(options.code);
  if (entries == table.GenerationDictionary.end()) {
    std::string codes;
    for (const auto& [code, unused] : table.GenerationDictionary)
      codes += (codes.empty() ? "" : ", ") + std::to_string(code);
    err << "deepbore-tool biome-chances: --code " << options.code << " is not an unlock code of the chance table ("
        << codes << ")\n";
    return 2;
  }

  // The biomes the code's entries name, by ID.
  std::map<int, std::string> names;
  // Keyed by ID, so a biome named by several entries still gets one output row, and rows come out
  // in ID order.
  for (const BiomeGenerationChanceData& entry : entries->second) names[entry.BiomeID()] = entry.BiomeName();
  const std::vector<Data::BiomeConfig*>& configs = content->biomes;
  auto& active = assets.Create<Data::ActiveBiome>("activeBiome");
  auto& code = assets.Create<Data::IntVariable>("unlockedDrillData",
                                                [&](Data::IntVariable& v) { v.currentValue = options.code; });
  auto& picker = engine.world().CreateObject("BiomePicker").AddComponent<BiomePicker>();
  picker.activeBiome = &active;
  picker.unlockedDrillData = &code;
  picker.generationChanceDictionary = &table;
  picker.configs = configs;

  std::map<const Data::BiomeConfig*, long long> counts;
  for (long long i = 0; i < options.draws; ++i) {
    picker.Pick();
    ++counts[active.BiomeConfig()];
  }

  // Expected: each entry's share of the 101 draws 0..100 (its threshold minus the one before).
  std::map<int, int> expectedDraws;
  // Starts at -1 because draw 0 counts too: thresholds 49 and 100 give 49 - (-1) = 50 draws and
  // 100 - 49 = 51, together 101.
  int previous = -1;
  for (const BiomeGenerationChanceData& entry : entries->second) {
    // Adds rather than assigns, so a biome with several entries gets the sum of their shares.
    expectedDraws[entry.BiomeID()] += entry.GenerationChance() - previous;
    previous = entry.GenerationChance();
  }
  out << fmt::format("Unlock code {0}: {1} picks, seed {2}\n", options.code, options.draws, options.seed);
  out << fmt::format("{0:<3} {1:<10} {2:>10} {3:>8}   {4}\n", "ID", "biome", "picks", "share", "table");
  for (const auto& [id, name] : names) {
    // The ID doubles as the index into configs, so that list must be in ID order without gaps. A
    // biome never picked reads as 0.
    const long long picks = counts[configs[static_cast<std::size_t>(id)]];
    // With no draws the share is 0 instead of a division by zero.
    const double share =
        options.draws > 0 ? 100.0 * static_cast<double>(picks) / static_cast<double>(options.draws) : 0.0;
    const int draws = expectedDraws[id];
    out << fmt::format("{0:<3} {1:<10} {2:>10} {3:>7.2f}%   {4:.2f}% ({5}/101)\n", id, name, picks, share,
                       100.0 * draws / 101.0, draws);
  }
  return 0;
}

}  // namespace Corvane::Tool
