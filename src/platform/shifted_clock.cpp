#include "platform/shifted_clock.h"

namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;

// An offset of whole days changes nothing; keeping it within one day keeps it small.
std::int64_t withinDay(std::int64_t ms) {
  return ((ms % kMsPerDay) + kMsPerDay) % kMsPerDay;
}

}  // namespace

void ShiftedClock::startAt(std::int64_t wantedMsOfDay) {
  offsetMs_ = withinDay(wantedMsOfDay - base_.localTime().msOfDay());
}

void ShiftedClock::setSecondOfDay(int wanted) {
  offsetMs_ = withinDay(offsetMs_ + (wanted - localTime().secondOfDay()) * std::int64_t{1000});
}

LocalTime ShiftedClock::localTime() const {
  return localTimeFromMs(base_.localTime().msOfDay() + offsetMs_);
}
