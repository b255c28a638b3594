#include "platform/system_clock.h"

#include <chrono>
#include <ctime>

LocalTime SystemClock::localTime() const {
  using namespace std::chrono;
  // localtime_r reads the zone only once in a process: a wall display left running for
  // weeks must follow a moved time zone, so the zone is read again once a second.
  const std::int64_t tick = tickMs();
  std::int64_t readAt = zoneReadAtMs_.load(std::memory_order_relaxed);
  if ((readAt < 0 || tick - readAt >= 1000) &&
      zoneReadAtMs_.compare_exchange_strong(readAt, tick, std::memory_order_relaxed))
    tzset();
  const std::int64_t ms =
      duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  // Floor division, so a clock set before 1970 still gives a millisecond in 0..999.
  std::int64_t seconds = ms / 1000;
  std::int64_t millisecond = ms % 1000;
  if (millisecond < 0) {
    millisecond += 1000;
    --seconds;
  }
  const std::time_t when = static_cast<std::time_t>(seconds);
  std::tm tm{};
  LocalTime t;
  if (!localtime_r(&when, &tm)) return t;
  t.hour = tm.tm_hour;
  t.minute = tm.tm_min;
  // A leap second reads as the last second of its minute.
  t.second = tm.tm_sec > 59 ? 59 : tm.tm_sec;
  t.millisecond = static_cast<int>(millisecond);
  return t;
}

std::int64_t SystemClock::tickMs() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
