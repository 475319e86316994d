#include "engine/render/FramePacer.h"

#include <SDL.h>

#include <chrono>
#include <thread>
#include <utility>

namespace engine {

FramePacer::FramePacer(Clock clock) : clock_(std::move(clock)) {}

FramePacer::FramePacer()
    : FramePacer(Clock{
          .now = [] { return static_cast<std::uint64_t>(SDL_GetPerformanceCounter()); },
          .frequency = static_cast<std::uint64_t>(SDL_GetPerformanceFrequency()),
          .sleep =
              [frequency = static_cast<std::uint64_t>(SDL_GetPerformanceFrequency())](std::uint64_t ticks) {
                // Whole seconds and the rest apart: ticks * 1e9 would overflow
                // for long waits on a fine counter.
                const std::uint64_t nanoseconds =
                    ticks / frequency * 1'000'000'000ULL + ticks % frequency * 1'000'000'000ULL / frequency;
                std::this_thread::sleep_for(std::chrono::nanoseconds(nanoseconds));
              },
      }) {}

void FramePacer::WaitForNextFrame(int framesPerSecond) {
  if (framesPerSecond <= 0 || clock_.frequency == 0) return;
  const std::uint64_t period = clock_.frequency / static_cast<std::uint64_t>(framesPerSecond);
  const std::uint64_t now = clock_.now();
  if (nextFrameDue_ == 0 || now > nextFrameDue_ + period) {
    // First frame, or far behind: start counting from now instead of racing.
    nextFrameDue_ = now + period;
    return;
  }
  if (now < nextFrameDue_) clock_.sleep(nextFrameDue_ - now);
  nextFrameDue_ += period;
}

}  // namespace engine
