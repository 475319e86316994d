#pragma once
// Helpers for the generation tests: a seeded engine, a rig whose sections stand
// still, and a section built by hand to run one phase on its own.

#include "engine/core/Engine.h"
#include "support/SeededEngine.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "src/core/GameEventListener.h"
#include "src/core/Records.h"
#include "content/generation/LevelGenerationRig.h"
#include "src/generation/LevelSection.h"

#include <vector>

namespace generation_test {

using testing_support::Seeded;

inline Corvane::LevelGenerationRigOptions StillSections() {
  Corvane::LevelGenerationRigOptions options;
  options.moveSections = false;
  return options;
}

/// A rig with its chain unbound, so a test can run one phase on a section it
/// prepared itself. Pools are filled.
struct SinglePhase {
  engine::Engine engine;
  Corvane::LevelGenerationRig rig;

  explicit SinglePhase(std::uint32_t seed = 1, Corvane::LevelGenerationRigOptions options = StillSections())
      : engine(Seeded(seed)), rig(engine, options) {
    rig.Start();
    rig.chainListener->SetEnabled(false);
  }

  /// A new section at the usual origin with rows × columns empty cells, published
  /// in newLevelSection.
  Corvane::LevelSection& NewSection() {
    engine::GameObject& object = engine.world().Instantiate(rig.sectionPrefab, {-2.5f, -14.0f, 0.0f}, 0.0f);
    auto& section = *object.GetComponent<Corvane::LevelSection>();
    section.SetCells(std::vector<Corvane::LevelSectionCell>(
        static_cast<std::size_t>(rig.options.rows * rig.options.columns)));
    rig.newLevelSection->Set(&section, Corvane::GenerationPhase::Initialization);
    return section;
  }

  /// Retires every level object (as a section removal would) and lets them return.
  void ClearSection(Corvane::LevelSection& section) {
    std::vector<engine::GameObject*> children;
    for (std::size_t i = 0; i < section.gameObject().ChildCount(); ++i)
      children.push_back(&section.gameObject().GetChild(i));
    for (engine::GameObject* child : children)
      if (child != section.lowestRowMarker.Get()) child->SetActive(false);
    engine.world().Destroy(&section.gameObject(), 0.01f);
    engine.Step(0.02f);
    engine.Step(0.02f);
  }
};

/// The centre of cell (r, c) of a section at the usual origin.
inline engine::Vector2 CellCentre(int r, int c) { return {-2.5f + static_cast<float>(c), -14.0f - static_cast<float>(r)}; }

}  // namespace generation_test
