/*
 * Checks the time-of-day types: LocalTime's text and second count, localTimeFromMs, which splits a
 * millisecond count into hour, minute, second and millisecond wrapped into one day, and
 * VirtualClock, which keeps a time of day beside a separate tick count. The cases expect set and
 * stepMs to move only the time of day, and advanceMs to move both. The time of day wraps at
 * midnight while the tick keeps growing. Each test walks a table of cases, and SCOPED_TRACE names
 * the one that fails.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The length of a day in milliseconds, the modulus every time of day in these cases wraps at.
constexpr std::int64_t kDay = VirtualClock::kMsPerDay;

TEST(LocalTime, TextIsTwoDigitHoursMinutesSeconds) {
  struct Case {
    const char* name;
    LocalTime t;
    std::string want;
  };
  // Fields run hour, minute, second, millisecond; milliseconds never reach the text, so
  // 12:34:56.999 prints as 12:34:56 rather than rounding up.
  const std::vector<Case> cases = {
      {"midnight", {0, 0, 0, 0}, "00:00:00"},
      {"single digits padded", {1, 2, 3, 4}, "01:02:03"},
      {"milliseconds ignored", {12, 34, 56, 999}, "12:34:56"},
      {"last second", {23, 59, 59, 999}, "23:59:59"},
      {"noon", {12, 0, 0, 0}, "12:00:00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.t.text(), c.want);
  }
}

TEST(LocalTime, SecondOfDayCountsWholeSeconds) {
  struct Case {
    const char* name;
    LocalTime t;
    int want;
  };
  // "one of each" is 1*3600 + 1*60 + 1 = 3661; its 500 ms are dropped, not rounded.
  const std::vector<Case> cases = {
      {"midnight", {0, 0, 0, 0}, 0},
      {"one of each", {1, 1, 1, 500}, 3661},
      {"last second", {23, 59, 59, 999}, 86399},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.t.secondOfDay(), c.want);
  }
}

TEST(LocalTimeFromMs, SplitsAndWrapsIntoOneDay) {
  struct Case {
    const char* name;
    std::int64_t ms;
    int h, m, s, milli;
  };
  // Negative counts wrap backwards, so -1 gives 23:59:59.999: the split is a floor modulo of kDay,
  // not C++'s truncating %. For example, -3*kDay + 1000 leaves 1000 ms, which is 00:00:01, and
  // kDay + 61001 leaves 61001 ms, which is 00:01:01.001.
  const std::vector<Case> cases = {
      {"zero", 0, 0, 0, 0, 0},
      {"one millisecond", 1, 0, 0, 0, 1},
      {"one second", 1000, 0, 0, 1, 0},
      {"one minute", 60'000, 0, 1, 0, 0},
      {"one hour", 3'600'000, 1, 0, 0, 0},
      {"mixed", ((13LL * 60 + 45) * 60 + 7) * 1000 + 321, 13, 45, 7, 321},
      {"last millisecond", kDay - 1, 23, 59, 59, 999},
      {"exactly one day", kDay, 0, 0, 0, 0},
      {"day and a bit", kDay + 61'001, 0, 1, 1, 1},
      {"several days", 5 * kDay + 3'600'000, 1, 0, 0, 0},
      {"minus one", -1, 23, 59, 59, 999},
      {"minus one hour", -3'600'000, 23, 0, 0, 0},
      {"minus several days", -3 * kDay + 1000, 0, 0, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const LocalTime t = localTimeFromMs(c.ms);
    EXPECT_EQ(t.hour, c.h);
    EXPECT_EQ(t.minute, c.m);
    EXPECT_EQ(t.second, c.s);
    EXPECT_EQ(t.millisecond, c.milli);
  }
}

TEST(VirtualClock, SetsTheTimeOfDayWithoutMovingTheTick) {
  struct Case {
    const char* name;
    int h, m, s, milli;
    std::string text;
    std::int64_t msOfDay;
  };
  const std::vector<Case> cases = {
      {"midnight", 0, 0, 0, 0, "00:00:00", 0},
      {"morning", 7, 5, 9, 0, "07:05:09", ((7LL * 60 + 5) * 60 + 9) * 1000},
      {"with milliseconds", 18, 30, 0, 250, "18:30:00", (18LL * 60 + 30) * 60'000 + 250},
      {"last millisecond", 23, 59, 59, 999, "23:59:59", kDay - 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VirtualClock clock;
    // Advancing first gives the tick a nonzero 1234, so the last check shows set leaves it alone
    // rather than resetting it.
    clock.advanceMs(1234);
    clock.set(c.h, c.m, c.s, c.milli);
    const LocalTime t = clock.localTime();
    EXPECT_EQ(t.hour, c.h);
    EXPECT_EQ(t.minute, c.m);
    EXPECT_EQ(t.second, c.s);
    EXPECT_EQ(t.millisecond, c.milli);
    EXPECT_EQ(t.text(), c.text);
    EXPECT_EQ(clock.msOfDay(), c.msOfDay);
    EXPECT_EQ(clock.tickMs(), 1234);
  }
}

TEST(VirtualClock, StartsAtTheGivenTimeWithTickZero) {
  struct Case {
    const char* name;
    std::int64_t start;
    std::string text;
    std::int64_t msOfDay;
  };
  // The start is wrapped like localTimeFromMs, so -1000 becomes kDay - 1000, which is 23:59:59.
  // The tick starts at 0 whatever the start is.
  const std::vector<Case> cases = {
      {"default", 0, "00:00:00", 0},
      {"afternoon", 15 * 3'600'000LL + 500, "15:00:00", 15 * 3'600'000LL + 500},
      {"past a day", kDay + 2000, "00:00:02", 2000},
      {"negative", -1000, "23:59:59", kDay - 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const VirtualClock clock(c.start);
    EXPECT_EQ(clock.localTime().text(), c.text);
    EXPECT_EQ(clock.msOfDay(), c.msOfDay);
    EXPECT_EQ(clock.tickMs(), 0);
  }
}

TEST(VirtualClock, AdvanceWrapsTheTimeOfDayAndCountsEveryMillisecond) {
  struct Case {
    const char* name;
    int h, m, s, milli;
    std::vector<std::int64_t> steps;
    std::string text;
    int wantMilli;
    std::int64_t wantTick;
  };
  // Each case is a start time, then advance steps applied in order, then the expected text,
  // millisecond and tick. In "across midnight", 23:59:58.000 plus 3500 ms passes the day's end by
  // 1500 ms, giving 00:00:01.500 with tick 3500.
  const std::vector<Case> cases = {
      {"no steps", 10, 0, 0, 0, {}, "10:00:00", 0, 0},
      {"zero step", 10, 0, 0, 0, {0}, "10:00:00", 0, 0},
      {"within a second", 10, 0, 0, 0, {999}, "10:00:00", 999, 999},
      {"carry into seconds", 10, 0, 0, 500, {500}, "10:00:01", 0, 500},
      {"carry into hours", 10, 59, 59, 999, {1}, "11:00:00", 0, 1},
      {"many small steps", 0, 0, 0, 0, {100, 200, 300, 400}, "00:00:01", 0, 1000},
      {"up to midnight", 23, 59, 59, 0, {1000}, "00:00:00", 0, 1000},
      {"across midnight", 23, 59, 58, 0, {3500}, "00:00:01", 500, 3500},
      {"across midnight in steps",
       23,
       0,
       0,
       0,
       {1'800'000, 1'800'000, 60'000},
       "00:01:00",
       0,
       3'660'000},
      {"exactly one day", 8, 15, 0, 0, {kDay}, "08:15:00", 0, kDay},
      {"several days", 8, 15, 0, 0, {3 * kDay + 1000}, "08:15:01", 0, 3 * kDay + 1000},
      {"a day in hourly steps", 6, 0, 0, 0, std::vector<std::int64_t>(24, 3'600'000), "06:00:00", 0,
       kDay},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VirtualClock clock;
    clock.set(c.h, c.m, c.s, c.milli);
    for (std::int64_t step : c.steps) clock.advanceMs(step);
    const LocalTime t = clock.localTime();
    EXPECT_EQ(t.text(), c.text);
    EXPECT_EQ(t.millisecond, c.wantMilli);
    // Whatever the steps, msOfDay must stay within [0, kDay).
    EXPECT_GE(clock.msOfDay(), 0);
    EXPECT_LT(clock.msOfDay(), kDay);
    EXPECT_EQ(clock.tickMs(), c.wantTick);
  }
}

// Starting one millisecond before midnight, ten quarter-day steps cross midnight twice, yet the
// tick rises on every step and ends at 10 * (kDay / 4).
TEST(VirtualClock, TickNeverWrapsWithTheTimeOfDay) {
  VirtualClock clock;
  clock.set(23, 59, 59, 999);
  std::int64_t last = clock.tickMs();
  for (int i = 0; i < 10; ++i) {
    clock.advanceMs(kDay / 4);
    EXPECT_GT(clock.tickMs(), last);
    last = clock.tickMs();
  }
  EXPECT_EQ(clock.tickMs(), 10 * (kDay / 4));
}

TEST(VirtualClock, AStepMovesTheTimeOfDayButNotTheTick) {
  const struct {
    const char* name;
    std::int64_t stepMs;
    const char* text;
    int millisecond;
  } cases[] = {
      {"a night's sleep", 8 * 3'600'000, "07:30:00", 0},
      {"daylight saving starts", 3'600'000, "00:30:00", 0},
      {"daylight saving ends, back over midnight", -3'600'000, "22:30:00", 0},
      {"a small NTP step", 1500, "23:30:01", 500},
      {"back by a fraction", -250, "23:29:59", 750},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VirtualClock clock;
    // The clock starts at 23:29:59.960 and advances 40 ms to exactly 23:30:00 with tick 40. Each
    // step then moves the time of day alone: -3,600,000 gives 22:30:00, -250 gives 23:29:59.750,
    // and eight hours wraps to 07:30:00.
    clock.set(23, 29, 59, 960);
    clock.advanceMs(40);
    clock.stepMs(c.stepMs);
    EXPECT_EQ(clock.localTime().text(), c.text);
    EXPECT_EQ(clock.localTime().millisecond, c.millisecond);
    // The tick is still 40, so a step never counts as elapsed time.
    EXPECT_EQ(clock.tickMs(), 40);
  }
}

}  // namespace
