#include "src/generation/GenerationContentLoader.h"

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>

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

// Two sections are alive at once, so one section may use at most half a pool.
constexpr int MaxTrapsPerSection = TrapPoolInitializer::NumberOfTrapsToPool / 2;
constexpr int MaxMineralsPerSection = MineralPoolInitializer::NumberOfMineralsToPool / 2;  // all of one tier
constexpr int MaxZonesPerSection = EffectZonePoolInitializer::NumberOfZonesToPool / 2;
constexpr int MaxCellsPerSection = GroundBlockPoolInitializer::NumberOfGroundBlocksToPool / 2;

template <class T>
engine::JsonResult<T> Failed(const AssetFileLoader& file) {
  return engine::JsonResult<T>::Failure(file.Error());
}

/// An inclusive count range read from minName / maxName: 0 <= min <= max <= most.
void ReadCountRange(Node& node, std::string_view minName, std::string_view maxName, int most, int& min, int& max,
                    std::string_view what) {
  min = node.Int(minName);
  max = node.Int(maxName);
  if (min < 0) node.Fail(minName, "must not be negative");
  if (max < min) node.Fail(maxName, "must not be less than " + std::string(minName));
  if (max > most) {
    node.Fail(maxName, std::to_string(max) + " is more than " + std::to_string(most) + ", half the " +
                           std::string(what) + " pool (two sections are alive at once)");
  }
}

float ReadDistance(Node& node, std::string_view name) {
  const float value = node.Float(name);
  if (value < 0.0f) node.Fail(name, "must not be negative");
  return value;
}

/// Refuses asset names that the registry already holds (a file loaded twice).
void CheckFreeName(const engine::AssetRegistry& assets, Node& node, const std::string& name) {
  if (assets.FindAny(name) != nullptr) {
    node.Fail("an asset named \"" + name + "\" already exists (is this file loaded twice?)");
  }
}

using GroundAuthor = std::function<void(Data::GroundGenerationRules&)>;
using TrapAuthor = std::function<void(Data::TrapGenerationRules&)>;
using MineralAuthor = std::function<void(Data::MineralGenerationRules&)>;
using ZoneAuthor = std::function<void(Data::EffectZoneGenerationRules&)>;

GroundAuthor ReadGroundRules(Node node) {
  const int birth = node.Int("birthConditions");
  const int continueConditions = node.Int("continueConditions");
  if (birth < 0) node.Fail("birthConditions", "must not be negative (each decimal digit is a neighbour count)");
  if (continueConditions < 0) {
    node.Fail("continueConditions", "must not be negative (each decimal digit is a neighbour count)");
  }
  return [=](Data::GroundGenerationRules& rules) { rules.Init(birth, continueConditions); };
}

TrapAuthor ReadTrapRules(Node node) {
  int min = 0;
  int max = 0;
  ReadCountRange(node, "minNumberOfTraps", "maxNumberOfTraps", MaxTrapsPerSection, min, max, "trap");
  const float distance = ReadDistance(node, "minDistanceBetweenTraps");
  return [=](Data::TrapGenerationRules& rules) {
    rules.minNumberOfTraps = min;
    rules.maxNumberOfTraps = max;
    rules.minDistanceBetweenTraps = distance;
  };
}

MineralAuthor ReadMineralRules(Node node) {
  int min = 0;
  int max = 0;
  ReadCountRange(node, "minNumberOfMinerals", "maxNumberOfMinerals", MaxMineralsPerSection, min, max, "mineral tier");
  const float distance = ReadDistance(node, "minDistanceBetweenMinerals");
  const auto chance = [&node](std::string_view name) {
    const float value = node.Float(name);
    if (value < 0.0f || value > 100.0f) node.Fail(name, "must lie in 0..100 (a threshold on a roll from 0 to 100)");
    return value;
  };
  const float low = chance("chanceToGenerateLowIncomeMineral");
  const float medium = chance("chanceToGenerateMediumIncomeMineral");
  const float high = chance("chanceToGenerateHighIncomeMineral");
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
  ReadCountRange(node, "minNumberOfZones", "maxNumberOfZones", MaxZonesPerSection, minZones, maxZones,
                 "zone (of one type)");
  const auto size = [&node](std::string_view minName, std::string_view maxName, int most, int& min, int& max) {
    min = node.Int(minName);
    max = node.Int(maxName);
    if (min < 1) node.Fail(minName, "must be at least 1");
    if (max < min) node.Fail(maxName, "must not be less than " + std::string(minName));
    if (max > most) node.Fail(maxName, std::to_string(max) + " does not fit a section of " + std::to_string(most));
  };
  int minWidth = 0;
  int maxWidth = 0;
  int minHeight = 0;
  int maxHeight = 0;
  size("minWidth", "maxWidth", section.numberOfColumns, minWidth, maxWidth);
  size("minHeight", "maxHeight", section.numberOfRows, minHeight, maxHeight);
  const int distance = node.Int("minDistanceBetweenZones");
  if (distance < 0) node.Fail("minDistanceBetweenZones", "must not be negative");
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
                                                         bool mayBeEmpty, Read read) {
  std::vector<std::pair<std::string, Author>> authors;
  std::vector<Node> elements = parent.Array(member);
  if (elements.empty() && !mayBeEmpty) parent.Fail(member, "needs at least one rule (the first is used at start)");
  for (std::size_t i = 0; i < elements.size(); ++i) {
    std::string name = namePrefix + std::string(member) + "[" + std::to_string(i) + "]";
    CheckFreeName(assets, elements[i], name);
    authors.emplace_back(std::move(name), read(elements[i]));
  }
  return authors;
}

template <class Asset, class Author>
std::vector<Asset*> CreateAll(engine::AssetRegistry& assets,
                              const std::vector<std::pair<std::string, Author>>& authors) {
  std::vector<Asset*> created;
  created.reserve(authors.size());
  for (const auto& [name, author] : authors) created.push_back(&assets.Create<Asset>(name, author));
  return created;
}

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
  settings.numberOfRows = root.Int("numberOfRows");
  settings.numberOfColumns = root.Int("numberOfColumns");
  if (settings.numberOfRows < 1) root.Fail("numberOfRows", "must be at least 1");
  if (settings.numberOfColumns < 1) root.Fail("numberOfColumns", "must be at least 1");
  if (file.Ok() && settings.numberOfRows * settings.numberOfColumns > MaxCellsPerSection) {
    root.Fail("numberOfRows", std::to_string(settings.numberOfRows) + " x " + std::to_string(settings.numberOfColumns) +
                                  " cells is more than " + std::to_string(MaxCellsPerSection) +
                                  ", half the ground block pool (two sections are alive at once)");
  }
  settings.numberOfGenerations = root.Int("numberOfGenerations");
  if (settings.numberOfGenerations < 0) root.Fail("numberOfGenerations", "must not be negative");
  settings.lowestRowMarkerPosition = root.Vector2("lowestRowMarkerPosition");
  Node mover = root.Object("mover");
  settings.moverDirection = mover.Vector2("direction");
  settings.moverSpeed = mover.Float("speed");
  if (settings.moverDirection == engine::Vector2::Zero()) mover.Fail("direction", "must not be (0, 0)");
  if (settings.moverSpeed <= 0.0f) mover.Fail("speed", "must be more than 0 (units per second, upwards)");
  if (!file.Finish()) return Failed<SectionSettings>(file);
  return engine::JsonResult<SectionSettings>::Success(settings);
}

engine::JsonResult<GenerationRuleLists> GenerationContentLoader::LoadRules(const std::filesystem::path& path) const {
  AssetFileLoader file(path);
  Node root = file.Root();

  std::vector<float> thresholds;
  for (Node element : root.Array("missionTimerThresholds")) {
    const float seconds = element.AsFloat();
    if (seconds <= 0.0f) element.Fail("must be more than 0 seconds");
    if (!thresholds.empty() && seconds <= thresholds.back()) element.Fail("must be later than the one before");
    thresholds.push_back(seconds);
  }
  const std::string thresholdsName = "missionTimerThresholds";
  CheckFreeName(assets_, root, thresholdsName);

  const auto ground = ReadRuleList<GroundAuthor>(assets_, root, "groundGenerationRules", "", false, ReadGroundRules);
  const auto traps = ReadRuleList<TrapAuthor>(assets_, root, "trapGenerationRules", "", false, ReadTrapRules);
  const auto minerals =
      ReadRuleList<MineralAuthor>(assets_, root, "mineralGenerationRules", "", false, ReadMineralRules);
  if (!file.Finish()) return Failed<GenerationRuleLists>(file);

  GenerationRuleLists lists;
  lists.ground = CreateAll<Data::GroundGenerationRules>(assets_, ground);
  lists.traps = CreateAll<Data::TrapGenerationRules>(assets_, traps);
  lists.minerals = CreateAll<Data::MineralGenerationRules>(assets_, minerals);
  lists.thresholds = &assets_.Create<Data::MissionTimerThresholds>(
      thresholdsName, [&](Data::MissionTimerThresholds& asset) { asset.thresholds = thresholds; });
  return engine::JsonResult<GenerationRuleLists>::Success(std::move(lists));
}

engine::JsonResult<std::vector<Data::BiomeConfig*>> GenerationContentLoader::LoadBiomes(
    const std::filesystem::path& path, const TextureLookup& textures, const SectionSettings& section) const {
  using Result = engine::JsonResult<std::vector<Data::BiomeConfig*>>;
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
  const BiomeGenerationChanceDictionary table;
  std::map<int, std::string> expected;  // ID -> name, from the chance table
  for (const auto& [code, entries] : table.GenerationDictionary) {
    for (const BiomeGenerationChanceData& entry : entries) expected.emplace(entry.BiomeID(), entry.BiomeName());
  }

  std::vector<Biome> biomes;
  std::vector<Node> elements = root.Array("biomes");
  for (Node& node : elements) {
    Biome biome;
    biome.id = node.Int("id");
    biome.name = node.String("biomeName");
    const auto known = expected.find(biome.id);
    if (file.Ok() && known == expected.end()) {
      node.Fail("id", std::to_string(biome.id) + " is not a biome ID of the chance table (0 to " +
                          std::to_string(expected.size() - 1) + ")");
    } else if (file.Ok() && known->second != biome.name) {
      node.Fail("biomeName", "biome " + std::to_string(biome.id) + " is \"" + known->second +
                                 "\" in the chance table, not \"" + biome.name + "\"");
    }
    for (const Biome& other : biomes) {
      if (file.Ok() && other.id == biome.id) node.Fail("id", "biome " + std::to_string(biome.id) + " is listed twice");
    }
    const auto texture = [&](std::string_view member) {
      const std::string name = node.String(member);
      engine::TexturePtr found = file.Ok() && textures ? textures(name) : nullptr;
      if (file.Ok() && found == nullptr) node.Fail(member, "unknown texture \"" + name + "\"");
      return found;
    };
    biome.background = texture("backgroundTexture");
    biome.ground = texture("groundTexture");
    biome.tint = node.Color("tint");
    biome.blockTint = node.Color("blockTint");
    for (Node stat : node.Array("recommendedStats")) {
      biome.stats.push_back(stat.AsEnum<DrillStat>(
          {{"Shield", DrillStat::Shield}, {"Coolant", DrillStat::Coolant}, {"Steer", DrillStat::Steer}}));
    }
    CheckFreeName(assets_, node, biome.name);
    biome.zones = ReadRuleList<ZoneAuthor>(assets_, node, "effectZoneGenerationRules", biome.name + " ", true,
                                           [&section](Node rule) { return ReadZoneRules(rule, section); });
    biomes.push_back(std::move(biome));
  }
  if (file.Ok() && biomes.size() != expected.size()) {
    root.Fail("biomes", "the chance table has " + std::to_string(expected.size()) + " biomes, the file " +
                            std::to_string(biomes.size()));
  }
  if (!file.Finish()) return Result::Failure(file.Error());

  std::vector<Data::BiomeConfig*> configs(biomes.size(), nullptr);
  for (const Biome& biome : biomes) {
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
  for (Node group : root.Array("groundTemplateGroups")) {
    std::string name = group.String("name");
    if (file.Ok() && name.empty()) group.Fail("name", "must not be empty");
    if (file.Ok() && !names.insert(name).second) group.Fail("name", "\"" + name + "\" is used twice");
    CheckFreeName(assets_, group, name);
    std::vector<GroundTemplate> templates;
    std::vector<Node> entries = group.Array("groundTemplates");
    if (file.Ok() && entries.empty()) group.Fail("groundTemplates", "needs at least one template");
    for (Node entry : entries) {
      // Written as seen on screen, top row first; stored with row 0 at the bottom.
      std::vector<Node> lines = entry.Elements();
      if (file.Ok() && lines.size() != 3) entry.Fail("needs 3 rows of 3 cells, top row first");
      std::vector<GroundTemplateCell> cells(9, GroundTemplateCell::Empty);
      for (std::size_t k = 0; k < lines.size() && k < 3; ++k) {
        const std::string line = lines[k].AsString();
        if (file.Ok() && line.size() != 3) lines[k].Fail("needs 3 cells, got \"" + line + "\"");
        for (std::size_t j = 0; file.Ok() && j < line.size() && j < 3; ++j) {
          const std::optional<GroundTemplateCell> cell = CellOf(line[j]);
          if (!cell) {
            lines[k].Fail(std::string("unknown cell '") + line[j] + "' (use . empty, # ground, T trap, M mineral)");
            break;
          }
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
    created.push_back(&assets_.Create<Data::GroundTemplateGroup>(
        group.first, [&templates](Data::GroundTemplateGroup& asset) { asset.SetTemplates(std::move(templates)); }));
  }
  return Result::Success(std::move(created));
}

engine::JsonResult<GenerationContent> GenerationContentLoader::LoadAll(const std::filesystem::path& directory,
                                                                       const TextureLookup& textures) const {
  using Result = engine::JsonResult<GenerationContent>;
  GenerationContent content;
  auto section = LoadSection(directory / SectionFile);
  if (!section) return Result::Failure(section.Error());
  content.section = *section;
  auto rules = LoadRules(directory / RulesFile);
  if (!rules) return Result::Failure(rules.Error());
  content.rules = std::move(*rules);
  auto biomes = LoadBiomes(directory / BiomesFile, textures, content.section);
  if (!biomes) return Result::Failure(biomes.Error());
  content.biomes = std::move(*biomes);
  auto groups = LoadGroundTemplates(directory / GroundTemplatesFile);
  if (!groups) return Result::Failure(groups.Error());
  content.groundTemplateGroups = std::move(*groups);
  return Result::Success(std::move(content));
}

}  // namespace Corvane
