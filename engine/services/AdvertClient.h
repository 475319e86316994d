#pragma once
// AdvertClient: what the game needs of an advert network: start-up, the consent
// setting of a mediated partner network and one rewarded-video instance. A real
// network's client goes behind this interface; LocalAdvertClient is the local
// stand-in (an overlay the game draws, outcomes chosen by ServicesConfig).
//
// Threads: Initialize, SetPartnerPersonalizedAds, Load, IsLoaded and Show are
// called on the main thread. The six notifications may be called on ANY thread,
// at any time after the Load or Show they answer (a real network's SDK calls
// back from its own threads); a subscriber must only store what it is told
// (an atomic, a MainThreadQueue post). Each notification carries the request id
// Load returned, so an answer to an earlier request can be told apart and
// ignored.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

using AdRequestId = std::uint64_t;

/// The rewarded video's notifications, each optional. Any thread.
struct RewardedVideoEvents {
  std::function<void(AdRequestId)> loaded;
  std::function<void(AdRequestId, const std::string& message)> failedToLoad;
  std::function<void(AdRequestId)> opening;          ///< shown on screen
  std::function<void(AdRequestId)> closed;           ///< the video went away (after completed, if it did)
  std::function<void(AdRequestId)> completed;        ///< watched to the end: the reward is earned
  std::function<void(AdRequestId)> leftApplication;  ///< the player followed the advert out of the game
};

class RewardedVideo {
 public:
  virtual ~RewardedVideo() = default;
  /// Replaces the subscriber (main thread). Notifications already under way
  /// may still reach the previous one.
  virtual void Subscribe(RewardedVideoEvents events) = 0;
  /// Starts loading a video for the ad unit; the answer is loaded or
  /// failedToLoad with the returned id. A load replaces any loaded video.
  virtual AdRequestId Load(std::string_view adUnitId) = 0;
  /// A video is loaded and not shown yet.
  virtual bool IsLoaded() const = 0;
  /// Shows the loaded video (nothing when none is loaded); then opening,
  /// completed / leftApplication, closed, as the player watches.
  virtual void Show() = 0;
};

class AdvertClient {
 public:
  virtual ~AdvertClient() = default;
  /// Starts the client for the application (no completion is reported).
  virtual void Initialize(std::string_view appId) = 0;
  /// The mediated partner network's consent to personalised adverts.
  virtual void SetPartnerPersonalizedAds(bool consent) = 0;
  virtual bool PartnerPersonalizedAds() const = 0;
  /// The single rewarded-video instance.
  virtual RewardedVideo& Rewarded() = 0;
};

}  // namespace engine
