#pragma once
// BiomeGenerationChanceData: one entry of the biome chance table
// (BiomeGenerationChanceDictionary). A plain, immutable value.
//
// GenerationChance is a cumulative threshold on a draw r from 0 to 100: walking
// one unlock code's entries in order, the first entry with r <= GenerationChance
// wins, so an entry's share is its threshold minus the one before it.

#include <string>

namespace Corvane {

class BiomeGenerationChanceData {
 public:
  BiomeGenerationChanceData(int biomeID, std::string biomeName, int generationChance)
      : biomeID_(biomeID), biomeName_(std::move(biomeName)), generationChance_(generationChance) {}

  /// Index of the biome in BiomePicker's configs (0 "Rrakis V", 1 "Infernus", 2 "Jotnarra").
  int BiomeID() const { return biomeID_; }
  /// The biome's name, for whoever reads the table; the picker goes by BiomeID.
  const std::string& BiomeName() const { return biomeName_; }
  /// Cumulative threshold from 0 to 100 (see the file comment).
  int GenerationChance() const { return generationChance_; }

 private:
  int biomeID_;
  std::string biomeName_;
  int generationChance_;
};

}  // namespace Corvane
