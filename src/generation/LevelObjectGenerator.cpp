/*
 * Shared steps for the phases that fill a section. BeginPlacement gathers what a phase works on
 * into one Placement, TryFreeCell tests a random cell of it, and PlaceInSection attaches an object
 * to the section. Placement refers to the section's own cell array, so a cell occupied through it
 * is refused by later attempts, and it must not outlive the section.
 */
#include "src/generation/LevelObjectGenerator.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/ReferenceCheck.h"
#include "engine/physics/Physics2D.h"
#include "src/core/IntVariable.h"
#include "src/core/Records.h"
#include "src/generation/LevelSection.h"

namespace Corvane {

void LevelObjectGenerator::PlaceInSection(engine::GameObject& object, LevelSection& section, engine::Vector3 position) {
  engine::Transform& t = object.transform();
  t.SetPosition(position);
  t.SetRotation(0.0f);
  // Activation comes last, so the object goes live already in place and under its section.
  t.SetParent(&section.transform(), true);
  object.SetActive(true);
}

LevelSection* LevelObjectGenerator::SectionUnderGeneration() const {
  LevelSection* section = newLevelSection->LevelSection();
  if (section == nullptr) {
    engine::log::Error("{0}: there is no level section under generation; the phase is skipped",
                       engine::TypeName(*this));
  }
  return section;
}

std::optional<LevelObjectGenerator::Placement> LevelObjectGenerator::BeginPlacement() {
  LevelSection* found = SectionUnderGeneration();
  if (found == nullptr) return std::nullopt;
  LevelSection& section = *found;
  return Placement{section,
                   section.Cells(),
                   section.transform().Position(),
                   numberOfColumns->Value(),
                   numberOfRows->Value(),
                   engine().random(),
                   Physics()};
}

std::optional<LevelObjectGenerator::FreeCell> LevelObjectGenerator::TryFreeCell(
    Placement& placement, float radius, engine::LayerMask mask, std::span<engine::Collider2D*> buffer) {
  const int c = placement.random.Range(0, placement.columns);
  const int r = placement.random.Range(0, placement.rows);
  const std::size_t index = static_cast<std::size_t>(c + placement.columns * r);
  // A cell list shorter than the grid, such as the empty one before the ground phase, fails the
  // attempt here instead of being read out of range.
  if (index >= placement.cells.size() || placement.cells[index].IsOccupied()) return std::nullopt;
  // Rows go down: with the origin at (-2.5, -14), column 3 and row 2 give (0.5, -16), and index 15
  // in a grid of 6 columns.
  const engine::Vector3 p{placement.origin.x + static_cast<float>(c), placement.origin.y - static_cast<float>(r),
                          placement.origin.z};
  if (placement.physics != nullptr && placement.physics->OverlapCircle({p.x, p.y}, radius, mask, buffer) > 0) {
    return std::nullopt;
  }
  return FreeCell{index, p};
}

engine::Physics2D* LevelObjectGenerator::Physics() const { return engine().FindService<engine::Physics2D>(); }

}  // namespace Corvane
