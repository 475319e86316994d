#pragma once
// The advert scene on a test engine: a scripted advert client whose
// notifications the test delivers from another std::thread (as a real network's
// SDK calls back from its own threads), counters of the claim events (the
// hangar tests' EventCounter), and a
// fixture that installs "AdManagerScene" through InstallAdManagerScene against
// that client with a preference store in a temp directory.

#include "hangar/HangarTestSupport.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/services/AdvertClient.h"
#include "src/core/BoolVariable.h"
#include "src/core/GameEvent.h"
#include "src/core/GameEventListener.h"
#include "src/core/IntVariable.h"
#include "src/core/Wiring.h"
#include "src/services/AdvertInstaller.h"
#include "src/services/RewardedAdManager.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace advert_testing {

/// One of the rewarded video's six notifications.
enum class Note { Loaded, FailedToLoad, Opening, Completed, LeftApplication, Closed };

/// An advert client the test drives: Load hands out ids 1, 2, ...; IsLoaded and
/// Show follow `loaded`; every call is written to a journal.
class ScriptedAdvertClient final : public engine::AdvertClient, public engine::RewardedVideo {
 public:
  /// Runs inside Initialize.
  std::function<void()> onInitialize;
  /// Runs inside Load, on another thread, before Load returns (an instant answer).
  std::function<void(ScriptedAdvertClient&, engine::AdRequestId)> insideLoad;
  bool loaded = false;

  // -- AdvertClient --
  void Initialize(std::string_view appId) override {
    Write("Initialize(" + std::string(appId) + ")");
    if (onInitialize) onInitialize();
  }
  void SetPartnerPersonalizedAds(bool consent) override {
    consent_ = consent;
    Write(consent ? "consent on" : "consent off");
  }
  bool PartnerPersonalizedAds() const override { return consent_; }
  engine::RewardedVideo& Rewarded() override { return *this; }

  // -- RewardedVideo --
  void Subscribe(engine::RewardedVideoEvents events) override {
    const std::lock_guard lock(mutex_);
    events_ = std::move(events);
  }
  engine::AdRequestId Load(std::string_view adUnitId) override {
    const engine::AdRequestId id = ++lastRequest_;
    Write("Load(" + std::string(adUnitId) + ")");
    loaded = false;
    if (insideLoad) std::thread([this, id] { insideLoad(*this, id); }).join();
    return id;
  }
  bool IsLoaded() const override { return loaded; }
  void Show() override {
    if (!loaded) return;
    loaded = false;
    ++shows_;
    Write("Show");
  }

  /// Delivers the notifications for request id from another thread, in order.
  void Deliver(engine::AdRequestId id, std::vector<advert_testing::Note> list) {
    std::thread([this, id, &list] {
      for (advert_testing::Note note : list) DeliverNow(id, note);
    }).join();
  }
  /// Delivers one notification on the calling thread.
  void DeliverNow(engine::AdRequestId id, advert_testing::Note note) {
    engine::RewardedVideoEvents events;
    {
      const std::lock_guard lock(mutex_);
      events = events_;
    }
    const auto call = [id](const std::function<void(engine::AdRequestId)>& f) {
      if (f) f(id);
    };
    switch (note) {
      case Note::Loaded:
        call(events.loaded);
        break;
      case Note::FailedToLoad:
        if (events.failedToLoad) events.failedToLoad(id, "No fill");
        break;
      case Note::Opening:
        call(events.opening);
        break;
      case Note::Completed:
        call(events.completed);
        break;
      case Note::LeftApplication:
        call(events.leftApplication);
        break;
      case Note::Closed:
        call(events.closed);
        break;
    }
  }

  engine::AdRequestId LastRequest() const { return lastRequest_; }
  int Loads() const { return static_cast<int>(lastRequest_); }
  int Shows() const { return shows_; }
  std::vector<std::string> Journal() const {
    const std::lock_guard lock(mutex_);
    return journal_;
  }
  void Write(std::string line) {
    const std::lock_guard lock(mutex_);
    journal_.push_back(std::move(line));
  }

 private:
  mutable std::mutex mutex_;
  engine::RewardedVideoEvents events_;
  std::vector<std::string> journal_;
  engine::AdRequestId lastRequest_ = 0;
  int shows_ = 0;
  bool consent_ = true;
};

using hangar_testing::EventCounter;

/// The advert scene installed against a ScriptedAdvertClient (declared first, so
/// it outlives the engine), with the bounty at 350 and the offline income at 120.
class AdvertSceneTest : public ::testing::Test {
 protected:
  static constexpr int kBounty = 350;
  static constexpr int kOfflineIncome = 120;

  ScriptedAdvertClient client;
  testing_support::TempDirectory dir;
  std::filesystem::path prefsFile = dir / "prefs.json";
  std::unique_ptr<engine::Engine> engine = MakeEngine();
  engine::LogCapture log;
  Corvane::AdManager ads;
  std::unique_ptr<EventCounter> bountyClaims;
  std::unique_ptr<EventCounter> incomeClaims;

  std::unique_ptr<engine::Engine> MakeEngine() {
    engine::EngineOptions options;
    options.preferenceFile = prefsFile;
    return std::make_unique<engine::Engine>(options);
  }

  /// Installs the scene against client (null: no client at all); no frame has run.
  void Install(engine::AdvertClient* advertClient) {
    Corvane::AdManagerSetup setup;
    setup.settings.advertAppId = "test-app-7731";
    setup.settings.rewardedAdUnitId = "test-unit";
    setup.client = advertClient;
    ads = Corvane::InstallAdManagerScene(*engine, setup);
    ads.missionBounty->SetValue(kBounty);
    ads.offlineIncome->SetValue(kOfflineIncome);
    bountyClaims = std::make_unique<EventCounter>(*engine, ads.onBountyClaimed);
    incomeClaims = std::make_unique<EventCounter>(*engine, ads.onOfflineIncomeClaimed);
  }
  void Install() { Install(&client); }

  void Frame(float dt = 1.0f / 60.0f) { engine->Step(dt); }
  void Frames(int count, float dt = 1.0f / 60.0f) { engine->Run(count, dt); }

  Corvane::Monetization::RewardedAdManager& Manager() { return *ads.rewardedAdManager; }
  Corvane::Monetization::AdShowResult Result() { return Manager().CurrentState()->AdShowResult(); }
  bool InProgress() const { return ads.isAdvertInProgress->Value(); }
  /// Presses the double button of the bounty (false) or of the offline income (true).
  void Press(bool offlineIncome) {
    (offlineIncome ? ads.onDoubleOfflineIncomeButtonPressed : ads.onDoubleBountyButtonPressed)->Raise();
  }
  std::vector<std::string> Errors() const { return log.Texts(engine::LogLevel::Error); }
};

}  // namespace advert_testing
