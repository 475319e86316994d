#pragma once
// GenerationContentLoader: makes the level generator's authored content from
// the data files in content/generation/ (see its README for every field):
//
//   section.json           SectionSettings (grid size, marker, rise speed)
//   rules.json             ground, trap and mineral rule lists and the mission-time
//                          thresholds that step them
//   biomes.json            the three biomes with their effect-zone rule lists
//   ground_templates.json  the template generator's 3 x 3 templates
//   biome_chances.json     the planets' chance table: per unlock code, the biomes'
//                          cumulative thresholds on a draw 0..100
//
// Every file is read through AssetFileLoader, so a missing file, a syntax error
// (line and column), a mistyped, missing or unknown field, or a value that breaks
// a rule below is reported with the file's path and the field, logged once, and
// returned; nothing is created from a file with an error. Assets are created in
// the registry only after the whole file has been read and checked.
//
// Checks beyond the types, so that content that would break the game in play is
// refused at load. Every size and count has a range (the README gives the reasons),
// and the message names the field and the range:
//   section.json    numberOfRows, numberOfColumns 1..72, and rows x columns x 2 fits
//                   the ground block pool of 144 (two sections are alive at once);
//                   numberOfGenerations 0..100; lowestRowMarkerPosition x, y
//                   -1000..1000; mover.direction x, y -1..1 with length 1 (within
//                   1 %) and up (x within 0.01 of 0, y above 0: the stream asks
//                   for the next section as one rises); mover.speed 0.1..100
//                   units per second.
//   rules.json      missionTimerThresholds: 0..100 of them, each 1..3600 s, rising;
//                   every rule list 1..100 rules; birthConditions and
//                   continueConditions 0..876543210, digits 0..8 and none twice;
//                   counts are ranges 0 <= min <= max <= half the pool of the kind
//                   (6 traps, 4 minerals of any tier); distances 0..100 units;
//                   mineral chances 0..100.
//   biomes.json     1..100 biomes with IDs 0 to their count less one, each once,
//                   and known textures; recommendedStats 0..3, none twice; 0..100 zone rules
//                   of 0 <= min <= max <= 5 zones (of one type), widths 1..columns,
//                   heights 1..rows of the section, distances 0..100 cells.
//   biome_chances.json  1..1024 unlock codes, each a string of 2..10 digits 0 or
//                   1 (one a drill, the first 1: the first drill is always
//                   unlocked), all of one length, none twice; each 1..100 entries
//                   of a biomeID of biomes.json (none twice) and a chance 0..100,
//                   rising, the last 100.
//   ground_templates.json  0..100 groups with unique names of 1..64 bytes, each
//                   1..100 templates of 3 rows of 3 known cells.
// Each file as a whole: a regular file of at most 1 MiB, nested at most 64 levels
// deep (AssetFileLoader).
//
// Asset names are made from the field paths ("trapGenerationRules[2]",
// "Infernus effectZoneGenerationRules[0]"); loading the same file twice into one
// registry is refused.

#include "engine/json/JsonRecord.h"
#include "engine/render/Texture.h"
#include "src/generation/GenerationContent.h"
#include "src/generation/GenerationRuleLists.h"
#include "src/generation/SectionSettings.h"

#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AssetRegistry;
}

namespace Corvane::Data {
class BiomeConfig;
class GroundTemplateGroup;
}  // namespace Corvane::Data

namespace Corvane {

class BiomeGenerationChanceDictionary;

class GenerationContentLoader {
 public:
  /// The texture of a name ("ground_rrakis"), or nullptr when there is none; the
  /// content layer passes the sprite library's textures.
  using TextureLookup = std::function<engine::TexturePtr(std::string_view name)>;

  static constexpr std::string_view SectionFile = "section.json";
  static constexpr std::string_view RulesFile = "rules.json";
  static constexpr std::string_view BiomesFile = "biomes.json";
  static constexpr std::string_view GroundTemplatesFile = "ground_templates.json";
  static constexpr std::string_view BiomeChancesFile = "biome_chances.json";
  /// The asset LoadBiomeChances makes (BiomePicker's table).
  static constexpr std::string_view ChanceTableName = "Biome Generation Chance Dictionary";

  /// Assets are created in assets.
  explicit GenerationContentLoader(engine::AssetRegistry& assets) : assets_(assets) {}

  /// Reads section.json (creates no asset).
  engine::JsonResult<SectionSettings> LoadSection(const std::filesystem::path& file) const;
  /// Reads rules.json and creates its rule assets and the thresholds.
  engine::JsonResult<GenerationRuleLists> LoadRules(const std::filesystem::path& file) const;
  /// Reads biomes.json and creates the biomes and their effect-zone rules; zone
  /// sizes are checked against section's grid. The result is indexed by BiomeID.
  engine::JsonResult<std::vector<Data::BiomeConfig*>> LoadBiomes(const std::filesystem::path& file,
                                                                 const TextureLookup& textures,
                                                                 const SectionSettings& section) const;
  /// Reads ground_templates.json and creates its template groups.
  engine::JsonResult<std::vector<Data::GroundTemplateGroup*>> LoadGroundTemplates(
      const std::filesystem::path& file) const;
  /// Reads biome_chances.json and creates the chance table (ChanceTableName);
  /// biomeNames are biomes.json's names by BiomeID, which the entries must name
  /// and take their names from.
  engine::JsonResult<BiomeGenerationChanceDictionary*> LoadBiomeChances(
      const std::filesystem::path& file, std::span<const std::string> biomeNames) const;
  /// All five files of directory (biome_chances.json after biomes.json); stops at
  /// the first error.
  engine::JsonResult<GenerationContent> LoadAll(const std::filesystem::path& directory,
                                                const TextureLookup& textures) const;

 private:
  engine::AssetRegistry& assets_;
};

}  // namespace Corvane
