// Transforms compose through the hierarchy; re-parenting keeps the world pose;
// lookups walk the hierarchy in child order.
#include "engine/core/Engine.h"
#include "engine/object/World.h"
#include "support/Recorder.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;

// Compares each axis within 1e-4, since rotated positions go through sine and cosine and seldom
// come out exact.
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(Transform, WorldValuesComposeAndReparentingKeepsThem) {
  engine::World world;
  engine::GameObject& parent = world.CreateObject("Parent");
  parent.transform().SetPosition({10, 5, 0});
  parent.transform().SetRotation(90);
  parent.transform().SetLocalScale({2, 2, 1});
  engine::GameObject& child = world.CreateObject("Child", &parent);
  child.transform().SetLocalPosition({1, 0, 0});
  // Scaled by 2, rotated a quarter turn: one unit along x becomes two along y.
  ExpectNear(child.transform().Position(), {10, 7, 0});
  EXPECT_NEAR(child.transform().Rotation(), 90.0f, 1e-4f);

  engine::GameObject& holder = world.CreateObject("Holder");
  holder.transform().SetPosition({-3, 1, 0});
  // Without a second argument SetParent keeps the world pose and works out new local values. The
  // holder is neither rotated nor scaled, so the local position is a plain difference: (10, 7) -
  // (-3, 1) = (13, 6).
  child.transform().SetParent(&holder.transform());
  ExpectNear(child.transform().Position(), {10, 7, 0});
  ExpectNear(child.transform().LocalPosition(), {13, 6, 0});
  EXPECT_NEAR(child.transform().Rotation(), 90.0f, 1e-4f);
  // The old parent's scale of 2 has moved into the child's own local scale, as the new parent has
  // a scale of 1.
  ExpectNear(child.transform().LossyScale(), {2, 2, 1});
  EXPECT_EQ(parent.ChildCount(), 0u);
  EXPECT_EQ(&holder.GetChild(0), &child);

  // Moving the parent moves the child; Translate in self space follows rotation.
  holder.transform().SetPosition({0, 0, 0});
  // The local position (13, 6) is kept when the holder moves to the origin, so it is now the world
  // position too.
  ExpectNear(child.transform().Position(), {13, 6, 0});
  // At 90 degrees the child's own y axis points along world -x, so x goes from 13 to 12. The scale
  // of 2 does not stretch the step.
  child.transform().Translate({0, 1, 0});
  ExpectNear(child.transform().Position(), {12, 6, 0});
}

TEST(Transform, RefusesToBecomeItsOwnAncestor) {
  engine::World world;
  engine::GameObject& a = world.CreateObject("A");
  engine::GameObject& b = world.CreateObject("B", &a);
  // Created before the refused call, so that the error it logs is captured.
  engine::LogCapture log;
  a.transform().SetParent(&b.transform());
  // A refused SetParent leaves both links as they were: A is still a root and B is still its
  // child.
  EXPECT_EQ(a.Parent(), nullptr);
  EXPECT_EQ(b.Parent(), &a);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "own ancestor"));
}

TEST(Lookup, TagsComponentsAndChildOrder) {
  engine::World world;
  engine::GameObject& root = world.CreateObject("Root");
  engine::GameObject& first = world.CreateObject("First", &root);
  engine::GameObject& second = world.CreateObject("Second", &root);
  engine::GameObject& deep = world.CreateObject("Deep", &first);
  auto& r0 = root.AddComponent<testing_support::Recorder>();
  auto& r1 = deep.AddComponent<testing_support::Recorder>();
  auto& r2 = second.AddComponent<testing_support::Recorder>();
  // The walk goes depth first: Deep, under First, comes before Second although its object was
  // created later.
  EXPECT_EQ(root.GetComponentsInChildren<testing_support::Recorder>(),
            (std::vector<testing_support::Recorder*>{&r0, &r1, &r2}));
  EXPECT_EQ(first.GetComponentInChildren<testing_support::Recorder>(), &r1);
  // The search starts at the object itself, so Deep's own recorder is found before the root's.
  EXPECT_EQ(deep.GetComponentInParent<engine::Component>(), &r1);

  // Deep is inactive through its parent from here on, and the lookup leaves it out unless true is
  // passed.
  first.SetActive(false);
  EXPECT_EQ(root.GetComponentsInChildren<testing_support::Recorder>(),
            (std::vector<testing_support::Recorder*>{&r0, &r2}));
  EXPECT_EQ(root.GetComponentsInChildren<testing_support::Recorder>(true).size(), 3u);

  deep.SetTag("DrillHolder");
  second.SetTag("DrillHolder");
  EXPECT_EQ(world.FindWithTag("DrillHolder"), &second) << "inactive objects are not found";
  first.SetActive(true);
  // Tag lookup goes by creation order and not by the hierarchy: Second was created before Deep,
  // though a walk from the root meets Deep first.
  EXPECT_EQ(world.FindWithTag("DrillHolder"), &second) << "first in creation order";
  EXPECT_EQ(world.FindAllWithTag("DrillHolder").size(), 2u);
  EXPECT_EQ(root.FindChild("Second"), &second);
  EXPECT_EQ(&root.GetChild(1), &second);
}

}  // namespace
