// Pools of level objects: which object Get lends, the error of an exhausted pool,
// what the initializers make, the return under the holder 0.001 s after a
// deactivation, and the retirement at the top of the play area.
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "src/core/EffectZonePoolInitializer.h"
#include "src/core/GroundBlockPoolInitializer.h"
#include "src/core/LevelObjectDisabler.h"
#include "src/core/MineralPoolInitializer.h"
#include "src/core/ObjectPool.h"
#include "src/core/PooledLevelObject.h"
#include "src/core/TrapPoolInitializer.h"

#include <gtest/gtest.h>

#include <set>

using namespace Corvane;

namespace {

// A level object kind of its own, resting under "TestHolder".
class Crate : public PooledLevelObject {
 public:
  std::string_view HolderTag() const override { return "TestHolder"; }
};

// The clones' root is active as built, so a clone starts out active and has to be deactivated by
// whoever pools it.
engine::Template CrateTemplate(std::string name) {
  return engine::Template(std::move(name), [](engine::GameObject& root) { root.AddComponent<Crate>(); });
}

class PoolTest : public ::testing::Test {
 protected:
  // Declared before holder and pool because their initializers create objects in it.
  engine::Engine engine;
  engine::GameObject& holder = engine.world().CreateObject("Holder");
  Data::ObjectPool& pool = engine.assets().Create<Data::ObjectPool>("trapPool");

  // Crate finds its holder by this tag; one test takes the tag away to see what happens without
  // it.
  void SetUp() override { holder.SetTag("TestHolder"); }

  // Weak references, so an entry reads as null once its object is destroyed and freed. The objects
  // are inactive, which is the state in which a pool may lend them.
  std::vector<engine::Weak<engine::GameObject>> MakeItems(int count) {
    std::vector<engine::Weak<engine::GameObject>> items;
    for (int i = 0; i < count; ++i) {
      engine::GameObject& object = engine.world().CreateObject("Mine" + std::to_string(i));
      object.SetActive(false);
      items.emplace_back(object);
    }
    return items;
  }
};

TEST_F(PoolTest, GetLendsTheFirstInactiveItemAndMarksNothing) {
  auto items = MakeItems(3);
  pool.Set(items);
  // Get neither activates nor reserves the item, so a caller has to activate it before asking for
  // another.
  EXPECT_EQ(pool.Get(), items[0].Get());
  EXPECT_EQ(pool.Get(), items[0].Get()) << "until the caller activates it, the same object again";
  items[0]->SetActive(true);
  EXPECT_EQ(pool.Get(), items[1].Get());

  // An item under an inactive parent is free; one that was destroyed is never lent.
  engine::GameObject& closedBox = engine.world().CreateObject("ClosedBox");
  closedBox.SetActive(false);
  // Active in itself but inactive in the hierarchy through its parent. That it counts as free
  // shows that the pool looks at the hierarchy.
  items[2]->SetActive(true);
  items[2]->transform().SetParent(&closedBox.transform());
  engine.world().Destroy(items[1].Get());
  // Frees items[1]. With items[0] active and items[1] gone, the search has to pass both and end at
  // items[2].
  engine.Step(0.01f);
  EXPECT_EQ(pool.Get(), items[2].Get());
}

TEST_F(PoolTest, AnExhaustedPoolLogsItsNameAndLendsNothing) {
  auto items = MakeItems(12);
  // All twelve are active root objects, so the search runs through the whole list and finds
  // nothing.
  for (auto& item : items) item->SetActive(true);
  pool.Set(items);
  engine::LogCapture log;
  // Keeps the expected error off the console; the capture still receives it. Switched back on
  // right after Get so that later messages are printed.
  engine::log::SetConsoleEnabled(false);
  EXPECT_EQ(pool.Get(), nullptr);
  engine::log::SetConsoleEnabled(true);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>{"trapPool has no inactive objects!"});
}

TEST_F(PoolTest, InitializersCloneAndNameTheirTemplatesAndLeaveThemInactive) {
  auto& ground = engine.assets().Create<Data::ObjectPool>("groundBlockPool");
  auto& low = engine.assets().Create<Data::ObjectPool>("lowIncomeMineralPool");
  auto& medium = engine.assets().Create<Data::ObjectPool>("mediumIncomeMineralPool");
  auto& high = engine.assets().Create<Data::ObjectPool>("highIncomeMineralPool");
  auto& heat = engine.assets().Create<Data::ObjectPool>("heatZonePool");
  auto& slow = engine.assets().Create<Data::ObjectPool>("slowZonePool");
  engine::GameObject& managers = engine.world().CreateObject("Pools");
  // The initializers are wired by hand after being added, so they must not touch their pools
  // before the first frame. The emptiness check before Step holds them to that.
  auto& g = managers.AddComponent<GroundBlockPoolInitializer>();
  g.groundBlockPool = &ground;
  g.groundBlockPrefabs = {CrateTemplate("Rock"), CrateTemplate("Clay"), CrateTemplate("Ore")};
  auto& t = managers.AddComponent<TrapPoolInitializer>();
  t.trapPool = &pool;
  t.trapPrefab = CrateTemplate("Mine");
  auto& m = managers.AddComponent<MineralPoolInitializer>();
  m.lowIncomeMineralPool = &low;
  m.mediumIncomeMineralPool = &medium;
  m.highIncomeMineralPool = &high;
  m.lowIncomeMineralPrefab = CrateTemplate("Copper");
  m.mediumIncomeMineralPrefab = CrateTemplate("Silver");
  m.highIncomeMineralPrefab = CrateTemplate("Gold");
  auto& z = managers.AddComponent<EffectZonePoolInitializer>();
  z.heatZonePool = &heat;
  z.slowZonePool = &slow;
  z.heatZonePrefab = CrateTemplate("Heat");
  z.slowZonePrefab = CrateTemplate("Slow");
  EXPECT_TRUE(ground.Items().empty()) << "filled on the first frame, not before";
  engine.Step(1.0f / 60.0f);

  // ASSERT rather than EXPECT, because the code below indexes into the list and would go wrong on
  // an empty one.
  ASSERT_EQ(ground.Items().size(), 144u);
  std::set<std::string> kinds;
  for (std::size_t i = 0; i < ground.Items().size(); ++i) {
    const std::string& name = ground.Items()[i]->Name();
    const std::string index = std::to_string(i);
    // Guards the subtraction below: sizes are unsigned, so a name shorter than its index would
    // wrap around to a huge offset.
    ASSERT_GT(name.size(), index.size());
    EXPECT_EQ(name.substr(name.size() - index.size()), index) << "indexes run 0..143 whatever the template";
    // What is left after cutting the index is the template's name: item 10 named "Rock10" loses
    // two characters and gives "Rock".
    kinds.insert(name.substr(0, name.size() - index.size()));
    EXPECT_FALSE(ground.Items()[i]->ActiveSelf());
  }
  // With equally likely templates, the chance that one is missing from 144 draws is about 3 *
  // (2/3)^144, or 1 in 10^25, so the check doesn't fail by bad luck.
  EXPECT_EQ(kinds, (std::set<std::string>{"Rock", "Clay", "Ore"})) << "each block's template drawn at random";

  const auto names = [](const Data::ObjectPool& p) {
    std::vector<std::string> out;
    for (const auto& item : p.Items()) out.push_back(item->Name());
    return out;
  };
  const auto expected = [](const std::string& stem, int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(stem + std::to_string(i));
    return out;
  };
  // Compares whole lists, so count, order and numbering from 0 are checked together; each pool
  // starts its own numbering.
  EXPECT_EQ(names(pool), expected("Mine", 12));
  EXPECT_EQ(names(low), expected("Copper", 8));
  EXPECT_EQ(names(medium), expected("Silver", 8));
  EXPECT_EQ(names(high), expected("Gold", 8));
  EXPECT_EQ(names(heat), expected("Heat", 10));
  EXPECT_EQ(names(slow), expected("Slow", 10));

  // Deactivating a fresh clone starts its return to the holder. The 0.001 s delay ends well within
  // this second frame of about 0.017 s.
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(ground.Items()[0]->Parent(), &holder) << "an active template's clone goes under its holder at once";
}

TEST_F(PoolTest, ARetiredObjectIsBackUnderItsHolderAMillisecondLaterWhereItWas) {
  engine::GameObject& section = engine.world().CreateObject("Section");
  // The section is away from the origin while the holder isn't, so a return that kept the local
  // position instead of the world position would be noticed.
  section.transform().SetPosition({-2.5f, -14.0f, 0.0f});
  engine::GameObject& crate = engine.world().Instantiate(CrateTemplate("Crate"), {0.5f, -16.0f, 0.0f}, 0.0f, &section);
  crate.transform().SetLocalScale({2.0f, 3.0f, 1.0f});
  // Moves the clock to 0.4 ms before the deactivation, so the delay is measured from that moment
  // and not from time zero.
  engine.Step(0.0004f);
  crate.SetActive(false);
  // World position, taken while the crate is still under the section, to compare with after the
  // change of parent.
  const engine::Vector3 where = crate.transform().Position();

  engine.Step(0.0004f);
  engine.Step(0.0004f);
  EXPECT_EQ(crate.Parent(), &section) << "0.8 ms later it is still in the section";
  // The steps since the deactivation now add up to 1.2 ms, the first total above the 1 ms delay.
  engine.Step(0.0004f);
  EXPECT_EQ(crate.Parent(), &holder);
  EXPECT_TRUE(engine::Approximately(crate.transform().Position(), where));
  // The section and the holder both have unit scale, so the crate's world scale should come
  // through the move unchanged.
  EXPECT_TRUE(engine::Approximately(crate.transform().LossyScale(), engine::Vector3{2.0f, 3.0f, 1.0f}));
  EXPECT_FALSE(crate.ActiveSelf());
}

TEST_F(PoolTest, AnObjectLentAgainBeforeItsReturnStaysInItsNewSection) {
  engine::GameObject& oldSection = engine.world().CreateObject("Old");
  engine::GameObject& newSection = engine.world().CreateObject("New");
  engine::GameObject& crate = engine.world().Instantiate(CrateTemplate("Crate"), {0, 0, 0}, 0.0f, &oldSection);
  engine.Step(1.0f / 60.0f);
  // Retired early in a frame and taken by the section generated later in it.
  crate.SetActive(false);
  // The return begun by the deactivation is still pending here. Reparenting and activating before
  // the next Step must keep it from pulling the crate out of the section that now uses it.
  crate.transform().SetParent(&newSection.transform());
  crate.SetActive(true);
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(crate.Parent(), &newSection);
}

TEST_F(PoolTest, AMissingHolderLeavesTheObjectWhereItIs) {
  // No object carries the tag Crate asks for any more, so the search for a holder comes back empty
  // when the return falls due.
  holder.SetTag("Untagged");
  engine::GameObject& section = engine.world().CreateObject("Section");
  engine::GameObject& crate = engine.world().Instantiate(CrateTemplate("Crate"), {0, 0, 0}, 0.0f, &section);
  crate.SetActive(false);
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(crate.Parent(), &section);
}

TEST(LevelObjectDisablerTest, RetiresAnObjectOnceTheLowestEdgeOfItsColliderReachesTheTop) {
  engine::Engine engine;
  // The collider's bounds come from the physics service, which a bare engine is given here by
  // hand.
  engine.AddService<engine::Physics2D>(engine);
  engine::GameObject& block = engine.world().CreateObject("Block");
  block.AddComponent<engine::BoxCollider2D>();
  block.AddComponent<LevelObjectDisabler>();
  // The default box is 1 unit high, so its lowest edge lies 0.5 below the position: -1.1 - 0.5 =
  // -1.6.
  block.transform().SetPosition({0.0f, -1.1f, 0.0f});  // lowest edge at -1.6
  engine.Step(1.0f / 60.0f);
  block.transform().SetPosition({0.0f, -0.1f, 0.0f});  // -0.6
  engine.Step(1.0f / 60.0f);
  // At -0.6 the upper part of the box is already past the limit, so it is the lowest edge that
  // decides.
  EXPECT_TRUE(block.ActiveSelf());
  block.transform().SetPosition({0.0f, 0.0f, 0.0f});  // -0.5
  engine.Step(1.0f / 60.0f);
  EXPECT_FALSE(block.ActiveSelf()) << "deactivated in that frame";
}

}  // namespace
