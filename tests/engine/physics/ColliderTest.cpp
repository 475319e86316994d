// Collider geometry (bounds and point tests with offset, rotation and scale, and
// Box2D placing the same shape), registration and the missing service.
#include "PhysicsTestWorld.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace physics_test;
using engine::Bounds2D;
using engine::Collider2D;
using engine::LayerMask;

// One row of the geometry table: the placement of an object and its parent, and the world-space
// bounds that must come out. The defaults give a unit box at the origin, so a row names only what
// it changes. Build reads size only for a box and radius only when circle is true.
struct ShapeCase {
  std::string label;
  bool circle = false;
  Vector2 size{1.0f, 1.0f};  // box
  float radius = 0.5f;       // circle
  Vector2 offset{};
  Vector3 position{};
  float rotation = 0.0f;
  Vector3 scale{1.0f, 1.0f, 1.0f};
  Vector3 parentScale{1.0f, 1.0f, 1.0f};
  float parentRotation = 0.0f;
  // Worked out by hand in world space. The bounds stay axis-aligned, so for a turned box they
  // enclose it rather than trace its outline.
  Bounds2D expected;
};

// A unit box turned 45 degrees reaches half its diagonal along each axis: sqrt(0.5 * 0.5 + 0.5 *
// 0.5) = sqrt(0.5), about 0.707.
const float kHalfDiagonal = std::sqrt(0.5f);

// Two rows traced. An offset of (1, 0) turned 90 degrees becomes (0, 1) and the 2x1 box stands 1
// wide and 2 high, giving (-0.5, 0) to (0.5, 2). Under a parent scaled by 2, position 1 lands at x
// = 2, offset 0.5 adds 1 and the unit box grows to 2x2, so its centre is (3, 0) and its bounds run
// from (2, -1) to (4, 1).
const std::vector<ShapeCase> kShapes = {
    {.label = "box 2x1", .size = {2, 1}, .position = {3, 4}, .expected = {{2, 3.5f}, {4, 4.5f}}},
    {.label = "box offset turns with the object",
     .size = {2, 1}, .offset = {1, 0}, .rotation = 90, .expected = {{-0.5f, 0}, {0.5f, 2}}},
    {.label = "effect zone: 1x1 scaled to 4x2", .position = {6, 0}, .scale = {4, 2, 1}, .expected = {{4, -1}, {8, 1}}},
    {.label = "mirrored box keeps its size", .size = {2, 1}, .scale = {-1, 1, 1}, .expected = {{-1, -0.5f}, {1, 0.5f}}},
    {.label = "box turned 45", .rotation = 45, .expected = {{-kHalfDiagonal, -kHalfDiagonal}, {kHalfDiagonal, kHalfDiagonal}}},
    {.label = "offset and size scaled by the parent",
     .offset = {0.5f, 0}, .position = {1, 0}, .parentScale = {2, 2, 1}, .expected = {{2, -1}, {4, 1}}},
    {.label = "turned by the parent", .size = {2, 1}, .position = {1, 0}, .parentRotation = 90,
     .expected = {{-0.5f, 0}, {0.5f, 2}}},
    {.label = "circle scaled by its wider axis", .circle = true, .scale = {1, 3, 1}, .expected = {{-1.5f, -1.5f}, {1.5f, 1.5f}}},
    {.label = "circle offset turns with the object",
     .circle = true, .offset = {0, 1}, .rotation = 90, .expected = {{-1.5f, -0.5f}, {-0.5f, 0.5f}}},
    {.label = "circle under negative scale", .circle = true, .radius = 1, .position = {2, 2}, .scale = {-2, -2, 1},
     .expected = {{0, 0}, {4, 4}}},
};

// Puts the row's hierarchy into w and returns its collider, which w owns: the reference must not
// outlive that world. The parent stays at the origin, so only its scale and rotation reach the
// shape.
Collider2D& Build(PhysicsWorld& w, const ShapeCase& c) {
  engine::GameObject& parent = w.Object("Parent", {});
  parent.transform().SetLocalScale(c.parentScale);
  parent.transform().SetLocalRotation(c.parentRotation);
  // The position counts in the parent's space: the rows with a parent scale or rotation expect it
  // to be scaled and turned along with the shape.
  engine::GameObject& object = w.Object("Shape", c.position.XY(), kDefault, &parent);
  object.transform().SetLocalRotation(c.rotation);
  object.transform().SetLocalScale(c.scale);
  Collider2D* collider = nullptr;
  if (c.circle) {
    collider = &object.AddComponent<engine::CircleCollider2D>(c.radius);
  } else {
    collider = &object.AddComponent<engine::BoxCollider2D>(c.size);
  }
  collider->SetOffset(c.offset);
  return *collider;
}

// The tolerance absorbs float rounding from the rotations and the square root; exact comparison
// would fail on turned shapes.
void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
}

TEST(Collider2D, BoundsFollowOffsetRotationAndScale) {
  for (const ShapeCase& c : kShapes) {
    SCOPED_TRACE(c.label);
    PhysicsWorld w;
    const Bounds2D bounds = Build(w, c).Bounds();
    ExpectNear(bounds.min, c.expected.min, "min");
    ExpectNear(bounds.max, c.expected.max, "max");
    ExpectNear(bounds.center(), c.expected.center(), "center");
    ExpectNear(bounds.size(), c.expected.size(), "size");
  }
}

// The shape Box2D is given must be the one the collider describes: sample a grid
// over the bounds and around them (off the outlines) and compare the collider's own
// point test with the physics query.
TEST(Collider2D, PhysicsPlacesTheSameShape) {
  for (const ShapeCase& c : kShapes) {
    SCOPED_TRACE(c.label);
    PhysicsWorld w;
    Collider2D& collider = Build(w, c);
    int inside = 0;
    // The margin of 0.5 adds points that both tests must reject. The small shifts keep samples off
    // the edges, where rounding could make the two tests disagree: for the box whose left edge is
    // x = 2, the nearest columns are about 1.913 and 2.013.
    for (float x = c.expected.min.x - 0.5f; x <= c.expected.max.x + 0.5f; x += 0.1f) {
      for (float y = c.expected.min.y - 0.5f; y <= c.expected.max.y + 0.5f; y += 0.1f) {
        const Vector2 p{x + 0.013f, y + 0.017f};
        const bool own = collider.OverlapPoint(p);
        // No frame is stepped after Build, so the query itself has to see the final transform and
        // the offset set after the collider was added.
        const bool found = !w.physics.OverlapPointAll(p, LayerMask::Everything()).empty();
        ASSERT_EQ(own, found) << "at (" << p.x << ", " << p.y << ")";
        inside += own ? 1 : 0;
        // This holds in one direction only: a circle or a turned box leaves the corners of its
        // bounds empty, so a point in the bounds may still miss the shape.
        if (own) {
          ASSERT_TRUE(collider.Bounds().Contains(p));
        }
      }
    }
    // Without this, two tests that both answered false everywhere would agree at each sample and
    // pass.
    EXPECT_GT(inside, 0);
  }
}

TEST(Collider2D, SettersBumpTheVersionOnlyOnChange) {
  PhysicsWorld w;
  engine::BoxCollider2D& box = w.Box("Box", {});
  engine::CircleCollider2D& circle = w.Circle("Circle", {}, 0.5f);
  const auto boxVersion = box.Version();
  box.SetSize({1, 1});
  box.SetOffset({});
  circle.SetRadius(0.5f);
  EXPECT_EQ(box.Version(), boxVersion) << "same values: nothing to re-mirror";
  // Each setter call that changes a value counts once, so a new size and a new offset add 2 to the
  // version.
  box.SetSize({2, 1});
  box.SetOffset({0, 1});
  EXPECT_EQ(box.Version(), boxVersion + 2);
  const auto circleVersion = circle.Version();
  circle.SetRadius(1.0f);
  EXPECT_EQ(circle.Version(), circleVersion + 1);
}

TEST(Collider2D, RegisteredOnlyWhileEnabledOnAnActiveObject) {
  PhysicsWorld w;
  engine::GameObject& level = w.Object("Level", {});
  // The block hangs under Level, so switching Level off and on must reach its registration
  // although the block itself is never touched.
  engine::BoxCollider2D& block = w.Box("Block", {}, {1, 1}, kGround, &level);
  engine::GameObject& inactive = w.Object("Hidden", {});
  inactive.SetActive(false);
  engine::BoxCollider2D& hidden = inactive.AddComponent<engine::BoxCollider2D>();
  EXPECT_TRUE(block.IsRegistered());
  EXPECT_FALSE(hidden.IsRegistered()) << "added to an inactive object: no OnEnable yet";
  EXPECT_EQ(w.physics.ColliderCount(), 1u);

  level.SetActive(false);
  EXPECT_FALSE(block.IsRegistered()) << "a parent's deactivation unregisters";
  inactive.SetActive(true);
  EXPECT_TRUE(hidden.IsRegistered());
  hidden.SetEnabled(false);
  EXPECT_FALSE(hidden.IsRegistered());
  EXPECT_EQ(w.physics.ColliderCount(), 0u);

  // Both colliders are unregistered here and register anew, the block first. Swapping these two
  // lines would turn the order check below around.
  level.SetActive(true);
  hidden.SetEnabled(true);
  EXPECT_EQ(w.physics.ColliderCount(), 2u);
  EXPECT_LT(block.RegistrationOrder(), hidden.RegistrationOrder()) << "order of the latest registration";
}

TEST(Collider2D, DestroyedColliderUnregistersAtTheFlush) {
  PhysicsWorld w;
  engine::BoxCollider2D& block = w.Box("Block", {});
  w.world().Destroy(&block.gameObject());
  EXPECT_EQ(w.physics.OverlapPointAll({0, 0}, LayerMask::Everything()).size(), 1u)
      << "marked objects stay findable until the end of the frame";
  // The step ends the frame and frees the object. The block reference dangles from here on, so the
  // checks after it ask only the service.
  w.engine.Step(0.016f);
  EXPECT_EQ(w.physics.ColliderCount(), 0u);
  EXPECT_TRUE(w.physics.OverlapPointAll({0, 0}, LayerMask::Everything()).empty());
}

TEST(Collider2D, WithoutTheServiceItLogsOnceAndStaysUnseen) {
  // The capture has to exist before the component is added, because that is when the error is
  // first due.
  engine::LogCapture log;
  // A plain engine instead of PhysicsWorld, so the collider finds no Physics2D service to register
  // with.
  engine::Engine bare;
  engine::GameObject& object = bare.world().CreateObject("Lonely Block");
  engine::BoxCollider2D& box = object.AddComponent<engine::BoxCollider2D>();
  EXPECT_FALSE(box.IsRegistered());
  object.SetActive(false);
  object.SetActive(true);  // OnDisable with no service, then OnEnable again
  bare.Step(0.016f);
  ASSERT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Lonely Block"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Physics2D"));
}

// The engine frees the world before its services: every collider unregisters
// from a living service, whatever state it was left in (checked under ASan).
TEST(Collider2D, EngineTeardownWithRegisteredColliders) {
  // Held by pointer so that the test can choose the moment of teardown with reset().
  auto w = std::make_unique<PhysicsWorld>();
  engine::GameObject& level = w->Object("Level", {});
  for (int i = 0; i < 20; ++i) w->Box("Block " + std::to_string(i), {float(i), 0}, {1, 1}, kGround, &level);
  // Deactivated, so teardown also meets a collider that is already unregistered, next to the
  // twenty that still are registered.
  w->Circle("Mine", {0, 3}, 0.5f, kTrap).gameObject().SetActive(false);
  level.transform().SetLocalPosition({0, 5, 0});  // unsynced move left behind
  w->engine.Step(0.016f);
  // No step follows, so the blocks go into teardown marked but still registered; a step here would
  // free them first and leave nothing to test.
  w->world().Destroy(&level);  // marked, not yet flushed
  EXPECT_NO_FATAL_FAILURE(w.reset());
}

}  // namespace
