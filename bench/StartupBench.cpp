// Start-up: what `deepbore --headless` spends before and in its first frame, and
// what the sounds cost where they are really made.
//
//  - BootToFirstFrame: a fresh Engine, GameBoot's facilities (headless, the sound
//    library with content/sounds), the start scene and one frame — muted, and
//    unmuted on SDL's dummy driver (both play silently, so no sound is made).
//  - MakeSound/<clip>: synthesizing and mastering one generated clip from a
//    fresh library: the work the audio worker thread does with a device.
//  - ConvertMusicForTheDevice: turning the made hangar music into the mixer's
//    device format (SDL's dummy driver), the one piece of sound work left on the
//    main thread, at the frame end after the worker has made it.
#include "content/audio/SoundLibrary.h"
#include "content/boot/GameBoot.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <memory>
#include <string>

namespace {

void BM_BootToFirstFrame(benchmark::State& state, bool mute) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  for (auto _ : state) {
    engine::Engine engine;
    Corvane::Content::BootOptions boot;
    boot.headless = true;
    boot.mute = mute;
    std::string error;
    if (!Corvane::Content::InstallFacilities(engine, boot, &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    Corvane::Content::RegisterScenes(engine);
    engine.scenes().LoadScene(Corvane::Content::kDefaultScene);
    engine.Step(1.0f / 60.0f);
  }
}
BENCHMARK_CAPTURE(BM_BootToFirstFrame, muted, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BootToFirstFrame, dummy_driver, false)->Unit(benchmark::kMillisecond);

void BM_MakeSound(benchmark::State& state, const char* name) {
  for (auto _ : state) {
    state.PauseTiming();
    auto library = std::make_unique<Corvane::Content::SoundLibrary>();
    const engine::AudioClipPtr clip = library->Get(name);
    state.ResumeTiming();
    benchmark::DoNotOptimize(clip->Samples().data());
  }
}
BENCHMARK_CAPTURE(BM_MakeSound, button_click, "button_click")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MakeSound, explosion, "explosion")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MakeSound, hangar_music, "hangar_music")->Unit(benchmark::kMillisecond);

void BM_ConvertMusicForTheDevice(benchmark::State& state) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::Engine engine;
  engine::AudioOptions options;
  options.backend = engine::AudioBackendKind::Mixer;
  auto& audio = engine.AddService<engine::Audio>(engine, options);
  if (audio.BackendKind() != engine::AudioBackendKind::Mixer) {
    state.SkipWithError("SDL could not open its dummy audio driver");
    return;
  }
  const Corvane::Content::SoundLibrary library;
  const engine::AudioClipPtr made = library.Get("hangar_music");
  const auto samples = made->Samples();
  for (auto _ : state) {
    // A new clip each time: the mixer converts a clip once.
    state.PauseTiming();
    auto clip = std::make_shared<engine::AudioClip>("music", made->SampleRate(), made->Channels(),
                                                    std::vector<float>(samples.begin(), samples.end()));
    state.ResumeTiming();
    audio.Preload(clip);
  }
}
BENCHMARK(BM_ConvertMusicForTheDevice)->Unit(benchmark::kMillisecond);

}  // namespace
