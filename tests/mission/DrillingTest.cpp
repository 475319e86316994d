// Drilling the ground: the blocks the bit finds each frame (at most 3, in the
// physics' order), the 460 per second damage and its sprite stages, a block
// breaking (announced while still active, then reset and returned), the sprite
// family a block keeps across reuses, and the lists the damage refuses: one of an
// earlier frame, a block returned to its pool or lent again since the detection.
// Blocks come from the game's level object templates.

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "src/core/GameEvent.h"
#include "src/core/GameEventListener.h"
#include "src/core/Records.h"
#include "src/core/FloatVariable.h"
#include "src/core/StepOrder.h"
#include "src/hangar/DrillData.h"
#include "src/hangar/DrillUpgradeConfig.h"
#include "src/hangar/DrillUpgradeData.h"
#include "src/mission/BlockDamager.h"
#include "src/mission/BlockData.h"
#include "src/mission/BlockSpriteSwapper.h"
#include "src/mission/GroundBlockConfig.h"
#include "src/mission/GroundBlockSprites.h"
#include "src/mission/GroundDamageController.h"
#include "src/mission/GroundDetector.h"
#include "src/mission/HeatController.h"
#include "src/mission/LevelObjectTemplates.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Corvane;

namespace {

constexpr float kDt = 0.05f;  // 23 damage a frame
/// Where the bit is: below the top of the play area, where level objects retire.
constexpr float kBitY = -3.0f;

// These sprites carry nothing but a name, which is enough here: Shown() compares names, and a
// block's family is found from the name of its undamaged sprite.
engine::SpritePtr NamedSprite(std::string name) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = std::move(name);
  return sprite;
}

/// The four stage names of a family: "block_2", "block_2_damage_1", ...
std::vector<std::string> StageNames(int family) {
  // The index counts from 0 and the names from 1, so family 2 gives "block_3", "block_3_damage_1"
  // and so on.
  const std::string base = "block_" + std::to_string(family + 1);
  return {base, base + "_damage_1", base + "_damage_2", base + "_damage_3"};
}

/// An engine with physics, the game's block templates (four families, with their
/// stage sprites and the destruction event) and a drill bit at the origin.
struct DrillingRig {
  // The engine has to stay the first member: members are initialised in declaration order, and the
  // services, assets and objects below are created through it. It is also destroyed last.
  engine::Engine engine;
  engine::Physics2D& physics = engine.AddService<engine::Physics2D>(engine);
  Data::DrilledBlocks& drilledBlocks = engine.assets().Create<Data::DrilledBlocks>("drilledBlocks");
  Events::GameEvent& onGroundBlockDestroyed = engine.assets().Create<Events::GameEvent>("onGroundBlockDestroyed");
  // Holds one entry per family, each with its stages ordered from undamaged to most damaged. The
  // constructor fills it before the templates are made.
  Data::GroundBlockSprites& sprites = engine.assets().Create<Data::GroundBlockSprites>("groundBlockSprites");
  // One config shared by all four families, so a test that changes a value here changes it for
  // every block of the rig.
  Data::GroundBlockConfig& rock = engine.assets().Create<Data::GroundBlockConfig>("rock");
  LevelObjectTemplates templates;
  engine::GameObject& bit = engine.world().CreateObject("DrillBit");
  // Null until the constructor body adds the component; the same holds for the damage controller.
  GroundDetector* detector = nullptr;
  GroundDamageController* damage = nullptr;

  // Works in dependency order: sprites and looks, then the templates that refer to them, then the
  // bit with its detector and damage controller. Both components share one record, which is how a
  // detection reaches the damage.
  DrillingRig() {
    LevelObjectLooks looks;
    for (int family = 0; family < 4; ++family) {
      sprites.spriteData.push_back({});
      for (const std::string& name : StageNames(family)) sprites.spriteData.back().sprites.push_back(NamedSprite(name));
      // The template shows the same sprite object that opens the family's stage list, so the
      // authored name and the first stage agree.
      looks.groundBlocks.push_back(sprites.spriteData.back().sprites.front());
    }
    LevelObjectData data;
    data.groundBlockConfigs = {&rock, &rock, &rock, &rock};
    data.groundBlockSprites = &sprites;
    data.onGroundBlockDestroyed = &onGroundBlockDestroyed;
    templates = MakeLevelObjectTemplates(looks, data);

    bit.SetLayer(engine::LayerMask::NameToLayer("Drill"));
    bit.transform().SetPosition({0.0f, kBitY, 0.0f});
    // The collider keeps its default size of 1 x 1, so the bit reaches 0.5 to each side of its
    // centre. Blocks placed 3 or 10 units aside are out of its reach.
    bit.AddComponent<engine::BoxCollider2D>();
    detector = &bit.AddComponent<GroundDetector>();
    detector->drilledBlocks = &drilledBlocks;
    detector->blockMask = engine::LayerMask::FromNames({"Ground"});
    damage = &bit.AddComponent<GroundDamageController>();
    damage->drilledBlocks = &drilledBlocks;
    // Both components start switched off, so they are enabled by hand, and only once their record
    // and mask are set.
    detector->Enable();
    damage->Enable();
  }

  /// A block of that family at (dx, dy) from the bit's centre.
  engine::GameObject& Block(int family, float dx, float dy) {
    // The family must be 0 to 3, as it indexes the four templates directly. The offset is relative
    // to the bit, so (0, -0.5) lies on the lower edge of its box.
    return engine.world().Instantiate(templates.groundBlocks[static_cast<std::size_t>(family)],
                                      {dx, kBitY + dy, 0.0f}, 0.0f);
  }
  // Runs one whole engine frame, with detection and damage in their declared order.
  void Step(float dt = kDt) { engine.Step(dt); }

  /// Counts the destruction event; `seen` runs inside it.
  int& CountDestroyed(std::function<void()> seen = {}) {
    engine::GameObject& probe = engine.world().CreateObject("DestroyedProbe");
    auto& listener = probe.AddComponent<Events::GameEventListener>();
    // The listener is switched off while its binding is added and switched on again once the list
    // is complete.
    listener.SetEnabled(false);
    engine::Response response;
    // The response captures this rig by address, so the rig must stay where it is. The count goes
    // up before `seen` runs, and each further call of CountDestroyed would add another listener
    // raising the same counter.
    response.Add(probe, [this, seen] {
      ++destroyed;
      if (seen) seen();
    });
    listener.Listeners.emplace_back(&onGroundBlockDestroyed, std::move(response));
    listener.SetEnabled(true);
    // Returned by reference, so a caller can keep it and read the count after later hits.
    return destroyed;
  }
  int destroyed = 0;
};

// Needs an object with a BlockDamager, as the pointer is not checked. It is also read on inactive
// blocks, to see the health a break leaves behind.
float Health(const engine::GameObject& block) { return block.GetComponent<BlockDamager>()->CurrentHealth(); }

// Gives an empty string when the renderer has no sprite, so a lost picture shows up as a failed
// comparison.
std::string Shown(const engine::GameObject& block) {
  const auto sprite = block.GetComponent<engine::SpriteRenderer>()->Sprite();
  return sprite ? sprite->name : "";
}

// Turns the record's entries into plain pointers in the same order, so a test can compare both the
// content and the order with one equality.
std::vector<BlockData*> Listed(const Data::DrilledBlocks& record) {
  std::vector<BlockData*> blocks;
  for (const auto& block : record.Get()) blocks.push_back(block.Get());
  return blocks;
}

TEST(Drilling, DamageStagesFollowTheHealthThresholds) {
  struct Case {
    int family;
    std::vector<float> damages;
    float health;       // after the damages
    int stage;          // index into the family's stage names
    bool broken;
  };
  // Broken rows expect health 100 because the break resets the block, yet stage 3 because the
  // sprite stays as it was until the block is activated again. In the row with two hits of 30,
  // health goes 100, 70, 40 and so passes through Low to Medium.
  const std::vector<Case> cases{
      {0, {23.0f}, 77.0f, 0, false},               // above 75: unchanged
      {1, {25.0f}, 75.0f, 1, false},               // exactly 75: Low
      {2, {50.0f}, 50.0f, 2, false},               // exactly 50: Medium
      {3, {75.0f}, 25.0f, 3, false},               // exactly 25: High
      {0, {30.0f, 30.0f}, 40.0f, 2, false},        // Low, then Medium
      {1, {100.0f}, 100.0f, 3, true},              // exactly 0: High, then broken
      {2, {90.0f, 40.0f}, 100.0f, 3, true},        // 10 - 40: broken
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "family " << c.family << ", " << c.damages.size() << " hits");
    // A new rig for each row gives every case a block at full health and a counter at 0.
    DrillingRig rig;
    rig.detector->Disable();
    engine::GameObject& block = rig.Block(c.family, 10.0f, 0.0f);
    int& destroyed = rig.CountDestroyed();
    EXPECT_EQ(Shown(block), StageNames(c.family)[0]);
    for (float damage : c.damages) block.GetComponent<BlockDamager>()->DealDamage(damage);
    EXPECT_FLOAT_EQ(Health(block), c.health);
    EXPECT_EQ(Shown(block), StageNames(c.family)[static_cast<std::size_t>(c.stage)]);
    EXPECT_EQ(block.ActiveSelf(), !c.broken);
    EXPECT_EQ(destroyed, c.broken ? 1 : 0);
  }
}

TEST(Drilling, ABreakIsAnnouncedWhileTheBlockIsStillThereAndItComesBackFresh) {
  DrillingRig rig;
  rig.detector->Disable();
  engine::GameObject& block = rig.Block(2, 10.0f, 0.0f);
  auto* damager = block.GetComponent<BlockDamager>();
  bool activeInEvent = false;
  float healthInEvent = 0.0f;
  std::string spriteInEvent;
  // The state is sampled inside the event because the reset follows it: after DealDamage returns,
  // health is 100 again and the block is inactive.
  rig.CountDestroyed([&] {
    activeInEvent = block.ActiveSelf();
    healthInEvent = damager->CurrentHealth();
    spriteInEvent = Shown(block);
  });
  // Leaves 10 health, already the last stage but not broken. The next hit of 40 gives -30, which
  // the event sees unclamped.
  damager->DealDamage(90.0f);
  damager->DealDamage(40.0f);
  EXPECT_EQ(rig.destroyed, 1);
  EXPECT_TRUE(activeInEvent);
  EXPECT_FLOAT_EQ(healthInEvent, -30.0f);
  EXPECT_EQ(spriteInEvent, "block_3_damage_3");
  EXPECT_FLOAT_EQ(damager->CurrentHealth(), 100.0f);
  EXPECT_FALSE(block.ActiveSelf());

  // Reused from the pool: full health, the undamaged sprite of its own family.
  block.SetActive(true);
  // Activation is what brings the undamaged sprite back; the family found at first has to survive
  // it, or a reused block would show another family's stages.
  EXPECT_FLOAT_EQ(damager->CurrentHealth(), 100.0f);
  EXPECT_EQ(Shown(block), "block_3");
  EXPECT_EQ(block.GetComponent<BlockSpriteSwapper>()->Family(), 2);
}

TEST(Drilling, ABlockUnderTheBitTakes460PerSecondAndBreaksOnTheFifthFrame) {
  DrillingRig rig;
  engine::GameObject& block = rig.Block(0, 0.0f, -0.5f);
  rig.CountDestroyed();
  struct Frame {
    float health;
    const char* sprite;
  };
  // Each frame takes 460 x 0.05 = 23, so health runs 100, 77, 54, 31, 8. The fifth hit gives -15:
  // the block breaks and resets to 100, while its last damage sprite remains.
  const std::vector<Frame> frames{{77, "block_1"},          {54, "block_1_damage_1"}, {31, "block_1_damage_2"},
                                  {8, "block_1_damage_3"}, {100, "block_1_damage_3"}};
  for (std::size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "frame " << i + 1);
    rig.Step();
    // A tolerance is used because the damage is a product of floats subtracted over several
    // frames.
    EXPECT_NEAR(Health(block), frames[i].health, 1e-3f);
    EXPECT_EQ(Shown(block), frames[i].sprite);
  }
  EXPECT_FALSE(block.ActiveSelf());
  EXPECT_EQ(rig.destroyed, 1);
  // One more frame shows that the inactive block is no longer detected and that the break is not
  // announced twice.
  rig.Step();
  EXPECT_TRUE(rig.drilledBlocks.Get().empty()) << "a broken block is not found again";
  EXPECT_EQ(rig.destroyed, 1);
}

TEST(Drilling, TheBlockThatBreaksInAFrameStillHeatsTheDrillInIt) {
  // The heat controller is made after the damage controller, as in the game: the
  // declared order, not creation, has it read the frame's blocks before the
  // damage breaks one and returns it to its pool.
  DrillingRig rig;
  rig.rock.heatPerSecond = 30.0f;
  // The limit of 100 is far above the 5 units these frames add, so overheating cannot interfere
  // with the measured changes.
  auto& heat = rig.engine.assets().Create<Data::FloatVariable>("heat", [](Data::FloatVariable& v) { v.maxValue = 100.0f; });
  auto& ladders = rig.engine.assets().Create<Data::DrillUpgradeConfig>("ladders");
  // Each ladder has a single step, the one index 0 selects. Shield 10 is taken off the rock's 30
  // per second, and coolant 4 is the rate of cooling when nothing is drilled.
  ladders.shieldUpgrades = {{10.0f, 0}};
  ladders.coolantUpgrades = {{4.0f, 0}};
  ladders.steerUpgrades = {{0.0f, 0}};
  engine::GameObject& drill = rig.engine.world().CreateObject("Drill");
  auto& upgrades = drill.AddComponent<DrillUpgradeData>();
  upgrades.drillUpgradeConfig = &ladders;
  upgrades.Initialize(0, 0, 0);
  auto& selected = rig.engine.assets().Create<Data::SelectedDrill>("selectedDrill");
  selected.SetDrill(&drill.AddComponent<DrillData>());
  auto& controller = rig.engine.world().CreateObject("Heat").AddComponent<HeatController>();
  controller.selectedDrill = &selected;
  controller.drilledBlocks = &rig.drilledBlocks;
  controller.heat = &heat;
  controller.currentEffectZone = &rig.engine.assets().Create<Data::CurrentEffectZone>("currentEffectZone");
  controller.onDiedToOverheat = &rig.engine.assets().Create<Events::GameEvent>("onDiedToOverheat");
  controller.onStartExplosionAnimation = &rig.engine.assets().Create<Events::GameEvent>("onStartExplosionAnimation");
  // No mission event is bound to the controller here, so the test itself makes it fetch the
  // drill's data, clears the heat and enables it, after all its fields are set.
  controller.GetDrillData();
  controller.ResetHeat();
  controller.Enable();

  engine::GameObject& block = rig.Block(0, 0.0f, -0.5f);
  rig.CountDestroyed();
  for (int frame = 1; frame <= 6; ++frame) {
    SCOPED_TRACE(testing::Message() << "frame " << frame);
    // Comparing with the value before the step checks each frame by itself. If the damage ran
    // before the heat, the fifth frame would find its block already returned and miss its rise of
    // 1.0.
    const float before = heat.Value();
    rig.Step();
    // Frames 1-5 drill (the fifth breaks the block): (30 - 10) x 0.05 each; the
    // sixth finds nothing and cools by 4 x 0.05.
    EXPECT_NEAR(heat.Value() - before, frame <= 5 ? 1.0f : -0.2f, 1e-4f);
    EXPECT_EQ(rig.destroyed, frame >= 5 ? 1 : 0);
  }
  EXPECT_FALSE(block.ActiveSelf());
}

TEST(Drilling, TheBitListsAtMostThreeBlocksAndOnlyThoseAreDamaged) {
  DrillingRig rig;
  std::vector<engine::GameObject*> blocks;
  // The four blocks sit around the corners of the bit's box, one more than the list takes. Only
  // the first entry spells out std::pair; the type of the braced ones is deduced from it.
  for (auto [x, y] : {std::pair{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}}) {
    blocks.push_back(&rig.Block(0, x, y));
  }
  engine::GameObject& aside = rig.Block(1, 3.0f, 0.0f);
  rig.Step();
  // The expected order is the order of creation, so the fourth block made is the one left out and
  // keeps its full health.
  const std::vector<BlockData*> firstThree{blocks[0]->GetComponent<BlockData>(), blocks[1]->GetComponent<BlockData>(),
                                           blocks[2]->GetComponent<BlockData>()};
  EXPECT_EQ(Listed(rig.drilledBlocks), firstThree);
  EXPECT_EQ(rig.drilledBlocks.DetectionFrame(), rig.engine.time().frameCount);
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Health(*blocks[static_cast<std::size_t>(i)]), 77.0f) << i;
  EXPECT_FLOAT_EQ(Health(*blocks[3]), 100.0f);
  EXPECT_FLOAT_EQ(Health(aside), 100.0f);
}

TEST(Drilling, NothingUnderTheBitGivesAnEmptyListOfThisFrame) {
  DrillingRig rig;
  engine::GameObject& aside = rig.Block(0, 3.0f, 0.0f);
  // Seeds the record with a block out of reach, so the test fails if the detector merely skips
  // writing when it finds nothing.
  rig.drilledBlocks.Set({aside.GetComponent<BlockData>()}, 0);  // an old list
  rig.Step();
  EXPECT_TRUE(rig.drilledBlocks.Get().empty());
  EXPECT_EQ(rig.drilledBlocks.DetectionFrame(), rig.engine.time().frameCount);
  EXPECT_FLOAT_EQ(Health(aside), 100.0f);
}

TEST(Drilling, AListOfAnEarlierFrameDamagesNothing) {
  DrillingRig rig;
  engine::GameObject& block = rig.Block(0, 0.0f, -0.5f);
  rig.Step();
  ASSERT_FLOAT_EQ(Health(block), 77.0f);
  rig.detector->Disable();  // the record keeps the list of the frame before
  // The block still lies under the bit and the list still names it; only the detection frame is
  // out of date. Had these two frames done damage, health would be 31 instead of 77.
  rig.Step();
  rig.Step();
  EXPECT_EQ(Listed(rig.drilledBlocks), std::vector<BlockData*>{block.GetComponent<BlockData>()});
  EXPECT_FLOAT_EQ(Health(block), 77.0f);

  rig.detector->Enable();
  rig.Step();
  EXPECT_FLOAT_EQ(Health(block), 54.0f) << "detected again, damaged again";
}

/// Runs a function in its Update, after the detections of the step.
struct AfterDetection : engine::Component {
  static constexpr int kUpdateOrder = StepOrder::Detection + 1;
  // Must be set before the next step, since calling an empty std::function throws.
  std::function<void()> run;
  void Update() override { run(); }
};

// Covers a list that carries the right frame number but names a block whose state changed within
// that frame, so the frame check alone cannot refuse it.
TEST(Drilling, ABlockRetiredOrLentAgainAfterTheDetectionIsNotDamaged) {
  struct Case {
    const char* what;
    bool lentAgain;
    float health;  // 54 had it been damaged
  };
  for (const Case c : {Case{"returned to its pool", false, 77.0f}, Case{"lent to another section", true, 100.0f}}) {
    SCOPED_TRACE(c.what);
    DrillingRig rig;
    engine::GameObject& block = rig.Block(0, 0.0f, -0.5f);
    rig.Step();
    ASSERT_FLOAT_EQ(Health(block), 77.0f);
    // Runs after the detection and before the damage (StepOrder): the section
    // stream retires the block, and the generator may lend it again at once, far
    // from the bit.
    auto& stream = rig.engine.world().CreateObject("Stream").AddComponent<AfterDetection>();
    stream.run = [&] {
      // Switching the block off does not restore its health, so the retired case still expects the
      // 77 left by the first frame.
      block.SetActive(false);
      if (!c.lentAgain) return;
      block.transform().SetPosition({0.0f, -14.0f, 0.0f});  // a new section's top row
      // Activation refills the health to 100; a hit meant for the block's former use would show as
      // 77.
      block.SetActive(true);
    };
    rig.Step();
    // Confirms that the detection did list the block, so the unchanged health comes from the
    // damage refusing it and not from an empty list.
    ASSERT_EQ(Listed(rig.drilledBlocks), std::vector<BlockData*>{block.GetComponent<BlockData>()})
        << "this frame's list still names it";
    EXPECT_FLOAT_EQ(Health(block), c.health);
  }
}

TEST(Drilling, SpriteFamiliesAreChosenByTheAuthoredSpriteName) {
  // The whole name must match, including its case, and the number must be 1 to 4. Damage stage
  // names give -1 too, because a family is chosen from the undamaged sprite.
  const std::vector<std::pair<std::string, int>> names{{"block_1", 0},  {"block_2", 1},          {"block_3", 2},
                                                       {"block_4", 3},  {"block_5", -1},         {"block_0", -1},
                                                       {"", -1},        {"block_1_damage_1", -1}, {"Block_1", -1}};
  for (const auto& [name, family] : names) EXPECT_EQ(BlockSpriteSwapper::FamilyOfSpriteName(name), family) << name;
}

TEST(Drilling, ABlockWhoseStagesCannotBeChosenSaysSoOnceAndKeepsItsPicture) {
  struct Case {
    const char* what;
    const char* sprite;
    std::size_t families;
    std::size_t spritesPerFamily;
    const char* fragment;
  };
  // In each row one condition fails: the name, the number of families, or the number of stages in
  // the block's own family. The counts in the expected text follow from the two numbers of the
  // row.
  const std::vector<Case> cases{
      {"unknown name", "stone", 4, 4, "sprite \"stone\" names no block family"},
      {"three families", "block_2", 3, 4, "holds 3 families"},
      {"short family", "block_1", 4, 3, "and 3 sprites for \"block_1\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Engine engine;
    engine.AddService<engine::Physics2D>(engine);
    auto& sprites = engine.assets().Create<Data::GroundBlockSprites>("groundBlockSprites");
    for (std::size_t family = 0; family < c.families; ++family) {
      sprites.spriteData.push_back({});
      for (std::size_t stage = 0; stage < c.spritesPerFamily; ++stage) {
        // The stage names differ from every authored name above, so a swap to any of them would be
        // caught by the final sprite check.
        sprites.spriteData.back().sprites.push_back(NamedSprite("stage" + std::to_string(stage)));
      }
    }
    LevelObjectLooks looks;
    looks.groundBlocks = {NamedSprite(c.sprite)};
    LevelObjectData data;
    data.groundBlockSprites = &sprites;
    const LevelObjectTemplates templates = MakeLevelObjectTemplates(looks, data);
    // Capturing starts before the block is instantiated, so an error logged while it is being set
    // up is counted too. The console is muted because the error is expected.
    engine::LogCapture log;
    engine::log::SetConsoleEnabled(false);
    engine::GameObject& block = engine.world().Instantiate(templates.groundBlocks.front());
    auto* damager = block.GetComponent<BlockDamager>();
    // Leaves 40 health, which would show the Medium stage on a properly set up block. The hit and
    // the reuse below give the swapper further occasions to repeat its error.
    damager->DealDamage(60.0f);
    block.SetActive(false);
    block.SetActive(true);
    engine::log::SetConsoleEnabled(true);
    const std::vector<std::string> errors = log.Texts(engine::LogLevel::Error);
    // An ASSERT is needed here because the next line indexes the first error.
    ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
    EXPECT_NE(errors[0].find(c.fragment), std::string::npos) << errors[0];
    EXPECT_EQ(Shown(block), c.sprite);
    EXPECT_EQ(block.GetComponent<BlockSpriteSwapper>()->Family(), -1);
  }
}

TEST(Drilling, BlocksMadeWithoutDataBreakQuietlyAndHeatNothing) {
  engine::Engine engine;
  engine.AddService<engine::Physics2D>(engine);
  const LevelObjectTemplates templates = MakeLevelObjectTemplates();
  engine::LogCapture log;
  engine::GameObject& block = engine.world().Instantiate(templates.groundBlocks.front());
  EXPECT_FLOAT_EQ(block.GetComponent<BlockData>()->HeatPerSecond(), 0.0f);
  // Takes exactly the full health, so the block breaks with no destruction event to raise and has
  // to do so without logging an error.
  block.GetComponent<BlockDamager>()->DealDamage(100.0f);
  EXPECT_FALSE(block.ActiveSelf());
  // The text after << is evaluated only on failure, so front() is not called on an empty list when
  // the test passes.
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty()) << log.Texts(engine::LogLevel::Error).front();
}

TEST(Drilling, StartsSwitchedOffAndAnUnsetRecordIsOneLineNotACrash) {
  DrillingRig rig;
  engine::GameObject& block = rig.Block(0, 0.0f, -0.5f);
  engine::GameObject& drill = rig.engine.world().CreateObject("OtherBit");
  drill.AddComponent<engine::BoxCollider2D>();
  // Added but left off, to show the state AddComponent leaves. The second damage controller's
  // record stays unset, yet being off it adds no error to the count below.
  auto& idle = drill.AddComponent<GroundDetector>();
  idle.drilledBlocks = &rig.drilledBlocks;
  auto& idleDamage = drill.AddComponent<GroundDamageController>();
  EXPECT_FALSE(idle.Enabled());
  EXPECT_FALSE(idleDamage.Enabled());

  // Cleared after both components were enabled and before the first step, so the missing record is
  // met while they run.
  rig.detector->drilledBlocks = nullptr;
  rig.damage->drilledBlocks = nullptr;
  engine::LogCapture log;
  engine::log::SetConsoleEnabled(false);
  for (int i = 0; i < 3; ++i) rig.Step();
  engine::log::SetConsoleEnabled(true);
  // Two running components over three frames give two lines, one each, where a report per frame
  // would give six.
  EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 2u) << testing::PrintToString(log.Texts(engine::LogLevel::Error));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "component GroundDetector: field \"drilledBlocks\" is not set"));
  EXPECT_FLOAT_EQ(Health(block), 100.0f);
}

}  // namespace
