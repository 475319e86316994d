// Cost of the physics queries the drill makes every frame, against a level-like
// field of 150 ground blocks (6 columns × 25 rows of 1×1 boxes under one level
// object), of the sync after the whole level has moved, and of queries that each
// follow one moved block (the pattern of level generation: place, query, place).
#include "engine/core/Engine.h"
#include "engine/object/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace {

using engine::LayerMask;
using engine::Vector2;
using engine::Vector3;

constexpr int kColumns = 6;
constexpr int kRows = 25;
constexpr int kGroundLayer = 6;

struct Field {
  engine::Engine engine;
  engine::Physics2D& physics = engine.AddService<engine::Physics2D>(engine);
  engine::GameObject* level = nullptr;

  Field() {
    level = &engine.world().CreateObject("Level");
    for (int row = 0; row < kRows; ++row) {
      for (int column = 0; column < kColumns; ++column) {
        engine::GameObject& block = engine.world().CreateObject("Block", level);
        block.SetLayer(kGroundLayer);
        block.transform().SetLocalPosition({float(column) - 2.5f, -float(row), 0.0f});
        block.AddComponent<engine::BoxCollider2D>();
      }
    }
    physics.SyncTransforms();
  }
};

const LayerMask kGround = LayerMask::Of(kGroundLayer);

// The drill's hull box, somewhere in the middle of the field (overlaps four blocks).
void BM_PhysicsOverlapBox(benchmark::State& state) {
  Field field;
  std::array<engine::Collider2D*, 16> results{};
  for (auto _ : state) {
    benchmark::DoNotOptimize(field.physics.OverlapBox({0.0f, -12.5f}, {0.9f, 0.9f}, 0.0f, kGround, results));
  }
}
BENCHMARK(BM_PhysicsOverlapBox);

void BM_PhysicsOverlapCircle(benchmark::State& state) {
  Field field;
  std::array<engine::Collider2D*, 16> results{};
  for (auto _ : state) {
    benchmark::DoNotOptimize(field.physics.OverlapCircle({0.0f, -12.5f}, 0.6f, kGround, results));
  }
}
BENCHMARK(BM_PhysicsOverlapCircle);

// A sideways ground-check ray across the field's width.
void BM_PhysicsRaycast(benchmark::State& state) {
  Field field;
  for (auto _ : state) {
    benchmark::DoNotOptimize(field.physics.Raycast({-4.0f, -12.3f}, {1.0f, 0.0f}, 8.0f, kGround));
  }
}
BENCHMARK(BM_PhysicsRaycast);

// The level rises by a frame's worth and the drill queries once: the query pays
// for moving all 150 bodies. Each iteration is one frame (with the frame-end step).
void BM_PhysicsOverlapBoxAfterMovingAll(benchmark::State& state) {
  Field field;
  std::array<engine::Collider2D*, 16> results{};
  float y = 0.0f;
  for (auto _ : state) {
    y += 0.05f;
    if (y > 10.0f) y = 0.0f;
    field.level->transform().SetLocalPosition({0.0f, y, 0.0f});
    benchmark::DoNotOptimize(field.physics.OverlapBox({0.0f, -12.5f}, {0.9f, 0.9f}, 0.0f, kGround, results));
    field.engine.Step(1.0f / 60.0f);
  }
}
BENCHMARK(BM_PhysicsOverlapBoxAfterMovingAll);

// One block moves (a little back and forth, inside Box2D's fat bounds, so the
// tree is not touched and nothing waits for a frame step) before every query, as
// when the generator places an object between its free-space tests: the query
// syncs that block alone, however many there are.
void BM_PhysicsOverlapCircleAfterMovingOne(benchmark::State& state) {
  Field field;
  std::array<engine::Collider2D*, 16> results{};
  engine::Transform& block = field.level->GetChild(0).transform();
  const Vector3 home = block.LocalPosition();
  float dx = 0.0f;
  for (auto _ : state) {
    dx = dx == 0.0f ? 0.05f : 0.0f;
    block.SetLocalPosition({home.x + dx, home.y, home.z});
    benchmark::DoNotOptimize(field.physics.OverlapCircle({0.0f, -12.5f}, 0.6f, kGround, results));
  }
}
BENCHMARK(BM_PhysicsOverlapCircleAfterMovingOne);

// The same frame without the move, for the frame's own cost to subtract.
void BM_PhysicsOverlapBoxFrameWithoutMoves(benchmark::State& state) {
  Field field;
  std::array<engine::Collider2D*, 16> results{};
  for (auto _ : state) {
    benchmark::DoNotOptimize(field.physics.OverlapBox({0.0f, -12.5f}, {0.9f, 0.9f}, 0.0f, kGround, results));
    field.engine.Step(1.0f / 60.0f);
  }
}
BENCHMARK(BM_PhysicsOverlapBoxFrameWithoutMoves);

}  // namespace
