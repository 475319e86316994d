// The drill in the authored level, as the MissionSandbox scene plays it: the
// level rises past the drill while it steers back and forth, mission after
// mission, and the hull never moves into a ground block beside the bit that is
// level with it, however that rock has come into the hull's corners. (Rock in
// the bit's path is drilled, and rises into the hull's underside before it
// breaks; it is not steered round.)
#include "content/boot/GameBoot.h"
#include "support/SeededEngine.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/Weak.h"
#include "engine/object/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics2D.h"
#include "hangar/HangarTestSupport.h"
#include "src/core/GameEvent.h"
#include "src/core/Records.h"
#include "src/hangar/DrillData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr float kDt = 1.0f / 60.0f;

using testing_support::Seeded;

/// A ground block beside the bit and level with the hull as a frame starts,
/// and where it was.
struct BlockBefore {
  engine::Weak<engine::Collider2D> collider;
  engine::Bounds2D bounds;
};

bool Level(const engine::Bounds2D& block, const engine::Bounds2D& hull) {
  return block.max.y > hull.min.y && block.min.y < hull.max.y;
}

float XOverlap(const engine::Bounds2D& a, const engine::Bounds2D& b) {
  return std::max(0.0f, std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x));
}

TEST(DrillInTheLevel, TheHullNeverMovesIntoRockBesideTheBit) {
  // Seed 1 once let the hull slide from x 0.85 to 0.38 through a block that had
  // risen into its lower corner. Each seed plays a minute of missions with the
  // steering held one way, then the other, for random stretches.
  for (const std::uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    engine::Engine engine(Seeded(seed));
    std::string error;
    ASSERT_TRUE(Corvane::Content::BootHeadless(engine, &error, false)) << error;
    ASSERT_TRUE(engine.scenes().LoadScene("MissionSandbox"));
    auto* selected = engine.assets().Find<Corvane::Data::SelectedDrill>("selectedDrill");
    ASSERT_NE(selected, nullptr);
    engine::Input& input = *engine.FindService<engine::Input>();
    engine::Physics2D& physics = *engine.FindService<engine::Physics2D>();
    const engine::LayerMask ground = engine::LayerMask::FromNames({"Ground"});

    const hangar_testing::EventCounter missions(
        engine, engine.assets().Find<Corvane::Events::GameEvent>("onMissionStarted"));
    std::mt19937 steering(seed);
    engine::Key held = engine::Key::Right;
    int holdFor = 0;
    int checkedFrames = 0;
    int nearBlocks = 0;  // blocks beside the bit level with the hull, summed over the frames
    std::vector<BlockBefore> before;
    for (int frame = 0; frame < 3600; ++frame) {
      if (--holdFor <= 0) {
        input.InjectKey(held, false);
        held = held == engine::Key::Right ? engine::Key::Left : engine::Key::Right;
        input.InjectKey(held, true);
        holdFor = std::uniform_int_distribution<int>(5, 60)(steering);
      }
      const int missionsBefore = missions.Count();
      const Corvane::DrillData* drill = selected->Drill();
      const engine::BoxCollider2D* hull =
          drill != nullptr ? drill->gameObject().GetComponent<engine::BoxCollider2D>() : nullptr;
      const bool inLevel = hull != nullptr && drill->gameObject().ActiveInHierarchy();
      const engine::Bounds2D hullBefore = inLevel ? hull->Bounds() : engine::Bounds2D{};
      const engine::Bounds2D bit =
          inLevel ? drill->gameObject().GetChild(0).GetComponent<engine::BoxCollider2D>()->Bounds() : engine::Bounds2D{};
      before.clear();
      if (inLevel) {
        // Every block near the hull (sizes are generous: a frame moves less than a unit).
        const engine::Vector2 near = hullBefore.size() + engine::Vector2{4.0f, 4.0f};
        for (engine::Collider2D* collider : physics.OverlapBoxAll(hullBefore.center(), near, 0.0f, ground)) {
          // Rock in the bit's path is drilled, not steered round: only rock beside it counts.
          const engine::Bounds2D b = collider->Bounds();
          if (Level(b, hullBefore) && XOverlap(b, bit) == 0.0f) before.push_back({collider, b});
        }
        nearBlocks += static_cast<int>(before.size());
      }
      engine.Step(kDt);
      if (!inLevel || selected->Drill() != drill) continue;
      const engine::Bounds2D hullAfter = hull->Bounds();
      if (missions.Count() != missionsBefore) continue;  // a new mission placed the drill
      ++checkedFrames;
      for (const BlockBefore& block : before) {
        // A block that went back to its pool, or was lent again elsewhere, is
        // not the same rock any more.
        const engine::Collider2D* collider = block.collider.Get();
        if (collider == nullptr || !collider->gameObject().ActiveInHierarchy()) continue;
        const engine::Bounds2D now = collider->Bounds();
        if (now.min.x != block.bounds.min.x || !Level(now, hullAfter)) continue;
        ASSERT_LE(XOverlap(hullAfter, now), XOverlap(hullBefore, block.bounds) + 1e-4f)
            << "frame " << frame << ": hull x " << hullBefore.min.x << ".." << hullBefore.max.x << " -> "
            << hullAfter.min.x << ".." << hullAfter.max.x << ", block x " << now.min.x << ".." << now.max.x
            << " y " << now.min.y << ".." << now.max.y;
      }
    }
    EXPECT_GT(checkedFrames, 1800) << "the drill was in the level for most of the minute";
    EXPECT_GE(missions.Count(), 2) << "missions ended and began again";
    EXPECT_GT(nearBlocks, checkedFrames / 2) << "rock was often level with the hull";
  }
}

}  // namespace
