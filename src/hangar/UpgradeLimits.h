#pragma once
// UpgradeLimits: what an upgrade ladder must hold to be played, checked when a
// table is converted (DrillUpgradeCSVParser::Convert,
// OfflineIncomeUpgradeCSVParser::Convert) and again when the game loads the
// converted configs (UpgradeContentLoader), so that a hand-edited config cannot
// slip past what the conversion refuses.
//
//   - every ladder has 1 to MaxLevels levels: level 0, the base level, is where
//     every drill starts, so a ladder without it has nothing to play;
//   - the price of every level above the base level lies in Cost: a negative
//     price would pay the player for an upgrade (the base level's price is never
//     paid, so it may be anything the table rules give, -1 for an empty coolant
//     cost cell included);
//   - drill stat values lie in StatValue (the shield is taken off the heat of a
//     block, the coolant is a cooling rate, the steer a speed in units per
//     second: none of them means anything below 0), and the income per minute in
//     IncomePerMinute (its 120 minutes fit an int).

#include <string_view>

namespace Corvane::UpgradeLimits {

template <class T>
struct Limit {
  T min;
  T max;
  std::string_view why;
};

inline constexpr int MaxLevels = 100;
inline constexpr Limit<int> Cost{0, 1'000'000'000, "currency; only the base level may have a negative price"};
inline constexpr Limit<int> BaseCost{-1, 1'000'000'000, "currency; never paid"};
inline constexpr Limit<float> StatValue{0.0f, 1000.0f, "the stat at that level"};
inline constexpr Limit<int> IncomePerMinute{0, 1'000'000, "currency per minute; 120 minutes must fit an int"};

}  // namespace Corvane::UpgradeLimits
