/*
 * Assembles a drill mission in the engine's world from a MissionSetup and returns the handles in a
 * Mission. InstallAssets finds or creates the shared events and variables; EquipDrill,
 * InstallInterface and InstallSystems then build components pointing at those same assets, and
 * InstallBindings ties events to component calls. At run time data passes through the shared
 * assets and control through the events, from mission start through a death and the blast to the
 * bounty check. The order matters: assets come first, bindings need the finished components, and
 * the objects made inactive are switched on last.
 */
#include "src/mission/MissionInstaller.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/World.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "src/core/AudioPlayer.h"
#include "src/core/FloatVariable.h"
#include "src/core/GameEvent.h"
#include "src/core/GameEventListener.h"
#include "src/core/IntVariable.h"
#include "src/core/Records.h"
#include "src/core/Wiring.h"
#include "src/hangar/DrillData.h"
#include "src/mission/CollisionDetector.h"
#include "src/mission/DistanceCounter.h"
#include "src/mission/DrillAnimationController.h"
#include "src/mission/DrillAnimationStarter.h"
#include "src/mission/DrillCollisionResolver.h"
#include "src/mission/DrillExplosion.h"
#include "src/mission/DrillInteractionAudioManager.h"
#include "src/mission/EffectZoneDetector.h"
#include "src/mission/GroundBlockSprites.h"
#include "src/mission/GroundCollisionDetector.h"
#include "src/mission/GroundDamageController.h"
#include "src/mission/GroundDetector.h"
#include "src/mission/HeatController.h"
#include "src/mission/HeatMeterUI.h"
#include "src/mission/InputManager.h"
#include "src/mission/JoystickToggle.h"
#include "src/mission/MinimumBountySetter.h"
#include "src/mission/MissionBountyManager.h"
#include "src/mission/MissionTimer.h"
#include "src/mission/MoveController.h"
#include "src/mission/TimerThresholdChecker.h"
#include "src/mission/ValueResetter.h"

#include <string>
#include <utility>

namespace Corvane {
namespace {

/// Frames per second of the drill's loops and of the blast.
constexpr float kDrillFramesPerSecond = 10.0f;
// Rate of the DrillEffect loop; a seven-frame loop would last half a second.
constexpr float kEffectFramesPerSecond = 14.0f;
constexpr float kExplosionFramesPerSecond = 16.0f;
// Length of the blast when the setup has no pictures: 12 frames at 16 per second take 0.75 s.
constexpr std::size_t kBlankExplosionFrames = 12;
/// The canvas is 1080 x 1920 UI units, y down from the top.
constexpr engine::Vector2 kHeatMeterPosition{60.0f, 80.0f};
constexpr engine::Vector2 kHeatMeterSize{520.0f, 80.0f};
// Left free on the four sides of the fill: a 520 x 80 meter less 20 a side leaves a fill of 480 x
// 40.
constexpr float kHeatMeterBorder = 20.0f;

// Finds or creates the variable and makes sure it has a change event if one is given. The second
// assignment covers a variable that existed already, for which the initializer did not run. An
// event set earlier is kept, and with changed left null nothing is altered.
Data::FloatVariable* FloatNamed(engine::AssetRegistry& assets, const char* name, Events::GameEvent* changed = nullptr) {
  auto* value = FindOrCreate<Data::FloatVariable>(assets, name, [changed](Data::FloatVariable& v) { v.eventToRaise = changed; });
  if (value->eventToRaise == nullptr) value->eventToRaise = changed;
  return value;
}

// Same rule as FloatNamed, for an IntVariable: changed fills an empty eventToRaise and does not
// replace one already there.
Data::IntVariable* IntNamed(engine::AssetRegistry& assets, const char* name, Events::GameEvent* changed = nullptr) {
  auto* value = FindOrCreate<Data::IntVariable>(assets, name, [changed](Data::IntVariable& v) { v.eventToRaise = changed; });
  // Made by the hangar without an event: the mission's readouts need to hear it.
  if (value->eventToRaise == nullptr) value->eventToRaise = changed;
  return value;
}

// Fills m with the shared assets before any component is built. Events are fetched first, because
// the variables and the colliding-objects set below take them as their change events. Lookups go
// by name, so code that asks this registry for the same name and type shares the asset.
void InstallAssets(engine::AssetRegistry& assets, const MissionSetup& setup, Mission& m) {
  m.onMissionStarted = EventNamed(assets, "onMissionStarted");
  m.onDiedToOverheat = EventNamed(assets, "onDiedToOverheat");
  m.onDiedToTrap = EventNamed(assets, "onDiedToTrap");
  m.onStartExplosionAnimation = EventNamed(assets, "onStartExplosionAnimation");
  m.onDrillExploded = EventNamed(assets, "onDrillExploded");
  m.onStartDrillAnimation = EventNamed(assets, "onStartDrillAnimation");
  m.onGroundBlockDestroyed = EventNamed(assets, "onGroundBlockDestroyed");
  m.onResolveDrillCollisions = EventNamed(assets, "onResolveDrillCollisions");
  m.onCheckForGroundCollisions = EventNamed(assets, "onCheckForGroundCollisions");
  m.onMissionTimerThresholdReached = EventNamed(assets, "onMissionTimerThresholdReached");
  m.onHeatChanged = EventNamed(assets, "onHeatChanged");
  m.onMineralCollected = EventNamed(assets, "onMineralCollected");
  m.onDistanceTraveledChanged = EventNamed(assets, "onDistanceTraveledChanged");
  m.onMissionBountyChanged = EventNamed(assets, "onMissionBountyChanged");

  m.horizontalInput = FloatNamed(assets, "horizontalInput");
  m.currentHorizontalSpeed = FloatNamed(assets, "currentHorizontalSpeed");
  m.heat = FloatNamed(assets, "heat", m.onHeatChanged);
  // Set outside the initializer so that a heat variable that already existed takes this mission's
  // limits too.
  m.heat->minValue = setup.content.heatMin;
  m.heat->maxValue = setup.content.heatMax;
  m.missionTime = FloatNamed(assets, "missionTime");
  m.verticalSpeed = FloatNamed(assets, "verticalSpeed");
  m.distanceTraveled = IntNamed(assets, "distanceTraveled", m.onDistanceTraveledChanged);
  m.missionBounty = IntNamed(assets, "missionBounty", m.onMissionBountyChanged);
  // Writing this value is what raises onMineralCollected. InstallBindings answers that event with
  // UpdateMissionIncome, which writes missionBounty and so in turn raises onMissionBountyChanged.
  m.collectedMineralValue = IntNamed(assets, "collectedMineralValue", m.onMineralCollected);

  m.currentEffectZone = FindOrCreate<Data::CurrentEffectZone>(assets, "currentEffectZone");
  m.collidingObjects = FindOrCreate<Data::CollidingObjects>(
      assets, "collidingObjects", [&m](Data::CollidingObjects& r) { r.onResolveDrillCollisions = m.onResolveDrillCollisions; });
  m.drilledBlocks = FindOrCreate<Data::DrilledBlocks>(assets, "drilledBlocks");
  m.selectedDrill = FindOrCreate<Data::SelectedDrill>(assets, "selectedDrill");
  m.missionTimerThresholds = FindOrCreate<Data::MissionTimerThresholds>(assets, "missionTimerThresholds");

  // One SpriteData entry per block family, in the order of setup.blockDamageSprites, holding that
  // family's damage stage pictures.
  m.groundBlockSprites = FindOrCreate<Data::GroundBlockSprites>(
      assets, "groundBlockSprites", [&setup](Data::GroundBlockSprites& sprites) {
        for (const std::vector<engine::SpritePtr>& family : setup.blockDamageSprites) {
          Data::GroundBlockSprites::SpriteData data;
          data.sprites = family;
          sprites.spriteData.push_back(std::move(data));
        }
      });
  // The content's assets when the content files made them, else made here (refused,
  // and logged, only when they exist already: one mission per engine).
  engine::JsonResult<MissionDataAssets> data =
      setup.dataAssets ? engine::JsonResult<MissionDataAssets>::Success(*setup.dataAssets)
                       : CreateMissionDataAssets(setup.content, assets);
  // On failure the mission is still installed: the config list stays as it was and the mineral
  // pointers are not set. MakeLevelObjectTemplates gives a block family without an entry a null
  // config.
  if (data) {
    m.levelObjectData.groundBlockConfigs = {data->groundBlockConfigs.begin(), data->groundBlockConfigs.end()};
    m.levelObjectData.lowIncomeMineral = data->lowIncomeMineralData;
    m.levelObjectData.mediumIncomeMineral = data->mediumIncomeMineralData;
    m.levelObjectData.highIncomeMineral = data->highIncomeMineralData;
  }
  // The asset exists even when it has no pictures; passing nullptr instead tells the block
  // templates that there are no damage stages.
  m.levelObjectData.groundBlockSprites = setup.blockDamageSprites.empty() ? nullptr : m.groundBlockSprites;
  m.levelObjectData.onGroundBlockDestroyed = m.onGroundBlockDestroyed;
  m.levelObjectData.heatZoneDamage = setup.content.heatZoneDamage;
}

/// A looping animation of frames on object's renderer, frozen until the bore starts.
engine::Animator& AddLoop(engine::GameObject& object, const char* name, std::vector<engine::SpritePtr> frames,
                          float framesPerSecond) {
  // The controller has a single state, named like its clip. The clip is made with looping on, so
  // five frames at 10 per second repeat every 0.5 s.
  engine::AnimatorController controller;
  controller.AddState(name, engine::MakeClip(name, std::move(frames), framesPerSecond, true));
  return object.AddComponent<engine::Animator>(std::make_shared<const engine::AnimatorController>(std::move(controller)));
}

// Adds the mission's components to one hangar drill and records them in m.drills.
// setup.drills[index] must not be null, which InstallMission checks before calling. The components
// of one drill work together through the assets in m, so InstallAssets must have run.
void EquipDrill(engine::World& world, const MissionSetup& setup, std::size_t index, Mission& m) {
  DrillData& data = *setup.drills[index];
  engine::GameObject& hull = data.gameObject();
  // The looks list may be shorter than the drill list; a drill past its end gets empty looks, and
  // its loops then have no frames.
  const MissionDrillLooks looks = index < setup.drillLooks.size() ? setup.drillLooks[index] : MissionDrillLooks{};
  Mission::Drill drill;
  drill.data = &data;

  // The bit is the body's first child (the hangar makes it).
  engine::GameObject* bit = hull.transform().ChildCount() > 0 ? &hull.transform().GetChild(0).gameObject() : nullptr;
  AddLoop(hull, "drill_hull", looks.hull, kDrillFramesPerSecond);
  // Without a bit, drill.groundDetector stays null, and ForEachDrill later leaves this drill out
  // of the ground detector's bindings.
  if (bit != nullptr) {
    AddLoop(*bit, "drill_bit", looks.bit, kDrillFramesPerSecond);
    drill.groundDetector = &bit->AddComponent<GroundDetector>();
    // The same set goes to this drill's GroundDamageController and to the HeatController, which is
    // how the blocks under the bit reach both.
    drill.groundDetector->drilledBlocks = m.drilledBlocks;
    drill.groundDetector->blockMask = engine::LayerMask::FromNames({"Ground"});
  }
  // Created after the bit has been looked up: on a hull without children this effect becomes child
  // 0 and would be taken for the bit.
  engine::GameObject& effect = world.CreateObject("DrillEffect", &hull);
  auto& effectRenderer = effect.AddComponent<engine::SpriteRenderer>();
  effectRenderer.SetSortingOrder(4);
  // Hidden to begin with, while its animator is already in place.
  effectRenderer.SetEnabled(false);
  AddLoop(effect, "drill_effect", looks.effect, kEffectFramesPerSecond);

  drill.move = &hull.AddComponent<MoveController>();
  // The InputManager is given the same horizontalInput, so steering reaches the drill through this
  // variable without either component knowing the other.
  drill.move->horizontalInput = m.horizontalInput;
  drill.move->currentHorizontalSpeed = m.currentHorizontalSpeed;
  drill.move->currentEffectZone = m.currentEffectZone;
  drill.move->onCheckForGroundCollisions = m.onCheckForGroundCollisions;
  drill.move->accelerationTime = setup.content.accelerationTime;
  drill.groundCollision = &hull.AddComponent<GroundCollisionDetector>();
  // Shared with MoveController, so the ground check and the movement work on one speed value.
  drill.groundCollision->currentHorizontalSpeed = m.currentHorizontalSpeed;
  drill.zoneDetector = &hull.AddComponent<EffectZoneDetector>();
  drill.zoneDetector->currentEffectZone = m.currentEffectZone;
  // The layer names in these masks must match the ones the level object templates use ("Ground",
  // "EffectZone", "Trap", "Mineral"); renaming a layer in one place would stop the drill from
  // finding those objects.
  drill.zoneDetector->effectZoneMask = engine::LayerMask::FromNames({"EffectZone"});
  drill.collisionDetector = &hull.AddComponent<CollisionDetector>();
  drill.collisionDetector->collidingObjects = m.collidingObjects;
  drill.collisionDetector->collisionMask = engine::LayerMask::FromNames({"Trap", "Mineral"});
  drill.damage = &hull.AddComponent<GroundDamageController>();
  drill.damage->drilledBlocks = m.drilledBlocks;
  drill.animation = &hull.AddComponent<DrillAnimationController>();
  // Null entries of setup.drills are skipped, so positions can shift: for drills {a, null, c}, c
  // is m.drills[1] although its looks came from drillLooks[2].
  m.drills.push_back(drill);
}

// Takes a position measured from the parent's top left corner with y pointing down. The rect is
// pinned at (0, 1), the top left in y-up terms, hence the sign change: (60, 80) becomes the offset
// (60, -80).
engine::UiRect& Place(engine::GameObject& object, engine::Vector2 position, engine::Vector2 size) {
  auto& rect = object.AddComponent<engine::UiRect>();
  rect.SetPinned({0.0f, 1.0f}, size, {position.x, -position.y});
  return rect;
}

// Builds the steering input and the heat meter under the setup's canvas, or under a new one if the
// setup brings none. It reads m.horizontalInput and m.heat, so InstallAssets must come before it.
// The input manager and the meter stay inactive until InstallMission has finished the wiring.
void InstallInterface(engine::World& world, const MissionSetup& setup, Mission& m) {
  m.canvas = setup.canvas;
  if (m.canvas == nullptr) {
    m.canvas = &world.CreateObject("Mission Canvas");
    m.canvas->AddComponent<engine::Canvas>();
  }
  // The input manager finds its joystick among its children; both cover the
  // lower part of the screen, where a thumb rests.
  m.inputManagerObject = &world.CreateObject("InputManager", m.canvas);
  m.inputManagerObject->SetTag("InputManager");
  m.inputManagerObject->SetActive(false);
  m.inputManagerObject->AddComponent<engine::UiRect>().SetStretch();
  m.joystickObject = &world.CreateObject("FloatingJoystick", m.inputManagerObject);
  // Starts at 1100 and is 820 high, so it reaches exactly to 1920, the bottom edge of the canvas,
  // over the full width of 1080.
  Place(*m.joystickObject, {0.0f, 1100.0f}, {1080.0f, 820.0f});
  auto& joystick = m.joystickObject->AddComponent<engine::FloatingJoystick>();
  if (setup.joystickBase) joystick.SetBaseSprite(setup.joystickBase);
  if (setup.joystickKnob) joystick.SetKnobSprite(setup.joystickKnob);
  joystick.SetSnapHorizontal(false);
  m.joystickToggle = &m.joystickObject->AddComponent<JoystickToggle>();
  // Added after the joystick child exists, since that is where it looks for its joystick.
  m.inputManager = &m.inputManagerObject->AddComponent<InputManager>();
  m.inputManager->horizontalInput = m.horizontalInput;
  // Translated by name instead of by number, so this line does not depend on the two enums being
  // numbered alike. Whatever is not Swipe becomes Joystick.
  m.inputManager->SetMode(setup.content.controlMode == MissionControlMode::Swipe ? InputManager::ControlMode::Swipe
                                                                               : InputManager::ControlMode::Joystick);

  m.heatMeter = &world.CreateObject("HeatMeter", m.canvas);
  m.heatMeter->SetActive(false);
  Place(*m.heatMeter, kHeatMeterPosition, kHeatMeterSize);
  auto& frame = m.heatMeter->AddComponent<engine::Image>();
  if (setup.heatMeterFrame) frame.SetSprite(setup.heatMeterFrame);
  engine::GameObject& fillObject = world.CreateObject("HeatMeterFill", m.heatMeter);
  Place(fillObject, {kHeatMeterBorder, kHeatMeterBorder},
        {kHeatMeterSize.x - 2.0f * kHeatMeterBorder, kHeatMeterSize.y - 2.0f * kHeatMeterBorder});
  auto& fill = fillObject.AddComponent<engine::Image>();
  if (setup.heatMeterFill) fill.SetSprite(setup.heatMeterFill);
  // The fill amount shows the heat as a share of the bar's width. It starts at 0, and HeatMeterUI
  // is called to update it whenever onHeatChanged is raised.
  fill.SetType(engine::ImageType::Filled);
  fill.SetFillMethod(engine::FillMethod::Horizontal);
  fill.SetFillAmount(0.0f);
  m.heatMeterUI = &fillObject.AddComponent<HeatMeterUI>();
  m.heatMeterUI->heat = m.heat;
}

// Builds three roots: the MissionSystems object with the rule components, the interaction audio
// and the explosion. They are made inactive, so that no component is running while its references
// are still being filled in. Components that cooperate are given the same asset pointer from m.
void InstallSystems(engine::World& world, const MissionSetup& setup, Mission& m) {
  m.systems = &world.CreateObject("MissionSystems");
  engine::GameObject& s = *m.systems;
  s.SetActive(false);
  m.heatController = &s.AddComponent<HeatController>();
  m.heatController->selectedDrill = m.selectedDrill;
  m.heatController->drilledBlocks = m.drilledBlocks;
  m.heatController->heat = m.heat;
  // The zone detectors and MoveControllers of the drills hold this same asset, so a zone found by
  // a detector can affect both heat and movement.
  m.heatController->currentEffectZone = m.currentEffectZone;
  m.heatController->onStartExplosionAnimation = m.onStartExplosionAnimation;
  m.heatController->onDiedToOverheat = m.onDiedToOverheat;
  // The leading :: is needed because MissionTimer is declared in the global namespace, not in
  // Corvane. It shares missionTime with the threshold checker set up next.
  m.missionTimer = &s.AddComponent<::MissionTimer>();
  m.missionTimer->missionTime = m.missionTime;
  m.thresholdChecker = &s.AddComponent<TimerThresholdChecker>();
  m.thresholdChecker->timerThresholdsSO = m.missionTimerThresholds;
  m.thresholdChecker->missionTime = m.missionTime;
  m.thresholdChecker->onMissionTimerThresholdReached = m.onMissionTimerThresholdReached;
  m.distanceCounter = &s.AddComponent<DistanceCounter>();
  m.distanceCounter->distanceTraveledSO = m.distanceTraveled;
  m.distanceCounter->verticalSpeed = m.verticalSpeed;
  // The bounty passes through three components here: the collision resolver writes
  // collectedMineralValue, this manager adds it to missionBounty, and the MinimumBountySetter
  // checks that same missionBounty at the end.
  m.bountyManager = &s.AddComponent<MissionBountyManager>();
  m.bountyManager->missionBounty = m.missionBounty;
  m.bountyManager->collectedMineralValue = m.collectedMineralValue;
  m.minimumBountySetter = &s.AddComponent<MinimumBountySetter>();
  m.minimumBountySetter->missionBounty = m.missionBounty;
  m.collisionResolver = &s.AddComponent<DrillCollisionResolver>();
  m.collisionResolver->collidingObjects = m.collidingObjects;
  m.collisionResolver->collectedMineralValue = m.collectedMineralValue;
  // The HeatController holds this event as well, so both ways to die lead to the same explosion
  // response, while each has a death event of its own.
  m.collisionResolver->onStartExplosionAnimation = m.onStartExplosionAnimation;
  m.collisionResolver->onDiedToTrap = m.onDiedToTrap;
  m.valueResetter = &s.AddComponent<ValueResetter>();
  m.valueResetter->horizontalInput = m.horizontalInput;
  m.valueResetter->currentHorizontalSpeed = m.currentHorizontalSpeed;
  m.animationStarter = &s.AddComponent<DrillAnimationStarter>();
  m.animationStarter->onStartDrillAnimation = m.onStartDrillAnimation;

  m.interactionAudioObject = &world.CreateObject("DrillInteractionAudio");
  m.interactionAudioObject->SetActive(false);
  m.interactionAudioObject->AddComponent<engine::AudioSource>();
  m.interactionAudioObject->AddComponent<AudioPlayer>();
  // Clips may be null here; InstallBindings tests the same setup fields and leaves out the binding
  // of a missing clip.
  m.interactionAudio = &m.interactionAudioObject->AddComponent<DrillInteractionAudioManager>();
  m.interactionAudio->mineralPickupClip = setup.mineralPickupClip;
  m.interactionAudio->trapCollisionClip = setup.trapCollisionClip;
  m.interactionAudio->blockDestructionClip = setup.blockDestructionClip;

  m.explosionObject = &world.CreateObject("DrillExplosion");
  engine::GameObject& blast = *m.explosionObject;
  blast.SetActive(false);
  auto& renderer = blast.AddComponent<engine::SpriteRenderer>();
  renderer.SetSortingOrder(20);
  auto& animator = blast.AddComponent<engine::Animator>();
  // Must exist before SetController below, because the controller is made with a reference to this
  // component.
  m.explosion = &blast.AddComponent<DrillExplosion>();
  m.explosion->selectedDrill = m.selectedDrill;
  m.explosion->onDrillExploded = m.onDrillExploded;
  // Without pictures the blast still lasts its time, so the mission still ends.
  std::vector<engine::SpritePtr> frames = setup.explosionFrames;
  // An empty list would give a clip without length; null frames keep the timing and show no
  // picture.
  if (frames.empty()) frames.assign(kBlankExplosionFrames, nullptr);
  animator.SetController(DrillExplosion::MakeController(std::move(frames), kExplosionFramesPerSecond, *m.explosion));
  auto& blastSource = blast.AddComponent<engine::AudioSource>();
  // Set even when null; in that case InstallBindings does not bind Play for the explosion.
  blastSource.SetClip(setup.explosionClip);
  m.explosionAudio = &blast.AddComponent<AudioPlayer>();
}

/// One response calling op on every drill's component of that kind.
template <class T>
void ForEachDrill(engine::Response& response, const Mission& m, T* Mission::Drill::*part, void (T::*op)(),
                  const char* label) {
  // The member pointer part selects which component of a drill to use, and op which of its methods
  // to call. A null component, such as the ground detector of a drill without a bit, is skipped.
  // Responses are built from m.drills as it stands now, so a drill added later would not be
  // covered.
  for (const Mission::Drill& drill : m.drills) {
    if (T* component = drill.*part) response.Add(*component, op, label);
  }
}

/// Every binding of the mission; a sound the setup has no clip for is not bound.
void InstallBindings(const MissionSetup& setup, Mission& m) {
  // One listener on the systems object carries the mission's bindings. The bound components must
  // already exist, since they are dereferenced here, which is why InstallMission calls this after
  // the other steps.
  auto& listener = m.systems->AddComponent<Events::GameEventListener>();
  m.listener = &listener;

  // The response to mission start first clears the old run and then switches things on: the bounty
  // is zeroed, the drill data fetched and the heat reset before the HeatController is enabled, and
  // the steering values are reset before input and movement are enabled.
  engine::Response start;
  start.Add(*m.bountyManager, CORVANE_OP(MissionBountyManager, ResetIncome));
  // Label and member pointer are written out here; elsewhere CORVANE_OP supplies the two together,
  // which is why those calls show one argument fewer.
  start.Add(*m.missionTimer, &::MissionTimer::ResetAndStart, "MissionTimer.ResetAndStart");
  start.Add(*m.thresholdChecker, CORVANE_OP(TimerThresholdChecker, Enable));
  start.Add(*m.distanceCounter, CORVANE_OP(DistanceCounter, Enable));
  start.Add(*m.heatController, CORVANE_OP(HeatController, GetDrillData));
  start.Add(*m.heatController, CORVANE_OP(HeatController, ResetHeat));
  start.Add(*m.valueResetter, CORVANE_OP(ValueResetter, Reset));
  start.Add(*m.heatController, CORVANE_OP(HeatController, Enable));
  start.Add(*m.inputManager, CORVANE_OP(InputManager, Enable));
  start.Add(*m.joystickToggle, CORVANE_OP(JoystickToggle, EnableJoystick));
  // These go to every equipped drill, not just to the selected one. The calls must have their
  // counterparts in stop below, or a component would keep running after a death.
  ForEachDrill(start, m, &Mission::Drill::move, CORVANE_OP(MoveController, Enable));
  ForEachDrill(start, m, &Mission::Drill::groundDetector, CORVANE_OP(GroundDetector, Enable));
  ForEachDrill(start, m, &Mission::Drill::damage, CORVANE_OP(GroundDamageController, Enable));
  ForEachDrill(start, m, &Mission::Drill::zoneDetector, CORVANE_OP(EffectZoneDetector, Enable));
  ForEachDrill(start, m, &Mission::Drill::collisionDetector, CORVANE_OP(CollisionDetector, Enable));
  start.Add(*m.animationStarter, CORVANE_OP(DrillAnimationStarter, Enable));
  Bind(listener, m.onMissionStarted, std::move(start));

  // The first death switches everything off at once, so the other death path
  // cannot fire later in the same frame and nothing fires on the next frames.
  const auto stop = [&m] {
    // Each call builds a new Response, so the trap death can append its sound without changing the
    // overheat response. The lambda is used within this function alone, which is why it may hold m
    // by reference.
    engine::Response r;
    r.Add(*m.inputManager, CORVANE_OP(InputManager, Disable));
    r.Add(*m.joystickToggle, CORVANE_OP(JoystickToggle, DisableJoystick));
    // Clears the steering values after input is switched off and before the drills stop moving, so
    // no old input is carried into the next mission.
    r.Add(*m.valueResetter, CORVANE_OP(ValueResetter, Reset));
    ForEachDrill(r, m, &Mission::Drill::move, CORVANE_OP(MoveController, Disable));
    ForEachDrill(r, m, &Mission::Drill::groundDetector, CORVANE_OP(GroundDetector, Disable));
    ForEachDrill(r, m, &Mission::Drill::damage, CORVANE_OP(GroundDamageController, Disable));
    ForEachDrill(r, m, &Mission::Drill::zoneDetector, CORVANE_OP(EffectZoneDetector, Disable));
    ForEachDrill(r, m, &Mission::Drill::collisionDetector, CORVANE_OP(CollisionDetector, Disable));
    r.Add(*m.heatController, CORVANE_OP(HeatController, Disable));
    r.Add(*m.missionTimer, &::MissionTimer::Stop, "MissionTimer.Stop");
    r.Add(*m.thresholdChecker, CORVANE_OP(TimerThresholdChecker, Disable));
    r.Add(*m.distanceCounter, CORVANE_OP(DistanceCounter, Disable));
    r.Add(*m.animationStarter, CORVANE_OP(DrillAnimationStarter, Disable));
    // The drill loops are stopped after the animation starter has been disabled. The blast has its
    // own Animator on another object, so it is not affected by this.
    ForEachDrill(r, m, &Mission::Drill::animation, CORVANE_OP(DrillAnimationController, DisableAnimators));
    return r;
  };
  Bind(listener, m.onDiedToOverheat, stop());
  engine::Response trap = stop();
  // Appended behind the stop calls and bound just for the trap; dying of heat has no sound of its
  // own here besides the explosion's.
  if (setup.trapCollisionClip) trap.Add(*m.interactionAudio, CORVANE_OP(DrillInteractionAudioManager, PlayTrapCollisionClip));
  Bind(listener, m.onDiedToTrap, std::move(trap));

  // Kept apart from the death responses: those stop the mission, while this one starts the blast
  // and its sound. When the blast is over, DrillExplosion's onDrillExploded leads on to the bounty
  // check.
  engine::Response explode;
  explode.Add(*m.explosion, CORVANE_OP(DrillExplosion, StartAnimation));
  if (setup.explosionClip) explode.Add(*m.explosionAudio, CORVANE_OP(AudioPlayer, Play));
  Bind(listener, m.onStartExplosionAnimation, std::move(explode));

  engine::Response animate;
  // The loops are frozen until this event, which the DrillAnimationStarter enabled at mission
  // start holds.
  ForEachDrill(animate, m, &Mission::Drill::animation, CORVANE_OP(DrillAnimationController, EnableAnimators));
  Bind(listener, m.onStartDrillAnimation, std::move(animate));

  // MoveController holds the event and GroundCollisionDetector does the check, so movement can ask
  // for a ground test without a pointer to the detector.
  engine::Response ground;
  ForEachDrill(ground, m, &Mission::Drill::groundCollision, CORVANE_OP(GroundCollisionDetector, CheckForCollisions));
  Bind(listener, m.onCheckForGroundCollisions, std::move(ground));

  // The colliding-objects set holds this event. The path is collision detector, set, event,
  // resolver, and from there either a mineral's value or a death by trap.
  Bind(listener, m.onResolveDrillCollisions,
       Call(*m.collisionResolver, CORVANE_OP(DrillCollisionResolver, ResolveCollisions)));
  engine::Response mineral;
  // The bounty is updated whether or not there is a pickup clip; just the sound depends on the
  // setup.
  mineral.Add(*m.bountyManager, CORVANE_OP(MissionBountyManager, UpdateMissionIncome));
  if (setup.mineralPickupClip) {
    mineral.Add(*m.interactionAudio, CORVANE_OP(DrillInteractionAudioManager, PlayDiamondPickupClip));
  }
  Bind(listener, m.onMineralCollected, std::move(mineral));
  if (setup.blockDestructionClip) {
    Bind(listener, m.onGroundBlockDestroyed,
         Call(*m.interactionAudio, CORVANE_OP(DrillInteractionAudioManager, PlayBlockDestructionClip)));
  }
  // The start response includes ResetHeat, so a change of heat made there reaches the meter
  // through this binding too.
  Bind(listener, m.onHeatChanged, Call(*m.heatMeterUI, CORVANE_OP(HeatMeterUI, UpdateValue)));
  // Comes after the blast, when the stop response has already shut the mission down, so a bounty
  // of 0 at this point is final and becomes 100.
  Bind(listener, m.onDrillExploded, Call(*m.minimumBountySetter, CORVANE_OP(MinimumBountySetter, CheckBounty)));
}

}  // namespace

// Runs the install steps in the order their pointers require. The returned Mission is a plain set
// of handles: the objects live in the engine's world and the assets in its registry, so it must
// not be used after the engine is gone.
Mission InstallMission(engine::Engine& engine, const MissionSetup& setup) {
  // Added if missing, because the detectors and box colliders depend on it; a Physics2D that is
  // already registered is kept.
  if (engine.FindService<engine::Physics2D>() == nullptr) engine.AddService<engine::Physics2D>(engine);
  Mission m;
  InstallAssets(engine.assets(), setup, m);
  engine::World& world = engine.world();
  // Must finish before InstallBindings, which loops over m.drills to bind the drill components.
  for (std::size_t i = 0; i < setup.drills.size(); ++i) {
    if (setup.drills[i] != nullptr) EquipDrill(world, setup, i, m);
  }
  InstallInterface(world, setup, m);
  InstallSystems(world, setup, m);
  InstallBindings(setup, m);
  // Activation is left until references and bindings are complete, so components wake into a
  // finished mission. The systems object carries the listener; its bindings were added above while
  // it was inactive.
  m.inputManagerObject->SetActive(true);
  m.heatMeter->SetActive(true);
  m.systems->SetActive(true);
  m.interactionAudioObject->SetActive(true);
  m.explosionObject->SetActive(true);
  return m;
}

}  // namespace Corvane
