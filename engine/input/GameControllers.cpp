/*
 * Starts SDL's controller subsystem and keeps the handles opened through it. Start creates the
 * object only once SDL has agreed, so the destructor's quit has a start to match. Open takes a
 * device index but files the handle under its instance id, which Close, Name and OpenIds then work
 * with.
 */
#include "engine/input/GameControllers.h"

#include "engine/log/Log.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace engine {

void GameControllers::Closer::operator()(_SDL_GameController* controller) const {
  SDL_GameControllerClose(controller);
}

std::unique_ptr<GameControllers> GameControllers::Start() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    log::Info("Input: no game controllers ({0})", SDL_GetError());
    return nullptr;
  }
  return std::make_unique<GameControllers>(Started{});
}

GameControllers::GameControllers(Started) {}

GameControllers::~GameControllers() {
  // The handles go before the subsystem that made them (SDL counts nested starts).
  opened_.clear();
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

int GameControllers::Open(int deviceIndex) {
  if (SDL_IsGameController(deviceIndex) == SDL_FALSE) return -1;
  // Device indices shift as controllers come and go, while an instance id stays with one
  // attachment, so duplicates are looked up by id.
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  const auto known = std::find_if(opened_.begin(), opened_.end(),
                                  [id](const Opened& entry) { return entry.instanceId == id; });
  // SDL counts repeated opens of a device. Returning early holds that count at one, so a single
  // Close is enough.
  if (known != opened_.end()) return id;
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (controller == nullptr) {
    log::Info("Input: cannot open controller {0}: {1}", deviceIndex, SDL_GetError());
    return -1;
  }
  const SDL_JoystickID instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  const char* name = SDL_GameControllerName(controller);
  log::Info("Input: controller '{0}' attached", name != nullptr ? name : "?");
  opened_.push_back({instance, std::unique_ptr<_SDL_GameController, Closer>(controller)});
  return instance;
}

void GameControllers::Close(int instanceId) {
  // Erasing the entry runs Closer on its handle; an unknown id matches nothing.
  std::erase_if(opened_, [instanceId](const Opened& entry) { return entry.instanceId == instanceId; });
}

std::vector<int> GameControllers::OpenIds() const {
  std::vector<int> ids;
  ids.reserve(opened_.size());
  for (const Opened& entry : opened_) ids.push_back(entry.instanceId);
  return ids;
}

std::string GameControllers::Name(int instanceId) const {
  for (const Opened& entry : opened_) {
    if (entry.instanceId != instanceId) continue;
    const char* name = SDL_GameControllerName(entry.controller.get());
    // SDL may have no name to give, and a std::string must not be built from a null pointer.
    return name != nullptr ? name : "";
  }
  return {};
}

}  // namespace engine
