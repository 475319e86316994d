/*
 * Collects SDL events and injected input in one queue and applies it once per frame, so touches,
 * keys and controller state change only at the frame start. Translate and the Inject calls just
 * append to queue_; BeginFrame first clears last frame's transitions, then sends each queued event
 * through Process to Apply. An event that would overwrite a transition still on show is refused
 * and waits for the next frame, together with later events of its channel. Applied pointer events
 * also drive capture: BeginTouch finds a handler, which MoveTouch and EndTouch then feed until the
 * release.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"
#include "engine/input/GameControllers.h"
#include "engine/input/Letterbox.h"
#include "engine/render/Graphics.h"
#include "engine/render/WindowBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {
namespace {

// Pointer sources that are not SDL fingers. SDL touch device ids are small
// positive numbers (and -1 for its mouse copies, which are dropped).
constexpr std::int64_t kMouseDevice = std::numeric_limits<std::int64_t>::min();
// Sources are compared by device and finger together, so injected id 0 and the mouse, which also
// uses finger 0, stay separate touches.
constexpr std::int64_t kInjectedDevice = std::numeric_limits<std::int64_t>::min() + 1;
// FreeFingerId counts up from 0, so a finger never gets the mouse's id.
constexpr int kMouseTouchId = -1;

// The result indexes ControllerState::buttons, so injected presses land in the same slots as real
// SDL ones.
int SlotOf(ControllerButton button) {
  return button == ControllerButton::Confirm ? SDL_CONTROLLER_BUTTON_A : SDL_CONTROLLER_BUTTON_B;
}

// The negative end of the raw range is one larger: -32768 / 32767 is slightly below -1, which the
// clamp brings back to -1.
float AxisValue(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

/// 0 inside the dead zone; beyond it rescaled so the edge reads 0 and full deflection 1.
float ApplyDeadZone(float value, float deadZone) {
  const float size = std::abs(value);
  if (size <= deadZone) return 0.0f;
  // Keeps the divisor below above zero.
  if (deadZone >= 1.0f) return 0.0f;
  // With a dead zone of 0.2, a reading of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and -0.6 gives -0.5.
  const float scaled = std::min((size - deadZone) / (1.0f - deadZone), 1.0f);
  return value < 0.0f ? -scaled : scaled;
}

}  // namespace

Input::Input(Engine& engine, InputOptions options)
    : engine_(engine), options_(options), sceneDrags_(std::make_unique<SceneDragRouter>(engine)) {
  graphics_ = engine_.FindService<Graphics>();
  if (options_.connectToGraphics && graphics_ != nullptr && graphics_->HasBackend()) {
    backend_ = &graphics_->Backend();
    // The handler only queues, so it may run at any point of the back end's pump without
    // disturbing the state the game reads.
    eventHandlerId_ = backend_->AddEventHandler([this](const SDL_Event& event) { Translate(event); });
    // Only a real window can have controllers; headless runs never touch SDL here.
    if (options_.controllers && dynamic_cast<WindowBackend*>(backend_) != nullptr) {
      // Controllers already attached are announced as events too, so they arrive through the
      // handler added above. A null result leaves the service running without controller support.
      gameControllers_ = GameControllers::Start();
    }
  }
  // Added after Graphics's hook, so it runs after the pump (see the header).
  frameStartHook_ = engine_.AddFrameStartHook([this] { BeginFrame(); });
  // The router is an ordinary handler in the list; BeginTouch recognises it by its pointer to mark
  // a touch as taken by the scene.
  AddPointerHandler(kSceneDragPriority, sceneDrags_.get());
}

Input::~Input() {
  // Both callbacks hold this object's address, so they must be gone before its members are
  // destroyed. The back end must still exist here.
  engine_.RemoveFrameStartHook(frameStartHook_);
  if (backend_ != nullptr) backend_->RemoveEventHandler(eventHandlerId_);
}

PixelSize Input::LogicalSize() const { return graphics_ != nullptr ? graphics_->LogicalSize() : kDefaultLogicalSize; }

// -- Queries -----------------------------------------------------------------------------

const Touch& Input::GetTouch(std::size_t index) const {
  // The check disappears in builds without asserts. The returned reference points into touches_
  // and must not be kept past the next frame start.
  assert(index < touches_.size() && "Input::GetTouch: index out of range (check TouchCount)");
  return touches_[index].touch;
}

const Touch* Input::FindTouch(int id) const {
  // An injected touch keeps its caller's id, which a finger may also hold; the one that began
  // first is then returned.
  for (const TrackedTouch& tracked : touches_) {
    if (tracked.touch.id == id) return &tracked.touch;
  }
  return nullptr;
}

float Input::HorizontalAxis() const {
  float strongest = 0.0f;
  for (const ControllerState& controller : controllers_) {
    // Left and right held together cancel to 0, which counts as an idle d-pad and lets the stick
    // speak.
    const int dpad = (controller.buttons[SDL_CONTROLLER_BUTTON_DPAD_RIGHT].held ? 1 : 0) -
                     (controller.buttons[SDL_CONTROLLER_BUTTON_DPAD_LEFT].held ? 1 : 0);
    // leftX is stored raw and the dead zone applied at each read, so SetStickDeadZone takes effect
    // without waiting for another stick event.
    const float value =
        dpad != 0 ? static_cast<float>(dpad) : ApplyDeadZone(controller.leftX, options_.stickDeadZone);
    // Strength is compared without sign: -0.8 beats 0.5. Equal strengths keep the controller
    // earlier in the list.
    if (std::abs(value) > std::abs(strongest)) strongest = value;
  }
  return strongest;
}

bool Input::GetControllerButton(ControllerButton button) const {
  const auto slot = static_cast<std::size_t>(SlotOf(button));
  return std::any_of(controllers_.begin(), controllers_.end(),
                     [slot](const ControllerState& controller) { return controller.buttons[slot].held; });
}

bool Input::GetControllerButtonDown(ControllerButton button) const {
  const auto slot = static_cast<std::size_t>(SlotOf(button));
  // The flag lives until the next RollOver, so every reader in a frame sees the same press.
  return std::any_of(controllers_.begin(), controllers_.end(),
                     [slot](const ControllerState& controller) { return controller.buttons[slot].down; });
}

// -- Pointer handlers --------------------------------------------------------------------

void Input::AddPointerHandler(int priority, PointerHandler* handler) {
  if (handler == nullptr) return;
  // Removing the old entry first keeps one entry per handler. Touches it has already captured are
  // unaffected, since captures are held in touches_.
  std::erase_if(handlers_, [handler](const HandlerEntry& entry) { return entry.handler == handler; });
  // After every handler of the same or higher priority: ties keep the order added.
  const auto at = std::find_if(handlers_.begin(), handlers_.end(),
                               [priority](const HandlerEntry& entry) { return entry.priority < priority; });
  // With priorities 10, 5, 5 in the list, a new 7 goes in second and a new 5 goes last.
  handlers_.insert(at, {priority, handler});
}

void Input::RemovePointerHandler(PointerHandler* handler) {
  std::erase_if(handlers_, [handler](const HandlerEntry& entry) { return entry.handler == handler; });
  for (TrackedTouch& tracked : touches_) {
    // Only the routing pointer is cleared; touch.capture keeps its value, which is what the game
    // checks.
    if (tracked.capturer == handler) tracked.capturer = nullptr;
  }
}

bool Input::IsRegistered(const PointerHandler* handler) const {
  // Compares addresses without using the handler, so the question can be asked about one destroyed
  // during an earlier callback.
  return std::any_of(handlers_.begin(), handlers_.end(),
                     [handler](const HandlerEntry& entry) { return entry.handler == handler; });
}

// -- Arrival -----------------------------------------------------------------------------

void Input::Queue(QueuedEvent event) { queue_.push_back(event); }

// Takes the same path as pumped events, so the same filters apply: key repeats, SDL's copies and
// unmapped keys are dropped here too.
void Input::InjectEvent(const SDL_Event& event) { Translate(event); }

void Input::InjectTouch(int id, TouchPhase phase, Vector2 position) {
  QueuedEvent event;
  // The caller's id serves as the finger, so later phases with that id find the same touch.
  event.source = {kInjectedDevice, id};
  event.position = position;
  switch (phase) {
    case TouchPhase::Began: event.kind = EventKind::PointerDown; break;
    case TouchPhase::Moved: event.kind = EventKind::PointerMove; break;
    case TouchPhase::Ended: event.kind = EventKind::PointerUp; break;
    case TouchPhase::Canceled: event.kind = EventKind::PointerCancel; break;
    case TouchPhase::Stationary: return;
  }
  Queue(event);
}

void Input::InjectKey(Key key, bool down) {
  QueuedEvent event;
  event.kind = EventKind::Key;
  event.code = static_cast<int>(key);
  event.down = down;
  // Pressing a key that is already held is harmless: ApplySwitch accepts it without a change.
  Queue(event);
}

void Input::InjectControllerAxis(float horizontal) {
  QueuedEvent event;
  event.kind = EventKind::ControllerAxis;
  // The first applied axis or press event creates this controller's state, which then counts in
  // ControllerCount.
  event.controller = kInjectedControllerId;
  event.code = SDL_CONTROLLER_AXIS_LEFTX;
  event.value = std::clamp(horizontal, -1.0f, 1.0f);
  Queue(event);
}

void Input::InjectControllerButton(ControllerButton button, bool down) {
  QueuedEvent event;
  event.kind = EventKind::ControllerButton;
  event.controller = kInjectedControllerId;
  event.code = SlotOf(button);
  event.down = down;
  Queue(event);
}

void Input::Translate(const SDL_Event& sdl) {
  // Fields a case does not set keep their defaults. ChannelOf reads some of them, so they must
  // stay the same for every event of a kind.
  QueuedEvent event;
  switch (sdl.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL's mouse copy of a finger: the finger itself is the touch.
      if (sdl.button.which == SDL_TOUCH_MOUSEID || sdl.button.button != SDL_BUTTON_LEFT) return;
      event.kind = sdl.type == SDL_MOUSEBUTTONDOWN ? EventKind::PointerDown : EventKind::PointerUp;
      event.source = {kMouseDevice, 0};
      event.position = {static_cast<float>(sdl.button.x), static_cast<float>(sdl.button.y)};
      break;
    case SDL_MOUSEMOTION:
      // Motion with no button down is still queued; ApplyPointer drops it because no live touch
      // has the mouse as its source.
      if (sdl.motion.which == SDL_TOUCH_MOUSEID) return;
      event.kind = EventKind::PointerMove;
      event.source = {kMouseDevice, 0};
      event.position = {static_cast<float>(sdl.motion.x), static_cast<float>(sdl.motion.y)};
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      // SDL's finger copy of the mouse (only with SDL_HINT_MOUSE_TOUCH_EVENTS): the
      // mouse is already a touch.
      if (sdl.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      event.kind = sdl.type == SDL_FINGERDOWN   ? EventKind::PointerDown
                   : sdl.type == SDL_FINGERUP ? EventKind::PointerUp
                                              : EventKind::PointerMove;
      // Both numbers are kept, so equal finger ids on two touch devices remain two touches.
      event.source = {sdl.tfinger.touchId, sdl.tfinger.fingerId};
      // SDL's renderer has already taken the letterbox out (Letterbox.h).
      event.position = Letterbox::FromViewNormalized({sdl.tfinger.x, sdl.tfinger.y}, LogicalSize());
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Losing focus releases held keys, so a repeat let through afterwards would look like a
      // fresh press.
      if (sdl.key.repeat != 0) return;
      const std::optional<Key> key = KeyFromScancode(sdl.key.keysym.scancode);
      if (!key) return;
      event.kind = EventKind::Key;
      event.code = static_cast<int>(*key);
      event.down = sdl.type == SDL_KEYDOWN;
      break;
    }
    case SDL_CONTROLLERAXISMOTION:
      // Apply writes an axis event to leftX without looking at its code, so other axes must stop
      // here.
      if (sdl.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX) return;
      event.kind = EventKind::ControllerAxis;
      event.controller = sdl.caxis.which;
      event.code = sdl.caxis.axis;
      event.value = AxisValue(sdl.caxis.value);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // Apply indexes the button array with this number unchecked; this test keeps it within 0 to
      // 31.
      if (sdl.cbutton.button >= kButtonSlots) return;
      event.kind = EventKind::ControllerButton;
      event.controller = sdl.cbutton.which;
      event.code = sdl.cbutton.button;
      event.down = sdl.type == SDL_CONTROLLERBUTTONDOWN;
      break;
    case SDL_CONTROLLERDEVICEADDED:
      event.kind = EventKind::ControllerAdded;
      event.code = sdl.cdevice.which;  // a device index
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      event.kind = EventKind::ControllerRemoved;
      event.controller = sdl.cdevice.which;  // an instance id
      break;
    case SDL_WINDOWEVENT:
      if (sdl.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        event.kind = EventKind::FocusLost;
      } else if (sdl.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        event.kind = EventKind::FocusGained;
      } else {
        return;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      // Going to the background runs the same release pass as losing window focus. When both
      // events arrive, the observer hears each.
      event.kind = EventKind::FocusLost;
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      event.kind = EventKind::FocusGained;
      break;
    default:
      return;
  }
  Queue(event);
}

// -- The frame start ---------------------------------------------------------------------

void Input::BeginFrame() {
  // Must come first: it drops the flags that made events wait, and run afterwards it would erase
  // the transitions just applied.
  RollOver();
  ApplyQueued();
}

void Input::RollOver() {
  // Finished touches stay listed for one frame so the game can see them end. Nothing else removes
  // touches, so indices stay valid while events are applied.
  std::erase_if(touches_, [](const TrackedTouch& tracked) { return tracked.touch.IsFinished(); });
  for (TrackedTouch& tracked : touches_) {
    // Began also becomes Stationary, which lets a release held back by ApplyPointer go through
    // this frame.
    tracked.touch.phase = TouchPhase::Stationary;
    tracked.touch.delta = {};
  }
  // held is left alone, as it lasts from press to release.
  for (Switch& key : keys_) key.down = key.up = false;
  for (ControllerState& controller : controllers_) {
    for (Switch& button : controller.buttons) button.down = button.up = false;
  }
}

void Input::ApplyQueued() {
  // Handlers may inject while events are applied: those join the queue for the next frame.
  // The three lists are kept between frames (cleared, not freed), so a frame with
  // input makes no heap call once they have grown.
  applying_.clear();
  // queue_ is now the empty list, so an event injected by a handler cannot move or extend the list
  // being walked.
  applying_.swap(queue_);
  deferred_.clear();
  blocked_.clear();
  for (const QueuedEvent& event : applying_) Process(event, deferred_, blocked_);
  // Deferred events keep their place ahead of everything that arrived since.
  deferred_.insert(deferred_.end(), queue_.begin(), queue_.end());
  // queue_ now holds the deferred events followed by the new arrivals, ready for the next frame.
  queue_.swap(deferred_);
  applying_.clear();
}

Input::Channel Input::ChannelOf(const QueuedEvent& event) {
  switch (event.kind) {
    case EventKind::PointerDown:
    case EventKind::PointerMove:
    case EventKind::PointerUp:
    case EventKind::PointerCancel:
      // All pointer kinds share one family, so a move or release cannot overtake a press of the
      // same pointer that is waiting.
      return {EventKind::PointerDown, event.source.device, event.source.finger};
    case EventKind::Key:
      return {EventKind::Key, event.code, 0};
    case EventKind::ControllerButton:
      return {EventKind::ControllerButton, event.controller, event.code};
    default:
      // Apply accepts these kinds at once, so their channels are never blocked and they can
      // overtake a waiting button event.
      return {event.kind, event.controller, event.code};
  }
}

void Input::Process(const QueuedEvent& event, std::vector<QueuedEvent>& deferred, std::vector<Channel>& blocked) {
  const Channel channel = ChannelOf(event);
  // Once one event of a stream waits, the rest of that stream waits behind it.
  if (std::find(blocked.begin(), blocked.end(), channel) != blocked.end() || !Apply(event, deferred, blocked)) {
    // Press, release, press of one key in a frame: the first press applies, the release is refused
    // and blocks the channel, and the second press joins it here without being tried.
    deferred.push_back(event);
    if (std::find(blocked.begin(), blocked.end(), channel) == blocked.end()) blocked.push_back(channel);
  }
}

bool Input::ApplySwitch(Switch& state, bool down) {
  // Returning true means the event is finished with, even when it changed nothing; false asks the
  // caller to keep it for the next frame.
  if (down) {
    if (state.held) return true;   // already down: nothing to do
    if (state.up) return false;    // released this frame: the new press waits
    state.held = state.down = true;
  } else {
    // A release with no press on record is dropped.
    if (!state.held) return true;
    if (state.down) return false;  // pressed this frame: the release waits
    state.held = false;
    state.up = true;
  }
  return true;
}

Input::ControllerState& Input::Controller(int id) {
  for (ControllerState& controller : controllers_) {
    if (controller.id == id) return controller;
  }
  // Adding here can move the whole list, so a reference returned earlier must not be kept across
  // calls.
  controllers_.push_back({});
  controllers_.back().id = id;
  return controllers_.back();
}

bool Input::Apply(const QueuedEvent& event, std::vector<QueuedEvent>& deferred, std::vector<Channel>& blocked) {
  switch (event.kind) {
    case EventKind::PointerDown:
    case EventKind::PointerMove:
    case EventKind::PointerUp:
    case EventKind::PointerCancel:
      return ApplyPointer(event);
    case EventKind::Key: {
      Switch& key = keys_[static_cast<std::size_t>(event.code)];
      // Comparing held before and after keeps the observer to real changes: a redundant press is
      // silent, and a waiting release is reported only in the frame that applies it.
      const bool held = key.held;
      const bool applied = ApplySwitch(key, event.down);
      if (observer_ != nullptr && key.held != held) observer_->OnKeyChanged(static_cast<Key>(event.code), key.held);
      return applied;
    }
    case EventKind::ControllerButton: {
      // A late release from a controller already removed must not bring it back.
      const bool known = std::any_of(controllers_.begin(), controllers_.end(),
                                     [&event](const ControllerState& c) { return c.id == event.controller; });
      // This happens when press, release and removal share a frame: the release waits, the removal
      // erases the controller, and the release arrives a frame later.
      if (!known && !event.down) return true;
      return ApplySwitch(Controller(event.controller).buttons[static_cast<std::size_t>(event.code)], event.down);
    }
    case EventKind::ControllerAxis:
      // Axis readings never wait, so the last one in a frame wins.
      Controller(event.controller).leftX = event.value;
      return true;
    case EventKind::ControllerAdded:
      if (gameControllers_ != nullptr) {
        const int id = gameControllers_->Open(event.code);
        // Called for its side effect: it adds an empty state unless that id already has one.
        if (id >= 0) Controller(id);
      }
      return true;
    case EventKind::ControllerRemoved:
      if (gameControllers_ != nullptr) gameControllers_->Close(event.controller);
      // Buttons held on this controller vanish with it and show no release.
      std::erase_if(controllers_, [&event](const ControllerState& c) { return c.id == event.controller; });
      return true;
    case EventKind::FocusGained:
      if (observer_ != nullptr) observer_->OnFocusChanged(true);
      return true;
    case EventKind::FocusLost: {
      if (observer_ != nullptr) observer_->OnFocusChanged(false);
      // Everything held is let go, through the same rules as real releases.
      std::vector<QueuedEvent> releases;
      for (const TrackedTouch& tracked : touches_) {
        if (tracked.touch.IsFinished()) continue;
        QueuedEvent cancel;
        // The position stays at zero, since EndTouch ignores it for a cancel and keeps the touch
        // where it last was.
        cancel.kind = EventKind::PointerCancel;
        cancel.source = tracked.source;
        releases.push_back(cancel);
      }
      for (std::size_t i = 0; i < keys_.size(); ++i) {
        if (!keys_[i].held) continue;
        QueuedEvent up;
        up.kind = EventKind::Key;
        up.code = static_cast<int>(i);
        // down is left at its default, false, which makes this a release.
        releases.push_back(up);
      }
      for (const ControllerState& controller : controllers_) {
        for (std::size_t i = 0; i < controller.buttons.size(); ++i) {
          if (!controller.buttons[i].held) continue;
          QueuedEvent up;
          up.kind = EventKind::ControllerButton;
          up.controller = controller.id;
          up.code = static_cast<int>(i);
          releases.push_back(up);
        }
      }
      // Goes through Process rather than Apply, so a key pressed in this same frame still shows
      // its press now and is released in the next one.
      for (const QueuedEvent& release : releases) Process(release, deferred, blocked);
      return true;
    }
  }
  return true;
}

// -- Touches -----------------------------------------------------------------------------

Input::TrackedTouch* Input::FindSource(const PointerSource& source) {
  for (TrackedTouch& tracked : touches_) {
    // Touches that ended this frame match as well; ApplyPointer needs that to hold back a new
    // press from the same source.
    if (tracked.source == source) return &tracked;
  }
  return nullptr;
}

int Input::FreeFingerId() const {
  for (int id = 0;; ++id) {
    // Ended touches still occupy their ids. With fingers 0 and 1 down, if 0 lifts and another
    // lands in the same frame, the newcomer gets 2; one landing a frame later gets 0.
    const bool taken = std::any_of(touches_.begin(), touches_.end(),
                                   [id](const TrackedTouch& tracked) { return tracked.touch.id == id; });
    if (!taken) return id;
  }
}

bool Input::ApplyPointer(const QueuedEvent& event) {
  TrackedTouch* tracked = FindSource(event.source);
  const bool live = tracked != nullptr && !tracked->touch.IsFinished();
  // The 0 is a filler: the index is used only when the touch is live.
  const std::size_t index = tracked != nullptr ? static_cast<std::size_t>(tracked - touches_.data()) : 0;
  switch (event.kind) {
    case EventKind::PointerDown:
      if (tracked != nullptr) return live;  // ended this frame: the new press waits; held: a repeat
      BeginTouch(event);
      if (observer_ != nullptr) {
        // The new touch is still last, because handlers can only queue further input.
        const Touch& touch = touches_.back().touch;
        observer_->OnTouchChanged(touch.id, TouchPhase::Began, touch.position);
      }
      return true;
    case EventKind::PointerMove:
      // Moves of a mouse with no button down go nowhere.
      if (live && event.position != tracked->touch.position) {
        MoveTouch(index, event.position);
        if (observer_ != nullptr) {
          const Touch& touch = touches_[index].touch;
          observer_->OnTouchChanged(touch.id, TouchPhase::Moved, touch.position);
        }
      }
      return true;
    case EventKind::PointerUp:
    case EventKind::PointerCancel: {
      // Covers the real release that follows a cancel, for example when a finger lifts after focus
      // was lost.
      if (!live) return true;
      if (tracked->touch.phase == TouchPhase::Began) return false;  // shows Began for a frame first
      const bool canceled = event.kind == EventKind::PointerCancel;
      EndTouch(index, event.position, canceled);
      if (observer_ != nullptr) {
        // Read after EndTouch, so the position is the release point. A final jump to that point is
        // reported only as part of the end, not as a separate move.
        const Touch& touch = touches_[index].touch;
        observer_->OnTouchChanged(touch.id, canceled ? TouchPhase::Canceled : TouchPhase::Ended, touch.position);
      }
      return true;
    }
    default:
      return true;
  }
}

void Input::BeginTouch(const QueuedEvent& event) {
  TrackedTouch tracked;
  tracked.source = event.source;
  tracked.touch.id = event.source.device == kMouseDevice      ? kMouseTouchId
                     : event.source.device == kInjectedDevice ? static_cast<int>(event.source.finger)
                                                              : FreeFingerId();
  tracked.touch.phase = TouchPhase::Began;
  tracked.touch.position = tracked.touch.pressPosition = event.position;
  // Listed before any handler is asked, so a handler can already look the touch up.
  touches_.push_back(tracked);
  const std::size_t index = touches_.size() - 1;

  const PointerEvent down{tracked.touch.id, event.position, event.position, {}, false};
  const std::vector<HandlerEntry> asked = handlers_;  // a handler may add or remove handlers
  for (const HandlerEntry& entry : asked) {
    // The copied list may name a handler that an earlier one has just removed, so each is checked
    // before it is called.
    if (!IsRegistered(entry.handler)) continue;
    if (!entry.handler->OnPointerDown(down)) continue;
    TrackedTouch& captured = touches_[index];
    // Set even if the handler removed itself during the call: the touch then counts as captured,
    // but its later events go nowhere. When every handler declines, the touch is left to the game.
    captured.touch.capture = entry.handler == sceneDrags_.get() ? TouchCapture::Scene : TouchCapture::Ui;
    if (IsRegistered(entry.handler)) captured.capturer = entry.handler;
    break;
  }
}

void Input::MoveTouch(std::size_t index, Vector2 position) {
  TrackedTouch& tracked = touches_[index];
  // EndTouch calls this for each real release, often with no movement left to report.
  if (position == tracked.touch.position) return;
  const Vector2 step = position - tracked.touch.position;
  tracked.touch.position = position;
  // Several moves in one frame add up: steps of (3, 0) and (2, 1) leave a delta of (5, 1), while
  // the handler receives each step separately.
  tracked.touch.delta += step;
  // A touch that moves in its first frame stays Began, so the game cannot miss the press.
  if (tracked.touch.phase != TouchPhase::Began) tracked.touch.phase = TouchPhase::Moved;
  if (tracked.capturer == nullptr) return;

  // Handlers cannot add or drop touches (injection only queues), so the slot stays put;
  // a handler removed during a call clears its capturer field, which is checked each time.
  const Touch& touch = tracked.touch;
  tracked.capturer->OnPointerMove({touch.id, position, touch.pressPosition, step, false});
  if (tracked.capturer == nullptr) return;
  if (!tracked.dragging) {
    // Measured in a straight line from the press. Once passed, dragging stays set even if the
    // pointer returns to where it started.
    if (Distance(position, touch.pressPosition) <= options_.dragThreshold) return;
    tracked.dragging = true;
    tracked.lastDragPosition = position;
    // The first delta covers the whole way from the press. Pressed at x 100 with a threshold of
    // 10, a move to 106 does nothing, 112 begins with 12, and 115 then adds 3: 15 in total.
    const DragEvent begin{touch.id, touch.pressPosition, position, position - touch.pressPosition};
    tracked.capturer->OnBeginDrag(begin);
    if (tracked.capturer != nullptr) tracked.capturer->OnDrag(begin);
    return;
  }
  const DragEvent drag{touch.id, touch.pressPosition, position, position - tracked.lastDragPosition};
  tracked.lastDragPosition = position;
  tracked.capturer->OnDrag(drag);
}

void Input::EndTouch(std::size_t index, Vector2 position, bool canceled) {
  // A release somewhere else than the last move is a move there first.
  if (!canceled) MoveTouch(index, position);
  TrackedTouch& tracked = touches_[index];
  tracked.touch.phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
  const Touch& touch = tracked.touch;
  if (tracked.capturer != nullptr && tracked.dragging) {
    // While dragging, lastDragPosition follows every move, so this final delta comes out as zero.
    tracked.capturer->OnEndDrag(
        {touch.id, touch.pressPosition, touch.position, touch.position - tracked.lastDragPosition});
  }
  // Tested again because OnEndDrag may have removed the handler.
  if (tracked.capturer != nullptr) {
    tracked.capturer->OnPointerUp({touch.id, touch.position, touch.pressPosition, {}, canceled});
  }
  // The touch remains listed until the next RollOver, with its capture mark intact but no handler
  // attached.
  tracked.capturer = nullptr;
  tracked.dragging = false;
}

}  // namespace engine
