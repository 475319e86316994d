// The review scenes, booted as the game boots them, make no heap call in a
// steady frame: after a warm-up, a frame's work reuses what earlier frames made.
#include "content/boot/GameBoot.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "tests/support/CountingAllocator.h"

#include <gtest/gtest.h>

namespace {

constexpr float kDt = 1.0f / 60.0f;

TEST(ReviewSceneHeap, SteadyFramesMakeNoHeapCall) {
  {  // the counter is live in this program
    const heap_count::Counts before = heap_count::Now();
    int* volatile made = new int(3);  // volatile: the compiler may not elide the pair
    delete made;
    ASSERT_GE((heap_count::Now() - before).Calls(), 2u);
  }
  // TemplateGeneratorReview and LevelGenerationReview instantiate and pool level
  // objects as they stream, so their frames are not steady in this sense.
  for (const char* scene : {"ArtSheet", "PhysicsPlayground", "WidgetGallery"}) {
    SCOPED_TRACE(scene);
    engine::Engine engine;
    std::string error;
    ASSERT_TRUE(Corvane::Content::BootHeadless(engine, &error)) << error;
    ASSERT_TRUE(engine.scenes().LoadScene(scene));
    // Long enough for every text of a scrolling sheet to have been made once.
    for (int frame = 0; frame < 600; ++frame) engine.Step(kDt);
    const heap_count::Counts before = heap_count::Now();
    for (int frame = 0; frame < 120; ++frame) engine.Step(kDt);
    const heap_count::Counts made = heap_count::Now() - before;
    EXPECT_EQ(made.Calls(), 0u) << made.allocations << " allocations, " << made.releases << " releases in 120 frames";
  }
}

}  // namespace
