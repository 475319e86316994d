// The local stand-ins of the outside clients: each outcome its configuration
// chooses, every completion on the stand-in's own thread, the files they keep
// (analytics.jsonl, cloud_database.json), the database's path rules, no secret
// in any text form, log line or file, and a shutdown that never waits for an
// answer still pending.
#include "support/ScopedUmask.h"
#include "support/TempDirectory.h"
#include "support/TraceRecorder.h"

#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "engine/core/Engine.h"
#include "engine/prefs/FileOps.h"
#include "engine/services/LocalAdvertClient.h"
#include "engine/services/LocalServices.h"
#include "engine/services/OnlineServices.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using engine::DependencyStatus;
using engine::SignInResult;
using Kind = engine::TraceRecord::Kind;
using Outcome = SignInResult::Outcome;

constexpr std::chrono::milliseconds kNow{0};

/// Counts the completions it is told of and remembers the thread of the last;
/// Wait blocks (at most a few seconds) until the count is reached.
class Answers {
 public:
  void Arrived() {
    // Notified under the lock: the waiter may destroy this as soon as it sees the count.
    const std::lock_guard lock(mutex_);
    ++count_;
    thread_ = std::this_thread::get_id();
    arrived_.notify_all();
  }
  // The count is a running total since construction and a wait doesn't use it up: after Wait(1), a
  // test with two more requests asks for Wait(3). False means five seconds passed without reaching
  // the count.
  bool Wait(int count = 1) {
    std::unique_lock lock(mutex_);
    // The predicate is tested before sleeping, so completions that arrived before the call count
    // too, and a spurious wake-up doesn't end the wait.
    return arrived_.wait_for(lock, 5s, [&] { return count_ >= count; });
  }
  int Count() const {
    const std::lock_guard lock(mutex_);
    return count_;
  }
  /// True when every completion so far came from a thread other than the test's.
  bool OffTheMainThread() const {
    const std::lock_guard lock(mutex_);
    // A default-constructed thread id equals no running thread's, so without the count test this
    // would be true before anything had arrived.
    return count_ > 0 && thread_ != std::this_thread::get_id();
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable arrived_;
  int count_ = 0;
  std::thread::id thread_;
};

// Returns the bytes unchanged. A file that can't be opened reads as an empty string, so callers
// see a missing file as a text mismatch and not as an exception.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Line ends are stripped and a last line without one still counts; a missing file gives an empty
// list.
std::vector<std::string> ReadLines(const std::filesystem::path& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Keeps just the permission bits, dropping the file type that st_mode also holds. If stat fails
// the expectation reports it and, the struct being zeroed, the result is 0.
mode_t ModeOf(const std::filesystem::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 0777;
}

/// Mutes the console for provoked errors while capturing every line.
struct QuietCapture {
  QuietCapture() { engine::log::SetConsoleEnabled(false); }
  // Turns the console on outright instead of restoring an earlier state, so two of these must not
  // be nested: the end of the inner one would unmute the outer.
  ~QuietCapture() { engine::log::SetConsoleEnabled(true); }
  engine::LogCapture log;
};

// -- Every stand-in ------------------------------------------------------------------------

TEST(LocalServicesThreads, EveryCompletionComesFromTheStandInsOwnThread) {
  // Declared before the clients, which are destroyed in reverse order, so those that write files
  // are gone before the directory object is.
  testing_support::TempDirectory dir;
  engine::LocalAnalyticsClient analytics(dir.Path(), DependencyStatus::Available, kNow);
  engine::LocalGameServicesClient gameServices({}, kNow);
  engine::LocalCloudAuthClient cloudAuth(Outcome::Done, kNow);
  engine::LocalRealtimeDatabaseClient database(dir.Path(), false, kNow);
  engine::LocalSocialClient social(false, false, kNow);

  // One request per entry: ask starts it and arranges for its answer to call Arrived, and client
  // names it in the failure message.
  struct Case {
    const char* client;
    std::function<void(Answers&)> ask;
  };
  const std::vector<Case> cases{
      {"analytics", [&](Answers& a) { analytics.CheckAndFixDependencies([&a](DependencyStatus) { a.Arrived(); }); }},
      {"game services", [&](Answers& a) { gameServices.Authenticate([&a](bool, std::string) { a.Arrived(); }); }},
      {"cloud auth",
       [&](Answers& a) { cloudAuth.SignInWithCredential(engine::Credential("c"), [&a](SignInResult) { a.Arrived(); }); }},
      {"database", [&](Answers& a) { database.SetValue({"users", "testData"}, 7, [&a](bool) { a.Arrived(); }); }},
      {"database, refused path", [&](Answers& a) {
         QuietCapture quiet;
         // A path refused by the rules is answered like any other request, through the worker, and
         // not by calling back from inside SetValue.
         database.SetValue({".."}, 7, [&a](bool) { a.Arrived(); });
       }},
      {"social init", [&](Answers& a) { social.Initialize([&a] { a.Arrived(); }, [](bool) {}); }},
      {"social screens", [&](Answers& a) {
         // Initialises the same client again with a done callback that counts nothing, so the one
         // arrival can only come from the overlay callback that SimulateOverlay sets off.
         social.Initialize([] {}, [&a](bool) { a.Arrived(); });
         social.SimulateOverlay(false);
       }},
  };
  for (const Case& test : cases) {
    // A fresh counter for each case, so an answer to an earlier request can't satisfy this wait.
    Answers answers;
    test.ask(answers);
    ASSERT_TRUE(answers.Wait()) << test.client << ": no answer";
    EXPECT_TRUE(answers.OffTheMainThread()) << test.client;
  }
}

TEST(LocalServicesThreads, DestroyingWithAnswersPendingReturnsAtOnceDeliversNothingAndLosesNoWrite) {
  testing_support::TempDirectory dir;
  // Far longer than the two seconds allowed below: a destructor that waited for its pending answer
  // would be caught by the time check.
  constexpr auto kNever = std::chrono::hours(1);
  // Declared outside the clients' scope, so a completion delivered during their destruction would
  // still have a live object to count itself in.
  Answers answers;
  const auto started = std::chrono::steady_clock::now();
  {
    engine::LocalAnalyticsClient analytics(dir.Path(), DependencyStatus::Available, kNever);
    engine::LocalGameServicesClient gameServices({}, kNever);
    engine::LocalCloudAuthClient cloudAuth(Outcome::Done, kNever);
    engine::LocalRealtimeDatabaseClient database(dir.Path(), false, kNever);
    engine::LocalSocialClient social(false, false, kNever);
    analytics.CheckAndFixDependencies([&](DependencyStatus) { answers.Arrived(); });
    gameServices.Authenticate([&](bool, std::string) { answers.Arrived(); });
    cloudAuth.SignInWithCredential(engine::Credential("c"), [&](SignInResult) { answers.Arrived(); });
    database.SetValue({"users", "testData"}, 7, [&](bool) { answers.Arrived(); });
    social.Initialize([&] { answers.Arrived(); }, [&](bool) { answers.Arrived(); });
    social.SimulateOverlay(false);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
  // Read after the clients are destroyed, so a callback made at any point of their lives or
  // shutdown would show here.
  EXPECT_EQ(answers.Count(), 0);
  // The answers are dropped, the value asked for is not: a quick exit loses no write.
  std::ifstream written(dir / engine::LocalRealtimeDatabaseClient::kFileName);
  // With exceptions turned off, a missing or cut-off file parses to a discarded value, which fails
  // the comparison below instead of throwing.
  const std::string text((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
  // Compared as parsed values, so the spacing of the file doesn't matter here.
  EXPECT_EQ(nlohmann::json::parse(text, nullptr, false), nlohmann::json::parse(R"({"users":{"testData":7}})"));
}

TEST(LocalServicesThreads, AnswersComeInTheOrderAsked) {
  // A short delay that isn't zero, so that requests can pile up behind one another before the
  // first is answered.
  engine::LocalCloudAuthClient cloudAuth(Outcome::Done, 5ms);
  std::mutex mutex;
  std::vector<std::string> order;
  Answers answers;
  // Requests without a code, which are refused, alternate with ones that succeed. If a refusal
  // were answered ahead of the queue, the two ":failed" entries would move in front of "a:done".
  for (const char* code : {"", "a", "", "b"}) {
    // The init-capture gives each callback a string of its own, which labels its entry: "a"
    // becomes "a:done", and an empty code leaves just ":failed".
    cloudAuth.SignInWithCredential(engine::Credential(code), [&, code = std::string(code)](SignInResult result) {
      {
        const std::lock_guard lock(mutex);
        order.push_back(code + (result.outcome == Outcome::Done ? ":done" : ":failed"));
      }
      // Called after the entry is pushed, so once Wait(4) returns all four entries are in the
      // list.
      answers.Arrived();
    });
  }
  ASSERT_TRUE(answers.Wait(4));
  const std::lock_guard lock(mutex);
  EXPECT_EQ(order, (std::vector<std::string>{":failed", "a:done", ":failed", "b:done"}));
}

// -- Analytics ----------------------------------------------------------------------------------

TEST(LocalServicesAnalytics, TheDependencyCheckGivesTheConfiguredStatus) {
  testing_support::TempDirectory dir;
  for (const DependencyStatus status :
       {DependencyStatus::Available, DependencyStatus::UnavailableDisabled, DependencyStatus::UnavailableInvalid,
        DependencyStatus::UnavailableMissing, DependencyStatus::UnavailablePermission,
        DependencyStatus::UnavailableUpdateRequired, DependencyStatus::UnavailableOther}) {
    engine::LocalAnalyticsClient analytics(dir.Path(), status, kNow);
    Answers answers;
    // Empty until the callback runs, so that no answer can't be mistaken for one of the statuses.
    std::optional<DependencyStatus> got;
    analytics.CheckAndFixDependencies([&](DependencyStatus result) {
      // Written before Arrived: the lock that Arrived and Wait share makes the value visible to
      // the test's thread, so it needs no mutex of its own. The other tests that collect a single
      // answer rely on the same order.
      got = result;
      answers.Arrived();
    });
    ASSERT_TRUE(answers.Wait());
    EXPECT_EQ(got, status) << static_cast<int>(status);
    // The text is the same for every status, including the unavailable ones.
    EXPECT_EQ(analytics.DefaultApplication(), "AnalyticsApp{name: default, options: set}");
  }
}

TEST(LocalServicesAnalytics, EachEventIsOneJsonLineAppendedToAPrivateFileAndOneTraceRecord) {
  testing_support::TempDirectory dir;
  const auto file = dir / engine::LocalAnalyticsClient::kFileName;
  // With no umask in force, a file created with ordinary permissions would be open to others, so
  // the 0600 checked at the end has to come from the client itself.
  const testing_support::ScopedUmask umask(0);
  {  // A file left from an earlier run, readable by everyone: kept, but made private.
    std::ofstream old(file);
    old << R"({"name":"mission_started","params":{}})" << "\n";
  }
  ::chmod(file.c_str(), 0644);

  // Installed after the earlier run's line is written by hand; the records are those of the three
  // LogEvent calls, against four lines in the file.
  testing_support::TraceRecorder trace;
  {
    engine::LocalAnalyticsClient analytics(dir.Path(), DependencyStatus::Available, kNow);
    analytics.LogEvent("bounty_collected", "amount", "250");
    // One old line and one new. It is read while the client is still alive, so closing the file in
    // the destructor can't be what wrote it out.
    EXPECT_EQ(ReadLines(file).size(), 2u) << "each line is flushed as it is written";
    analytics.LogEvent("mission_started");
    // The quotes and the newline have to be escaped inside the JSON string. A raw newline would
    // split the event in two, and ReadLines would return five lines instead of four.
    analytics.LogEvent("died", "cause", "a \"trap\"\n");
  }
  EXPECT_EQ(ReadLines(file), (std::vector<std::string>{
                                 R"({"name":"mission_started","params":{}})",
                                 R"({"name":"bounty_collected","params":{"amount":"250"}})",
                                 R"({"name":"mission_started","params":{}})",
                                 R"({"name":"died","params":{"cause":"a \"trap\"\n"}})",
                             }));
  // The file was 0644 before the client opened it, so this shows that the mode of an existing file
  // is changed, not just that of a new one.
  EXPECT_EQ(ModeOf(file), 0600u);
  std::vector<std::string> traced;
  for (const auto& entry : trace.Of(Kind::Analytics)) traced.push_back(entry.text);
  EXPECT_EQ(traced, (std::vector<std::string>{"bounty_collected", "mission_started", "died"}));
}

TEST(LocalServicesAnalytics, TheTraceRecordCarriesTheParametersAsAnObject) {
  testing_support::TempDirectory dir;
  std::vector<std::string> params;
  // A sink of the test's own, as it is the params text that is checked here and not the event's
  // name.
  engine::trace::SetSink([&](const engine::TraceRecord& record) {
    if (record.kind == Kind::Analytics) params.emplace_back(record.params);
  });
  {
    engine::LocalAnalyticsClient analytics(dir.Path(), DependencyStatus::Available, kNow);
    analytics.LogEvent("drill_purchased", "drillID", "3");
    analytics.LogEvent("mission_started");
  }
  // The sink refers to the local list, so it is removed before the list goes out of scope; a later
  // trace record would otherwise be written into a dead object.
  engine::trace::SetSink({});
  // An event without parameters carries an empty object and not an empty string, so a reader can
  // parse the field either way.
  EXPECT_EQ(params, (std::vector<std::string>{R"({"drillID":"3"})", "{}"}));
}

TEST(LocalServicesAnalytics, AFileThatCannotBeWrittenIsOneErrorLineAndTheTraceGoesOn) {
  testing_support::TempDirectory dir;
  QuietCapture capture;
  testing_support::TraceRecorder trace;
  {
    // The directory is never created, so the events file can't be opened in it.
    engine::LocalAnalyticsClient analytics(dir / "no-such-directory", DependencyStatus::Available, kNow);
    analytics.LogEvent("mission_started");
    analytics.LogEvent("bounty_collected", "amount", "700");
    analytics.LogEvent("mission_started");
  }
  const auto errors = capture.log.Texts(engine::LogLevel::Error);
  // Three events but one line: the failure is reported once for the client, not again for each
  // event.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("analytics.jsonl"), std::string::npos) << errors[0];
  EXPECT_EQ(trace.Of(Kind::Analytics).size(), 3u);
}

// -- Game-services sign-in and cloud authentication ----------------------------------------------

TEST(LocalServicesSignIn, AuthenticatesAsConfiguredAndGivesACodeOnlyWhenOneIsDue) {
  // codeExpected is true just when the other three are: the sign-in succeeds, the settings provide
  // a code, and the game asked for one.
  struct Case {
    bool succeeds;
    bool serverAuthCode;
    bool requested;
    bool codeExpected;
  };
  const std::regex kCodeForm("local-[0-9a-f]{16}");
  // The first case has all three conditions on; each of the others turns exactly one off, so each
  // condition is shown to be needed by itself.
  for (const Case& test : {Case{true, true, true, true}, Case{true, false, true, false},
                           Case{true, true, false, false}, Case{false, true, true, false}}) {
    SCOPED_TRACE(testing::Message() << "succeeds " << test.succeeds << ", serverAuthCode " << test.serverAuthCode
                                    << ", requested " << test.requested);
    engine::ServicesConfig::SignIn config;
    config.succeeds = test.succeeds;
    // Set in the succeeding cases too, which shows that a success answers with an empty reason
    // even when one is configured.
    config.reason = "Cancelled by the player";
    config.serverAuthCode = test.serverAuthCode;
    engine::LocalGameServicesClient client(config, kNow);
    client.SetDebugLogging(true);
    // The request for a code is part of this configuration, so it is given before Authenticate,
    // after which the code can be read.
    client.Initialize(engine::GameServicesConfig{test.requested});
    client.Activate();
    EXPECT_TRUE(client.DebugLogging() && client.Initialized() && client.Activated());
    EXPECT_EQ(client.Config().requestServerAuthCode, test.requested);
    EXPECT_EQ(client.ServerAuthCode(), "") << "no code before the sign-in";

    Answers answers;
    // Starts as the opposite of the expected result, and reason starts as "unset", so a callback
    // that passed nothing useful could not pass the checks.
    bool success = !test.succeeds;
    std::string reason = "unset";
    client.Authenticate([&](bool ok, std::string why) {
      success = ok;
      reason = std::move(why);
      answers.Arrived();
    });
    ASSERT_TRUE(answers.Wait());
    EXPECT_EQ(success, test.succeeds);
    EXPECT_EQ(reason, test.succeeds ? "" : "Cancelled by the player");
    const std::string code = client.ServerAuthCode();
    if (test.codeExpected) {
      EXPECT_TRUE(std::regex_match(code, kCodeForm)) << code;
      EXPECT_EQ(client.ServerAuthCode(), code) << "made once";
    } else {
      EXPECT_EQ(code, "");
    }
  }
}

TEST(LocalServicesSignIn, TwoClientsHaveDifferentCodes) {
  engine::LocalGameServicesClient first({}, kNow);
  engine::LocalGameServicesClient second({}, kNow);
  Answers answers;
  for (auto* client : {&first, &second}) {
    // The code has to be requested for both. Without it both codes would be empty, hence equal,
    // and the comparison below would fail.
    client->Initialize(engine::GameServicesConfig{true});
    client->Authenticate([&](bool, std::string) { answers.Arrived(); });
  }
  // Both clients report to the same counter, so this waits until each has signed in; a code read
  // earlier could still be empty.
  ASSERT_TRUE(answers.Wait(2));
  EXPECT_NE(first.ServerAuthCode(), second.ServerAuthCode());
}

TEST(LocalServicesSignIn, TheCloudSignsInAsConfiguredAndNeverWithoutACode) {
  struct Case {
    Outcome configured;
    const char* code;
    SignInResult expected;
  };
  // The expected fields are outcome, error, display name and user id. A missing code is looked at
  // before the configured outcome: Cancelled with an empty code gives Failed. Just the failures
  // carry an error text; a cancelled sign-in leaves all three strings empty.
  const std::vector<Case> cases{
      {Outcome::Done, "local-0123456789abcdef", {Outcome::Done, "", "Local Player", "local-user-1"}},
      {Outcome::Cancelled, "local-0123456789abcdef", {Outcome::Cancelled, "", "", ""}},
      {Outcome::Failed,
       "local-0123456789abcdef",
       {Outcome::Failed, "The local cloud refused the credential (ServicesConfig cloudSignIn: failed)", "", ""}},
      {Outcome::Done, "", {Outcome::Failed, "The local cloud refused the credential: no server code", "", ""}},
      {Outcome::Cancelled, "", {Outcome::Failed, "The local cloud refused the credential: no server code", "", ""}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(testing::Message() << "configured " << static_cast<int>(test.configured) << ", code '" << test.code
                                    << "'");
    engine::LocalCloudAuthClient client(test.configured, kNow);
    Answers answers;
    SignInResult result;
    client.SignInWithCredential(engine::Credential(test.code), [&](SignInResult got) {
      result = std::move(got);
      answers.Arrived();
    });
    ASSERT_TRUE(answers.Wait());
    // Compared field by field, so a mismatch names the one that differs.
    EXPECT_EQ(result.outcome, test.expected.outcome);
    EXPECT_EQ(result.error, test.expected.error);
    EXPECT_EQ(result.displayName, test.expected.displayName);
    EXPECT_EQ(result.userId, test.expected.userId);
  }
}

TEST(LocalServicesSignIn, TextFormsSayWhatIsSetNeverTheValue) {
  engine::LocalCloudAuthClient cloudAuth(Outcome::Done, kNow);
  EXPECT_EQ(cloudAuth.DefaultInstance(), "CloudAuth{app: default, databaseUrl: not set}");
  cloudAuth.SetDatabaseUrl("https://deepbore-secret-project.example");
  // The address itself remains readable through its getter; it is the text form, meant for logs,
  // that is reduced to "set" or "not set".
  EXPECT_EQ(cloudAuth.DatabaseUrl(), "https://deepbore-secret-project.example");
  EXPECT_EQ(cloudAuth.DefaultInstance(), "CloudAuth{app: default, databaseUrl: set}");

  EXPECT_EQ(engine::GameServicesConfig{true}.ToString(), "GameServicesConfig{serverAuthCode: requested}");
  EXPECT_EQ(engine::GameServicesConfig{false}.ToString(), "GameServicesConfig{serverAuthCode: not requested}");
  EXPECT_EQ(engine::Credential("local-0123456789abcdef").ToString(), "Credential{provider: playgames, code: set}");
  EXPECT_EQ(engine::Credential("").ToString(), "Credential{provider: playgames, code: empty}");
}

TEST(LocalServicesSignIn, NoCodeOrAddressReachesTheLogTheTraceOrAFile) {
  testing_support::TempDirectory dir;
  // Kept in the same directory as the clients' files, so the loop at the end searches the trace
  // along with them.
  const auto traceFile = dir / "trace.jsonl";
  const std::string url = "https://deepbore-secret-project.example";
  std::string code;
  QuietCapture quiet;
  const engine::LogCapture& capture = quiet.log;
  engine::trace::SetSink(engine::trace::JsonLinesFile(traceFile.string()));
  {
    // The whole chain, as the game runs it, with every text form logged.
    engine::LocalAnalyticsClient analytics(dir.Path(), DependencyStatus::Available, kNow);
    engine::LocalGameServicesClient gameServices({}, kNow);
    engine::LocalCloudAuthClient cloudAuth(Outcome::Done, kNow);
    engine::LocalRealtimeDatabaseClient database(dir.Path(), false, kNow);
    cloudAuth.SetDatabaseUrl(url);
    const engine::GameServicesConfig config{true};
    engine::log::Info("Added play games config: {0}", config.ToString());
    gameServices.SetDebugLogging(true);
    gameServices.Initialize(config);
    gameServices.Activate();
    Answers answers;
    gameServices.Authenticate([&](bool, std::string) { answers.Arrived(); });
    // The code exists only once the sign-in has been answered, so this wait has to come before it
    // is read.
    ASSERT_TRUE(answers.Wait(1));
    code = gameServices.ServerAuthCode();
    // An empty code would make the searches below meaningless: find("") matches at position 0 of
    // any text, so every line would be reported.
    ASSERT_FALSE(code.empty());
    engine::log::Info("Retrieved firebase instance: {0}", cloudAuth.DefaultInstance());
    const engine::Credential credential(code);
    engine::log::Info("Retrieved user credential from play games platform: {0}", credential.ToString());
    cloudAuth.SignInWithCredential(credential, [&](SignInResult) { answers.Arrived(); });
    database.SetValue({"users", "testData"}, 7, [&](bool) { answers.Arrived(); });
    analytics.LogEvent("mission_started");
    engine::log::Info("{0}", analytics.DefaultApplication());
    // Three in total: the sign-in already waited for, then the cloud sign-in and the database
    // write.
    ASSERT_TRUE(answers.Wait(3));
  }
  // Stops the trace before the directory is searched, so its file isn't written to while it is
  // being read.
  engine::trace::SetSink({});

  ASSERT_EQ(capture.Texts(engine::LogLevel::Info).size(), 4u);
  // Goes through the lines of every level, not just the four counted above.
  for (const engine::LogLine& line : capture.Lines()) {
    EXPECT_EQ(line.text.find(code), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(url), std::string::npos) << line.text;
  }
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    const std::string text = ReadFile(entry.path());
    // An empty file would pass both searches without proving anything.
    EXPECT_FALSE(text.empty()) << entry.path();
    EXPECT_EQ(text.find(code), std::string::npos) << entry.path();
    EXPECT_EQ(text.find(url), std::string::npos) << entry.path();
  }
}

// -- Realtime database -----------------------------------------------------------------------------

/// A database client on a temp directory, and a blocking write.
struct DatabaseFixture : testing::Test {
  testing_support::TempDirectory dir;
  // Initialised from dir, so it has to stay declared after it: members are initialised in the
  // order of their declaration.
  std::filesystem::path file = dir / engine::LocalRealtimeDatabaseClient::kFileName;

  // Turns the asynchronous write into a call that returns its answer. The result starts as false,
  // so a write that is never answered counts as failed besides failing the expectation.
  static bool Set(engine::RealtimeDatabaseClient& database, const std::vector<std::string>& path, int value) {
    Answers answers;
    bool ok = false;
    database.SetValue(path, value, [&](bool result) {
      ok = result;
      answers.Arrived();
    });
    EXPECT_TRUE(answers.Wait());
    return ok;
  }
};

using LocalServicesDatabase = DatabaseFixture;

TEST_F(LocalServicesDatabase, EachWriteRewritesTheWholeStoreKeepingEarlierValues) {
  const testing_support::ScopedUmask umask(0);
  {
    engine::LocalRealtimeDatabaseClient database(dir.Path(), false, kNow);
    ASSERT_TRUE(Set(database, {"users", "testData"}, 7));
    // Read straight after the answer, with the client still open: the answer true comes only once
    // the value is in the file.
    EXPECT_EQ(ReadFile(file), R"({"users":{"testData":7}})");
    ASSERT_TRUE(Set(database, {"users", "other"}, 3));
    ASSERT_TRUE(Set(database, {"users", "testData"}, 9));
    // Writing testData again changes the value in place: it keeps its position ahead of other,
    // although it was written last.
    EXPECT_EQ(ReadFile(file), R"({"users":{"testData":9,"other":3}})");
  }
  {  // The next run starts from the store left; a value in the way of a path becomes a branch.
    engine::LocalRealtimeDatabaseClient database(dir.Path(), false, kNow);
    // The earlier number 3 stored at users/other gives way to an object holding deeper, while its
    // sibling testData keeps its 9.
    ASSERT_TRUE(Set(database, {"users", "other", "deeper"}, -4));
    ASSERT_TRUE(Set(database, {"top"}, 1));
  }
  EXPECT_EQ(ReadFile(file), R"({"users":{"testData":9,"other":{"deeper":-4}},"top":1})");
  EXPECT_EQ(ModeOf(file), 0600u);
  EXPECT_FALSE(std::filesystem::exists(dir / "cloud_database.json.tmp"));
}

TEST_F(LocalServicesDatabase, AFailingWriteWritesNothingAndSaysSo) {
  {
    engine::LocalRealtimeDatabaseClient database(dir.Path(), false, kNow);
    ASSERT_TRUE(Set(database, {"users", "testData"}, 7));
  }
  engine::LogCapture capture;
  // Opened on the store the first client left, with the flag that makes each write answer false.
  engine::LocalRealtimeDatabaseClient failing(dir.Path(), true, kNow);
  EXPECT_FALSE(Set(failing, {"users", "testData"}, 9));
  EXPECT_FALSE(Set(failing, {"users", "other"}, 1));
  // Neither the changed value 9 nor the new key reached the file.
  EXPECT_EQ(ReadFile(file), R"({"users":{"testData":7}})");
  EXPECT_TRUE(capture.Lines().empty()) << "a chosen failure is only the answer";
}

TEST_F(LocalServicesDatabase, AStoreThatCannotBeWrittenIsAnErrorAndAFailedAnswer) {
  // In place before the client is made, so the single error expected below covers its construction
  // too: the absent store adds no error of its own, just the failed write does.
  QuietCapture capture;
  engine::LocalRealtimeDatabaseClient database(dir / "no-such-directory", false, kNow);
  EXPECT_FALSE(Set(database, {"users", "testData"}, 7));
  ASSERT_EQ(capture.log.Texts(engine::LogLevel::Error).size(), 1u);
  EXPECT_NE(capture.log.Texts(engine::LogLevel::Error)[0].find("cloud_database.json"), std::string::npos);
}

TEST_F(LocalServicesDatabase, AnUnreadableStoreIsLoggedAndStartedAfresh) {
  // The first is cut-off JSON; the other two are valid JSON, but their root is an array or a
  // number, which can't hold named keys.
  for (const char* left : {"{\"users\":", "[1,2]", "7"}) {
    SCOPED_TRACE(left);
    // The temporary stream is closed at the end of this statement, so the client finds the
    // complete text. Opening it also replaces the store written in the previous round.
    std::ofstream(file) << left;
    QuietCapture capture;
    engine::LocalRealtimeDatabaseClient database(dir.Path(), false, kNow);
    // Checked before any write: the store is read, and the fault reported, in the constructor.
    EXPECT_EQ(capture.log.Texts(engine::LogLevel::Error).size(), 1u);
    EXPECT_TRUE(capture.log.Contains(engine::LogLevel::Error, "moved it aside"));
    ASSERT_TRUE(Set(database, {"users", "testData"}, 7));
    EXPECT_EQ(ReadFile(file), R"({"users":{"testData":7}})");
    // The unreadable file is kept, as it was, beside the new one.
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
      const std::string name = entry.path().filename().string();
      // rfind with position 0 tests for the prefix. The directory is shared by all three rounds,
      // so by the last one it holds the files set aside earlier as well; comparing the contents
      // picks out this round's.
      if (name.rfind("cloud_database.json.corrupt-", 0) == 0 && ReadFile(entry.path()) == left) ++kept;
    }
    EXPECT_EQ(kept, 1);
  }
}

// The disk fills up at the write: the store's fault injection reaches the cloud file too.
class FullDisk final : public engine::file_ops::Hook {
 public:
  // The value returned is the errno to fail with, and 0 lets the operation go ahead. Only writes
  // are failed, so other file operations proceed as usual.
  int Before(engine::file_ops::Operation operation, const char*) override {
    return operation == engine::file_ops::Operation::Write ? ENOSPC : 0;
  }
};

TEST_F(LocalServicesDatabase, AWriteGoesThroughTheFileOperationsTheTestsCanFail) {
  engine::LocalRealtimeDatabaseClient database(dir.Path(), false, kNow);
  // A first write without the hook leaves a good store, which the failed one must then leave
  // intact.
  ASSERT_TRUE(Set(database, {"users", "testData"}, 7));
  QuietCapture capture;
  {
    FullDisk disk;
    // Declared after the disk it refers to, so it is removed first and no file operation can reach
    // a destroyed hook.
    engine::file_ops::ScopedHook hook(disk);
    // Set waits for the answer, so the worker's write takes place while the hook is still
    // installed.
    EXPECT_FALSE(Set(database, {"users", "testData"}, 9));
  }
  EXPECT_EQ(ReadFile(file), R"({"users":{"testData":7}})");
  EXPECT_FALSE(std::filesystem::exists(dir / "cloud_database.json.tmp"));
  // The system's text for ENOSPC, so the hook's error number makes its way into the log line.
  EXPECT_TRUE(capture.log.Contains(engine::LogLevel::Error, "No space left on device"));
}

TEST_F(LocalServicesDatabase, APathNamesOnlyKeys) {
  struct Case {
    std::vector<std::string> path;
    bool valid;
  };
  // The limits are tested from both sides: 64 characters and 32 components pass, 65 and 33 don't.
  // Dots are refused only where the whole component is "." or "..", so "a.b" and "..." pass.
  // Spaces and "~" are allowed, while a slash, a tab, a NUL and bytes outside ASCII are not. The
  // NUL case gives its length explicitly, as the string would otherwise end before it.
  const std::vector<Case> cases{
      {{"users", "testData"}, true},
      {{"a.b", "...", "-_ ~"}, true},
      {{std::string(64, 'k')}, true},
      {std::vector<std::string>(32, "k"), true},
      {{}, false},
      {{"users", ""}, false},
      {{"."}, false},
      {{"users", ".."}, false},
      {{"users/testData"}, false},
      {{"/"}, false},
      {{std::string(65, 'k')}, false},
      {std::vector<std::string>(33, "k"), false},
      {{"tab\there"}, false},
      {{std::string("nul\0", 4)}, false},
      {{"caf\xc3\xa9"}, false},
  };
  for (const Case& test : cases) {
    // Returns a description of what is wrong, empty for a valid path. It is static, so the rules
    // are tested here without a client or a file.
    const std::string fault = engine::LocalRealtimeDatabaseClient::PathFault(test.path);
    EXPECT_EQ(fault.empty(), test.valid) << "path of " << test.path.size() << " components"
                                         << (test.path.empty() ? "" : ", first '" + test.path[0] + "'") << ": "
                                         << fault;
  }

  // A refused path is one error line and a failed answer, and writes nothing.
  QuietCapture capture;
  engine::LocalRealtimeDatabaseClient database(dir.Path(), false, kNow);
  EXPECT_FALSE(Set(database, {"..", "escape"}, 7));
  ASSERT_EQ(capture.log.Texts(engine::LogLevel::Error).size(), 1u);
  // Components are counted from 1 in the message: the one at fault is "..", the first, as "escape"
  // is an acceptable key.
  EXPECT_NE(capture.log.Texts(engine::LogLevel::Error)[0].find("component 1"), std::string::npos);
  // Neither opening the client nor the refused write creates the store.
  EXPECT_FALSE(std::filesystem::exists(file));
}

// -- Social platform ---------------------------------------------------------------------------------

TEST(LocalServicesSocial, InitialisesAsConfiguredThenAnswers) {
  struct Case {
    bool initFails;
    bool alreadyInitialized;
  };
  // All four combinations. In the last one the platform starts out initialised and a failing
  // Initialize turns that off again.
  for (const Case& test : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    SCOPED_TRACE(testing::Message() << "initFails " << test.initFails << ", alreadyInitialized "
                                    << test.alreadyInitialized);
    engine::LocalSocialClient social(test.initFails, test.alreadyInitialized, kNow);
    EXPECT_EQ(social.IsInitialized(), test.alreadyInitialized);
    Answers answers;
    // Starts as the opposite of what is expected, so the check fails if the callback doesn't set
    // it.
    bool initialisedWhenDone = test.initFails;
    social.Initialize(
        [&] {
          initialisedWhenDone = social.IsInitialized();
          answers.Arrived();
        },
        [](bool) {});
    // The done callback comes after a failed initialisation as well, so a caller learns the result
    // from IsInitialized and not from having been called.
    ASSERT_TRUE(answers.Wait());
    EXPECT_EQ(initialisedWhenDone, !test.initFails) << "set before initDone is called";
    EXPECT_EQ(social.IsInitialized(), !test.initFails);
  }
}

TEST(LocalServicesSocial, ThePlatformsScreensCallHideGameOnlyWhenShownAndInitialised) {
  std::mutex mutex;
  std::vector<bool> shown;
  Answers answers;
  // Shared by both clients below, so the list and the count run on from the first to the second.
  const auto hideGame = [&](bool isGameShown) {
    {
      const std::lock_guard lock(mutex);
      shown.push_back(isGameShown);
    }
    answers.Arrived();
  };
  {
    engine::LocalSocialClient social(false, false, kNow);
    // Dropped and not kept for later: if it were delivered after Initialize, the list would begin
    // with an extra false.
    social.SimulateOverlay(false);  // no hideGame yet: nothing to call
    social.Initialize([] {}, hideGame);
    social.SimulateOverlay(false);
    social.SimulateOverlay(true);
    // Waits for both overlay calls before the client is destroyed, since destruction discards
    // answers still pending.
    ASSERT_TRUE(answers.Wait(2));
  }
  {
    engine::LocalSocialClient failed(true, false, kNow);
    failed.Initialize([&] { answers.Arrived(); }, hideGame);
    failed.SimulateOverlay(false);
    failed.Initialize([&] { answers.Arrived(); }, hideGame);  // answered after the overlay's job
    // Two overlay calls from the first client and two done callbacks from this one. Once the
    // second of those has come, the overlay request queued before it has been dealt with too, so a
    // call it made would already be in the list.
    ASSERT_TRUE(answers.Wait(4));
  }
  const std::lock_guard lock(mutex);
  EXPECT_EQ(shown, (std::vector<bool>{false, true}));
}

TEST(LocalServicesSocial, CountsActivations) {
  engine::LocalSocialClient social(false, true, kNow);
  EXPECT_EQ(social.ActivationCount(), 0);
  social.ActivateApp();
  social.ActivateApp();
  // Read without waiting: the count is up to date when ActivateApp returns.
  EXPECT_EQ(social.ActivationCount(), 2);
}

// -- The run's set of stand-ins ------------------------------------------------------------------------

TEST(LocalServicesOnline, MakesEveryStandInWithTheOutcomesTheSettingsChoose) {
  testing_support::TempDirectory dir;
  // Declared before the services made with it, so it outlives them.
  engine::Engine engine;
  engine::ServicesConfig config;
  config.dependencies = DependencyStatus::UnavailableOther;
  config.signIn.succeeds = false;
  config.cloudSignIn = Outcome::Cancelled;
  config.databaseWriteFails = true;
  config.socialAlreadyInitialized = true;
  // Held in an optional so that the test can destroy the whole set at a chosen moment with reset.
  std::optional<engine::OnlineServices> held(engine::MakeLocalOnlineServices(engine, config, dir.Path()));
  engine::OnlineServices& services = *held;
  ASSERT_TRUE(services.adverts && services.analytics && services.gameServices && services.cloudAuth &&
              services.database && services.social);
  EXPECT_NE(dynamic_cast<engine::LocalAdvertClient*>(services.adverts.get()), nullptr);

  std::mutex mutex;
  std::vector<std::string> outcomes;
  Answers answers;
  const auto note = [&](std::string outcome) {
    {
      const std::lock_guard lock(mutex);
      outcomes.push_back(std::move(outcome));
    }
    answers.Arrived();
  };
  services.analytics->CheckAndFixDependencies(
      [&](DependencyStatus status) { note(status == DependencyStatus::UnavailableOther ? "other" : "?"); });
  services.gameServices->Authenticate([&](bool ok, std::string) { note(ok ? "signed in" : "refused"); });
  services.cloudAuth->SignInWithCredential(engine::Credential("c"), [&](SignInResult result) {
    note(result.outcome == Outcome::Cancelled ? "cancelled" : "?");
  });
  services.database->SetValue({"users", "testData"}, 7, [&](bool ok) { note(ok ? "written" : "not written"); });
  ASSERT_TRUE(answers.Wait(4));
  // True although Initialize hasn't been called: it comes from socialAlreadyInitialized.
  EXPECT_TRUE(services.social->IsInitialized());
  {
    const std::lock_guard lock(mutex);
    // The clients answer independently of one another, so the order of arrival isn't fixed;
    // sorting makes the comparison exact.
    std::sort(outcomes.begin(), outcomes.end());
    EXPECT_EQ(outcomes, (std::vector<std::string>{"cancelled", "not written", "other", "refused"}));
  }

  // Shutting down with answers still to come stops every worker without waiting for them.
  services.analytics->CheckAndFixDependencies([&](DependencyStatus) { note("late"); });
  services.social->Initialize([&] { note("late"); }, [](bool) {});
  held.reset();
  // Taken after the reset and not assumed to be 4, since a "late" answer may still be delivered
  // before its client is destroyed. What matters is that the number stays the same from here on.
  const int delivered = answers.Count();
  // Gives a worker that had outlived its client time to deliver, which the comparison would then
  // reveal.
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(answers.Count(), delivered) << "nothing is delivered once the services are gone";
}

}  // namespace
