#pragma once
// The advert scene's installer: the one place that creates "AdManagerScene"'s
// assets, objects and event bindings (rewarded adverts and the advert network's
// start-up). The game's scene, the AdvertReview scene and the tests install it
// through InstallAdManagerScene; what differs between them is the AdManagerSetup.
//
//   AdManagerSetup setup;
//   setup.settings = serviceSettings;            // app id, rewarded ad unit
//   AdManager ads = InstallAdManagerScene(engine, setup);
//   engine.Step(dt);   // first frame: client initialised, onGoogleMobileAdsInitialized,
//                      // the first video asked for
//
// It adds to engine:
//   - assets, named as the scenes name them and found when another installer
//     made them first (the hangar and the mission share them): the values
//     "missionBounty", "offlineIncome", the flag "isAdvertInProgress", the events
//     "onBountyClaimed", "onOfflineIncomeClaimed", "onDoubleBountyButtonPressed",
//     "onDoubleOfflineIncomeButtonPressed", "onGoogleMobileAdsInitialized";
//   - "AdManager": UnityAdPersonalizationDisabler (consent off when it wakes),
//     GoogleMobileAdsInitializer (settings.advertAppId), RewardedAdManager
//     (settings.rewardedAdUnitId) and one GameEventListener:
//       onDoubleBountyButtonPressed        -> RewardedAdManager.ShowAd(false)
//       onDoubleOfflineIncomeButtonPressed -> RewardedAdManager.ShowAd(true)
//   - "AdvertCanvas" (a root canvas sorted above the game's) holding the
//     LocalAdvertOverlay, the local stand-in's video (hidden until shown).
//
// Every component talks to setup.client, else to the engine's OnlineServices
// adverts (found when they wake / start). Everything is made inactive and woken
// together at the end. The objects go to the scene being built (or the world's
// current scene). The returned pointers are valid while the engine lives and the
// objects are not destroyed; one installation per engine.

#include "src/services/ServiceSettings.h"

namespace engine {
class AdvertClient;
class Engine;
class GameObject;
}  // namespace engine

namespace Corvane::Data {
class BoolVariable;
class IntVariable;
}  // namespace Corvane::Data

namespace Corvane::Events {
class GameEvent;
class GameEventListener;
}  // namespace Corvane::Events

namespace Corvane::Monetization {
class RewardedAdManager;
}

namespace Corvane {

class GoogleMobileAdsInitializer;
class LocalAdvertOverlay;
class UnityAdPersonalizationDisabler;

/// What an installed advert scene is made of.
struct AdManagerSetup {
  /// The identifiers that name the game to the advert network.
  ServiceSettings settings;
  /// The advert client; null: the engine's OnlineServices adverts.
  engine::AdvertClient* client = nullptr;
  /// The overlay canvas's sort order: above every canvas of the game.
  int overlaySortOrder = 1000;
};

/// Everything InstallAdManagerScene made, by the names the scene uses.
struct AdManager {
  // -- Events --
  Events::GameEvent* onBountyClaimed = nullptr;
  Events::GameEvent* onOfflineIncomeClaimed = nullptr;
  Events::GameEvent* onDoubleBountyButtonPressed = nullptr;
  Events::GameEvent* onDoubleOfflineIncomeButtonPressed = nullptr;
  Events::GameEvent* onGoogleMobileAdsInitialized = nullptr;

  // -- Values --
  Data::IntVariable* missionBounty = nullptr;
  Data::IntVariable* offlineIncome = nullptr;
  Data::BoolVariable* isAdvertInProgress = nullptr;

  // -- Scene objects and components --
  engine::GameObject* adManager = nullptr;
  engine::GameObject* overlayCanvas = nullptr;
  Monetization::RewardedAdManager* rewardedAdManager = nullptr;
  GoogleMobileAdsInitializer* initializer = nullptr;
  UnityAdPersonalizationDisabler* personalizationDisabler = nullptr;
  LocalAdvertOverlay* overlay = nullptr;
  /// The listener holding both bindings above.
  Events::GameEventListener* listener = nullptr;
};

/// Installs the advert scene described above into engine.
AdManager InstallAdManagerScene(engine::Engine& engine, const AdManagerSetup& setup);

}  // namespace Corvane
