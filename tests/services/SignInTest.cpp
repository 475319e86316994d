// The sign-in chain: its calls in order, every outcome's log lines, no later step
// after a failed one, the server code never in the log, answers handled only on
// the main thread and dropped once the component is gone.
#include "engine/object/World.h"
#include "engine/services/LocalServices.h"
#include "engine/services/OnlineServices.h"
#include "src/services/GooglePlayGamesConfigurator.h"
#include "src/services/OnlineServicesInstaller.h"
#include "tests/services/ThreadedFakeClients.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

using Corvane::Autentication::GooglePlayGamesConfigurator;
using Corvane::Testing::ServicesRig;
using Outcome = engine::SignInResult::Outcome;

namespace {

// Runs the sign-in component against recording fakes, and once against the local services, and
// compares its log lines and client calls with those expected of each outcome. Waking the
// component sends the platform request; the fake holds the answer until the worker is flushed,
// which posts it to the main-thread queue, and the next engine step handles it. The cloud sign-in
// then makes the same trip, so a full sign-in needs a flush and a step twice, in that order.
const std::vector<std::string> kStarted{
    "Added play games config: " + engine::GameServicesConfig{true}.ToString(),
    "Initialized play games platform",
    "Activated play games platform",
};
// The credential here holds a different code from the one in the cases, so the lines can match
// only if its text form does not depend on the code.
const std::vector<std::string> kCodeReceived{
    "Successfully retrived authentication code from play games platform",
    "Retrieved firebase instance: Auth{default}",
    "Retrieved user credential from play games platform: " + engine::Credential("code").ToString(),
};

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

bool Called(const ServicesRig& rig, const std::string& call) {
  return std::find(rig.calls.begin(), rig.calls.end(), call) != rig.calls.end();
}

GooglePlayGamesConfigurator& AddConfigurator(ServicesRig& rig) {
  engine::GameObject& object = rig.engine.world().CreateObject("FirebaseServices");
  object.SetActive(false);  // it signs in as it wakes: the address is set first
  auto& configurator = object.AddComponent<GooglePlayGamesConfigurator>();
  configurator.databaseUrl = "local://deepbore-database";
  object.SetActive(true);
  return configurator;
}

TEST(SignInTest, EveryOutcomeLogsItsLinesAndNothingRunsAfterAFailure) {
  struct Case {
    const char* name;
    bool succeeds;
    std::string code;
    engine::SignInResult cloud;
    std::vector<std::string> info;
    std::vector<std::string> errors;
    bool cloudSignInAsked;
  };
  const std::vector<Case> cases{
      {"refused", false, "fake-secret-code-5e1f", {}, kStarted,
       {"Failed to retrieve authentication code from play games platform! Reason: Cancelled by the player"}, false},
      {"no server code", true, "", {}, kStarted,
       {"Signed into Play Games Services but failed to get the server auth code,\r\n"
        "                                       will not be able to sign into Firebase"},
       false},
      {"cloud cancelled", true, "fake-secret-code-5e1f", {Outcome::Cancelled, "", "", ""}, Joined(kStarted, kCodeReceived),
       {"SignInWithCredentialAsync was canceled."}, true},
      {"cloud failed", true, "fake-secret-code-5e1f", {Outcome::Failed, "The network is down", "", ""},
       Joined(kStarted, kCodeReceived), {"SignInWithCredentialAsync encountered an error: The network is down"}, true},
      {"success", true, "fake-secret-code-5e1f", {Outcome::Done, "", "Local Player", "local-user-1"},
       Joined(Joined(kStarted, kCodeReceived), {"User signed in successfully: Local Player (local-user-1)"}), {}, true},
  };
  for (const Case& c : cases) {
    ServicesRig rig;
    // The fakes are set up before the component exists, because waking it calls Authenticate at
    // once and the fake copies succeeds and reason at that call.
    rig.gameServices->succeeds = c.succeeds;
    rig.gameServices->reason = c.succeeds ? "" : "Cancelled by the player";
    rig.gameServices->code = c.code;
    rig.cloudAuth->result = c.cloud;
    GooglePlayGamesConfigurator& configurator = AddConfigurator(rig);
    // A success takes two rounds in here, platform then cloud; a refusal is over after the first.
    rig.Settle();

    EXPECT_EQ(rig.Texts(engine::LogLevel::Info), c.info) << c.name;
    EXPECT_EQ(rig.Texts(engine::LogLevel::Error), c.errors) << c.name;
    // The code is asked for whenever the platform accepts, even when it then turns out empty, and
    // not at all after a refusal.
    EXPECT_EQ(Called(rig, "ServerAuthCode"), c.succeeds) << c.name;
    EXPECT_EQ(Called(rig, "SignInWithCredential"), c.cloudSignInAsked) << c.name;
    if (c.cloudSignInAsked) {
      // The log may not show the code, so the fake's own record proves that the right one was
      // passed on.
      EXPECT_EQ(rig.cloudAuth->signedInWithCode, c.code) << c.name;
    }
    EXPECT_TRUE(configurator.ServerAuthCode().empty()) << c.name << ": the code is kept only for the sign-in";
    for (const engine::LogLine& line : rig.log.Lines()) {
      EXPECT_EQ(line.text.find("fake-secret-code-5e1f"), std::string::npos) << c.name << ": " << line.text;
    }
  }
}

TEST(SignInTest, TheStepsRunInOrderAndEachAnswerWaitsForTheMainThread) {
  ServicesRig rig;
  AddConfigurator(rig);
  // All five calls are made while the component wakes, before any engine step. The database
  // address comes first, which is why AddConfigurator sets it on an inactive object.
  EXPECT_EQ(rig.calls, (std::vector<std::string>{"SetDatabaseUrl(local://deepbore-database)", "SetDebugLogging(true)",
                                                 "Initialize(code requested)", "Activate", "Authenticate"}));
  auto& queue = *rig.engine.FindService<engine::MainThreadQueue>();
  rig.worker.Flush();  // the platform answers on its own thread
  // Flush has joined the answering thread, so the answer is already posted, yet it has run
  // nothing: the server code is still not asked for.
  EXPECT_EQ(queue.Pending(), 1u);
  EXPECT_FALSE(Called(rig, "ServerAuthCode"));
  rig.engine.Step(1.0f / 60.0f);
  EXPECT_TRUE(Called(rig, "SignInWithCredential"));
  rig.worker.Flush();  // the cloud answers on its own thread
  // Six is the three start lines plus the three for the received code; the cloud's answer adds its
  // line only in the next step.
  EXPECT_EQ(rig.Texts(engine::LogLevel::Info).size(), 6u);
  rig.engine.Step(1.0f / 60.0f);
  EXPECT_EQ(rig.Texts(engine::LogLevel::Info).back(), "User signed in successfully: Local Player (local-user-1)");
}

TEST(SignInTest, AnAnswerForADestroyedConfiguratorIsDropped) {
  // Which answer is pending (the platform's or the cloud's), and whether it is
  // posted before the destruction or only after the component is freed.
  for (const bool cloudPending : {false, true}) {
    for (const bool postedBefore : {false, true}) {
      ServicesRig rig;
      GooglePlayGamesConfigurator& configurator = AddConfigurator(rig);
      if (cloudPending) {
        rig.worker.Flush();
        rig.engine.Step(1.0f / 60.0f);
        ASSERT_TRUE(Called(rig, "SignInWithCredential"));
      }
      // Wipes what led up to this point, so whatever is recorded from here on comes from an answer
      // that was not dropped.
      rig.log.Clear();
      rig.calls.clear();
      // Posted now, the answer waits in the queue while its component is destroyed; otherwise the
      // worker holds it until Settle, after the step below.
      if (postedBefore) rig.worker.Flush();
      rig.engine.world().Destroy(&configurator.gameObject());
      rig.engine.Step(1.0f / 60.0f);
      rig.Settle();
      EXPECT_TRUE(rig.log.Lines().empty()) << cloudPending << postedBefore;
      EXPECT_TRUE(rig.calls.empty()) << cloudPending << postedBefore;
    }
  }
}

// The whole scene on the local stand-ins: the sign-in ends as the success line,
// and the stand-in's server code appears in no log line and no file.
TEST(SignInTest, OnTheLocalStandInsTheCodeNeverReachesTheLogOrAFile) {
  // Declared outside the engine's scope, like the log and the code, so the files outlive the
  // engine and are searched after it has shut down.
  testing_support::TempDirectory dataDir;
  engine::LogCapture log;
  engine::log::SetConsoleEnabled(false);
  std::string code;
  {
    engine::Engine engine;
    engine.AddService<engine::MainThreadQueue>(engine);
    engine.AddService<engine::OnlineServices>(engine::MakeLocalOnlineServices(engine, engine::ServicesConfig{}, dataDir.Path()));
    Corvane::InstallFirebaseServicesScene(engine, {});
    // The wait is bounded by the clock, not by a step count, and ends early once the success line
    // is logged.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    const std::string done = "User signed in successfully: Local Player (local-user-1)";
    while (!log.Contains(engine::LogLevel::Info, done) && std::chrono::steady_clock::now() < deadline) {
      engine.Step(1.0f / 60.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, done));
    code = engine.FindService<engine::OnlineServices>()->gameServices->ServerAuthCode();
  }
  engine::log::SetConsoleEnabled(true);
  // find returns 0 for an empty text in any string, so an empty code would make every search below
  // report a match.
  ASSERT_FALSE(code.empty());
  for (const engine::LogLine& line : log.Lines()) EXPECT_EQ(line.text.find(code), std::string::npos) << line.text;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dataDir.Path())) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(text.find(code), std::string::npos) << entry.path();
  }
}

}  // namespace
