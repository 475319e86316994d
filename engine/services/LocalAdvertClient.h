#pragma once
// LocalAdvertClient: the stand-in advert network. Its rewarded "video" is an
// overlay the game draws (src/services' LocalAdvertOverlay, the presenter): a
// countdown of a few seconds of real time, a close control and a "visit" control.
// What happens is real and chosen by ServicesConfig::Advert:
//   - Load: after loadDelaySeconds of real time, on the client's worker thread,
//     loaded (or failedToLoad "No fill from the local advert network" when
//     loads is false) with the request's id;
//   - Show with a video loaded: the presenter is asked (main thread) to show it
//     for countdownSeconds; opening is notified from the worker thread; then the
//     overlay's answer: WatchedToTheEnd -> completed, closed; ClosedEarly ->
//     closed; Visited -> leftApplication, closed (each from the worker thread).
//     Without a presenter Show behaves as if the player closed it at once
//     (opening, closed). When opens is false, Show uses the video up (IsLoaded
//     becomes false) but shows nothing and notifies nothing, ever (the game's
//     own time limit must end the wait).
//   - Show without a loaded video (none asked for, or still loading) does nothing.
//   - A Load while another is in flight replaces it: the earlier one is still
//     answered under its own id, but only the newest becomes the loaded video.
// Every notification comes from the worker thread, never from inside the call
// that caused it, as a real SDK's would. The worker is stopped and joined in the
// destructor; notifications not yet delivered are dropped.

#include "engine/services/AdvertClient.h"
#include "engine/services/ServicesConfig.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class LocalAdvertClient final : public AdvertClient, private RewardedVideo {
 public:
  explicit LocalAdvertClient(ServicesConfig::Advert config);
  ~LocalAdvertClient() override;

  // -- AdvertClient ---------------------------------------------------------------
  void Initialize(std::string_view appId) override;
  void SetPartnerPersonalizedAds(bool consent) override;
  bool PartnerPersonalizedAds() const override;
  RewardedVideo& Rewarded() override { return *this; }
  /// Initialize was called (main thread).
  bool Initialized() const;

  // -- The presenter (the game's overlay; main thread) -----------------------------
  /// Called by Show with the video's length in seconds; an empty function
  /// means no overlay (Show then behaves as if the player closed it at once).
  void SetPresenter(std::function<void(double countdownSeconds)> present);
  /// The overlay's answers, each ending the shown video (later ones ignored).
  void WatchedToTheEnd();
  void ClosedEarly();
  void Visited();
  /// A video is being shown and not yet answered.
  bool Showing() const;
  const ServicesConfig::Advert& Config() const { return config_; }
  /// Replaces the outcomes of what is asked from now on (main thread): the next
  /// Load and Show follow it; a load already in flight keeps its answer. The
  /// AdvertReview scene picks the next advert's fate by hand with it.
  void SetConfig(const ServicesConfig::Advert& config);

 private:
  // -- RewardedVideo ----------------------------------------------------------------
  void Subscribe(RewardedVideoEvents events) override;
  AdRequestId Load(std::string_view adUnitId) override;
  bool IsLoaded() const override;
  void Show() override;

  /// One notification waiting for its time on the worker thread.
  enum class Notice { Loaded, FailedToLoad, Opening, Completed, LeftApplication, Closed };
  struct Job {
    std::chrono::steady_clock::time_point due;
    Notice notice = Notice::Loaded;
    AdRequestId request = 0;
  };
  /// Queues a notice (mutex_ held); nothing once the client is stopping.
  void Schedule(double delaySeconds, Notice notice, AdRequestId request);
  /// The worker thread: delivers each job when due, in due order (ties in the
  /// order scheduled), with the subscriber of that moment, outside the lock.
  void Run();
  static void Deliver(const Job& job, const RewardedVideoEvents& events);
  void Answer(bool completed, bool visited);

  ServicesConfig::Advert config_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  // Guarded by mutex_ from here down to worker_.
  std::vector<Job> jobs_;
  std::shared_ptr<const RewardedVideoEvents> events_;
  std::function<void(double)> present_;
  AdRequestId nextRequest_ = 1;
  AdRequestId pendingRequest_ = 0;  ///< the load in flight whose answer makes a video loaded; 0: none
  AdRequestId loadedRequest_ = 0;   ///< 0: nothing loaded
  AdRequestId showingRequest_ = 0;  ///< 0: nothing showing
  bool initialized_ = false;
  bool partnerConsent_ = true;
  bool stopping_ = false;
  std::thread worker_;  ///< last: started once everything above is made
};

}  // namespace engine
