#pragma once
// The hangar's installer: the one place that creates the hangar's assets,
// objects and event bindings (the roster, its records and upgrades, the
// currency, the carousel and the reset). The game's scenes, the review scene,
// the tests and the tools all install the hangar through it; what differs between
// them is the HangarSetup they pass.
//
//   HangarSetup setup;                        // the roster, from content/hangar
//   for (const DrillRosterEntry& e : roster) setup.drills.push_back({e.config, upgrades[i], e.isUnlocked});
//   Hangar hangar = InstallHangar(engine, setup);
//   engine.Step(dt);                          // first frame: records loaded, code set, first drill shown
//
// It adds to engine:
//   - the Physics2D service, unless the engine has one (the drills' colliders);
//   - assets, named as the scene names them, found when they exist so another
//     installer (the mission, the offline income) can share them: the events
//     below, "onSelectedDrillChanged", "onCurrencyChanged" (the currency's change
//     event), the record "selectedDrill" and the values "currentCurrency",
//     "unlockedDrillData", "missionBounty", "latestUpgradeCost", "offlineIncome",
//     "offlineIncomePerMinute", "offlineIncomeUpgradeCost",
//     "currentOfflineIncomeUpgradeIndex";
//   - "DrillHolder" (tagged so), with one child per drill in setup order ("Drill"
//     + ID), the hull: DrillData, DrillDataLoader, DrillUpgradeData,
//     DrillUpgradeDataLoader, a SpriteRenderer (the hull's sprite, else the
//     config's), the hull's BoxCollider2D (0.9 x 1, the upper unit) on the layer
//     "DrillSelector", DrillSpriteToggle; its first child "DrillBit" (layer
//     "Drill": a SpriteRenderer with the bit's sprite, a 0.5 x 0.5 BoxCollider2D
//     under the hull) and an "ExplosionAnchor" child; the mission equips this
//     body with its own components; the holder also carries the HangarSwipeDetector;
//   - "HangarCenterTarget" (tagged so), "LeftOutOfBoundsTarget" and
//     "RightOutOfBoundsTarget" at the setup's points;
//   - "CurrencyManager" (tagged so) with the CurrencyManager, and
//     "OfflineIncomeManager" (tagged so) with the OfflineIncomeManager of the
//     setup's offline income config (whose level asset it sets);
//   - "Hangar": DrillUnlocker, DrillUpgradeManager, GameResetter, DrillSelector,
//     DrillToggle, DrillChangeVibrationController, OfflineIncomeCalculator,
//     GameStartNotifier and one GameEventListener holding every binding of the
//     hangar:
//       onUnlockButtonPressed          -> DrillUnlocker.UnlockSelectedDrill(true)
//       onUpgradeShieldButtonPressed   -> DrillUpgradeManager.UpgradeShield
//       onUpgradeCoolantButtonPressed  -> DrillUpgradeManager.UpgradeCoolant
//       onUpgradeSteerButtonPressed    -> DrillUpgradeManager.UpgradeSteer
//       onUpgradeOfflineIncomeButtonPressed -> OfflineIncomeManager.UpgradeOfflineIncome
//       onDrillUnlocked                -> CurrencyManager.UpdateValueOnDrillUnlock
//       onShieldUpgraded, onCoolantUpgraded, onSteerUpgraded, onOfflineIncomeUpgraded
//                                      -> CurrencyManager.UpdateValueOnUpgradePurchase
//       onBountyClaimed                -> CurrencyManager.UpdateValueOnMissionEnd
//       onOfflineIncomeClaimed         -> OfflineIncomeCalculator.OnOfflineIncomeClaiming,
//                                         CurrencyManager.UpdateValueOnOfflineIncomeClaim,
//                                         then OfflineIncomeCalculator.OnOfflineIncomeClaimed
//                                         (the pending income deleted from the store, paid in
//                                         the same save, then marked taken: a second claim
//                                         pays nothing)
//       onGameStarted                  -> OfflineIncomeCalculator.OnGameStarted
//       onResetGameButtonPressed       -> GameResetter.Reset
//       onPlayerSwipedRightInHangar    -> DrillSelector.OnPlayerSwipedInHangar(1)
//       onPlayerSwipedLeftInHangar     -> DrillSelector.OnPlayerSwipedInHangar(-1)
//       onSelectedDrillChanged         -> DrillChangeVibrationController.Vibrate
//
// First frame. The unlock code and the upgrade levels depend on the drills'
// records, which the drill loaders load or create on the first run; each of
// them asks for those loads before it reads (DrillUnlocker::Start,
// DrillUpgradeDataLoader::Start, DrillDataLoader::Load runs once), so the order
// is part of the components, not of the order they were made in here. The
// offline income of the absence is worked out on onGameStarted, which the
// GameStartNotifier raises after every component of the scene has started
// (its first LateUpdate), so at the saved level's rate.
//
// Everything is made inactive and woken together at the end, so no component
// wakes with a field unset. The objects go to the scene being built (or the
// world's current scene). The returned pointers are valid while the engine
// lives and the objects are not destroyed; one installation per engine.

#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"

#include <vector>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace Corvane::Events {
class GameEvent;
class GameEventListener;
}  // namespace Corvane::Events

namespace Corvane::Data {
class DrillConfig;
class DrillUpgradeConfig;
class IntVariable;
class OfflineIncomeUpgradeConfig;
class SelectedDrill;
}  // namespace Corvane::Data

namespace Corvane::Utility {
class GameResetter;
class DrillChangeVibrationController;
}  // namespace Corvane::Utility

namespace Corvane {

class CurrencyManager;
class DrillData;
class DrillSelector;
class DrillToggle;
class DrillUnlocker;
class DrillUpgradeData;
class DrillUpgradeManager;
class GameStartNotifier;
class HangarSwipeDetector;
class OfflineIncomeCalculator;
class OfflineIncomeManager;

/// One drill of the roster.
struct HangarDrill {
  Data::DrillConfig* config = nullptr;
  Data::DrillUpgradeConfig* upgrades = nullptr;
  /// The drill's state on the very first run.
  bool isUnlocked = false;
  /// The body's pictures: the hull (none: the config's picture of the whole
  /// drill) and the bit below it (none: nothing drawn).
  engine::SpritePtr hullSprite;
  engine::SpritePtr bitSprite;
};

/// What an installed hangar is made of.
struct HangarSetup {
  /// The roster in holder order (2 to 10 drills; the first is the default, ID 0).
  std::vector<HangarDrill> drills;
  /// The offline income levels.
  Data::OfflineIncomeUpgradeConfig* offlineIncome = nullptr;
  engine::Vector3 hangarCenter{0.0f, 0.0f, 0.0f};
  engine::Vector3 leftOutOfBounds{-6.0f, 0.0f, 0.0f};
  engine::Vector3 rightOutOfBounds{6.0f, 0.0f, 0.0f};
  /// The shortest swipe, in screen pixels.
  float minSwipeLength = 60.0f;
  /// False: onGameStarted is never raised, so the offline income of the absence
  /// is left for the game to work out (review scenes and tools run on the
  /// player's store and must not settle an absence nobody can claim).
  bool announceGameStart = true;
};

/// Everything InstallHangar made, by the names the scene uses.
struct Hangar {
  // -- Events --
  Events::GameEvent* onSelectedDrillChanged = nullptr;
  Events::GameEvent* onCurrencyChanged = nullptr;
  Events::GameEvent* onUnlockButtonPressed = nullptr;
  Events::GameEvent* onUpgradeShieldButtonPressed = nullptr;
  Events::GameEvent* onUpgradeCoolantButtonPressed = nullptr;
  Events::GameEvent* onUpgradeSteerButtonPressed = nullptr;
  Events::GameEvent* onDrillUnlocked = nullptr;
  Events::GameEvent* onShieldUpgraded = nullptr;
  Events::GameEvent* onCoolantUpgraded = nullptr;
  Events::GameEvent* onSteerUpgraded = nullptr;
  Events::GameEvent* onOfflineIncomeUpgraded = nullptr;
  Events::GameEvent* onBountyClaimed = nullptr;
  Events::GameEvent* onOfflineIncomeClaimed = nullptr;
  Events::GameEvent* onResetGameButtonPressed = nullptr;
  Events::GameEvent* onPlayerSwipedRightInHangar = nullptr;
  Events::GameEvent* onPlayerSwipedLeftInHangar = nullptr;
  Events::GameEvent* onDrillReachedHangarCenter = nullptr;
  Events::GameEvent* onUpgradeOfflineIncomeButtonPressed = nullptr;
  Events::GameEvent* onOfflineIncomeCalculated = nullptr;
  Events::GameEvent* onGameStarted = nullptr;

  // -- Records and values --
  Data::SelectedDrill* selectedDrill = nullptr;
  Data::IntVariable* currentCurrency = nullptr;
  Data::IntVariable* unlockedDrillData = nullptr;
  Data::IntVariable* missionBounty = nullptr;
  Data::IntVariable* latestUpgradeCost = nullptr;
  Data::IntVariable* offlineIncome = nullptr;
  Data::IntVariable* offlineIncomePerMinute = nullptr;
  Data::IntVariable* offlineIncomeUpgradeCost = nullptr;
  Data::IntVariable* currentOfflineIncomeUpgradeIndex = nullptr;

  // -- Scene objects --
  engine::GameObject* drillHolder = nullptr;
  /// The drills in holder order, and their upgrade data.
  std::vector<DrillData*> drills;
  std::vector<DrillUpgradeData*> drillUpgrades;
  engine::GameObject* hangarCenterTarget = nullptr;
  engine::GameObject* leftOutOfBoundsTarget = nullptr;
  engine::GameObject* rightOutOfBoundsTarget = nullptr;
  engine::GameObject* currencyManagerObject = nullptr;
  engine::GameObject* offlineIncomeManagerObject = nullptr;
  engine::GameObject* hangar = nullptr;

  // -- Components --
  CurrencyManager* currencyManager = nullptr;
  DrillUnlocker* unlocker = nullptr;
  DrillUpgradeManager* upgradeManager = nullptr;
  Utility::GameResetter* resetter = nullptr;
  DrillSelector* selector = nullptr;
  HangarSwipeDetector* swipeDetector = nullptr;
  DrillToggle* drillToggle = nullptr;
  Utility::DrillChangeVibrationController* vibration = nullptr;
  OfflineIncomeManager* offlineIncomeManager = nullptr;
  OfflineIncomeCalculator* offlineIncomeCalculator = nullptr;
  GameStartNotifier* gameStartNotifier = nullptr;
  /// The listener holding every binding above.
  Events::GameEventListener* listener = nullptr;
};

/// Installs the hangar described above into engine.
Hangar InstallHangar(engine::Engine& engine, const HangarSetup& setup);

}  // namespace Corvane
