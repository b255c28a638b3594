#pragma once
// The computer's clock: the local time of day (hour, minute, second and millisecond from one
// reading) and std::chrono::steady_clock milliseconds for the tick. The time zone is read
// afresh at most once a second, so a new /etc/localtime or TZ is followed within a second,
// and the hour, minute and second are worked out once for each second the clock shows.
// A station that runs at another time of day reads it through a ShiftedClock. Any thread.
#include <atomic>
#include <cstdint>

#include "platform/clock.h"

class SystemClock final : public Clock {
 public:
  LocalTime localTime() const override;
  std::int64_t tickMs() const override;

 private:
  mutable std::atomic<std::int64_t> zoneReadAtMs_{-1};  // tick of the last tzset, -1 never
  // The last second read: seconds since 1970 shifted up 17 bits, its second of the day below.
  mutable std::atomic<std::int64_t> lastSecond_{INT64_MIN};
};
