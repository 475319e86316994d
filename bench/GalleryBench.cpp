// Whole headless frames of the review scenes, booted as `deepbore --headless`
// boots them (GameBoot, 540 x 960, SDL's software renderer): the engine step with
// its scripts, physics, UI layout, text cache and drawing. Each scene first runs
// 8 seconds of frames used as the timed ones are (480: the widget gallery's heat
// meter goes round once, so every text it shows has been rendered, and uploaded
// when frames are read; pools fill), then the timed frames.
//
// Two ways a frame is used:
//  - Unread: nothing reads the frame back, as in every headless frame but a
//    screenshot's; the headless back end then does no pixel work.
//  - Read: every frame is read back (one pixel), so each one is drawn in full, as
//    a screenshot frame is.
//
// Counters: heap calls (allocations and releases: operator new/delete and
// malloc/calloc/realloc/free, from any library) per timed frame on average, the
// allocations alone, and the most calls in one frame. A steady frame should make
// none; what remains is named in docs/architecture.md (Drawing and heap use).
#include "content/boot/GameBoot.h"
#include "engine/core/Engine.h"
#include "engine/render/Graphics.h"
#include "tests/support/CountingAllocator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <utility>

namespace {

enum class FrameUse { Unread, Read };

constexpr float kStep = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 480;

/// One frame used as asked, and the heap calls it made. Kept out of line so a
/// profiler can count these frames alone (valgrind --tool=callgrind
/// --toggle-collect='*TimedFrame*'; the warm-up frames run it too).
[[gnu::noinline]] heap_count::Counts TimedFrame(engine::Engine& engine, FrameUse use) {
  const heap_count::Counts before = heap_count::Now();
  engine.Step(kStep);
  if (use == FrameUse::Read) benchmark::DoNotOptimize(engine.GetService<engine::Graphics>().Backend().ReadPixel(0, 0));
  return heap_count::Now() - before;
}

void BM_ReviewSceneFrame(benchmark::State& state, const char* scene, FrameUse use) {
  engine::Engine engine;
  std::string error;
  if (!Corvane::Content::BootHeadless(engine, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine.scenes().LoadScene(scene);
  for (int i = 0; i < kWarmUpFrames; ++i) TimedFrame(engine, use);

  heap_count::Counts made;
  std::uint64_t mostInOneFrame = 0;
  for (auto _ : state) {
    const heap_count::Counts inFrame = TimedFrame(engine, use);
    made.allocations += inFrame.allocations;
    made.releases += inFrame.releases;
    mostInOneFrame = std::max(mostInOneFrame, inFrame.Calls());
  }
  const auto frames = static_cast<double>(state.iterations());
  state.counters["heap_calls_per_frame"] = benchmark::Counter(static_cast<double>(made.Calls()) / frames);
  state.counters["allocations_per_frame"] = benchmark::Counter(static_cast<double>(made.allocations) / frames);
  state.counters["most_heap_calls_in_a_frame"] = benchmark::Counter(static_cast<double>(mostInOneFrame));
  state.SetItemsProcessed(state.iterations());  // items/s: frames per second
}

[[maybe_unused]] const bool kRegistered = [] {
  for (const char* scene : {"ArtSheet", "PhysicsPlayground", "WidgetGallery", "TemplateGeneratorReview"}) {
    for (const auto& [use, name] : {std::pair{FrameUse::Unread, "Unread"}, std::pair{FrameUse::Read, "Read"}}) {
      const std::string title = std::string("BM_ReviewSceneFrame/") + scene + "/" + name;
      benchmark::RegisterBenchmark(title.c_str(), BM_ReviewSceneFrame, scene, use)->Unit(benchmark::kMicrosecond);
    }
  }
  return true;
}();

}  // namespace
