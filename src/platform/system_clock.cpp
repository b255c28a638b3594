#include "platform/system_clock.h"

#include <chrono>
#include <cstdint>
#include <ctime>

LocalTime SystemClock::localTime() const {
  using namespace std::chrono;
  const std::int64_t ms =
      duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  // Floor division, so a clock set before 1970 still gives a millisecond in 0..999.
  std::int64_t seconds = ms / 1000;
  std::int64_t millisecond = ms % 1000;
  if (millisecond < 0) {
    millisecond += 1000;
    --seconds;
  }
  // Every pass reads the clock; the zone's rules are looked up only when the second moves.
  constexpr int kDayBits = 17;
  constexpr std::int64_t kDayMask = (std::int64_t{1} << kDayBits) - 1;
  LocalTime t;
  t.millisecond = static_cast<int>(millisecond);
  const std::int64_t last = lastSecond_.load(std::memory_order_relaxed);
  if ((last >> kDayBits) == seconds && last != INT64_MIN) {
    const int ofDay = static_cast<int>(last & kDayMask);
    t.hour = ofDay / 3600;
    t.minute = ofDay / 60 % 60;
    t.second = ofDay % 60;
    return t;
  }
  // localtime_r reads the zone only once in a process: a wall display left running for
  // weeks must follow a moved time zone, so the zone is read again once a second.
  const std::int64_t tick = tickMs();
  std::int64_t readAt = zoneReadAtMs_.load(std::memory_order_relaxed);
  if ((readAt < 0 || tick - readAt >= 1000) &&
      zoneReadAtMs_.compare_exchange_strong(readAt, tick, std::memory_order_relaxed))
    tzset();
  const std::time_t when = static_cast<std::time_t>(seconds);
  std::tm tm{};
  if (!localtime_r(&when, &tm)) return LocalTime{};
  t.hour = tm.tm_hour;
  t.minute = tm.tm_min;
  // A leap second reads as the last second of its minute.
  t.second = tm.tm_sec > 59 ? 59 : tm.tm_sec;
  lastSecond_.store(
      seconds * (std::int64_t{1} << kDayBits) + t.hour * 3600 + t.minute * 60 + t.second,
      std::memory_order_relaxed);
  return t;
}

std::int64_t SystemClock::tickMs() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
