/*
 * Walks one ladder from level 0 upward and returns a message for the first fault it meets. The two
 * public overloads differ only in the number type of the limit and share one template. The number
 * of levels is judged before any cell, and within a level the value comes before the cost, so a
 * ladder with several faults reports just one of them at a time.
 */
#include "src/hangar/UpgradeLadderCheck.h"

#include <fmt/format.h>

namespace Corvane::Utility {
namespace {

std::string Where(std::string_view file, int line, int column, std::string_view columnName) {
  return fmt::format("{0}:{1}:{2}: {3}: ", file, line, column, columnName);
}

template <class T>
std::string Check(std::string_view file, const LadderColumns& names, const std::vector<LadderLevel>& levels,
                  UpgradeLimits::Limit<T> valueLimit) {
  if (levels.empty()) {
    return fmt::format("{0}:1:1: the {1} ladder has no level; every ladder needs at least its base level (level 0)",
                       file, names.ladder);
  }
  if (levels.size() > static_cast<std::size_t>(UpgradeLimits::MaxLevels)) {
    // With 101 levels or more, index 100 is the first level too many, so the message points at the
    // row where the excess begins.
    const LadderLevel& extra = levels[static_cast<std::size_t>(UpgradeLimits::MaxLevels)];
    return Where(file, extra.line, extra.valueColumn, names.valueColumn) +
           fmt::format("the {0} ladder has more than {1} levels", names.ladder, UpgradeLimits::MaxLevels);
  }
  for (std::size_t level = 0; level < levels.size(); ++level) {
    const LadderLevel& entry = levels[level];
    // Both bounds are inclusive and compared as double, which suits the float and the int limits
    // alike: for 0..1000 a value of 1000 passes and 1000.5 is refused.
    if (entry.value < static_cast<double>(valueLimit.min) || entry.value > static_cast<double>(valueLimit.max)) {
      return Where(file, entry.line, entry.valueColumn, names.valueColumn) +
             fmt::format("level {0} has the value {1}, outside {2}..{3} ({4})", level, entry.value, valueLimit.min,
                         valueLimit.max, valueLimit.why);
    }
    // The range depends on the level: a cost of -1 passes at level 0, whose minimum is -1, but is
    // refused at level 2, whose minimum is 0.
    const UpgradeLimits::Limit<int> cost = level == 0 ? UpgradeLimits::BaseCost : UpgradeLimits::Cost;
    if (entry.cost < cost.min || entry.cost > cost.max) {
      return Where(file, entry.line, entry.costColumn, names.costColumn) +
             fmt::format("level {0} costs {1}, outside {2}..{3} ({4})", level, entry.cost, cost.min, cost.max,
                         cost.why);
    }
  }
  return {};
}

}  // namespace

std::string CheckLadder(std::string_view file, const LadderColumns& names, const std::vector<LadderLevel>& levels,
                        UpgradeLimits::Limit<float> valueLimit) {
  return Check(file, names, levels, valueLimit);
}

std::string CheckLadder(std::string_view file, const LadderColumns& names, const std::vector<LadderLevel>& levels,
                        UpgradeLimits::Limit<int> valueLimit) {
  return Check(file, names, levels, valueLimit);
}

}  // namespace Corvane::Utility
