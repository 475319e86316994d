#include "engine/render/RenderBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace engine {

void RenderBackend::PumpEvents() {
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    HandleEvent(event);
    // By index over a snapshot of the ids: a handler may add or remove handlers.
    for (std::size_t i = 0; i < handlers_.size(); ++i) {
      EventHandler handler = handlers_[i].second;
      if (handler) handler(event);
    }
  }
}

int RenderBackend::AddEventHandler(EventHandler handler) {
  const int id = nextHandlerId_++;
  handlers_.emplace_back(id, std::move(handler));
  return id;
}

void RenderBackend::RemoveEventHandler(int id) {
  std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
}

void RenderBackend::HandleEvent(const SDL_Event& event) {
  if (event.type == SDL_QUIT) NoteQuitRequested();
}

}  // namespace engine
