#pragma once
// RewardedAdManager: doubles the mission's bounty or the offline income when the
// player watches a rewarded video to the end. One in "AdManagerScene" (object
// "AdManager", InstallAdManagerScene). It keeps one video loaded from the advert
// client, shows it on request, waits for the outcome and then claims the amount
// through the same event as the plain claim, doubled or not:
//
//   onDoubleBountyButtonPressed         -> ShowAd(false)  (then onBountyClaimed)
//   onDoubleOfflineIncomeButtonPressed  -> ShowAd(true)   (then onOfflineIncomeClaimed)
//
// First frame: takes the client's rewarded video (advertClient, else the engine's
// OnlineServices adverts), subscribes to its six notifications once, and asks for
// a video (RequestANewVideo: a fresh AdShowState in Loading, then Load).
//
// Notifications (any thread) only store into the current request's AdShowState:
//   loaded -> Loaded; failed to load -> Error (the network's text is not kept, so
//   the first message of each pair below is logged); opening -> Playing;
//   completed -> Finished; left the application (the player followed the
//   advert) -> Skipped unless already Finished; closed -> Skipped unless already
//   Finished. Only watching to the end pays: a visit that follows a completion
//   still pays, a visit on its own does not.
// Every notification names its request; one for any other request than the
// current one (a late answer of an abandoned video) is dropped. A notification
// that arrives while Load is still returning its id is kept aside and applied
// once the id is known, so even an instant answer is not lost.
//
// ShowAd(claimingOfflineIncome), main thread:
//   - refused (one info line) while a request is pending or showing, and when a
//     request already began in this frame: one claim per request, however many
//     presses reach it and however fast;
//   - isAdvertInProgress <- true, the preference store saved (progress is on disk
//     even if the player leaves through the advert), then one frame-stepped
//     routine, its first step at once (ShowAndWaitForResult): each frame it
//     first checks the open limit, then ends on a final outcome and handles it
//     (below), else shows the video once one is loaded. So a video that loads in
//     the frame the limit is reached is never shown: a request given up stays
//     given up. An advert that has not opened within the open limit
//     (unscaled frame time: real time in a window, so a game paused at time
//     scale 0 still gives up; the fixed steps of a headless run count as their
//     length, so a script gives the stand-in real time with `sleep`) is handled as
//     Error with "the advert did not open within N seconds"; the video is then
//     abandoned and its late answers are dropped. The limit is the stand-in
//     client's ServicesConfig::Advert::openTimeoutSeconds for a LocalAdvertClient,
//     else openTimeoutSeconds.
//   - Handling: Finished doubles the amount (saturating, through the value asset:
//     its bounds and change event apply); Skipped leaves it; Error logs
//       "Failed to play rewarded ad when claiming mission bounty!"  (no text) or
//       "Error when trying to play rewarded ad when claiming mission bounty: {0}"
//     (offline income: "... claiming offline income!" / "...offline income: {0}").
//     Then the claim event is raised, the routines are stopped, a new video is
//     asked for and isAdvertInProgress <- false. The bounty handling never touches
//     the offline income, and the other way round.
// A request while the last load has failed is handled inside ShowAd itself, at
// once, undoubled. Without an advert client every request is such a failure (one
// error line when the manager starts).
//
// Lifetime: the handlers hold only a small shared record (no pointer to the
// manager), so a notification that arrives after the manager is gone is harmless.
// The client must outlive the manager (services go after the world).

#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"
#include "engine/services/AdvertClient.h"
#include "src/services/AdShowState.h"

#include <memory>
#include <string>

namespace Corvane::Data {
class BoolVariable;
class IntVariable;
}  // namespace Corvane::Data

namespace Corvane::Events {
class GameEvent;
}

namespace Corvane::Monetization {

class RewardedAdManager : public engine::Component {
 public:
  /// The open limit when the client does not say one.
  static constexpr double DefaultOpenTimeoutSeconds = 10.0;

  // -- Authored fields --
  Data::IntVariable* missionBounty = nullptr;
  Data::IntVariable* offlineIncome = nullptr;
  Events::GameEvent* onBountyClaimed = nullptr;
  Events::GameEvent* onOfflineIncomeClaimed = nullptr;
  /// True from an accepted ShowAd until its claim has been raised (the claim
  /// buttons refuse meanwhile).
  Data::BoolVariable* isAdvertInProgress = nullptr;
  /// The advert network's identifier of the rewarded ad unit (a setting).
  std::string rewardedAdUnitId;
  /// The open limit for a client that is not the local stand-in.
  double openTimeoutSeconds = DefaultOpenTimeoutSeconds;
  /// The client; null: the engine's OnlineServices adverts.
  engine::AdvertClient* advertClient = nullptr;

  void ValidateReferences(engine::ReferenceCheck& check) const override;

  /// Shows a rewarded video, then claims the bounty (false) or the offline income
  /// (true), doubled when the video was watched to the end.
  void ShowAd(bool claimingOfflineIncome);

  /// Replaces the current request by a new one (a fresh Loading state) and asks
  /// the client for a video. Main thread.
  void RequestANewVideo();

  // -- Readings --
  /// An accepted ShowAd has not been claimed yet.
  bool RequestInProgress() const { return requestInProgress_; }
  /// The current request's state (null before the first frame).
  std::shared_ptr<const AdShowState> CurrentState() const { return adShowState_; }
  /// The open limit in force (known from the first frame).
  double OpenTimeoutSeconds() const { return openTimeout_; }

 protected:
  void Start() override { Prepare(); }

 private:
  struct Subscription;

  void Prepare();
  engine::Routine ShowAndWaitForResult(bool claimingOfflineIncome);
  /// Claims the amount by the current outcome, then starts the next request.
  void HandleAndRenew(bool claimingOfflineIncome);
  void HandleAdShowResultBounty();
  void HandleAdShowResultOfflineIncome();
  void SetInProgress(bool inProgress);

  bool prepared_ = false;
  bool requestInProgress_ = false;
  std::int64_t requestFrame_ = -1;
  double requestStarted_ = 0.0;
  double openTimeout_ = DefaultOpenTimeoutSeconds;
  engine::AdvertClient* client_ = nullptr;
  engine::RewardedVideo* video_ = nullptr;
  std::shared_ptr<AdShowState> adShowState_;
  std::shared_ptr<Subscription> subscription_;
};

}  // namespace Corvane::Monetization
