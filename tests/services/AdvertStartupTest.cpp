// The advert network's start-up: consent off before anything asks for an advert,
// the client initialised and then the start-up event raised, in the first frame;
// no app id in the log; the event raised even without a client.
#include "AdvertTestSupport.h"

#include <algorithm>

using namespace Corvane;
using advert_testing::AdvertSceneTest;
using advert_testing::EventCounter;

namespace {

// Runs the installed advert scene frame by frame and judges start-up from two records: the
// scripted client's journal, whose line order is the order of calls, and the captured log. IndexOf
// gives a journal line's position, or -1 when it is absent, so positions may be compared only once
// they are known not to be negative. A counter has to be attached after the install and before the
// first frame, because the event is raised within that frame.
std::ptrdiff_t IndexOf(const std::vector<std::string>& journal, const std::string& line) {
  const auto found = std::find(journal.begin(), journal.end(), line);
  return found == journal.end() ? -1 : found - journal.begin();
}

TEST_F(AdvertSceneTest, ConsentIsOffBeforeTheClientStartsAndTheEventFollowsTheInitialisation) {
  Install();
  EventCounter initialised(*engine, ads.onGoogleMobileAdsInitialized);
  // Stays -1 if Initialize is never called, so the later check for 0 proves both that the hook ran
  // and that nothing had been raised by then.
  int raisedBeforeInitialize = -1;
  client.onInitialize = [&] { raisedBeforeInitialize = initialised.Count(); };
  Frame();
  const std::vector<std::string> journal = client.Journal();
  const auto consent = IndexOf(journal, "consent off");
  const auto initialise = IndexOf(journal, "Initialize(test-app-7731)");
  const auto load = IndexOf(journal, "Load(test-unit)");
  // A missing line would be -1, below every real position, and would let the order checks pass.
  ASSERT_GE(consent, 0);
  ASSERT_GE(initialise, 0);
  ASSERT_GE(load, 0);
  EXPECT_LT(consent, initialise);
  EXPECT_LT(consent, load) << "personalised adverts are off before the first video is asked for";
  EXPECT_EQ(raisedBeforeInitialize, 0);
  EXPECT_EQ(initialised.Count(), 1) << "raised in the same frame, after the initialisation, without waiting";
  // The scripted client starts with consent on, so false here can only come from a call.
  EXPECT_FALSE(client.PartnerPersonalizedAds());

  Frames(120);  // both act once
  EXPECT_EQ(initialised.Count(), 1);
  const std::vector<std::string> later = client.Journal();
  EXPECT_EQ(std::count(later.begin(), later.end(), "consent off"), 1);
  EXPECT_EQ(std::count(later.begin(), later.end(), "Initialize(test-app-7731)"), 1);
  EXPECT_FALSE(client.PartnerPersonalizedAds());
}

TEST_F(AdvertSceneTest, TheLogSaysWhetherAnAppIdIsSetNeverWhichOne) {
  Install();
  Frame();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Advert client initialised (app id: set)"));
  for (const engine::LogLine& line : log.Lines()) {
    EXPECT_EQ(line.text.find("test-app-7731"), std::string::npos) << line.text;
  }
}

TEST_F(AdvertSceneTest, AnEmptyAppIdIsLoggedAsNotSet) {
  // The fixture's Install always fills in an app id, so this test builds its own setup.
  Corvane::AdManagerSetup setup;
  setup.settings.advertAppId.clear();
  setup.client = &client;
  ads = InstallAdManagerScene(*engine, setup);
  Frame();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Advert client initialised (app id: not set)"));
}

TEST_F(AdvertSceneTest, WithoutAClientTheStartUpStillGoesOn) {
  // Restored at the end; the checks between are EXPECT, as a failed ASSERT would return early and
  // leave the console off.
  engine::log::SetConsoleEnabled(false);
  Install(nullptr);
  EventCounter initialised(*engine, ads.onGoogleMobileAdsInitialized);
  Frame();
  EXPECT_EQ(initialised.Count(), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GoogleMobileAdsInitializer: there is no advert client"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UnityAdPersonalizationDisabler: there is no advert client"));
  engine::log::SetConsoleEnabled(true);
}

}  // namespace
