#include "engine/clock/Clock.h"

#include <chrono>
#include <ratio>

namespace engine {

namespace {

// UTC ticks of the system clock.
std::int64_t RealUtcTicks() {
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
  const auto sinceUnixEpoch =
      std::chrono::floor<Ticks>(std::chrono::system_clock::now().time_since_epoch());
  return DateTime::UnixEpochTicks + sinceUnixEpoch.count();
}

// base + delta, kept within the DateTime range without overflowing on the way.
std::int64_t ClampedAdd(std::int64_t base, std::int64_t delta) {
  if (delta > DateTime::MaxTicks - base) return DateTime::MaxTicks;
  if (delta < -base) return 0;
  return base + delta;
}

}  // namespace

DateTime Clock::UtcNow() const {
  const std::int64_t base = fixed_ ? fixed_->Ticks() : RealUtcTicks();
  return DateTime(ClampedAdd(base, offset_.Ticks()), DateTimeKind::Utc);
}

DateTime Clock::Now() const { return UtcNow().ToLocalTime(); }

std::int64_t Clock::TickCount() const { return Now().Ticks(); }

}  // namespace engine
