#pragma once
// SdlRenderBackend: the drawing half shared by the window and headless back ends,
// on an SDL_Renderer (accelerated for the window, SDL's software renderer for
// headless runs). It owns the renderer and the uploads of engine textures:
//
//  - one SDL_Texture per engine::Texture, made on first draw, updated in place
//    when the texture's Version() moves (made anew if its size changed);
//  - nearest-neighbour sampling (pixel art) and alpha blending; a texture with no
//    translucent texel drawn at full alpha is copied without blending (the same
//    picture, and SDL's software renderer then takes its fast stretch path);
//  - uploads are keyed by the texture's address and hold a weak_ptr to it, so an
//    upload whose texture is gone is dropped at the next Present, and a new
//    texture at a reused address is never mistaken for the old one.
//
// Derived back ends make the renderer (and whatever it draws into) and must call
// ReleaseRenderer() first thing in their destructors, so uploads and renderer go
// before the window or surface they point at.
//
// A frame is drawn later than it is asked: BeginFrame, DrawTexture and FillRect
// note the calls (FrameNotes, holding each texture until the next frame begins)
// and count them; the derived back end draws the notes with DrawNoted when it
// chooses (the headless one when the frame is read, the window at Present unless
// the frame is the one on screen).

#include "engine/render/FrameNotes.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SdlHandles.h"

#include <memory>
#include <unordered_map>

namespace engine {

class SdlRenderBackend : public RenderBackend {
 public:
  PixelSize LogicalSize() const override { return logicalSize_; }
  void BeginFrame(Color clear) override;
  void DrawTexture(const TexturePtr& texture, const TextureDraw& draw) override;
  void FillRect(const RectF& rect, Color color) override;
  void Present() override;
  RenderStats Stats() const override;

  /// The SDL renderer, for facilities that need SDL directly; null after release.
  SDL_Renderer* Renderer() const { return renderer_.get(); }

 protected:
  SdlRenderBackend(sdl::RendererPtr renderer, PixelSize logicalSize);
  /// Drops every upload, then the renderer.
  void ReleaseRenderer();
  /// Shows the frame; the window back end presents and paces here.
  virtual void ShowFrame() = 0;
  /// Writes surface to path as a PNG; logs and returns false on failure.
  static bool SavePng(SDL_Surface* surface, const std::filesystem::path& path);

  /// Draws the frame's clear and the calls noted and not drawn yet.
  void DrawNoted();
  /// The frame's calls as noted so far.
  const FrameNotes& Notes() const { return notes_; }
  /// Swaps the frame's notes with others (the window keeps the frame on screen).
  void SwapNotes(FrameNotes& other) { notes_.Swap(other); }
  /// Drops the notes and their textures (destructors, before ReleaseRenderer).
  void ReleaseNotes() { notes_.Release(); }

  // The SDL work of a note.
  /// Fills the whole view.
  void Clear(Color clear);
  /// Copies a texture region; false when nothing was drawn (see Drawable, or SDL
  /// refused the upload).
  bool Copy(const TexturePtr& texture, const TextureDraw& draw);
  /// Fills a rectangle (alpha-blended); false when nothing was drawn.
  bool Fill(const RectF& rect, Color color);
  /// Whether a copy or fill would draw anything: a renderer, a texture with
  /// texels, a destination with an area.
  bool Drawable(const TexturePtr& texture, const TextureDraw& draw) const;
  bool Drawable(const RectF& rect) const;

 private:
  struct Upload {
    std::weak_ptr<Texture> source;
    std::uint64_t version = 0;
    int width = 0;
    int height = 0;
    bool opaque = false;    // every texel has alpha 255
    bool blending = true;   // the blend mode currently set on the SDL texture
    sdl::TexturePtr texture;
  };
  /// The upload of texture, made or refreshed as needed; null when SDL refuses.
  Upload* Uploaded(const TexturePtr& texture);
  void DropStaleUploads();

  sdl::RendererPtr renderer_;
  PixelSize logicalSize_;
  std::unordered_map<const Texture*, Upload> uploads_;
  std::uint64_t uploadCount_ = 0;
  FrameNotes notes_;  // the frame's clear and calls; reused every frame
  std::size_t drawCalls_ = 0;
  std::size_t lastFrameDrawCalls_ = 0;
  std::uint64_t frames_ = 0;
};

/// SDL's 8-bit colour channel for a 0..1 float (clamped, rounded).
Uint8 ToByte(float channel);

}  // namespace engine
