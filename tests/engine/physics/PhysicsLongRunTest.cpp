// A long run of moves keeps the heap flat. Every b2Body::SetTransform appends to
// Box2D's moved-proxy buffer, which only b2World::Step empties; the service steps
// its world with a zero time step at each frame end. The first test pins the Box2D
// behaviour this relies on, the second shows the service's heap staying flat over
// 100,000 moves.
//
// The heap is read with glibc's mallinfo2 (small blocks plus mmapped ones). Under a
// sanitizer the allocator is not glibc's; the tests check that a 1 MB block shows
// up and skip when it does not.
#include "PhysicsTestWorld.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <vector>

namespace {

using namespace physics_test;
using engine::LayerMask;

constexpr int kBodies = 100;
constexpr int kRounds = 1000;  // kBodies × kRounds = 100,000 moves

std::size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

bool HeapIsMeasurable() {
  const std::size_t before = HeapInUse();
  void* volatile block = std::malloc(1 << 20);
  const std::size_t during = HeapInUse();
  std::free(block);
  return during >= before + (1 << 20);
}

// Growth of the heap over kRounds rounds of moving every body far enough to leave
// its fat bounds, with or without a zero step after each round.
std::ptrdiff_t RawWorldGrowth(bool stepEachRound) {
  b2World world(b2Vec2(0.0f, 0.0f));
  std::vector<b2Body*> bodies;
  for (int i = 0; i < kBodies; ++i) {
    b2BodyDef def;
    def.position.Set(2.0f * float(i), 0.0f);
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.isSensor = true;
    body->CreateFixture(&fixture);
    bodies.push_back(body);
  }
  world.Step(0.0f, 1, 1);
  const std::size_t before = HeapInUse();
  for (int round = 0; round < kRounds; ++round) {
    for (int i = 0; i < kBodies; ++i) bodies[i]->SetTransform(b2Vec2(2.0f * float(i), float(round % 2) * 50.0f), 0.0f);
    if (stepEachRound) world.Step(0.0f, 1, 1);
  }
  const std::ptrdiff_t growth = static_cast<std::ptrdiff_t>(HeapInUse()) - static_cast<std::ptrdiff_t>(before);
  EXPECT_EQ(world.GetContactCount(), 0) << "static sensors never make contacts";
  return growth;
}

TEST(PhysicsLongRun, Box2DMoveBufferGrowsUntilAStep) {
  if (!HeapIsMeasurable()) GTEST_SKIP() << "mallinfo2 does not see this allocator";
  EXPECT_GT(RawWorldGrowth(false), 256 * 1024) << "100,000 moves without a step: about 4 bytes each, kept";
  EXPECT_LT(RawWorldGrowth(true), 16 * 1024) << "a zero step empties the buffer";
}

TEST(PhysicsLongRun, HeapStaysFlatOverManyFramesOfMoves) {
  if (!HeapIsMeasurable()) GTEST_SKIP() << "mallinfo2 does not see this allocator";
  PhysicsWorld w;
  std::vector<engine::BoxCollider2D*> blocks;
  for (int i = 0; i < kBodies; ++i) blocks.push_back(&w.Box("Block", {2.0f * float(i), 0.0f}, {1, 1}, kGround));

  auto frame = [&](int round) {
    const float y = float(round % 2) * 50.0f;
    for (int i = 0; i < kBodies; ++i) blocks[i]->transform().SetLocalPosition({2.0f * float(i), y, 0.0f});
    // The query syncs the moves (kBodies SetTransforms) and must see them.
    ASSERT_EQ(w.physics.OverlapPointAll({2.0f * float(round % kBodies), y}, LayerMask::Everything()).size(), 1u);
    w.engine.Step(1.0f / 60.0f);
  };
  for (int round = 0; round < 20; ++round) frame(round);  // warm up the scratch lists
  const std::size_t before = HeapInUse();
  for (int round = 0; round < kRounds; ++round) frame(round);
  const std::ptrdiff_t growth = static_cast<std::ptrdiff_t>(HeapInUse()) - static_cast<std::ptrdiff_t>(before);
  EXPECT_LT(growth, 64 * 1024) << "without the frame-end step this grows by about 400 KB";
}

}  // namespace
