#pragma once
// The computer's clock: the local time of day (hour, minute, second and millisecond from one
// reading) and std::chrono::steady_clock milliseconds for the tick. A station that runs at
// another time of day reads it through a ShiftedClock. Any thread.
#include <cstdint>

#include "platform/clock.h"

class SystemClock final : public Clock {
 public:
  LocalTime localTime() const override;
  std::int64_t tickMs() const override;
};
