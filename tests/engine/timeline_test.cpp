// Whole days of a few trains on the virtual clock: a pass every 25 ms, as the main loop
// runs them, from before the entry to after the train has been sent home.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/engine_fixture.h"

namespace {

// Entry, arrival and departure seconds, in the order setTimes takes them; twenty seconds apart, so
// every phase of the day fits into one run.
constexpr double kT1 = 36000, kT2 = 36020, kT3 = 36040;  // 10:00:00, :20, :40
// Forty passes a second, which the size check and the 40-pass last braking second below count on.
constexpr int kPassMs = 25;

// The second is read before the pass; speed, position and the shown surface are read after it, so
// each sample records what that one pass did.
struct Sample {
  double second;
  double speed;
  double position;
  const Surface* shown;
};

// Runs passes from `from` to the end of second `to`, recording train k on every pass.
std::vector<Sample> run(EngineFixture& w, int k, double from, double to) {
  std::vector<Sample> samples;
  w.at(from);
  // Counted in passes: the clock wraps at midnight, so 23:59:59 is never passed.
  const int passes = static_cast<int>(to - from + 1) * (1000 / kPassMs);
  for (int i = 0; i < passes; ++i) {
    // Read before the pass, so the sample is filed under the second the engine saw and not the one
    // after the clock moves on.
    const double s = w.currentSecond();
    w.pass();
    samples.push_back({s, w.motion(k).speed, w.motion(k).position, w.shown(k)});
    w.clock.advanceMs(kPassMs);
  }
  return samples;
}

// Keeps, in order, the samples whose second lies between first and last, both ends included; with
// whole seconds, first == last picks a single second.
std::vector<Sample> during(const std::vector<Sample>& all, double first, double last) {
  std::vector<Sample> out;
  for (const auto& x : all)
    if (x.second >= first && x.second <= last) out.push_back(x);
  return out;
}

// Every pass moves the train by exactly its new speed, except where it is sent home.
void expectMovesBySpeed(const std::vector<Sample>& samples, double home, double t3 = kT3) {
  // Starts at 1 because the first sample has no earlier place to step from.
  for (std::size_t i = 1; i < samples.size(); ++i) {
    // Past t3 + 90 the train has been sent home, so the step rule gives way to a fixed home place
    // and zero speed.
    if (samples[i].second > t3 + 90) {
      EXPECT_EQ(samples[i].position, home) << "pass " << i;
      EXPECT_EQ(samples[i].speed, 0) << "pass " << i;
    } else {
      EXPECT_EQ(samples[i].position, samples[i - 1].position + samples[i].speed) << "pass " << i;
    }
  }
}

// Speeds that step by `rate` each pass from `first` until they settle on `limit`.
void expectRamp(const std::vector<Sample>& samples, double first, double rate, double limit) {
  ASSERT_FALSE(samples.empty());
  EXPECT_EQ(samples[0].speed, first);
  bool settled = false;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    if (settled) {
      EXPECT_EQ(samples[i].speed, limit) << "pass " << i;
    } else if (samples[i].speed == limit) {
      settled = true;
    } else {
      // Steps are compared within 1e-9 because repeated additions of 0.02 or 0.01 pick up binary
      // rounding; the limit itself must be hit exactly, or settled stays false and the check after
      // the loop fails.
      EXPECT_NEAR(samples[i].speed - samples[i - 1].speed, rate, 1e-9) << "pass " << i;
    }
  }
  EXPECT_TRUE(settled);
}

TEST(Timeline, RightwardTrainThroughItsDay) {
  EngineFixture w;
  const int k = 2;
  w.setTimes(k, kT1, kT2, kT3);
  w.train(k).startOffset = 100;
  w.train(k).topSpeed = 2.5;
  w.train(k).doorsOpen = 1;
  w.trains.homeTrains();
  const auto all = run(w, k, kT1 - 1, kT3 + 95);
  // T1 - 1 through T3 + 95 is 137 whole seconds, 5480 passes.
  ASSERT_EQ(all.size(), 40u * 137);

  for (const auto& x : during(all, kT1 - 1, kT1 - 1)) {
    EXPECT_EQ(x.speed, 0);
    // Before entry the train stands at home, its start offset of 100 taken to the left.
    EXPECT_EQ(x.position, -100);
  }
  const auto runIn = during(all, kT1, kT2 - 7);
  // Run-in adds 1 a pass, capped at the top speed: 1, 2, then 2.5.
  EXPECT_EQ(runIn[0].speed, 1);
  EXPECT_EQ(runIn[1].speed, 2);
  for (std::size_t i = 2; i < runIn.size(); ++i) EXPECT_EQ(runIn[i].speed, 2.5);
  for (const auto& x : runIn) EXPECT_EQ(x.shown, w.closed(k));

  const auto braking = during(all, kT2 - 6, kT2 - 1);
  // Braking from 2.5 gives 2.48 and then loses 0.02 a pass; 119 more passes reach 0.1, well inside
  // the 240 braking passes.
  expectRamp(braking, 2.5 - 0.02, -0.02, 0.1);
  EXPECT_EQ(braking.back().speed, 0.1);

  const auto standing = during(all, kT2, kT3 - 1);
  for (const auto& x : standing) {
    EXPECT_EQ(x.speed, 0);
    EXPECT_EQ(x.position, standing[0].position);
  }
  // The doors stay closed for the first two standing seconds, are open from T2 + 2 to T3 - 3, and
  // are closed again from T3 - 2 on.
  for (const auto& x : during(all, kT2, kT2 + 1)) EXPECT_EQ(x.shown, w.closed(k));
  for (const auto& x : during(all, kT2 + 2, kT3 - 3)) EXPECT_EQ(x.shown, w.open(k));
  for (const auto& x : during(all, kT3 - 2, kT3 + 95)) EXPECT_EQ(x.shown, w.closed(k));

  // Pull-out adds 0.01 a pass up to 2.5: 250 passes, about six of the 91 seconds.
  expectRamp(during(all, kT3, kT3 + 90), 0.01, 0.01, 2.5);
  for (const auto& x : during(all, kT3 + 91, kT3 + 95)) {
    EXPECT_EQ(x.position, -100);
    EXPECT_EQ(x.speed, 0);
  }
  expectMovesBySpeed(all, -100);
}

TEST(Timeline, LeftwardTrainCreepsInItsCycle) {
  EngineFixture w;
  const int k = 20;
  w.setTimes(k, kT1, kT2, kT3);
  w.train(k).startOffset = -1700;  // home beyond the right edge
  w.train(k).topSpeed = -2;
  w.train(k).doorsOpen = 1;
  w.trains.homeTrains();
  const auto all = run(w, k, kT1 - 1, kT3 + 95);

  // Leftward, run-in is at top speed on the first pass, since 0 + 1 is capped at -2.
  for (const auto& x : during(all, kT1, kT2 - 7)) EXPECT_EQ(x.speed, -2);
  const auto braking = during(all, kT2 - 6, kT2 - 1);
  EXPECT_EQ(braking[0].speed, -2 + 0.02);
  // From rest the creep runs -0.1, -0.08, -0.06, -0.04, -0.02 and round again.
  const double cycle[] = {-0.1, -0.1 + 0.02, -0.1 + 0.02 + 0.02, -0.1 + 0.02 + 0.02 + 0.02,
                          -0.1 + 0.02 + 0.02 + 0.02 + 0.02};
  const auto lastSecond = during(braking, kT2 - 1, kT2 - 1);
  ASSERT_EQ(lastSecond.size(), 40u);
  // The phase at which the last second starts depends on rounding over many passes, so it is
  // looked up; the cycle is built from the same additions of 0.02 so that exact comparison can
  // hold.
  const auto* start = std::find(std::begin(cycle), std::end(cycle), lastSecond[0].speed);
  ASSERT_NE(start, std::end(cycle)) << lastSecond[0].speed;
  for (std::size_t i = 0; i < lastSecond.size(); ++i)
    EXPECT_EQ(lastSecond[i].speed, cycle[(start - cycle + i) % 5]) << "pass " << i;

  for (const auto& x : during(all, kT2, kT3 - 1)) EXPECT_EQ(x.speed, 0);
  for (const auto& x : during(all, kT2 + 2, kT3 - 3)) EXPECT_EQ(x.shown, w.open(k));
  expectRamp(during(all, kT3, kT3 + 90), -0.01, -0.01, -2);
  EXPECT_LT(during(all, kT3 + 90, kT3 + 90).back().position, 0);
  // The home place for a start offset of -1700 is +1700.
  for (const auto& x : during(all, kT3 + 91, kT3 + 95)) EXPECT_EQ(x.position, 1700);
  expectMovesBySpeed(all, 1700);
}

TEST(Timeline, TopSpeedZeroOnlyCreepsLeftWhileBraking) {
  EngineFixture w;
  const int k = 5;
  w.setTimes(k, kT1, kT2, kT3);
  w.train(k).startOffset = 30;
  // With a top speed of 0 there is no run-in and no pull-out, and braking follows the leftward
  // rule, so the train moves only in the six braking seconds, creeping left from -30.
  w.train(k).topSpeed = 0;
  w.train(k).doorsOpen = 0;
  w.trains.homeTrains();
  const auto all = run(w, k, kT1 - 1, kT3 + 95);

  for (const auto& x : during(all, kT1 - 1, kT2 - 7)) {
    EXPECT_EQ(x.speed, 0);
    EXPECT_EQ(x.position, -30);
  }
  for (const auto& x : during(all, kT2 - 6, kT2 - 1)) {
    // The upper bound allows for -0.1 plus four steps of 0.02 landing a hair above -0.02.
    EXPECT_LE(x.speed, -0.02 + 1e-9);
    EXPECT_GE(x.speed, -0.1);
  }
  const auto after = during(all, kT2, kT3 + 90);
  // The stop at T2 leaves the train left of home, and it stays there through standing and the
  // whole pull-out window.
  EXPECT_LT(after[0].position, -30);
  for (const auto& x : after) {
    EXPECT_EQ(x.speed, 0);
    EXPECT_EQ(x.position, after[0].position);
  }
  for (const auto& x : all) EXPECT_EQ(x.shown, w.closed(k));
  for (const auto& x : during(all, kT3 + 91, kT3 + 95)) EXPECT_EQ(x.position, -30);
}

TEST(Timeline, SecondsWithoutAPassSkipTheirEvents) {
  EngineFixture w;
  const int k = 9;
  w.setTimes(k, kT1, kT2, kT3);
  w.train(k).topSpeed = 3;
  w.train(k).doorsOpen = 1;
  // The train already creeps at 0.1 from place 0, with no run-in before it.
  w.setMotion(k, 0, 0.1);
  w.at(kT2 - 1);
  w.pass();
  EXPECT_EQ(w.motion(k).speed, 0.1);
  // No pass in T2 or T2 + 2: no stop and the doors stay closed.
  for (double s : {kT2 + 1, kT2 + 3, kT3 - 1}) {
    // The stop belongs to a pass in second T2 and the door opening to one in T2 + 2; passes in
    // other seconds leave the speed and the closed picture as they were.
    w.at(s);
    w.pass();
    EXPECT_EQ(w.motion(k).speed, 0.1);
    EXPECT_EQ(w.shown(k), w.closed(k));
  }
  w.at(kT3);
  w.pass();
  // Pull-out adds 0.01 to the speed still left over.
  EXPECT_EQ(w.motion(k).speed, 0.1 + 0.01);

  // Doors opened but no pass in T3 - 2: they stay open while the train pulls out.
  w.at(kT2 + 2);
  w.pass();
  EXPECT_EQ(w.shown(k), w.open(k));
  // Only a pass in T3 - 2 closes the doors, so passes on either side of it and through pull-out
  // keep them open.
  for (double s : {kT3 - 3, kT3 - 1, kT3, kT3 + 5}) {
    w.at(s);
    w.pass();
    EXPECT_EQ(w.shown(k), w.open(k));
  }
}

TEST(Timeline, ATrainLoadedAtThePlatformStandsWhereItStoppedUntilItsDeparture) {
  const int k = 27;
  auto station = [&](EngineFixture& w) {
    w.setTimes(k, kT1, kT2, kT3);
    w.train(k).startOffset = 40;
    w.train(k).topSpeed = 3;
    w.train(k).doorsOpen = 1;
  };
  EngineFixture stopped;
  station(stopped);
  // The place where the train stands one second after arrival is the reference for every load
  // second below.
  stopped.placeFor(kT2 + 1);
  const double standsAt = stopped.motion(k).position;
  ASSERT_GT(standsAt, -40);
  // Loading at any standing second, from arrival to the last second before departure, must give
  // the same place, and pull-out then starts from it.
  for (double loadSecond : {kT2, kT2 + 1, kT2 + 5, kT3 - 1}) {
    SCOPED_TRACE(loadSecond);
    EngineFixture w;
    station(w);
    w.placeFor(loadSecond);
    const auto standing = run(w, k, loadSecond, kT3 - 1);
    for (const auto& x : standing) EXPECT_EQ(x.position, standsAt);
    const auto out = run(w, k, kT3, kT3);
    EXPECT_EQ(out[0].speed, 0.01);
    EXPECT_EQ(out[0].position, standsAt + 0.01);
  }
}

TEST(Timeline, ADepartureAfter235828RunsOnThroughTheNight) {
  EngineFixture w;
  const int k = 14;
  // T3 + 90 is 86399, the day's last second; being sent home needs a later second, which never
  // comes.
  w.setTimes(k, 86200, 86260, 86309);  // leaves 23:58:29
  w.train(k).topSpeed = 2;
  w.train(k).startOffset = 10;
  w.trains.homeTrains();
  const auto all = run(w, k, 86300, 86399);
  EXPECT_EQ(all.back().speed, 2);
  EXPECT_GT(all.back().position, 0);
  expectMovesBySpeed(all, -10, 86309);
  // The clock wraps to a new day: the train runs in again from where it got to.
  const double where = all.back().position;
  // The next day's second 0 is an entry second: run-in adds 1, capped at 2, to the speed the train
  // still has.
  w.setTimes(k, 0, 60, 120);
  w.at(0);
  w.pass();
  EXPECT_EQ(w.motion(k).position, where + 2);
}

}  // namespace
