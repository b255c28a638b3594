#include "platform/system_clock.h"

#include <gtest/gtest.h>


namespace {

TEST(SystemClock, ReadingsLieInRangeAndTheTickNeverGoesBack) {
  const SystemClock clock;
  std::int64_t last = clock.tickMs();
  for (int i = 0; i < 1000; ++i) {
    const LocalTime t = clock.localTime();
    EXPECT_GE(t.hour, 0);
    EXPECT_LE(t.hour, 23);
    EXPECT_GE(t.minute, 0);
    EXPECT_LE(t.minute, 59);
    EXPECT_GE(t.second, 0);
    EXPECT_LE(t.second, 59);
    EXPECT_GE(t.millisecond, 0);
    EXPECT_LE(t.millisecond, 999);
    const std::int64_t now = clock.tickMs();
    EXPECT_GE(now, last);
    last = now;
  }
}

}  // namespace
