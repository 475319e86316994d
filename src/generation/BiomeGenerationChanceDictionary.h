#pragma once
// BiomeGenerationChanceDictionary: the table of biome chances per unlock code.
// A data asset ("Biome Generation Chance Dictionary" in the "Biome" group), made
// empty and filled by GenerationContentLoader from
// content/generation/biome_chances.json; nothing changes it afterwards.
//
// The key is the unlock code: one decimal digit per drill in roster order, 1 for
// unlocked (the first drill is always unlocked). The shipped table, for three
// drills (codes 100, 110, 111 and 101), with a draw r uniform over 0..100:
//
//   code  "Rrakis V"        "Infernus"         "Jotnarra"
//   100   r <= 80 (81/101)  81..90 (10/101)    r >= 91 (10/101)
//   110   r <= 45 (46/101)  46..90 (45/101)    r >= 91 (10/101)
//   111   r <= 34 (35/101)  35..67 (33/101)    r >= 68 (33/101)
//   101   r <= 45 (46/101)  r >= 91 (10/101)   46..90 (45/101)
//
// Unlocking a drill makes "its" planet common; with all three the planets are
// about equally likely. A roster of more drills needs a table of its longer
// codes (the hangar's setup refuses a roster the table cannot serve).

#include "engine/asset/Asset.h"
#include "src/generation/BiomeGenerationChanceData.h"

#include <map>
#include <vector>

namespace Corvane {

class BiomeGenerationChanceDictionary : public engine::Asset {
 public:
  /// Unlock code -> entries, in the order they are tested.
  std::map<int, std::vector<BiomeGenerationChanceData>> GenerationDictionary;

  /// The entry a draw from 0 to 100 selects for an unlock code: the first whose
  /// GenerationChance is at least the draw. nullptr for a code that is not in the
  /// table (or a draw above every threshold).
  const BiomeGenerationChanceData* Choose(int unlockCode, int draw) const;
};

}  // namespace Corvane
