#include "src/generation/LevelSection.h"

#include "engine/object/GameObject.h"

#include <cstddef>

namespace Corvane {
namespace {

// Cell storage of destroyed sections, waiting for the next ones. Two sections are
// in play at a time, so a few buffers cover the stream.
constexpr std::size_t kKeptCellLists = 4;

std::vector<std::vector<LevelSectionCell>>& KeptCellLists() {
  static std::vector<std::vector<LevelSectionCell>> kept = [] {
    std::vector<std::vector<LevelSectionCell>> lists;
    lists.reserve(kKeptCellLists);
    return lists;
  }();
  return kept;
}

}  // namespace

LevelSection::~LevelSection() {
  std::vector<std::vector<LevelSectionCell>>& kept = KeptCellLists();
  if (cells_.capacity() == 0 || kept.size() >= kKeptCellLists) return;
  cells_.clear();
  kept.emplace_back().swap(cells_);
}

std::vector<LevelSectionCell> LevelSection::TakeCellStorage() {
  std::vector<LevelSectionCell> cells;
  std::vector<std::vector<LevelSectionCell>>& kept = KeptCellLists();
  if (!kept.empty()) {
    cells.swap(kept.back());
    kept.pop_back();
  }
  return cells;
}

float LevelSection::YCoordinate() const {
  if (const engine::GameObject* marker = lowestRowMarker.Get()) return marker->transform().Position().y;
  return transform().Position().y;
}

bool LevelSection::IsVisible() const { return gameObject().ChildCount() > 1; }

}  // namespace Corvane
