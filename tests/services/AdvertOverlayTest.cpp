// The local stand-in's video end to end, headless: the real LocalAdvertClient
// (its notifications from its worker thread), the overlay it presents through,
// scripted keys through engine::Input and presses of the overlay's buttons. The
// game's time scale is 0 meanwhile, as on a paused end screen.
#include "AdvertTestSupport.h"

#include "content/boot/GameBoot.h"
#include "content/scenes/AdvertScenes.h"

#include "engine/input/Input.h"
#include "engine/services/LocalAdvertClient.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "src/core/TimeScaleOwner.h"
#include "src/services/LocalAdvertOverlay.h"

#include <chrono>
#include <thread>

using namespace Corvane;
using advert_testing::EventCounter;
using Monetization::AdShowResult;

namespace {

// The load delay is zero, but the answer still comes from the client's worker thread, so tests
// wait for Loaded instead of expecting it at once. The three-second countdown is what the frame
// counts below are worked out from.
engine::ServicesConfig::Advert QuickAdverts() {
  engine::ServicesConfig::Advert config;
  config.loadDelaySeconds = 0.0;
  config.countdownSeconds = 3.0;
  return config;
}

/// Runs short frames until done() (the client's worker answers in real time).
bool RunUntil(engine::Engine& engine, const std::function<bool()>& done) {
  // At most 2000 rounds, each sleeping for at least 1 ms, so a missing answer fails after two
  // seconds or more instead of hanging. The steps are tiny so that waiting adds at most about 2 s
  // of engine time, and usually far less.
  for (int i = 0; i < 2000; ++i) {
    if (done()) return true;
    engine.Step(0.001f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Asked once more, because the last step may have brought the answer.
  return done();
}

class AdvertOverlayTest : public ::testing::Test {
 protected:
  std::unique_ptr<engine::LocalAdvertClient> client;
  std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
  // Needs engine to be built first, hence the member order. The reference stays bound to that
  // first engine, so a test that replaces engine must not use Key() afterwards.
  engine::Input& input = engine->AddService<engine::Input>(*engine);
  engine::LogCapture log;
  AdManager ads;
  std::unique_ptr<EventCounter> claims;

  ~AdvertOverlayTest() override {
    engine.reset();  // the scene goes before the client it presents for
  }

  // Builds the client before the scene, which receives only a raw pointer to it; the fixture keeps
  // ownership. The bounty starts at 350, so 700 means doubled and 350 means claimed without the
  // reward. With the time scale at 0, a countdown that still moves cannot be running on scaled
  // time.
  void Install(engine::ServicesConfig::Advert config = QuickAdverts()) {
    client = std::make_unique<engine::LocalAdvertClient>(config);
    AdManagerSetup setup;
    setup.client = client.get();
    ads = InstallAdManagerScene(*engine, setup);
    ads.missionBounty->SetValue(350);
    claims = std::make_unique<EventCounter>(*engine, ads.onBountyClaimed);
    engine->time().timeScale = 0.0f;
  }

  void Frame(float dt = 1.0f / 60.0f) { engine->Step(dt); }
  bool FramesUntil(const std::function<bool()>& done) { return RunUntil(*engine, done); }
  /// The current request's result (Loading before the first frame).
  AdShowResult Result() {
    // There is no state until the manager has run a frame. Reading that as Loading keeps a wait
    // for any other result from ending too early.
    const auto state = ads.rewardedAdManager->CurrentState();
    return state != nullptr ? state->AdShowResult() : AdShowResult::Loading;
  }
  LocalAdvertOverlay& Overlay() { return *ads.overlay; }
  engine::GameObject& Panel() { return *Overlay().panel.Get(); }
  // Holds the key for one frame and releases it in the next, so a later press of the same key is a
  // new one. Each call therefore advances the engine by two frames.
  void Key(engine::Key key) {
    input.InjectKey(key, true);
    Frame();
    input.InjectKey(key, false);
    Frame();
  }
};

enum class Answer { WatchToTheEnd, EscapeKey, CloseButton, VisitButton, VisitKey };

struct AnswerCase {
  // Also becomes the test's name suffix, so it must be unique and made only of characters
  // GoogleTest accepts there.
  const char* name;
  Answer answer;
  int bounty;
};
// GoogleTest finds this by argument lookup and prints the case's name in failures instead of its
// raw bytes.
void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }

class OverlayAnswerTest : public AdvertOverlayTest, public ::testing::WithParamInterface<AnswerCase> {};

// Each answer must close the overlay and raise exactly one claim; only the amount differs. An
// early exit still claims the plain 350, while the full video gives 700.
TEST_P(OverlayAnswerTest, OnlyAVideoWatchedToTheEndDoublesTheBounty) {
  const AnswerCase& c = GetParam();
  Install();
  EXPECT_EQ(Overlay().Client(), client.get());
  ASSERT_TRUE(FramesUntil([&] { return Result() == AdShowResult::Loaded; }));
  EXPECT_FALSE(Panel().ActiveSelf());

  // The overlay shows within this call, before any frame is stepped. Playing is reported later
  // through the worker, so that needs a wait.
  ads.onDoubleBountyButtonPressed->Raise();
  ASSERT_TRUE(Overlay().Showing());
  EXPECT_TRUE(Panel().ActiveInHierarchy());
  EXPECT_EQ(Overlay().countdown.Get()->Text(), "3");
  ASSERT_TRUE(FramesUntil([&] { return Result() == AdShowResult::Playing; }));

  switch (c.answer) {
    case Answer::WatchToTheEnd:
      // Five frames of 0.25 s leave 1.75 s of 3, which the label shows as 2. Seven more make 12 ×
      // 0.25 = 3.0 s, and since 0.25 is exact in binary the sum does not fall short of the end.
      engine->Run(5, 0.25f);
      EXPECT_TRUE(Overlay().Showing()) << "1.25 s of 3";
      EXPECT_EQ(Overlay().countdown.Get()->Text(), "2");
      engine->Run(7, 0.25f);
      break;
    case Answer::EscapeKey:
      Key(engine::Key::Escape);
      break;
    case Answer::VisitKey:
      Key(engine::Key::Return);
      break;
    case Answer::CloseButton:
      EXPECT_TRUE(Overlay().closeButton.Get()->Click());
      break;
    case Answer::VisitButton:
      EXPECT_TRUE(Overlay().visitButton.Get()->Click());
      break;
  }
  // Checked before any further waiting: the overlay hides with the answer itself, while the claim
  // may take more frames to arrive.
  EXPECT_FALSE(Overlay().Showing());
  EXPECT_FALSE(Panel().ActiveSelf());
  ASSERT_TRUE(FramesUntil([&] { return claims->Count() == 1; }));
  EXPECT_EQ(ads.missionBounty->Value(), c.bounty);
  EXPECT_FALSE(client->Showing());
  EXPECT_FALSE(ads.isAdvertInProgress->Value());
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

INSTANTIATE_TEST_SUITE_P(EveryAnswer, OverlayAnswerTest,
                         ::testing::Values(AnswerCase{"WatchToTheEnd", Answer::WatchToTheEnd, 700},
                                           AnswerCase{"EscapeKey", Answer::EscapeKey, 350},
                                           AnswerCase{"CloseButton", Answer::CloseButton, 350},
                                           AnswerCase{"VisitButton", Answer::VisitButton, 350},
                                           AnswerCase{"VisitKey", Answer::VisitKey, 350}),
                         [](const ::testing::TestParamInfo<AnswerCase>& info) { return info.param.name; });

// Tries every way of ending the video while nothing is shown. The result must stay Loaded, which
// proves that the waiting advert was not used up.
TEST_F(AdvertOverlayTest, AHiddenOverlayAnswersNothing) {
  Install();
  ASSERT_TRUE(FramesUntil([&] { return Result() == AdShowResult::Loaded; }));
  EXPECT_FALSE(Overlay().closeButton.Get()->Click());
  EXPECT_FALSE(Overlay().visitButton.Get()->Click());
  Key(engine::Key::Escape);
  Key(engine::Key::Return);
  Overlay().CloseEarly();
  EXPECT_EQ(Result(), AdShowResult::Loaded);
  // The video still plays in full afterwards.
  ads.onDoubleBountyButtonPressed->Raise();
  ASSERT_TRUE(Overlay().Showing());
  // 13 × 0.25 = 3.25 s, one frame more than the countdown needs.
  engine->Run(13, 0.25f);
  ASSERT_TRUE(FramesUntil([&] { return claims->Count() == 1; }));
  EXPECT_EQ(ads.missionBounty->Value(), 700);
}

// The fixture's zero time scale does not stop the video, as the other tests show; a PauseOverlay
// hold must. The difference lies in who stopped the time, not in the scale itself.
TEST_F(AdvertOverlayTest, TheVideoStandsStillWhileTheGameIsPaused) {
  Install();
  ASSERT_TRUE(FramesUntil([&] { return Result() == AdShowResult::Loaded; }));
  ads.onDoubleBountyButtonPressed->Raise();
  ASSERT_TRUE(FramesUntil([&] { return Result() == AdShowResult::Playing; }));
  // Read only once the video is playing, since the frames spent waiting could otherwise change it
  // before the hold.
  const double left = Overlay().SecondsLeft();

  TimeScaleOwner& time = TimeScaleOwner::Of(*engine);
  time.Hold(TimeScaleOwner::Request::PauseOverlay);
  engine->Run(20, 0.25f);  // five seconds, longer than the video
  // Uses the overlay's own key settings, so the check follows them if they change. These presses
  // step four more frames, which must not count down either.
  for (const engine::Key key : {Overlay().closeKey, Overlay().visitKey}) Key(key);
  EXPECT_TRUE(Overlay().Showing()) << "neither the countdown nor the keys answered it";
  EXPECT_DOUBLE_EQ(Overlay().SecondsLeft(), left);

  time.Release(TimeScaleOwner::Request::PauseOverlay);
  engine->Run(5, 0.25f);
  EXPECT_LT(Overlay().SecondsLeft(), left) << "resumed, it counts down again";
  // With the five frames before, 13 × 0.25 = 3.25 s have passed since the release, enough for
  // whatever was left of the 3 s.
  engine->Run(8, 0.25f);  // to its end
  ASSERT_TRUE(FramesUntil([&] { return claims->Count() == 1; }));
  EXPECT_EQ(ads.missionBounty->Value(), 700) << "watched to the end after the pause";
}

// Covers the two failures in which no video is seen: the claim must still come, with the bounty
// left at 350 and one error logged.
TEST_F(AdvertOverlayTest, TheStandInsOutcomesReachTheClaim) {
  struct Case {
    const char* name;
    bool loads;
    bool opens;
    const char* error;
  };
  const Case cases[] = {
      {"fails to load", false, true, "Failed to play rewarded ad when claiming mission bounty!"},
      {"never opens", true, false,
       "Error when trying to play rewarded ad when claiming mission bounty: the advert did not open within 2 seconds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The old engine and its scene go here, before Install() replaces the client they point to.
    // Swapping the two steps would leave that scene with a dangling client.
    engine = std::make_unique<engine::Engine>();
    // The errors are compared as a whole list below, so one left from the previous case would fail
    // this one.
    log.Clear();
    engine::ServicesConfig::Advert config = QuickAdverts();
    config.loads = c.loads;
    config.opens = c.opens;
    config.openTimeoutSeconds = 2.0;
    Install(config);
    // Waits for anything but Loading, because the cases part here: the first fails, while the
    // second loads and fails only on opening.
    ASSERT_TRUE(FramesUntil([&] { return Result() != AdShowResult::Loading; }));
    EXPECT_EQ(ads.rewardedAdManager->OpenTimeoutSeconds(), 2.0) << "the stand-in's limit";
    ads.onDoubleBountyButtonPressed->Raise();
    EXPECT_FALSE(Overlay().Showing());
    // 5 × 0.5 = 2.5 s, past the 2 s open limit. The time scale is still 0, so the limit must run
    // on unscaled time too.
    engine->Run(5, 0.5f);
    EXPECT_EQ(claims->Count(), 1);
    EXPECT_EQ(ads.missionBounty->Value(), 350);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>{c.error});
  }
}

TEST(AdvertReviewSceneTest, DoublesByHandAndPicksTheNextOutcome) {
  // Declared before the engine so that it is destroyed after it; the scene holds only a raw
  // pointer to the client.
  auto client = std::make_unique<engine::LocalAdvertClient>(QuickAdverts());
  engine::Engine engine;
  std::string error;
  ASSERT_TRUE(Content::BootHeadless(engine, &error)) << error;
  AdManagerSetup setup;
  setup.client = client.get();
  Content::RegisterAdvertReviewScene(engine, setup);
  ASSERT_TRUE(engine.scenes().LoadScene(Content::kAdvertReviewSceneName));
  engine::World& world = engine.world();
  auto& input = engine.GetService<engine::Input>();
  auto* manager = world.Find("AdManager")->GetComponent<Monetization::RewardedAdManager>();
  auto* bounty = engine.assets().Find<Data::IntVariable>("missionBounty");
  auto* income = engine.assets().Find<Data::IntVariable>("offlineIncome");
  const auto label = [&world](const char* name) { return world.Find(name)->GetComponent<engine::Label>()->Text(); };
  const auto result = [manager] {
    const auto state = manager->CurrentState();
    return state != nullptr ? state->AdShowResult() : AdShowResult::Loading;
  };
  const auto framesUntil = [&engine](const std::function<bool()>& done) { return RunUntil(engine, done); };
  ASSERT_TRUE(framesUntil([&] { return result() == AdShowResult::Loaded; }));
  EXPECT_EQ(bounty->Value(), 350);

  ASSERT_TRUE(world.Find("DoubleBountyButton")->GetComponent<engine::Button>()->Click());
  // The other button's state is checked after a frame, which gives the scene a chance to update
  // it.
  engine.Step(1.0f / 60.0f);
  EXPECT_FALSE(world.Find("DoubleOfflineIncomeButton")->GetComponent<engine::Button>()->Interactable())
      << "the other button waits for the advert";
  engine.Run(13, 0.25f);  // watched to the end
  ASSERT_TRUE(framesUntil([&] { return bounty->Value() == 700; }));
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(label("Claims"), "Claims: bounty 1, offline income 0");

  // The key changes the client's configuration for the following request. The Error awaited below
  // then arrives without any button having been pressed.
  input.InjectKey(engine::Key::Alpha2, true);  // the next advert fails to load
  engine.Step(1.0f / 60.0f);
  input.InjectKey(engine::Key::Alpha2, false);
  EXPECT_FALSE(client->Config().loads);
  ASSERT_TRUE(framesUntil([&] { return result() == AdShowResult::Error; }));
  // A failed advert does not block the claim: the label counts it, and the bounty's own count
  // stays at 1.
  ASSERT_TRUE(world.Find("DoubleOfflineIncomeButton")->GetComponent<engine::Button>()->Click());
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(income->Value(), 120);
  EXPECT_EQ(label("Claims"), "Claims: bounty 1, offline income 1");
  // Searches within the label, so text around the message does not matter.
  EXPECT_NE(label("LastLogLine").find("Failed to play rewarded ad when claiming offline income!"), std::string::npos);
}

}  // namespace
