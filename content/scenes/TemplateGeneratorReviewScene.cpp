/*
 * Sets up a camera, a scrolling ground, the template generator and an object spawner from shared
 * content. The scroller and the speed setter meet in one FloatVariable, and the generator and the
 * spawner use the same sprite templates. The builder only fills in fields; ReviewStarter enables
 * the generator later, in Start. When the library or the content is missing, the scene stays with
 * its camera and headline.
 */
#include "content/scenes/TemplateGeneratorReviewScene.h"

#include "content/art/SpriteLibrary.h"
#include "content/generation/GenerationContentFiles.h"
#include "content/scenes/WorldLabels.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "src/core/FloatVariable.h"
#include "src/generation/GroundScroller.h"
#include "src/generation/GroundSpriteSettings.h"
#include "src/generation/GroundTemplateGroup.h"
#include "src/generation/LevelSectionGeneratorFromTemplate.h"
#include "src/generation/ObjectMoveController.h"
#include "src/generation/ObjectSpawner.h"
#include "src/generation/ScrollSpeedSetter.h"

#include <string>

namespace Corvane::Content {
namespace {

constexpr const char* kSceneName = "TemplateGeneratorReview";
/// Rrakis V's block tint (content/generation/biomes.json), so the blocks look as in play.
constexpr engine::Color kBlockTint{0xF0 / 255.0f, 0xCF / 255.0f, 0x9A / 255.0f, 1.0f};

/// Switches the generator and the scroller on in the scene's first frame.
class ReviewStarter : public engine::Component {
 public:
  engine::Weak<LevelSectionGeneratorFromTemplate> generator;

 protected:
  // Enabling waits for Start, by which time the builder has set the template group and the
  // prefabs. If the generator is already gone, nothing happens.
  void Start() override {
    if (auto* g = generator.Get()) g->Enable();
  }
};

/// A level object that rises and is removed by its mover: sprite and mover only.
engine::Template RisingSprite(const SpriteLibrary& library, std::string name, const char* sprite,
                              engine::Color color = engine::Color::White()) {
  // The sprite is looked up once, here. The lambda keeps the pointer and the colour by value, so
  // later spawns need neither the library reference nor the name, which may both have gone out of
  // scope.
  engine::SpritePtr picture = library.Get(sprite);
  return engine::Template(std::move(name), [picture, color](engine::GameObject& root) {
    auto& renderer = root.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(picture);
    renderer.SetColor(color);
    renderer.SetSortingOrder(2);
    root.AddComponent<Temp::ObjectMoveController>();
  });
}

void BuildTemplateGeneratorReview(engine::World& world, engine::Scene&) {
  engine::Engine& engine = world.engine();
  engine::GameObject& cameraObject = world.CreateObject("Main Camera");
  cameraObject.SetTag("MainSceneCamera");
  cameraObject.transform().SetPosition({0.0f, -6.0f, -10.0f});
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.orthographicSize = 14.0f;
  camera.backgroundColor = {0.08f, 0.06f, 0.05f, 1.0f};
  auto& labels = world.CreateObject("Labels").AddComponent<WorldLabels>();
  labels.SetHeadline("Template generator: 3 x 3 templates in pairs");

  const SpriteLibrary* library = engine.FindService<SpriteLibrary>();
  const GenerationContent* content = SharedGenerationContent(engine);
  // Only the first group is shown. The empty check must come before front(), which is undefined on
  // an empty vector.
  Data::GroundTemplateGroup* group =
      content != nullptr && !content->groundTemplateGroups.empty() ? content->groundTemplateGroups.front() : nullptr;
  // Both pointers are dereferenced below without further checks, so this return has to stay ahead
  // of the ground and the generator.
  if (library == nullptr || group == nullptr) {
    engine::log::Error("{0}: the sprite library or the generation content is missing", kSceneName);
    return;
  }

  // The scrolling ground behind everything.
  engine::GameObject& ground = world.CreateObject("Ground");
  // Same y as the camera, so the ground stays level with the view; change the two together.
  ground.transform().SetPosition({0.0f, -6.0f, 0.0f});
  auto& groundRenderer = ground.AddComponent<engine::SpriteRenderer>();
  groundRenderer.SetMaterial(engine::MaterialKind::ScrollingGround);
  groundRenderer.SetSize({6.0f, 30.0f});
  auto& settings = ground.AddComponent<GroundSpriteSettings>();
  settings.texture = library->Texture("ground_rrakis");
  settings.tint = {1.0f, 0.965f, 0.9f, 1.0f};
  // Looks for the variable before creating it, so building the scene again in the same engine
  // reuses the first one and does not create another under the same name.
  auto* speed = engine.assets().Find<Data::FloatVariable>("templateReviewScrollSpeed");
  if (speed == nullptr) speed = &engine.assets().Create<Data::FloatVariable>("templateReviewScrollSpeed");
  // The scroller and the setter must point to the same variable, because it is the only link
  // between them here.
  ground.AddComponent<GroundScroller>().scrollSpeed = speed;
  ground.AddComponent<ScrollSpeedSetter>().scrollSpeed = speed;

  engine::GameObject& generatorObject = world.CreateObject("LevelSectionGeneratorFromTemplate");
  auto& generator = generatorObject.AddComponent<LevelSectionGeneratorFromTemplate>();
  generator.groundTemplateGroup = group;
  // The three kinds of template differ in name and sprite; only the blocks are tinted, while mines
  // and minerals keep the default white.
  generator.groundBlockPrefab = RisingSprite(*library, "GroundBlock", "block_1", kBlockTint);
  generator.trapPrefab = RisingSprite(*library, "Mine", "mine_0");
  generator.mineralPrefabs = {RisingSprite(*library, "LowIncomeMineral", "mineral_low"),
                              RisingSprite(*library, "MediumIncomeMineral", "mineral_medium"),
                              RisingSprite(*library, "HighIncomeMineral", "mineral_high")};
  generatorObject.AddComponent<ReviewStarter>().generator = &generator;

  auto& spawner = world.CreateObject("ObjectSpawner").AddComponent<Temp::ObjectSpawner>();
  // Reads the generator's fields, so it must follow the assignments above. The spawner then drops
  // the same minerals and the same mine that the generator places.
  spawner.crystalPrefabs = generator.mineralPrefabs;
  spawner.trapPrefabs = {generator.trapPrefab};
}

}  // namespace

void RegisterTemplateGeneratorReviewScene(engine::Engine& engine) {
  engine.scenes().Register(kSceneName, BuildTemplateGeneratorReview);
}

}  // namespace Corvane::Content
