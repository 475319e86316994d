// Finding components by type: the exact type, a base type, an interface a
// component implements, Component itself, with bases that do not sit at the
// start of the object, across objects whose components differ (answers are
// remembered per pair of types, never per object), through the hierarchy, and
// after a component has been destroyed.
#include "engine/core/Engine.h"
#include "engine/object/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Component;
using engine::GameObject;

class Part : public Component {};
class Gear : public Part {};
class Spring final : public Part {};
class Label : public Component {};

// An interface that is not a component.
class Inspectable {
 public:
  virtual ~Inspectable() = default;
  virtual std::string Describe() const = 0;
};

// Component after another base: its Component part is not at the object's start.
class Plate final : public Inspectable, public Part {
 public:
  std::string Describe() const override { return "plate"; }
};

class Bolt final : public Gear, public Inspectable {
 public:
  std::string Describe() const override { return "bolt"; }
};

TEST(ComponentLookup, ByExactBaseAndInterfaceType) {
  engine::World world;
  GameObject& object = world.CreateObject("Machine");
  Label& label = object.AddComponent<Label>();
  Plate& plate = object.AddComponent<Plate>();
  Gear& gear = object.AddComponent<Gear>();
  Bolt& bolt = object.AddComponent<Bolt>();
  Spring& spring = object.AddComponent<Spring>();

  // Asked twice: the second answer comes from what the first remembered.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    EXPECT_EQ(object.GetComponent<Label>(), &label);
    EXPECT_EQ(object.GetComponent<Component>(), &label) << "every component is one; the first";
    EXPECT_EQ(object.GetComponent<Part>(), static_cast<Part*>(&plate)) << "a base, with the pointer adjusted";
    EXPECT_EQ(object.GetComponent<Plate>(), &plate);
    EXPECT_EQ(object.GetComponent<Gear>(), &gear);
    EXPECT_EQ(object.GetComponent<Bolt>(), &bolt);
    EXPECT_EQ(object.GetComponent<Spring>(), &spring);
    EXPECT_EQ(object.GetComponent<Inspectable>(), static_cast<Inspectable*>(&plate));
    EXPECT_EQ(object.GetComponents<Part>(),
              (std::vector<Part*>{&plate, &gear, &bolt, &spring}));
    EXPECT_EQ(object.GetComponents<Gear>(), (std::vector<Gear*>{&gear, &bolt}));
    std::vector<std::string> described;
    for (Inspectable* inspectable : object.GetComponents<Inspectable>()) described.push_back(inspectable->Describe());
    EXPECT_EQ(described, (std::vector<std::string>{"plate", "bolt"}));
    EXPECT_EQ(object.GetComponents<Component>().size(), 5u);
  }
}

// What was learnt about one object's component types answers for another
// object's only as far as the types go.
TEST(ComponentLookup, AnswersDependOnTypesNotOnObjects) {
  engine::World world;
  GameObject& first = world.CreateObject("First");
  first.AddComponent<Label>();
  Gear& gear = first.AddComponent<Gear>();
  ASSERT_EQ(first.GetComponent<Part>(), &gear);
  ASSERT_EQ(first.GetComponent<Spring>(), nullptr);

  GameObject& second = world.CreateObject("Second");
  Label& label = second.AddComponent<Label>();
  EXPECT_EQ(second.GetComponent<Part>(), nullptr);
  EXPECT_EQ(second.GetComponent<Gear>(), nullptr);
  Spring& spring = second.AddComponent<Spring>();
  EXPECT_EQ(second.GetComponent<Part>(), &spring);
  EXPECT_EQ(second.GetComponent<Spring>(), &spring);
  EXPECT_EQ(second.GetComponent<Label>(), &label);
  EXPECT_EQ(first.GetComponent<Spring>(), nullptr);
}

TEST(ComponentLookup, ThroughTheHierarchyAndAfterDestroy) {
  engine::Engine engine;
  engine::World& world = engine.world();
  GameObject& root = world.CreateObject("Root");
  GameObject& arm = world.CreateObject("Arm", &root);
  GameObject& hand = world.CreateObject("Hand", &arm);
  root.AddComponent<Label>();
  Bolt& bolt = arm.AddComponent<Bolt>();
  Plate& plate = hand.AddComponent<Plate>();

  EXPECT_EQ(root.GetComponentInChildren<Part>(), &bolt);
  EXPECT_EQ(root.GetComponentsInChildren<Part>(), (std::vector<Part*>{&bolt, &plate}));
  EXPECT_EQ(hand.GetComponentInParent<Gear>(), &bolt);
  EXPECT_EQ(hand.GetComponentInParent<Label>(), root.GetComponent<Label>());
  EXPECT_EQ(root.GetComponentsInChildren<Inspectable>().size(), 2u);

  world.Destroy(&bolt);
  EXPECT_EQ(arm.GetComponent<Bolt>(), &bolt) << "marked, still there until the flush";
  engine.Step(0.016f);
  EXPECT_EQ(arm.GetComponent<Bolt>(), nullptr);
  EXPECT_EQ(hand.GetComponentInParent<Gear>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Part>(), static_cast<Part*>(&plate));
}

}  // namespace
