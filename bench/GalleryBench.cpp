// A whole headless frame of the widget gallery: engine step, UI layout and
// drawing (software blending), camera brain, text cache.
#include "content/boot/GameBoot.h"
#include "engine/core/Engine.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_WidgetGalleryHeadlessFrame(benchmark::State& state) {
  engine::Engine engine;
  Corvane::Content::BootOptions boot;
  boot.headless = true;
  boot.mute = true;
  std::string error;
  if (!Corvane::Content::InstallFacilities(engine, boot, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  Corvane::Content::RegisterScenes(engine);
  engine.scenes().LoadScene("WidgetGallery");
  for (int i = 0; i < 10; ++i) engine.Step(1.0f / 60.0f);  // text cache and textures warm
  for (auto _ : state) engine.Step(1.0f / 60.0f);
}
BENCHMARK(BM_WidgetGalleryHeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
