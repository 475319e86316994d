/*
 * Draws frames into a memory surface through SDL's software renderer and reads them back. Every
 * read goes through Flush, which draws the noted calls first, so the surface is current before its
 * pixels are touched.
 */
#include "engine/render/HeadlessBackend.h"

#include "engine/log/Log.h"

namespace engine {

std::unique_ptr<HeadlessBackend> HeadlessBackend::Create(PixelSize size) {
  if (size.width <= 0 || size.height <= 0) {
    log::Error("Render: headless view size {0}x{1} is not positive", size.width, size.height);
    return nullptr;
  }
  sdl::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface) {
    log::Error("Render: cannot make a {0}x{1} headless surface: {2}", size.width, size.height, SDL_GetError());
    return nullptr;
  }
  sdl::RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
  if (!renderer) {
    log::Error("Render: cannot make the software renderer: {0}", SDL_GetError());
    return nullptr;
  }
  return std::make_unique<HeadlessBackend>(std::move(surface), std::move(renderer));
}

HeadlessBackend::HeadlessBackend(sdl::SurfacePtr surface, sdl::RendererPtr renderer)
    : SdlRenderBackend(std::move(renderer), PixelSize{surface->w, surface->h}), surface_(std::move(surface)) {}

// The renderer draws into surface_, and members are destroyed before the base, so it must be
// released here, while the surface still exists.
HeadlessBackend::~HeadlessBackend() { ReleaseRenderer(); }

void HeadlessBackend::Flush() {
  if (Renderer() == nullptr) return;
  DrawNoted();
  SDL_RenderFlush(Renderer());
}

bool HeadlessBackend::Screenshot(const std::filesystem::path& path) {
  Flush();
  return SavePng(surface_.get(), path);
}

Rgba HeadlessBackend::ReadPixel(int x, int y) {
  // A point outside returns a default Rgba without drawing the pending calls.
  if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {};
  Flush();
  // Rows are stepped by pitch, in bytes, because SDL may pad them beyond width * 4.
  const auto* row = static_cast<const Uint8*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
  const Uint8* pixel = row + static_cast<std::ptrdiff_t>(x) * 4;
  return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

}  // namespace engine
