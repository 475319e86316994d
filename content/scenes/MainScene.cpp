/*
 * Assembles the game's main scene and wires its parts together through events. BuildMainScene
 * loads the content, installs the hangar, mission, level, mission cycle, camera, audio and
 * interface, and passes what one installer returns to those that need it. BindMainScene then ties
 * each event to the operations that answer it, all on one listener, so the parts need not know
 * each other. The listener's object is switched on once it is fully bound, and the planet picker
 * after it; MainSceneStart raises the start event at the end of the first frame.
 */
#include "content/scenes/MainScene.h"

#include "content/audio/SoundLibrary.h"
#include "content/generation/GenerationContentFiles.h"
#include "content/generation/LevelGenerationRig.h"
#include "content/hangar/DrillRosterFiles.h"
#include "content/mission/AuthoredMission.h"
#include "content/scenes/MainSceneUi.h"
#include "content/scenes/MissionGround.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "src/core/BoolVariable.h"
#include "src/core/GameEvent.h"
#include "src/core/Records.h"
#include "src/core/GameEventListener.h"
#include "src/core/Wiring.h"
#include "src/flow/AudioHapticsInstaller.h"
#include "src/flow/CameraInstaller.h"
#include "src/flow/HangarExtrasInstaller.h"
#include "src/flow/MissionCycleInstaller.h"
#include "src/flow/PauseOverlayInstaller.h"
#include "src/generation/BiomeConfig.h"
#include "src/generation/BiomeGenerationChanceDictionary.h"
#include "src/generation/BiomePicker.h"
#include "src/generation/BiomeSwitcher.h"
#include "src/generation/EffectZoneGenerationRuleSwapper.h"
#include "src/generation/GroundGenerationRuleSwapper.h"
#include "src/generation/GroundScroller.h"
#include "src/generation/LevelSectionManager.h"
#include "src/generation/MineralGenerationRuleSwapper.h"
#include "src/generation/TrapGenerationRuleSwapper.h"
#include "src/hangar/DrillData.h"
#include "src/mission/DrillAnimationController.h"
#include "src/hangar/DrillLockedIndicator.h"
#include "src/hangar/DrillNameUpdater.h"
#include "src/hangar/DrillSpriteToggle.h"
#include "src/hangar/DrillToggle.h"
#include "src/hangar/HangarInstaller.h"
#include "src/hangar/HangarSwipeDetector.h"
#include "src/services/AdvertInstaller.h"
#include "src/ui/AddMineralsButton.h"
#include "src/ui/ButtonInteractabilityToggle.h"
#include "src/ui/CanvasToggle.h"
#include "src/ui/ClaimBountyButton.h"
#include "src/ui/CurrencyTextUpdater.h"
#include "src/ui/DistanceTraveledUI.h"
#include "src/ui/DrillStatsLabel.h"
#include "src/ui/DrillStrongWeakStatCanvasToggle.h"
#include "src/ui/LaunchButton.h"
#include "src/ui/MissionEndCanvasBountyText.h"
#include "src/ui/MissionIncomeTextUpdater.h"
#include "src/ui/OfflineIncomePanel.h"
#include "src/ui/OfflineIncomeUpgradeButton.h"
#include "src/ui/OfflineIncomeValueUpdater.h"
#include "src/ui/OptionsButton.h"
#include "src/ui/RecommendedStatUpdater.h"
#include "src/ui/UnlockButton.h"
#include "src/ui/UpgradeButtonBase.h"
#include "src/ui/UpgradePanelToggle.h"
#include "src/ui/WorldNameUpdater.h"

#include <string>

namespace Corvane::Content {
namespace {

using UI::AddMineralsButton;
using UI::CanvasToggle;
using UI::ClaimBountyButton;
using UI::CurrencyTextUpdater;
using UI::DistanceTraveledUI;
using UI::DrillStatsLabel;
using UI::LaunchButton;
using UI::MissionEndCanvasBountyText;
using UI::MissionIncomeTextUpdater;
using UI::OfflineIncomePanel;
using UI::OfflineIncomeValueUpdater;
using UI::OptionsButton;
using UI::RecommendedStatUpdater;
using UI::UnlockButton;
using UI::UpgradeButtonBase;
using UI::UpgradePanelToggle;
using UI::WorldNameUpdater;

// The hangar's picture is 9 x 16 units; its launch pad lies 6.125 units below
// its centre, where the drills stand.
constexpr engine::Vector2 kHangarBackgroundSize{9.0f, 16.0f};
// The picture is 16 units high, so the pad lies 8 - 6.125 = 1.875 above its lower edge.
// BuildMainScene raises the picture's centre by this amount over kHangarCenter, which puts the pad
// exactly at the drills' height; a new picture needs both numbers measured again.
constexpr float kLaunchPadBelowBackgroundCentre = 6.125f;
// The views: the hangar shows the drill low on the screen, above the buttons;
// the mission shows the level from its top (y = -0.5, where objects retire) down.
constexpr engine::Vector2 kHangarViewCentre{0.0f, kHangarCenter.y + 1.5f};
// Half the height of the view, which is therefore 10 units tall. The view's centre is 1.5 above
// the drill, leaving 5 - 1.5 = 3.5 units under the drill's position for the buttons.
constexpr float kHangarViewSize = 5.0f;
// The half height below comes to 6 * 16 / 9 / 2 = 5.333, so the mission view reaches from y =
// -11.833 up to -1.167. Objects that retire at -0.5 have then already passed its upper edge.
constexpr engine::Vector2 kMissionViewCentre{0.0f, -6.5f};
// 6 units wide on the portrait screen: the level's columns from edge to edge.
constexpr float kMissionViewSize = 6.0f * 16.0f / 9.0f / 2.0f;
// How far left and right of the centre a drill waits out of sight. On a 9:16 screen the hangar
// view is 10 * 9 / 16 = 5.625 units wide, so 6 units is well past its half width of 2.81; a larger
// hangar view may need a larger distance.
constexpr float kDrillsApart = 6.0f;

/// Raises onMainSceneStarted once, at the end of the scene's first frame: after
/// every component of the scene has started (the planet is picked then), so its
/// answers see everything loaded.
class MainSceneStart : public engine::Component {
 public:
  // May stay null, in which case the first frame passes without an announcement.
  Events::GameEvent* onMainSceneStarted = nullptr;

 protected:
  void LateUpdate() override {
    // Switched off before raising, so the one run is already spent when the listeners answer.
    SetEnabled(false);
    if (onMainSceneStarted != nullptr) onMainSceneStarted->Raise();
  }
};

/// Adds an inherited operation under its own component's label
/// ("ShieldUpgradeButton.Refresh" rather than the base's).
template <class Base>
void AddOp(engine::Response& response, Base& target, void (Base::*op)(), std::string label) {
  // A caller whose target is of a derived class has to name Base itself: deduced from both the
  // target and the operation, it would come out as two different types and not compile.
  response.Add(target, op, std::move(label));
}

// Labels an operation with the name of the button's object instead of its class, which tells
// several upgrade buttons apart: an object named "ShieldUpgradeButton" gives
// "ShieldUpgradeButton.Refresh".
std::string UpgradeLabel(UpgradeButtonBase& button, const char* operation) {
  return std::string(button.gameObject().Name()) + "." + operation;
}

/// What the hangar shows, refreshed: every upgrade button, the launch and
/// unlock offers and the upgrade panel.
void AddHangarRefresh(engine::Response& response, const HangarUi& ui) {
  // Shared by the return to the hangar, a selection change, an unlock, a currency change and the
  // four upgrade events. A new hangar control whose look depends on any of these belongs here, not
  // in the separate responses. The offline income button is held outside upgradeButtons and so is
  // added on its own.
  for (UpgradeButtonBase* button : ui.upgradeButtons) AddOp(response, *button, &UpgradeButtonBase::Refresh, UpgradeLabel(*button, "Refresh"));
  AddOp<UpgradeButtonBase>(response, *ui.offlineIncomeUpgrade, &UpgradeButtonBase::Refresh,
                           "OfflineIncomeUpgradeButton.Refresh");
  response.Add(*ui.launch, CORVANE_OP(LaunchButton, Refresh));
  response.Add(*ui.unlock, CORVANE_OP(UnlockButton, Refresh));
  response.Add(*ui.upgradePanel, CORVANE_OP(UpgradePanelToggle, UpdateCanvasVisibility));
}

// Registers the scene's answers and runs none of them. The pointers in the given structs are
// dereferenced without a test, so every installer must have succeeded first. The structs
// themselves are locals of BuildMainScene; the responses are given the components they point to,
// never the structs, and so do not depend on their lifetime. Operations that hide or stop
// something generally have their counterpart under a later event, and the two sides have to be
// changed together.
void BindMainScene(engine::Engine& engine, Events::GameEventListener& listener, const Hangar& hangar,
                   const Mission& mission, const LevelGeneration& level, GroundScroller& ground,
                   const MissionCycle& cycle, const HangarUi& hangarUi, const MissionUi& missionUi,
                   const MissionEndUi& endUi, const OfflineIncomeUi& offlineUi, BiomeSwitcher& biomeSwitcher,
                   const Data::BoolVariable& isAdvertInProgress) {
  engine::AssetRegistry& assets = engine.assets();

  // The launch: only the selected drill stays, and the hangar's controls go.
  engine::Response launch;
  launch.Add(*hangar.drillToggle, CORVANE_OP(DrillToggle, DisableInactiveDrills));
  launch.Add(*hangar.swipeDetector, CORVANE_OP(HangarSwipeDetector, Disable));
  launch.Add(*hangarUi.launch, CORVANE_OP(LaunchButton, Disable));
  launch.Add(*hangarUi.unlock, CORVANE_OP(UnlockButton, Disable));
  // Closes a menu that is still open before its button is disabled. The return to the hangar
  // enables the button again but leaves the menu closed.
  launch.Add(*hangarUi.options, CORVANE_OP(OptionsButton, CloseOptions));
  launch.Add(*hangarUi.options, CORVANE_OP(OptionsButton, Disable));
  launch.Add(*hangarUi.addMinerals, CORVANE_OP(AddMineralsButton, Disable));
  // This has no matching EnableCanvas in the return to the hangar: there AddHangarRefresh calls
  // UpdateCanvasVisibility, which leaves the decision to the panel. The stat panel and the info
  // canvas are enabled again directly.
  AddOp<CanvasToggle>(launch, *hangarUi.upgradePanel, &CanvasToggle::DisableCanvas, "UpgradePanelToggle.DisableCanvas");
  launch.Add(*hangarUi.statPanel, CORVANE_OP(DrillStrongWeakStatCanvasToggle, DisableCanvas));
  launch.Add(*hangarUi.info, &CanvasToggle::DisableCanvas, "CanvasToggle.DisableCanvas (HangarInfo)");
  Bind(listener, cycle.onLaunchButtonPressed, std::move(launch));

  // The mission starts once the camera has arrived: the rules from the easiest,
  // then the stream and the rock.
  engine::Response start;
  start.Add(*level.groundRuleSwapper, CORVANE_OP(GroundGenerationRuleSwapper, Reset));
  start.Add(*level.trapRuleSwapper, CORVANE_OP(TrapGenerationRuleSwapper, Reset));
  start.Add(*level.mineralRuleSwapper, CORVANE_OP(MineralGenerationRuleSwapper, Reset));
  start.Add(*level.effectZoneRuleSwapper, CORVANE_OP(EffectZoneGenerationRuleSwapper, Reset));
  start.Add(*level.manager, CORVANE_OP(LevelSectionManager, Enable));
  start.Add(ground, CORVANE_OP(GroundScroller, Reset));
  start.Add(ground, CORVANE_OP(GroundScroller, StartScrolling));
  start.Add(*missionUi.canvas, &CanvasToggle::EnableCanvas, "CanvasToggle.EnableCanvas (MissionCanvas)");
  Bind(listener, mission.onMissionStarted, std::move(start));

  // Both deaths get the same answer. Here only the rock stops; the section manager stays enabled
  // until the camera has cut back to the hangar.
  for (Events::GameEvent* death : {mission.onDiedToOverheat, mission.onDiedToTrap}) {
    Bind(listener, death, Call(ground, CORVANE_OP(GroundScroller, StopScrolling)));
  }

  // The end screen, over the wreck.
  engine::Response exploded;
  exploded.Add(*endUi.canvas, &CanvasToggle::EnableCanvas, "CanvasToggle.EnableCanvas (MissionEndCanvas)");
  // Pairs with the Disarm under onBountyClaimed, so the claim button is armed from the opening of
  // the end screen until the bounty is claimed.
  AddOp<UI::ClaimButton>(exploded, *endUi.claim, &UI::ClaimButton::Arm, "ClaimBountyButton.Arm");
  exploded.Add(*endUi.bounty, CORVANE_OP(MissionEndCanvasBountyText, UpdateText));
  Bind(listener, mission.onDrillExploded, std::move(exploded));

  // The blast takes the drill's place; it is whole again in the hangar.
  engine::Response blast;
  // The responses are put together once, before anyone has chosen a drill, so the blast has to
  // cover every drill of the hangar and not just the one that will be flying. A drill without a
  // DrillSpriteToggle is left out.
  for (DrillData* drill : hangar.drills) {
    if (auto* sprites = drill->gameObject().GetComponent<DrillSpriteToggle>()) {
      blast.Add(*sprites, CORVANE_OP(DrillSpriteToggle, DisableSprites));
    }
  }
  Bind(listener, mission.onStartExplosionAnimation, std::move(blast));

  engine::Response claimed;
  claimed.Add(*endUi.canvas, &CanvasToggle::DisableCanvas, "CanvasToggle.DisableCanvas (MissionEndCanvas)");
  AddOp<UI::ClaimButton>(claimed, *endUi.claim, &UI::ClaimButton::Disarm, "ClaimBountyButton.Disarm");
  claimed.Add(*missionUi.canvas, &CanvasToggle::DisableCanvas, "CanvasToggle.DisableCanvas (MissionCanvas)");
  Bind(listener, cycle.onBountyClaimed, std::move(claimed));

  // Counterpart of the Enable under onMissionStarted. It waits for the cut instead of the death,
  // so the sections are not switched off while the camera still shows the mission.
  Bind(listener, cycle.onCameraFinishedCuttingToHangar, Call(*level.manager, CORVANE_OP(LevelSectionManager, Disable)));

  // Back in the hangar: the other drills, the controls and the panels.
  engine::Response back;
  back.Add(*hangar.drillToggle, CORVANE_OP(DrillToggle, EnableInactiveDrills));
  back.Add(*hangar.swipeDetector, CORVANE_OP(HangarSwipeDetector, Enable));
  back.Add(*hangarUi.launch, CORVANE_OP(LaunchButton, Enable));
  back.Add(*hangarUi.unlock, CORVANE_OP(UnlockButton, Enable));
  back.Add(*hangarUi.options, CORVANE_OP(OptionsButton, Enable));
  back.Add(*hangarUi.addMinerals, CORVANE_OP(AddMineralsButton, Enable));
  back.Add(*hangarUi.info, &CanvasToggle::EnableCanvas, "CanvasToggle.EnableCanvas (HangarInfo)");
  back.Add(*hangarUi.statPanel, CORVANE_OP(DrillStrongWeakStatCanvasToggle, EnableCanvas));
  // Takes back the DisableSprites bound to the blast. It walks the mission's list and not the
  // hangar's because it also needs each drill's animation. DisableAnimators is added after
  // EnableSprites, which would otherwise bring the exhaust back.
  for (const Mission::Drill& drill : mission.drills) {
    if (auto* sprites = drill.data->gameObject().GetComponent<DrillSpriteToggle>()) {
      back.Add(*sprites, CORVANE_OP(DrillSpriteToggle, EnableSprites));
    }
    // Every picture back on but the exhaust, which shows only while boring.
    if (drill.animation != nullptr) back.Add(*drill.animation, CORVANE_OP(DrillAnimationController, DisableAnimators));
  }
  AddHangarRefresh(back, hangarUi);
  Bind(listener, cycle.onDrillResetToHangar, std::move(back));

  // What the hangar shows follows the selection, the unlocks, the currency and
  // the upgrades (the reset ends with a selection change).
  engine::Response selection;
  selection.Add(*hangarUi.drillName, CORVANE_OP(DrillNameUpdater, OnSelectedDrillChanged));
  selection.Add(*hangarUi.lockedText, CORVANE_OP(DrillLockedIndicator, OnSelectedDrillChanged));
  selection.Add(*hangarUi.stats, CORVANE_OP(DrillStatsLabel, OnSelectedDrillChanged));
  AddHangarRefresh(selection, hangarUi);
  Bind(listener, hangar.onSelectedDrillChanged, std::move(selection));

  engine::Response unlocked;
  // The selection has not changed here; its operation is reused to bring the locked text up to
  // date with the new unlock.
  unlocked.Add(*hangarUi.lockedText, CORVANE_OP(DrillLockedIndicator, OnSelectedDrillChanged));
  AddHangarRefresh(unlocked, hangarUi);
  Bind(listener, hangar.onDrillUnlocked, std::move(unlocked));

  engine::Response currency;
  currency.Add(*hangarUi.currency, CORVANE_OP(CurrencyTextUpdater, UpdateValue));
  AddHangarRefresh(currency, hangarUi);
  Bind(listener, hangar.onCurrencyChanged, std::move(currency));

  // Bind takes its response by move, so each of the four events gets one built for it inside the
  // loop.
  for (Events::GameEvent* upgraded : {hangar.onShieldUpgraded, hangar.onCoolantUpgraded, hangar.onSteerUpgraded,
                                      hangar.onOfflineIncomeUpgraded}) {
    engine::Response refresh;
    AddHangarRefresh(refresh, hangarUi);
    Bind(listener, upgraded, std::move(refresh));
  }

  // The planet kept by the first pick is announced too.
  Bind(listener, EventNamed(assets, "onMainSceneStarted"),
       Call(*level.activeBiome, &Data::ActiveBiome::RaiseEventOnStart, "ActiveBiome.RaiseEventOnStart"));
  // Runs for the first planet as well as for later changes: MainSceneStart raises
  // onMainSceneStarted, and the answer bound above has ActiveBiome announce the planet in force.
  // Without that link the background, the stats and the name could miss a planet that the first
  // pick left as it was.
  engine::Response planet;
  planet.Add(biomeSwitcher, CORVANE_OP(BiomeSwitcher, Switch));
  planet.Add(*hangarUi.recommendedStats, CORVANE_OP(RecommendedStatUpdater, UpdateStatImages));
  planet.Add(*hangarUi.worldName, CORVANE_OP(WorldNameUpdater, UpdateText));
  Bind(listener, level.onActiveBiomeChanged, std::move(planet));

  // The readouts.
  Bind(listener, mission.onDistanceTraveledChanged,
       Call(*missionUi.distance, CORVANE_OP(DistanceTraveledUI, OnDistanceTraveledChanged)));
  engine::Response bounty;
  bounty.Add(*missionUi.bounty, CORVANE_OP(MissionIncomeTextUpdater, UpdateText));
  // The minimum bounty is set after the end screen shows: it follows the value.
  bounty.Add(*endUi.bounty, CORVANE_OP(MissionEndCanvasBountyText, UpdateText));
  Bind(listener, mission.onMissionBountyChanged, std::move(bounty));

  // The offline income panel, only with something to claim.
  engine::Response offline;
  // The amount is written before the panel is asked to show, so it does not open on an old value.
  offline.Add(*offlineUi.value, CORVANE_OP(OfflineIncomeValueUpdater, UpdateValue));
  offline.Add(*offlineUi.panel, CORVANE_OP(OfflineIncomePanel, ShowIfSomethingToClaim));
  Bind(listener, hangar.onOfflineIncomeCalculated, std::move(offline));
  Bind(listener, hangar.onOfflineIncomeClaimed, Call(*offlineUi.panel, CORVANE_OP(OfflineIncomePanel, Hide)));

  // While an advert is in progress its screen's buttons are greyed out (they
  // refuse a press anyway: the advert's own claim comes with its reward).
  engine::Response advertStarted;
  engine::Response advertEnded;
  // The flag says that some advert is running, not which screen asked for it, so both screens'
  // buttons are locked and released together. An advert for the bounty also greys out the offline
  // income's pair.
  for (ButtonInteractabilityToggle* lock : {endUi.advertLocks[0], endUi.advertLocks[1], offlineUi.advertLocks[0],
                                                offlineUi.advertLocks[1]}) {
    advertStarted.Add(*lock, CORVANE_OP(ButtonInteractabilityToggle, SetToFalse));
    advertEnded.Add(*lock, CORVANE_OP(ButtonInteractabilityToggle, SetToTrue));
  }
  // Both events must be set by now; BuildMainScene fills in whichever the asset lacks before it
  // calls this function.
  Bind(listener, isAdvertInProgress.eventWhenTrue, std::move(advertStarted));
  Bind(listener, isAdvertInProgress.eventWhenFalse, std::move(advertEnded));

  // The options menu and the reset's confirmation.
  Bind(listener, hangarUi.onEnableOptionsMenu,
       Call(*hangarUi.optionsMenu, &CanvasToggle::EnableCanvas, "CanvasToggle.EnableCanvas (OptionsMenu)"));
  // Takes the confirmation along, so closing the menu with the question still open does not leave
  // it standing alone on the screen.
  engine::Response closeMenu;
  closeMenu.Add(*hangarUi.optionsMenu, &CanvasToggle::DisableCanvas, "CanvasToggle.DisableCanvas (OptionsMenu)");
  closeMenu.Add(*hangarUi.resetConfirmPanel, &CanvasToggle::DisableCanvas,
                "CanvasToggle.DisableCanvas (ResetConfirmPanel)");
  Bind(listener, hangarUi.onDisableOptionsMenu, std::move(closeMenu));
  Bind(listener, hangarUi.onResetGameRequested,
       Call(*hangarUi.resetConfirmPanel, &CanvasToggle::EnableCanvas, "CanvasToggle.EnableCanvas (ResetConfirmPanel)"));
  Bind(listener, hangarUi.onResetCancelled,
       Call(*hangarUi.resetConfirmPanel, &CanvasToggle::DisableCanvas, "CanvasToggle.DisableCanvas (ResetConfirmPanel)"));
  engine::Response reset;
  reset.Add(*hangarUi.resetConfirmPanel, &CanvasToggle::DisableCanvas, "CanvasToggle.DisableCanvas (ResetConfirmPanel)");
  // Goes through the options button, as the launch does, instead of hiding the menu's canvas
  // directly.
  reset.Add(*hangarUi.options, CORVANE_OP(OptionsButton, CloseOptions));
  Bind(listener, EventNamed(assets, "onResetGameButtonPressed"), std::move(reset));
}

// The order follows what each step needs: the hangar supplies the drills for the mission, the
// mission supplies the level objects' data, and the interface needs all three. Faulty generation
// or hangar content ends the build before any object is made. A faulty mission ends it later, with
// the camera, the background and the hangar in place but no listener, so nothing answers the
// events.
void BuildMainScene(engine::World& world, engine::Scene&) {
  engine::Engine& engine = world.engine();
  std::string error;
  // The game has loaded both from its --content directory before the first scene
  // (these return that load); only a scene built without it reads the shipped files.
  const GenerationContent* generationContent = SharedGenerationContent(engine);
  const auto hangarContent = AuthoredHangarSetup(engine, &error);
  // An empty biome list is refused here because the ground and the level below both take the first
  // entry without asking.
  if (generationContent == nullptr || generationContent->biomes.empty() || !hangarContent) {
    engine::log::Error("{0}: the content could not be loaded: {1}", kMainSceneName,
                       generationContent == nullptr ? "the generation's files are faulty" : error);
    return;
  }

  engine::GameObject& cameraObject = world.CreateObject("Main Camera");
  cameraObject.SetTag("MainSceneCamera");
  cameraObject.transform().SetPosition({kHangarViewCentre.x, kHangarViewCentre.y, -10.0f});
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.orthographicSize = kHangarViewSize;
  camera.backgroundColor = {0.06f, 0.05f, 0.05f, 1.0f};

  // The hangar's picture (the planet's, set by the biome switcher) and the rock.
  engine::GameObject& background = world.CreateObject("HangarBackground");
  background.transform().SetPosition({0.0f, kHangarCenter.y + kLaunchPadBelowBackgroundCentre, 2.0f});
  auto& backgroundRenderer = background.AddComponent<engine::SpriteRenderer>();
  backgroundRenderer.SetMaterial(engine::MaterialKind::Background);
  backgroundRenderer.SetSortingOrder(-5);
  backgroundRenderer.SetSize(kHangarBackgroundSize);
  GroundScroller& ground =
      AddMissionGround(world, *generationContent, *generationContent->biomes.front(), kMissionViewCentre.y);
  // Holds the rock still while the hangar shows; the StartScrolling bound to onMissionStarted sets
  // it going.
  ground.StopScrolling();

  HangarSetup hangarSetup = *hangarContent;
  hangarSetup.announceGameStart = false;
  hangarSetup.hangarCenter = kHangarCenter;
  hangarSetup.leftOutOfBounds = {kHangarCenter.x - kDrillsApart, kHangarCenter.y, 0.0f};
  hangarSetup.rightOutOfBounds = {kHangarCenter.x + kDrillsApart, kHangarCenter.y, 0.0f};
  const Hangar hangar = InstallHangar(engine, hangarSetup);

  // The canvas has to exist before the mission, whose joystick and heat meter are placed on it.
  // The readouts follow further down, since they need the installed mission.
  engine::GameObject& missionCanvas = MakeMissionCanvas(engine);
  const std::optional<Mission> installed = InstallAuthoredMission(engine, hangar.drills, missionCanvas, kMainSceneName);
  if (!installed) return;
  const Mission& mission = *installed;

  LevelGenerationRigOptions levelOptions;
  levelOptions.content = generationContent;
  // Just the biome to start from: the picker below shares the level's activeBiome and makes its
  // choice on the first frame.
  levelOptions.biome = 0;
  levelOptions.levelObjectData = mission.levelObjectData;
  const LevelGenerationRig level(engine, levelOptions);

  MissionCycleSetup cycleSetup;
  for (DrillData* drill : hangar.drills) cycleSetup.drills.push_back(&drill->gameObject());
  cycleSetup.missionStartPosition = kMissionStartPosition;
  const MissionCycle cycle = InstallMissionCycle(engine, cycleSetup);

  CameraDirectorSetup cameraSetup;
  cameraSetup.mainCamera = &cameraObject;
  cameraSetup.hangarView = {kHangarViewCentre, kHangarViewSize};
  // The same size as the hangar view but centred on the drill itself, 1.5 units lower, so going
  // from one to the other is a move without a zoom.
  cameraSetup.transitionView = {{kHangarCenter.x, kHangarCenter.y}, kHangarViewSize};
  cameraSetup.missionView = {kMissionViewCentre, kMissionViewSize};
  InstallCameraDirector(engine, cameraSetup);

  AudioHapticsSetup audioSetup;
  // An engine without a SoundLibrary leaves musicClip as it was, and the scene is built without
  // hangar music.
  if (const SoundLibrary* sounds = engine.FindService<SoundLibrary>()) audioSetup.musicClip = sounds->Get("hangar_music");
  // The events are given by name, so renaming one elsewhere means renaming it in this list too;
  // the compiler will not notice a mismatch.
  audioSetup.eventVibrations = {{"onDrillUnlocked", engine::HapticKind::Success},
                                {"onShieldUpgraded", engine::HapticKind::LightImpact},
                                {"onCoolantUpgraded", engine::HapticKind::LightImpact},
                                {"onSteerUpgraded", engine::HapticKind::LightImpact},
                                {"onOfflineIncomeUpgraded", engine::HapticKind::LightImpact},
                                {"onDrillExploded", engine::HapticKind::HeavyImpact},
                                {"onBountyClaimed", engine::HapticKind::Success},
                                {"onOfflineIncomeClaimed", engine::HapticKind::Success}};
  InstallAudioAndHaptics(engine, audioSetup);

  // The planet: picked on the first frame from the unlocked drills, and shown.
  engine::GameObject& planets = world.CreateObject("Planets");
  // Kept inactive while the picker and the switcher are given their references. Both hold the same
  // activeBiome asset as the level, which is how a pick reaches the pictures.
  planets.SetActive(false);
  auto& picker = planets.AddComponent<BiomePicker>();
  picker.activeBiome = level.activeBiome;
  picker.unlockedDrillData = hangar.unlockedDrillData;
  picker.generationChanceDictionary = generationContent->chances;
  picker.configs = generationContent->biomes;
  auto& biomeSwitcher = planets.AddComponent<BiomeSwitcher>();
  biomeSwitcher.activeBiome = level.activeBiome;
  biomeSwitcher.backgroundRenderer = &backgroundRenderer;
  biomeSwitcher.groundRenderer = ground.gameObject().GetComponent<engine::SpriteRenderer>();

  // The interface.
  const HangarUi hangarUi = BuildHangarUi(engine, hangar, hangarSetup.offlineIncome, level.activeBiome);
  const MissionUi missionUi = AddMissionReadouts(engine, missionCanvas, mission);
  engine::AssetRegistry& assets = engine.assets();
  // The asset may already exist, made by another scene. Events it already carries are kept, since
  // replacing them would cut off whoever is bound to them; just the missing ones are filled in, so
  // that BindMainScene finds both set.
  auto* isAdvertInProgress = FindOrCreate<Data::BoolVariable>(assets, "isAdvertInProgress");
  if (isAdvertInProgress->eventWhenTrue == nullptr) isAdvertInProgress->eventWhenTrue = EventNamed(assets, "onAdvertStarted");
  if (isAdvertInProgress->eventWhenFalse == nullptr) isAdvertInProgress->eventWhenFalse = EventNamed(assets, "onAdvertEnded");
  const MissionEndUi endUi = BuildMissionEndUi(engine, mission, cycle.onClaimBountyButtonPressed,
                                               EventNamed(assets, "onDoubleBountyButtonPressed"), isAdvertInProgress);
  const OfflineIncomeUi offlineUi = BuildOfflineIncomeUi(
      engine, hangar, EventNamed(assets, "onDoubleOfflineIncomeButtonPressed"), isAdvertInProgress);
  BuildSaveWarning(engine);

  // The pause overlay, the deepest mission and the tutorial after a reset.
  PauseOverlaySetup pauseSetup;
  pauseSetup.look = GameButtonLook(engine);
  InstallPauseOverlay(engine, pauseSetup);
  // Needs the texts made by the hangar's and the end screen's builders, so it has to come after
  // both.
  BestDepthSetup records;
  records.hangarText = hangarUi.bestDepth;
  records.missionEndText = endUi.depth;
  InstallBestDepth(engine, records);
  InstallTutorialReopener(engine);

  // The swipe area: drags that begin on the drill in the hangar.
  engine::GameObject& swipeArea = world.CreateObject("DrillSelector");
  swipeArea.transform().SetPosition({kHangarCenter.x, kHangarCenter.y + 0.5f, 0.0f});

  engine::GameObject& flow = world.CreateObject("MainSceneFlow");
  // Kept inactive until the listener has all its bindings and MainSceneStart its event.
  flow.SetActive(false);
  auto& listener = flow.AddComponent<Events::GameEventListener>();
  BindMainScene(engine, listener, hangar, mission, level, ground, cycle, hangarUi, missionUi, endUi, offlineUi,
                biomeSwitcher, *isAdvertInProgress);
  flow.AddComponent<MainSceneStart>().onMainSceneStarted = EventNamed(assets, "onMainSceneStarted");
  flow.SetActive(true);
  // Switched on last, after the listener, so that a planet announced by the picker finds its
  // answers already bound.
  planets.SetActive(true);
}

}  // namespace

void RegisterMainScene(engine::Engine& engine) { engine.scenes().Register(kMainSceneName, BuildMainScene); }

}  // namespace Corvane::Content
