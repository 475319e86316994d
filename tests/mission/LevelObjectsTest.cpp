// The pooled level object kinds: each returns under its own holder, the mineral
// reports a missing holder, and minerals and mines are the drill's collidables.
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "src/mission/BlockData.h"
#include "src/mission/EffectZone.h"
#include "src/mission/Mine.h"
#include "src/mission/Mineral.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Corvane;

namespace {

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
  for (const char* tag : {"GroundBlockHolder", "TrapHolder", "MineralHolder", "EffectZoneHolder"}) {
    holders.push_back(&engine.world().CreateObject(tag));
    holders.back()->SetTag(tag);
  }
  engine::GameObject& section = engine.world().CreateObject("Section");
  for (std::size_t i = 0; i < cases.size(); ++i) {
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
  engine::Weak<ICollidable> mine = &trap.AddComponent<Mine>();
  engine::GameObject& gem = engine.world().CreateObject("Gem");
  gem.SetTag("Mineral");
  engine::Weak<ICollidable> mineral = &gem.AddComponent<Mineral>();
  auto& zone = gem.AddComponent<EffectZone>();  // any other component of the same object
  EXPECT_EQ(mine->Tag(), "Trap");
  EXPECT_EQ(mineral->Tag(), "Mineral");
  EXPECT_EQ(mineral->GetCollidableComponent<EffectZone>(), &zone);
  EXPECT_EQ(mine->GetCollidableComponent<Mineral>(), nullptr);

  zone.SetZoneType(EffectZoneType::Slow);
  EXPECT_EQ(zone.ZoneType(), EffectZoneType::Slow);
}

}  // namespace
