// The mission cycle's own steps on the real hangar: the launch move's time and
// its single arrival, a second launch after a full cycle, a press while the
// drill is still on its way, the claim announced before the save, the return's
// single jump one frame after the last request, and the unset pieces that are
// one error line instead of a crash.
#include "hangar/HangarTestSupport.h"

#include "engine/object/Transform.h"
#include "src/flow/MissionCycleInstaller.h"
#include "src/flow/MissionEndDrillPositionReset.h"
#include "src/flow/MissionEndManager.h"
#include "src/flow/MissionStartDrillMover.h"
#include "src/flow/ReachedStartPositionEvent.h"
#include "src/hangar/DrillToggle.h"
#include "src/hangar/HangarDrillMover.h"

#include "engine/prefs/FileOps.h"

#include <algorithm>
#include <cmath>
#include <utility>

using namespace Corvane;
using hangar_testing::EventCounter;

namespace {

constexpr float kDt = 1.0f / 60.0f;

class MissionCycleTest : public hangar_testing::HangarTest {
 protected:
  MissionCycle cycle;
  std::unique_ptr<EventCounter> arrivals;
  std::unique_ptr<EventCounter> returns;

  void SetUp() override {
    Install();
    MissionCycleSetup setup;
    for (DrillData* drill : hangar.drills) setup.drills.push_back(&drill->gameObject());
    setup.missionStartPosition = {0.0f, -6.0f, 0.0f};
    cycle = InstallMissionCycle(*engine, setup);
    arrivals = std::make_unique<EventCounter>(*engine, cycle.onReachedStartPosition);
    returns = std::make_unique<EventCounter>(*engine, cycle.onDrillResetToHangar);
    Frame();
  }

  engine::GameObject& SelectedObject() { return hangar.selectedDrill->Drill()->gameObject(); }

  /// Frames until the arrival count rises (at most limit).
  int FramesToArrival(int limit = 600) {
    const int before = arrivals->Count();
    for (int frame = 1; frame <= limit; ++frame) {
      Frame();
      if (arrivals->Count() > before) return frame;
    }
    return -1;
  }
};

TEST_F(MissionCycleTest, TheLaunchTakesTheDistanceOverEightAndArrivesOnce) {
  engine::GameObject& drill = SelectedObject();
  const engine::Vector3 from = drill.transform().Position();
  const float distance = (cycle.startPositionTarget->transform().Position() - from).Magnitude();
  cycle.onLaunchButtonPressed->Raise();
  const int frames = FramesToArrival();
  ASSERT_GT(frames, 0);
  const float expected = distance / MissionStartDrillMover::MissionStartMoveSpeed;
  EXPECT_NEAR(frames * kDt, expected, 2 * kDt);
  const engine::Vector3 at = drill.transform().Position();
  EXPECT_FLOAT_EQ(at.x, 0.0f);
  EXPECT_FLOAT_EQ(at.y, -6.0f);
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(arrivals->Count(), 1);
  EXPECT_EQ(drill.GetComponent<HangarDrillMover>(), nullptr);
  EXPECT_EQ(drill.GetComponent<ReachedStartPositionEvent>(), nullptr);
}

TEST_F(MissionCycleTest, APressWhileTheDrillIsOnItsWayIsIgnored) {
  cycle.onLaunchButtonPressed->Raise();
  Frame();
  cycle.onLaunchButtonPressed->Raise();
  EXPECT_EQ(SelectedObject().GetComponents<HangarDrillMover>().size(), 1u);
  ASSERT_GT(FramesToArrival(), 0);
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(arrivals->Count(), 1);
}

TEST_F(MissionCycleTest, ASecondCycleLaunchesAndReturnsAgainWithNothingLeftOver) {
  engine::GameObject& drill = SelectedObject();
  const engine::Vector3 centre = hangar.hangarCenterTarget->transform().Position();
  for (int mission = 1; mission <= 2; ++mission) {
    SCOPED_TRACE(mission);
    cycle.onLaunchButtonPressed->Raise();
    hangar.drillToggle->DisableInactiveDrills();  // the hangar's answer to the launch
    ASSERT_GT(FramesToArrival(), 0);
    drill.transform().SetPosition({1.25f, -40.0f, 0.0f});  // wherever the mission left it
    cycle.onClaimBountyButtonPressed->Raise();
    cycle.onCameraFinishedCuttingToHangar->Raise();
    Frame();
    EXPECT_EQ(returns->Count(), mission);
    EXPECT_EQ(arrivals->Count(), mission);
    const engine::Vector3 at = drill.transform().Position();
    EXPECT_EQ(at.x, centre.x);
    EXPECT_EQ(at.y, centre.y);
    EXPECT_TRUE(drill.GetComponents<HangarDrillMover>().empty());
    EXPECT_TRUE(drill.GetComponents<ReachedStartPositionEvent>().empty());
    hangar.drillToggle->EnableInactiveDrills();  // the hangar's answer to the return
  }
}

TEST_F(MissionCycleTest, ASecondResetWhileTheFirstWaitsGivesOneReturnAFrameAfterIt) {
  engine::GameObject& drill = SelectedObject();
  hangar.drillToggle->DisableInactiveDrills();  // on a mission only the selected drill is active
  drill.transform().SetPosition({3.0f, -12.0f, 0.0f});
  cycle.onCameraFinishedCuttingToHangar->Raise();
  cycle.onCameraFinishedCuttingToHangar->Raise();
  EXPECT_EQ(returns->Count(), 0);
  EXPECT_EQ(drill.transform().Position().y, -12.0f);  // not before the next frame
  Frame();
  EXPECT_EQ(returns->Count(), 1);
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(returns->Count(), 1);
  EXPECT_EQ(drill.transform().Position().x, hangar.hangarCenterTarget->transform().Position().x);

  // A later request, once that return is done, is a return of its own.
  cycle.onCameraFinishedCuttingToHangar->Raise();
  Frame();
  EXPECT_EQ(returns->Count(), 2);
}

TEST_F(MissionCycleTest, TheClaimIsAnnouncedBeforeTheStoreIsSaved) {
  // A response to the claim that writes without saving: it must be in the save.
  engine::GameObject& object = engine->world().CreateObject("ClaimWriter");
  object.SetActive(false);
  auto& listener = object.AddComponent<Events::GameEventListener>();
  engine::Response response;
  response.Add(object, [this] { Store().SetInt("WrittenOnClaim", 7); }, "write");
  Bind(listener, cycle.onBountyClaimed, std::move(response));
  object.SetActive(true);
  hangar.missionBounty->SetValue(250);
  const int before = Currency();

  cycle.onClaimBountyButtonPressed->Raise();
  EXPECT_EQ(Currency(), before + 250);
  EXPECT_EQ(OnDisk().GetInt("WrittenOnClaim", -1), 7);
  EXPECT_EQ(OnDisk().GetInt("Currency", -1), before + 250);
}

// Counts the saves that reach the store file: renames of its temp file onto it.
class SaveCounter final : public engine::file_ops::Hook {
 public:
  explicit SaveCounter(const std::filesystem::path& file) : temp_(file.string() + ".tmp") {}
  int Before(engine::file_ops::Operation operation, const char* path) override {
    if (operation == engine::file_ops::Operation::Rename && path != nullptr && temp_ == path) ++saves;
    return 0;
  }
  int saves = 0;

 private:
  std::string temp_;
};

TEST_F(MissionCycleTest, AClaimInAStepIsSavedOnceAtItsEndWithTheLedgerLineAfter) {
  hangar.missionBounty->SetValue(250);
  const int before = Currency();
  bool claim = true;
  engine->AddFrameStartHook([&] {
    if (std::exchange(claim, false)) cycle.onClaimBountyButtonPressed->Raise();
  });
  SaveCounter counter(prefsFile);
  engine::file_ops::ScopedHook hook(counter);
  log.Clear();

  Frame();
  EXPECT_EQ(counter.saves, 1) << "the currency's save and the mission end's are one";
  EXPECT_EQ(OnDisk().GetInt("Currency", -1), before + 250);
  const auto lines = log.Texts(engine::LogLevel::Info);
  const auto saved = std::find(lines.begin(), lines.end(), fmt::format("Ledger: saved balance={0}", before + 250));
  EXPECT_NE(saved, lines.end());
  Frame();
  EXPECT_EQ(counter.saves, 1) << "a step that asks for nothing saves nothing";
}

TEST_F(MissionCycleTest, NoSelectedDrillIsOneErrorLineAndNoLaunch) {
  Select(-1);
  cycle.onLaunchButtonPressed->Raise();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no drill is selected"));
  for (DrillData* drill : hangar.drills) EXPECT_EQ(drill->gameObject().GetComponent<ReachedStartPositionEvent>(), nullptr);
}

TEST_F(MissionCycleTest, AStartTargetThatIsGoneIsOneErrorLineAndNoLaunch) {
  engine->world().Destroy(cycle.startPositionTarget);
  Frame();
  cycle.onLaunchButtonPressed->Raise();
  cycle.onLaunchButtonPressed->Raise();
  EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
  EXPECT_EQ(SelectedObject().GetComponent<HangarDrillMover>(), nullptr);
}

TEST(MissionEndDrillPositionResetAlone, WithoutAHangarCentreItIsOneErrorLineAndNoReturn) {
  engine::Engine engine;
  engine::LogCapture log;
  Events::GameEvent* returned = EventNamed(engine.assets(), "onDrillResetToHangar");
  EventCounter counter(engine, returned);
  engine::GameObject& drill = engine.world().CreateObject("Drill0");
  auto& reset = drill.AddComponent<MissionEndDrillPositionReset>();
  reset.onDrillResetToHangar = returned;
  reset.Reset();
  engine.Step(kDt);
  EXPECT_EQ(counter.Count(), 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "hangarCenterTarget"));

  // A centre made later is found at the next request.
  engine.world().CreateObject("HangarCenterTarget").SetTag("HangarCenterTarget");
  reset.Reset();
  engine.Step(kDt);
  EXPECT_EQ(counter.Count(), 1);
}

}  // namespace
