#pragma once
// GameControllers: SDL's game-controller subsystem and the controllers opened
// through it, for the Input service. Optional by design: when SDL cannot start
// the subsystem (no joystick support, a sandbox, a headless run) Start logs one
// information line and returns null, and the game simply has no controller.
//
// Input owns one when it is attached to a window (InputOptions::controllers).
// SDL announces every controller present when the subsystem starts and every one
// plugged in later with SDL_CONTROLLERDEVICEADDED (a device index); Input then
// calls Open, and Close on SDL_CONTROLLERDEVICEREMOVED (an instance id). Button
// and axis changes come as events too, so Input never polls a controller.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

struct _SDL_GameController;

namespace engine {

class GameControllers {
 public:
  /// Starts the subsystem; null (and one information line) when SDL refuses.
  static std::unique_ptr<GameControllers> Start();
  ~GameControllers();
  GameControllers(const GameControllers&) = delete;
  GameControllers& operator=(const GameControllers&) = delete;

  /// Opens the controller at an SDL device index; returns its instance id, or -1
  /// when the device is not a game controller or cannot be opened. Opening one
  /// that is already open returns its id and keeps one handle.
  int Open(int deviceIndex);
  /// Closes the controller with that instance id (nothing when it is not open).
  void Close(int instanceId);
  /// Instance ids of the open controllers, in the order opened.
  std::vector<int> OpenIds() const;
  /// The controller's name as SDL reports it (empty when not open).
  std::string Name(int instanceId) const;

  /// Use Start (this takes over one SDL_InitSubSystem of the controller
  /// subsystem and quits it on destruction); public for std::make_unique.
  struct Started {};
  explicit GameControllers(Started);

 private:
  struct Closer {
    void operator()(_SDL_GameController* controller) const;
  };
  struct Opened {
    int instanceId;
    std::unique_ptr<_SDL_GameController, Closer> controller;
  };

  std::vector<Opened> opened_;
};

}  // namespace engine
