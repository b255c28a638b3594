/*
 * Tests StationClock's tick on a virtual clock: the digits it writes and which train announcements
 * it starts in which second. Most tests build a ClockStation, set one or a few trains' times, move
 * the clock and tick, then compare the recorded sound requests. The cases pin the exact second of
 * each announcement, their order within a second, repeats across ticks of one second, a second no
 * tick landed in, the station time offset and the wrap at midnight.
 */
#include "clock/station_clock.h"

#include <gtest/gtest.h>

#include "clock/clock_station.h"

namespace {

// The runner ticks the clock every 300 ms.
constexpr int kTickIntervalMs = 300;

struct LabelCase {
  const char* name;
  int hour, minute, second;
  const char *ji, *fun, *byo;
};
const LabelCase kLabelCases[] = {
    {"midnight", 0, 0, 0, "0", "0", "0"},
    {"single digits without leading zeros", 9, 5, 3, "9", "5", "3"},
    {"the last second of the day", 23, 59, 59, "23", "59", "59"},
};

TEST(StationClock, DigitsShowTheTimeOfDayAsPlainNumbers) {
  for (const auto& c : kLabelCases) {
    SCOPED_TRACE(c.name);
    // Nothing loaded: no voices and no station running, yet the clock ticks all the same.
    VirtualClock clock;
    RecordingSound sound;
    const StationRecord record;
    const StationVoices voices;
    StationClock stationClock(clock, record, voices, sound);
    // Millisecond 700 checks that the fraction of a second does not show in the digits.
    clock.set(c.hour, c.minute, c.second, 700);
    // Ticked with false, as when no station runs: the labels still change but no sound is
    // requested.
    stationClock.TMC_Timer(false);
    EXPECT_EQ(stationClock.AcumeJiLabel().text, c.ji);
    EXPECT_EQ(stationClock.AcumeFunLabel().text, c.fun);
    EXPECT_EQ(stationClock.AcumeByoLabel().text, c.byo);
    EXPECT_TRUE(sound.calls.empty());
  }
}

enum class Heard { None, Arrival, PreDeparture, Approach };

struct AnnouncementCase {
  const char* name;
  TimeTriple entry, arrival, departure;
  // Seconds added to the entry time to give the approach second; 20 moves it to 09:50:20 and -30
  // to 09:49:30.
  int approachOffset;
  LocalTime at;
  Heard heard;
};
constexpr TimeTriple kEntry{9, 50, 0};
constexpr TimeTriple kArrival{10, 0, 0};
constexpr TimeTriple kDeparture{10, 5, 0};
// The pre-departure sound comes exactly six seconds before departure, 10:04:54 for 10:05:00, and
// in no neighbouring second; 09:75:00 counts as 36900 seconds, 10:15:00. An arrival at 24:00:00
// does not match 00:00:00, while a departure at 24:00:00 does sound at 23:59:54.
const AnnouncementCase kAnnouncementCases[] = {
    {"arrival in its second", kNever, kArrival, kNever, 0, {10, 0, 0, 0}, Heard::Arrival},
    {"arrival late in its second", kNever, kArrival, kNever, 0, {10, 0, 0, 999}, Heard::Arrival},
    {"a second before the arrival", kNever, kArrival, kNever, 0, {9, 59, 59}, Heard::None},
    {"a second after the arrival", kNever, kArrival, kNever, 0, {10, 0, 1}, Heard::None},
    {"six seconds before departure",
     kNever,
     kNever,
     kDeparture,
     0,
     {10, 4, 54},
     Heard::PreDeparture},
    {"seven seconds before departure", kNever, kNever, kDeparture, 0, {10, 4, 53}, Heard::None},
    {"five seconds before departure", kNever, kNever, kDeparture, 0, {10, 4, 55}, Heard::None},
    {"the departure second itself", kNever, kNever, kDeparture, 0, {10, 5, 0}, Heard::None},
    {"approach in the entry second", kEntry, kNever, kNever, 0, {9, 50, 0}, Heard::Approach},
    {"approach twenty seconds after entry",
     kEntry,
     kNever,
     kNever,
     20,
     {9, 50, 20},
     Heard::Approach},
    {"not a second before its offset", kEntry, kNever, kNever, 20, {9, 50, 19}, Heard::None},
    {"not in the entry second with an offset", kEntry, kNever, kNever, 20, {9, 50, 0}, Heard::None},
    {"approach thirty seconds before entry",
     kEntry,
     kNever,
     kNever,
     -30,
     {9, 49, 30},
     Heard::Approach},
    {"minutes past 59 are simply minutes",
     kNever,
     {9, 75, 0},
     kNever,
     0,
     {10, 15, 0},
     Heard::Arrival},
    {"arrival written 24:00:00 never comes", kNever, {24, 0, 0}, kNever, 0, {0, 0, 0}, Heard::None},
    {"a fractional arrival second never comes",
     kNever,
     {10, 0, 0.5},
     kNever,
     0,
     {10, 0, 0},
     Heard::None},
    {"departure at 24:00:00 is announced six seconds before midnight",
     kNever,
     kNever,
     {24, 0, 0},
     0,
     {23, 59, 54},
     Heard::PreDeparture},
};

TEST(StationClock, EachAnnouncementSoundsInItsExactSecondOnly) {
  for (const auto& c : kAnnouncementCases) {
    SCOPED_TRACE(c.name);
    ClockStation s;
    // Train 13 alone gets times; every other train stays at kNever from the fixture.
    TrainEntry& train = s.record.trains[13];
    train.entryTime = c.entry;
    train.arrivalTime = c.arrival;
    train.departureTime = c.departure;
    train.approachOffset = c.approachOffset;
    s.clock.set(c.at.hour, c.at.minute, c.at.second, c.at.millisecond);
    s.tick();

    std::vector<std::string> expected;
    if (c.heard == Heard::Arrival)
      expected = {s.call("play0", s.voice(13, VoiceRole::arrivalSound))};
    if (c.heard == Heard::PreDeparture)
      expected = {s.call("play0", s.voice(13, VoiceRole::preDepartureSound))};
    if (c.heard == Heard::Approach)
      expected = {s.call("play0", s.voice(13, VoiceRole::approachSound))};
    EXPECT_EQ(s.takeCalls(), expected);
  }
}

TEST(StationClock, AnnouncementsOfOneSecondGoInTrainOrderApproachesLast) {
  ClockStation s;
  auto& trains = s.record.trains;
  const TimeTriple at{8, 0, 0};
  trains[0].entryTime = at;  // approach with offset 0
  trains[5].arrivalTime = at;
  trains[2].arrivalTime = at;
  trains[2].departureTime = {8, 0, 6};
  trains[31].entryTime = {7, 59, 50};
  trains[31].approachOffset = 10;
  s.clock.set(8, 0, 0);
  s.tick();

  // Within one second each train's arrival comes before its pre-departure and trains go in number
  // order; approaches follow all of those, again in number order, with train 31's 07:59:50 plus 10
  // landing on 08:00:00.
  EXPECT_EQ(s.takeCalls(), (std::vector<std::string>{
                               s.call("play0", s.voice(2, VoiceRole::arrivalSound)),
                               s.call("play0", s.voice(2, VoiceRole::preDepartureSound)),
                               s.call("play0", s.voice(5, VoiceRole::arrivalSound)),
                               s.call("play0", s.voice(0, VoiceRole::approachSound)),
                               s.call("play0", s.voice(31, VoiceRole::approachSound)),
                           }));
}

TEST(StationClock, EveryTickOfTheSecondStartsTheSoundWhichThenPlaysOnce) {
  ClockStation s;
  s.record.trains[7].arrivalTime = {12, 0, 0};
  const VoiceId voice = s.voice(7, VoiceRole::arrivalSound);
  // Each tick that lands in the arrival second sends play0 again rather than once per second.
  s.clock.set(11, 59, 59, 800);
  for (int tick = 0; tick < 5; ++tick) {
    s.clock.advanceMs(kTickIntervalMs);
    s.tick();
  }
  // Ticks at .100, .400, .700 of the arrival second, then .000 and .300 of the next.
  EXPECT_EQ(s.takeCalls(), (std::vector<std::string>(3, s.call("play0", voice))));
  EXPECT_TRUE(s.sound.isPlaying(voice));
}

TEST(StationClock, ASecondWithoutATickLosesItsAnnouncement) {
  ClockStation s;
  s.record.trains[3].arrivalTime = {12, 0, 0};
  // 11:59:59.900, then 1200 ms later 12:00:01.100, so no tick reads 12:00:00.
  s.clock.set(11, 59, 59, 900);
  s.tick();
  s.clock.advanceMs(1200);  // the thread was busy all through 12:00:00
  s.tick();
  EXPECT_TRUE(s.takeCalls().empty());
}

TEST(StationClock, FollowsTheStationClockOffset) {
  ClockStation s;
  s.record.trains[20].arrivalTime = {6, 30, 0};
  s.clock.set(6, 0, 0);
  // Half an hour ahead of the computer's clock, as "時間" or --at leave it.
  s.stationClock.startAt(std::int64_t{(6 * 3600 + 30 * 60)} * 1000);
  s.tick();
  EXPECT_EQ(s.stationClock.AcumeJiLabel().text, "6");
  EXPECT_EQ(s.stationClock.AcumeFunLabel().text, "30");
  // The announcement follows the station time, 06:30, not the computer's 06:00.
  EXPECT_EQ(s.takeCalls(),
            (std::vector<std::string>{s.call("play0", s.voice(20, VoiceRole::arrivalSound))}));
}

// A time set just before midnight runs on into the next day; one set in the small hours
// does not run back into the day before.
TEST(StationClock, TheStationClockWrapsAtMidnight) {
  ClockStation s;
  auto second = [&] { return s.stationClock.time().localTime().secondOfDay(); };
  s.clock.set(12, 0, 0);
  s.stationClock.setSecondOfDay(23 * 3600 + 59 * 60 + 59);
  // 86399 plus one second is 86400, which the station clock reads as 0.
  s.clock.advanceMs(1000);
  EXPECT_EQ(second(), 0);
  s.clock.set(23, 0, 0);
  s.stationClock.setSecondOfDay(5);
  EXPECT_EQ(second(), 5);
}

}  // namespace
