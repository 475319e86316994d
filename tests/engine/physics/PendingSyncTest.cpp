// The sync before each query mirrors only the colliders that moved or changed
// since they were last mirrored: which colliders a change puts on the pending
// list, that a query with nothing pending touches no body, that colliders which
// leave while pending are dropped safely (checked under ASan), and that the query
// observer sees every query as it was asked.
#include "PhysicsTestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace physics_test;
using engine::Collider2D;
using engine::LayerMask;
using engine::PhysicsQuery2D;

// A level object at (0, 10) holding a row of ten 1x1 blocks (block i at x = i)
// and, under block 0, a small marker box; plus a loose circle far away. Synced.
struct Row : PhysicsWorld {
  engine::GameObject* level = nullptr;
  std::vector<engine::BoxCollider2D*> blocks;
  engine::BoxCollider2D* marker = nullptr;
  engine::CircleCollider2D* loose = nullptr;

  Row() {
    level = &Object("Level", {0, 10});
    for (int i = 0; i < 10; ++i) blocks.push_back(&Box("Block " + std::to_string(i), {float(i), 0}, {1, 1}, kGround, level));
    marker = &Box("Marker", {0, 0.25f}, {0.2f, 0.2f}, kMineral, &blocks[0]->gameObject());
    loose = &Circle("Loose", {-50, 0}, 0.5f, kTrap);
    physics.SyncTransforms();
  }
  std::size_t Found(Vector2 point) { return physics.OverlapPointAll(point, LayerMask::Everything()).size(); }
};

TEST(PendingSync, EachChangePendsExactlyTheCollidersItMoves) {
  struct Change {
    std::string label;
    std::function<void(Row&)> apply;
    std::size_t pending;  // colliders the change puts on the list
    std::uint64_t updates;  // bodies the next query moves or reshapes
  };
  const std::vector<Change> changes = {
      {"nothing", [](Row&) {}, 0, 0},
      {"one block moved", [](Row& r) { r.blocks[4]->transform().SetLocalPosition({4, 3, 0}); }, 1, 1},
      {"a block with a child collider moved", [](Row& r) { r.blocks[0]->transform().SetLocalPosition({0, 3, 0}); },
       2, 2},
      {"the level moved: every collider below it", [](Row& r) { r.level->transform().SetPosition({0, 20, 0}); }, 11,
       11},
      {"the level moved twice before a query", [](Row& r) {
         r.level->transform().SetPosition({0, 20, 0});
         r.level->transform().SetPosition({0, 30, 0});
       }, 11, 11},
      {"a block moved and put back", [](Row& r) {
         r.blocks[4]->transform().SetLocalPosition({4, 3, 0});
         r.blocks[4]->transform().SetLocalPosition({4, 0, 0});
       }, 1, 0},
      {"the level turned", [](Row& r) { r.level->transform().SetLocalRotation(90); }, 11, 11},
      {"a size set", [](Row& r) { r.blocks[2]->SetSize({2, 1}); }, 1, 1},
      {"the same size set", [](Row& r) { r.blocks[2]->SetSize({1, 1}); }, 0, 0},
      {"an offset and a size set on one collider", [](Row& r) {
         r.blocks[2]->SetOffset({0, 0.5f});
         r.blocks[2]->SetSize({2, 1});
       }, 1, 1},
      {"a radius set", [](Row& r) { r.loose->SetRadius(2.0f); }, 1, 1},
      {"a block taken out of the level, keeping its place",
       [](Row& r) { r.blocks[7]->transform().SetParent(nullptr, true); }, 1, 0},
      {"a block taken out of the level, keeping its local values",
       [](Row& r) { r.blocks[7]->transform().SetParent(nullptr, false); }, 1, 1},
      {"the layer set (read at query time)", [](Row& r) { r.blocks[3]->gameObject().SetLayer(kTrap); }, 0, 0},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.label);
    Row row;
    EXPECT_EQ(row.physics.PendingCount(), 0u);
    const std::uint64_t before = row.physics.BodyUpdateCount();
    change.apply(row);
    EXPECT_EQ(row.physics.PendingCount(), change.pending);
    row.Found({0, 0});
    EXPECT_EQ(row.physics.PendingCount(), 0u) << "the query mirrored them";
    EXPECT_EQ(row.physics.BodyUpdateCount() - before, change.updates);
    row.Found({0, 0});
    EXPECT_EQ(row.physics.BodyUpdateCount() - before, change.updates) << "a second query has nothing to do";
  }
}

// After a query has mirrored a collider, a further move is seen again, also when
// something read the transform in between (which brings its world values up to
// date without the physics knowing).
TEST(PendingSync, EveryLaterMoveIsSeen) {
  Row row;
  engine::Transform& level = row.level->transform();
  for (int step = 1; step <= 5; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    const float y = 10.0f + 3.0f * static_cast<float>(step);
    level.SetPosition({0, y, 0});
    if (step % 2 == 0) {
      EXPECT_EQ(row.blocks[5]->transform().Position().y, y) << "read before the query";
    }
    EXPECT_EQ(row.Found({5, y}), 1u);
    EXPECT_EQ(row.Found({5, y - 3.0f}), 0u);
    EXPECT_EQ(row.Found({0, y + 0.25f}), 2u) << "block 0 and its marker";
  }
}

TEST(PendingSync, CollidersThatLeaveWhilePendingAreDropped) {
  using Leave = std::function<void(Row&)>;
  const std::vector<std::pair<std::string, Leave>> ways = {
      {"disabled", [](Row& r) { r.blocks[3]->SetEnabled(false); }},
      {"object deactivated", [](Row& r) { r.blocks[3]->gameObject().SetActive(false); }},
      {"object destroyed and flushed", [](Row& r) {
         r.world().Destroy(&r.blocks[3]->gameObject());
         r.engine.Step(0.016f);
       }},
      {"component destroyed and flushed", [](Row& r) {
         r.world().Destroy(r.blocks[3]);
         r.engine.Step(0.016f);
       }},
  };
  for (const auto& [label, leave] : ways) {
    SCOPED_TRACE(label);
    Row row;
    row.level->transform().SetPosition({0, 20, 0});
    ASSERT_EQ(row.physics.PendingCount(), 11u);
    leave(row);
    EXPECT_EQ(row.physics.PendingCount(), 10u);
    EXPECT_EQ(row.Found({3, 20}), 0u);
    EXPECT_EQ(row.Found({4, 20}), 1u) << "the others were mirrored";
    EXPECT_EQ(row.physics.PendingCount(), 0u);
  }

  // Back while still pending elsewhere: registered afresh where it stands now.
  Row row;
  row.blocks[3]->SetEnabled(false);
  row.level->transform().SetPosition({0, 20, 0});
  row.blocks[3]->SetEnabled(true);
  EXPECT_EQ(row.physics.PendingCount(), 10u) << "a new registration is mirrored at once";
  EXPECT_EQ(row.Found({3, 20}), 1u);
  EXPECT_EQ(row.Found({3, 10}), 0u);
}

// Colliders moved while unregistered are not watched, and are placed where they
// stand when they come back.
TEST(PendingSync, UnregisteredCollidersAreNotWatched) {
  Row row;
  row.level->SetActive(false);
  EXPECT_EQ(row.physics.ColliderCount(), 1u) << "only the loose circle";
  row.level->transform().SetPosition({0, -40, 0});
  EXPECT_EQ(row.physics.PendingCount(), 0u);
  row.level->SetActive(true);
  EXPECT_EQ(row.physics.PendingCount(), 0u);
  EXPECT_EQ(row.Found({6, -40}), 1u);
}

// Results and rays come out the same whether the sync moved a few colliders or
// the whole level between queries.
TEST(PendingSync, RaysAndCollidersAgainstCollidersSeeMovedBlocks) {
  Row row;
  row.blocks[6]->transform().SetLocalPosition({6, -4, 0});
  const engine::RaycastHit2D down = row.physics.Raycast({6, 30}, {0, -1}, 40, LayerMask::Of(kGround));
  ASSERT_TRUE(down);
  EXPECT_EQ(down.collider, row.blocks[6]);
  EXPECT_NEAR(down.point.y, 6.5f, 1e-4f);

  row.level->transform().SetPosition({0, 0, 0});
  std::vector<Collider2D*> touching;
  row.physics.Overlap(*row.blocks[6], engine::ContactFilter2D::NoFilter(), touching);
  EXPECT_TRUE(touching.empty()) << "block 6 hangs below its neighbours";
  row.blocks[6]->transform().SetLocalPosition({6, 0, 0});
  row.physics.Overlap(*row.blocks[6], engine::ContactFilter2D::NoFilter(), touching);
  EXPECT_EQ(Names(touching), (std::vector<std::string>{"Block 5", "Block 7"}));
}

TEST(QueryObserver, SeesEveryQueryAsAsked) {
  Row row;
  std::vector<PhysicsQuery2D> seen;
  row.physics.SetQueryObserver([&](const PhysicsQuery2D& query) { seen.push_back(query); });
  const LayerMask ground = LayerMask::Of(kGround);
  row.physics.OverlapBoxAll({1, 10}, {-2, 4}, 30, ground);
  row.physics.OverlapCircleAll({2, 10}, -0.5f, LayerMask::Of(kTrap));
  row.physics.OverlapPointAll({3, 10}, LayerMask::Everything());
  engine::ContactFilter2D filter;
  filter.SetLayerMask(ground);
  std::vector<Collider2D*> found;
  row.physics.Overlap(*row.marker, filter, found);
  row.physics.Raycast({-1, 10}, {2, 0}, 20000, ground);
  row.physics.Raycast({-1, 10}, {0, 0}, 5, ground);
  row.physics.SetQueryObserver({});
  row.physics.OverlapPointAll({3, 10}, LayerMask::Everything());

  ASSERT_EQ(seen.size(), 6u) << "every query while observed, none after";
  using Kind = PhysicsQuery2D::Kind;
  EXPECT_EQ(seen[0].kind, Kind::Box);
  EXPECT_EQ(seen[0].shape.center, Vector2(1, 10));
  EXPECT_EQ(seen[0].shape.halfSize, Vector2(1, 2)) << "half the size, made positive";
  EXPECT_EQ(seen[0].shape.angleDegrees, 30.0f);
  EXPECT_EQ(seen[0].mask, ground);
  EXPECT_EQ(seen[1].kind, Kind::Circle);
  EXPECT_EQ(seen[1].shape.kind, engine::ColliderShape2D::Kind::Circle);
  EXPECT_EQ(seen[1].shape.radius, 0.5f);
  EXPECT_EQ(seen[1].mask, LayerMask::Of(kTrap));
  EXPECT_EQ(seen[2].kind, Kind::Point);
  EXPECT_EQ(seen[2].shape.center, Vector2(3, 10));
  EXPECT_EQ(seen[3].kind, Kind::Collider);
  EXPECT_EQ(seen[3].shape, row.marker->WorldShape());
  EXPECT_EQ(seen[3].mask, ground) << "the filter's mask";
  EXPECT_EQ(seen[4].kind, Kind::Ray);
  EXPECT_EQ(seen[4].shape.center, Vector2(-1, 10));
  EXPECT_EQ(seen[4].rayEnd, Vector2(-1 + engine::Physics2D::kMaxRayDistance, 10)) << "the capped distance";
  EXPECT_EQ(seen[5].rayEnd, Vector2(-1, 10)) << "a ray with no direction ends where it starts";
}

}  // namespace
