// Ray casts: the closest hit and its data, masks, rays from inside a collider, rays
// exactly along a block's top and bottom edges (the drill's ground check), ties.
#include "PhysicsTestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace physics_test;
using engine::LayerMask;
using engine::RaycastHit2D;

// Two ground blocks with a small mineral between them and a mine above.
struct Row : PhysicsWorld {
  Row() {
    Box("Block A", {5, 0}, {1, 1}, kGround);
    Box("Block B", {8, 0}, {1, 1}, kGround);
    Box("Mineral", {6.5f, 0}, {0.2f, 0.2f}, kMineral);
    Circle("Mine", {5, 5}, 1.0f, kTrap);
  }
};

struct RayCase {
  std::string label;
  Vector2 origin;
  Vector2 direction;
  float distance;
  LayerMask mask;
  std::string expected;  // object name, empty for no hit
  Vector2 point{};
  Vector2 normal{};
  float hitDistance = 0.0f;
};

TEST(Raycast, ClosestHitAndItsData) {
  const LayerMask all = LayerMask::Everything();
  const std::vector<RayCase> cases = {
      {"to the right", {0, 0}, {1, 0}, 10, all, "Block A", {4.5f, 0}, {-1, 0}, 4.5f},
      {"direction need not be unit length", {0, 0}, {7, 0}, 10, all, "Block A", {4.5f, 0}, {-1, 0}, 4.5f},
      {"to the left", {10, 0}, {-1, 0}, 10, all, "Block B", {8.5f, 0}, {1, 0}, 1.5f},
      {"masked to minerals", {0, 0}, {1, 0}, 10, LayerMask::Of(kMineral), "Mineral", {6.4f, 0}, {-1, 0}, 6.4f},
      {"upwards into a block's bottom", {5, -3}, {0, 1}, 10, all, "Block A", {5, -0.5f}, {0, -1}, 2.5f},
      {"into a circle", {5, 1}, {0, 2}, 10, LayerMask::Of(kTrap), "Mine", {5, 4}, {0, -1}, 3.0f},
      {"a ray that stops short", {0, 0}, {1, 0}, 4.4f, all, ""},
      {"no layers", {0, 0}, {1, 0}, 10, LayerMask::None(), ""},
      {"zero direction", {0, 0}, {0, 0}, 10, all, ""},
      {"zero distance", {4.4f, 0}, {1, 0}, 0, all, ""},
      {"negative distance", {4.4f, 0}, {1, 0}, -1, all, ""},
      {"infinite distance is cut to the longest ray", {-5000, 0}, {1, 0}, std::numeric_limits<float>::infinity(), all,
       "Block A", {4.5f, 0}, {-1, 0}, 5004.5f},
  };
  Row row;
  for (const RayCase& c : cases) {
    SCOPED_TRACE(c.label);
    const RaycastHit2D hit = row.physics.Raycast(c.origin, c.direction, c.distance, c.mask);
    if (c.expected.empty()) {
      EXPECT_FALSE(hit);
      EXPECT_EQ(hit.collider, nullptr);
      continue;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().Name(), c.expected);
    EXPECT_NEAR(hit.point.x, c.point.x, 1e-3f);
    EXPECT_NEAR(hit.point.y, c.point.y, 1e-3f);
    EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-5f);
    EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-5f);
    EXPECT_NEAR(hit.distance, c.hitDistance, 1e-3f);
    const float castLength = std::isinf(c.distance) ? engine::Physics2D::kMaxRayDistance : c.distance;
    EXPECT_NEAR(hit.fraction, c.hitDistance / castLength, 1e-5f) << "fraction of the cast's distance";
  }
}

// Box2D ignores shapes that contain the ray's start. The drill's ground check casts
// from inside its own hull and must never see the hull; a ray starting inside a
// block finds the next one.
TEST(Raycast, StartingInsideAColliderDoesNotReportIt) {
  Row row;
  const RaycastHit2D fromInside = row.physics.Raycast({5, 0}, {1, 0}, 10, LayerMask::Of(kGround));
  ASSERT_TRUE(fromInside);
  EXPECT_EQ(fromInside.collider->gameObject().Name(), "Block B");
  EXPECT_FLOAT_EQ(fromInside.distance, 2.5f);

  const RaycastHit2D insideCircle = row.physics.Raycast({5, 5}, {0, -1}, 3, LayerMask::Of(kTrap));
  EXPECT_FALSE(insideCircle) << "the same for circles";

  const RaycastHit2D fromTheOutline = row.physics.Raycast({4.5f, 0}, {1, 0}, 1, LayerMask::Of(kGround));
  EXPECT_FALSE(fromTheOutline) << "a ray starting on the outline does not report it either";

  // The ground check: rays from the hull's top and bottom corners, sideways.
  PhysicsWorld w;
  w.Box("Hull", {0, 0}, {1, 1}, kDrill);
  engine::BoxCollider2D& wall = w.Box("Wall", {3, 0}, {1, 1}, kGround);
  for (Vector2 corner : {Vector2{0.5f, 0.5f}, Vector2{0.5f, -0.5f}}) {
    const RaycastHit2D hit = w.physics.Raycast(corner, {1, 0}, 5, LayerMask::Everything());
    EXPECT_EQ(hit.collider, &wall) << "the hull is skipped, the level wall is hit";
  }
}

// The drill's ground check casts sideways from the hull's top and bottom corners
// against ground blocks; a block whose edge is exactly level with the ray must be
// decided the same way every time. Box2D counts the edge as inside: a ray along a
// box's top edge or bottom edge hits the box at its near side. The comparison is
// made in the block's frame (ray y minus block centre y against half the height),
// so the nearest ray outside the edge in that frame misses.
TEST(Raycast, RaysAlongTopAndBottomEdgesHit) {
  const std::vector<float> blockCentres = {0.0f, 3.0f, 0.1f, -7.3f, 12.35f, 2.5f, -0.25f};
  for (float centreY : blockCentres) {
    for (float side : {+1.0f, -1.0f}) {
      SCOPED_TRACE("block at y " + std::to_string(centreY) + (side > 0 ? ", top edge" : ", bottom edge"));
      PhysicsWorld w;
      engine::BoxCollider2D& block = w.Box("Block", {5, centreY}, {1, 1}, kGround);
      const float edgeY = centreY + side * 0.5f;
      ASSERT_EQ(edgeY - centreY, side * 0.5f) << "the edge is exactly level in the block's frame";

      const RaycastHit2D right = w.physics.Raycast({0, edgeY}, {1, 0}, 10, LayerMask::Of(kGround));
      ASSERT_EQ(right.collider, &block);
      EXPECT_FLOAT_EQ(right.point.x, 4.5f);
      EXPECT_FLOAT_EQ(right.normal.x, -1.0f);
      EXPECT_FLOAT_EQ(right.normal.y, 0.0f);
      const RaycastHit2D left = w.physics.Raycast({10, edgeY}, {-1, 0}, 10, LayerMask::Of(kGround));
      ASSERT_EQ(left.collider, &block);
      EXPECT_FLOAT_EQ(left.point.x, 5.5f);
      EXPECT_FLOAT_EQ(left.normal.x, 1.0f);

      // The nearest ray whose offset from the centre is outside half the height
      // (near y = 0 several world floats share the same offset).
      float beyond = edgeY;
      while (beyond - centreY == side * 0.5f) beyond = std::nextafter(beyond, side > 0 ? 1e9f : -1e9f);
      EXPECT_FALSE(w.physics.Raycast({0, beyond}, {1, 0}, 10, LayerMask::Of(kGround)))
          << "one step outside the edge, in the block's frame, misses";
    }
  }
}

// Where the edge is computed in float as centre + half height and that sum rounds,
// "level" in the world is not level in the block's frame. Pinned so the ground
// check's authors know: at y 15.755 the rounded edge lies one ulp outside.
TEST(Raycast, ARoundedEdgeCanFallJustOutside) {
  PhysicsWorld w;
  const float centreY = 15.755f;
  w.Box("Block", {5, centreY}, {1, 1}, kGround);
  const float edgeY = centreY + 0.5f;
  ASSERT_GT(edgeY - centreY, 0.5f) << "precondition: the sum rounded upwards";
  EXPECT_FALSE(w.physics.Raycast({0, edgeY}, {1, 0}, 10, LayerMask::Everything()));
}

// A ray along the edge two stacked blocks share hits both at the same distance; the
// earlier registered one is reported, whatever Box2D's tree order.
TEST(Raycast, EqualHitsGoToTheEarliestRegistered) {
  PhysicsWorld w;
  engine::BoxCollider2D& upper = w.Box("Upper", {5, 1}, {1, 1}, kGround);
  engine::BoxCollider2D& lower = w.Box("Lower", {5, 0}, {1, 1}, kGround);
  EXPECT_EQ(w.physics.Raycast({0, 0.5f}, {1, 0}, 10, LayerMask::Everything()).collider, &upper);
  upper.SetEnabled(false);
  upper.SetEnabled(true);  // registered again, now after Lower
  EXPECT_EQ(w.physics.Raycast({0, 0.5f}, {1, 0}, 10, LayerMask::Everything()).collider, &lower);
}

TEST(Raycast, MovedBlockIsHitWhereItIsNow) {
  PhysicsWorld w;
  engine::GameObject& level = w.Object("Level", {0, 0});
  w.Box("Block", {5, 0}, {1, 1}, kGround, &level);
  ASSERT_TRUE(w.physics.Raycast({0, 0}, {1, 0}, 10, LayerMask::Everything()));
  level.transform().SetLocalPosition({0, 2, 0});  // the level rises past the drill
  EXPECT_FALSE(w.physics.Raycast({0, 0}, {1, 0}, 10, LayerMask::Everything()));
  EXPECT_TRUE(w.physics.Raycast({0, 2.5f}, {1, 0}, 10, LayerMask::Everything())) << "now level with its top edge";
}

}  // namespace
