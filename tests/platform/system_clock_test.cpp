#include "platform/system_clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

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

// A wall display that runs for weeks follows a time zone changed under it: the clock reads
// the zone afresh instead of keeping the one the process began with.
TEST(SystemClock, FollowsAChangedTimeZone) {
  const char* const saved = std::getenv("TZ");
  const std::string before = saved ? saved : "";
  auto hoursAt = [](const char* zone) {
    setenv("TZ", zone, 1);
    const SystemClock clock;
    const LocalTime t = clock.localTime();
    return t.hour * 60 + t.minute;
  };
  int utc = 0, east = 0;
  // A minute may turn between the two readings: try again then.
  for (int attempt = 0; attempt < 3; ++attempt) {
    utc = hoursAt("UTC0");
    east = hoursAt("<+05>-5");
    if ((utc + 5 * 60) % (24 * 60) == east) break;
  }
  EXPECT_EQ((utc + 5 * 60) % (24 * 60), east);
  if (saved) {
    setenv("TZ", before.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

}  // namespace
