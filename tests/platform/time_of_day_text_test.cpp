// The one reading of a typed time of day, for --at and --start alike.
#include "platform/time_of_day_text.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int64_t at(int h, int m, int s, int ms = 0) {
  // Widening 60 to std::int64_t keeps the whole sum 64-bit. at(8, 0, 0) is 28,800,000 ms and
  // at(23, 59, 59, 999) is 86,399,999.
  return ((h * std::int64_t{60} + m) * 60 + s) * 1000 + ms;
}

struct TimeCase {
  const char* text;
  std::optional<std::int64_t> ms;
};

// Digits after the seconds are a decimal fraction of a second: one to three of them, so .5 is 500
// ms and .05 is 50 ms. Hours run 0..23 and minutes and seconds run 0..59. A fraction without
// seconds, a sign, a leading space or a fourth field is refused.
const TimeCase kTimes[] = {
    {"8:00", at(8, 0, 0)},
    {"08:00:00", at(8, 0, 0)},
    {"8:00:00.250", at(8, 0, 0, 250)},
    {"00:00", 0},
    {"7:30", at(7, 30, 0)},
    {"12:5", at(12, 5, 0)},
    {"09:05:03", at(9, 5, 3)},
    {"23:59:59", at(23, 59, 59)},
    {"23:59:59.999", at(23, 59, 59, 999)},
    {"07:59:00.5", at(7, 59, 0, 500)},
    {"07:59:00.05", at(7, 59, 0, 50)},
    {"24:00", std::nullopt},
    {"12:60", std::nullopt},
    {"12:00:60", std::nullopt},
    {"12", std::nullopt},
    {"12:00:00:00", std::nullopt},
    {"8:00.250", std::nullopt},
    {"8:00:00.", std::nullopt},
    {"8:00:00.2500", std::nullopt},
    {"8:00:00.-1", std::nullopt},
    {"ab:cd", std::nullopt},
    {"", std::nullopt},
    {":", std::nullopt},
    {"-1:00", std::nullopt},
    {"+1:00", std::nullopt},
    {"12:5x", std::nullopt},
    {"123:00", std::nullopt},
    {" 8:00", std::nullopt},
};

TEST(TimeOfDayText, HoursMinutesAndOptionalSecondsAndThousandths) {
  for (const auto& c : kTimes) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parseTimeOfDay(c.text), c.ms);
  }
}

}  // namespace
