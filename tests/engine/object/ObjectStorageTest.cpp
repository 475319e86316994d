// Freed objects, components and routine frames leave their memory for the next
// ones. Reuse must never revive an identity, never hand a stale routine id
// power over a new routine, and never keep more than its bound.
#include "engine/core/Engine.h"
#include "engine/object/ObjectStorage.h"
#include "engine/object/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr float kDt = 0.1f;

struct Probe : engine::Component {
  std::vector<std::string> log;
  int value = 0;
};

TEST(ObjectStorage, AFreedObjectsBlockGoesToTheNextOneWithoutRevivingItsHandles) {
  engine::Engine engine;
  engine::GameObject& first = engine.world().CreateObject("First");
  Probe& probe = first.AddComponent<Probe>();
  probe.value = 42;
  const void* firstAddress = &first;
  const void* probeAddress = &probe;
  const engine::Weak<engine::GameObject> firstHandle(first);
  const engine::Weak<Probe> probeHandle(probe);
  engine.world().Destroy(&first);
  engine.Step(kDt);

  engine::GameObject& second = engine.world().CreateObject("Second");
  Probe& secondProbe = second.AddComponent<Probe>();
  if (engine::ObjectStorage::kKeepsBlocks) {
    EXPECT_EQ(static_cast<const void*>(&second), firstAddress) << "the block was kept and taken again";
    EXPECT_EQ(static_cast<const void*>(&secondProbe), probeAddress);
  }
  EXPECT_EQ(secondProbe.value, 0) << "a reused block is a new object, built from scratch";
  EXPECT_EQ(firstHandle.Get(), nullptr);
  EXPECT_EQ(probeHandle.Get(), nullptr);
  EXPECT_EQ(second.Name(), "Second");
  ASSERT_EQ(second.Components().size(), 1u) << "nothing left of the first object's components";
  EXPECT_EQ(second.Components()[0].get(), &secondProbe);
}

TEST(ObjectStorage, KeepsAtMostItsBoundPerSizeAndLeavesLargeBlocksToTheHeap) {
  if (!engine::ObjectStorage::kKeepsBlocks) GTEST_SKIP() << "the sanitizer build keeps no blocks";
  const std::size_t before = engine::ObjectStorage::KeptBlocks();
  constexpr std::size_t kSize = 200;  // a size class no engine object in this test uses
  std::vector<void*> blocks;
  for (std::size_t i = 0; i < engine::ObjectStorage::kKeptPerSize + 50; ++i) {
    blocks.push_back(engine::ObjectStorage::Allocate(kSize));
  }
  const std::size_t taken = before - engine::ObjectStorage::KeptBlocks();
  for (void* block : blocks) engine::ObjectStorage::Release(block, kSize);
  EXPECT_EQ(engine::ObjectStorage::KeptBlocks(), before - taken + engine::ObjectStorage::kKeptPerSize)
      << "the blocks past the bound went back to the heap";

  void* large = engine::ObjectStorage::Allocate(engine::ObjectStorage::kLargestPooled + 1);
  const std::size_t withLarge = engine::ObjectStorage::KeptBlocks();
  engine::ObjectStorage::Release(large, engine::ObjectStorage::kLargestPooled + 1);
  EXPECT_EQ(engine::ObjectStorage::KeptBlocks(), withLarge);

  // Sizes within a 16-byte step share blocks: a 33-byte request fits a 48-byte block.
  void* small = engine::ObjectStorage::Allocate(48);
  engine::ObjectStorage::Release(small, 48);
  EXPECT_EQ(engine::ObjectStorage::Allocate(33), small);
  engine::ObjectStorage::Release(small, 33);
}

engine::Routine Ticks(Probe& probe, std::string tag) {
  for (;;) {
    probe.log.push_back(tag);
    co_await engine::NextFrame();
  }
}

engine::Routine Once(Probe& probe) {
  probe.log.push_back("once");
  co_return;
}

TEST(ObjectStorage, AnEndedRoutinesEntryIsReusedButItsIdStopsNothing) {
  engine::Engine engine;
  Probe& probe = engine.world().CreateObject("Host").AddComponent<Probe>();
  engine.Step(kDt);
  const engine::RoutineId ended = probe.StartRoutine(Ticks(probe, "old"));
  engine.Step(kDt);
  probe.StopRoutine(ended);
  engine.Step(kDt);  // the ended entry is set aside for the next routine
  ASSERT_EQ(engine.world().RoutineCount(), 0u);

  const engine::RoutineId fresh = probe.StartRoutine(Ticks(probe, "new"));
  EXPECT_NE(fresh, ended);
  probe.StopRoutine(ended);  // a stale id: must leave the new routine running
  probe.log.clear();
  engine.Step(kDt);
  engine.Step(kDt);
  EXPECT_EQ(probe.log, (std::vector<std::string>{"new", "new"}));

  // Routines that end at once, started again and again, run each time.
  probe.StopRoutine(fresh);
  probe.log.clear();
  for (int i = 0; i < 40; ++i) {
    probe.StartRoutine(Once(probe));
    engine.Step(kDt);
  }
  EXPECT_EQ(probe.log.size(), 40u);
  EXPECT_EQ(engine.world().RoutineCount(), 0u);
}

}  // namespace
