// Placement for a time of day: every train stands exactly where a station watched pass by
// pass from earlier in the day, at 40 passes a second, shows it, door picture included.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>

#include "engine/engine_fixture.h"
#include "engine/train_replay.h"

namespace {

// One train's timetable in seconds of day, its motion values and whether it has an open-door
// bitmap; configure gives shape k to train k, and trains past the table keep the fixture's night
// times.
struct TrainShape {
  const char* name;
  double t1, t2, t3;
  double topSpeed, startOffset, doorsOpen;
  bool hasOpenBitmap;
  bool homeAtMidnight;  // sent home before the day ends, so a new day starts it at home
};
const TrainShape kShapes[] = {
    {"rightward", 1000, 1100, 1200, 3, 50, 1, true, true},
    {"leftward", 1000, 1100, 1200, -2.5, -900, 1, true, true},
    {"fractional times", 1000.5, 1100.5, 1200.5, 2, 10, 1, true, true},
    {"arrives before it enters", 1100, 1000, 1200, 3, 50, 1, true, true},
    {"a speed no power of two divides", 1000, 1100, 1200, 0.7, 30, 0, true, true},
    {"topSpeed 0, doorsOpen 2", 1000, 1100, 1200, 0, 30, 2, true, true},
    {"a run-in shorter than the braking", 1000, 1004, 1200, 3, 50, 1, true, true},
    {"no open bitmap", 1000, 1100, 1200, 3, 50, 1, false, true},
    {"runs in from midnight", 0, 3000, 3100, 8, 100, 1, true, true},
    {"doors open and close in one second", 1000, 1100, 1104, 3, 50, 1, true, true},
    {"leaves too late to be sent home", 86300, 86350, 86380, 4, 60, 1, true, false},
    {"fast and far", 500, 1500, 1600, 37.25, 3000, 1, true, true},
};

void configure(EngineFixture& w) {
  for (int k = 0; k < static_cast<int>(std::size(kShapes)); ++k) {
    const TrainShape& s = kShapes[k];
    w.setTimes(k, s.t1, s.t2, s.t3);
    w.train(k).topSpeed = s.topSpeed;
    w.train(k).startOffset = s.startOffset;
    w.train(k).doorsOpen = s.doorsOpen;
    // A null open bitmap stands for a train with no door picture.
    if (!s.hasOpenBitmap) w.setOpenBitmap(k, nullptr);
  }
}

// Compares bit patterns, so placed and watched values must agree exactly, down to the sign of
// zero.
bool sameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

constexpr std::int64_t kDayMs = 86'400'000;

// Moments to set the station up at, in milliseconds from the first midnight, in order.
struct Moment {
  const char* name;
  std::int64_t ms;
};
// The moments follow the first shapes' timeline: entry 1000 s is 1'000'000 ms, arrival 1'100'000,
// departure 1'200'000; the last two fall a whole kDayMs later, on the next day.
const Moment kMoments[] = {
    {"just after midnight, mid-pass", 10},
    {"a second before the entries", 999'000},
    {"at the entry", 1'000'000},
    {"running in, between two passes", 1'000'010},
    {"running in", 1'050'000},
    {"braking", 1'096'500},
    {"braking, off the pass grid", 1'097'512},
    {"at the arrival", 1'100'000},
    {"in the arrival second", 1'100'990},
    {"doors opening", 1'102'000},
    {"standing", 1'150'000},
    {"doors closing", 1'198'000},
    {"at the departure", 1'200'000},
    {"in the departure second", 1'200'700},
    {"pulling out", 1'230'000},
    {"ninety seconds after departure", 1'290'000},
    {"being sent home", 1'291'000},
    {"long after departure", 1'295'025},
    {"the run-in from midnight standing", 3'050'000},
    {"the late train standing", 86'360'000},
    {"the day's last pass", 86'399'990},
    {"across midnight: running in again", kDayMs + 30'000},
    {"across midnight: the next braking", kDayMs + 1'097'000},
};

TEST(Placement, EveryTrainStandsWhereTheDaysPassesBroughtIt) {
  auto watching = std::make_unique<EngineFixture>();
  configure(*watching);
  // The watched station begins at midnight with every train at home.
  watching->trains.homeTrains();
  std::int64_t pass = 0;
  for (const Moment& m : kMoments) {
    SCOPED_TRACE(m.name);
    // Hours in which every train stands at home are not watched: the station is set up
    // ten minutes before the moment and watched from there.
    constexpr std::int64_t kLongGapMs = 3'600'000, kWatchedBeforeMs = 600'000;
    // Example: after the moment at 3'050'000 the next is 86'360'000, more than an hour on, so pass
    // becomes (86'360'000 − 600'000) / 25 = 3'430'400 and a new station is placed for 85'760'000
    // ms and watched from there.
    if (m.ms - pass * kReplayPassIntervalMs > kLongGapMs) {
      watching = std::make_unique<EngineFixture>();
      configure(*watching);
      pass = (m.ms - kWatchedBeforeMs) / kReplayPassIntervalMs;
      // placeForTime takes a time within the day, hence the modulo.
      watching->trains.placeForTime(pass * kReplayPassIntervalMs % kDayMs);
    }
    EngineFixture& watched = *watching;
    // The watched station runs on, one pass every 25 ms, up to the moment.
    for (; pass * kReplayPassIntervalMs < m.ms; ++pass) {
      // The clock reads the pass's milliseconds within the day, so passes past kDayMs read the new
      // day's times from midnight.
      watched.clock.set(0, 0, 0, static_cast<int>(pass * kReplayPassIntervalMs % kDayMs));
      watched.pass();
    }
    // A fresh station placed straight for the moment, to be compared with the watched one.
    EngineFixture placed;
    configure(placed);
    placed.trains.placeForTime(m.ms % kDayMs);
    const bool nextDay = m.ms >= kDayMs;
    for (int k = 0; k < kTrainCount; ++k) {
      if (k < static_cast<int>(std::size(kShapes))) {
        SCOPED_TRACE(kShapes[k].name);
        // On the next day a train not sent home before midnight is skipped, as the watched station
        // brings it across midnight from where the day left it.
        if (nextDay && !kShapes[k].homeAtMidnight) continue;
      }
      SCOPED_TRACE(k);
      EXPECT_TRUE(sameBits(placed.motion(k).position, watched.motion(k).position))
          << placed.motion(k).position << " placed, " << watched.motion(k).position << " watched";
      EXPECT_TRUE(sameBits(placed.motion(k).speed, watched.motion(k).speed))
          << placed.motion(k).speed << " placed, " << watched.motion(k).speed << " watched";
      // Each fixture has its own bitmap objects, so only which of its bitmaps is shown is
      // compared.
      EXPECT_EQ(placed.shown(k) == placed.open(k), watched.shown(k) == watched.open(k));
      EXPECT_EQ(placed.shown(k) == placed.closed(k), watched.shown(k) == watched.closed(k));
      EXPECT_EQ(placed.element(k).picturePath, watched.element(k).picturePath);
    }
  }
}

// Set at 1'230'000, train 0 is pulling out; with its times moved into the night a second placement
// must leave it still at minus its start offset, showing its closed picture.
TEST(Placement, ASecondSetUpLeavesNothingOfThePreviousMotion) {
  EngineFixture w;
  configure(w);
  w.trains.placeForTime(1'230'000);
  ASSERT_GT(w.motion(0).speed, 0);
  w.setTimes(0, 90000, 90100, 90200);
  w.train(0).startOffset = 20;
  w.trains.placeForTime(1'230'000);
  EXPECT_EQ(w.motion(0).position, -20);
  EXPECT_EQ(w.motion(0).speed, 0);
  EXPECT_EQ(w.shown(0), w.closed(0));
}

// Passes fall at 0, 25, 50 ms and on, counted strictly below ms: 1 ms counts the pass at 0, 26
// also the one at 25, and 86'399'999 all 86'400'000 / 25 = 3'456'000 of the day.
TEST(Placement, OnlyThePassesStrictlyBeforeTheMomentCount) {
  const struct {
    std::int64_t ms;
    std::int64_t passes;
  } cases[] = {{0, 0}, {1, 1}, {25, 1}, {26, 2}, {1000, 40}, {86'399'999, 3'456'000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ms);
    EXPECT_EQ(passesBefore(c.ms), c.passes);
  }
}

// addRepeatedly must return exactly the double that count additions in a row give, rounding
// included, here past 2^53, with a tiny speed on a large position, and with zero passes.
TEST(Placement, ConstantMovesAddUpBitForBitAsPassByPass) {
  const struct {
    const char* name;
    double position, speed;
    std::int64_t count;
  } cases[] = {
      {"whole pixels", -50, 3, 100'000},
      {"leftward halves", 900, -2.5, 3'000'000},
      {"a tenth: no power of two divides it", 0.3, 0.1, 5000},
      {"after a pull-out's hundredths", 12.34, 3, 4000},
      {"beyond 2^53 the sums round", 0x1p53, 1, 10},
      {"a tiny speed on a large position", 1e6, 0x1p-40, 1000},
      {"from zero", 0, 0.75, 12345},
      {"no passes", 7, 3, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    double expected = c.position;
    for (std::int64_t i = 0; i < c.count; ++i) expected = expected + c.speed;
    EXPECT_TRUE(sameBits(addRepeatedly(c.position, c.speed, c.count), expected));
  }
}

TEST(Placement, ConstantMovesAddUpBitForBitForAnySpeedAndPosition) {
  // A fixed seed keeps the random counts the same from run to run.
  std::mt19937_64 rng(24);
  const double speeds[] = {0.7, -0.7, 0.1, 1.0 / 3, 37.3, -2.3, 0.01, 8.0000001, -0.09, 1e-9};
  // Negative, very small and large starts, one just under 2^52, so each rounding case of the
  // step-by-step sum is met.
  const double starts[] = {-50, 0.3, 123.456, -0.001, 1e6 + 0.1, -3e5, 1e-300, 0x1p52 - 3};
  for (const double speed : speeds) {
    for (const double start : starts) {
      const std::int64_t count = std::uniform_int_distribution<std::int64_t>(1, 30'000)(rng);
      SCOPED_TRACE(::testing::Message() << start << " + " << speed << " x " << count);
      double expected = start;
      for (std::int64_t i = 0; i < count; ++i) expected = expected + speed;
      EXPECT_TRUE(sameBits(addRepeatedly(start, speed, count), expected));
    }
  }
}

}  // namespace
