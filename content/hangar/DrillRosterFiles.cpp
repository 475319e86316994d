/*
 * Turns the authored hangar files into the HangarSetup that scenes install from, refusing content
 * whose parts do not fit together. AuthoredHangarSetup takes the roster from an engine service
 * (read through LoadDrillRoster the first time), checks it against the generation content's chance
 * table, then joins each drill with the upgrade config at its ID and, where the art has them, its
 * body's parts. The first problem met ends the work with a message and no setup.
 */
#include "content/hangar/DrillRosterFiles.h"

#include "content/art/SpriteLibrary.h"
#include "content/generation/GenerationContentFiles.h"
#include "content/hangar/UpgradeContentFiles.h"
#include "engine/log/Log.h"
#include "src/generation/BiomeGenerationChanceDictionary.h"
#include "src/hangar/DrillConfig.h"
#include "src/hangar/UpgradeContent.h"

#include <fmt/format.h>

namespace Corvane::Content {
namespace {

/// The loaded roster, kept as an engine service so it is read once per engine.
struct LoadedDrillRoster {
  std::vector<DrillRosterEntry> drills;
};

/// Why the planets' chance table cannot serve this roster, or empty when it can:
/// every unlock code the roster can reach (the first drill always unlocked, each
/// other one either way) must be one of the table's keys.
std::string UnservedUnlockCode(const std::vector<DrillRosterEntry>& drills,
                               const BiomeGenerationChanceDictionary& table,
                               const std::filesystem::path& tableFile) {
  const std::size_t others = drills.empty() ? 0 : drills.size() - 1;
  // The bits of unlocked stand for the drills after the first, the second drill in the highest
  // bit. With three drills others is 2 and the loop visits 0 to 3, giving the codes 100, 101, 110
  // and 111; a roster of one drill, or none, checks just the code 1.
  for (unsigned unlocked = 0; unlocked < (1u << others); ++unlocked) {
    int code = 1;
    for (std::size_t i = 0; i < others; ++i) code = code * 10 + ((unlocked >> (others - 1 - i)) & 1u ? 1 : 0);
    if (table.GenerationDictionary.contains(code)) continue;
    std::string keys;
    std::size_t served = 0;
    // Gathers the table's keys for the message. served is overwritten on each turn, so it ends as
    // the digit count of the last key visited, which speaks for the whole table as long as its
    // codes are equally long.
    for (const auto& [key, entries] : table.GenerationDictionary) {
      keys += (keys.empty() ? "" : ", ") + std::to_string(key);
      served = std::to_string(key).size();
    }
    return fmt::format("{0} drills, but the planets' chance table serves rosters of {1} (its unlock codes, one "
                       "digit a drill, are {2}; {3} is not one of them): add the codes to {4}",
                       drills.size(), served, keys, code, tableFile.string());
  }
  return {};
}

}  // namespace

DrillRosterLoader::SpriteLookup LibrarySprites(const SpriteLibrary& library) {
  // The lookup holds a reference to library, so it must not be called once the library is gone.
  // LoadDrillRoster keeps to this by handing it straight to Load.
  return [&library](std::string_view name) -> engine::SpritePtr {
    return library.Contains(name) ? library.Get(name) : nullptr;
  };
}

engine::JsonResult<std::vector<DrillRosterEntry>> LoadDrillRoster(engine::Engine& engine,
                                                                  const std::filesystem::path& contentDir) {
  const DrillRosterLoader loader(engine.assets());
  const std::filesystem::path file = HangarContentDirectory(contentDir) / DrillRosterLoader::RosterFile;
  if (const SpriteLibrary* library = engine.FindService<SpriteLibrary>()) {
    return loader.Load(file, LibrarySprites(*library));
  }
  const SpriteLibrary library = SpriteLibrary::Build();
  return loader.Load(file, LibrarySprites(library));
}

std::optional<HangarSetup> AuthoredHangarSetup(engine::Engine& engine, std::string* error,
                                               const std::filesystem::path& contentDir) {
  // Gives back the empty result, so a failing step can leave in one statement. It does not log:
  // the two checks made in this function log their message before calling it.
  const auto fail = [error](std::string message) -> std::optional<HangarSetup> {
    if (error != nullptr) *error = std::move(message);
    return std::nullopt;
  };
  const LoadedDrillRoster* roster = engine.FindService<LoadedDrillRoster>();
  // A failed load adds no service, so the next call reads the file again. After a good one the
  // roster comes from the service, whatever contentDir says.
  if (roster == nullptr) {
    auto loaded = LoadDrillRoster(engine, contentDir);
    if (!loaded) return fail(loaded.Error());
    roster = &engine.AddService<LoadedDrillRoster>(LoadedDrillRoster{std::move(*loaded)});
  }
  std::string generationError;
  const GenerationContent* generation = SharedGenerationContent(engine, &generationError, contentDir);
  if (generation == nullptr) return fail(generationError);
  const std::filesystem::path tableFile =
      GenerationContentDirectory(contentDir) / GenerationContentLoader::BiomeChancesFile;
  // Repeated on each call, also when the roster came from the service, and done before any part of
  // the setup is put together.
  if (const std::string refusal = UnservedUnlockCode(roster->drills, *generation->chances, tableFile);
      !refusal.empty()) {
    const std::string message =
        (HangarContentDirectory(contentDir) / DrillRosterLoader::RosterFile).string() + ": " + refusal;
    engine::log::Error("{0}", message);
    return fail(message);
  }
  std::string upgradesError;
  const UpgradeContent* upgrades = SharedUpgradeContent(engine, contentDir, &upgradesError);
  if (upgrades == nullptr) return fail(upgradesError);

  HangarSetup setup;
  setup.offlineIncome = upgrades->offlineIncomeUpgradeConfig;
  for (const DrillRosterEntry& entry : roster->drills) {
    const int id = entry.config->DrillID();
    // The size test comes first: with three configs an ID of 3 is refused before it is used as an
    // index. A null entry inside the list counts as missing too.
    if (id >= static_cast<int>(upgrades->drillUpgradeConfigs.size()) ||
        upgrades->drillUpgradeConfigs[static_cast<std::size_t>(id)] == nullptr) {
      const std::string message = (HangarContentDirectory(contentDir) / DrillRosterLoader::RosterFile).string() +
                                  ": drill " + std::to_string(id) + " has no upgrade config";
      engine::log::Error("{0}", message);
      return fail(message);
    }
    HangarDrill drill;
    drill.config = entry.config;
    drill.upgrades = upgrades->drillUpgradeConfigs[static_cast<std::size_t>(id)];
    drill.isUnlocked = entry.isUnlocked;
    // The body's parts ("drill_1" -> "drill_1_hull_0", "drill_1_bit_0"), when the
    // game's art is there; without it the drill shows its whole picture.
    const SpriteLibrary* library = engine.FindService<SpriteLibrary>();
    if (library != nullptr && entry.config->Sprite() != nullptr) {
      const std::string& picture = entry.config->Sprite()->name;
      // The two parts are taken together or not at all, so a drill with just one of them in the
      // library keeps its whole picture.
      if (library->Contains(picture + "_hull_0") && library->Contains(picture + "_bit_0")) {
        drill.hullSprite = library->Get(picture + "_hull_0");
        drill.bitSprite = library->Get(picture + "_bit_0");
      }
    }
    setup.drills.push_back(std::move(drill));
  }
  return setup;
}

}  // namespace Corvane::Content
