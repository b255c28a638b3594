// Which day period a second falls in, as a pass takes them up: the third period also
// holds the small hours but not the day's last second, and starts out of order match more
// than one period, each after the one it takes over from.
#include "engine/day_period_turns.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

std::vector<std::pair<int, int>> turnsAt(const StationRecord& r, double now) {
  std::vector<std::pair<int, int>> out;
  for (const PeriodTurn& t : periodTurnsAt(r, now)) out.emplace_back(t.period, t.previous);
  return out;
}

TEST(DayPeriodTurns, EachSecondFallsInItsPeriod) {
  struct Case {
    const char* name;
    TimeTriple starts[3];
    double now;
    std::vector<std::pair<int, int>> expected;
  };
  const Case cases[] = {
      {"morning", {{5, 0, 0}, {10, 0, 0}, {18, 0, 0}}, 5 * 3600, {{0, 2}}},
      {"a second before noon's period", {{5, 0, 0}, {10, 0, 0}, {18, 0, 0}}, 36000 - 1, {{0, 2}}},
      {"day", {{5, 0, 0}, {10, 0, 0}, {18, 0, 0}}, 36000, {{1, 0}}},
      {"evening", {{5, 0, 0}, {10, 0, 0}, {18, 0, 0}}, 20 * 3600, {{2, 1}}},
      {"the small hours", {{5, 0, 0}, {10, 0, 0}, {18, 0, 0}}, 3 * 3600, {{2, 1}}},
      {"the day's last second", {{5, 0, 0}, {10, 0, 0}, {18, 0, 0}}, 86399, {}},
      {"starts out of order", {{10, 0, 0}, {5, 0, 0}, {18, 0, 0}}, 6 * 3600, {{1, 0}, {2, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StationRecord r;
    for (int p = 0; p < 3; ++p) r.periods[p].periodStart = c.starts[p];
    EXPECT_EQ(turnsAt(r, c.now), c.expected);
  }
}

}  // namespace
