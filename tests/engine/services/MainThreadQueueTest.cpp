// The main-thread queue: calls posted from any thread run on the main thread at
// the next frame's start, once each and in the order posted; a call posted while
// the queue drains waits a frame; whatever is queued when the queue goes is dropped.
#include "engine/services/MainThreadQueue.h"

#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

TEST(MainThreadQueue, RunsPostedCallsInOrderAtTheNextFrameStart) {
  engine::Engine engine;
  auto& queue = engine.AddService<engine::MainThreadQueue>(engine);
  std::vector<int> ran;
  queue.Post([&] { ran.push_back(1); });
  queue.Post([&] { ran.push_back(2); });
  queue.Post([&] { ran.push_back(3); });
  EXPECT_TRUE(ran.empty()) << "a post never runs its call at once";
  EXPECT_EQ(queue.Pending(), 3u);
  // The frame's other work sees the calls' effects: they run in the frame-start hooks.
  std::size_t seenAtFrameEnd = 0;
  engine.AddFrameEndHook([&] { seenAtFrameEnd = ran.size(); });
  engine.Step(0.02f);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(seenAtFrameEnd, 3u);
  EXPECT_EQ(queue.Pending(), 0u);
  engine.Step(0.02f);
  EXPECT_EQ(ran.size(), 3u) << "each call runs once";
}

TEST(MainThreadQueue, PostsFromFourThreadsWhileFramesRunEachRunOnceInTheirThreadsOrder) {
  constexpr int kThreads = 4;
  constexpr int kPosts = 1000;
  engine::Engine engine;
  engine::MainThreadQueue queue(engine);
  // Touched by the calls only, so only on the main thread.
  std::vector<int> runs(kThreads * kPosts, 0);
  std::vector<int> lastOfThread(kThreads, -1);
  bool outOfOrder = false;
  std::atomic<int> started{0};
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t) {
    posters.emplace_back([&, t] {
      started.fetch_add(1);
      for (int i = 0; i < kPosts; ++i) {
        queue.Post([&, t, i] {
          ++runs[t * kPosts + i];
          if (i <= lastOfThread[t]) outOfOrder = true;
          lastOfThread[t] = i;
        });
      }
    });
  }
  // Frames drain while the threads post.
  while (started.load() < kThreads) std::this_thread::yield();
  for (int frame = 0; frame < 50; ++frame) engine.Step(0.0f);
  for (auto& poster : posters) poster.join();
  engine.Step(0.0f);
  EXPECT_EQ(queue.Pending(), 0u);
  int wrong = 0;
  for (const int count : runs) wrong += count != 1 ? 1 : 0;
  EXPECT_EQ(wrong, 0) << "calls that did not run exactly once";
  EXPECT_FALSE(outOfOrder);
}

TEST(MainThreadQueue, ACallPostedDuringADrainRunsInTheNextFrame) {
  engine::Engine engine;
  engine::MainThreadQueue queue(engine);
  std::vector<int> ran;
  queue.Post([&] {
    ran.push_back(1);
    queue.Post([&] { ran.push_back(2); });
    queue.Drain();  // a drain from inside a drain runs nothing
  });
  engine.Step(0.02f);
  EXPECT_EQ(ran, std::vector<int>{1});
  EXPECT_EQ(queue.Pending(), 1u);
  engine.Step(0.02f);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST(MainThreadQueue, CallsStillQueuedAtTeardownAreDroppedAndTheHookGoes) {
  engine::Engine engine;
  auto token = std::make_shared<int>(0);
  bool ran = false;
  {
    engine::MainThreadQueue queue(engine);
    queue.Post([&ran, token] { ran = true; });
    EXPECT_EQ(token.use_count(), 2);
  }
  EXPECT_FALSE(ran);
  EXPECT_EQ(token.use_count(), 1) << "the dropped call's captures are released";
  engine.Step(0.02f);  // the queue's frame-start hook went with it
  EXPECT_FALSE(ran);
}

}  // namespace
