/*
 * Frames are recorded first and drawn later: accepted draw calls go into notes_ and are counted,
 * and DrawNoted replays them through Clear, Copy and Fill. Copy gets its SDL texture from
 * Uploaded, which reuses, refreshes or rebuilds the entry in uploads_. Present lets the derived
 * class show the frame, then publishes the counters and prunes dead uploads. Once ReleaseRenderer
 * has run, renderer_ is null and drawing requests are ignored.
 */
#include "engine/render/SdlRenderBackend.h"

#include "engine/image/PngFile.h"
#include "engine/log/Log.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>

namespace engine {

// Clamping comes first so the cast cannot wrap: 1.2 gives 255, -0.1 gives 0, and 0.5 becomes
// 127.5, which rounds to 128.
Uint8 ToByte(float channel) {
  const float clamped = std::clamp(channel, 0.0f, 1.0f);
  return static_cast<Uint8>(std::lround(clamped * 255.0f));
}

SdlRenderBackend::SdlRenderBackend(sdl::RendererPtr renderer, PixelSize logicalSize)
    : renderer_(std::move(renderer)), logicalSize_(logicalSize) {
  // This mode governs fills only; textures carry their own blend mode, set in Uploaded and Copy.
  SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
}

// The order matters: SDL_DestroyRenderer also frees the renderer's textures, so handles still in
// uploads_ would then destroy them a second time.
void SdlRenderBackend::ReleaseRenderer() {
  notes_.Release();
  uploads_.clear();
  renderer_.reset();
}

void SdlRenderBackend::BeginFrame(Color clear) {
  drawCalls_ = 0;
  notes_.Begin(clear);
}

void SdlRenderBackend::DrawTexture(const TexturePtr& texture, const TextureDraw& draw) {
  if (!Drawable(texture, draw)) return;
  notes_.AddCopy(texture, draw);
  // Counted when noted, so the statistics include calls even if the notes are never replayed.
  ++drawCalls_;
}

void SdlRenderBackend::FillRect(const RectF& rect, Color color) {
  if (!Drawable(rect)) return;
  notes_.AddFill(rect, color);
  ++drawCalls_;
}

void SdlRenderBackend::DrawNoted() {
  if (!renderer_) return;
  notes_.DrawPending([this](Color clear) { Clear(clear); },
                     [this](const TexturePtr& texture, const TextureDraw& draw) { Copy(texture, draw); },
                     [this](const RectF& rect, Color color) { Fill(rect, color); });
}

bool SdlRenderBackend::Drawable(const TexturePtr& texture, const TextureDraw& draw) const {
  return renderer_ && texture && texture->Width() > 0 && texture->Height() > 0 && draw.destination.width > 0.0f &&
         draw.destination.height > 0.0f;
}

bool SdlRenderBackend::Drawable(const RectF& rect) const {
  return renderer_ && rect.width > 0.0f && rect.height > 0.0f;
}

void SdlRenderBackend::Clear(Color clear) {
  if (!renderer_) return;
  SDL_SetRenderDrawColor(renderer_.get(), ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
  SDL_RenderClear(renderer_.get());
}

SdlRenderBackend::Upload* SdlRenderBackend::Uploaded(const TexturePtr& texture) {
  const int width = texture->Width();
  const int height = texture->Height();
  if (width <= 0 || height <= 0) return nullptr;

  // A first draw inserts an empty entry here; its unset weak_ptr counts as expired, so the code
  // below creates the SDL texture.
  Upload& upload = uploads_[texture.get()];
  // An expired weak_ptr at this address belonged to a texture that is gone.
  const bool sameTexture = !upload.source.expired();
  if (sameTexture && upload.texture && upload.version == texture->Version()) return &upload;

  if (!sameTexture || !upload.texture || upload.width != width || upload.height != height) {
    upload.texture.reset(
        SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height));
    if (!upload.texture) {
      log::Error("Render: cannot upload texture '{0}' ({1}x{2}): {3}", texture->Name(), width, height,
                 SDL_GetError());
      // Dropping the entry makes the next draw try again from scratch. The reference upload
      // dangles from here on.
      uploads_.erase(texture.get());
      return nullptr;
    }
    SDL_SetTextureBlendMode(upload.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(upload.texture.get(), SDL_ScaleModeNearest);
    upload.blending = true;
    upload.width = width;
    upload.height = height;
  }
  // The last argument is the length of a row in bytes, so the pixels must be packed row after row
  // without padding.
  SDL_UpdateTexture(upload.texture.get(), nullptr, texture->Pixels().data(),
                    width * static_cast<int>(sizeof(Rgba)));
  const std::span<const Rgba> pixels = texture->Pixels();
  // The scan covers the whole texture and runs once per upload, so a single translucent texel
  // keeps blending on even for regions that don't contain it.
  upload.opaque = std::all_of(pixels.begin(), pixels.end(), [](Rgba pixel) { return pixel.a == 255; });
  upload.source = texture;
  upload.version = texture->Version();
  ++uploadCount_;
  return &upload;
}

bool SdlRenderBackend::Copy(const TexturePtr& texture, const TextureDraw& draw) {
  if (!Drawable(texture, draw)) return false;
  Upload* upload = Uploaded(texture);
  if (upload == nullptr) return false;
  SDL_Texture* uploaded = upload->texture.get();
  const bool blending = !upload->opaque || draw.color.a < 1.0f;
  if (blending != upload->blending) {
    SDL_SetTextureBlendMode(uploaded, blending ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    upload->blending = blending;
  }

  // Colour and alpha modulation stay on the SDL texture between draws, so both are set each time;
  // otherwise one sprite's tint would leak into the next.
  SDL_SetTextureColorMod(uploaded, ToByte(draw.color.r), ToByte(draw.color.g), ToByte(draw.color.b));
  SDL_SetTextureAlphaMod(uploaded, ToByte(draw.color.a));
  const bool wholeTexture = draw.source.width <= 0 || draw.source.height <= 0;
  const SDL_Rect source{draw.source.x, draw.source.y, draw.source.width, draw.source.height};
  const SDL_FRect destination{draw.destination.x, draw.destination.y, draw.destination.width,
                              draw.destination.height};
  const SDL_Rect* region = wholeTexture ? nullptr : &source;
  if (draw.angle == 0.0f && !draw.flipX && !draw.flipY) {
    // The plain copy: SDL's software renderer turns every rotated copy into a
    // rotated temporary surface, so the common case must not ask for one.
    SDL_RenderCopyF(renderer_.get(), uploaded, region, &destination);
    return true;
  }
  const SDL_FPoint center{draw.center.x, draw.center.y};
  // An int gathers the flags because both together make 3, which has no enumerator of its own.
  int flip = SDL_FLIP_NONE;
  if (draw.flipX) flip |= SDL_FLIP_HORIZONTAL;
  if (draw.flipY) flip |= SDL_FLIP_VERTICAL;
  SDL_RenderCopyExF(renderer_.get(), uploaded, region, &destination,
                    static_cast<double>(draw.angle), &center, static_cast<SDL_RendererFlip>(flip));
  return true;
}

bool SdlRenderBackend::Fill(const RectF& rect, Color color) {
  if (!Drawable(rect)) return false;
  SDL_SetRenderDrawColor(renderer_.get(), ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
  const SDL_FRect area{rect.x, rect.y, rect.width, rect.height};
  SDL_RenderFillRectF(renderer_.get(), &area);
  return true;
}

void SdlRenderBackend::Present() {
  // Showing comes before pruning because the derived class may replay the notes here, which can
  // add or refresh uploads.
  if (renderer_) ShowFrame();
  lastFrameDrawCalls_ = drawCalls_;
  ++frames_;
  DropStaleUploads();
}

void SdlRenderBackend::DropStaleUploads() {
  std::erase_if(uploads_, [](const auto& entry) { return entry.second.source.expired(); });
}

RenderStats SdlRenderBackend::Stats() const {
  // Filled by position, so the order must match the fields of RenderStats.
  return {uploadCount_, uploads_.size(), lastFrameDrawCalls_, frames_};
}

bool SdlRenderBackend::SavePng(SDL_Surface* surface, const std::filesystem::path& path) {
  if (surface == nullptr) {
    log::Error("Render: cannot save screenshot '{0}': nothing to read ({1})", path.string(), SDL_GetError());
    return false;
  }
  std::string error;
  // The qualifier is needed: inside the class, the member SavePng hides the free function.
  if (!engine::SavePng(surface, path, &error)) {
    log::Error("Render: cannot save screenshot: {0}", error);
    return false;
  }
  return true;
}

}  // namespace engine
