// Rewarded adverts: every outcome of a video and what it claims, for the bounty
// and for the offline income; presses that race one another; late answers of an
// abandoned video; answers that come before Load has returned its id; the time
// limit of a video that never opens; the double-bounty button's guard.
#include "AdvertTestSupport.h"

#include "engine/object/ReferenceCheck.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "src/services/DoubleBountyButton.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <tuple>

using namespace Corvane;
using advert_testing::AdvertSceneTest;
using advert_testing::EventCounter;
using advert_testing::Note;
using advert_testing::ScriptedAdvertClient;
using Monetization::AdShowResult;

namespace {

constexpr const char* kIgnored = "A rewarded advert is already in progress; the request is ignored";

/// One way a requested video can go.
struct Outcome {
  const char* name;
  bool loads;
  std::vector<Note> afterShow;  ///< delivered once the video is shown
  bool doubled;
  /// The error line: none, the one without text, or the time limit's (with text).
  enum class Line { None, Failed, TimedOut } line;
};

// Test names then say the outcome, not the bytes of the struct (which hold addresses).
void PrintTo(const Outcome& outcome, std::ostream* out) { *out << outcome.name; }

const Outcome kOutcomes[] = {
    {"WatchedToTheEnd", true, {Note::Opening, Note::Completed, Note::Closed}, true, Outcome::Line::None},
    {"WatchedThenFollowedTheAdvert",
     true,
     {Note::Opening, Note::Completed, Note::LeftApplication, Note::Closed},
     true,
     Outcome::Line::None},
    {"FollowedTheAdvertBeforeTheEnd", true, {Note::Opening, Note::LeftApplication, Note::Closed}, false,
     Outcome::Line::None},
    {"ClosedEarly", true, {Note::Opening, Note::Closed}, false, Outcome::Line::None},
    {"FailedToLoad", false, {}, false, Outcome::Line::Failed},
    {"NeverOpens", true, {}, false, Outcome::Line::TimedOut},
};

std::string ExpectedLine(Outcome::Line line, bool offlineIncome) {
  const std::string what = offlineIncome ? "offline income" : "mission bounty";
  switch (line) {
    case Outcome::Line::Failed:
      return "Failed to play rewarded ad when claiming " + what + "!";
    case Outcome::Line::TimedOut:
      return "Error when trying to play rewarded ad when claiming " + what +
             ": the advert did not open within 10 seconds";
    case Outcome::Line::None:
      break;
  }
  return {};
}

class AdvertOutcomeTest : public AdvertSceneTest, public ::testing::WithParamInterface<std::tuple<Outcome, bool>> {};

TEST_P(AdvertOutcomeTest, ClaimsTheAmountOnceDoubledOnlyWhenWatchedToTheEnd) {
  const auto& [outcome, offlineIncome] = GetParam();
  Install();
  Frame();  // the first video is asked for
  ASSERT_EQ(client.Loads(), 1);
  EXPECT_EQ(Result(), AdShowResult::Loading);
  client.loaded = outcome.loads;
  client.Deliver(1, {outcome.loads ? Note::Loaded : Note::FailedToLoad});
  EXPECT_EQ(Result(), outcome.loads ? AdShowResult::Loaded : AdShowResult::Error);
  Frame();

  engine->prefs().SetInt("Currency", 4242);  // written, not saved yet
  engine->time().timeScale = 0.0f;           // the end screen may pause the game: the limit is real time
  Press(offlineIncome);
  EXPECT_EQ(engine::PreferenceStore(prefsFile).GetInt("Currency"), 4242) << "the store is saved before the show";

  if (outcome.loads) {
    EXPECT_EQ(client.Shows(), 1);
    EXPECT_TRUE(InProgress());
    EXPECT_EQ(bountyClaims->Count() + incomeClaims->Count(), 0);
    client.Deliver(1, outcome.afterShow);
    if (outcome.line == Outcome::Line::TimedOut) {
      Frames(19, 0.5f);
      EXPECT_EQ(bountyClaims->Count() + incomeClaims->Count(), 0) << "still within the limit";
      Frame(0.5f);
    } else {
      Frame();
    }
  } else {
    EXPECT_EQ(client.Shows(), 0) << "a failed load is claimed at once, nothing shown";
  }

  const int expectedBounty = !offlineIncome && outcome.doubled ? 2 * kBounty : kBounty;
  const int expectedIncome = offlineIncome && outcome.doubled ? 2 * kOfflineIncome : kOfflineIncome;
  EXPECT_EQ(ads.missionBounty->Value(), expectedBounty);
  EXPECT_EQ(ads.offlineIncome->Value(), expectedIncome);
  EXPECT_EQ(bountyClaims->Count(), offlineIncome ? 0 : 1);
  EXPECT_EQ(incomeClaims->Count(), offlineIncome ? 1 : 0);
  const std::string line = ExpectedLine(outcome.line, offlineIncome);
  EXPECT_EQ(Errors(), line.empty() ? std::vector<std::string>{} : std::vector<std::string>{line});
  // Handled: a fresh request is loading, and the flag is down.
  EXPECT_EQ(client.Loads(), 2);
  EXPECT_EQ(Result(), AdShowResult::Loading);
  EXPECT_FALSE(InProgress());
  EXPECT_FALSE(Manager().RequestInProgress());
  // Nothing more happens on later frames.
  Frames(30, 0.5f);
  EXPECT_EQ(bountyClaims->Count() + incomeClaims->Count(), 1);
  EXPECT_EQ(client.Loads(), 2);
}

INSTANTIATE_TEST_SUITE_P(EveryOutcome, AdvertOutcomeTest,
                         ::testing::Combine(::testing::ValuesIn(kOutcomes), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<Outcome, bool>>& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "_OfflineIncome" : "_Bounty");
                         });

int IgnoredLines(const engine::LogCapture& log) {
  const auto lines = log.Texts(engine::LogLevel::Info);
  return static_cast<int>(std::count(lines.begin(), lines.end(), kIgnored));
}

TEST_F(AdvertSceneTest, PressesWhileAVideoIsPendingOrShowingAreIgnored) {
  Install();
  Frame();
  client.loaded = true;
  client.Deliver(1, {Note::Loaded});
  Frame();
  for (int i = 0; i < 5; ++i) Press(false);
  Press(true);  // the other double button too
  EXPECT_EQ(client.Shows(), 1);
  EXPECT_EQ(IgnoredLines(log), 5);
  for (int frame = 0; frame < 5; ++frame) {
    Frame();
    Press(frame % 2 == 0);
  }
  client.Deliver(1, {Note::Opening, Note::Completed, Note::Closed});
  Frame();
  EXPECT_EQ(bountyClaims->Count(), 1);
  EXPECT_EQ(incomeClaims->Count(), 0);
  EXPECT_EQ(ads.missionBounty->Value(), 2 * kBounty) << "doubled once";
  EXPECT_EQ(ads.offlineIncome->Value(), kOfflineIncome);
  EXPECT_EQ(client.Shows(), 1);
  EXPECT_EQ(IgnoredLines(log), 10);
}

TEST_F(AdvertSceneTest, PressesInTheFrameOfAnAnswerAtOnceMakeOneClaim) {
  // The last load failed, so the first press is claimed inside ShowAd; the others
  // in that frame must not start requests of their own.
  Install();
  Frame();
  client.Deliver(1, {Note::FailedToLoad});
  Frame();
  for (int i = 0; i < 5; ++i) Press(false);
  EXPECT_EQ(bountyClaims->Count(), 1);
  EXPECT_EQ(IgnoredLines(log), 4);
  Frames(60, 0.5f);  // longer than the open limit: nothing is pending
  EXPECT_EQ(bountyClaims->Count(), 1);
  EXPECT_EQ(incomeClaims->Count(), 0);
  EXPECT_EQ(ads.missionBounty->Value(), kBounty);
}

TEST_F(AdvertSceneTest, LateAnswersOfAnAbandonedVideoAreIgnored) {
  Install();
  Frame();
  client.loaded = true;
  client.Deliver(1, {Note::Loaded});
  Press(false);
  Frames(21, 0.5f);  // it never opens: given up, claimed undoubled, request 2 asked for
  ASSERT_EQ(bountyClaims->Count(), 1);
  ASSERT_EQ(client.Loads(), 2);

  client.Deliver(1, {Note::Opening, Note::Completed, Note::Closed});
  EXPECT_EQ(Result(), AdShowResult::Loading) << "request 1's answers do not touch request 2";
  client.loaded = true;
  client.Deliver(2, {Note::Loaded});
  Frame();
  Press(false);
  ASSERT_EQ(client.Shows(), 2);
  client.Deliver(1, {Note::Completed});  // late again, while request 2 shows
  client.Deliver(2, {Note::Opening, Note::Closed});
  Frame();
  EXPECT_EQ(bountyClaims->Count(), 2);
  EXPECT_EQ(ads.missionBounty->Value(), kBounty) << "request 2 was closed early: nothing doubled";
}

TEST_F(AdvertSceneTest, AnswersThatComeWhileLoadIsReturningAreSortedByRequest) {
  struct Case {
    const char* name;
    bool oldRequest;  // the answer names the request before the one being loaded
    Note note;
    AdShowResult expected;
  };
  const Case cases[] = {
      {"loaded at once", false, Note::Loaded, AdShowResult::Loaded},
      {"failed at once", false, Note::FailedToLoad, AdShowResult::Error},
      {"an older request's failure", true, Note::FailedToLoad, AdShowResult::Loading},
      {"an older request's completion", true, Note::Completed, AdShowResult::Loading},
  };
  Install();
  Frame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    client.insideLoad = [c](ScriptedAdvertClient& self, engine::AdRequestId id) {
      self.DeliverNow(c.oldRequest ? id - 1 : id, c.note);
    };
    Manager().RequestANewVideo();
    EXPECT_EQ(Result(), c.expected);
  }
}

TEST_F(AdvertSceneTest, AVideoOnScreenIsWaitedForWithoutALimit) {
  Install();
  Frame();
  client.loaded = true;
  client.Deliver(1, {Note::Loaded});
  Press(true);
  client.Deliver(1, {Note::Opening});
  Frames(60, 0.5f);  // thirty seconds of a long video
  EXPECT_EQ(incomeClaims->Count(), 0);
  EXPECT_TRUE(InProgress());
  client.Deliver(1, {Note::Completed, Note::Closed});
  Frame();
  EXPECT_EQ(incomeClaims->Count(), 1);
  EXPECT_EQ(ads.offlineIncome->Value(), 2 * kOfflineIncome);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(AdvertSceneTest, AVideoThatLoadsInTheFrameOfTheLimitIsNeverShown) {
  Install();
  Frame();  // the first video is asked for, and is slow to come
  Press(false);
  Frames(19, 0.5f);
  EXPECT_EQ(bountyClaims->Count(), 0) << "still within the limit";
  client.loaded = true;
  client.Deliver(1, {Note::Loaded});  // lands just before the frame that reaches the limit
  Frame(0.5f);
  EXPECT_EQ(client.Shows(), 0) << "given up: the video must not appear after its claim";
  EXPECT_EQ(bountyClaims->Count(), 1);
  EXPECT_EQ(ads.missionBounty->Value(), kBounty);
  EXPECT_EQ(Errors(), std::vector<std::string>{ExpectedLine(Outcome::Line::TimedOut, false)});
  Frames(4);
  EXPECT_EQ(client.Shows(), 0);
}

TEST_F(AdvertSceneTest, WithoutAnAdvertClientEveryRequestIsClaimedAtOnceUndoubled) {
  engine::log::SetConsoleEnabled(false);
  Install(nullptr);
  Frame();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "RewardedAdManager: there is no advert client"));
  log.Clear();
  Press(false);
  EXPECT_EQ(bountyClaims->Count(), 1);
  EXPECT_EQ(ads.missionBounty->Value(), kBounty);
  EXPECT_EQ(Errors(), std::vector<std::string>{"Failed to play rewarded ad when claiming mission bounty!"});
  EXPECT_FALSE(InProgress());
  engine::log::SetConsoleEnabled(true);
}

TEST_F(AdvertSceneTest, TheInstalledSceneHasEveryReference) {
  Install();
  std::array<engine::GameObject*, 2> roots{ads.adManager, ads.overlayCanvas};
  EXPECT_TRUE(engine::ValidateTrees(roots).empty());
  EXPECT_EQ(ads.overlayCanvas->GetComponent<engine::Canvas>()->SortOrder(), 1000);
  // The names scripts and the review scene use; the panel is hidden until a video shows.
  engine::GameObject* root = ads.overlayCanvas->FindChild("LocalAdvertOverlay");
  ASSERT_NE(root, nullptr);
  engine::GameObject* panel = root->FindChild("AdvertOverlay");
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_NE(panel->FindChild("AdvertCloseButton"), nullptr);
  EXPECT_NE(panel->FindChild("AdvertVisitButton"), nullptr);
}

// -- The double-bounty button --------------------------------------------------------

TEST_F(AdvertSceneTest, TheDoubleBountyButtonAsksOnlyWhileItCanBeSeenAndPressed) {
  struct Case {
    const char* name;
    bool interactable;
    bool canvasShown;
    bool raises;
  };
  const Case cases[] = {
      {"shown and interactable", true, true, true},
      {"not interactable", false, true, false},
      {"its canvas hidden", true, false, false},
  };
  Install();
  Frame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject& canvasObject = engine->world().CreateObject("EndScreen");
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    engine::GameObject& object = engine->world().CreateObject("DoubleBountyButton", &canvasObject);
    object.SetActive(false);
    object.AddComponent<engine::Image>();
    auto& button = object.AddComponent<engine::Button>();
    auto& doubler = object.AddComponent<Monetization::DoubleBountyButton>();
    doubler.onDoubleBountyButtonPressed = ads.onDoubleBountyButtonPressed;
    object.SetActive(true);
    EventCounter presses(*engine, ads.onDoubleBountyButtonPressed);
    button.SetInteractable(c.interactable);
    canvas.SetEnabled(c.canvasShown);
    button.Click();
    doubler.OnButtonPressed();  // a bound response is held to the same guard
    EXPECT_EQ(presses.Count(), c.raises ? 2 : 0);
    engine->world().Destroy(&canvasObject);
    Frames(30, 0.5f);  // whatever was asked for is settled
  }
}

TEST_F(AdvertSceneTest, ADoubleBountyButtonWithoutAButtonIsRefused) {
  Install();
  engine::GameObject& object = engine->world().CreateObject("DoubleBountyButton");
  object.SetActive(false);
  object.AddComponent<Monetization::DoubleBountyButton>();
  std::array<engine::GameObject*, 1> roots{&object};
  const auto faults = engine::ValidateTrees(roots);
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_EQ(faults[0].field, "onDoubleBountyButtonPressed");
  EXPECT_EQ(faults[1].field, "button");
}

}  // namespace
