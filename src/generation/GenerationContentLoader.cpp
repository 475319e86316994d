/*
 * Reads the content files of the level generation, checks them and turns them into settings and
 * assets. Each loader first reads its whole file into plain values and closures ("authors"),
 * reporting faults on the node concerned, and creates assets only after Finish has accepted the
 * file, so a refused file registers nothing of its own. Reading goes on after a fault, hence the
 * many Ok tests before checks that build on earlier values. LoadAll fixes the order: the section's
 * size limits the biomes' zones, and the biomes' names and count are needed for the chance table.
 */
#include "src/generation/GenerationContentLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

#include <fmt/format.h>

#include "engine/asset/AssetRegistry.h"
#include "engine/log/Log.h"
#include "src/core/EffectZonePoolInitializer.h"
#include "src/core/GroundBlockPoolInitializer.h"
#include "src/core/MineralPoolInitializer.h"
#include "src/core/Records.h"
#include "src/core/TrapPoolInitializer.h"
#include "src/core/content/AssetFileLoader.h"
#include "src/generation/BiomeConfig.h"
#include "src/generation/BiomeGenerationChanceDictionary.h"
#include "src/generation/EffectZoneGenerationRules.h"
#include "src/generation/GroundGenerationRules.h"
#include "src/generation/GroundTemplateGroup.h"
#include "src/generation/MineralGenerationRules.h"
#include "src/generation/TrapGenerationRules.h"

namespace Corvane {
namespace {

using Node = AssetFileLoader::Node;
using IntRange = AssetFileLoader::Range<int>;
using FloatRange = AssetFileLoader::Range<float>;
using CountRange = AssetFileLoader::Range<std::size_t>;

// Two sections are alive at once, so one section may use at most half a pool.
constexpr int MaxTrapsPerSection = TrapPoolInitializer::NumberOfTrapsToPool / 2;
constexpr int MaxMineralsPerSection = MineralPoolInitializer::NumberOfMineralsToPool / 2;  // all of one tier
constexpr int MaxZonesPerSection = EffectZonePoolInitializer::NumberOfZonesToPool / 2;
constexpr int MaxCellsPerSection = GroundBlockPoolInitializer::NumberOfGroundBlocksToPool / 2;

// The ranges of the files' values (content/generation/README.md gives the reasons).
constexpr IntRange SectionSide{1, MaxCellsPerSection, "rows x columns must fit half the ground block pool"};
constexpr IntRange Generations{0, 100, "more only drift to all rock or all empty"};
constexpr FloatRange MarkerCoordinate{-1000.0f, 1000.0f, "units in the section's own space"};
constexpr FloatRange DirectionCoordinate{-1.0f, 1.0f, "a direction of length 1"};
constexpr FloatRange MoverSpeed{0.1f, 100.0f, "units per second"};
constexpr CountRange Thresholds{0, 100};
constexpr FloatRange ThresholdSeconds{1.0f, 3600.0f, "seconds of mission time"};
constexpr CountRange Rules{1, 100, "the first is used at start"};
// May be empty, unlike Rules: a biome can do without effect zones, while the ground, trap and
// mineral lists each need a first rule.
constexpr CountRange ZoneRules{0, 100};
constexpr CountRange BiomeCount{1, 100};
constexpr CountRange UnlockCodes{1, 1024, "one per set of unlocked drills"};
constexpr CountRange ChanceEntries{1, 100};
// The codes become int keys through std::stoi. Ten digits of 0 or 1 reach at most 1111111111,
// which fits a 32-bit int; an eleventh digit would make the conversion throw.
constexpr int MaxUnlockDigits = 10;
constexpr IntRange DrawThreshold{0, 100, "a threshold on a draw from 0 to 100"};
// The upper bound is the largest number that uses each digit from 8 down to 0 once. The range
// alone still lets 19 or 33 through; ReadCondition checks the digits.
constexpr IntRange Condition{0, 876543210, "each decimal digit a neighbour count 0..8, each once"};
constexpr FloatRange Distance{0.0f, 100.0f, "world units, more than any section spans"};
constexpr IntRange ZoneDistance{0, 100, "cells, more than any section spans"};
constexpr FloatRange Chance{0.0f, 100.0f, "a threshold on a roll from 0 to 100"};
constexpr CountRange RecommendedStats{0, 3, "Shield, Coolant and Steer, each once"};
constexpr CountRange TemplateGroups{0, 100};
constexpr CountRange GroupName{1, 64};
constexpr CountRange TemplatesPerGroup{1, 100};

template <class T>
engine::JsonResult<T> Failed(const AssetFileLoader& file) {
  return engine::JsonResult<T>::Failure(file.Error());
}

/// An inclusive range read from minName / maxName: both in range, min <= max.
void ReadMinMax(Node& node, std::string_view minName, std::string_view maxName, IntRange range, int& min, int& max) {
  min = node.Int(minName, range);
  max = node.Int(maxName, range);
  // Equal bounds are accepted and fix the value: 2 and 2 always gives 2.
  if (max < min) node.Fail(maxName, "must not be less than " + std::string(minName));
}

/// A neighbour-count condition of the automaton: decimal digits 0..8, none twice
/// (a repeated digit changes nothing, so it is taken for a typo).
int ReadCondition(Node& node, std::string_view name) {
  const int value = node.Int(name, Condition);
  unsigned seen = 0;
  int rest = value;
  // The body runs before the test so that the value 0 counts as the single digit 0, the condition
  // "no neighbours", not as an empty condition. Digits come off from the right: 5635 gives 5, 3, 6
  // and then 5 again, whose bit is already set in seen, so it is refused.
  do {
    const int digit = rest % 10;
    if (digit > 8) {
      node.Fail(name, std::to_string(value) + " has the digit 9, but a cell has at most 8 neighbours");
      break;
    }
    if ((seen & (1u << digit)) != 0) {
      node.Fail(name, std::to_string(value) + " has the digit " + std::to_string(digit) + " twice");
      break;
    }
    seen |= 1u << digit;
    rest /= 10;
  } while (rest != 0);
  // The value is returned even after a fault; the caller needs no test of its own, because the
  // fault makes the loader give up at Finish.
  return value;
}

/// Refuses asset names that the registry already holds (a file loaded twice).
void CheckFreeName(const engine::AssetRegistry& assets, Node& node, const std::string& name) {
  if (assets.FindAny(name) != nullptr) {
    node.Fail("an asset named " + AssetFileLoader::Quote(name) + " already exists (is this file loaded twice?)");
  }
}

using GroundAuthor = std::function<void(Data::GroundGenerationRules&)>;
using TrapAuthor = std::function<void(Data::TrapGenerationRules&)>;
using MineralAuthor = std::function<void(Data::MineralGenerationRules&)>;
using ZoneAuthor = std::function<void(Data::EffectZoneGenerationRules&)>;

GroundAuthor ReadGroundRules(Node node) {
  const int birth = ReadCondition(node, "birthConditions");
  const int continueConditions = ReadCondition(node, "continueConditions");
  // Captures by value: the author runs in CreateAll, long after this function's locals are gone.
  // The same holds for the other rule readers.
  return [=](Data::GroundGenerationRules& rules) { rules.Init(birth, continueConditions); };
}

TrapAuthor ReadTrapRules(Node node) {
  int min = 0;
  int max = 0;
  ReadMinMax(node, "minNumberOfTraps", "maxNumberOfTraps",
             {0, MaxTrapsPerSection, "half the trap pool: two sections are alive at once"}, min, max);
  const float distance = node.Float("minDistanceBetweenTraps", Distance);
  return [=](Data::TrapGenerationRules& rules) {
    rules.minNumberOfTraps = min;
    rules.maxNumberOfTraps = max;
    rules.minDistanceBetweenTraps = distance;
  };
}

MineralAuthor ReadMineralRules(Node node) {
  int min = 0;
  int max = 0;
  ReadMinMax(node, "minNumberOfMinerals", "maxNumberOfMinerals",
             {0, MaxMineralsPerSection, "half a tier's mineral pool: two sections are alive at once"}, min, max);
  const float distance = node.Float("minDistanceBetweenMinerals", Distance);
  // The three chances are thresholds, not shares, so they are neither required to add up to 100
  // nor compared with each other here.
  const float low = node.Float("chanceToGenerateLowIncomeMineral", Chance);
  const float medium = node.Float("chanceToGenerateMediumIncomeMineral", Chance);
  const float high = node.Float("chanceToGenerateHighIncomeMineral", Chance);
  return [=](Data::MineralGenerationRules& rules) {
    rules.minNumberOfMinerals = min;
    rules.maxNumberOfMinerals = max;
    rules.minDistanceBetweenMinerals = distance;
    rules.chanceToGenerateLowIncomeMineral = low;
    rules.chanceToGenerateMediumIncomeMineral = medium;
    rules.chanceToGenerateHighIncomeMineral = high;
  };
}

ZoneAuthor ReadZoneRules(Node node, const SectionSettings& section) {
  const EffectZoneType type =
      node.Enum<EffectZoneType>("zoneType", {{"Heat", EffectZoneType::Heat}, {"Slow", EffectZoneType::Slow}});
  int minZones = 0;
  int maxZones = 0;
  ReadMinMax(node, "minNumberOfZones", "maxNumberOfZones",
             {0, MaxZonesPerSection, "half the pool of one zone type: two sections are alive at once"}, minZones,
             maxZones);
  int minWidth = 0;
  int maxWidth = 0;
  int minHeight = 0;
  int maxHeight = 0;
  // A zone is centred on a cell, so one as wide as the section would stick out half
  // a cell past a wall: the widest that stays inside is one cell less.
  ReadMinMax(node, "minWidth", "maxWidth",
             {1, std::max(section.numberOfColumns - 1, 1), "cells, one less than the section's columns"}, minWidth,
             maxWidth);
  // The std::max keeps the range from becoming 1 to 0 in a section of a single row, where no
  // height could pass. With 20 rows the heights 1 to 19 are accepted; with one row, only 1.
  ReadMinMax(node, "minHeight", "maxHeight",
             {1, std::max(section.numberOfRows - 1, 1), "cells, one less than the section's rows"}, minHeight,
             maxHeight);
  const int distance = node.Int("minDistanceBetweenZones", ZoneDistance);
  return [=](Data::EffectZoneGenerationRules& rules) {
    rules.zoneType = type;
    rules.minNumberOfZones = minZones;
    rules.maxNumberOfZones = maxZones;
    rules.minWidth = minWidth;
    rules.maxWidth = maxWidth;
    rules.minHeight = minHeight;
    rules.maxHeight = maxHeight;
    rules.minDistanceBetweenZones = distance;
  };
}

/// Reads a list of rules into named authors: at least one rule, names free.
template <class Author, class Read>
std::vector<std::pair<std::string, Author>> ReadRuleList(const engine::AssetRegistry& assets, Node& parent,
                                                         std::string_view member, const std::string& namePrefix,
                                                         CountRange count, Read read) {
  std::vector<std::pair<std::string, Author>> authors;
  // The caller's count decides whether an empty list passes: Rules asks for at least one element,
  // ZoneRules for none.
  std::vector<Node> elements = parent.Array(member, count);
  for (std::size_t i = 0; i < elements.size(); ++i) {
    // The name is made of prefix, member and index, such as "trapGenerationRules[0]" or, for a
    // biome, "Infernus effectZoneGenerationRules[1]". Without the prefix the zone rules of two
    // biomes would share their names.
    std::string name = namePrefix + std::string(member) + "[" + std::to_string(i) + "]";
    CheckFreeName(assets, elements[i], name);
    // Calling read checks the element's values now; the author it returns is only stored, and
    // touches an asset when CreateAll runs it.
    authors.emplace_back(std::move(name), read(elements[i]));
  }
  return authors;
}

// Creates one asset per author and keeps the order of the file, which matters because the first
// rule of a list is the one used at start. Call it only after Finish has succeeded: from here on
// the assets are in the registry.
template <class Asset, class Author>
std::vector<Asset*> CreateAll(engine::AssetRegistry& assets,
                              const std::vector<std::pair<std::string, Author>>& authors) {
  std::vector<Asset*> created;
  created.reserve(authors.size());
  for (const auto& [name, author] : authors) created.push_back(&assets.Create<Asset>(name, author));
  return created;
}

// Maps one character of a template row to its cell type. Anything else, a space or a lower-case t
// included, gives nullopt, and the caller reports it, since only the caller knows the row.
std::optional<GroundTemplateCell> CellOf(char c) {
  switch (c) {
    case '.':
      return GroundTemplateCell::Empty;
    case '#':
      return GroundTemplateCell::Ground;
    case 'T':
      return GroundTemplateCell::Trap;
    case 'M':
      return GroundTemplateCell::Mineral;
    default:
      return std::nullopt;
  }
}

}  // namespace

engine::JsonResult<SectionSettings> GenerationContentLoader::LoadSection(const std::filesystem::path& path) const {
  AssetFileLoader file(path);
  Node root = file.Root();
  SectionSettings settings;
  settings.numberOfRows = root.Int("numberOfRows", SectionSide);
  settings.numberOfColumns = root.Int("numberOfColumns", SectionSide);
  // Widening the first factor makes the whole multiplication 64-bit. Each side alone may be as
  // large as MaxCellsPerSection, so the product can be as large as its square.
  const std::int64_t cells = std::int64_t{settings.numberOfRows} * settings.numberOfColumns;
  // SectionSide limits each side on its own; only this test limits the area. It is skipped after
  // an earlier fault, so that a side already refused does not cause a second complaint.
  if (file.Ok() && cells > MaxCellsPerSection) {
    root.Fail("numberOfRows", std::to_string(settings.numberOfRows) + " x " + std::to_string(settings.numberOfColumns) +
                                  " cells is more than " + std::to_string(MaxCellsPerSection) +
                                  ", half the ground block pool (two sections are alive at once)");
  }
  settings.numberOfGenerations = root.Int("numberOfGenerations", Generations);
  settings.lowestRowMarkerPosition = root.Vector2("lowestRowMarkerPosition", MarkerCoordinate);
  Node mover = root.Object("mover");
  settings.moverDirection = mover.Vector2("direction", DirectionCoordinate);
  settings.moverSpeed = mover.Float("speed", MoverSpeed);
  // The mover goes speed x direction: a direction of another length would change the speed.
  const float length = std::hypot(settings.moverDirection.x, settings.moverDirection.y);
  // DirectionCoordinate limits only the single components: (1, 1) passes it, but has length 1.41
  // and is refused here. (0.6, 0.8) has length 1 and passes, to be refused by the next test for
  // its x. The tolerance of 0.01 allows for rounded decimals.
  if (file.Ok() && std::fabs(length - 1.0f) > 0.01f) {
    mover.Fail("direction", fmt::format("has length {0}, not 1 (0.99..1.01): speed alone sets how fast", length));
  }
  // The stream asks for the next section as this one rises past the screen's
  // bottom, and the section's columns are the drill's: only straight up runs.
  if (file.Ok() && (std::fabs(settings.moverDirection.x) > 0.01f || settings.moverDirection.y <= 0.0f)) {
    // The length test alone would let (0, -1) through, which moves the section down; the sign of y
    // catches it.
    mover.Fail("direction", fmt::format("is ({0}, {1}), not up (0, 1): sections moving otherwise never bring the "
                                        "next one or drift off the drill's columns",
                                        settings.moverDirection.x, settings.moverDirection.y));
  }
  if (!file.Finish()) return Failed<SectionSettings>(file);
  return engine::JsonResult<SectionSettings>::Success(settings);
}

engine::JsonResult<GenerationRuleLists> GenerationContentLoader::LoadRules(const std::filesystem::path& path) const {
  AssetFileLoader file(path);
  Node root = file.Root();

  std::vector<float> thresholds;
  for (Node element : root.Array("missionTimerThresholds", Thresholds)) {
    const float seconds = element.AsFloat(ThresholdSeconds);
    // Thresholds must rise strictly: in 60, 120, 120 the third is refused. Each value is stored
    // even when refused, so the next one is compared with its direct predecessor in the file.
    if (!thresholds.empty() && seconds <= thresholds.back()) element.Fail("must be later than the one before");
    thresholds.push_back(seconds);
  }
  const std::string thresholdsName = "missionTimerThresholds";
  // This name is fixed in the code and not read from a member, so a clash is reported on the root
  // node.
  CheckFreeName(assets_, root, thresholdsName);

  const auto ground = ReadRuleList<GroundAuthor>(assets_, root, "groundGenerationRules", "", Rules, ReadGroundRules);
  const auto traps = ReadRuleList<TrapAuthor>(assets_, root, "trapGenerationRules", "", Rules, ReadTrapRules);
  const auto minerals =
      ReadRuleList<MineralAuthor>(assets_, root, "mineralGenerationRules", "", Rules, ReadMineralRules);
  // The dividing line of the function: up to here the registry has only been asked about names,
  // below it the assets are created. A new check belongs above it, or a refused file would leave
  // assets behind.
  if (!file.Finish()) return Failed<GenerationRuleLists>(file);

  GenerationRuleLists lists;
  lists.ground = CreateAll<Data::GroundGenerationRules>(assets_, ground);
  lists.traps = CreateAll<Data::TrapGenerationRules>(assets_, traps);
  lists.minerals = CreateAll<Data::MineralGenerationRules>(assets_, minerals);
  // The author refers to the local thresholds, so it must have run before this function returns.
  lists.thresholds = &assets_.Create<Data::MissionTimerThresholds>(
      thresholdsName, [&](Data::MissionTimerThresholds& asset) { asset.thresholds = thresholds; });
  return engine::JsonResult<GenerationRuleLists>::Success(std::move(lists));
}

engine::JsonResult<std::vector<Data::BiomeConfig*>> GenerationContentLoader::LoadBiomes(
    const std::filesystem::path& path, const TextureLookup& textures, const SectionSettings& section) const {
  using Result = engine::JsonResult<std::vector<Data::BiomeConfig*>>;
  // Holds one biome as read until the whole file is accepted. Its zones are still authors here,
  // not assets.
  struct Biome {
    int id = 0;
    std::string name;
    engine::TexturePtr background;
    engine::TexturePtr ground;
    engine::Color tint;
    engine::Color blockTint;
    std::vector<DrillStat> stats;
    std::vector<std::pair<std::string, ZoneAuthor>> zones;
  };

  AssetFileLoader file(path);
  Node root = file.Root();
  std::vector<Biome> biomes;
  std::vector<Node> elements = root.Array("biomes", BiomeCount);
  for (Node& node : elements) {
    Biome biome;
    // The ID is the biome's index, so the IDs are 0 to the count less one.
    biome.id = node.Int("id", IntRange{0, static_cast<int>(elements.size()) - 1, "the IDs number the biomes from 0"});
    biome.name = node.String("biomeName");
    for (const Biome& other : biomes) {
      // With the range check on the ID this makes the IDs a permutation of 0 to the count less
      // one: three biomes must use 0, 1 and 2 once each. LoadBiomes and LoadAll rely on it, since
      // it leaves no null slot among the configs.
      if (file.Ok() && other.id == biome.id) node.Fail("id", "biome " + std::to_string(biome.id) + " is listed twice");
    }
    const auto texture = [&](std::string_view member) {
      const std::string name = node.String(member);
      // The lookup is asked only while the file is in order. An empty lookup function finds
      // nothing, so the first texture name is then refused as unknown, not called through.
      engine::TexturePtr found = file.Ok() && textures ? textures(name) : nullptr;
      if (file.Ok() && found == nullptr) node.Fail(member, "unknown texture " + AssetFileLoader::Quote(name));
      return found;
    };
    biome.background = texture("backgroundTexture");
    biome.ground = texture("groundTexture");
    biome.tint = node.Color("tint");
    biome.blockTint = node.Color("blockTint");
    for (Node stat : node.Array("recommendedStats", RecommendedStats)) {
      const DrillStat read = stat.AsEnum<DrillStat>(
          {{"Shield", DrillStat::Shield}, {"Coolant", DrillStat::Coolant}, {"Steer", DrillStat::Steer}});
      // Compares with the stats read before this one, so the second mention of a stat gets the
      // fault. With three stats to choose from and none twice, three entries are the most a valid
      // list can hold.
      if (file.Ok() && std::find(biome.stats.begin(), biome.stats.end(), read) != biome.stats.end()) {
        stat.Fail("is listed twice");
      }
      biome.stats.push_back(read);
    }
    CheckFreeName(assets_, node, biome.name);
    // The lambda supplies the section, because ReadRuleList passes its reader nothing but the
    // node. The reference is used only during this call.
    biome.zones = ReadRuleList<ZoneAuthor>(assets_, node, "effectZoneGenerationRules", biome.name + " ", ZoneRules,
                                           [&section](Node rule) { return ReadZoneRules(rule, section); });
    biomes.push_back(std::move(biome));
  }
  if (!file.Finish()) return Result::Failure(file.Error());

  // Sized in advance and filled by ID, so the order of the file does not matter: biomes listed
  // with the IDs 2, 0, 1 still end up at configs[2], configs[0] and configs[1].
  std::vector<Data::BiomeConfig*> configs(biomes.size(), nullptr);
  for (const Biome& biome : biomes) {
    // The zone rules are created before their biome, because the config stores pointers to them.
    std::vector<Data::EffectZoneGenerationRules*> zones =
        CreateAll<Data::EffectZoneGenerationRules>(assets_, biome.zones);
    configs[static_cast<std::size_t>(biome.id)] =
        &assets_.Create<Data::BiomeConfig>(biome.name, [&](Data::BiomeConfig& config) {
          config.biomeName = biome.name;
          config.backgroundTexture = biome.background;
          config.groundTextute = biome.ground;
          config.tint = biome.tint;
          config.blockTint = biome.blockTint;
          config.recommendedStats = biome.stats;
          // Moves the list out of the local, so the author may run only once. The other values are
          // copied, as biome is const here.
          config.effectZoneGenerationRules = std::move(zones);
        });
  }
  return Result::Success(std::move(configs));
}

engine::JsonResult<std::vector<Data::GroundTemplateGroup*>> GenerationContentLoader::LoadGroundTemplates(
    const std::filesystem::path& path) const {
  using Result = engine::JsonResult<std::vector<Data::GroundTemplateGroup*>>;
  AssetFileLoader file(path);
  Node root = file.Root();
  std::vector<std::pair<std::string, std::vector<GroundTemplate>>> groups;
  std::set<std::string> names;
  for (Node group : root.Array("groundTemplateGroups", TemplateGroups)) {
    std::string name = group.String("name", GroupName);
    // The set catches a name used twice within this file. CheckFreeName cannot, because no group
    // is in the registry until the whole file has been read.
    if (file.Ok() && !names.insert(name).second) group.Fail("name", AssetFileLoader::Quote(name) + " is used twice");
    CheckFreeName(assets_, group, name);
    std::vector<GroundTemplate> templates;
    std::vector<Node> entries = group.Array("groundTemplates", TemplatesPerGroup);
    for (Node entry : entries) {
      // Written as seen on screen, top row first; stored with row 0 at the bottom.
      std::vector<Node> lines = entry.Elements();
      if (file.Ok() && lines.size() != 3) entry.Fail("needs 3 rows of 3 cells, top row first");
      // Starts with all nine cells, so SetCells gets a full grid even when rows are short or
      // absent and the file is about to be refused.
      std::vector<GroundTemplateCell> cells(9, GroundTemplateCell::Empty);
      // The bound of 3 is needed although the count was checked above: a fault does not end the
      // loop, and a fourth row would make 2 - k wrap around and index outside cells.
      for (std::size_t k = 0; k < lines.size() && k < 3; ++k) {
        const std::string line = lines[k].AsString();
        if (file.Ok() && line.size() != 3) lines[k].Fail("needs 3 cells, got " + AssetFileLoader::Quote(line));
        for (std::size_t j = 0; file.Ok() && j < line.size() && j < 3; ++j) {
          const std::optional<GroundTemplateCell> cell = CellOf(line[j]);
          if (!cell) {
            lines[k].Fail(std::string("unknown cell '") + line[j] + "' (use . empty, # ground, T trap, M mineral)");
            break;
          }
          // Flips the rows: the top line, k = 0, goes to cells 6 to 8, the middle one to 3 to 5
          // and the bottom one, k = 2, to 0 to 2. An M at the start of the top line is stored in
          // cells[6].
          cells[3 * (2 - k) + j] = *cell;
        }
      }
      GroundTemplate groundTemplate;
      groundTemplate.SetCells(std::move(cells));
      templates.push_back(std::move(groundTemplate));
    }
    groups.emplace_back(std::move(name), std::move(templates));
  }
  if (!file.Finish()) return Result::Failure(file.Error());
  std::vector<Data::GroundTemplateGroup*> created;
  for (auto& group : groups) {
    std::vector<GroundTemplate>& templates = group.second;
    // Each group's templates are moved into its asset and are empty here afterwards; the name is
    // still needed for the creation and is passed unmoved.
    created.push_back(&assets_.Create<Data::GroundTemplateGroup>(
        group.first, [&templates](Data::GroundTemplateGroup& asset) { asset.SetTemplates(std::move(templates)); }));
  }
  return Result::Success(std::move(created));
}

engine::JsonResult<BiomeGenerationChanceDictionary*> GenerationContentLoader::LoadBiomeChances(
    const std::filesystem::path& path, std::span<const std::string> biomeNames) const {
  using Result = engine::JsonResult<BiomeGenerationChanceDictionary*>;
  AssetFileLoader file(path);
  Node root = file.Root();
  std::map<int, std::vector<BiomeGenerationChanceData>> table;
  std::size_t digits = 0;
  for (Node code : root.Array("unlockCodes", UnlockCodes)) {
    const std::string text = code.String("unlockCode");
    if (file.Ok()) {
      // Only 0 and 1 may occur, so the later std::stoi meets no sign, space or letter.
      const bool binary = !text.empty() && text.find_first_not_of("01") == std::string::npos;
      if (!binary || text.size() < 2 || text.size() > static_cast<std::size_t>(MaxUnlockDigits)) {
        code.Fail("unlockCode", AssetFileLoader::Quote(text) + " is not an unlock code (2 to " +
                                    std::to_string(MaxUnlockDigits) + " digits of 0 or 1, one a drill)");
      } else if (text.front() != '1') {
        // The rule also keeps the keys distinct: as numbers, "011" and "11" would both be 11.
        code.Fail("unlockCode",
                  AssetFileLoader::Quote(text) + " starts with 0, but the first drill is always unlocked");
      } else if (digits != 0 && text.size() != digits) {
        // digits is 0 until the first code has been read, so that code sets the length for the
        // rest.
        code.Fail("unlockCode", AssetFileLoader::Quote(text) + " has " + std::to_string(text.size()) +
                                    " digits, the codes before it " + std::to_string(digits));
      }
      digits = text.size();
    }
    // The key is the text read as a decimal number, not as binary: "101" becomes 101, not 5. If
    // the file is still in order, the text has passed the checks above and converts without an
    // exception. The 0 used otherwise is never stored, as the insertion below tests Ok again.
    const int key = file.Ok() ? std::stoi(text) : 0;
    if (file.Ok() && table.contains(key)) code.Fail("unlockCode", AssetFileLoader::Quote(text) + " is listed twice");
    std::vector<BiomeGenerationChanceData> entries;
    // Starts below the smallest threshold, so that a first chance of 0 still counts as rising.
    int previous = -1;
    for (Node entry : code.Array("biomes", ChanceEntries)) {
      const int id = entry.Int("biomeID");
      const int chance = entry.Int("chance", DrawThreshold);
      if (file.Ok() && (id < 0 || id >= static_cast<int>(biomeNames.size()))) {
        entry.Fail("biomeID", std::to_string(id) + " is not a biome ID of biomes.json (0 to " +
                                  std::to_string(biomeNames.size() - 1) + ")");
      }
      for (const BiomeGenerationChanceData& other : entries) {
        if (file.Ok() && other.BiomeID() == id) entry.Fail("biomeID", std::to_string(id) + " is listed twice");
      }
      // The table picks the first entry whose chance is not below the draw, so an equal or lower
      // threshold could never be reached. With 40, 70, 100 the draws 0 to 40 pick the first entry
      // (41 of 101), 41 to 70 the second and 71 to 100 the third.
      if (file.Ok() && chance <= previous) {
        entry.Fail("chance", std::to_string(chance) + " does not rise above the threshold before it (" +
                                 std::to_string(previous) + ")");
      }
      previous = chance;
      // The Ok test also guards the index: an ID outside biomeNames has just failed the file.
      if (file.Ok()) entries.emplace_back(id, biomeNames[static_cast<std::size_t>(id)], chance);
    }
    // Draws go up to 100, so the last threshold must reach it; since thresholds rise strictly, no
    // earlier entry can already be 100.
    if (file.Ok() && previous != 100) {
      code.Fail("biomes",
                "the last threshold is " + std::to_string(previous) + ", not 100: draws above it pick no biome");
    }
    if (file.Ok()) table.emplace(key, std::move(entries));
  }
  CheckFreeName(assets_, root, std::string(ChanceTableName));
  if (!file.Finish()) return Result::Failure(file.Error());
  // Moves the finished table into the asset, so nothing may read table after this call.
  BiomeGenerationChanceDictionary* created = &assets_.Create<BiomeGenerationChanceDictionary>(
      std::string(ChanceTableName),
      [&table](BiomeGenerationChanceDictionary& asset) { asset.GenerationDictionary = std::move(table); });
  return Result::Success(created);
}

engine::JsonResult<GenerationContent> GenerationContentLoader::LoadAll(const std::filesystem::path& directory,
                                                                       const TextureLookup& textures) const {
  using Result = engine::JsonResult<GenerationContent>;
  GenerationContent content;
  // Each step returns at the first failing file, with that file's error, and the later files are
  // not read.
  auto section = LoadSection(directory / SectionFile);
  if (!section) return Result::Failure(section.Error());
  content.section = *section;
  auto rules = LoadRules(directory / RulesFile);
  if (!rules) return Result::Failure(rules.Error());
  content.rules = std::move(*rules);
  // Needs content.section, already filled, for the largest zone width and height.
  auto biomes = LoadBiomes(directory / BiomesFile, textures, content.section);
  if (!biomes) return Result::Failure(biomes.Error());
  content.biomes = std::move(*biomes);
  std::vector<std::string> names;
  // Position i holds the name of the biome with ID i, because the configs are ordered by ID.
  // LoadBiomeChances depends on this order when it looks up names and checks the range of its IDs.
  for (const Data::BiomeConfig* biome : content.biomes) names.push_back(biome->biomeName);
  auto chances = LoadBiomeChances(directory / BiomeChancesFile, names);
  if (!chances) return Result::Failure(chances.Error());
  content.chances = *chances;
  // Uses nothing from the other files, so only its names, which must be free in the registry, tie
  // it to the steps before.
  auto groups = LoadGroundTemplates(directory / GroundTemplatesFile);
  if (!groups) return Result::Failure(groups.Error());
  content.groundTemplateGroups = std::move(*groups);
  return Result::Success(std::move(content));
}

}  // namespace Corvane
