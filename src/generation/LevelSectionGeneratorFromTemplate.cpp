/*
 * Places pairs of templates in a loop timed by a marker object. GenerateSections places both
 * templates and sets the marker back, and Update calls it again once the marker has risen far
 * enough. The marker is the only state carried from one pair to the next, so without it no further
 * pair is placed until Enable runs again.
 */
#include "src/generation/LevelSectionGeneratorFromTemplate.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/World.h"
#include "src/generation/GroundTemplateGroup.h"
#include "src/generation/ObjectMoveController.h"

namespace Corvane {

void LevelSectionGeneratorFromTemplate::Enable() {
  // Without this a repeated Enable would leave the earlier marker in the world with nothing here
  // pointing to it.
  if (engine::GameObject* old = lowestRowMarker.Get()) world().Destroy(old);
  engine::GameObject& marker = world().CreateObject("LowestRowMarker");
  marker.AddComponent<Temp::ObjectMoveController>();
  // Must be set before GenerateSections, which finds the marker through this field to give it its
  // starting position.
  lowestRowMarker = &marker;
  GenerateSections();
  SetEnabled(true);
}

void LevelSectionGeneratorFromTemplate::Disable() {
  if (engine::GameObject* marker = lowestRowMarker.Get()) world().Destroy(marker);
  lowestRowMarker = {};
  SetEnabled(false);
}

void LevelSectionGeneratorFromTemplate::Update() {
  engine::GameObject* marker = lowestRowMarker.Get();
  if (marker == nullptr || marker->IsBeingDestroyed()) return;
  if (marker->transform().Position().y >= SectionFullyVisibleY) GenerateSections();
}

void LevelSectionGeneratorFromTemplate::GenerateSections() {
  engine::Random& random = engine().random();
  // The upper bound is exclusive. Both offsets are drawn before either template, so reordering
  // these calls changes the layout a given random sequence produces.
  const int leftOffset = random.Range(0, 4);
  const int rightOffset = random.Range(0, 4);
  PlaceTemplate(LeftSectionTopLeftPosition, leftOffset);
  PlaceTemplate(RightSectionTopLeftPosition, rightOffset);
  if (engine::GameObject* marker = lowestRowMarker.Get()) {
    // Offsets 1 and 3 put the marker at y = -18 - 3 = -21, so it has 5 units to rise before the
    // next pair.
    const engine::Vector2 position =
        LowestRowPosition + engine::Vector2{0.0f, -static_cast<float>(std::max(leftOffset, rightOffset))};
    marker->transform().SetPosition(engine::Vector3(position));
  }
}

void LevelSectionGeneratorFromTemplate::PlaceTemplate(engine::Vector2 firstCell, int verticalOffset) {
  // Only this template is skipped: the caller still moves the marker, so the message comes back
  // with each pair while the group is missing.
  if (groundTemplateGroup == nullptr) {
    engine::log::Error("LevelSectionGeneratorFromTemplate on \"{0}\" has no template group", gameObject().Name());
    return;
  }
  engine::Random& random = engine().random();
  const GroundTemplate* chosen = groundTemplateGroup->GetRandom(random);
  if (chosen == nullptr) {
    engine::log::Error("Ground template group \"{0}\" has no templates", groundTemplateGroup->Name());
    return;
  }
  const std::vector<GroundTemplateCell>& cells = chosen->GetCells();
  for (int row = 0; row < NumberOfRows; ++row) {
    for (int column = 0; column < NumberOfColumns; ++column) {
      const auto index = static_cast<std::size_t>(NumberOfColumns * row + column);
      // Cells beyond the end of a short template count as Empty.
      const GroundTemplateCell cell = index < cells.size() ? cells[index] : GroundTemplateCell::Empty;
      const engine::Template* prefab = nullptr;
      switch (cell) {
        case GroundTemplateCell::Empty:
          // Inside the switch, continue goes on to the next column, past the prefab check below.
          continue;
        case GroundTemplateCell::Ground:
          prefab = &groundBlockPrefab;
          break;
        case GroundTemplateCell::Trap:
          prefab = &trapPrefab;
          break;
        case GroundTemplateCell::Mineral: {
          const int pick = random.Range(0, static_cast<int>(mineralPrefabs.size()));
          // With no mineral templates prefab stays null, and the cell is logged and skipped below.
          if (!mineralPrefabs.empty()) prefab = &mineralPrefabs[static_cast<std::size_t>(pick)];
          break;
        }
      }
      if (prefab == nullptr || !*prefab) {
        engine::log::Error("LevelSectionGeneratorFromTemplate on \"{0}\" has no object template for cell {1}",
                           gameObject().Name(), static_cast<int>(cell));
        continue;
      }
      engine::log::Info("Row: {0}. Column: {1}. Vertical offset: {2}", row, column, verticalOffset);
      // On the right side, row 2, column 1 and offset 3 give (0.5 + 1, -15 + 5) = (1.5, -10).
      const engine::Vector3 position{firstCell.x + static_cast<float>(column),
                                     firstCell.y + static_cast<float>(row + verticalOffset), 0.0f};
      world().Instantiate(*prefab, position, 0.0f);
    }
  }
}

}  // namespace Corvane
