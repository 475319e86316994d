#pragma once
// HeadlessBackend: draws with SDL's software renderer into a surface of the
// logical size, with no display, no GPU and no SDL video subsystem (it works with
// SDL_VIDEODRIVER=dummy or with nothing initialised at all). Tests, tools and the
// --headless game use it; Screenshot and ReadPixel read the surface, which keeps
// the last frame after Present. It never waits for a frame rate.
//
// Made by Create and usually handed straight to the Graphics service, which owns
// it from then on:
//
//   auto backend = engine::HeadlessBackend::Create();
//   engine.AddService<engine::Graphics>(engine, std::move(backend));

#include "engine/render/SdlRenderBackend.h"

#include <memory>

namespace engine {

class HeadlessBackend final : public SdlRenderBackend {
 public:
  /// A back end drawing into a size.width x size.height surface; null (with an
  /// error logged) when SDL cannot make the surface or renderer.
  static std::unique_ptr<HeadlessBackend> Create(PixelSize size = kDefaultLogicalSize);

  /// Takes over a surface and a software renderer drawing into it (Create makes them).
  HeadlessBackend(sdl::SurfacePtr surface, sdl::RendererPtr renderer);
  ~HeadlessBackend() override;

  bool Screenshot(const std::filesystem::path& path) override;
  Rgba ReadPixel(int x, int y) override;

  /// The surface drawn into (RGBA32), current after Flush.
  SDL_Surface* Surface() const { return surface_.get(); }
  /// Finishes pending draw commands so the surface holds everything drawn so far.
  void Flush();

 protected:
  void ShowFrame() override;

 private:
  sdl::SurfacePtr surface_;
};

}  // namespace engine
