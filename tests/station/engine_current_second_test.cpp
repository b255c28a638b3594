// The station clock's current second: whole seconds of one reading of the computer's clock,
// moved by the settings window's offset and wrapped into the day.
#include <gtest/gtest.h>

#include <cstdint>

#include "station/test_window.h"

namespace {

struct CurrentCase {
  const char* name;
  int hour, minute, second, millisecond;
  std::int64_t offsetSeconds;
  double expected;
};
const CurrentCase kCurrentCases[] = {
    {"midnight", 0, 0, 0, 0, 0, 0},
    {"milliseconds are dropped, not rounded", 10, 0, 0, 999, 0, 36000},
    {"last second of the day", 23, 59, 59, 999, 0, 86399},
    {"the settings offset moves the station clock", 10, 0, 0, 0, 90, 36090},
    {"the offset wraps into the day", 23, 59, 30, 0, 60, 30},
};

TEST(CurrentSecond, WholeSecondsOfOneReading) {
  for (const auto& c : kCurrentCases) {
    SCOPED_TRACE(c.name);
    TestWindow w;
    w.clock.set(c.hour, c.minute, c.second, c.millisecond);
    Tovarek2Testing::setClockOffsetSeconds(*w.main, c.offsetSeconds);
    EXPECT_EQ(w.main->currentSecond(), c.expected);
  }
}

}  // namespace
