#pragma once
// Application: the game as the operating system sees it: whether it is in front
// (pause and resume), when it must quit, at what frame rate it runs and how a
// phone should be held. One per engine, added after Graphics:
//
//   engine::Engine engine;
//   engine.AddService<engine::Graphics>(engine, engine::WindowBackend::Create());
//   engine.AddService<engine::Input>(engine);
//   auto& app = engine.AddService<engine::Application>(engine);
//   ... load the first scene ...
//   while (!engine.QuitRequested()) engine.Step(dt);
//   app.Quit();   // OnApplicationQuit, unless the loop already ended with one
//   // the engine (world, then services) is torn down after this
//
// Events. With a Graphics service that has a back end, Application adds an event
// handler to it; without one, tools and tests pass events to HandleEvent. Events
// take effect as they are handled (during the frame-start pump):
//
//   window minimised, or focus lost          -> Engine::SetPaused(true)
//   window restored, or focus gained         -> Engine::SetPaused(false)
//   (phone) entering the background          -> Engine::SetPaused(true), then the
//                                               preference store is saved
//   (phone) back in the foreground           -> Engine::SetPaused(false)
//   window closed or SIGINT (SDL_QUIT)       -> Engine::RequestQuit
//   (phone) the system terminates the app    -> Engine::Quit at once, then the
//                                               preference store is saved
//
// The background save. A phone may end a game in the background without telling
// it, so whatever the components keep in the store (Engine::prefs) is written
// when the game leaves the screen (SDL_APP_WILLENTERBACKGROUND), even when the
// engine was paused already (a focus loss comes first on a phone, and a second
// pause tells nobody). On Android SDL sends that event from its event pump on
// the game's thread and stops the loop only once the game has taken it from the
// queue, so the save is done before the game is suspended (docs/porting.md has
// the platforms' side). A failed save logs one error line (the store's, naming
// the file); the game goes on.
//
// Engine::SetPaused tells every awake component on an active object
// OnApplicationPause(paused), only when the state changes, so a focus loss
// followed by a minimise pauses once. The pause only notifies: the loop keeps
// stepping, as a desktop game keeps running behind other windows. With
// pauseOnFocusLoss off only minimise / restore (and the phone's background) count.
//
// Quitting, exactly once. OnApplicationQuit must reach the components while they
// still exist, i.e. before the engine is torn down, and only once:
//  - Application adds a frame-end hook (after Graphics's drawing, before the
//    frame's destroyed objects are freed): in the frame in which a quit was asked
//    for (window closed, or a game's "quit" button calling Engine::RequestQuit) it
//    calls Engine::Quit, which sends OnApplicationQuit. The loop then sees
//    QuitRequested and stops after that frame.
//  - The loop may also stop for its own reasons (a frame limit in a tool); it
//    then calls Application::Quit (or Engine::Quit) before the engine goes.
//  Engine::Quit sends the notification the first time only, so calling both is
//  safe. The destructor sends nothing: by then the world is gone.
//
// Main thread only.

#include "engine/app/ScreenOrientation.h"

union SDL_Event;

namespace engine {

class Engine;
class RenderBackend;

struct ApplicationOptions {
  /// Pause when the window loses keyboard focus (not only when minimised).
  bool pauseOnFocusLoss = true;
  /// Receive SDL events from the Graphics service's back end (when there is one).
  bool connectToGraphics = true;
};

class Application {
 public:
  /// Connects to the Graphics service's back end if there is one and adds the
  /// frame-end hook that delivers a requested quit.
  explicit Application(Engine& engine, ApplicationOptions options = {});
  /// Removes the hook and the event handler; sends nothing.
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // -- Screen orientation ---------------------------------------------------------------
  /// The recorded orientation settings; a game component sets them once.
  OrientationSettings& Orientation() { return orientation_; }
  const OrientationSettings& Orientation() const { return orientation_; }
  /// The orientation the game is shown in: always Portrait on the desktop.
  ScreenOrientation CurrentOrientation() const { return ScreenOrientation::Portrait; }

  // -- Frame rate -------------------------------------------------------------------------
  /// Frames per second the loop aims at; -1 is the platform default (vsync).
  int TargetFrameRate() const;
  /// Passed to Engine::SetTargetFrameRate; Graphics paces Present by it.
  void SetTargetFrameRate(int framesPerSecond);

  // -- Pause and quit -----------------------------------------------------------------------
  /// The engine's pause state (Engine::IsPaused).
  bool IsPaused() const;
  /// What the window event handler does with one SDL event; tools and tests call it
  /// directly. Events that are none of the above are ignored.
  void HandleEvent(const SDL_Event& event);
  /// Sends OnApplicationQuit now unless it has been sent, and marks the quit. The
  /// loop calls this after it ends, before the engine is torn down.
  void Quit();
  /// True when SDL events reach this service through the Graphics back end.
  bool IsConnected() const { return backend_ != nullptr; }

 private:
  void EndOfFrame();
  /// Writes the preference store (a failure is logged by the store).
  void SaveBeforeSuspend();

  Engine& engine_;
  ApplicationOptions options_;
  OrientationSettings orientation_;
  RenderBackend* backend_ = nullptr;  // Graphics's, when connected (it outlives this service)
  int eventHandlerId_ = 0;
  int frameEndHook_ = 0;
};

}  // namespace engine
