#include "engine/app/ScriptRunner.h"

#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Excerpt.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

#include <SDL2/SDL.h>

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <string_view>
#include <thread>

namespace engine {
namespace {

/// Frame time is summed from float steps: a wait of 0.5 s at 1/60 s must end
/// after 30 frames, not 31.
constexpr double kTimeSlack = 1e-6;

SDL_Event WindowEvent(Uint8 what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  return event;
}

Vector2 Lerp(Vector2 a, Vector2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// The edges count as inside, as they do for the coordinates the parser accepts.
bool InView(Vector2 point, PixelSize view) {
  return point.x >= 0.0f && point.y >= 0.0f && point.x <= static_cast<float>(view.width) &&
         point.y <= static_cast<float>(view.height);
}

}  // namespace

/// How far the running command has come.
struct ScriptRunner::Progress {
  bool begun = false;
  int stage = 0;
  double elapsed = 0.0;  // frame time since the command began
  long long frames = 0;  // frames run since the command began
  Vector2 from;          // a gesture's points, fixed when it begins
  Vector2 to;
  // Empty until the callback has run. It is shared because the callback holds its own reference
  // and may run after this Progress has been reset.
  std::shared_ptr<std::optional<bool>> shot;  // a screenshot's outcome, told by Graphics
};

/// The trace sink's state: where records are passed on, and the names of the
/// events raised since the script began or the last `until` ended.
struct ScriptRunner::Watch {
  TraceSink forward;
  // The transparent comparator lets Raised look up a string_view without building a string.
  std::set<std::string, std::less<>> raised;

  bool Raised(std::string_view name) const { return raised.find(name) != raised.end(); }
};

ScriptRunner::ScriptRunner(Engine& engine, Script script, ScriptRunOptions options)
    : engine_(engine),
      script_(std::move(script)),
      options_(std::move(options)),
      watch_(std::make_shared<Watch>()),
      progress_(std::make_unique<Progress>()) {
  watch_->forward = options_.trace;
  // The sink holds the Watch by shared pointer and not the runner, so it stays valid however long
  // the tracer keeps it. Records are passed on first, whatever their kind; only event names are
  // collected.
  trace::SetSink([watch = watch_](const TraceRecord& record) {
    if (watch->forward) watch->forward(record);
    // Events are raised on the main thread only, like the runner's own calls.
    if (record.kind == TraceRecord::Kind::Event && !watch->Raised(record.text)) watch->raised.emplace(record.text);
  });
}

// Puts the caller's own sink back, so records no longer pass through Watch.
ScriptRunner::~ScriptRunner() { trace::SetSink(options_.trace); }

int ScriptRunner::CurrentLine() const {
  return next_ < script_.commands.size() ? script_.commands[next_].line : 0;
}

void ScriptRunner::BeforeFrame() {
  // The game gets its first frame to itself; the script begins before the second.
  if (engine_.time().frameCount == 0) return;
  // Events raised during that first frame must not satisfy the script's first `until`.
  if (!started_) watch_->raised.clear();
  started_ = true;
  while (!Done()) {
    // Commands that need no frame run back to back, so "key A down" and a following "touch down"
    // reach the same frame. A failing command returns Need::Nothing, so Failed is tested before
    // Next moves on and CurrentLine keeps naming the failed line.
    if (Play(script_.commands[next_]) == Need::Frame || Failed()) return;
    Next();
  }
}

void ScriptRunner::AfterFrame(float dt) {
  if (!started_) return;  // the first frame, before the script began
  // Both counts restart with each command, so overshoot is not carried over: with steps of 0.25 s,
  // "wait 0.3" takes 2 frames and the next wait still starts from 0.
  progress_->elapsed += dt;
  ++progress_->frames;
}

void ScriptRunner::GameQuit() {
  if (Done()) return;
  // The command whose frames have all run is complete (the script's own quit is).
  if (progress_->begun && Play(script_.commands[next_]) == Need::Nothing && !Failed()) Next();
  if (Done()) return;
  Fail(progress_->begun ? "the game quit while this line ran" : "the game quit before this line ran");
}

// Replacing Progress as a whole puts the next command at stage 0 with nothing elapsed.
void ScriptRunner::Next() {
  ++next_;
  *progress_ = Progress{};
}

void ScriptRunner::Fail(const std::string& what) {
  const int line = CurrentLine();
  failure_ = fmt::format("{0}:{1}: {2}", script_.file, line, what);
}

ScriptRunner::Need ScriptRunner::Play(const ScriptCommand& command) {
  if (!progress_->begun) {
    progress_->begun = true;
    log::Info("Script {0}:{1}: {2}", script_.file, command.line, Excerpt(command.text));
  }
  return std::visit([this](const auto& action) { return Play(action); }, command.action);
}

ScriptRunner::Need ScriptRunner::Play(const script::Wait& wait) {
  return progress_->elapsed + kTimeSlack >= wait.seconds ? Need::Nothing : Need::Frame;
}

// Blocks the calling thread and asks for no frame, so no frame time passes and the next command
// follows at once.
ScriptRunner::Need ScriptRunner::Play(const script::Sleep& sleep) {
  std::this_thread::sleep_for(std::chrono::duration<double>(sleep.seconds));
  return Need::Nothing;
}

ScriptRunner::Need ScriptRunner::Play(const script::Frames& frames) {
  // "frames 3" is played four times: at 0, 1 and 2 frames it asks for another, at 3 it is done.
  return progress_->frames >= frames.count ? Need::Nothing : Need::Frame;
}

ScriptRunner::Need ScriptRunner::Play(const script::Until& until) {
  if (watch_->Raised(until.event)) {
    watch_->raised.clear();
    log::Info("Script: {0} was raised ({1} frames waited)", Excerpt(until.event), progress_->frames);
    return Need::Nothing;
  }
  if (progress_->elapsed + kTimeSlack >= until.limitSeconds) {
    watch_->raised.clear();
    Fail(fmt::format("\"{0}\" was not raised within {1} s ({2} frames)", Excerpt(until.event), until.limitSeconds,
                     progress_->frames));
    return Need::Nothing;
  }
  return Need::Frame;
}

ScriptRunner::Need ScriptRunner::Play(const script::KeyPress& key) {
  Input* input = engine_.FindService<Input>();
  if (input == nullptr) {
    Fail("there is no input service to press keys on");
    return Need::Nothing;
  }
  switch (key.action) {
    case script::KeyAction::Down:
      input->InjectKey(key.key, true);
      return Need::Nothing;
    case script::KeyAction::Up:
      input->InjectKey(key.key, false);
      return Need::Nothing;
    case script::KeyAction::Tap:
      break;
  }
  // Stage 0 presses, stage 1 releases and stage 2 ends the command. The frame between them lets
  // the game see the key held before it goes up.
  const int stage = progress_->stage++;
  if (stage == 0) input->InjectKey(key.key, true);
  if (stage == 1) input->InjectKey(key.key, false);
  return stage < 2 ? Need::Frame : Need::Nothing;
}

ScriptRunner::Need ScriptRunner::Play(const script::TouchAt& touch) {
  Input* input = engine_.FindService<Input>();
  if (input == nullptr) {
    Fail("there is no input service to touch");
    return Need::Nothing;
  }
  const TouchPhase phase = touch.action == script::TouchAction::Down ? TouchPhase::Began
                           : touch.action == script::TouchAction::Move ? TouchPhase::Moved
                                                                       : TouchPhase::Ended;
  input->InjectTouch(kTouchFinger, phase, touch.position);
  return Need::Nothing;
}

ScriptRunner::Need ScriptRunner::Play(const script::Swipe& swipe) {
  return Gesture(swipe.from, swipe.to, swipe.seconds);
}

ScriptRunner::Need ScriptRunner::Play(const script::Drag& drag) {
  if (progress_->stage == 0) {
    const std::optional<Vector2> centre = CentreOf(drag.object);
    if (!centre) return Need::Nothing;
    const Vector2 end{centre->x + drag.offset.x, centre->y + drag.offset.y};
    if (!InView(end, engine_.GetService<Input>().LogicalSize())) {
      Fail(fmt::format("the drag from \"{0}\" would end off the screen, at ({1}, {2})", Excerpt(drag.object), end.x,
                       end.y));
      return Need::Nothing;
    }
    progress_->from = *centre;
    progress_->to = end;
  }
  return Gesture(progress_->from, progress_->to, drag.seconds);
}

// Sends one touch event a frame: Began, the moves, then Ended. From x 400 to 140 in 0.5 s with
// steps of 0.25 s, the finger is at 400, 270 and 140, and lifts in the fourth frame.
ScriptRunner::Need ScriptRunner::Gesture(Vector2 from, Vector2 to, double seconds) {
  Input* input = engine_.FindService<Input>();
  if (input == nullptr) {
    Fail("there is no input service to touch");
    return Need::Nothing;
  }
  switch (progress_->stage) {
    case 0:
      input->InjectTouch(kGestureFinger, TouchPhase::Began, from);
      progress_->stage = 1;
      return Need::Frame;
    case 1:
      // With a duration of 0 this is false, so the division below never sees a zero.
      if (progress_->elapsed + kTimeSlack < seconds) {
        input->InjectTouch(kGestureFinger, TouchPhase::Moved,
                           Lerp(from, to, static_cast<float>(progress_->elapsed / seconds)));
        return Need::Frame;
      }
      // The last move lands exactly on the end point, and the lift waits for the next frame, so
      // the game sees the finger arrive first.
      input->InjectTouch(kGestureFinger, TouchPhase::Moved, to);
      progress_->stage = 2;
      return Need::Frame;
    case 2:
      input->InjectTouch(kGestureFinger, TouchPhase::Ended, to);
      progress_->stage = 3;
      return Need::Frame;
    default:
      return Need::Nothing;
  }
}

ScriptRunner::Need ScriptRunner::Play(const script::Press& press) {
  if (progress_->stage == 0) {
    const std::optional<Vector2> centre = CentreOf(press.object);
    if (!centre) return Need::Nothing;
    // Kept for the release, which must hit the same point even if the press moved or removed the
    // object.
    progress_->from = *centre;
  }
  Input& input = engine_.GetService<Input>();
  switch (progress_->stage++) {
    case 0:
      input.InjectTouch(kGestureFinger, TouchPhase::Began, progress_->from);
      return Need::Frame;
    case 1:
      input.InjectTouch(kGestureFinger, TouchPhase::Ended, progress_->from);
      return Need::Frame;
    default:
      return Need::Nothing;
  }
}

std::optional<Vector2> ScriptRunner::CentreOf(const std::string& name) {
  const Input* input = engine_.FindService<Input>();
  if (input == nullptr) {
    Fail("there is no input service to touch");
    return std::nullopt;
  }
  const GameObject* object = engine_.world().Find(name);
  if (object == nullptr || object->IsBeingDestroyed()) {
    Fail(fmt::format("no active object is named \"{0}\"", Excerpt(name)));
    return std::nullopt;
  }
  Vector2 point;
  if (object->GetComponentInParent<Canvas>() != nullptr) {
    const RectF rect = ScreenFrameOf(*object).rect;
    point = {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
  } else if (const Graphics* graphics = engine_.FindService<Graphics>(); graphics && graphics->MainCamera()) {
    point = graphics->CurrentView().WorldToScreen(object->transform().Position().XY());
  } else {
    Fail(fmt::format("\"{0}\" is a world object and there is no camera to see it through", Excerpt(name)));
    return std::nullopt;
  }
  if (!InView(point, input->LogicalSize())) {
    Fail(fmt::format("\"{0}\" is off the screen, at ({1}, {2})", Excerpt(name), point.x, point.y));
    return std::nullopt;
  }
  return point;
}

ScriptRunner::Need ScriptRunner::Play(const script::Screenshot& screenshot) {
  if (progress_->stage == 0) {
    Graphics* graphics = engine_.FindService<Graphics>();
    if (graphics == nullptr || !graphics->HasBackend()) {
      Fail("nothing is drawn, so there is no frame to save");
      return Need::Nothing;
    }
    progress_->shot = std::make_shared<std::optional<bool>>();
    graphics->CaptureNextFrame(screenshot.path, [shot = progress_->shot](bool ok) { *shot = ok; });
    progress_->stage = 1;
    return Need::Frame;
  }
  if (!progress_->shot->value_or(false)) {
    Fail(fmt::format("the screenshot {0} was not saved", Excerpt(screenshot.path)));
    return Need::Nothing;
  }
  log::Info("Script: screenshot of frame {0} saved to {1}", engine_.time().frameCount, screenshot.path);
  return Need::Nothing;
}

// Application decides whether a focus change pauses the game, by its pauseOnFocusLoss option;
// without that service the engine is paused or resumed directly. Input gets the event as well, in
// either case.
void ScriptRunner::Focus(bool gained) {
  const SDL_Event event = WindowEvent(gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST);
  if (Application* app = engine_.FindService<Application>()) {
    app->HandleEvent(event);
  } else {
    engine_.SetPaused(!gained);
  }
  if (Input* input = engine_.FindService<Input>()) input->InjectEvent(event);
}

ScriptRunner::Need ScriptRunner::Play(const script::Pause&) {
  Focus(false);
  return Need::Nothing;
}

ScriptRunner::Need ScriptRunner::Play(const script::Resume&) {
  Focus(true);
  return Need::Nothing;
}

ScriptRunner::Need ScriptRunner::Play(const script::Quit&) {
  // The first call asks for the quit, which Application delivers at the end of the frame. The
  // second, usually from GameQuit, finds stage 1 and reports the command complete, so a script's
  // own quit is no failure.
  if (progress_->stage++ > 0) return Need::Nothing;
  SDL_Event event{};
  event.type = SDL_QUIT;
  if (Application* app = engine_.FindService<Application>()) {
    app->HandleEvent(event);
  } else {
    engine_.RequestQuit();
  }
  return Need::Frame;
}

ScriptRunner::Need ScriptRunner::Play(const script::Crash&) {
  // The callback may be empty, and is expected not to return; if either happens, the script fails
  // instead of ending as if it had crashed.
  if (options_.crash) options_.crash();
  Fail("crash did not end the process");
  return Need::Nothing;
}

}  // namespace engine
