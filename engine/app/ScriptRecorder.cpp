#include "engine/app/ScriptRecorder.h"

#include "engine/app/Script.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"

#include <SDL2/SDL_events.h>

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {
namespace {

/// The first step a script's commands reach: it begins after the first step.
constexpr long long kFirstScriptStep = 2;

/// value within lo..hi (NaN goes to lo).
float Within(float value, float lo, float hi) { return value >= lo ? std::min(value, hi) : lo; }

/// Appends the shortest text the script parser reads back (a double, then a
/// float) as exactly value; 9 significant digits always do.
void AppendNumber(std::string& out, float value) {
  char shortest[32];
  const auto written = fmt::format_to_n(shortest, sizeof shortest, "{}", value);
  double back = 0.0;
  const auto [end, status] = std::from_chars(shortest, written.out, back);
  if (written.size <= sizeof shortest && status == std::errc() && end == written.out &&
      static_cast<float>(back) == value) {
    out.append(shortest, written.out);
  } else {
    fmt::format_to(std::back_inserter(out), "{:.9g}", value);
  }
}

bool CannotWrite(const std::filesystem::path& path, std::string_view reason, std::string& error) {
  error = fmt::format("{0}: cannot write the recording: {1}", path.string(), reason);
  return false;
}

/// Writes text to the temporary file beside path (the name with ".tmp" added);
/// false (and nothing left behind) when that fails.
bool WriteTemporary(const std::filesystem::path& path, const std::filesystem::path& temporary,
                    const std::string& text, std::string& error) {
  std::error_code code;
  if (std::filesystem::is_directory(path, code)) return CannotWrite(path, "it is a directory", error);
  if (path.filename().empty()) return CannotWrite(path, "it names no file", error);
  errno = 0;
  std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
  if (!out) return CannotWrite(path, std::generic_category().message(errno != 0 ? errno : EIO), error);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.close();
  if (!out) {
    const int reason = errno != 0 ? errno : EIO;
    std::filesystem::remove(temporary, code);
    return CannotWrite(path, std::generic_category().message(reason), error);
  }
  return true;
}

std::filesystem::path TemporaryBeside(const std::filesystem::path& path) {
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  return temporary;
}

/// Writes text to path through a temporary file beside it, renamed over it.
bool WriteReplacing(const std::filesystem::path& path, const std::string& text, std::string& error) {
  const std::filesystem::path temporary = TemporaryBeside(path);
  if (!WriteTemporary(path, temporary, text, error)) return false;
  std::error_code code;
  std::filesystem::rename(temporary, path, code);
  if (code) {
    const std::string reason = code.message();
    std::filesystem::remove(temporary, code);
    return CannotWrite(path, reason, error);
  }
  return true;
}

}  // namespace

bool ScriptRecorder::CheckWritable(const std::filesystem::path& file, std::string* error) {
  const std::filesystem::path temporary = TemporaryBeside(file);
  std::string reason;
  const bool writable = WriteTemporary(file, temporary, {}, reason);
  std::error_code code;
  if (writable) std::filesystem::remove(temporary, code);
  if (!writable && error != nullptr) *error = reason;
  return writable;
}

ScriptRecorder::ScriptRecorder(Engine& engine, std::filesystem::path file, ScriptRecordOptions options)
    : engine_(engine),
      file_(std::move(file)),
      steps_(engine.time().frameCount),
      reached_(kFirstScriptStep) {
  fmt::format_to(std::back_inserter(text_), "seed {0}\n", options.seed);
  // The version is the rest of its line: nothing after a line break or a comment mark.
  const std::string_view version = std::string_view(options.version).substr(0, options.version.find_first_of("#\r\n"));
  if (version.find_first_not_of(" \t") != std::string_view::npos) {
    fmt::format_to(std::back_inserter(text_), "version {0}\n", version);
  }
  text_ += "# Input recorded by deepbore --record; deepbore --script FILE plays it again.\n";

  input_ = engine_.FindService<Input>();
  if (input_ != nullptr) {
    input_->SetEventObserver(this);
  } else {
    log::Error("{0}: there is no input service to record: only the game's length is recorded", file_.string());
  }
  if (Graphics* graphics = engine_.FindService<Graphics>(); graphics != nullptr && graphics->HasBackend()) {
    backend_ = &graphics->Backend();
    eventHandlerId_ = backend_->AddEventHandler([this](const SDL_Event& event) { HandleEvent(event); });
  }
}

ScriptRecorder::~ScriptRecorder() {
  if (finished_) return;
  std::string error;
  if (!Finish(&error)) log::Error("{0}", error);
}

void ScriptRecorder::Detach() {
  if (input_ != nullptr && input_->EventObserver() == this) input_->SetEventObserver(nullptr);
  input_ = nullptr;
  if (backend_ != nullptr) backend_->RemoveEventHandler(eventHandlerId_);
  backend_ = nullptr;
}

void ScriptRecorder::AfterStep() {
  if (!finished_) ++steps_;
}

void ScriptRecorder::HandleEvent(const SDL_Event& event) {
  if (finished_ || event.type != SDL_QUIT || closedAfter_) return;
  closedAfter_ = steps_;
}

long long ScriptRecorder::ApplyingStep() {
  const long long step = steps_ + 1;
  const long long engineStep = engine_.time().frameCount;
  if (engineStep != step && !miscountLogged_) {
    miscountLogged_ = true;
    log::Error(
        "{0}: input applied in step {1} by the engine's count, {2} by the recorder's: AfterStep must follow "
        "every step, or the recording's frames are off",
        file_.string(), engineStep, step);
  }
  return step;
}

void ScriptRecorder::Reach(long long step) {
  while (step > reached_) {
    const long long frames = std::min(step - reached_, script::kMostFrames);
    fmt::format_to(std::back_inserter(text_), "frames {0}\n", frames);
    reached_ += frames;
  }
}

void ScriptRecorder::AppendPoint(Vector2 point) {
  text_ += ' ';
  AppendNumber(text_, point.x);
  text_ += ' ';
  AppendNumber(text_, point.y);
}

void ScriptRecorder::OnKeyChanged(Key key, bool down) {
  Reach(ApplyingStep());
  fmt::format_to(std::back_inserter(text_), "key {0} {1}\n", KeyName(key), down ? "down" : "up");
}

void ScriptRecorder::OnTouchChanged(int id, TouchPhase phase, Vector2 position) {
  const long long step = ApplyingStep();
  if (phase == TouchPhase::Began) {
    if (finger_) {
      if (!otherFingerNoted_) {
        otherFingerNoted_ = true;
        Reach(step);
        text_ += "# another touch began while this one was down: only the first is recorded\n";
      }
      return;
    }
    finger_ = id;
    Reach(step);
    const auto view = kDefaultLogicalSize;
    const Vector2 onView{Within(position.x, 0.0f, static_cast<float>(view.width)),
                         Within(position.y, 0.0f, static_cast<float>(view.height))};
    text_ += "touch down";
    AppendPoint(onView);
    if (onView != position) {
      text_ += "  # pressed at";
      AppendPoint(position);
      text_ += ", outside the view";
    }
    if (fingerEndedStep_ == step) text_ += "  # pressed as the last touch was lifted: replays a step late";
    text_ += '\n';
    return;
  }
  if (!finger_ || *finger_ != id) return;
  Reach(step);
  const auto most = static_cast<float>(script::kMostOffset);
  const Vector2 written{Within(position.x, -most, most), Within(position.y, -most, most)};
  text_ += phase == TouchPhase::Moved ? "touch move" : "touch up";
  AppendPoint(written);
  text_ += '\n';
  if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) {
    finger_.reset();
    fingerEndedStep_ = step;
  }
}

void ScriptRecorder::OnFocusChanged(bool focused) {
  // A focus gain with no loss before it (the window opening) changes nothing.
  if (focused && focused_) return;
  focused_ = focused;
  Reach(ApplyingStep());
  text_ += focused ? "resume\n" : "pause\n";
}

bool ScriptRecorder::Finish(std::string* error) {
  if (!finished_) {
    Detach();
    finished_ = true;
    if (closedAfter_) {
      // A step that ran after the close was pumped ended with the quit (Engine::Step
      // runs one whatever); with none (RunDisplayFrame runs no step once a quit is
      // asked for) the game quit after the last step. The script's `quit` takes a
      // step, ended by the quit: hand it over before that step, or the last one.
      const long long quitStep = steps_ > *closedAfter_ ? *closedAfter_ + 1 : steps_;
      Reach(std::max(quitStep, reached_));
      text_ += "quit\n";
    } else {
      // Through the last step run.
      Reach(steps_ + 1);
    }
    written_ = WriteReplacing(file_, text_, error_);
    if (written_) log::Info("The input of {0} steps is recorded in {1}", steps_, file_.string());
  }
  if (!written_ && error != nullptr) *error = error_;
  return written_;
}

}  // namespace engine
