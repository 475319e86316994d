#pragma once
// The installers of the two online-service scenes, which start-up loads before
// the main scene. The clients themselves are the engine's OnlineServices (with
// its MainThreadQueue), added by the game's boot or by a test; a scene without
// them still loads, and each component says once that it skips its work.
//
// InstallFirebaseServicesScene adds "FirebaseServices" with
//   FirebaseServiceInitializer, FirebaseAnalyticsEventLogger,
//   GooglePlayGamesConfigurator (databaseUrl from the settings),
//   FirebaseDatabaseManager and one GameEventListener with the logger's bindings:
//     onShieldUpgraded   -> FirebaseAnalyticsEventLogger.OnShieldUpgraded
//     onCoolantUpgraded  -> FirebaseAnalyticsEventLogger.OnCoolantUpgraded
//     onSteerUpgraded    -> FirebaseAnalyticsEventLogger.OnSteerUpgraded
//     onMissionStarted   -> FirebaseAnalyticsEventLogger.OnMissionStarted
//     onDrillUnlocked    -> FirebaseAnalyticsEventLogger.OnDrillPurchased
//     onDiedToOverheat   -> FirebaseAnalyticsEventLogger.OnDied(settings.overheatCause)
//     onDiedToTrap       -> FirebaseAnalyticsEventLogger.OnDied(settings.trapCause)
//     onBountyClaimed    -> FirebaseAnalyticsEventLogger.OnBountyCollected
//   and the values "latestUpgradeCost", "missionBounty" and the record
//   "selectedDrill", all found by name when the hangar or the mission made them
//   first (made otherwise, as the hangar would).
// InstallFacebookServicesScene adds "FacebookServices" with FacebookInitializer.
//
// The objects go to the scene being built (or the world's current scene) and
// are woken once set up; the configurator and the social initialiser act as
// they wake, the others on the first frame. The listener answers while its
// object lives: the scene must stay loaded for the events to be reported.

#include "src/services/ServiceSettings.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace Corvane::Events {
class GameEventListener;
}

class FirebaseDatabaseManager;
class FirebaseServiceInitializer;

namespace Corvane {

class FacebookInitializer;
class FirebaseAnalyticsEventLogger;
namespace Autentication {
class GooglePlayGamesConfigurator;
}

/// What the service scenes are installed with.
struct OnlineServicesSetup {
  ServiceSettings settings;
};

struct FirebaseServicesScene {
  engine::GameObject* object = nullptr;
  FirebaseServiceInitializer* initializer = nullptr;
  FirebaseAnalyticsEventLogger* eventLogger = nullptr;
  Autentication::GooglePlayGamesConfigurator* playGames = nullptr;
  FirebaseDatabaseManager* database = nullptr;
  Events::GameEventListener* listener = nullptr;
};

struct FacebookServicesScene {
  engine::GameObject* object = nullptr;
  FacebookInitializer* initializer = nullptr;
};

FirebaseServicesScene InstallFirebaseServicesScene(engine::Engine& engine, const OnlineServicesSetup& setup);
FacebookServicesScene InstallFacebookServicesScene(engine::Engine& engine, const OnlineServicesSetup& setup);

}  // namespace Corvane
