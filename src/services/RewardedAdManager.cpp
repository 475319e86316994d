#include "src/services/RewardedAdManager.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/services/LocalAdvertClient.h"
#include "src/core/BoolVariable.h"
#include "src/core/GameEvent.h"
#include "src/core/IntVariable.h"
#include "src/core/MissingReference.h"
#include "src/hangar/SaturatingInt.h"
#include "src/services/AdvertClientLookup.h"

#include <array>
#include <cstddef>
#include <mutex>
#include <utility>

namespace Corvane::Monetization {

using Result = AdShowResult;

/// What the notification handlers share with the manager: the current request's
/// id and state. Owned jointly by the manager and the handlers it subscribed.
struct RewardedAdManager::Subscription {
  enum class Note { Loaded, FailedToLoad, Opening, Closed, Completed, LeftApplication };
  /// A notification that came while its request's id was not known yet.
  struct Early {
    engine::AdRequestId request = 0;
    Note note = Note::Loaded;
  };

  std::mutex mutex;
  std::shared_ptr<AdShowState> state;
  engine::AdRequestId request = 0;
  bool requestKnown = false;
  std::array<Early, 8> early{};
  std::size_t earlyCount = 0;

  /// The handlers' one rule: a notification moves the state on, and never
  /// takes back a final outcome other than a reward-less one that a completion
  /// turns into a reward (the player watched on after following the advert).
  static void Apply(AdShowState& target, Note note) {
    switch (note) {
      case Note::Loaded:
        target.StoreIf(Result::Loaded, {Result::Loading});
        break;
      case Note::FailedToLoad:
        target.StoreIf(Result::Error, {Result::Loading, Result::Loaded});
        break;
      case Note::Opening:
        target.StoreIf(Result::Playing, {Result::Loading, Result::Loaded});
        break;
      case Note::Completed:
        target.StoreIf(Result::Finished, {Result::Loading, Result::Loaded, Result::Playing, Result::Skipped});
        break;
      case Note::LeftApplication:
      case Note::Closed:
        target.StoreIf(Result::Skipped, {Result::Loading, Result::Loaded, Result::Playing});
        break;
    }
  }

  /// Any thread: stores the notification into the current request's state.
  void Notify(engine::AdRequestId id, Note note) {
    std::shared_ptr<AdShowState> target;
    {
      const std::lock_guard lock(mutex);
      if (!requestKnown) {
        if (earlyCount < early.size()) early[earlyCount++] = {id, note};
        return;
      }
      if (id != request || state == nullptr) return;  // an earlier request's late answer
      target = state;
    }
    Apply(*target, note);
  }

  /// Main thread, before Load: the new request's state, its id not known yet.
  void Begin(std::shared_ptr<AdShowState> next) {
    const std::lock_guard lock(mutex);
    state = std::move(next);
    requestKnown = false;
    earlyCount = 0;
  }

  /// Main thread, once Load has returned: the id, and what came meanwhile.
  void Known(engine::AdRequestId id) {
    const std::lock_guard lock(mutex);
    request = id;
    requestKnown = true;
    for (std::size_t i = 0; i < earlyCount; ++i) {
      if (early[i].request == id && state != nullptr) Apply(*state, early[i].note);
    }
    earlyCount = 0;
  }

  static engine::RewardedVideoEvents Handlers(const std::shared_ptr<Subscription>& self) {
    engine::RewardedVideoEvents events;
    events.loaded = [self](engine::AdRequestId id) { self->Notify(id, Note::Loaded); };  // OnRewardedAdLoaded
    events.failedToLoad = [self](engine::AdRequestId id, const std::string&) {         // OnRewardedAdFailedToLoad
      self->Notify(id, Note::FailedToLoad);
    };
    events.opening = [self](engine::AdRequestId id) { self->Notify(id, Note::Opening); };  // OnRewardedAdStarted
    events.completed = [self](engine::AdRequestId id) { self->Notify(id, Note::Completed); };  // OnRewardedAdCompleted
    events.leftApplication = [self](engine::AdRequestId id) {  // OnRewardedAdClicked
      self->Notify(id, Note::LeftApplication);
    };
    events.closed = [self](engine::AdRequestId id) { self->Notify(id, Note::Closed); };  // OnRewardedAdSkipped
    return events;
  }
};

namespace {

/// The fixed texts of one claimed amount.
struct Claim {
  const char* failed;
  const char* failedWithText;
};

constexpr Claim kBounty{"Failed to play rewarded ad when claiming mission bounty!",
                        "Error when trying to play rewarded ad when claiming mission bounty: {0}"};
constexpr Claim kOfflineIncome{"Failed to play rewarded ad when claiming offline income!",
                               "Error when trying to play rewarded ad when claiming offline income: {0}"};

/// Doubles amount when the outcome is a reward, logs an error; then raises claimed.
void HandleOutcome(const engine::Component& owner, const AdShowState& state, Data::IntVariable* amount,
                   const char* amountField, Events::GameEvent* claimed, const char* claimedField, const Claim& texts) {
  switch (state.AdShowResult()) {
    case Result::Error: {
      const std::string message = state.ErrorMessage();
      if (message.empty()) {
        engine::log::Error(texts.failed);
      } else {
        engine::log::Error(fmt::runtime(texts.failedWithText), message);
      }
      break;
    }
    case Result::Finished:
      if (ReferencePresent(owner, amount, amountField, "the doubling of the amount")) {
        amount->SetValue(Utility::SaturatingMultiply(amount->Value(), 2));
      }
      break;
    default:
      break;
  }
  if (ReferencePresent(owner, claimed, claimedField, "the claim")) claimed->Raise();
}

}  // namespace

void RewardedAdManager::ValidateReferences(engine::ReferenceCheck& check) const {
  check.Require("missionBounty", missionBounty);
  check.Require("offlineIncome", offlineIncome);
  check.Require("onBountyClaimed", onBountyClaimed);
  check.Require("onOfflineIncomeClaimed", onOfflineIncomeClaimed);
  check.Require("isAdvertInProgress", isAdvertInProgress);
}

void RewardedAdManager::Prepare() {
  if (prepared_) return;
  prepared_ = true;
  client_ = FindAdvertClient(engine(), advertClient);
  openTimeout_ = openTimeoutSeconds;
  subscription_ = std::make_shared<Subscription>();
  if (client_ == nullptr) {
    engine::log::Error("RewardedAdManager: there is no advert client; rewarded adverts fail and amounts are claimed undoubled");
  } else {
    if (const auto* local = dynamic_cast<const engine::LocalAdvertClient*>(client_)) {
      openTimeout_ = local->Config().openTimeoutSeconds;
    }
    video_ = &client_->Rewarded();
    video_->Subscribe(Subscription::Handlers(subscription_));
  }
  RequestANewVideo();
}

void RewardedAdManager::RequestANewVideo() {
  if (!prepared_) {
    Prepare();  // asks for the first video itself
    return;
  }
  auto state = std::make_shared<AdShowState>();
  adShowState_ = state;
  subscription_->Begin(state);
  if (video_ == nullptr) {
    state->SetAdShowResult(Result::Error);  // no client: every request fails at once
    subscription_->Known(0);
    return;
  }
  subscription_->Known(video_->Load(rewardedAdUnitId));
}

void RewardedAdManager::ShowAd(bool claimingOfflineIncome) {
  Prepare();
  const std::int64_t frame = time().frameCount;
  if (requestInProgress_ || requestFrame_ == frame) {
    engine::log::Info("A rewarded advert is already in progress; the request is ignored");
    return;
  }
  requestFrame_ = frame;
  requestStarted_ = time().unscaledTime;
  SetInProgress(true);
  engine().prefs().RequestSave();
  if (!gameObject().ActiveInHierarchy()) {
    // No routine can run on an inactive object: handled now, as a failure.
    adShowState_->StoreIf(Result::Error, {Result::Loading, Result::Loaded, Result::Playing});
    HandleAndRenew(claimingOfflineIncome);
    return;
  }
  StartRoutine(ShowAndWaitForResult(claimingOfflineIncome));
}

engine::Routine RewardedAdManager::ShowAndWaitForResult(bool claimingOfflineIncome) {
  bool shown = false;
  for (;;) {
    AdShowState& state = *adShowState_;
    // The limit first: a video that loads in the frame the limit is reached has
    // been given up already and must never appear.
    if (!state.HasFinished() && time().unscaledTime - requestStarted_ >= openTimeout_ &&
        state.StoreIf(Result::Error, {Result::Loading, Result::Loaded})) {
      state.SetErrorMessage(fmt::format("the advert did not open within {0} seconds", openTimeout_));
    }
    if (state.HasFinished()) break;
    if (!shown && video_ != nullptr && video_->IsLoaded()) {
      video_->Show();
      shown = true;
    }
    co_await engine::NextFrame();
  }
  HandleAndRenew(claimingOfflineIncome);
}

void RewardedAdManager::HandleAndRenew(bool claimingOfflineIncome) {
  if (claimingOfflineIncome) {
    HandleAdShowResultOfflineIncome();
  } else {
    HandleAdShowResultBounty();
  }
  StopAllRoutines();  // ShowAd's routine ends with the handling, even when it came from elsewhere
  RequestANewVideo();
  SetInProgress(false);
}

void RewardedAdManager::HandleAdShowResultBounty() {
  HandleOutcome(*this, *adShowState_, missionBounty, "missionBounty", onBountyClaimed, "onBountyClaimed", kBounty);
}

void RewardedAdManager::HandleAdShowResultOfflineIncome() {
  HandleOutcome(*this, *adShowState_, offlineIncome, "offlineIncome", onOfflineIncomeClaimed,
                "onOfflineIncomeClaimed", kOfflineIncome);
}

void RewardedAdManager::SetInProgress(bool inProgress) {
  requestInProgress_ = inProgress;
  if (ReferencePresent(*this, isAdvertInProgress, "isAdvertInProgress", "the advert-in-progress flag")) {
    isAdvertInProgress->SetValue(inProgress);
  }
}

}  // namespace Corvane::Monetization
