/*
 * Plays missions with the autopilot, in sessions that each build a new engine on one shared store,
 * and writes a CSV row as each mission is reported. The store carries the player's progress from
 * one session to the next, so each session must quit and save before the following one boots.
 * Mission numbers and play time restart with each pilot, and the running totals kept across the
 * loop turn them into figures for the whole run. A session that falls short ends the run, with its
 * rows kept.
 */
#include "app/tool/BalanceCommand.h"

#include "content/autoplay/Autopilot.h"
#include "content/autoplay/HeadlessGame.h"
#include "engine/core/Engine.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/PreferenceStore.h"

#include <fmt/format.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace Corvane::Tool {
namespace {

constexpr float kStep = 1.0f / 60.0f;
// A mission that has not ended after this much game time is stuck.
constexpr long long kMostFramesPerMission = 60LL * 60 * 30;

// The names stand in the order in which Row writes its values, so a column added or moved here has
// to change there too.
constexpr const char* kHeader =
    "mission,drill_id,shield_level,coolant_level,steer_level,offline_income_level,distance,bounty,currency,"
    "play_seconds,planet,death";

/// A fresh directory under the temporary folder, removed with its contents when
/// this goes (the player's store of one run).
class ScratchStore {
 public:
  ScratchStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "deepbore-balance-XXXXXX").string();
    // mkdtemp creates the directory and writes its real name over the X's in pattern. When it
    // fails the path stays empty, which RunBalance tests and the destructor respects.
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchStore() {
    // The form of remove_all that takes an error code is used because an exception must not leave
    // a destructor.
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  // A copy would name the same directory, and whichever went first would delete it under the
  // other.
  ScratchStore(const ScratchStore&) = delete;
  ScratchStore& operator=(const ScratchStore&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

/// A CSV cell: quoted when it holds a comma or a quote.
std::string Cell(const std::string& text) {
  if (text.find_first_of(",\"") == std::string::npos) return text;
  std::string quoted = "\"";
  // Quotes inside are doubled, as CSV asks: a"b becomes "a""b".
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

std::string Row(const Autoplay::MissionReport& report) {
  return fmt::format("{},{},{},{},{},{},{},{},{},{:.2f},{},{}", report.mission, report.drillID, report.shieldLevel,
                     report.coolantLevel, report.steerLevel, report.offlineIncomeLevel, report.distance,
                     report.bounty, report.currency, report.playSeconds, Cell(report.planet),
                     report.death);
}

}  // namespace

int RunBalance(const BalanceOptions& options, std::ostream& out, std::ostream& err) {
  const std::optional<Autoplay::SteeringPolicy> policy = Autoplay::SteeringPolicyNamed(options.policy);
  if (!policy) {
    err << "balance: there is no policy named \"" << options.policy << "\" (smart, random)\n";
    return 2;
  }
  std::ofstream file;
  if (options.outFile) {
    file.open(*options.outFile);
    if (!file) {
      err << "balance: cannot write " << *options.outFile << "\n";
      return 1;
    }
  }
  std::ostream& csv = options.outFile ? static_cast<std::ostream&>(file) : out;
  if (options.sessionMissions < 1) {
    err << "balance: a session needs at least one mission\n";
    return 2;
  }

  // Built outside the session loop, so it outlives every engine that saves into it.
  ScratchStore store;
  if (store.Path().empty()) {
    err << "balance: cannot make a scratch directory for the player's store\n";
    return 1;
  }
  csv << kHeader << "\n";
  int played = 0;
  double playSeconds = 0.0;
  for (int session = 0; played < options.missions; ++session) {
    // Each start of the game is a session on the same store, the seed moved on
    // so the levels differ; the planet is picked anew at each start.
    engine::EngineOptions engineOptions;
    engineOptions.seed = options.seed + static_cast<std::uint32_t>(session);
    engineOptions.deterministicClockSeeds = true;
    engineOptions.preferenceFile = store.Path() / engine::kPreferenceFileName;
    engine::Engine engine(engineOptions);
    std::string error;
    if (!Autoplay::BootHeadlessGame(engine, store.Path(), options.contentDir, &error)) {
      err << "balance: " << error << "\n";
      return 2;
    }
    Autoplay::AutopilotOptions pilotOptions;
    pilotOptions.policy = *policy;
    // The last session plays only what is left: 25 missions in sessions of 10 run as 10, 10 and 5.
    pilotOptions.missions = std::min(options.sessionMissions, options.missions - played);
    pilotOptions.seed = engineOptions.seed;
    // The totals are captured by value, as they stood before this session. The pilot's third
    // mission in the second session, after 10 played, is thus written as mission 13, with the
    // earlier sessions' seconds added to its own.
    pilotOptions.onMission = [&csv, played, playSeconds](Autoplay::MissionReport report) {
      report.mission += played;
      report.playSeconds += playSeconds;
      csv << Row(report) << "\n";
    };
    Autoplay::Autopilot pilot(engine, std::move(pilotOptions));
    // 108,000 frames, or 30 minutes of game time, for each mission. The allowance is shared by the
    // session, so one long mission may use time that others left over.
    const long long mostFrames = kMostFramesPerMission * options.sessionMissions;
    long long frame = 0;
    for (; frame < mostFrames && !engine.QuitRequested(); ++frame) {
      pilot.BeforeFrame();
      engine.Step(kStep);
      pilot.AfterFrame(kStep);
    }
    engine.Quit();
    // The next session's engine starts from this file, so going on after a failed save would play
    // from outdated progress.
    if (!engine.prefs().Save()) {
      err << "balance: the store could not be saved\n";
      return 1;
    }
    playSeconds += static_cast<double>(frame) * kStep;
    if (pilot.MissionsPlayed() == 0) break;  // stuck: no session would get further
    played += pilot.MissionsPlayed();
    if (!pilot.Finished()) break;
  }
  // Flushed before the stream is tested, since a full disk may show only when the buffered rows
  // are really written.
  csv.flush();
  if (!csv) {
    err << "balance: the rows could not be written\n";
    return 1;
  }
  if (played < options.missions) {
    err << "balance: the game stopped after " << played << " of " << options.missions << " missions\n";
    return 1;
  }
  return 0;
}

}  // namespace Corvane::Tool
