#pragma once
// Input: the engine's input service: touches (fingers and the mouse), keys, game
// controllers, and the routing of pointers to the UI before the game sees them.
// One per engine, added after Graphics:
//
//   engine.AddService<engine::Graphics>(engine, engine::WindowBackend::Create());
//   auto& input = engine.AddService<engine::Input>(engine);
//
// Where events come from. With a Graphics service that has a back end, Input adds
// an event handler to it and receives every SDL event the back end pumps; with
// none (tests, tools) events come only from the Inject* calls. Either way an event
// is only queued when it arrives and is applied at the start of the next frame.
//
// Frame order. Graphics pumps SDL events in its frame-start hook; Input adds its
// own frame-start hook when it is made, so (added after Graphics) it runs after
// the pump, still before scene loads, Start and Update:
//
//   frame start: Graphics pumps  ->  Input rolls over ("this frame" flags cleared,
//                Ended / Canceled touches dropped, the rest Stationary) and applies
//                the queued events, calling the pointer handlers as it goes
//   Update ...   the game reads GetTouch / GetKey / HorizontalAxis: everything
//                that reached the game up to this frame's pump
//
// So events pumped at a frame's start, and events injected between two Steps,
// belong to the frame that follows. Made before Graphics, Input would run before
// the pump and see every event a frame late: it then does not connect at all.
//
// Transitions are never lost. Each key, button and touch changes state at most
// once per frame in each direction: a press and a release in the same frame show
// as "pressed" (GetKeyDown, touch Began) in one frame and "released" in the next.
// A press, release and press of the same key within one frame take three frames.
//
// Touches (Touch.h): SDL finger events and the mouse's left button, one list in
// the order the touches began. SDL's copies are dropped: mouse events SDL makes
// from a finger (SDL_TOUCH_MOUSEID) and finger events it makes from the mouse
// (SDL_MOUSE_TOUCHID), so a finger never counts twice. Positions are logical
// pixels (Letterbox.h says how the window's letterbox is taken out). When the
// window loses focus (or the game goes to the background) every touch is
// Canceled and every held key and button released.
//
// Steering code reads the first touch that is not captured by the UI:
//
//   for (std::size_t i = 0; i < input.TouchCount(); ++i) {
//     const engine::Touch& touch = input.GetTouch(i);
//     if (touch.IsCapturedByUi()) continue;   // a button, a widget, the joystick
//     ...
//   }
//
// Pointer handlers (PointerHandler.h) are asked about a press in priority order,
// highest first (ties: the one added first); the first to return true captures
// the pointer. The scene drag router (SceneDragRouter.h) is always last.
//
// Observing. An InputEventObserver (InputEventObserver.h; the script recorder)
// set with SetEventObserver hears each change as the frame start applies it:
// keys, touches, focus lost and gained. Without one the frame start only tests a
// null pointer.
//
// Controllers (beyond phones): with a window back end Input starts SDL's
// game-controller subsystem (GameControllers.h; failure only means "no
// controller") and opens each controller as it is attached. HorizontalAxis reads
// the d-pad (left -1, right +1) or, with the d-pad idle, the left stick past its
// dead zone; the controller with the strongest reading wins.
//
// Main thread only.

#include "engine/input/InputEventObserver.h"
#include "engine/input/Key.h"
#include "engine/input/PointerHandler.h"
#include "engine/input/SceneDragRouter.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector.h"
#include "engine/render/RenderBackend.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

union SDL_Event;

namespace engine {

class Engine;
class GameControllers;
class Graphics;

/// Controller buttons the game reads, by role.
enum class ControllerButton {
  /// A on an Xbox layout, Cross on a PlayStation one.
  Confirm,
  /// B / Circle.
  Back,
};

struct InputOptions {
  /// How far (logical pixels) a pressed pointer must move from its press
  /// position, strictly more than this, before it is a drag.
  float dragThreshold = 10.0f;
  /// Left stick readings whose size is at most this count as 0; beyond it the
  /// axis is rescaled so it still runs up to 1 at full deflection.
  float stickDeadZone = 0.2f;
  /// Start SDL's game-controller subsystem when attached to a window back end.
  bool controllers = true;
  /// Receive SDL events from the Graphics service's back end (when there is one).
  bool connectToGraphics = true;
};

class Input {
 public:
  /// The priority of the scene drag router: below every other handler.
  static constexpr int kSceneDragPriority = std::numeric_limits<int>::min();
  /// The controller that InjectControllerAxis / InjectControllerButton drive.
  static constexpr int kInjectedControllerId = -2;

  /// Connects to the Graphics service if there is one with a back end, adds the
  /// frame-start hook and registers the scene drag router.
  explicit Input(Engine& engine, InputOptions options = {});
  /// Removes the hook and the event handler, closes the controllers.
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // -- Touches --------------------------------------------------------------------------
  /// Touches of this frame, Ended and Canceled ones included.
  std::size_t TouchCount() const { return touches_.size(); }
  /// The index-th touch, in the order the touches began; asserts on a bad index.
  const Touch& GetTouch(std::size_t index) const;
  /// The touch with that id this frame, or nullptr.
  const Touch* FindTouch(int id) const;

  // -- Keys -----------------------------------------------------------------------------
  /// The key is held down.
  bool GetKey(Key key) const { return keys_[Index(key)].held; }
  /// The key went down this frame (key repeats do not count).
  bool GetKeyDown(Key key) const { return keys_[Index(key)].down; }
  /// The key went up this frame.
  bool GetKeyUp(Key key) const { return keys_[Index(key)].up; }

  // -- Controllers ----------------------------------------------------------------------
  /// -1 (left) .. 1 (right) from the controllers' d-pads and left sticks; 0 without one.
  float HorizontalAxis() const;
  /// The button is held on some controller.
  bool GetControllerButton(ControllerButton button) const;
  /// The button went down this frame on some controller.
  bool GetControllerButtonDown(ControllerButton button) const;
  /// Controllers attached (opened, or heard from through injected events).
  std::size_t ControllerCount() const { return controllers_.size(); }
  /// True when SDL's game-controller subsystem is running for this service.
  bool HasControllerSupport() const { return gameControllers_ != nullptr; }
  float StickDeadZone() const { return options_.stickDeadZone; }
  void SetStickDeadZone(float deadZone) { options_.stickDeadZone = deadZone; }

  // -- Pointer routing ------------------------------------------------------------------
  /// Asks handler about every press from now on, before handlers of lower priority.
  /// Adding a handler again changes its priority. It must be removed before it is
  /// destroyed.
  void AddPointerHandler(int priority, PointerHandler* handler);
  /// Stops asking handler. Pointers it captured stay captured (the game still
  /// ignores them) but their remaining events go nowhere.
  void RemovePointerHandler(PointerHandler* handler);
  /// The scene drag router (full-screen drag receivers are added there).
  SceneDragRouter& SceneDrags() { return *sceneDrags_; }
  /// Movement from the press position beyond which a captured pointer drags.
  float DragThreshold() const { return options_.dragThreshold; }
  void SetDragThreshold(float pixels) { options_.dragThreshold = pixels; }

  // -- Injection (tests, tools, replays) --------------------------------------------
  // Everything injected is queued like a pumped event and applied at the start of
  // the next frame, in the order given.

  /// An SDL event, exactly as if the back end had pumped it (finger coordinates
  /// normalised over the logical view, mouse coordinates in logical pixels).
  void InjectEvent(const SDL_Event& event);
  /// A touch with the given id at a logical position: Began presses, Moved moves,
  /// Ended releases (there), Canceled cancels; Stationary does nothing.
  void InjectTouch(int id, TouchPhase phase, Vector2 position);
  /// A key going down or up.
  void InjectKey(Key key, bool down);
  /// The left stick's horizontal reading (-1..1, before the dead zone) of the
  /// injected controller.
  void InjectControllerAxis(float horizontal);
  /// A button of the injected controller going down or up.
  void InjectControllerButton(ControllerButton button, bool down);

  // -- Observing ----------------------------------------------------------------------
  /// Tells observer of every change applied from now on (nullptr: nobody). The
  /// caller keeps it alive and removes it before it goes.
  void SetEventObserver(InputEventObserver* observer) { observer_ = observer; }
  InputEventObserver* EventObserver() const { return observer_; }

  /// The logical view touches are measured in (Graphics's, or 540 x 960).
  PixelSize LogicalSize() const;
  /// True when SDL events reach this service through the Graphics back end.
  bool IsConnected() const { return backend_ != nullptr; }

 private:
  /// Where a pointer's events come from: the mouse, one SDL finger, one injected id.
  struct PointerSource {
    std::int64_t device = 0;
    std::int64_t finger = 0;
    bool operator==(const PointerSource&) const = default;
  };
  enum class EventKind {
    PointerDown,
    PointerMove,
    PointerUp,
    PointerCancel,
    Key,
    ControllerButton,
    ControllerAxis,
    ControllerAdded,
    ControllerRemoved,
    FocusLost,
    FocusGained,  // changes nothing; the observer hears it in its place
  };
  struct QueuedEvent {
    EventKind kind = EventKind::Key;
    PointerSource source;   // pointer events
    Vector2 position;       // pointer events
    int code = 0;           // key, button or axis number; device index when added
    int controller = 0;     // controller instance id
    bool down = false;      // keys and buttons
    float value = 0.0f;     // axes, -1..1
  };
  struct TrackedTouch {
    Touch touch;
    PointerSource source;
    PointerHandler* capturer = nullptr;
    bool dragging = false;
    Vector2 lastDragPosition;
  };
  struct Switch {
    bool held = false;
    bool down = false;
    bool up = false;
  };
  static constexpr std::size_t kButtonSlots = 32;  // SDL_GameControllerButton values
  struct ControllerState {
    int id = 0;
    float leftX = 0.0f;
    std::array<Switch, kButtonSlots> buttons{};
  };
  struct HandlerEntry {
    int priority;
    PointerHandler* handler;
  };
  /// Identifies an ordered stream of events (one pointer, key or button).
  struct Channel {
    EventKind family;
    std::int64_t a;
    std::int64_t b;
    bool operator==(const Channel&) const = default;
  };

  static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
  void Translate(const SDL_Event& event);
  void Queue(QueuedEvent event);
  void BeginFrame();
  void RollOver();
  void ApplyQueued();
  void Process(const QueuedEvent& event, std::vector<QueuedEvent>& deferred, std::vector<Channel>& blocked);
  /// Applies one event; false when it must wait for the next frame.
  bool Apply(const QueuedEvent& event, std::vector<QueuedEvent>& deferred, std::vector<Channel>& blocked);
  bool ApplyPointer(const QueuedEvent& event);
  bool ApplySwitch(Switch& state, bool down);
  ControllerState& Controller(int id);
  static Channel ChannelOf(const QueuedEvent& event);

  int FreeFingerId() const;
  TrackedTouch* FindSource(const PointerSource& source);
  void BeginTouch(const QueuedEvent& event);
  void MoveTouch(std::size_t index, Vector2 position);
  void EndTouch(std::size_t index, Vector2 position, bool canceled);
  bool IsRegistered(const PointerHandler* handler) const;

  Engine& engine_;
  InputOptions options_;
  Graphics* graphics_ = nullptr;       // outlives this service (added before it)
  RenderBackend* backend_ = nullptr;   // Graphics's, when connected
  int eventHandlerId_ = 0;
  int frameStartHook_ = 0;
  std::unique_ptr<GameControllers> gameControllers_;
  std::unique_ptr<SceneDragRouter> sceneDrags_;

  std::vector<QueuedEvent> queue_;  // waiting for the next frame start
  // ApplyQueued's working lists, kept for their capacity.
  std::vector<QueuedEvent> applying_;
  std::vector<QueuedEvent> deferred_;
  std::vector<Channel> blocked_;
  std::vector<TrackedTouch> touches_;
  std::array<Switch, kKeyCount> keys_{};
  std::vector<ControllerState> controllers_;
  std::vector<HandlerEntry> handlers_;  // priority descending, then order added
  InputEventObserver* observer_ = nullptr;
};

}  // namespace engine
