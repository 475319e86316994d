/*
 * Sets up the view for the game flow: a main camera with a brain, three virtual cameras, and a
 * director object whose switcher moves between them. Events reach the switcher through a listener
 * on the same object, and the switcher is also handed two events of its own. The main camera is
 * prepared first because the switcher looks for its brain on waking. The new cameras and the
 * director stay inactive until the wiring is done, then wake in the order they were made.
 */
#include "src/flow/CameraInstaller.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "src/core/GameEventListener.h"
#include "src/core/Records.h"
#include "src/core/Wiring.h"
#include "src/flow/VirtualCameraSwitcher.h"

#include <string>
#include <vector>

namespace Corvane {

namespace {

constexpr float CameraDepth = -10.0f;

// Prefers the given object, then a tagged one, and creates one as a last resort. Only a created
// object gets a position and a Camera here; an existing one keeps what it has.
engine::GameObject& MainCameraObject(engine::World& world, engine::GameObject* given) {
  if (given != nullptr) return *given;
  if (engine::GameObject* tagged = world.FindWithTag(VirtualCameraSwitcher::CameraTag)) return *tagged;
  engine::GameObject& object = world.CreateObject("Main Camera");
  object.SetTag(std::string(VirtualCameraSwitcher::CameraTag));
  object.transform().SetPosition({0.0f, 0.0f, CameraDepth});
  object.AddComponent<engine::Camera>();
  return object;
}

// Returns the camera still inactive and adds its object to made, which the installer uses to wake
// it later. A camera left out of that list would stay inactive.
engine::VirtualCamera& MakeCamera(engine::World& world, const char* name, int priority,
                                  const engine::CameraPose& view, std::vector<engine::GameObject*>& made) {
  engine::GameObject& object = world.CreateObject(name);
  object.SetActive(false);
  made.push_back(&object);
  // Only x and y come from the view; the depth is fixed, so a view at (3, 4) puts the camera at
  // (3, 4, -10).
  object.transform().SetPosition({view.position.x, view.position.y, CameraDepth});
  auto& camera = object.AddComponent<engine::VirtualCamera>(priority);
  camera.orthographicSize = view.orthographicSize;
  return camera;
}

}  // namespace

CameraDirector InstallCameraDirector(engine::Engine& engine, const CameraDirectorSetup& setup) {
  engine::AssetRegistry& assets = engine.assets();
  engine::World& world = engine.world();
  CameraDirector c;
  c.onLaunchButtonPressed = EventNamed(assets, "onLaunchButtonPressed");
  c.onReachedStartPosition = EventNamed(assets, "onReachedStartPosition");
  c.onBountyClaimed = EventNamed(assets, "onBountyClaimed");
  c.onMissionStarted = EventNamed(assets, "onMissionStarted");
  c.onCameraFinishedCuttingToHangar = EventNamed(assets, "onCameraFinishedCuttingToHangar");
  auto* selectedDrill = FindOrCreate<Data::SelectedDrill>(assets, "selectedDrill");

  engine::GameObject& cameraObject = MainCameraObject(world, setup.mainCamera);
  c.brain = cameraObject.GetComponent<engine::CameraBrain>();
  // An existing brain is reused, so a camera that already has one does not get a second.
  if (c.brain == nullptr) c.brain = &cameraObject.AddComponent<engine::CameraBrain>();
  // The switcher finds the brain by this tag and puts the launch blend on it when it wakes.
  cameraObject.SetTag(std::string(VirtualCameraSwitcher::CameraTag));

  std::vector<engine::GameObject*> made;
  // The hangar camera alone gets the live priority, so the view starts in the hangar.
  c.hangarCamera = &MakeCamera(world, "HangarCamera", VirtualCameraSwitcher::LivePriority, setup.hangarView, made);
  c.transitionCamera =
      &MakeCamera(world, "TransitionCamera", VirtualCameraSwitcher::NotLivePriority, setup.transitionView, made);
  c.missionCamera =
      &MakeCamera(world, "MissionCamera", VirtualCameraSwitcher::NotLivePriority, setup.missionView, made);

  engine::GameObject& director = world.CreateObject("CameraDirector");
  director.SetActive(false);
  // Added after the three cameras, so they are already active when the switcher wakes.
  made.push_back(&director);
  c.switcher = &director.AddComponent<VirtualCameraSwitcher>();
  VirtualCameraSwitcher& s = *c.switcher;
  s.selectedDrill = selectedDrill;
  // These two events are handed over as fields. onMissionStarted is not bound to the listener
  // below, while onCameraFinishedCuttingToHangar is both handed over and bound.
  s.onMissionStarted = c.onMissionStarted;
  s.onCameraFinishedCuttingToHangar = c.onCameraFinishedCuttingToHangar;
  s.hangarCamera = c.hangarCamera;
  s.transitionCamera = c.transitionCamera;
  s.missionCamera = c.missionCamera;
  s.launchBlend = setup.launchBlend;

  c.listener = &director.AddComponent<Events::GameEventListener>();
  Events::GameEventListener& listener = *c.listener;
  Bind(listener, c.onLaunchButtonPressed, Call(s, CORVANE_OP(VirtualCameraSwitcher, OnLaunchButtonPressed)));
  Bind(listener, c.onReachedStartPosition, Call(s, CORVANE_OP(VirtualCameraSwitcher, OnPlayerReachedStartingPoint)));
  Bind(listener, c.onBountyClaimed, Call(s, CORVANE_OP(VirtualCameraSwitcher, OnClaimBountyButtonPressed)));
  // This closes a loop: the switcher gets its own event back once the view has left the mission
  // camera, and can finish the return to the hangar then.
  Bind(listener, c.onCameraFinishedCuttingToHangar,
       Call(s, CORVANE_OP(VirtualCameraSwitcher, OnCameraFinishedCuttingToHangar)));

  // Runs after the last Bind, so the switcher and listener wake with their references and bindings
  // set. Keep new wiring above this line.
  for (engine::GameObject* object : made) object->SetActive(true);
  return c;
}

}  // namespace Corvane
