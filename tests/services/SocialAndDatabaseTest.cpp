// The social platform's start-up and its hide-game callback (the time scale,
// changed only on the main thread), the cloud record, the settings file, and a
// missing client: one error line, that service skipped, the scene still built.
#include "engine/object/World.h"
#include "engine/asset/AssetRegistry.h"
#include "src/core/GameEvent.h"
#include "src/flow/PauseController.h"
#include "src/flow/PauseOverlayInstaller.h"
#include "src/services/FacebookInitializer.h"
#include "src/services/FirebaseAnalyticsEventLogger.h"
#include "src/services/FirebaseDatabaseManager.h"
#include "src/services/OnlineServicesInstaller.h"
#include "src/services/ServiceSettingsLoader.h"
#include "tests/services/ThreadedFakeClients.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace Corvane;
using Corvane::Testing::ServicesRig;

namespace {

// Seconds of game time handed to Step when a test runs single frames by hand instead of through
// Settle.
constexpr float kFrame = 1.0f / 60.0f;

// Each row gets a fresh rig, so its call journal starts empty. A failed initialisation must stop
// before ActivateApp and is reported at Info level, which is why the Error list is expected empty
// in all three rows.
TEST(SocialAndDatabaseTest, TheSocialStartUpActivatesOnceInitialised) {
  struct Case {
    const char* name;
    bool alreadyInitialized;
    bool initFails;
    std::vector<std::string> calls;
    std::vector<std::string> info;
  };
  const std::vector<Case> cases{
      {"already initialised", true, false, {"ActivateApp"}, {}},
      {"initialised now", false, false, {"Initialize", "ActivateApp"}, {}},
      {"initialisation failed", false, true, {"Initialize"}, {"Failed to Initialize the Facebook SDK"}},
  };
  for (const Case& c : cases) {
    ServicesRig rig;
    // The fake is scripted before the scene is installed, so the start-up meets these answers
    // whenever it asks during installation or Settle.
    rig.social->initialized = c.alreadyInitialized;
    rig.social->initFails = c.initFails;
    InstallFacebookServicesScene(rig.engine, {});
    rig.Settle();
    // Whole vectors are compared, so a repeated, missing or reordered call fails as well as a
    // wrong one.
    EXPECT_EQ(rig.calls, c.calls) << c.name;
    EXPECT_EQ(rig.Texts(engine::LogLevel::Info), c.info) << c.name;
    EXPECT_TRUE(rig.Texts(engine::LogLevel::Error).empty()) << c.name;
  }
}

TEST(SocialAndDatabaseTest, TheHideGameCallbackFromAnotherThreadChangesTheTimeScaleOnTheMainThread) {
  ServicesRig rig;
  InstallFacebookServicesScene(rig.engine, {});
  rig.Settle();
  // A fatal assertion, because the threads below call this callback and an exception leaving a
  // std::thread function ends the whole test program.
  ASSERT_TRUE(rig.social->hideGame);
  rig.engine.time().timeScale = 0.5f;
  // Starting from 0.5, hiding gives 0, showing gives 0.5 back, and hiding again gives 0. The last
  // step shows that a restore leaves the callback ready for another round.
  for (const auto& [shown, expected] : {std::pair{false, 0.0f}, std::pair{true, 0.5f}, std::pair{false, 0.0f}}) {
    const float before = rig.engine.time().timeScale;
    // The init-capture gives the lambda its own copy of shown; C++17 does not let a lambda capture
    // a structured binding directly.
    std::thread platform([&rig, shown = shown] { rig.social->hideGame(shown); });
    // Joining first means the callback has finished, so the next check would catch a direct write
    // to the time scale, and reading it here cannot race with that thread.
    platform.join();
    EXPECT_EQ(rig.engine.time().timeScale, before) << "changed on the platform's thread";
    rig.engine.Step(kFrame);
    EXPECT_EQ(rig.engine.time().timeScale, expected) << shown << ": shown again, the game's own scale is back";
  }
}

// Two independent parties can hold the time at zero, and the game's own scale may return only when
// both have let go. In the first row PlatformShows still expects 0 because the player's pause
// holds; Resume then gives 0.5. The last row shows the game without ever covering it, so a surplus
// release must neither change the scale nor upset the balance.
TEST(SocialAndDatabaseTest, ThePlatformScreenAndThePauseOverlayStopTheTimeTogether) {
  // Each line: who stops the game and who lets go, in order; the time scale after each.
  enum class Act { PlatformCovers, PlatformShows, PlayerPauses, PlayerResumes };
  struct Case {
    const char* name;
    // The acts in order, each with the time scale expected after the one frame that follows it.
    std::vector<std::pair<Act, float>> steps;
  };
  const std::vector<Case> cases{
      {"the platform's screen closes while the player has paused",
       {{Act::PlayerPauses, 0.0f}, {Act::PlatformCovers, 0.0f}, {Act::PlatformShows, 0.0f},
        {Act::PlayerResumes, 0.5f}}},
      {"the player resumes while the platform's screen covers the game",
       {{Act::PlatformCovers, 0.0f}, {Act::PlayerPauses, 0.0f}, {Act::PlayerResumes, 0.0f},
        {Act::PlatformShows, 0.5f}}},
      {"the platform shows the game twice", {{Act::PlatformShows, 0.5f}, {Act::PlatformShows, 0.5f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ServicesRig rig;
    InstallFacebookServicesScene(rig.engine, {});
    const PauseOverlay pause = InstallPauseOverlay(rig.engine, {});
    rig.Settle();
    ASSERT_TRUE(rig.social->hideGame);
    // Set after Settle and different from the 1.0 an untouched engine has, so code that restored a
    // fixed 1.0 would fail.
    rig.engine.time().timeScale = 0.5f;  // the game's own scale, a slowed moment
    for (const auto& [act, expected] : c.steps) {
      switch (act) {
        case Act::PlatformCovers:
        // Both platform acts share this body; shown is true for PlatformShows and false for
        // PlatformCovers.
        case Act::PlatformShows: {
          std::thread platform([&rig, shown = act == Act::PlatformShows] { rig.social->hideGame(shown); });
          platform.join();
          break;
        }
        case Act::PlayerPauses:
          pause.controller->Pause();
          break;
        case Act::PlayerResumes:
          pause.controller->Resume();
          break;
      }
      // A callback from the platform's thread takes effect only in a frame, so every act is
      // followed by one before the scale is read.
      rig.engine.Step(kFrame);
      EXPECT_EQ(rig.engine.time().timeScale, expected) << static_cast<int>(act);
    }
  }
}

// The fake still holds the callback after the component that registered it is destroyed, so a late
// call must not reach into that object. The scale is never set here: 1.0 is the engine's starting
// value, and an obeyed hide would have left 0.
TEST(SocialAndDatabaseTest, AHideGameCallbackAfterTheInitialiserIsGoneChangesNothing) {
  ServicesRig rig;
  auto scene = InstallFacebookServicesScene(rig.engine, {});
  rig.Settle();
  rig.engine.world().Destroy(scene.object);
  rig.engine.Step(kFrame);
  std::thread platform([&rig] { rig.social->hideGame(false); });
  platform.join();
  rig.engine.Step(kFrame);
  EXPECT_EQ(rig.engine.time().timeScale, 1.0f);
}

TEST(SocialAndDatabaseTest, TheCloudRecordIsADrawFrom0To14AtUsersTestData) {
  ServicesRig rig;
  constexpr int kDraws = 600;
  // Each component writes one value, so 600 objects give 600 draws. If the draws are even and
  // independent, a given value of the 15 stays away with probability (14/15)^600, about 1e-18, so
  // the check for all 15 does not fail by chance.
  for (int i = 0; i < kDraws; ++i) rig.engine.world().CreateObject("Database").AddComponent<FirebaseDatabaseManager>();
  rig.Settle();
  // Fatal, because an empty list would make the set below empty and dereferencing its begin()
  // undefined.
  ASSERT_EQ(rig.database->values.size(), static_cast<std::size_t>(kDraws));
  EXPECT_EQ(rig.database->path, (std::vector<std::string>{"users", "testData"}));
  const std::set<int> seen(rig.database->values.begin(), rig.database->values.end());
  // std::set is sorted, so begin() is the smallest draw and rbegin() the largest; both ends of the
  // range are included.
  EXPECT_EQ(*seen.begin(), 0);
  EXPECT_EQ(*seen.rbegin(), 14);
  EXPECT_EQ(seen.size(), 15u) << "every value of the range comes up";
  EXPECT_TRUE(rig.log.Lines().empty()) << "a successful write logs nothing";
}

TEST(SocialAndDatabaseTest, AFailedWriteIsOneErrorLine) {
  ServicesRig rig;
  rig.database->ok = false;
  rig.engine.world().CreateObject("Database").AddComponent<FirebaseDatabaseManager>();
  rig.Settle();
  EXPECT_EQ(rig.Texts(engine::LogLevel::Error), std::vector<std::string>{"The cloud database write failed"});
}

// One client is removed per row while the others stay. Analytics expects two lines because two
// separate steps depend on it, and the lines must come in the order listed.
TEST(SocialAndDatabaseTest, AMissingClientIsOneErrorLineAndTheSceneStillLoads) {
  struct Case {
    const char* name;
    std::function<void(engine::OnlineServices&)> remove;
    std::vector<std::string> skipped;  ///< what the error lines say is skipped
  };
  const std::vector<Case> cases{
      {"analytics", [](engine::OnlineServices& s) { s.analytics.reset(); },
       {"every analytics event", "the analytics start-up"}},
      {"game services", [](engine::OnlineServices& s) { s.gameServices.reset(); }, {"the sign-in"}},
      {"cloud auth", [](engine::OnlineServices& s) { s.cloudAuth.reset(); }, {"the sign-in"}},
      {"database", [](engine::OnlineServices& s) { s.database.reset(); }, {"the cloud database write"}},
      {"social", [](engine::OnlineServices& s) { s.social.reset(); }, {"the social platform's start-up"}},
  };
  for (const Case& c : cases) {
    ServicesRig rig;
    // The client has to go before the scenes are installed, so that no component can find it
    // during start-up.
    c.remove(*rig.engine.FindService<engine::OnlineServices>());
    InstallFirebaseServicesScene(rig.engine, {});
    InstallFacebookServicesScene(rig.engine, {});
    rig.Settle();
    const std::vector<std::string> errors = rig.Texts(engine::LogLevel::Error);
    // Fatal, because the loop below indexes c.skipped by the number of error lines.
    ASSERT_EQ(errors.size(), c.skipped.size()) << c.name;
    for (std::size_t i = 0; i < errors.size(); ++i) {
      EXPECT_NE(errors[i].find(c.skipped[i] + " is skipped"), std::string::npos) << c.name << ": " << errors[i];
    }
    // There is no expectation after this: the raise only has to return without crashing. The error
    // lines were copied earlier, so anything logged here is not counted.
    rig.engine.assets().Find<Events::GameEvent>("onMissionStarted")->Raise();  // answered, without a client
  }
}

TEST(SocialAndDatabaseTest, WithoutOnlineServicesEachComponentSaysSoOnce) {
  engine::LogCapture log;
  engine::log::SetConsoleEnabled(false);
  {
    // A bare engine rather than a ServicesRig, so no OnlineServices is registered. The log capture
    // is declared outside this scope and also receives what is logged while the engine is torn
    // down.
    engine::Engine engine;
    InstallFirebaseServicesScene(engine, {});
    InstallFacebookServicesScene(engine, {});
    engine.Step(kFrame);
    // The second frame would reveal a component that repeats its complaint every frame; the total
    // must stay at five.
    engine.Step(kFrame);
  }
  engine::log::SetConsoleEnabled(true);
  const std::vector<std::string> errors = log.Texts(engine::LogLevel::Error);
  EXPECT_EQ(errors.size(), 5u);  // initialiser, event logger, sign-in, database, social
  for (const std::string& line : errors) EXPECT_NE(line.find("the engine has no online services"), std::string::npos) << line;
}

// Keys starting with an underscore, like "_note", pass as remarks. The bad rows cover, in order, a
// missing key, a number where text is needed, an empty text, two causes with the same name, and an
// unknown key that differs from a known one only by case.
TEST(SocialAndDatabaseTest, TheSettingsFileIsReadStrictly) {
  const std::string good = R"({"advertAppId": "a", "rewardedAdUnitId": "r", "databaseUrl": "d",
                               "overheatCause": "overheat", "trapCause": "trap", "_note": "ok"})";
  const auto read = ServiceSettingsLoader::LoadText("settings.json", good);
  ASSERT_TRUE(read.Ok()) << read.Error();
  EXPECT_EQ(read.Value().databaseUrl, "d");
  EXPECT_EQ(read.Value().trapCause, "trap");

  struct Case {
    std::string text;
    std::string field;
  };
  const std::vector<Case> bad{
      {R"({"advertAppId": "a", "rewardedAdUnitId": "r", "databaseUrl": "d", "overheatCause": "o"})", "trapCause"},
      {R"({"advertAppId": "a", "rewardedAdUnitId": "r", "databaseUrl": 3, "overheatCause": "o", "trapCause": "t"})",
       "databaseUrl"},
      {R"({"advertAppId": "", "rewardedAdUnitId": "r", "databaseUrl": "d", "overheatCause": "o", "trapCause": "t"})",
       "advertAppId"},
      {R"({"advertAppId": "a", "rewardedAdUnitId": "r", "databaseUrl": "d", "overheatCause": "o", "trapCause": "o"})",
       "trapCause"},
      {R"({"advertAppId": "a", "rewardedAdUnitId": "r", "databaseUrl": "d", "overheatCause": "o", "trapCause": "t",
           "databaseURL": "x"})",
       "databaseURL"},
  };
  engine::log::SetConsoleEnabled(false);
  for (const Case& c : bad) {
    // The path serves as a label for the error message; the settings themselves come from the text
    // argument.
    const auto result = ServiceSettingsLoader::LoadText("content/services/settings.json", c.text);
    EXPECT_FALSE(result.Ok()) << c.text;
    EXPECT_NE(result.Error().find("content/services/settings.json"), std::string::npos) << result.Error();
    // The quotes and the case-sensitive search matter in the last row, where "databaseURL" must be
    // named and not the valid "databaseUrl".
    EXPECT_NE(result.Error().find("\"" + c.field + "\""), std::string::npos) << result.Error();
  }
  engine::log::SetConsoleEnabled(true);
}

TEST(SocialAndDatabaseTest, TheShippedSettingsFileLoads) {
  const auto read = ServiceSettingsLoader::Load(std::filesystem::path(DEEPBORE_CONTENT_DIR) / "services" / ServiceSettingsLoader::SettingsFile);
  ASSERT_TRUE(read.Ok()) << read.Error();
  // The causes in the shipped file must equal the defaults in ServiceSettings, so changing either
  // side means changing the other.
  EXPECT_EQ(read.Value().overheatCause, ServiceSettings{}.overheatCause);
  EXPECT_EQ(read.Value().trapCause, ServiceSettings{}.trapCause);
}

}  // namespace
