/*
 * Builds two independent scene objects, each pairing one working component with a listener that
 * routes named events to it. Both functions resolve their events by name through the engine's
 * asset registry, so the reset event is a shared asset that drives both objects. The returned
 * structs hold plain pointers to what was found or made.
 */
#include "src/flow/HangarExtrasInstaller.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "src/core/GameEventListener.h"
#include "src/core/IntVariable.h"
#include "src/core/Wiring.h"
#include "src/flow/BestDepthRecorder.h"
#include "src/flow/TutorialReopener.h"

namespace Corvane {

BestDepth InstallBestDepth(engine::Engine& engine, const BestDepthSetup& setup) {
  engine::AssetRegistry& assets = engine.assets();
  BestDepth b;
  b.distanceTraveled = FindOrCreate<Data::IntVariable>(assets, "distanceTraveled");
  b.onDrillExploded = EventNamed(assets, "onDrillExploded");
  b.onResetGameButtonPressed = EventNamed(assets, "onResetGameButtonPressed");

  b.object = &engine.world().CreateObject("BestDepth");
  // Kept inactive during assembly, so the recorder and the listener wake only at SetActive(true),
  // with the labels and both bindings in place.
  b.object->SetActive(false);
  b.recorder = &b.object->AddComponent<BestDepthRecorder>();
  b.recorder->distanceTraveled = b.distanceTraveled;
  b.recorder->hangarText = setup.hangarText;
  b.recorder->missionEndText = setup.missionEndText;
  b.listener = &b.object->AddComponent<Events::GameEventListener>();
  Bind(*b.listener, b.onDrillExploded, Call(*b.recorder, CORVANE_OP(BestDepthRecorder, RecordMissionDepth)));
  Bind(*b.listener, b.onResetGameButtonPressed, Call(*b.recorder, CORVANE_OP(BestDepthRecorder, Refresh)));
  b.object->SetActive(true);
  return b;
}

TutorialReopening InstallTutorialReopener(engine::Engine& engine) {
  TutorialReopening t;
  t.onResetGameButtonPressed = EventNamed(engine.assets(), "onResetGameButtonPressed");
  t.object = &engine.world().CreateObject("TutorialReopener");
  // The reopener has no field to fill in here; the delay lets the listener wake with its binding
  // already added.
  t.object->SetActive(false);
  t.reopener = &t.object->AddComponent<TutorialReopener>();
  t.listener = &t.object->AddComponent<Events::GameEventListener>();
  Bind(*t.listener, t.onResetGameButtonPressed,
       Call(*t.reopener, CORVANE_OP(TutorialReopener, ShowTutorialAgain)));
  t.object->SetActive(true);
  return t;
}

}  // namespace Corvane
