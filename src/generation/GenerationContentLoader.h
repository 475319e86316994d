#pragma once
// GenerationContentLoader: makes the level generator's authored content from
// the data files in content/generation/ (see its README for every field):
//
//   section.json           SectionSettings (grid size, marker, rise speed)
//   rules.json             ground, trap and mineral rule lists and the mission-time
//                          thresholds that step them
//   biomes.json            the three biomes with their effect-zone rule lists
//   ground_templates.json  the template generator's 3 x 3 templates
//
// Every file is read through AssetFileLoader, so a missing file, a syntax error
// (line and column), a mistyped, missing or unknown field, or a value that breaks
// a rule below is reported with the file's path and the field, logged once, and
// returned; nothing is created from a file with an error. Assets are created in
// the registry only after the whole file has been read and checked.
//
// Checks beyond the types, so that content that would break the game in play is
// refused at load:
//   - rows x columns x 2 fits the ground block pool (two sections alive at once);
//   - counts are ranges with 0 <= min <= max, and max at most half the pool of
//     its kind (6 traps, 4 minerals of any tier, 5 zones of one type), since two
//     sections are alive at once; distances are not negative;
//   - rule lists hold at least one rule; thresholds rise;
//   - mineral chances are thresholds in 0..100;
//   - zone sizes are at least 1 and fit the grid;
//   - the biomes are exactly the chance table's (ID and name) and their texture
//     names are known;
//   - templates are 3 rows of 3 cells of known characters.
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

class GenerationContentLoader {
 public:
  /// The texture of a name ("ground_rrakis"), or nullptr when there is none; the
  /// content layer passes the sprite library's textures.
  using TextureLookup = std::function<engine::TexturePtr(std::string_view name)>;

  static constexpr std::string_view SectionFile = "section.json";
  static constexpr std::string_view RulesFile = "rules.json";
  static constexpr std::string_view BiomesFile = "biomes.json";
  static constexpr std::string_view GroundTemplatesFile = "ground_templates.json";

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
  /// All four files of directory, in the order above; stops at the first error.
  engine::JsonResult<GenerationContent> LoadAll(const std::filesystem::path& directory,
                                                const TextureLookup& textures) const;

 private:
  engine::AssetRegistry& assets_;
};

}  // namespace Corvane
