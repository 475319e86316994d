/*
 * Builds the hangar carousel alone, with a camera, a headline and two labels for the selected
 * drill. InstallHangar supplies the selected drill and the event for its changes; both label
 * components read the same variable and are refreshed by that one event. The wiring comes last
 * because it needs the installed hangar as well as the labels.
 */
#include "content/scenes/HangarReviewScene.h"

#include "content/hangar/DrillRosterFiles.h"
#include "content/scenes/WorldLabels.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "src/core/GameEventListener.h"
#include "src/core/Wiring.h"
#include "src/hangar/DrillLockedIndicator.h"
#include "src/hangar/DrillNameUpdater.h"

#include <string>

namespace Corvane::Content {
namespace {

constexpr const char* kSceneName = "HangarReview";

engine::Label& AddLabel(engine::World& world, engine::GameObject& canvas, const char* name, float y, float size,
                        engine::Color color) {
  engine::GameObject& object = world.CreateObject(name, &canvas);
  // y counts downwards from the top edge, hence the minus sign: the name's 560 becomes an offset
  // of -560.
  object.AddComponent<engine::UiRect>().SetPinned({0.0f, 1.0f}, {1080.0f, 120.0f}, {0.0f, -y});
  auto& label = object.AddComponent<engine::Label>();
  label.SetFontSize(size);
  label.SetAlignment(engine::TextAlign::Center);
  label.SetVerticalAlignment(engine::TextVerticalAlign::Middle);
  label.SetColor(color);
  return label;
}

void BuildHangarReview(engine::World& world, engine::Scene&) {
  engine::Engine& engine = world.engine();
  engine::GameObject& cameraObject = world.CreateObject("Main Camera");
  cameraObject.SetTag("MainSceneCamera");
  cameraObject.transform().SetPosition({0.0f, 0.0f, -10.0f});
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.orthographicSize = 3.0f;
  camera.backgroundColor = {0.11f, 0.12f, 0.15f, 1.0f};
  world.CreateObject("Labels").AddComponent<WorldLabels>().SetHeadline(
      "Hangar: swipe the drill, or press Left / Right");

  std::string error;
  // Loaded after the camera and headline exist, so a faulty roster still leaves a titled scene,
  // with the reason in the log.
  const auto setup = AuthoredHangarSetup(engine, &error);
  if (!setup) {
    engine::log::Error("{0}: the hangar content could not be loaded: {1}", kSceneName, error);
    return;
  }
  // The review runs on the player's store: the absence is the game's to work out and pay.
  HangarSetup review = *setup;
  // Changed on a copy; the authored setup itself is const here.
  review.announceGameStart = false;
  const Hangar hangar = InstallHangar(engine, review);

  engine::GameObject& canvas = world.CreateObject("Hangar Canvas");
  canvas.AddComponent<engine::Canvas>();
  engine::Label& name = AddLabel(world, canvas, "DrillName", 560.0f, 72.0f, {0.95f, 0.93f, 0.85f, 1.0f});
  auto& nameUpdater = name.gameObject().AddComponent<DrillNameUpdater>();
  // Both components are given the same variable, so the name and the "LOCKED" text cannot describe
  // different drills.
  nameUpdater.selectedDrill = hangar.selectedDrill;
  engine::Label& locked = AddLabel(world, canvas, "LockedText", 1300.0f, 56.0f, {0.95f, 0.45f, 0.35f, 1.0f});
  locked.SetText("LOCKED");
  auto& lockedIndicator = locked.gameObject().AddComponent<DrillLockedIndicator>();
  lockedIndicator.selectedDrill = hangar.selectedDrill;

  engine::GameObject& labels = world.CreateObject("HangarLabels");
  // The listener stays inactive until its response is bound.
  labels.SetActive(false);
  auto& listener = labels.AddComponent<Events::GameEventListener>();
  // One response carries both refreshes, so a selection change updates the name and the locked
  // text together.
  engine::Response refresh;
  refresh.Add(nameUpdater, CORVANE_OP(DrillNameUpdater, OnSelectedDrillChanged));
  refresh.Add(lockedIndicator, CORVANE_OP(DrillLockedIndicator, OnSelectedDrillChanged));
  Bind(listener, hangar.onSelectedDrillChanged, std::move(refresh));
  labels.SetActive(true);
}

}  // namespace

void RegisterHangarReviewScene(engine::Engine& engine) { engine.scenes().Register(kSceneName, BuildHangarReview); }

}  // namespace Corvane::Content
