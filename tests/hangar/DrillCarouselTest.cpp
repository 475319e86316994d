// The hangar carousel: the first frame's layout, the wrap in both directions, a
// swipe ignored while a drill still slides, the arrival event once, the swipe
// test's length threshold and direction, and the name and lock labels.
#include "HangarTestSupport.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "src/hangar/DrillLockedIndicator.h"
#include "src/hangar/DrillNameUpdater.h"
#include "src/hangar/DrillSelector.h"
#include "src/hangar/HangarDrillMover.h"
#include "src/hangar/HangarSwipeDetector.h"

using namespace Corvane;
using hangar_testing::EventCounter;
using hangar_testing::HangarTest;

namespace {

class CarouselTest : public HangarTest {
 protected:
  void SetUp() override {
    // 540 x 960 pixels over 6 x 10.67 units: the screen centre (270, 480) is the world's origin.
    engine::GameObject& camera = engine->world().CreateObject("Main Camera");
    camera.SetTag("MainSceneCamera");
    camera.transform().SetPosition({0.0f, 0.0f, -10.0f});
    camera.AddComponent<engine::Camera>().orthographicSize = 5.333333f;
    Install(roster);
  }

  /// The drills' authored unlocked flags; a fixture may set more drills before SetUp.
  std::vector<bool> roster = {true, false, false};

  float X(int drill) const { return hangar.drills[static_cast<std::size_t>(drill)]->transform().Position().x; }
  int Selected() const {
    for (std::size_t i = 0; i < hangar.drills.size(); ++i) {
      if (hangar.selectedDrill->Drill() == hangar.drills[i]) return static_cast<int>(i);
    }
    return -1;
  }
  void Settle() {
    for (int frame = 0; frame < 60; ++frame) Frame();
  }
};

TEST_F(CarouselTest, TheFirstFrameShowsTheFirstDrillWithItsNeighboursOffScreen) {
  EventCounter arrived(*engine, hangar.onDrillReachedHangarCenter);
  Store().SetInt("SelectedDrillIndex", 2);  // not used to restore the selection
  Frame();
  EXPECT_EQ(Selected(), 0);
  EXPECT_EQ(Store().GetInt("SelectedDrillIndex", -1), 0);
  EXPECT_EQ(arrived.Count(), 1);
  EXPECT_FLOAT_EQ(X(0), 0.0f);
  EXPECT_FLOAT_EQ(X(1), 6.0f);
  EXPECT_FLOAT_EQ(X(2), -6.0f);
}

TEST_F(CarouselTest, SwipesWrapBothWaysAndTheDrillsSlideFromTheRightSide) {
  Frame();
  struct Step {
    int direction;
    int selected;
    float incomingFrom;  // where the new drill enters
    float outgoingTo;    // where the old one leaves to
  };
  const Step steps[] = {
      {-1, 2, -6.0f, 6.0f},  // previous of the first: the last, from the left
      {+1, 0, 6.0f, -6.0f},  // next of the last: the first, from the right
      {+1, 1, 6.0f, -6.0f},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.selected);
    const int old = Selected();
    hangar.selector->OnPlayerSwipedInHangar(step.direction);
    EXPECT_EQ(Selected(), step.selected);  // at once, while the drill slides in
    EXPECT_EQ(Store().GetInt("SelectedDrillIndex", -1), step.selected);
    EXPECT_FLOAT_EQ(X(step.selected), step.incomingFrom);
    Settle();
    EXPECT_FLOAT_EQ(X(step.selected), 0.0f);
    EXPECT_FLOAT_EQ(X(old), step.outgoingTo);
    EXPECT_FALSE(HangarDrillMover::IsSliding(hangar.drills[static_cast<std::size_t>(step.selected)]->gameObject()));
  }
}

class FourDrillCarouselTest : public CarouselTest {
 protected:
  FourDrillCarouselTest() { roster = {true, false, false, true}; }

  /// The drills at the centre (every one but the selected should be off-screen).
  std::vector<int> AtCentre() const {
    std::vector<int> centred;
    for (int i = 0; i < static_cast<int>(hangar.drills.size()); ++i) {
      if (std::abs(X(i)) < 6.0f) centred.push_back(i);
    }
    return centred;
  }
};

// Beyond three drills, the ones that are no neighbour of the first wait off-screen
// (not behind the first drill at the centre), and the swipes pass every drill and
// wrap both ways.
TEST_F(FourDrillCarouselTest, EveryDrillButTheSelectedIsOffScreenAndTheSwipesReachEachAndWrap) {
  Frame();
  EXPECT_EQ(AtCentre(), std::vector<int>{0});
  EXPECT_FLOAT_EQ(X(1), 6.0f);
  EXPECT_FLOAT_EQ(X(3), -6.0f);
  const std::pair<int, int> steps[] = {{+1, 1}, {+1, 2}, {+1, 3}, {+1, 0}, {-1, 3}, {-1, 2}};
  for (const auto& [direction, selected] : steps) {
    SCOPED_TRACE(selected);
    hangar.selector->OnPlayerSwipedInHangar(direction);
    Settle();
    EXPECT_EQ(Selected(), selected);
    EXPECT_EQ(AtCentre(), std::vector<int>{selected});
  }
}

TEST_F(CarouselTest, ASwipeWhileTheDrillsSlideChangesNothingAndTheArrivalIsAnnouncedOnce) {
  Frame();
  EventCounter arrived(*engine, hangar.onDrillReachedHangarCenter);
  EventCounter changed(*engine, hangar.onSelectedDrillChanged);
  hangar.onPlayerSwipedRightInHangar->Raise();
  ASSERT_EQ(Selected(), 1);
  Frame();
  hangar.onPlayerSwipedRightInHangar->Raise();
  hangar.onPlayerSwipedLeftInHangar->Raise();
  EXPECT_EQ(Selected(), 1);
  EXPECT_EQ(Store().GetInt("SelectedDrillIndex", -1), 1);
  EXPECT_EQ(changed.Count(), 1);
  EXPECT_EQ(arrived.Count(), 0);
  Settle();
  EXPECT_EQ(arrived.Count(), 1);
  // Once both have arrived the next swipe is taken.
  hangar.onPlayerSwipedRightInHangar->Raise();
  EXPECT_EQ(Selected(), 2);
}

TEST_F(CarouselTest, ADragCountsFromItsMinimumLengthOverADrillAndFollowsTheFinger) {
  Frame();
  EventCounter right(*engine, hangar.onPlayerSwipedRightInHangar);
  EventCounter left(*engine, hangar.onPlayerSwipedLeftInHangar);
  HangarSwipeDetector& detector = *hangar.swipeDetector;
  const float min = detector.minSwipeLength;
  struct Case {
    engine::Vector2 press;
    float dx;
    int rights;
    int lefts;
  };
  const Case cases[] = {
      {{270.0f, 480.0f}, -min, 1, 0},         // right to left, exactly the minimum
      {{270.0f, 480.0f}, min - 1.0f, 0, 0},   // one pixel short
      {{270.0f, 480.0f}, min, 0, 1},          // left to right
      {{30.0f, 480.0f}, 300.0f, 0, 0},        // not begun on a drill
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dx);
    const int rightsBefore = right.Count();
    const int leftsBefore = left.Count();
    engine::DragEvent drag;
    drag.pressPosition = c.press;
    drag.position = {c.press.x + c.dx, c.press.y + 200.0f};  // the vertical movement does not matter
    detector.OnEndDrag(drag);
    EXPECT_EQ(right.Count() - rightsBefore, c.rights);
    EXPECT_EQ(left.Count() - leftsBefore, c.lefts);
    Settle();
  }
  detector.Disable();
  engine::DragEvent drag;
  drag.pressPosition = {270.0f, 480.0f};
  drag.position = {0.0f, 480.0f};
  detector.OnEndDrag(drag);
  EXPECT_EQ(right.Count(), 1);
}

TEST_F(CarouselTest, TheLabelsFollowTheSelectionAndItsLockState) {
  engine::GameObject& labels = engine->world().CreateObject("Labels");
  labels.SetActive(false);
  engine::GameObject& nameObject = engine->world().CreateObject("Name", &labels);
  auto& nameLabel = nameObject.AddComponent<engine::Label>();
  auto& names = nameObject.AddComponent<DrillNameUpdater>();
  names.selectedDrill = hangar.selectedDrill;
  engine::GameObject& lockedObject = engine->world().CreateObject("Locked", &labels);
  auto& lockedLabel = lockedObject.AddComponent<engine::Label>();
  auto& locked = lockedObject.AddComponent<DrillLockedIndicator>();
  locked.selectedDrill = hangar.selectedDrill;
  auto& listener = labels.AddComponent<Events::GameEventListener>();
  engine::Response refresh;
  refresh.Add(names, CORVANE_OP(DrillNameUpdater, OnSelectedDrillChanged));
  refresh.Add(locked, CORVANE_OP(DrillLockedIndicator, OnSelectedDrillChanged));
  Bind(listener, hangar.onSelectedDrillChanged, std::move(refresh));
  labels.SetActive(true);

  Frame();
  EXPECT_EQ(nameLabel.Text(), "Prospector");
  EXPECT_FALSE(lockedLabel.Enabled());
  hangar.onPlayerSwipedLeftInHangar->Raise();
  EXPECT_EQ(nameLabel.Text(), "Lancer");
  EXPECT_TRUE(lockedLabel.Enabled());
  hangar.currentCurrency->SetValue(5000);
  hangar.onUnlockButtonPressed->Raise();
  hangar.onSelectedDrillChanged->Raise();
  EXPECT_FALSE(lockedLabel.Enabled());
}

}  // namespace
