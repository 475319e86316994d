#pragma once
// GroundGenerationRules: the birth and continue conditions of the ground automaton
// (CellularAutomataGenerator). A data asset authored in the "Level Generation"
// group; lives for the whole run in the asset registry. The rule swapper writes
// the one in force into CurrentGenerationRules; the automaton reads it for every
// new section.
//
// Encoding of a condition: each decimal digit of the value is one neighbour count
// (0..8). 5678 means 5, 6, 7 or 8 neighbours; 0 means "no neighbours" (not
// "never"); a digit 9 never matches; repeated digits change nothing. Values are
// non-negative.

#include "engine/asset/Asset.h"

namespace Corvane::Data {

class GroundGenerationRules : public engine::Asset {
 public:
  // -- Authored fields --
  /// Neighbour counts (as digits) at which a cell of either state becomes ground.
  int birthConditions = 0;
  /// Neighbour counts (as digits) at which a cell keeps its state when no birth
  /// digit matched.
  int continueConditions = 0;

  /// The birth conditions.
  int BirthConditions() const { return birthConditions; }
  /// The continue conditions (the name keeps the authored spelling).
  int CondinueConditions() const { return continueConditions; }
  /// Stores both conditions (used by the authoring tool).
  void Init(int birth, int continueValue) {
    birthConditions = birth;
    continueConditions = continueValue;
  }
};

}  // namespace Corvane::Data
