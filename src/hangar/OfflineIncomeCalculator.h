#pragma once
// OfflineIncomeCalculator: remembers when the player left and, at the next
// start, works out what the absence earned: one offline income per whole minute
// away, for at most MaxMinutes (120).
//
// "LastLaunchDateTime" in the preference store holds the last moment the
// player was known to be here, as the decimal text of DateTime::ToBinary of a
// local time (a 64-bit number starting with "-": the instant as UTC ticks, with
// the local-time mark in bit 63; engine/clock/DateTime.h). It is written
//   - on the very first start (no save: the next save carries it);
//   - at every start that found it, once the absence has been worked out, and
//     saved at once: the absence is settled, so a game killed later (no pause or
//     quit notification) or a second start event cannot pay it again;
//   - when the application is paused and when it quits, followed by a save
//     (only once the absence has been worked out: before that the stored time
//     is where the absence began);
//   - every HeartbeatSeconds of play (no save), so that the next save (a bounty,
//     a purchase) keeps a game killed in play from counting its play as absence.
//
// Working out (OnGameStarted, the response to the once-per-start event that the
// hangar installer raises after every manager of the main scene has loaded, so
// offlineIncomePerMinute holds the saved level's rate):
//   - the absence is measured between UTC instants (the stored one and the
//     engine clock's UtcNow), so a daylight-saving change or a move to another
//     time zone is not time away;
//   - minutes = the absence in whole minutes, truncated, held to 0..MaxMinutes: a
//     clock set back gives 0, one set forward at most 120;
//   - minutes 0: nothing is raised and offlineIncome keeps its value; otherwise
//     offlineIncome <- minutes x offlineIncomePerMinute (held at the int range,
//     never wrapping) and onOfflineIncomeCalculated is raised;
//   - a stored value that is not a whole 64-bit number holding a valid date
//     (a hand-edited or damaged file) is one error line naming the key and is
//     taken as a first start;
//   - a second call in the same run works nothing out (one information line).
//
// Claiming (OnOfflineIncomeClaimed, bound to onOfflineIncomeClaimed in the same
// response as the currency's claim and after it): the income has been paid, so
// offlineIncome is set to 0 and a claim event that arrives again (the claim
// button and an advert's reward both raising it) pays nothing more.
//
// The engine's clock is read (Engine::clock()), so `deepbore --clock-offset` and
// the tests move it.

#include "engine/clock/DateTime.h"
#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Corvane::Data {
class IntVariable;
}

namespace Corvane::Events {
class GameEvent;
}

namespace Corvane {

class OfflineIncomeCalculator : public engine::Component {
 public:
  static constexpr int MaxMinutes = 120;
  static constexpr std::string_view LastLaunchDateTimeKey = "LastLaunchDateTime";
  /// How often, in seconds of the clock, play refreshes the stored time.
  static constexpr int HeartbeatSeconds = 60;

  // -- Authored fields --
  /// Currency per minute of absence at the current level.
  Data::IntVariable* offlineIncomePerMinute = nullptr;
  /// Receives the income worked out.
  Data::IntVariable* offlineIncome = nullptr;
  /// Raised when an income has been worked out (not for an absence under a minute).
  Events::GameEvent* onOfflineIncomeCalculated = nullptr;

  void ValidateReferences(engine::ReferenceCheck& check) const override;

  /// Works out the offline income of the absence, or records the first start.
  void OnGameStarted();
  /// The income has been claimed into the currency: offlineIncome <- 0.
  void OnOfflineIncomeClaimed();

  /// The whole minutes from `then` to `now` (both converted to UTC), truncated
  /// and held to 0..MaxMinutes.
  static int MinutesAway(engine::DateTime then, engine::DateTime now);
  /// The stored text of a time: the decimal of DateTime::ToBinary of it as a
  /// local time, made from its UTC instant (pass a Utc time: a Local one in the
  /// hour a clock change repeats names two instants).
  static std::string FormatStoredTime(engine::DateTime time);
  /// The UTC instant of a stored text, or empty when the text is not a whole
  /// 64-bit decimal number holding a valid date. A local-time value is read as
  /// the UTC instant it holds, without a round trip through local time (which
  /// would be ambiguous in the hour a clock change repeats).
  static std::optional<engine::DateTime> ParseStoredTime(std::string_view text);

 protected:
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  /// Writes the clock's now under the key; saves the store when asked.
  void StoreNow(bool save);

  bool workedOut_ = false;
  std::optional<engine::DateTime> lastStored_;  // UTC, for the heartbeat
};

}  // namespace Corvane
