/*
 * Builds the hangar of the main scene in one call: it finds or creates the shared events and
 * values, creates the drills and manager objects, and binds events to manager methods. The
 * managers mostly work through shared assets, so a button event reaches a method, the method
 * writes a value such as latestUpgradeCost and raises a further event, and the currency manager
 * answers that one. Pointers are copied from the Hangar record into component fields as the steps
 * go, so assets come before objects and objects before bindings. The objects carrying components
 * stay inactive until the wiring is done, then wake in a fixed order.
 */
#include "src/hangar/HangarInstaller.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "src/core/GameEvent.h"
#include "src/core/GameEventListener.h"
#include "src/core/IntVariable.h"
#include "src/core/Records.h"
#include "src/core/Wiring.h"
#include "src/hangar/CurrencyManager.h"
#include "src/hangar/DrillChangeVibrationController.h"
#include "src/hangar/DrillData.h"
#include "src/hangar/DrillDataLoader.h"
#include "src/hangar/DrillRoster.h"
#include "src/hangar/DrillSelector.h"
#include "src/hangar/DrillSpriteToggle.h"
#include "src/hangar/DrillToggle.h"
#include "src/hangar/DrillUnlocker.h"
#include "src/hangar/DrillUpgradeData.h"
#include "src/hangar/DrillUpgradeDataLoader.h"
#include "src/hangar/DrillUpgradeManager.h"
#include "src/hangar/GameResetter.h"
#include "src/hangar/GameStartNotifier.h"
#include "src/hangar/HangarSwipeDetector.h"
#include "src/hangar/OfflineIncomeCalculator.h"
#include "src/hangar/OfflineIncomeManager.h"
#include "src/hangar/OfflineIncomeUpgradeConfig.h"

#include <string>
#include <string_view>

namespace Corvane {
namespace {

using Utility::DrillChangeVibrationController;

// A drill is one unit wide and one and a half tall, centred on its object: the
// hull the upper unit, the bit the half below it.
constexpr engine::Vector2 kHullSize{0.9f, 1.0f};
// Lifts the hull box so that it covers y from -0.25 to 0.75 (0.25 plus or minus 0.5). Its lower
// edge meets the upper edge of the bit box, so a change to one offset or height opens a gap or an
// overlap unless the other follows.
constexpr engine::Vector2 kHullOffset{0.0f, 0.25f};
constexpr engine::Vector2 kBitSize{0.5f, 0.5f};
// Covers y from -0.75 to -0.25, which with the hull box gives the full height of 1.5. The bit
// object is created without a position of its own, so this offset is what places its box low on
// the drill.
constexpr engine::Vector2 kBitOffset{0.0f, -0.5f};
/// In front of the level objects (0) and the ground (-10).
constexpr int kDrillSortingOrder = 5;
using Utility::GameResetter;

/// The asset of that name: the existing one when another installer made it.
Data::IntVariable* ValueNamed(engine::AssetRegistry& assets, const char* name, Events::GameEvent* changed = nullptr) {
  // The lambda captures changed by value, so it holds the event pointer itself and not a reference
  // to this function's parameter. With the default null the value has no event to raise.
  return FindOrCreate<Data::IntVariable>(assets, name, [changed](Data::IntVariable& v) { v.eventToRaise = changed; });
}

// Fills the record with the shared assets. Events come first because the selection and the
// currency below take their change events from the fields just set.
void InstallAssets(engine::AssetRegistry& assets, Hangar& h) {
  h.onSelectedDrillChanged = EventNamed(assets, "onSelectedDrillChanged");
  h.onCurrencyChanged = EventNamed(assets, "onCurrencyChanged");
  h.onUnlockButtonPressed = EventNamed(assets, "onUnlockButtonPressed");
  h.onUpgradeShieldButtonPressed = EventNamed(assets, "onUpgradeShieldButtonPressed");
  h.onUpgradeCoolantButtonPressed = EventNamed(assets, "onUpgradeCoolantButtonPressed");
  h.onUpgradeSteerButtonPressed = EventNamed(assets, "onUpgradeSteerButtonPressed");
  h.onDrillUnlocked = EventNamed(assets, "onDrillUnlocked");
  h.onShieldUpgraded = EventNamed(assets, "onShieldUpgraded");
  h.onCoolantUpgraded = EventNamed(assets, "onCoolantUpgraded");
  h.onSteerUpgraded = EventNamed(assets, "onSteerUpgraded");
  h.onOfflineIncomeUpgraded = EventNamed(assets, "onOfflineIncomeUpgraded");
  h.onBountyClaimed = EventNamed(assets, "onBountyClaimed");
  h.onOfflineIncomeClaimed = EventNamed(assets, "onOfflineIncomeClaimed");
  h.onResetGameButtonPressed = EventNamed(assets, "onResetGameButtonPressed");
  h.onPlayerSwipedRightInHangar = EventNamed(assets, "onPlayerSwipedRightInHangar");
  h.onPlayerSwipedLeftInHangar = EventNamed(assets, "onPlayerSwipedLeftInHangar");
  h.onDrillReachedHangarCenter = EventNamed(assets, "onDrillReachedHangarCenter");
  h.onUpgradeOfflineIncomeButtonPressed = EventNamed(assets, "onUpgradeOfflineIncomeButtonPressed");
  h.onOfflineIncomeCalculated = EventNamed(assets, "onOfflineIncomeCalculated");
  h.onGameStarted = EventNamed(assets, "onGameStarted");

  // The lambda captures h by reference and reads onSelectedDrillChanged when it runs, so that
  // field must already be filled; otherwise the selection would be given a null event.
  h.selectedDrill = FindOrCreate<Data::SelectedDrill>(
      assets, "selectedDrill", [&h](Data::SelectedDrill& r) { r.onSelectedDrillChanged = h.onSelectedDrillChanged; });
  // Of the values found here, this is the one given a change event, so displays of the currency
  // can follow it. The others are plain shared numbers that components read and write.
  h.currentCurrency = ValueNamed(assets, "currentCurrency", h.onCurrencyChanged);
  h.unlockedDrillData = ValueNamed(assets, "unlockedDrillData");
  h.missionBounty = ValueNamed(assets, "missionBounty");
  h.latestUpgradeCost = ValueNamed(assets, "latestUpgradeCost");
  h.offlineIncome = ValueNamed(assets, "offlineIncome");
  h.offlineIncomePerMinute = ValueNamed(assets, "offlineIncomePerMinute");
  h.offlineIncomeUpgradeCost = ValueNamed(assets, "offlineIncomeUpgradeCost");
  h.currentOfflineIncomeUpgradeIndex = ValueNamed(assets, "currentOfflineIncomeUpgradeIndex");
}

// Makes a bare marker object at a world position. Unlike the objects from Tagged it stays active,
// as it gets no components whose fields must be set first.
engine::GameObject* Point(engine::World& world, const char* name, engine::Vector3 position) {
  engine::GameObject& object = world.CreateObject(name);
  object.transform().SetPosition(position);
  return &object;
}

/// An object named and tagged tag, made inactive (woken once its fields are set).
engine::GameObject* Tagged(engine::World& world, std::string_view tag) {
  engine::GameObject& object = world.CreateObject(std::string(tag));
  object.SetTag(std::string(tag));
  // Must come before the first AddComponent by the caller: components added to an active object
  // could wake while their pointers are still null.
  object.SetActive(false);
  return &object;
}

// Creates one child of the holder per setup entry. The holder stays inactive throughout, so the
// components of a drill can be added and filled one after another and wake together later, when
// InstallHangar activates the holder.
void InstallDrills(engine::World& world, const HangarSetup& setup, Hangar& h) {
  h.drillHolder = Tagged(world, DrillRoster::HolderTag);
  // The hull and the bit go on different layers, so physics queries with a layer mask can tell one
  // from the other although both belong to the same drill.
  const int layer = engine::LayerMask::NameToLayer("DrillSelector");
  const int bitLayer = engine::LayerMask::NameToLayer("Drill");
  for (const HangarDrill& entry : setup.drills) {
    // An entry without a config still gives an object: its ID falls back to -1 and it is named
    // "Drill-1", while a config with ID 0 gives "Drill0". The null config is passed on to
    // DrillData as it is.
    const int id = entry.config != nullptr ? entry.config->DrillID() : -1;
    engine::GameObject& object = world.CreateObject("Drill" + std::to_string(id), h.drillHolder);
    object.SetLayer(layer);
    auto& drill = object.AddComponent<DrillData>();
    drill.drillConfig = entry.config;
    drill.isUnlocked = entry.isUnlocked;
    // The body: the hull is the drill's own object, the bit its first child.
    engine::GameObject& bit = world.CreateObject("DrillBit", &object);
    bit.SetLayer(bitLayer);
    auto& bitRenderer = bit.AddComponent<engine::SpriteRenderer>();
    if (entry.bitSprite) bitRenderer.SetSprite(entry.bitSprite);
    bitRenderer.SetSortingOrder(kDrillSortingOrder);
    bit.AddComponent<engine::BoxCollider2D>(kBitSize).SetOffset(kBitOffset);
    // Created after the bit so that the bit stays the first child; swapping the two blocks would
    // change which child comes first.
    engine::GameObject& anchor = world.CreateObject("ExplosionAnchor", &object);
    // Local to the drill, at the centre of the bit box (the same -0.5 as kBitOffset), so the
    // anchor moves along when the drill slides through the carousel.
    anchor.transform().SetLocalPosition({0.0f, -0.5f, 0.0f});
    drill.explosionAnchor = &anchor;
    object.AddComponent<DrillDataLoader>();
    auto& upgrades = object.AddComponent<DrillUpgradeData>();
    upgrades.drillUpgradeConfig = entry.upgrades;
    object.AddComponent<DrillUpgradeDataLoader>();
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    // The entry's own hull sprite wins, then the config's sprite. With neither, the renderer is
    // still added but is given no sprite here.
    if (entry.hullSprite) {
      renderer.SetSprite(entry.hullSprite);
    } else if (entry.config != nullptr) {
      renderer.SetSprite(entry.config->Sprite());
    }
    renderer.SetSortingOrder(kDrillSortingOrder);
    object.AddComponent<engine::BoxCollider2D>(kHullSize).SetOffset(kHullOffset);
    object.AddComponent<DrillSpriteToggle>();
    // Both lists grow once per entry, in setup order, so index i in drills and in drillUpgrades is
    // the same drill, at the position of its entry in setup.drills. Skipping one push would shift
    // the pairs after it.
    h.drills.push_back(&drill);
    h.drillUpgrades.push_back(&upgrades);
  }
  // Sits on the holder itself, which is still inactive, so the events and the minimum swipe length
  // are in place before the detector wakes.
  h.swipeDetector = &h.drillHolder->AddComponent<HangarSwipeDetector>();
  h.swipeDetector->onPlayerSwipedRightInHangar = h.onPlayerSwipedRightInHangar;
  h.swipeDetector->onPlayerSwipedLeftInHangar = h.onPlayerSwipedLeftInHangar;
  h.swipeDetector->minSwipeLength = setup.minSwipeLength;
}

// Creates the target points, the two tagged manager objects and the Hangar object with the
// remaining components. It copies asset pointers out of h, so an asset field filled later would
// not reach these components.
void InstallManagers(engine::World& world, const HangarSetup& setup, Hangar& h) {
  h.hangarCenterTarget = Point(world, "HangarCenterTarget", setup.hangarCenter);
  h.hangarCenterTarget->SetTag("HangarCenterTarget");
  h.leftOutOfBoundsTarget = Point(world, "LeftOutOfBoundsTarget", setup.leftOutOfBounds);
  h.rightOutOfBoundsTarget = Point(world, "RightOutOfBoundsTarget", setup.rightOutOfBounds);

  h.currencyManagerObject = Tagged(world, CurrencyManager::Tag);
  h.currencyManager = &h.currencyManagerObject->AddComponent<CurrencyManager>();
  h.currencyManager->currentCurrency = h.currentCurrency;
  h.currencyManager->selectedDrill = h.selectedDrill;
  h.currencyManager->missionBounty = h.missionBounty;
  // Carries the price of a purchase: the upgrade manager writes it before raising its event, and
  // the currency manager pays it in answer. Both must point at the same variable, or a purchase
  // would be charged at some other amount.
  h.currencyManager->latestUpgradeCost = h.latestUpgradeCost;
  h.currencyManager->offlineIncome = h.offlineIncome;

  h.offlineIncomeManagerObject = Tagged(world, OfflineIncomeManager::Tag);
  // Fills the level variable into the config asset when the field is empty; one already set there
  // is kept. The write goes into the asset itself, even though setup is const, because setup only
  // holds a pointer to it.
  if (setup.offlineIncome != nullptr && setup.offlineIncome->currentOfflineIncomeUpgradeIndex == nullptr) {
    setup.offlineIncome->currentOfflineIncomeUpgradeIndex = h.currentOfflineIncomeUpgradeIndex;
  }
  h.offlineIncomeManager = &h.offlineIncomeManagerObject->AddComponent<OfflineIncomeManager>();
  h.offlineIncomeManager->offlineIncomeUpgradeConfig = setup.offlineIncome;
  h.offlineIncomeManager->currentOfflineIncomeUpgradeIndex = h.currentOfflineIncomeUpgradeIndex;
  h.offlineIncomeManager->currentCurrency = h.currentCurrency;
  h.offlineIncomeManager->offlineIncome = h.offlineIncome;
  h.offlineIncomeManager->offlineIncomeUpgradeCost = h.offlineIncomeUpgradeCost;
  h.offlineIncomeManager->offlineIncomePerMinute = h.offlineIncomePerMinute;
  h.offlineIncomeManager->latestUpgradeCost = h.latestUpgradeCost;
  h.offlineIncomeManager->onOfflineIncomeUpgraded = h.onOfflineIncomeUpgraded;

  h.hangar = &world.CreateObject("Hangar");
  engine::GameObject& object = *h.hangar;
  // The object is created active, so it is switched off before its first component is added. The
  // event listener added by InstallBindings relies on this as well.
  object.SetActive(false);
  h.unlocker = &object.AddComponent<DrillUnlocker>();
  h.unlocker->selectedDrill = h.selectedDrill;
  h.unlocker->unlockedDrillData = h.unlockedDrillData;
  h.unlocker->currentCurrency = h.currentCurrency;
  h.unlocker->onDrillUnlocked = h.onDrillUnlocked;

  h.upgradeManager = &object.AddComponent<DrillUpgradeManager>();
  h.upgradeManager->selectedDrill = h.selectedDrill;
  h.upgradeManager->currentCurrency = h.currentCurrency;
  h.upgradeManager->latestUpgradeCost = h.latestUpgradeCost;
  h.upgradeManager->onShieldUpgraded = h.onShieldUpgraded;
  h.upgradeManager->onCoolantUpgraded = h.onCoolantUpgraded;
  h.upgradeManager->onSteerUpgraded = h.onSteerUpgraded;

  h.resetter = &object.AddComponent<Utility::GameResetter>();
  h.resetter->currentCurrency = h.currentCurrency;
  h.resetter->offlineIncomeUpgradeCost = h.offlineIncomeUpgradeCost;
  h.resetter->offlineIncomePerMinute = h.offlineIncomePerMinute;
  h.resetter->currentOfflineIncomeUpgradeIndex = h.currentOfflineIncomeUpgradeIndex;
  h.resetter->unlockedDrillData = h.unlockedDrillData;
  h.resetter->onSelectedDrillChanged = h.onSelectedDrillChanged;

  h.selector = &object.AddComponent<DrillSelector>();
  h.selector->selectedDrill = h.selectedDrill;
  h.selector->hangarCenterTarget = h.hangarCenterTarget;
  h.selector->leftOutOfBoundsTarget = h.leftOutOfBoundsTarget;
  h.selector->rightOutOfBoundsTarget = h.rightOutOfBoundsTarget;
  h.selector->onDrillReachedHangarCenter = h.onDrillReachedHangarCenter;

  h.drillToggle = &object.AddComponent<DrillToggle>();
  h.drillToggle->selectedDrill = h.selectedDrill;
  h.vibration = &object.AddComponent<Utility::DrillChangeVibrationController>();

  h.offlineIncomeCalculator = &object.AddComponent<OfflineIncomeCalculator>();
  h.offlineIncomeCalculator->offlineIncomePerMinute = h.offlineIncomePerMinute;
  h.offlineIncomeCalculator->offlineIncome = h.offlineIncome;
  h.offlineIncomeCalculator->onOfflineIncomeCalculated = h.onOfflineIncomeCalculated;
  h.gameStartNotifier = &object.AddComponent<GameStartNotifier>();
  h.gameStartNotifier->onGameStarted = h.onGameStarted;
  // With announceGameStart false the notifier is present but disabled, so its LateUpdate does not
  // raise onGameStarted, and the offline income waits until something else raises the event or
  // enables the component.
  h.gameStartNotifier->SetEnabled(setup.announceGameStart);
}

// Puts one listener on the Hangar object and binds the events to it. The managers are dereferenced
// here, so InstallManagers must have run before.
void InstallBindings(Hangar& h) {
  auto& listener = h.hangar->AddComponent<Events::GameEventListener>();
  h.listener = &listener;
  engine::Response unlock;
  // Built by hand instead of through Call because the method takes an argument: the value true is
  // stored in the response and passed when the event is raised.
  unlock.Add(*h.unlocker, &DrillUnlocker::UnlockSelectedDrill, true, "DrillUnlocker.UnlockSelectedDrill(true)");
  Bind(listener, h.onUnlockButtonPressed, std::move(unlock));
  Bind(listener, h.onUpgradeShieldButtonPressed,
       Call(*h.upgradeManager, CORVANE_OP(DrillUpgradeManager, UpgradeShield)));
  Bind(listener, h.onUpgradeCoolantButtonPressed,
       Call(*h.upgradeManager, CORVANE_OP(DrillUpgradeManager, UpgradeCoolant)));
  Bind(listener, h.onUpgradeSteerButtonPressed,
       Call(*h.upgradeManager, CORVANE_OP(DrillUpgradeManager, UpgradeSteer)));
  Bind(listener, h.onDrillUnlocked, Call(*h.currencyManager, CORVANE_OP(CurrencyManager, UpdateValueOnDrillUnlock)));
  // One payment method serves the three stats and the offline income, since the upgrade manager
  // and the offline income manager share latestUpgradeCost. A new kind of upgrade needs its price
  // in that variable before its event is raised.
  for (Events::GameEvent* upgraded :
       {h.onShieldUpgraded, h.onCoolantUpgraded, h.onSteerUpgraded, h.onOfflineIncomeUpgraded}) {
    Bind(listener, upgraded, Call(*h.currencyManager, CORVANE_OP(CurrencyManager, UpdateValueOnUpgradePurchase)));
  }
  Bind(listener, h.onBountyClaimed, Call(*h.currencyManager, CORVANE_OP(CurrencyManager, UpdateValueOnMissionEnd)));
  Bind(listener, h.onUpgradeOfflineIncomeButtonPressed,
       Call(*h.offlineIncomeManager, CORVANE_OP(OfflineIncomeManager, UpgradeOfflineIncome)));
  // In one response: the pending income deleted from the store (unsaved), paid
  // (the currency's save carries both), then marked taken: a claim raised twice
  // pays once, and a kill leaves it either pending or paid.
  engine::Response claim;
  claim.Add(*h.offlineIncomeCalculator, CORVANE_OP(OfflineIncomeCalculator, OnOfflineIncomeClaiming));
  claim.Add(*h.currencyManager, CORVANE_OP(CurrencyManager, UpdateValueOnOfflineIncomeClaim));
  claim.Add(*h.offlineIncomeCalculator, CORVANE_OP(OfflineIncomeCalculator, OnOfflineIncomeClaimed));
  Bind(listener, h.onOfflineIncomeClaimed, std::move(claim));
  Bind(listener, h.onGameStarted, Call(*h.offlineIncomeCalculator, CORVANE_OP(OfflineIncomeCalculator, OnGameStarted)));
  Bind(listener, h.onResetGameButtonPressed, Call(*h.resetter, CORVANE_OP(GameResetter, Reset)));
  engine::Response next;
  // The swipe direction becomes a signed step: a right swipe passes 1, a left swipe -1. Swapping
  // the two numbers would reverse the carousel.
  next.Add(*h.selector, &DrillSelector::OnPlayerSwipedInHangar, 1, "DrillSelector.OnPlayerSwipedInHangar(1)");
  Bind(listener, h.onPlayerSwipedRightInHangar, std::move(next));
  engine::Response previous;
  previous.Add(*h.selector, &DrillSelector::OnPlayerSwipedInHangar, -1, "DrillSelector.OnPlayerSwipedInHangar(-1)");
  Bind(listener, h.onPlayerSwipedLeftInHangar, std::move(previous));
  // The reset raises this event too, so Vibrate is called after a reset as well as after a change
  // of drill.
  Bind(listener, h.onSelectedDrillChanged,
       Call(*h.vibration, CORVANE_OP(DrillChangeVibrationController, Vibrate)));
}

}  // namespace

// Runs the steps in the order their pointers need: assets, drills, managers, bindings, then
// activation. The returned record holds plain pointers into the engine's world and asset registry,
// so it must not be used after those objects are gone.
Hangar InstallHangar(engine::Engine& engine, const HangarSetup& setup) {
  // Done before the drills, so a physics service exists when the first box collider is added. The
  // check keeps a service that is already there from being added a second time.
  if (engine.FindService<engine::Physics2D>() == nullptr) engine.AddService<engine::Physics2D>(engine);
  Hangar h;
  InstallAssets(engine.assets(), h);
  engine::World& world = engine.world();
  InstallDrills(world, setup, h);
  InstallManagers(world, setup, h);
  InstallBindings(h);
  // The holder first: the selector and the unlocker find it by its tag when they wake.
  h.drillHolder->SetActive(true);
  h.currencyManagerObject->SetActive(true);
  h.offlineIncomeManagerObject->SetActive(true);
  // Woken last, when the drills and both managers its listener calls are already active.
  h.hangar->SetActive(true);
  return h;
}

}  // namespace Corvane
