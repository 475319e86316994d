// The autopilot's lane choice on hand-drawn levels: it turns aside from mines
// and from hot rock, fetches minerals it can reach, never turns into a mine
// beside the hull or pushes into ground, and when every lane meets a mine it
// takes the one that meets it latest. Then the joystick deflection that holds
// the drill in its column.
#include "content/autoplay/SteeringChoice.h"

#include <gtest/gtest.h>

#include <ostream>

#include <initializer_list>
#include <string_view>
#include <vector>

namespace Corvane::Autoplay {
namespace {

constexpr float kRock = 12.0f;

/// A drill with its bit's lower edge at y = 0 and its hull reaching y = 1.5.
DrillView DrillIn(int column, float shield = 0.0f) {
  DrillView drill;
  drill.x = ColumnX(column);
  drill.bitBottom = 0.0f;
  drill.hullTop = 1.5f;
  drill.shield = shield;
  return drill;
}

/// A level drawn as rows of six cells: the first row lies beside the drill's
/// body, each next one a unit further below its bit. '#' rock (12 heat per
/// second), 'M' a mine, '$' a mineral worth 40, 'h' a heat zone of 15.
std::vector<Sighting> Level(std::initializer_list<std::string_view> rows) {
  std::vector<Sighting> sightings;
  int row = 0;
  for (std::string_view cells : rows) {
    const float top = row == 0 ? 1.25f : 1.0f - static_cast<float>(row);
    for (int column = 0; column < static_cast<int>(cells.size()); ++column) {
      Sighting sighting;
      sighting.min = {ColumnX(column) - 0.5f, top - 1.0f};
      sighting.max = {ColumnX(column) + 0.5f, top};
      switch (cells[static_cast<std::size_t>(column)]) {
        case '#':
          sighting.heatPerSecond = kRock;
          break;
        case 'M':
          sighting.kind = SightingKind::Mine;
          break;
        case '$':
          sighting.kind = SightingKind::Mineral;
          sighting.income = 40;
          break;
        case 'h':
          sighting.kind = SightingKind::HeatZone;
          sighting.heatPerSecond = 15.0f;
          break;
        default:
          continue;
      }
      sightings.push_back(sighting);
    }
    ++row;
  }
  return sightings;
}

struct ChoiceCase {
  const char* name;
  int from;
  std::vector<Sighting> level;
  int expected;
  float shield = 0.0f;
};
void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }

class ColumnChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(ColumnChoice, PicksTheCheapestReachableLane) {
  const ChoiceCase& c = GetParam();
  EXPECT_EQ(ChooseColumn(DrillIn(c.from, c.shield), c.level), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    HandDrawnLevels, ColumnChoice,
    testing::Values(
        ChoiceCase{"open ground: nothing to gain by turning", 2, Level({"......", "......", "......"}), 2},
        ChoiceCase{"a mine ahead, rock on the left: turn right", 2,
                   Level({".#....", ".#....", ".#M...", ".#....", ".#...."}), 3},
        ChoiceCase{"a mineral in the open lane beside is fetched", 2, Level({"......", "...$..", "......"}), 3},
        ChoiceCase{"a column of hot rock is left for the open one beside", 2,
                   Level({"......", ".##...", ".##...", ".##...", ".##..."}), 3},
        ChoiceCase{"rock the shield covers is bored straight through", 2,
                   Level({"......", "..#...", "..#...", "..#...", "..#..."}), 2, kRock},
        ChoiceCase{"a heat zone ahead is steered round", 2, Level({"......", "..h...", "..h...", "..h..."}), 1},
        ChoiceCase{"no turn into a mine beside the hull, even for a mineral", 2,
                   Level({"...M..", "...$..", "......"}), 2},
        ChoiceCase{"ground beside the hull stops a turn towards a mineral", 2, Level({"...#..", "...$..", "......"}),
                   2},
        ChoiceCase{"a mine ahead at the wall: the way out is the open side", 0,
                   Level({"......", "M.....", "M.....", "......"}), 1}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return "Case" + std::to_string(info.index); });

TEST(ColumnChoice, WhenEveryLaneMeetsAMineTheLatestIsTaken) {
  // Rock walls the two left lanes in; the drill's lane has a mine two rows
  // down, and six rows down both lanes have one.
  const std::vector<Sighting> level =
      Level({"..#...", "..#...", "M.#...", "..#...", "..#...", "..#...", "MM#...", "..#...", "..#..."});
  float planCost = 0.0f;
  EXPECT_EQ(ChooseColumn(DrillIn(0), level, &planCost), 1);
  EXPECT_GT(planCost, kMineCost);

  // With a way round the mines the plan is safe.
  const std::vector<Sighting> open = Level({"......", "......", "M.....", "......", "......", "......", ".M...."});
  ChooseColumn(DrillIn(0), open, &planCost);
  EXPECT_LT(planCost, kMineCost);
}

TEST(LaneMap, MarksWhatABoxCoversAndAMineBeforeItTouches) {
  const DrillView drill = DrillIn(2);
  std::vector<Sighting> sightings(3);
  // Rock straddling columns 3 and 4, a block barely grazing row 1 from row 2,
  // and a mine filling row 3 (its margin of a unit reaches rows 2 and 4).
  sightings[0].min = {0.4f, -1.0f};
  sightings[0].max = {1.6f, 0.0f};
  sightings[0].heatPerSecond = 6.0f;
  sightings[1].min = {-2.0f, -2.95f};
  sightings[1].max = {-1.0f, -0.95f};
  sightings[1].heatPerSecond = 21.0f;
  sightings[2].kind = SightingKind::Mine;
  sightings[2].min = {-3.0f, -3.0f};
  sightings[2].max = {-2.0f, -2.0f};
  const LaneGrid grid = MapLanes(drill, sightings);

  EXPECT_TRUE(grid[1][3].ground);
  EXPECT_TRUE(grid[1][4].ground);
  EXPECT_FLOAT_EQ(grid[1][4].groundHeat, 6.0f);
  EXPECT_FALSE(grid[1][2].ground);
  EXPECT_FALSE(grid[1][1].ground) << "a graze of 0.05 units does not fill a cell";
  EXPECT_TRUE(grid[2][1].ground);
  EXPECT_FALSE(grid[1][0].mine);
  EXPECT_TRUE(grid[2][0].mine) << "the mine grown by its margin reaches row 2";
  EXPECT_TRUE(grid[3][0].mine);
  EXPECT_TRUE(grid[4][0].mine) << "and stays marked a row after it";
  EXPECT_FALSE(grid[5][0].mine);
}

TEST(LaneMap, ColumnsClampToTheLevel) {
  EXPECT_EQ(ColumnOf(-3.0f), 0);
  EXPECT_EQ(ColumnOf(-2.5f), 0);
  EXPECT_EQ(ColumnOf(0.49f), 3);
  EXPECT_EQ(ColumnOf(-0.01f), 2);
  EXPECT_EQ(ColumnOf(3.2f), 5);
}

struct StickCase {
  const char* name;
  float x;
  float speedPerFrame;
  int column;
  float expected;
};
void PrintTo(const StickCase& c, std::ostream* out) { *out << c.name; }

class Stick : public testing::TestWithParam<StickCase> {};

TEST_P(Stick, HoldsTheDrillOnTheColumnCentre) {
  const StickCase& c = GetParam();
  EXPECT_NEAR(StickTowards(c.x, c.speedPerFrame, c.column, 4.0f), c.expected, 1e-4f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Deflections, Stick,
    testing::Values(StickCase{"at rest on the centre", 0.5f, 0.0f, 3, 0.0f},
                    StickCase{"far to the left: full right", -1.5f, 0.0f, 3, 1.0f},
                    StickCase{"far to the right: full left", 2.5f, 0.0f, 0, -1.0f},
                    StickCase{"a quarter off: in proportion", 0.25f, 0.0f, 3, 0.75f},
                    StickCase{"a few hundredths off: above the dead zone", 0.47f, 0.0f, 3, kCreep},
                    StickCase{"on the centre but sliding right: brake", 0.5f, 0.05f, 3, -0.45f},
                    StickCase{"short of the centre, arriving: let it coast", 0.35f, 0.05f, 3, 0.0f}),
    [](const testing::TestParamInfo<StickCase>& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace Corvane::Autoplay
