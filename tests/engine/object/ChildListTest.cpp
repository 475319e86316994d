// Child order survives children being taken out anywhere and added at the end
// (checked against a plain list through a long run of random changes), walks
// that take children out as they go, the activation order that follows child
// order, and the watchers told when a transform's world pose changes.
#include "engine/core/Engine.h"
#include "engine/object/World.h"
#include "engine/random/Random.h"
#include "support/Recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Transform;

std::vector<GameObject*> ChildrenByIndex(const GameObject& parent) {
  std::vector<GameObject*> children;
  for (std::size_t i = 0; i < parent.ChildCount(); ++i) children.push_back(&parent.GetChild(i));
  return children;
}

std::vector<GameObject*> ChildrenWalked(const GameObject& parent) {
  std::vector<GameObject*> children;
  for (Transform* child : parent.transform().Children()) children.push_back(&child->gameObject());
  return children;
}

std::vector<GameObject*> ChildrenWalkedBackwards(const GameObject& parent) {
  std::vector<GameObject*> children;
  const Transform::ChildList& list = parent.transform().Children();
  for (auto it = list.rbegin(); it != list.rend(); ++it) children.push_back(&(*it)->gameObject());
  std::reverse(children.begin(), children.end());
  return children;
}

// A pool holder lends its children out one at a time from anywhere in its list
// and gets them back at the end, as the level pools do; objects are also created
// under it and destroyed. Every way of reading the children agrees with a plain
// list after every change.
TEST(ChildList, KeepsChildOrderThroughRemovalsAnywhere) {
  engine::Engine engine;
  engine::World& world = engine.world();
  GameObject& holder = world.CreateObject("Holder");
  GameObject& section = world.CreateObject("Section");
  std::vector<GameObject*> model;
  std::vector<GameObject*> lent;
  for (int i = 0; i < 40; ++i) model.push_back(&world.CreateObject("Block " + std::to_string(i), &holder));
  engine::Random random(20240611);
  int created = 40;
  for (int step = 0; step < 2000; ++step) {
    const int action = random.Range(0, 10);
    if (action < 4 && !model.empty()) {  // lend one out
      const auto at = model.begin() + random.Range(0, static_cast<int>(model.size()));
      GameObject* child = *at;
      model.erase(at);
      child->transform().SetParent(&section.transform());
      lent.push_back(child);
    } else if (action < 8 && !lent.empty()) {  // one comes back
      const auto at = lent.begin() + random.Range(0, static_cast<int>(lent.size()));
      GameObject* child = *at;
      lent.erase(at);
      child->transform().SetParent(&holder.transform(), false);
      model.push_back(child);
    } else if (action == 8) {  // a new one
      model.push_back(&world.CreateObject("Block " + std::to_string(created++), &holder));
    } else if (!model.empty()) {  // one destroyed, freed at the frame's end
      const auto at = model.begin() + random.Range(0, static_cast<int>(model.size()));
      world.Destroy(*at);
      model.erase(at);
      engine.Step(0.016f);
    }
    ASSERT_EQ(holder.ChildCount(), model.size()) << "step " << step;
    if (step % 7 == 0) {  // sometimes walk first, so walks also meet gaps
      ASSERT_EQ(ChildrenWalked(holder), model) << "step " << step;
      ASSERT_EQ(ChildrenWalkedBackwards(holder), model) << "step " << step;
    }
    if (step % 3 == 0) {
      ASSERT_EQ(ChildrenByIndex(holder), model) << "step " << step;
      for (std::size_t i = 0; i < model.size(); ++i) ASSERT_EQ(model[i]->transform().SiblingIndex(), i);
    }
  }
  EXPECT_EQ(ChildrenWalked(holder), model);
  EXPECT_EQ(ChildrenByIndex(section).size(), lent.size());
}

TEST(ChildList, AWalkSkipsChildrenTakenOutDuringIt) {
  engine::World world;
  GameObject& parent = world.CreateObject("Parent");
  std::vector<GameObject*> children;
  for (int i = 0; i < 6; ++i) children.push_back(&world.CreateObject("Child " + std::to_string(i), &parent));
  std::vector<std::string> visited;
  for (Transform* child : parent.transform().Children()) {
    visited.push_back(child->gameObject().Name());
    if (&child->gameObject() == children[1]) {
      children[1]->transform().SetParent(nullptr);  // the one being visited
      children[4]->transform().SetParent(nullptr);  // one still ahead
    }
  }
  EXPECT_EQ(visited, (std::vector<std::string>{"Child 0", "Child 1", "Child 2", "Child 3", "Child 5"}));
  EXPECT_EQ(ChildrenByIndex(parent),
            (std::vector<GameObject*>{children[0], children[2], children[3], children[5]}));
}

// Activation runs hooks in hierarchy order: parents first, children in child
// order, also after children were taken out of the middle and put back at the end.
TEST(ChildList, ActivationFollowsChildOrderAfterRemovals) {
  testing_support::Journal journal;
  engine::World world;
  GameObject& parent = world.CreateObject("Parent");
  std::vector<GameObject*> children;
  for (int i = 0; i < 5; ++i) {
    children.push_back(&world.CreateObject("C" + std::to_string(i), &parent));
    testing_support::AddRecorder(*children.back(), journal, "C" + std::to_string(i));
  }
  testing_support::AddRecorder(world.CreateObject("C1 child", children[1]), journal, "C1 child");
  GameObject& elsewhere = world.CreateObject("Elsewhere");
  children[1]->transform().SetParent(&elsewhere.transform());
  children[3]->transform().SetParent(&elsewhere.transform());
  children[1]->transform().SetParent(&parent.transform());  // back, now last
  parent.SetActive(false);
  testing_support::Take(journal);
  parent.SetActive(true);
  EXPECT_EQ(testing_support::Take(journal),
            (testing_support::Journal{"C0:OnEnable", "C2:OnEnable", "C4:OnEnable", "C1:OnEnable",
                                      "C1 child:OnEnable"}));
}

class CountingWatcher final : public engine::TransformWatcher {
 public:
  int told = 0;

 private:
  void OnTransformChanged() override { ++told; }
};

TEST(TransformWatcher, ToldOfTheFirstChangeAfterEachRead) {
  engine::World world;
  GameObject& level = world.CreateObject("Level");
  GameObject& block = world.CreateObject("Block", &level);
  GameObject& other = world.CreateObject("Other");
  CountingWatcher watcher;
  watcher.Watch(block.transform());
  block.transform().Position();  // up to date now

  block.transform().SetLocalPosition({1, 0, 0});
  EXPECT_EQ(watcher.told, 1);
  block.transform().SetLocalPosition({2, 0, 0});
  level.transform().SetLocalRotation(45);
  EXPECT_EQ(watcher.told, 1) << "nothing new until the pose is read";
  EXPECT_NEAR(block.transform().Position().x, 1.41421f, 1e-4f);
  level.transform().SetLocalPosition({0, 3, 0});
  EXPECT_EQ(watcher.told, 2) << "a parent's change after the read";
  block.transform().Rotation();
  block.transform().SetParent(&other.transform());
  EXPECT_EQ(watcher.told, 3) << "a new parent";
  other.transform().LossyScale();
  block.transform().LossyScale();
  other.transform().SetLocalScale({2, 2, 1});
  EXPECT_EQ(watcher.told, 4);
  EXPECT_EQ(watcher.Watched(), &block.transform());
}

TEST(TransformWatcher, SeveralWatchersAndEveryWayOfLeaving) {
  engine::Engine engine;
  engine::World& world = engine.world();
  GameObject& block = world.CreateObject("Block");
  CountingWatcher first;
  CountingWatcher second;
  CountingWatcher third;
  auto passing = std::make_unique<CountingWatcher>();
  for (CountingWatcher* watcher : {&first, &second, &third, passing.get()}) watcher->Watch(block.transform());
  const auto move = [&](float x) {
    block.transform().Position();
    block.transform().SetLocalPosition({x, 0, 0});
  };
  move(1);
  EXPECT_EQ(first.told + second.told + third.told + passing->told, 4) << "all told";

  second.Unwatch();
  passing.reset();  // destroyed while watching
  move(2);
  EXPECT_EQ(first.told, 2);
  EXPECT_EQ(second.told, 1) << "no longer watching";
  EXPECT_EQ(third.told, 2);

  GameObject& other = world.CreateObject("Other");
  third.Watch(other.transform());  // moves to another transform
  move(3);
  EXPECT_EQ(third.told, 2);
  other.transform().Position();
  other.transform().SetLocalPosition({5, 0, 0});
  EXPECT_EQ(third.told, 3);

  world.Destroy(&block);
  engine.Step(0.016f);
  EXPECT_EQ(first.Watched(), nullptr) << "the transform went: unhooked, nothing left dangling";
  EXPECT_EQ(third.Watched(), &other.transform());
}

}  // namespace
