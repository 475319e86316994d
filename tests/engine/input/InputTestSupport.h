#pragma once
// Shared pieces of the input tests: SDL events built the way the window back end
// hands them over (mouse in logical pixels, fingers 0..1 over the logical view),
// a pointer handler that records every call, and an engine with the Input service
// fed only by injection.

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/PointerHandler.h"

#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace engine {
inline std::ostream& operator<<(std::ostream& out, Vector2 v) { return out << "(" << v.x << ", " << v.y << ")"; }
inline std::ostream& operator<<(std::ostream& out, TouchPhase phase) {
  constexpr const char* kNames[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
  return out << kNames[static_cast<int>(phase)];
}
}  // namespace engine

namespace input_test {

using engine::Vector2;

inline constexpr float kFrame = 1.0f / 60.0f;

inline SDL_Event MouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.which = which;
  event.button.button = button;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.button.x = x;
  event.button.y = y;
  return event;
}

inline SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.which = which;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

/// A finger event; x and y are 0..1 over the logical view.
inline SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID finger = 7, SDL_TouchID device = 3) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.touchId = device;
  event.tfinger.fingerId = finger;
  event.tfinger.x = x;
  event.tfinger.y = y;
  event.tfinger.pressure = 1.0f;
  return event;
}

inline SDL_Event KeyEvent(bool down, SDL_Scancode scancode, Uint8 repeat = 0) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = repeat;
  event.key.keysym.scancode = scancode;
  return event;
}

inline SDL_Event WindowEvent(Uint8 what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  return event;
}

/// Records the calls it gets, by kind, and a line per call in a shared log
/// ("name.down#0", "name.begin#0", ...) so tests can check who heard what, in order.
class RecordingHandler : public engine::PointerHandler {
 public:
  RecordingHandler(std::string name, bool captures, std::vector<std::string>& log)
      : name_(std::move(name)), captures_(captures), log_(log) {}

  bool OnPointerDown(const engine::PointerEvent& event) override {
    downs.push_back(event);
    Note("down", event.pointerId);
    return captures_;
  }
  void OnPointerMove(const engine::PointerEvent& event) override {
    moves.push_back(event);
    Note("move", event.pointerId);
  }
  void OnPointerUp(const engine::PointerEvent& event) override {
    ups.push_back(event);
    Note(event.canceled ? "cancel" : "up", event.pointerId);
  }
  void OnBeginDrag(const engine::DragEvent& event) override {
    begins.push_back(event);
    Note("begin", event.pointerId);
  }
  void OnDrag(const engine::DragEvent& event) override {
    drags.push_back(event);
    Note("drag", event.pointerId);
  }
  void OnEndDrag(const engine::DragEvent& event) override {
    ends.push_back(event);
    Note("end", event.pointerId);
  }

  std::vector<engine::PointerEvent> downs, moves, ups;
  std::vector<engine::DragEvent> begins, drags, ends;

 private:
  void Note(const char* what, int id) { log_.push_back(name_ + "." + what + "#" + std::to_string(id)); }

  std::string name_;
  bool captures_;
  std::vector<std::string>& log_;
};

/// An engine with only the Input service: events come from injection.
struct InputWorld {
  engine::Engine engine;
  engine::Input& input = engine.AddService<engine::Input>(engine);

  void Frame() { engine.Step(kFrame); }
  /// Injects an SDL event and runs the frame that applies it.
  void Frame(const SDL_Event& event) {
    input.InjectEvent(event);
    Frame();
  }
};

}  // namespace input_test
