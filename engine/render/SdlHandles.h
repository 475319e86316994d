#pragma once
// Owning handles for SDL objects: std::unique_ptr with the matching SDL destroy
// function, so every window, renderer, texture, surface and font is released
// exactly once, in reverse order of declaration, by whoever holds the handle.
// Only the render facility's .cpp files and back end headers include this.

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <memory>

namespace engine::sdl {

struct WindowDeleter {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};
struct TextureDeleter {
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
struct FontDeleter {
  void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};

using WindowPtr = std::unique_ptr<SDL_Window, WindowDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, RendererDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
using FontPtr = std::unique_ptr<TTF_Font, FontDeleter>;

/// Keeps one SDL subsystem initialised for as long as it lives (SDL counts
/// nested initialisations, so several owners may hold the same subsystem).
class SubsystemLease {
 public:
  explicit SubsystemLease(Uint32 flags) : flags_(SDL_InitSubSystem(flags) == 0 ? flags : 0) {}
  ~SubsystemLease() {
    if (flags_ != 0) SDL_QuitSubSystem(flags_);
  }
  SubsystemLease(const SubsystemLease&) = delete;
  SubsystemLease& operator=(const SubsystemLease&) = delete;

  /// False when SDL refused to start the subsystem (SDL_GetError says why).
  bool Ok() const { return flags_ != 0; }

 private:
  Uint32 flags_;
};

}  // namespace engine::sdl
