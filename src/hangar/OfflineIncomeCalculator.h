#pragma once
// OfflineIncomeCalculator: remembers when the player left and, at the next
// start, works out what the absence earned: one offline income per whole minute
// away, for at most MaxMinutes (120).
//
// "LastLaunchDateTime" in the preference store holds the last moment the
// player was known to be here, as the decimal text of DateTime::ToBinary of a
// local time (a 64-bit number starting with "-": the instant as UTC ticks, with
// the local-time mark in bit 63; engine/clock/DateTime.h). It never moves
// backwards: every write stores the later of the clock's now and the time
// stored already, so a clock set back (by the player, to be paid the same hours
// again at the true time) lowers nothing, and once the clock comes forward again
// only the time beyond the stored one counts. (A clock that once ran ahead
// therefore earns nothing until the true time passes what it stored.) It is
// written
//   - on the very first start (no save: the next save carries it);
//   - at every start that found it, once the absence has been worked out, and
//     saved (RequestSave: at the end of the start's step): the absence is
//     settled, so a game killed later (no pause or quit notification) or a
//     second start event cannot pay it again;
//   - when the application is paused and when it quits, followed by a save
//     (only once the absence has been worked out: before that the stored time
//     is where the absence began);
//   - every HeartbeatSeconds of play (no save), so that the next save (a bounty,
//     a purchase) keeps a game killed in play from counting its play as absence.
//
// "PendingOfflineIncome" (an int) holds the income offered and not yet claimed,
// so that a game killed between the offer and the claim offers it again at the
// next start. It is written in the same save that settles the absence, and
// deleted when the income is claimed, in the currency manager's save of the new
// balance: whenever the process ends, the disk holds the income either unclaimed
// or paid, never both and never neither. Absent means nothing is pending.
//
// Working out (OnGameStarted, the response to the once-per-start event that the
// hangar installer raises after every manager of the main scene has loaded, so
// offlineIncomePerMinute holds the saved level's rate):
//   - the absence is measured between UTC instants (the stored one and the
//     engine clock's UtcNow), so a daylight-saving change or a move to another
//     time zone is not time away;
//   - minutes = the absence in whole minutes, truncated, held to 0..MaxMinutes: a
//     clock behind the stored time gives 0 (with one information line saying
//     by how much), one set forward at most 120;
//   - the offer = the pending income + minutes x offlineIncomePerMinute, each at
//     most what one absence of MaxMinutes earns at the current rate, the sum held
//     at the int range (never wrapping);
//   - offer 0: nothing is raised, offlineIncome keeps its value and nothing is
//     pending; otherwise offlineIncome <- the offer, the offer is stored as
//     pending and onOfflineIncomeCalculated is raised;
//   - a stored time that is not a whole 64-bit number holding a valid date (a
//     hand-edited or damaged file) is one error line naming the key and is taken
//     as a first start (a pending income is still offered);
//   - a pending income that is not an int, is negative, or is more than one
//     absence can earn is one error line naming the key and the value, and is
//     taken as 0, or as that most;
//   - a second call in the same run works nothing out (one information line).
//
// Claiming, in the response to onOfflineIncomeClaimed that the hangar installer
// binds (the claim button and the advert's doubled claim both raise it):
//   1. OnOfflineIncomeClaiming, before the currency's claim: deletes the pending
//      income from the store, unsaved: the currency manager's save that follows
//      writes it together with the new balance;
//   2. CurrencyManager::UpdateValueOnOfflineIncomeClaim: pays offlineIncome, saves;
//   3. OnOfflineIncomeClaimed: offlineIncome <- 0, so a claim event that arrives
//      again pays nothing more.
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
  static constexpr std::string_view PendingOfflineIncomeKey = "PendingOfflineIncome";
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
  /// A claim is being paid: the pending income is deleted from the store (not
  /// saved here: the currency's save of the claim carries it).
  void OnOfflineIncomeClaiming();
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
  /// Writes the later of the clock's now and the time stored already under the
  /// key; asks for a save when told to (RequestSave: the step's one save).
  void StoreNow(bool save);
  /// The stored pending income, checked (see above) against `most`.
  int ReadPending(int most) const;

  bool workedOut_ = false;
  std::optional<engine::DateTime> lastStored_;  // UTC, the latest time stored
};

}  // namespace Corvane
