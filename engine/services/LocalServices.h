#pragma once
// The local stand-ins of the outside clients other than the advert network
// (LocalAdvertClient.h): analytics, game-services sign-in, cloud authentication,
// the realtime database and the social platform. MakeLocalOnlineServices
// (OnlineServices.h) makes them with the outcomes ServicesConfig chooses; a
// build with real SDKs puts its clients behind the same interfaces instead.
//
// Threads: every call on the main thread. Each stand-in owns one worker thread,
// and every completion is called on it, never inside the call that asked for
// it, after `answerDelay` of real time (a network's round trip), in the order
// asked. A stand-in's destructor stops and joins its worker: completions not yet
// delivered are dropped, one already running is waited for.
//
// Secrets: no stand-in writes a server code, a token or an identifier to the
// log, the trace or a file; text forms say only whether a thing is set.

#include "engine/file/PrivateFile.h"
#include "engine/json/JsonRecord.h"
#include "engine/services/AnalyticsClient.h"
#include "engine/services/ServicesConfig.h"
#include "engine/services/SignInClients.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class ServiceWorker;

/// How long a stand-in takes to answer, unless its constructor is told otherwise.
inline constexpr std::chrono::milliseconds kLocalAnswerDelay{50};

// -- Analytics ----------------------------------------------------------------------------

/// Each event becomes one JSON line appended to dataDir/analytics.jsonl
/// ({"name":"bounty_collected","params":{"amount":"250"}}, params {} when there
/// are none), flushed as it is written, in a file only its owner may read
/// (0600), and one trace record of kind Analytics. The file is opened at the
/// first event; a failure to open or write it is logged once and the file is
/// given up for the run (the trace still gets every event).
class LocalAnalyticsClient final : public AnalyticsClient {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  LocalAnalyticsClient(std::filesystem::path dataDir, DependencyStatus dependencies,
                       std::chrono::milliseconds answerDelay = kLocalAnswerDelay);
  ~LocalAnalyticsClient() override;

  /// done(the configured status), from the worker.
  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
  /// "AnalyticsApp{name: default, options: set}".
  std::string DefaultApplication() override;
  void LogEvent(std::string_view name) override;
  void LogEvent(std::string_view name, std::string_view parameter, std::string_view value) override;

 private:
  void Append(std::string_view name, const nlohmann::ordered_json& params);

  std::filesystem::path file_;
  DependencyStatus dependencies_;
  PrivateFile out_;  ///< analytics.jsonl, open from the first event
  bool givenUp_ = false;  ///< the file could not be opened or written: logged once
  std::unique_ptr<ServiceWorker> worker_;  // last: stopped before the rest goes
};

// -- Game-services sign-in ------------------------------------------------------------------

/// Signs in or refuses as config says; after a successful sign-in whose
/// configuration requested one, ServerAuthCode() is a code made once per client
/// ("local-" and 16 hex digits), or "" when config.serverAuthCode is false.
class LocalGameServicesClient final : public GameServicesClient {
 public:
  explicit LocalGameServicesClient(ServicesConfig::SignIn config,
                                   std::chrono::milliseconds answerDelay = kLocalAnswerDelay);
  ~LocalGameServicesClient() override;

  void SetDebugLogging(bool on) override { debugLogging_ = on; }
  void Initialize(const GameServicesConfig& config) override;
  void Activate() override { activated_ = true; }
  /// done(succeeds, succeeds ? "" : reason), from the worker.
  void Authenticate(std::function<void(bool success, std::string reason)> done) override;
  /// Any thread once Initialize has been called.
  std::string ServerAuthCode() const override;

  // What the game did (main thread).
  bool DebugLogging() const { return debugLogging_; }
  bool Initialized() const { return initialized_; }
  bool Activated() const { return activated_; }
  const GameServicesConfig& Config() const { return gameConfig_; }

 private:
  ServicesConfig::SignIn config_;
  GameServicesConfig gameConfig_;
  const std::string code_;
  bool debugLogging_ = false;
  bool initialized_ = false;
  bool activated_ = false;
  std::atomic<bool> signedIn_{false};
  std::unique_ptr<ServiceWorker> worker_;
};

// -- Cloud authentication --------------------------------------------------------------------

/// Signs in with any credential that holds a code, with the configured outcome:
/// Done as "Local Player" ("local-user-1"), Cancelled, or Failed with
/// kRefusedError. A credential without a code fails with kNoCodeError.
class LocalCloudAuthClient final : public CloudAuthClient {
 public:
  static constexpr const char* kRefusedError =
      "The local cloud refused the credential (ServicesConfig cloudSignIn: failed)";
  static constexpr const char* kNoCodeError = "The local cloud refused the credential: no server code";

  explicit LocalCloudAuthClient(SignInResult::Outcome outcome,
                                std::chrono::milliseconds answerDelay = kLocalAnswerDelay);
  ~LocalCloudAuthClient() override;

  void SetDatabaseUrl(std::string url) override { databaseUrl_ = std::move(url); }
  /// "CloudAuth{app: default, databaseUrl: set}" (or "not set"), never the address.
  std::string DefaultInstance() const override;
  void SignInWithCredential(Credential credential, std::function<void(SignInResult)> done) override;

  const std::string& DatabaseUrl() const { return databaseUrl_; }

 private:
  SignInResult::Outcome outcome_;
  std::string databaseUrl_;
  std::unique_ptr<ServiceWorker> worker_;
};

// -- Realtime database ------------------------------------------------------------------------

/// A small store of nested objects in dataDir/cloud_database.json: a write at
/// users/testData sets {"users":{"testData":7}}, keeping every other value. The
/// store is read at construction (an unreadable one is logged and started
/// afresh) and the whole file rewritten crash-safely on the worker at each write
/// (a private temp file, flushed to the disk, renamed over the store). The path
/// only names JSON keys, never a file: a component must be 1 to 64 printable
/// ASCII characters, no '/', not "." or "..", and a path 1 to 32 components;
/// another path is refused (done(false), one error line). With writeFails every
/// write fails: nothing written, done(false).
class LocalRealtimeDatabaseClient final : public RealtimeDatabaseClient {
 public:
  static constexpr const char* kFileName = "cloud_database.json";
  static constexpr std::size_t kMaxComponentLength = 64;
  static constexpr std::size_t kMaxDepth = 32;

  LocalRealtimeDatabaseClient(std::filesystem::path dataDir, bool writeFails,
                              std::chrono::milliseconds answerDelay = kLocalAnswerDelay);
  ~LocalRealtimeDatabaseClient() override;

  void SetValue(const std::vector<std::string>& path, int value, std::function<void(bool ok)> done = {}) override;

  /// The store held in a file's text: its object, or why it cannot be one
  /// (nested too deep, not JSON, not an object). The constructor reads the file
  /// with it and starts empty when it fails.
  static JsonResult<nlohmann::ordered_json> ParseStore(std::string_view text);

  /// Why the path cannot name a value, or "" when it can.
  static std::string PathFault(const std::vector<std::string>& path);

 private:
  struct PendingWrite {
    std::vector<std::string> path;
    int value = 0;
  };
  /// Writes every pending value to the file in one replacement; true when written.
  bool WritePending();

  std::filesystem::path file_;
  bool writeFails_;
  /// An unreadable file that could not be set aside: it is never replaced.
  /// Set before store_ is loaded (declared first), read-only after.
  bool keepUnreadable_ = false;
  nlohmann::ordered_json store_;  ///< the worker's after construction (the destructor's after the join)
  // Values asked for and not yet on disk: the worker writes them after its
  // delay; whatever is still here when the client goes is written by the
  // destructor after the worker has stopped, so a quick exit loses no write
  // (only its completion, which nobody is left to hear).
  std::mutex pendingMutex_;
  std::vector<PendingWrite> pending_;
  std::unique_ptr<ServiceWorker> worker_;
};

// -- Social platform -------------------------------------------------------------------------

/// Initialize: from the worker, initialised = !initFails, then initDone(). The
/// platform's own screens appear only when SimulateOverlay is called.
class LocalSocialClient final : public SocialClient {
 public:
  LocalSocialClient(bool initFails, bool alreadyInitialized,
                    std::chrono::milliseconds answerDelay = kLocalAnswerDelay);
  ~LocalSocialClient() override;

  /// Any thread.
  bool IsInitialized() const override { return initialized_.load(); }
  void Initialize(std::function<void()> initDone, std::function<void(bool isGameShown)> hideGame) override;
  void ActivateApp() override { ++activations_; }

  /// Test and review hook: the platform's screens cover (shown false) or uncover
  /// (true) the game: hideGame(shown) from the worker, when Initialize gave one
  /// and the client is initialised by then.
  void SimulateOverlay(bool shown);
  /// Any thread.
  int ActivationCount() const { return activations_.load(); }

 private:
  bool initFails_;
  std::atomic<bool> initialized_;
  std::atomic<int> activations_{0};
  std::function<void(bool)> hideGame_;  ///< main thread; copied into each job
  std::unique_ptr<ServiceWorker> worker_;
};

}  // namespace engine
