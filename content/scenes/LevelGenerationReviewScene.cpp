/*
 * Builds a small scene that runs the level generation without the hangar or the mission. The build
 * function sets up the camera and a headline, takes the shared generation content, lays the
 * scrolling ground and installs the rig; StreamStarter then enables the rig's section manager in
 * its Start.
 */
#include "content/scenes/LevelGenerationReviewScene.h"

#include "content/generation/GenerationContentFiles.h"
#include "content/generation/LevelGenerationRig.h"
#include "content/scenes/MissionGround.h"
#include "content/scenes/WorldLabels.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/ReferenceCheck.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "src/generation/LevelSectionManager.h"

namespace Corvane::Content {
namespace {

constexpr const char* kSceneName = "LevelGenerationReview";

/// Switches the section stream on in the scene's first frame, once the pools
/// have been filled (their initializers start before it: creation order).
class StreamStarter : public engine::Component {
 public:
  engine::Weak<LevelSectionManager> manager;

  void ValidateReferences(engine::ReferenceCheck& check) const override { check.Require("manager", manager); }

 protected:
  void Start() override {
    // A manager that is already gone is passed over, and the stream then stays off.
    if (auto* m = manager.Get()) m->Enable();
  }
};

void BuildLevelGenerationReview(engine::World& world, engine::Scene&) {
  engine::Engine& engine = world.engine();
  engine::GameObject& cameraObject = world.CreateObject("Main Camera");
  cameraObject.SetTag("MainSceneCamera");
  cameraObject.transform().SetPosition({0.0f, -7.0f, -10.0f});
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.orthographicSize = 9.0f;
  camera.backgroundColor = {0.08f, 0.06f, 0.05f, 1.0f};
  world.CreateObject("Labels").AddComponent<WorldLabels>().SetHeadline(
      "Level generation: the authored rules on Rrakis V");

  const GenerationContent* content = SharedGenerationContent(engine);
  // The scene stays up with just its camera and headline when the content is faulty.
  if (content == nullptr) {
    engine::log::Error("{0}: the generation content could not be loaded", kSceneName);
    return;
  }
  // The ground wears the first biome's look, so it has to change together with options.biome
  // below, which picks the same entry by index.
  AddMissionGround(world, *content, *content->biomes.front(), -7.0f);

  LevelGenerationRigOptions options;
  options.content = content;
  options.biome = 0;
  options.regenerateOnKey = true;  // G: new ground for the last section
  const LevelGenerationRig rig(engine, options);
  // The rig object ends with this function, but the manager belongs to the world and outlives it.
  // Creating the starter after the rig is what puts its Start behind the pools'.
  world.CreateObject("StreamStarter").AddComponent<StreamStarter>().manager = rig.manager;
}

}  // namespace

void RegisterLevelGenerationReviewScene(engine::Engine& engine) {
  engine.scenes().Register(kSceneName, BuildLevelGenerationReview);
}

}  // namespace Corvane::Content
