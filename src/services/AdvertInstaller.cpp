/*
 * Builds the advert scene in three passes over one record of pointers: shared assets, then the
 * manager object with its components, then the overlay canvas. The manager pass copies asset
 * pointers out of the record, so the asset pass has to run first. Both objects stay inactive while
 * they are wired and are activated at the end, manager first.
 */
#include "src/services/AdvertInstaller.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/ui/Canvas.h"
#include "src/core/BoolVariable.h"
#include "src/core/GameEvent.h"
#include "src/core/GameEventListener.h"
#include "src/core/IntVariable.h"
#include "src/core/Wiring.h"
#include "src/services/GoogleMobileAdsInitializer.h"
#include "src/services/LocalAdvertOverlay.h"
#include "src/services/RewardedAdManager.h"
#include "src/services/UnityAdPersonalizationDisabler.h"

#include <utility>

namespace Corvane {
namespace {

using Monetization::RewardedAdManager;

// Fills the record's events and values by asset name. The names are the link to other installers,
// so renaming one here alone would leave the two sides on different assets.
void InstallAssets(engine::AssetRegistry& assets, AdManager& a) {
  a.onBountyClaimed = EventNamed(assets, "onBountyClaimed");
  a.onOfflineIncomeClaimed = EventNamed(assets, "onOfflineIncomeClaimed");
  a.onDoubleBountyButtonPressed = EventNamed(assets, "onDoubleBountyButtonPressed");
  a.onDoubleOfflineIncomeButtonPressed = EventNamed(assets, "onDoubleOfflineIncomeButtonPressed");
  a.onGoogleMobileAdsInitialized = EventNamed(assets, "onGoogleMobileAdsInitialized");
  a.missionBounty = FindOrCreate<Data::IntVariable>(assets, "missionBounty");
  a.offlineIncome = FindOrCreate<Data::IntVariable>(assets, "offlineIncome");
  a.isAdvertInProgress = FindOrCreate<Data::BoolVariable>(assets, "isAdvertInProgress");
}

void InstallManager(engine::World& world, const AdManagerSetup& setup, AdManager& a) {
  a.adManager = &world.CreateObject("AdManager");
  engine::GameObject& object = *a.adManager;
  // Switched off before the first AddComponent, so the components wake with their fields already
  // assigned rather than with the null defaults.
  object.SetActive(false);
  a.personalizationDisabler = &object.AddComponent<UnityAdPersonalizationDisabler>();
  // A null client is passed on as it is; falling back to the engine's adverts is left to the
  // component.
  a.personalizationDisabler->advertClient = setup.client;

  a.initializer = &object.AddComponent<GoogleMobileAdsInitializer>();
  a.initializer->onGoogleMobileAdsInitialized = a.onGoogleMobileAdsInitialized;
  a.initializer->appId = setup.settings.advertAppId;
  a.initializer->advertClient = setup.client;

  a.rewardedAdManager = &object.AddComponent<RewardedAdManager>();
  RewardedAdManager& manager = *a.rewardedAdManager;
  manager.missionBounty = a.missionBounty;
  manager.offlineIncome = a.offlineIncome;
  manager.onBountyClaimed = a.onBountyClaimed;
  manager.onOfflineIncomeClaimed = a.onOfflineIncomeClaimed;
  manager.isAdvertInProgress = a.isAdvertInProgress;
  manager.rewardedAdUnitId = setup.settings.rewardedAdUnitId;
  manager.advertClient = setup.client;

  // One listener carries both button bindings, and the record keeps a pointer to it.
  auto& listener = object.AddComponent<Events::GameEventListener>();
  a.listener = &listener;
  engine::Response bounty;
  // Both buttons reach the same ShowAd, and the bool bound here is what tells the requests apart:
  // false for the bounty, true for the offline income. Swapping them would mix up the two rewards.
  bounty.Add(manager, &RewardedAdManager::ShowAd, false, "RewardedAdManager.ShowAd(false)");
  Bind(listener, a.onDoubleBountyButtonPressed, std::move(bounty));
  engine::Response income;
  income.Add(manager, &RewardedAdManager::ShowAd, true, "RewardedAdManager.ShowAd(true)");
  Bind(listener, a.onDoubleOfflineIncomeButtonPressed, std::move(income));
}

void InstallOverlay(engine::World& world, const AdManagerSetup& setup, AdManager& a) {
  a.overlayCanvas = &world.CreateObject("AdvertCanvas");
  // Inactive for the same reason as the manager object: the overlay is built and given its client
  // before anything on this canvas wakes.
  a.overlayCanvas->SetActive(false);
  a.overlayCanvas->AddComponent<engine::Canvas>().SetSortOrder(setup.overlaySortOrder);
  a.overlay = &BuildLocalAdvertOverlay(world, *a.overlayCanvas, setup.client);
}

}  // namespace

AdManager InstallAdManagerScene(engine::Engine& engine, const AdManagerSetup& setup) {
  AdManager a;
  InstallAssets(engine.assets(), a);
  engine::World& world = engine.world();
  InstallManager(world, setup, a);
  InstallOverlay(world, setup, a);
  // Activation comes after both install passes, so what runs on waking finds the whole scene in
  // place.
  a.adManager->SetActive(true);
  a.overlayCanvas->SetActive(true);
  return a;
}

}  // namespace Corvane
