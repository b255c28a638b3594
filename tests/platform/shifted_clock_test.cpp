/*
 * Tests ShiftedClock, which reads a base clock (here a VirtualClock set and advanced by hand) and
 * reports that clock's time of day moved by an offset. The offset is given at construction, by
 * startAt in milliseconds since midnight, or by setSecondOfDay. Advancing the base moves the
 * shifted time by the same amount, and tickMs passes the base's tick through unshifted.
 */
#include "platform/shifted_clock.h"

#include <gtest/gtest.h>

namespace {

TEST(ShiftedClock, StartsAtTheChosenTimeAndRunsOn) {
  struct Case {
    const char* name;
    int realHour, realMinute;
    std::int64_t startMs;
    int expectedHour, expectedMinute;
  };
  // startMs counts from midnight: 15 * 3'600'000 is 15:00:00 and 6 * 3'600'000 + 30 * 60'000 is
  // 06:30:00.
  const Case cases[] = {
      {"later the same day", 10, 0, 15 * 3'600'000, 15, 0},
      {"earlier the same day", 10, 0, 6 * 3'600'000 + 30 * 60'000, 6, 30},
      {"midnight", 23, 59, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VirtualClock base;
    base.set(c.realHour, c.realMinute, 0);
    ShiftedClock clock(base);
    clock.startAt(c.startMs);
    EXPECT_EQ(clock.localTime().hour, c.expectedHour);
    EXPECT_EQ(clock.localTime().minute, c.expectedMinute);
    // After 61 seconds the minute has gone up by one and the second reads 1; % 60 takes minute 59
    // round to 0.
    base.advanceMs(61'000);
    EXPECT_EQ(clock.localTime().minute, (c.expectedMinute + 1) % 60);
    EXPECT_EQ(clock.localTime().second, 1);
    EXPECT_EQ(clock.tickMs(), base.tickMs());
  }
}

TEST(ShiftedClock, TheTimeWrapsAtMidnight) {
  VirtualClock base;
  base.set(12, 0, 0);
  ShiftedClock clock(base);
  // 23:59:59 plus the 2 seconds below gives 00:00:01, second 1 of the day.
  clock.startAt(23 * 3'600'000 + 59 * 60'000 + 59'000);
  base.advanceMs(2000);
  EXPECT_EQ(clock.localTime().secondOfDay(), 1);
}

}  // namespace

namespace {

// Seconds from a to b on the dial, 0..86399.
int aheadBy(const LocalTime& a, const LocalTime& b) {
  // The inner % can be negative, so 86400 is added before the second %: a 90-second lag gives -90
  // and then 86310.
  return ((b.secondOfDay() - a.secondOfDay()) % 86400 + 86400) % 86400;
}

TEST(ShiftedClock, AnOffsetShiftsTheTimeOfDay) {
  struct OffsetCase {
    const char* name;
    long long offsetSeconds;
    int wantAhead;
  };
  const OffsetCase cases[] = {
      {"none", 0, 0},
      {"an hour ahead", 3600, 3600},
      {"ninety seconds back", -90, 86400 - 90},
      {"a whole day ahead", 86400, 0},
  };
  VirtualClock base;
  base.set(10, 0, 0, 400);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Offsets are given in milliseconds. A whole day of 86400 s comes back to the same time of
    // day, and the 400 ms set on the base stay.
    const ShiftedClock shifted(base, c.offsetSeconds * 1000);
    EXPECT_EQ(aheadBy(base.localTime(), shifted.localTime()), c.wantAhead);
    EXPECT_EQ(shifted.localTime().millisecond, 400);
    EXPECT_EQ(shifted.offsetMs(), c.offsetSeconds * 1000);
  }
}

// The settings window's "時間" sets the second; the station clock's milliseconds run on.
TEST(ShiftedClock, SettingTheSecondKeepsTheMillisecondsAndRunsOn) {
  struct Case {
    const char* name;
    int setTo;
    int oneSecondLater;
  };
  const Case cases[] = {
      {"an afternoon second", 15 * 3600 + 30 * 60 + 45, 15 * 3600 + 30 * 60 + 46},
      {"midnight", 0, 1},
      {"the day's last second wraps", 86399, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VirtualClock base;
    base.set(8, 0, 0, 250);
    ShiftedClock clock(base);
    clock.startAt(20 * 3'600'000 + 600);  // already moved once, to 20:00:00.600
    // The second of day is replaced but the .600 set here is expected to stay; from 86399 one
    // second later wraps to 0.
    clock.setSecondOfDay(c.setTo);
    EXPECT_EQ(clock.localTime().secondOfDay(), c.setTo);
    EXPECT_EQ(clock.localTime().millisecond, 600);
    base.advanceMs(1000);
    EXPECT_EQ(clock.localTime().secondOfDay(), c.oneSecondLater);
  }
}

}  // namespace
