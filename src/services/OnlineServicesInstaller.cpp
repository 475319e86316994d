/*
 * Builds two scene objects, one for the Firebase and Play Games components and one for Facebook,
 * and returns plain pointers to what was attached. Both installers keep one order: create the
 * object inactive, attach and fill its components, then activate it. Events and values are looked
 * up by name in the engine's asset registry, so the logger meets the gameplay code only through
 * those shared names.
 */
#include "src/services/OnlineServicesInstaller.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "src/core/GameEvent.h"
#include "src/core/GameEventListener.h"
#include "src/core/IntVariable.h"
#include "src/core/Records.h"
#include "src/core/Wiring.h"
#include "src/services/FacebookInitializer.h"
#include "src/services/FirebaseAnalyticsEventLogger.h"
#include "src/services/FirebaseDatabaseManager.h"
#include "src/services/FirebaseServiceInitializer.h"
#include "src/services/GooglePlayGamesConfigurator.h"

#include <string>
#include <utility>

namespace Corvane {
namespace {

void BindEvents(engine::AssetRegistry& assets, FirebaseAnalyticsEventLogger& logger,
                Events::GameEventListener& listener, const ServiceSettings& settings) {
  using Logger = FirebaseAnalyticsEventLogger;
  Bind(listener, EventNamed(assets, "onShieldUpgraded"), Call(logger, CORVANE_OP(Logger, OnShieldUpgraded)));
  Bind(listener, EventNamed(assets, "onCoolantUpgraded"), Call(logger, CORVANE_OP(Logger, OnCoolantUpgraded)));
  Bind(listener, EventNamed(assets, "onSteerUpgraded"), Call(logger, CORVANE_OP(Logger, OnSteerUpgraded)));
  Bind(listener, EventNamed(assets, "onMissionStarted"), Call(logger, CORVANE_OP(Logger, OnMissionStarted)));
  Bind(listener, EventNamed(assets, "onDrillUnlocked"), Call(logger, CORVANE_OP(Logger, OnDrillPurchased)));
  // Both deaths go to one handler, so the cause text bound here is all that tells them apart. The
  // pairs hold references to the strings in settings, which outlives the loop.
  for (const auto& [eventName, cause] : {std::pair<const char*, const std::string&>{"onDiedToOverheat", settings.overheatCause},
                                         std::pair<const char*, const std::string&>{"onDiedToTrap", settings.trapCause}}) {
    // Built by hand because this call carries an argument; the last text is its label, so a cause
    // of "trap" gives FirebaseAnalyticsEventLogger.OnDied("trap").
    engine::Response died;
    died.Add(logger, &Logger::OnDied, cause, "FirebaseAnalyticsEventLogger.OnDied(\"" + cause + "\")");
    Bind(listener, EventNamed(assets, eventName), std::move(died));
  }
  Bind(listener, EventNamed(assets, "onBountyClaimed"), Call(logger, CORVANE_OP(Logger, OnBountyCollected)));
}

// Keeps components added to the object asleep until the caller activates it, so fields assigned
// after AddComponent are in place when they wake.
engine::GameObject& InactiveObject(engine::Engine& engine, const char* name) {
  engine::GameObject& object = engine.world().CreateObject(name);
  object.SetActive(false);
  return object;
}

}  // namespace

FirebaseServicesScene InstallFirebaseServicesScene(engine::Engine& engine, const OnlineServicesSetup& setup) {
  engine::AssetRegistry& assets = engine.assets();
  FirebaseServicesScene s;
  s.object = &InactiveObject(engine, "FirebaseServices");
  s.initializer = &s.object->AddComponent<FirebaseServiceInitializer>();
  s.eventLogger = &s.object->AddComponent<FirebaseAnalyticsEventLogger>();
  s.eventLogger->latestUpgradeCost = FindOrCreate<Data::IntVariable>(assets, "latestUpgradeCost");
  s.eventLogger->missionBounty = FindOrCreate<Data::IntVariable>(assets, "missionBounty");
  // The callback gives a record made here its change event, found under the same name as
  // elsewhere.
  s.eventLogger->selectedDrill = FindOrCreate<Data::SelectedDrill>(assets, "selectedDrill", [&assets](Data::SelectedDrill& r) {
    r.onSelectedDrillChanged = EventNamed(assets, "onSelectedDrillChanged");
  });
  s.playGames = &s.object->AddComponent<Autentication::GooglePlayGamesConfigurator>();
  s.playGames->databaseUrl = setup.settings.databaseUrl;
  s.database = &s.object->AddComponent<FirebaseDatabaseManager>();
  s.listener = &s.object->AddComponent<Events::GameEventListener>();
  BindEvents(assets, *s.eventLogger, *s.listener, setup.settings);
  // Must stay last: the configurator acts as it wakes, so databaseUrl and the event bindings have
  // to be set by now.
  s.object->SetActive(true);
  return s;
}

FacebookServicesScene InstallFacebookServicesScene(engine::Engine& engine, const OnlineServicesSetup& /*setup*/) {
  FacebookServicesScene s;
  s.object = &InactiveObject(engine, "FacebookServices");
  s.initializer = &s.object->AddComponent<FacebookInitializer>();
  s.object->SetActive(true);
  return s;
}

}  // namespace Corvane
