#pragma once
// AdShowResult: where one rewarded video request stands (AdShowState holds it).
// Loading, Loaded and Playing are on the way; Finished, Skipped and Error are
// final: the rewarded advert manager then claims the amount (doubled only for
// Finished) and asks for a new video.

#include <cstdint>

namespace Corvane::Monetization {

enum class AdShowResult : std::int32_t {
  Loading = 0,   ///< a video has been asked for and is loading
  Loaded = 1,    ///< a video is loaded and can be shown
  Playing = 2,   ///< the video is on screen
  Finished = 3,  ///< the video was watched to the end: the reward is earned
  Skipped = 4,   ///< the video was closed early, or the player left through it: no reward
  Error = 5,     ///< the video failed to load, or never opened in time
};

/// True for Finished, Skipped and Error.
constexpr bool IsFinal(AdShowResult result) {
  return result == AdShowResult::Finished || result == AdShowResult::Skipped || result == AdShowResult::Error;
}

}  // namespace Corvane::Monetization
