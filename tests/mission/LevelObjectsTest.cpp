// The pooled level object kinds: each returns under its own holder, the mineral
// reports a missing holder, and minerals and mines are the drill's collidables.
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/physics/Physics2D.h"
#include "src/core/GameEvent.h"
#include "src/mission/BlockDamager.h"
#include "src/mission/BlockData.h"
#include "src/mission/BlockSpriteSwapper.h"
#include "src/mission/EffectZone.h"
#include "src/mission/GroundBlockConfig.h"
#include "src/mission/GroundBlockSprites.h"
#include "src/mission/HeatZoneDamageData.h"
#include "src/mission/LevelObjectTemplates.h"
#include "src/mission/Mine.h"
#include "src/mission/Mineral.h"
#include "src/mission/MineralData.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Corvane;

namespace {

// Deactivating an object sends it back to its holder, which is found by tag. The table stores the
// adding of the component as a function because each row needs a different component type.
TEST(LevelObjectsTest, EachKindReturnsUnderTheHolderWithItsTag) {
  struct Case {
    const char* holderTag;
    std::function<void(engine::GameObject&)> add;
  };
  const std::vector<Case> cases{
      {"GroundBlockHolder", [](engine::GameObject& o) { o.AddComponent<BlockData>(); }},
      {"TrapHolder", [](engine::GameObject& o) { o.AddComponent<Mine>(); }},
      {"MineralHolder", [](engine::GameObject& o) { o.AddComponent<Mineral>(); }},
      {"EffectZoneHolder", [](engine::GameObject& o) { o.AddComponent<EffectZone>(); }},
  };
  engine::Engine engine;
  std::vector<engine::GameObject*> holders;
  // The tags are in the same order as the cases, since holders[i] is compared with cases[i] below.
  // A new kind has to be added at the same position in both lists. All four holders exist at once,
  // so an object that picked the wrong one would be noticed.
  for (const char* tag : {"GroundBlockHolder", "TrapHolder", "MineralHolder", "EffectZoneHolder"}) {
    holders.push_back(&engine.world().CreateObject(tag));
    holders.back()->SetTag(tag);
  }
  engine::GameObject& section = engine.world().CreateObject("Section");
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // Starts under the section, so finding it under the holder proves that it was moved. The
    // parent is checked after a step, once the frame following the deactivation has run.
    engine::GameObject& object = engine.world().CreateObject("Object", &section);
    cases[i].add(object);
    object.SetActive(false);
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(object.Parent(), holders[i]) << cases[i].holderTag;
  }
}

TEST(LevelObjectsTest, AMineralWithoutHolderSaysSoAndStaysPut) {
  engine::Engine engine;
  engine::GameObject& section = engine.world().CreateObject("Section");
  engine::GameObject& gold = engine.world().CreateObject("HighIncomeMineral3", &section);
  gold.AddComponent<Mineral>();
  // Capturing begins after the setup, and the whole list is compared below, so exactly one error
  // may appear. No object tagged as a holder exists in this world. The message names the mineral,
  // and the mineral keeps its old parent instead of ending up with none.
  engine::LogCapture log;
  engine::log::SetConsoleEnabled(false);
  gold.SetActive(false);
  engine.Step(1.0f / 60.0f);
  engine::log::SetConsoleEnabled(true);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            std::vector<std::string>{"Null reference while trying to reparent HighIncomeMineral3"});
  EXPECT_EQ(gold.Parent(), &section);
}

TEST(LevelObjectsTest, MineralsAndMinesAreCollidablesOfTheirObjects) {
  engine::Engine engine;
  engine::GameObject& trap = engine.world().CreateObject("Mine0");
  trap.SetTag("Trap");
  // Held through the interface, the way code that knows only ICollidable would see it. The tag
  // comes from the object and not from the component type, so it has to be set on each object.
  engine::Weak<ICollidable> mine = &trap.AddComponent<Mine>();
  engine::GameObject& gem = engine.world().CreateObject("Gem");
  gem.SetTag("Mineral");
  engine::Weak<ICollidable> mineral = &gem.AddComponent<Mineral>();
  auto& zone = gem.AddComponent<EffectZone>();  // any other component of the same object
  EXPECT_EQ(mine->Tag(), "Trap");
  EXPECT_EQ(mineral->Tag(), "Mineral");
  // The lookup covers the other components on the same object, so the mineral finds the zone next
  // to it. The mine's object has no Mineral, and there the result is null.
  EXPECT_EQ(mineral->GetCollidableComponent<EffectZone>(), &zone);
  EXPECT_EQ(mine->GetCollidableComponent<Mineral>(), nullptr);

  zone.SetZoneType(EffectZoneType::Slow);
  EXPECT_EQ(zone.ZoneType(), EffectZoneType::Slow);
}

TEST(LevelObjectsTest, TemplatesCarryTheirDataAndWithoutDataHaveNone) {
  engine::Engine engine;
  engine.AddService<engine::Physics2D>(engine);
  engine::AssetRegistry& assets = engine.assets();
  auto& rock = assets.Create<Data::GroundBlockConfig>("rock", [](auto& c) { c.heatPerSecond = 2.0f; });
  auto& gravel = assets.Create<Data::GroundBlockConfig>("gravel", [](auto& c) { c.heatPerSecond = 5.0f; });
  auto& sprites = assets.Create<Data::GroundBlockSprites>("groundBlockSprites");
  auto& destroyed = assets.Create<Events::GameEvent>("onGroundBlockDestroyed");
  auto& low = assets.Create<Data::MineralData>("low");
  auto& medium = assets.Create<Data::MineralData>("medium");
  auto& high = assets.Create<Data::MineralData>("high");
  LevelObjectLooks looks;
  // The three lists differ in length on purpose: four sprite sets, three looks and two configs.
  // The number of templates follows the looks, so three are expected, and the third has no config
  // to take.
  for (int family = 1; family <= 4; ++family) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "block_" + std::to_string(family);
    sprites.spriteData.push_back({{sprite, sprite, sprite, sprite}});
    if (family <= 3) looks.groundBlocks.push_back(sprite);  // three families; the data names two
  }
  LevelObjectData data;
  data.groundBlockConfigs = {&rock, &gravel};
  data.groundBlockSprites = &sprites;
  data.onGroundBlockDestroyed = &destroyed;
  data.lowIncomeMineral = &low;
  data.mediumIncomeMineral = &medium;
  data.highIncomeMineral = &high;
  data.heatZoneDamage = 12.5f;
  const LevelObjectTemplates templates = MakeLevelObjectTemplates(looks, data);

  // ASSERT because the loop indexes three templates.
  ASSERT_EQ(templates.groundBlocks.size(), 3u);
  // Configs are matched to families by position, and a family past the end of the list gets null.
  // It still has its swapper and damager with the shared sprites and event, as the loop checks for
  // all three.
  const std::vector<Data::GroundBlockConfig*> configs{&rock, &gravel, nullptr};
  for (std::size_t family = 0; family < 3; ++family) {
    SCOPED_TRACE(family);
    engine::GameObject& made = engine.world().Instantiate(templates.groundBlocks[family], {0.0f, -5.0f, 0.0f}, 0.0f);
    EXPECT_EQ(made.GetComponent<BlockData>()->blockData, configs[family]);
    ASSERT_NE(made.GetComponent<BlockSpriteSwapper>(), nullptr);
    EXPECT_EQ(made.GetComponent<BlockSpriteSwapper>()->groundBlockSprites, &sprites);
    // Counts from 0, while the sprite names above count from 1: the template made from "block_1"
    // is family 0.
    EXPECT_EQ(made.GetComponent<BlockSpriteSwapper>()->Family(), static_cast<int>(family));
    ASSERT_NE(made.GetComponent<BlockDamager>(), nullptr);
    EXPECT_EQ(made.GetComponent<BlockDamager>()->onGroundBlockDestroyed, &destroyed);
  }
  // Each template is paired with its own asset, so a mix-up between low, medium and high fails
  // with the name of the template in the message.
  const std::vector<std::pair<const engine::Template*, Data::MineralData*>> minerals{
      {&templates.lowIncomeMineral, &low}, {&templates.mediumIncomeMineral, &medium}, {&templates.highIncomeMineral, &high}};
  for (const auto& [mineralTemplate, mineralData] : minerals) {
    engine::GameObject& made = engine.world().Instantiate(*mineralTemplate, {0.0f, -5.0f, 0.0f}, 0.0f);
    EXPECT_EQ(made.GetComponent<Mineral>()->MineralData(), mineralData) << mineralTemplate->Name();
  }
  engine::GameObject& heat = engine.world().Instantiate(templates.heatZone, {0.0f, -5.0f, 0.0f}, 0.0f);
  // The pointer is checked with ASSERT before it is used, so a missing component ends the test
  // instead of crashing it. The slow zone below must lack this component altogether, not merely
  // carry a damage of 0.
  ASSERT_NE(heat.GetComponent<HeatZoneDamageData>(), nullptr);
  EXPECT_FLOAT_EQ(heat.GetComponent<HeatZoneDamageData>()->Damage(), 12.5f);
  engine::GameObject& slow = engine.world().Instantiate(templates.slowZone, {0.0f, -5.0f, 0.0f}, 0.0f);
  EXPECT_EQ(slow.GetComponent<HeatZoneDamageData>(), nullptr);
  EXPECT_EQ(slow.GetComponent<EffectZone>()->ZoneType(), EffectZoneType::Slow);

  // Called without looks or data, the function still makes usable templates, with at least one
  // ground block, since front() is read below. The components are present but their data pointers
  // are null, and the heat zone keeps its HeatZoneDamageData with a damage of 0. Code that uses
  // such objects has to expect null data.
  const LevelObjectTemplates bare = MakeLevelObjectTemplates();
  engine::GameObject& bareHeat = engine.world().Instantiate(bare.heatZone, {0.0f, -5.0f, 0.0f}, 0.0f);
  EXPECT_FLOAT_EQ(bareHeat.GetComponent<HeatZoneDamageData>()->Damage(), 0.0f);
  engine::GameObject& bareBlock = engine.world().Instantiate(bare.groundBlocks.front(), {0.0f, -5.0f, 0.0f}, 0.0f);
  EXPECT_EQ(bareBlock.GetComponent<BlockData>()->blockData, nullptr);
  EXPECT_EQ(bareBlock.GetComponent<BlockDamager>()->onGroundBlockDestroyed, nullptr);
  engine::GameObject& bareMineral = engine.world().Instantiate(bare.lowIncomeMineral, {0.0f, -5.0f, 0.0f}, 0.0f);
  EXPECT_EQ(bareMineral.GetComponent<Mineral>()->MineralData(), nullptr);
}

}  // namespace
