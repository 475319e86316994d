#include "content/autoplay/SteeringChoice.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Corvane::Autoplay {
namespace {

/// The overlap of [min0, max0] and [min1, max1] (0 when apart).
float Overlap(float min0, float max0, float min1, float max1) {
  return std::max(0.0f, std::min(max0, max1) - std::max(min0, min1));
}

/// What it costs to be in cell, row rows below the drill's body.
float CellCost(const DrillView& drill, const LaneCell& cell, int row) {
  const float heatFactor = 1.0f + 2.0f * std::clamp(drill.heatFraction, 0.0f, 1.0f);
  const float seconds = 1.0f / kRiseSpeed;
  float cost = 0.0f;
  if (cell.mine) cost += kMineCost * (1.0f + static_cast<float>(kRows - row) / static_cast<float>(kRows));
  cost += std::max(0.0f, cell.groundHeat - drill.shield) * seconds * heatFactor;
  cost += cell.zoneHeat * seconds * heatFactor;
  cost -= static_cast<float>(cell.income) * kMineralWorth;
  return cost;
}

/// Whether the drill can move sideways into cell (ground stops it; a mine is
/// left to its cost).
bool Enterable(const LaneCell& cell) { return !cell.ground; }

}  // namespace

int ColumnOf(float x) {
  const int column = static_cast<int>(std::floor(x - kFirstColumnX + 0.5f));
  return std::clamp(column, 0, kColumns - 1);
}

LaneGrid MapLanes(const DrillView& drill, std::span<const Sighting> sightings) {
  LaneGrid grid{};
  for (const Sighting& sighting : sightings) {
    for (int row = 0; row <= kRows; ++row) {
      const float top = row == 0 ? drill.hullTop : drill.bitBottom - static_cast<float>(row - 1);
      const float bottom = row == 0 ? drill.bitBottom : top - 1.0f;
      // A mine counts from the first touch, and a little before: the drill
      // must not be beside it even at the edge of its band.
      const bool mine = sighting.kind == SightingKind::Mine;
      const float margin = mine ? kMineMargin : 0.0f;
      const float vertical = Overlap(sighting.min.y - margin, sighting.max.y + margin, bottom, top);
      if (vertical <= (mine ? 0.0f : kMinOverlap)) continue;
      for (int column = 0; column < kColumns; ++column) {
        const float centre = ColumnX(column);
        if (Overlap(sighting.min.x, sighting.max.x, centre - 0.5f, centre + 0.5f) <= kMinOverlap) continue;
        LaneCell& cell = grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
        switch (sighting.kind) {
          case SightingKind::Mine:
            cell.mine = true;
            break;
          case SightingKind::Ground:
            cell.ground = true;
            cell.groundHeat = std::max(cell.groundHeat, sighting.heatPerSecond);
            break;
          case SightingKind::Mineral:
            cell.income += sighting.income;
            break;
          case SightingKind::HeatZone:
            cell.zoneHeat = std::max(cell.zoneHeat, sighting.heatPerSecond);
            break;
          case SightingKind::SlowZone:
            break;
        }
      }
    }
  }
  return grid;
}

int ChooseColumn(const DrillView& drill, std::span<const Sighting> sightings, float* planCost) {
  const LaneGrid grid = MapLanes(drill, sightings);
  // best[c]: the cheapest cost from row `row` to the last, being in column c at row.
  std::array<float, kColumns> best{};
  for (int column = 0; column < kColumns; ++column) {
    best[static_cast<std::size_t>(column)] = CellCost(drill, grid[kRows][static_cast<std::size_t>(column)], kRows);
  }
  constexpr float kUnreachable = std::numeric_limits<float>::infinity();
  // Moving from column c at row r - 1 to c' at row r needs the cell (r - 1, c')
  // beside the drill to be enterable.
  const auto stepCost = [&](int row, int from, int to, const std::array<float, kColumns>& below) {
    if (to < 0 || to >= kColumns) return kUnreachable;
    const float rest = below[static_cast<std::size_t>(to)];
    if (to == from) return rest;
    const LaneCell& beside = grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(to)];
    if (!Enterable(beside)) return kUnreachable;
    // Passing beside a mine is as deadly as meeting it; a mineral or a zone
    // only brushed on the way is not counted on.
    return rest + kTravelCost + (beside.mine ? CellCost(drill, LaneCell{.mine = true}, row) : 0.0f);
  };
  for (int row = kRows - 1; row >= 1; --row) {
    std::array<float, kColumns> here{};
    for (int column = 0; column < kColumns; ++column) {
      float next = kUnreachable;
      for (int to = column - 1; to <= column + 1; ++to) next = std::min(next, stepCost(row, column, to, best));
      here[static_cast<std::size_t>(column)] =
          CellCost(drill, grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)], row) + next;
    }
    best = here;
  }
  // Row 0 is where the drill is: its first step.
  const int from = ColumnOf(drill.x);
  int choice = from;
  float cheapest = stepCost(0, from, from, best);
  for (int to : {from - 1, from + 1}) {
    const float cost = stepCost(0, from, to, best);
    if (cost < cheapest) {
      cheapest = cost;
      choice = to;
    }
  }
  if (planCost != nullptr) *planCost = cheapest;
  return choice;
}

float StickTowards(float x, float speedPerFrame, int column, float steerSpeed) {
  const float offset = ColumnX(column) - (x + speedPerFrame * kLeadFrames);
  if (std::abs(offset) <= kCentreTolerance || steerSpeed <= 0.0f) return 0.0f;
  const float deflection = std::clamp(offset * kApproachRate / steerSpeed, -1.0f, 1.0f);
  if (std::abs(deflection) < kCreep) return offset > 0.0f ? kCreep : -kCreep;
  return deflection;
}

}  // namespace Corvane::Autoplay
