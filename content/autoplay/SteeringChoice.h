#pragma once
// SteeringChoice: the autopilot's choice of lane while the drill bores, from
// what lies ahead of it. A pure function of what it is given (no engine), so a
// hand-made level can be put to it.
//
// The level is six columns one unit wide, centred on x = -2.5 .. 2.5 (the
// drill's side bounds). The rock rises past the drill at kRiseSpeed, so the
// level below the drill is a timetable: row k (the band of height 1 from k to
// k + 1 units below the bit) reaches the bit after k / kRiseSpeed seconds; row
// "beside" is the band the drill's body (bit and hull) fills now. Each sighting
// (a level object with its world box) marks the cells it overlaps by more than
// kMinOverlap in both directions; a mine, grown by kMineMargin above and below,
// marks every row it touches at all: a turn takes the drill about a row, and
// its smoothing a little more, so a mine's lane is kept clear a row before the
// mine arrives and a row after it has passed (measured: a margin of 1 lets the
// drill bore about a fifth further than 0.2).
//
// The choice is a plan over that grid: one column per row, from the drill's
// column beside it down to the last row seen, the cheapest plan found by
// dynamic programming, and its first step taken. Between two rows the drill
// moves at most one column (a column of sideways travel takes about as long as
// a row takes to rise), and only into a cell it can enter: not ground (the hull
// stops flush against ground beside it); a mine in the cell it turns into
// costs as if met. The cost of a plan, in
// heat units (the bar is 100), sums over its cells:
//   - a mine: kMineCost x (1 + (kRows - row) / kRows): a plan through a mine
//     is the last resort, and when every plan meets one, the one that meets it
//     latest is taken (new rows may yet open a way);
//   - ground: (its heat per second - the shield, never below 0) x the seconds
//     the row takes to bore (1 / kRiseSpeed) x the heat factor; open ground
//     costs nothing (the drill cools there), so thinner and softer rock wins;
//   - a heat zone: its heat per second x 1 / kRiseSpeed x the heat factor;
//   - a mineral: minus its income x kMineralWorth;
//   - each sideways step: kTravelCost (stay when nothing is gained).
// The heat factor, 1 + 2 x heat fraction, makes rock and heat zones dearer the
// hotter the drill already is. Every number is a constant of this header.

#include "engine/math/Vector.h"

#include <array>
#include <span>

namespace Corvane::Autoplay {

/// What a level object is, to the autopilot.
enum class SightingKind { Ground, Mine, Mineral, HeatZone, SlowZone };

/// One level object seen ahead of the drill: its kind, its world box and, by
/// kind, the heat per second it gives (ground, heat zone) or its income (mineral).
struct Sighting {
  SightingKind kind = SightingKind::Ground;
  engine::Vector2 min;
  engine::Vector2 max;
  float heatPerSecond = 0.0f;
  int income = 0;
};

/// The drill as the choice needs it.
struct DrillView {
  /// The hull's centre x.
  float x = 0.0f;
  /// The world y of the bit's lower edge and of the hull's upper edge: the
  /// drill's body lies between them.
  float bitBottom = 0.0f;
  float hullTop = 1.5f;
  float shield = 0.0f;
  /// Heat / the bar's maximum, 0..1.
  float heatFraction = 0.0f;
};

inline constexpr int kColumns = 6;
/// Rows of the plan below the bit (the look-ahead, in units).
inline constexpr int kRows = 8;
inline constexpr float kFirstColumnX = -2.5f;
/// Units per second the level rises past the drill.
inline constexpr float kRiseSpeed = 3.0f;
/// A box must overlap a cell by more than this (units, each way) to mark it.
inline constexpr float kMinOverlap = 0.1f;
inline constexpr float kMineMargin = 1.0f;
inline constexpr float kMineCost = 10000.0f;
inline constexpr float kMineralWorth = 1.0f;
inline constexpr float kTravelCost = 1.0f;

/// What one cell of the grid holds.
struct LaneCell {
  bool mine = false;
  /// The hottest ground block's heat per second (0: open).
  float groundHeat = 0.0f;
  bool ground = false;
  float zoneHeat = 0.0f;
  int income = 0;
};

/// The grid: row 0 is the band beside the drill's body, row k + 1 the band k
/// to k + 1 units below the bit.
using LaneGrid = std::array<std::array<LaneCell, kColumns>, kRows + 1>;

/// The centre x of a column (0 .. kColumns - 1).
constexpr float ColumnX(int column) { return kFirstColumnX + static_cast<float>(column); }
/// The column whose band holds x (clamped into the level).
int ColumnOf(float x);

/// The sightings sorted into the grid.
LaneGrid MapLanes(const DrillView& drill, std::span<const Sighting> sightings);

/// The column to steer to now: the first step of the cheapest plan (above).
/// Ties keep the drill where it is. planCost, when given, gets that plan's cost
/// (above kMineCost: every plan meets a mine).
int ChooseColumn(const DrillView& drill, std::span<const Sighting> sightings, float* planCost = nullptr);

/// How near the column's centre the drill is held: the hull is 0.9 wide in a
/// column of 1, so a drill more than 0.05 off centre brushes its neighbours.
inline constexpr float kCentreTolerance = 0.01f;
/// The speed asked per unit off centre, per second.
inline constexpr float kApproachRate = 12.0f;
/// The on-screen joystick reads 0 below this deflection (FloatingJoystick's
/// default dead zone), and kCreep just above it.
inline constexpr float kStickDeadZone = 0.1f;
inline constexpr float kCreep = 0.12f;

/// Frames the drill's speed lags the stick by (the stick reads the thumb a
/// frame late, then the 0.04 s smoothing): the steering aims from where the
/// drill will be that many frames on.
inline constexpr float kLeadFrames = 3.0f;

/// The joystick's deflection (-1 .. 1) that brings the hull to column's centre
/// and holds it there. From the lead point p = x + speedPerFrame x kLeadFrames
/// (the speed as the drill is seen to move, units per frame), the speed asked
/// is kApproachRate x (centre - p), held to the drill's steer speed (units per
/// second at full deflection), as a share of that steer speed. Within
/// kCentreTolerance it is 0; a deflection the dead zone would swallow is raised
/// to kCreep, so the last hundredths are closed too.
float StickTowards(float x, float speedPerFrame, int column, float steerSpeed);

}  // namespace Corvane::Autoplay
