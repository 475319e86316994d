#include "engine/app/Application.h"

#include "engine/core/Engine.h"
#include "engine/render/Graphics.h"

#include <SDL2/SDL.h>

namespace engine {

Application::Application(Engine& engine, ApplicationOptions options) : engine_(engine), options_(options) {
  Graphics* graphics = engine_.FindService<Graphics>();
  if (options_.connectToGraphics && graphics != nullptr && graphics->HasBackend()) {
    backend_ = &graphics->Backend();
    eventHandlerId_ = backend_->AddEventHandler([this](const SDL_Event& event) { HandleEvent(event); });
  }
  frameEndHook_ = engine_.AddFrameEndHook([this] { EndOfFrame(); });
}

Application::~Application() {
  engine_.RemoveFrameEndHook(frameEndHook_);
  if (backend_ != nullptr) backend_->RemoveEventHandler(eventHandlerId_);
}

int Application::TargetFrameRate() const { return engine_.TargetFrameRate(); }

void Application::SetTargetFrameRate(int framesPerSecond) { engine_.SetTargetFrameRate(framesPerSecond); }

bool Application::IsPaused() const { return engine_.IsPaused(); }

void Application::Quit() { engine_.Quit(); }

void Application::SaveBeforeSuspend() {
  // A failure is logged by the store, naming the file and the reason.
  engine_.prefs().Save();
}

void Application::EndOfFrame() {
  // Engine::Quit sends OnApplicationQuit the first time only.
  if (engine_.QuitRequested()) engine_.Quit();
}

void Application::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      // Delivered at this frame's end (EndOfFrame), after the frame has run.
      engine_.RequestQuit();
      return;
    case SDL_APP_TERMINATING:
      // The system may stop the process right after this: tell the components now,
      // then put what they stored on disk.
      engine_.Quit();
      SaveBeforeSuspend();
      return;
    case SDL_APP_WILLENTERBACKGROUND:
      // A phone may end a game in the background without another word. The pause
      // lets the components store their state (told only when the game was not
      // paused already, by a focus loss just before); the save then writes the
      // store whichever way, before SDL stops the loop.
      engine_.SetPaused(true);
      SaveBeforeSuspend();
      return;
    case SDL_APP_DIDENTERFOREGROUND:
      engine_.SetPaused(false);
      return;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
          engine_.SetPaused(true);
          return;
        case SDL_WINDOWEVENT_RESTORED:
          engine_.SetPaused(false);
          return;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          if (options_.pauseOnFocusLoss) engine_.SetPaused(true);
          return;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          if (options_.pauseOnFocusLoss) engine_.SetPaused(false);
          return;
        default:
          return;
      }
    default:
      return;
  }
}

}  // namespace engine
