#include "station/clock_step_watch.h"

std::int64_t ClockStepWatch::driftMs(const LocalTime& time, std::int64_t tickMs) const {
  constexpr std::int64_t kDay = VirtualClock::kMsPerDay;
  const std::int64_t expected = msOfDay_ + (tickMs - tickMs_);
  std::int64_t drift = ((time.msOfDay() - expected) % kDay + kDay) % kDay;
  // Eleven hours forward and thirteen back look the same on a clock face; take the nearer.
  if (drift > kDay / 2) drift -= kDay;
  return drift;
}
