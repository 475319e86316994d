#pragma once
// Fakes of the outside clients for the service components' tests. Every
// completion is handed to a FakeWorker and, at Flush, called on a thread of its
// own, as a real client's would be; the rig then steps the engine so the
// posted calls run on the main thread. What the game asked of a client is
// recorded in `calls` (main thread only, where the game calls the clients).

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/services/MainThreadQueue.h"
#include "engine/services/OnlineServices.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Corvane::Testing {

/// Holds completions until Flush, which calls each on its own thread and joins.
class FakeWorker {
 public:
  void Run(std::function<void()> completion) { held_.push_back(std::move(completion)); }
  bool Holding() const { return !held_.empty(); }
  void Flush() {
    std::vector<std::function<void()>> batch;
    batch.swap(held_);
    std::vector<std::thread> threads;
    threads.reserve(batch.size());
    for (auto& completion : batch) threads.emplace_back(std::move(completion));
    for (std::thread& thread : threads) thread.join();
  }

 private:
  std::vector<std::function<void()>> held_;
};

struct FakeAnalytics final : engine::AnalyticsClient {
  struct Event {
    std::string name;
    bool hasParameter = false;
    std::string parameter;
    std::string value;
  };
  FakeWorker& worker;
  engine::DependencyStatus status = engine::DependencyStatus::Available;
  std::vector<std::string>& calls;
  std::vector<Event> events;

  FakeAnalytics(FakeWorker& w, std::vector<std::string>& c) : worker(w), calls(c) {}
  void CheckAndFixDependencies(std::function<void(engine::DependencyStatus)> done) override {
    calls.push_back("CheckAndFixDependencies");
    worker.Run([done = std::move(done), s = status] { done(s); });
  }
  std::string DefaultApplication() override {
    calls.push_back("DefaultApplication");
    return "App{default}";
  }
  void LogEvent(std::string_view name) override { events.push_back({std::string(name), false, {}, {}}); }
  void LogEvent(std::string_view name, std::string_view parameter, std::string_view value) override {
    events.push_back({std::string(name), true, std::string(parameter), std::string(value)});
  }
};

struct FakeGameServices final : engine::GameServicesClient {
  FakeWorker& worker;
  std::vector<std::string>& calls;
  bool succeeds = true;
  std::string reason;
  std::string code = "fake-secret-code-5e1f";

  FakeGameServices(FakeWorker& w, std::vector<std::string>& c) : worker(w), calls(c) {}
  void SetDebugLogging(bool on) override { calls.push_back(on ? "SetDebugLogging(true)" : "SetDebugLogging(false)"); }
  void Initialize(const engine::GameServicesConfig& config) override {
    calls.push_back(config.requestServerAuthCode ? "Initialize(code requested)" : "Initialize");
  }
  void Activate() override { calls.push_back("Activate"); }
  void Authenticate(std::function<void(bool, std::string)> done) override {
    calls.push_back("Authenticate");
    worker.Run([done = std::move(done), ok = succeeds, why = reason] { done(ok, why); });
  }
  std::string ServerAuthCode() const override {
    calls.push_back("ServerAuthCode");
    return code;
  }
};

struct FakeCloudAuth final : engine::CloudAuthClient {
  FakeWorker& worker;
  std::vector<std::string>& calls;
  engine::SignInResult result{engine::SignInResult::Outcome::Done, "", "Local Player", "local-user-1"};
  std::string signedInWithCode;

  FakeCloudAuth(FakeWorker& w, std::vector<std::string>& c) : worker(w), calls(c) {}
  void SetDatabaseUrl(std::string url) override { calls.push_back("SetDatabaseUrl(" + url + ")"); }
  std::string DefaultInstance() const override { return "Auth{default}"; }
  void SignInWithCredential(engine::Credential credential, std::function<void(engine::SignInResult)> done) override {
    calls.push_back("SignInWithCredential");
    signedInWithCode = credential.Code();
    worker.Run([done = std::move(done), r = result] { done(r); });
  }
};

struct FakeDatabase final : engine::RealtimeDatabaseClient {
  FakeWorker& worker;
  bool ok = true;
  std::vector<std::string> path;
  std::vector<int> values;

  explicit FakeDatabase(FakeWorker& w) : worker(w) {}
  void SetValue(const std::vector<std::string>& at, int value, std::function<void(bool)> done) override {
    path = at;
    values.push_back(value);
    if (done) worker.Run([done = std::move(done), o = ok] { done(o); });
  }
};

struct FakeSocial final : engine::SocialClient {
  FakeWorker& worker;
  std::vector<std::string>& calls;
  std::atomic<bool> initialized{false};
  bool initFails = false;
  std::function<void(bool)> hideGame;

  FakeSocial(FakeWorker& w, std::vector<std::string>& c) : worker(w), calls(c) {}
  bool IsInitialized() const override { return initialized; }
  void Initialize(std::function<void()> initDone, std::function<void(bool)> hide) override {
    calls.push_back("Initialize");
    hideGame = std::move(hide);
    worker.Run([this, initDone = std::move(initDone)] {
      initialized = !initFails;
      initDone();
    });
  }
  void ActivateApp() override { calls.push_back("ActivateApp"); }
};

/// An engine with a MainThreadQueue and OnlineServices made of the fakes
/// (a test removes those it wants missing), and a capture of the log; the
/// console is muted while it lives.
struct ServicesRig {
  engine::LogCapture log;
  FakeWorker worker;
  std::vector<std::string> calls;
  engine::Engine engine;
  FakeAnalytics* analytics = nullptr;
  FakeGameServices* gameServices = nullptr;
  FakeCloudAuth* cloudAuth = nullptr;
  FakeDatabase* database = nullptr;
  FakeSocial* social = nullptr;

  ServicesRig() {
    engine::log::SetConsoleEnabled(false);  // the lines are checked through the capture
    engine.AddService<engine::MainThreadQueue>(engine);
    engine::OnlineServices services;
    services.analytics = Own(analytics, worker, calls);
    services.gameServices = Own(gameServices, worker, calls);
    services.cloudAuth = Own(cloudAuth, worker, calls);
    services.database = Own(database, worker);
    services.social = Own(social, worker, calls);
    engine.AddService<engine::OnlineServices>(std::move(services));
  }

  ~ServicesRig() { engine::log::SetConsoleEnabled(true); }

  /// Flushes the held completions and steps until nothing is held or posted.
  void Settle() {
    auto& queue = *engine.FindService<engine::MainThreadQueue>();
    for (int frame = 0; frame < 20; ++frame) {
      worker.Flush();
      engine.Step(1.0f / 60.0f);
      if (!worker.Holding() && queue.Pending() == 0) return;
    }
  }

  std::vector<std::string> Texts(engine::LogLevel level) const { return log.Texts(level); }

 private:
  template <class T, class... Args>
  static std::unique_ptr<T> Own(T*& raw, Args&... args) {
    auto owned = std::make_unique<T>(args...);
    raw = owned.get();
    return owned;
  }
};

}  // namespace Corvane::Testing
