#pragma once
// Where the station gets its time from: the local time of day (one reading gives hour,
// minute, second and millisecond together) and a monotonic millisecond tick for pacing.
// The desktop program reads the computer's clock; tests and the simulator a VirtualClock.
// Called from the UI thread only.
#include <cstdint>
#include <string>

// Seconds of the day, hours * 3600 + minutes * 60 + seconds, as the timetable writes them:
// no wrap at midnight, no rounding, 75 minutes is simply 75 minutes.
constexpr double secondsOfDay(double hours, double minutes, double seconds) {
  return hours * 3600 + minutes * 60 + seconds;
}

struct LocalTime {
  int hour = 0;         // 0..23
  int minute = 0;       // 0..59
  int second = 0;       // 0..59
  int millisecond = 0;  // 0..999

  // "HH:MM:SS", the platform's standard way of writing a time of day.
  std::string text() const;
  // Whole seconds since midnight, 0..86399.
  int secondOfDay() const { return static_cast<int>(secondsOfDay(hour, minute, second)); }
  // Milliseconds since midnight, 0..86'399'999.
  std::int64_t msOfDay() const { return std::int64_t{secondOfDay()} * 1000 + millisecond; }
};

// A time of day from milliseconds since midnight, wrapped into one day.
LocalTime localTimeFromMs(std::int64_t msOfDay);

class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalTime localTime() const = 0;
  // Milliseconds on a monotonic counter that never wraps while the program runs.
  virtual std::int64_t tickMs() const = 0;
};

// A clock that stands still until told to move: the time of day wraps at midnight as the
// computer's clock does, the tick counts every millisecond advanced.
class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(std::int64_t msOfDay = 0) : msOfDay_(msOfDay) {}
  void set(int hour, int minute, int second, int millisecond = 0);
  void advanceMs(std::int64_t ms);
  // The computer's clock is set forward (or back) by `ms`, as a resume from sleep, an NTP
  // step or a change of daylight saving time does: the tick does not move.
  void stepMs(std::int64_t ms);

  LocalTime localTime() const override { return localTimeFromMs(msOfDay_); }
  std::int64_t tickMs() const override { return tick_; }
  std::int64_t msOfDay() const { return ((msOfDay_ % kMsPerDay) + kMsPerDay) % kMsPerDay; }

  static constexpr std::int64_t kMsPerDay = 86'400'000;

 private:
  std::int64_t msOfDay_;
  std::int64_t tick_ = 0;
};
