#pragma once
// deepbore-tool balance: plays the real game headless with the autopilot
// (content/autoplay/Autopilot.h) from a new player's first start, without
// drawing, as fast as the machine runs it, and writes one CSV row per mission:
//
//   deepbore-tool balance --missions 300 --seed 7 --out balance.csv
//   deepbore-tool balance --missions 50 --policy random
//
// The columns, after a header line:
//   mission, drill_id, shield_level, coolant_level, steer_level,
//   offline_income_level  the drill and the levels it launched with,
//   distance              the mission's distance readout (m),
//   bounty                what the claim paid,
//   currency              the currency after the claim,
//   play_seconds          game seconds since the start, at the claim,
//   planet                the planet the mission was bored on,
//   death                 what ended it: heat (the drill overheated) or mine.
// Without --out the rows go to out. The player's store is a scratch directory,
// removed afterwards. The game is started as `deepbore` starts it (the service
// stand-ins included) and quit and started again on the same store every
// --session missions (default 10), as a player comes back to it: the planet is
// picked at each start. Session n runs on seed + n, so one seed gives the same
// rows each time. Bounties are never doubled by the video (its stand-in
// answers in real time), and the sessions follow each other at once, so no
// offline income builds up.
//
// Status: 0 when every mission was played; 1 when the game stopped before (the
// missions' rows so far are written) or a file cannot be written; 2 for content
// that cannot be loaded (the message on err).

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace Corvane::Tool {

struct BalanceOptions {
  int missions = 100;
  std::uint32_t seed = 1;
  std::string policy = "smart";
  /// Missions between two starts of the game.
  int sessionMissions = 10;
  std::optional<std::string> outFile;
  std::string contentDir = DEEPBORE_CONTENT_DIR;
};

int RunBalance(const BalanceOptions& options, std::ostream& out, std::ostream& err);

}  // namespace Corvane::Tool
