#pragma once
// Notices that the computer's time of day has jumped: a resume from sleep, an NTP step, a
// change of daylight saving time or of time zone. Between two readings the station clock's
// time of day must move on as the monotonic tick does; when the two disagree by more than
// two seconds, either way, the clock has stepped. The day wraps at midnight. Times are
// milliseconds. UI thread only.
#include <cstdint>

#include "platform/clock.h"

class ClockStepWatch {
 public:
  static constexpr std::int64_t kLeastStepMs = 2000;

  // The station clock reads `time` at tick `tickMs`: later readings are measured from here.
  void settle(const LocalTime& time, std::int64_t tickMs) {
    msOfDay_ = time.msOfDay();
    tickMs_ = tickMs;
    settled_ = true;
  }
  // How far `time` at tick `tickMs` lies from where the settled reading has run on to,
  // within half a day either way.
  std::int64_t driftMs(const LocalTime& time, std::int64_t tickMs) const;
  // The clock has stepped since the settled reading; never before the first one.
  bool stepped(const LocalTime& time, std::int64_t tickMs) const {
    if (!settled_) return false;
    const std::int64_t drift = driftMs(time, tickMs);
    return drift > kLeastStepMs || drift < -kLeastStepMs;
  }

 private:
  std::int64_t msOfDay_ = 0;
  std::int64_t tickMs_ = 0;
  bool settled_ = false;
};
