#pragma once
// HeadlessBackend: draws with SDL's software renderer into a surface of the
// logical size, with no display, no GPU and no SDL video subsystem (it works with
// SDL_VIDEODRIVER=dummy or with nothing initialised at all). Tests, tools and the
// --headless game use it. It never waits for a frame rate.
//
// Frames are drawn when they are read. BeginFrame, DrawTexture and FillRect only
// note what is asked (holding the frame's textures until the next frame begins)
// and Present draws nothing; the pixel work is done by whatever reads the frame:
// ReadPixel, Screenshot and Flush draw the notes not drawn yet, then read. A frame
// nobody reads (every frame of a headless run but a screenshot's) so costs no
// pixel work and no upload, while everything that decides what is drawn runs as
// before; a frame that is read is drawn exactly as if it had been drawn at once,
// with the same SDL calls in the same order. Reading in mid-frame (a screenshot
// from an overlay) draws what has been asked so far; later calls are drawn by
// the next read. The surface keeps the last frame drawn.
//
// Textures are uploaded when the frame is drawn, so they must keep their pixels
// from the draw call until the frame is read (a texture changed in between is
// drawn as it is at the read). Stats count the calls as asked; uploads count what
// was actually uploaded.
//
// Made by Create and usually handed straight to the Graphics service, which owns
// it from then on:
//
//   auto backend = engine::HeadlessBackend::Create();
//   engine.AddService<engine::Graphics>(engine, std::move(backend));

#include "engine/render/SdlRenderBackend.h"

#include <cstddef>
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
  /// Draws what has been asked and not drawn yet, so the surface holds everything
  /// asked so far.
  void Flush();
  /// Draw calls asked since the frame began and not drawn yet.
  std::size_t PendingDrawCalls() const { return Notes().Pending(); }

 protected:
  void ShowFrame() override {}

 private:
  sdl::SurfacePtr surface_;
};

}  // namespace engine
