#pragma once
// The mission's installer: the one place that creates the drill mission's assets,
// objects and event bindings (steering, drilling, heat and zones, collisions,
// explosion, mission time, distance and bounty). The game's main scene, the
// MissionSandbox review scene, the tests and the benchmarks install the mission
// through it; what differs between them is the MissionSetup they pass.
//
//   Hangar hangar = InstallHangar(engine, hangarSetup);        // the drills
//   MissionSetup setup;  setup.drills = hangar.drills;  ...      // content, looks, sounds
//   Mission mission = InstallMission(engine, setup);
//   generationSetup.levelObjects = MakeLevelObjectTemplates(looks, mission.levelObjectData);
//   LevelGeneration generation = InstallLevelGeneration(engine, generationSetup);
//   ...
//   mission.onMissionStarted->Raise();                           // the mission runs
//
// Install the hangar first (the drills are its) and the generation after (its
// level objects carry the mission's data). The assets are found by name when
// another installer made them ("selectedDrill", "missionBounty",
// "onMissionTimerThresholdReached", "missionTimerThresholds", ...), so the
// installers share them in any order.
//
// It adds to engine:
//   - assets: the events "onMissionStarted", "onDiedToOverheat", "onDiedToTrap",
//     "onStartExplosionAnimation", "onDrillExploded", "onStartDrillAnimation",
//     "onGroundBlockDestroyed", "onResolveDrillCollisions",
//     "onCheckForGroundCollisions", "onMissionTimerThresholdReached" and the
//     change events of the values below ("onHeatChanged", "onMineralCollected",
//     "onDistanceTraveledChanged", "onMissionBountyChanged"); the values
//     "horizontalInput", "currentHorizontalSpeed", "heat" (the setup's range),
//     "missionTime", "distanceTraveled", "verticalSpeed", "missionBounty",
//     "collectedMineralValue"; the records "currentEffectZone",
//     "collidingObjects", "drilledBlocks", "selectedDrill",
//     "missionTimerThresholds"; the level objects' data (four
//     "GroundBlockConfig<N>", three mineral data and the block sprite sets);
//   - on every drill (the hull) MoveController, GroundCollisionDetector,
//     EffectZoneDetector, CollisionDetector, GroundDamageController, an Animator
//     and DrillAnimationController; on its bit (child 0) GroundDetector and an
//     Animator; a last child "DrillEffect" with the drill's secondary effect
//     (a SpriteRenderer and an Animator, hidden until the bore starts);
//   - "MissionSystems": HeatController, MissionTimer, TimerThresholdChecker,
//     DistanceCounter, MissionBountyManager, MinimumBountySetter,
//     DrillCollisionResolver, ValueResetter, DrillAnimationStarter and one
//     GameEventListener holding every binding of the mission (below);
//   - "DrillInteractionAudio" (AudioSource, AudioPlayer,
//     DrillInteractionAudioManager) and "DrillExplosion" (SpriteRenderer,
//     Animator, DrillExplosion and the blast's AudioSource and AudioPlayer);
//   - under the setup's canvas (or a new "Mission Canvas"): "InputManager"
//     (tagged so, in the content's control mode) with its "FloatingJoystick"
//     child (JoystickToggle on it) over the lower screen, on during a mission in
//     Joystick mode only (in Swipe mode the lower screen swipes), and "HeatMeter"
//     (a frame with a filled "HeatMeterFill" carrying HeatMeterUI).
//
// Bindings ("Component.Operation" as `deepbore-tool wiring` prints them):
//   onMissionStarted          -> MissionBountyManager.ResetIncome, MissionTimer.ResetAndStart,
//                                TimerThresholdChecker.Enable, DistanceCounter.Enable,
//                                HeatController.GetDrillData, HeatController.ResetHeat,
//                                ValueResetter.Reset, HeatController.Enable, InputManager.Enable,
//                                JoystickToggle.EnableJoystick, per drill MoveController.Enable,
//                                GroundDetector.Enable, GroundDamageController.Enable,
//                                EffectZoneDetector.Enable, CollisionDetector.Enable;
//                                DrillAnimationStarter.Enable
//   onDiedToOverheat,         -> the same systems switched off, in one response: InputManager.Disable,
//   onDiedToTrap                 JoystickToggle.DisableJoystick, ValueResetter.Reset, per drill the
//                                five Disable, HeatController.Disable, MissionTimer.Stop,
//                                TimerThresholdChecker.Disable, DistanceCounter.Disable,
//                                DrillAnimationStarter.Disable, per drill
//                                DrillAnimationController.DisableAnimators
//   onDiedToTrap              -> DrillInteractionAudioManager.PlayTrapCollisionClip
//   (each sound is bound only when the setup has its clip: a setup without
//   sounds, as in the tests, plays nothing and logs nothing)
//   onStartExplosionAnimation -> DrillExplosion.StartAnimation, the blast's AudioPlayer.Play
//   onStartDrillAnimation     -> per drill DrillAnimationController.EnableAnimators
//   onCheckForGroundCollisions-> per drill GroundCollisionDetector.CheckForCollisions
//   onResolveDrillCollisions  -> DrillCollisionResolver.ResolveCollisions
//   onMineralCollected        -> MissionBountyManager.UpdateMissionIncome,
//                                DrillInteractionAudioManager.PlayDiamondPickupClip
//   onGroundBlockDestroyed    -> DrillInteractionAudioManager.PlayBlockDestructionClip
//   onHeatChanged             -> HeatMeterUI.UpdateValue
//   onDrillExploded           -> MinimumBountySetter.CheckBounty
//
// A death is announced once per mission: the first death pair switches every
// system off before the frame goes on, so neither death path raises again until
// the next onMissionStarted. Everything of the mission starts switched off, so
// nothing counts in the hangar. The returned pointers are valid while the engine
// lives and the objects are not destroyed; one installation per engine.

#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "src/mission/LevelObjectTemplates.h"
#include "src/mission/MissionContent.h"

#include <optional>
#include <vector>

namespace engine {
class Engine;
class GameObject;
class Animator;
}  // namespace engine

namespace Corvane::Events {
class GameEvent;
class GameEventListener;
}  // namespace Corvane::Events

namespace Corvane::Data {
class CollidingObjects;
class CurrentEffectZone;
class DrilledBlocks;
class FloatVariable;
class IntVariable;
class MissionTimerThresholds;
class SelectedDrill;
class GroundBlockSprites;
}  // namespace Corvane::Data

class MissionTimer;

namespace Corvane {

class AudioPlayer;
class CollisionDetector;
class DistanceCounter;
class DrillAnimationController;
class DrillAnimationStarter;
class DrillCollisionResolver;
class DrillData;
class DrillExplosion;
class DrillInteractionAudioManager;
class EffectZoneDetector;
class GroundCollisionDetector;
class GroundDamageController;
class GroundDetector;
class HeatController;
class HeatMeterUI;
class InputManager;
class JoystickToggle;
class MinimumBountySetter;
class MissionBountyManager;
class MoveController;
class TimerThresholdChecker;
class ValueResetter;

/// The pictures of one drill's animations (any list may be empty: that part
/// does not animate).
struct MissionDrillLooks {
  std::vector<engine::SpritePtr> hull;
  std::vector<engine::SpritePtr> bit;
  std::vector<engine::SpritePtr> effect;
};

/// What an installed mission is made of.
struct MissionSetup {
  /// The drills to equip, in holder order (Hangar::drills).
  std::vector<DrillData*> drills;
  /// The authored numbers (content/mission/mission.json); the defaults without.
  MissionContent content;
  /// The data assets made from content when it was loaded; none: made here.
  std::optional<MissionDataAssets> dataAssets;
  /// By drill index; missing entries: no animation.
  std::vector<MissionDrillLooks> drillLooks;
  std::vector<engine::SpritePtr> explosionFrames;
  /// The ground blocks' damage stages: per family (block_1..block_4) the
  /// undamaged picture then the three stages; empty: blocks keep their picture.
  std::vector<std::vector<engine::SpritePtr>> blockDamageSprites;
  engine::SpritePtr joystickBase, joystickKnob, heatMeterFrame, heatMeterFill;
  engine::AudioClipPtr mineralPickupClip, trapCollisionClip, blockDestructionClip, explosionClip;
  /// The UI parent of the joystick and the heat meter; null: a new canvas.
  engine::GameObject* canvas = nullptr;
};

/// Everything InstallMission made, by the names the scene uses.
struct Mission {
  // -- Events --
  Events::GameEvent* onMissionStarted = nullptr;
  Events::GameEvent* onDiedToOverheat = nullptr;
  Events::GameEvent* onDiedToTrap = nullptr;
  Events::GameEvent* onStartExplosionAnimation = nullptr;
  Events::GameEvent* onDrillExploded = nullptr;
  Events::GameEvent* onStartDrillAnimation = nullptr;
  Events::GameEvent* onGroundBlockDestroyed = nullptr;
  Events::GameEvent* onResolveDrillCollisions = nullptr;
  Events::GameEvent* onCheckForGroundCollisions = nullptr;
  Events::GameEvent* onMissionTimerThresholdReached = nullptr;
  Events::GameEvent* onHeatChanged = nullptr;
  Events::GameEvent* onMineralCollected = nullptr;
  Events::GameEvent* onDistanceTraveledChanged = nullptr;
  Events::GameEvent* onMissionBountyChanged = nullptr;

  // -- Values and records --
  Data::FloatVariable* horizontalInput = nullptr;
  Data::FloatVariable* currentHorizontalSpeed = nullptr;
  Data::FloatVariable* heat = nullptr;
  Data::FloatVariable* missionTime = nullptr;
  Data::FloatVariable* verticalSpeed = nullptr;
  Data::IntVariable* distanceTraveled = nullptr;
  Data::IntVariable* missionBounty = nullptr;
  Data::IntVariable* collectedMineralValue = nullptr;
  Data::CurrentEffectZone* currentEffectZone = nullptr;
  Data::CollidingObjects* collidingObjects = nullptr;
  Data::DrilledBlocks* drilledBlocks = nullptr;
  Data::SelectedDrill* selectedDrill = nullptr;
  Data::MissionTimerThresholds* missionTimerThresholds = nullptr;
  Data::GroundBlockSprites* groundBlockSprites = nullptr;
  /// For MakeLevelObjectTemplates: the blocks' types, the minerals' values, the
  /// heat zones' heat and the destruction event.
  LevelObjectData levelObjectData;

  // -- Per drill, in setup order --
  struct Drill {
    DrillData* data = nullptr;
    MoveController* move = nullptr;
    GroundCollisionDetector* groundCollision = nullptr;
    EffectZoneDetector* zoneDetector = nullptr;
    CollisionDetector* collisionDetector = nullptr;
    GroundDamageController* damage = nullptr;
    GroundDetector* groundDetector = nullptr;
    DrillAnimationController* animation = nullptr;
  };
  std::vector<Drill> drills;

  // -- Scene objects and components --
  engine::GameObject* systems = nullptr;
  engine::GameObject* canvas = nullptr;
  engine::GameObject* inputManagerObject = nullptr;
  engine::GameObject* joystickObject = nullptr;
  engine::GameObject* heatMeter = nullptr;
  engine::GameObject* explosionObject = nullptr;
  engine::GameObject* interactionAudioObject = nullptr;
  InputManager* inputManager = nullptr;
  JoystickToggle* joystickToggle = nullptr;
  HeatMeterUI* heatMeterUI = nullptr;
  HeatController* heatController = nullptr;
  ::MissionTimer* missionTimer = nullptr;
  TimerThresholdChecker* thresholdChecker = nullptr;
  DistanceCounter* distanceCounter = nullptr;
  MissionBountyManager* bountyManager = nullptr;
  MinimumBountySetter* minimumBountySetter = nullptr;
  DrillCollisionResolver* collisionResolver = nullptr;
  ValueResetter* valueResetter = nullptr;
  DrillAnimationStarter* animationStarter = nullptr;
  DrillInteractionAudioManager* interactionAudio = nullptr;
  DrillExplosion* explosion = nullptr;
  AudioPlayer* explosionAudio = nullptr;
  /// The listener holding every binding above.
  Events::GameEventListener* listener = nullptr;
};

/// Installs the mission described above into engine.
Mission InstallMission(engine::Engine& engine, const MissionSetup& setup);

}  // namespace Corvane
