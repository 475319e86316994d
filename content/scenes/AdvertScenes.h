#pragma once
// The advert scenes:
//   "AdManagerScene": the game's advert scene, loaded first by the start-up; its
//     start-up raises onGoogleMobileAdsInitialized, which loads the rest of the
//     game. Built by InstallAdManagerScene with the setup given here (the boot
//     reads the identifiers from content/services/settings.json).
//   "AdvertReview": the same scene with a bounty of 350 and an offline income of
//     120 to double, the "DoubleBountyButton" and "DoubleOfflineIncomeButton",
//     the claims counted, the advert's state and the last log line on screen.
//     Keys pick what the next advert does (the local stand-in only):
//       1  loads and opens     2  fails to load     3  loads but never opens
//       R  puts the amounts back to 350 and 120
//     The overlay answers Esc (close), Return (visit) or the countdown (watched).
// Both use the engine's OnlineServices adverts; the review adds a local stand-in
// of its own when the engine has no advert client.

#include "src/services/AdvertInstaller.h"

namespace engine {
class Engine;
}

namespace Corvane::Content {

inline constexpr const char* kAdManagerSceneName = "AdManagerScene";
inline constexpr const char* kAdvertReviewSceneName = "AdvertReview";

void RegisterAdManagerScene(engine::Engine& engine, AdManagerSetup setup = {});
void RegisterAdvertReviewScene(engine::Engine& engine, AdManagerSetup setup = {});

}  // namespace Corvane::Content
