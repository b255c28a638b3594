/*
 * Splits milliseconds of the day into clock fields and text, and moves a VirtualClock's time of
 * day and tick.
 */
#include "platform/clock.h"

#include <cstdio>

std::string LocalTime::text() const {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", hour, minute, second);
  return buffer;
}

LocalTime localTimeFromMs(std::int64_t msOfDay) {
  constexpr std::int64_t kDay = VirtualClock::kMsPerDay;
  // Wraps negatives too: -1000 gives 86,399,000, which reads 23:59:59.
  const std::int64_t ms = ((msOfDay % kDay) + kDay) % kDay;
  LocalTime t;
  t.hour = static_cast<int>(ms / 3'600'000);
  t.minute = static_cast<int>(ms / 60'000 % 60);
  t.second = static_cast<int>(ms / 1000 % 60);
  t.millisecond = static_cast<int>(ms % 1000);
  return t;
}

void VirtualClock::set(int hour, int minute, int second, int millisecond) {
  // Stored unwrapped; localTime and msOfDay wrap it when read.
  msOfDay_ = ((static_cast<std::int64_t>(hour) * 60 + minute) * 60 + second) * 1000 + millisecond;
}

void VirtualClock::stepMs(std::int64_t ms) {
  msOfDay_ = (((msOfDay_ + ms) % kMsPerDay) + kMsPerDay) % kMsPerDay;
}

void VirtualClock::advanceMs(std::int64_t ms) {
  msOfDay_ = (msOfDay_ + ms) % kMsPerDay;
  tick_ += ms;
}
