// The bells of the four boards as their start and stop buttons ring and silence them.
#include <gtest/gtest.h>

#include "clock/bells.h"
#include "clock/clock_station.h"

namespace {

// Train 9 leaves board 1 at 10:00:00.
constexpr TimeTriple kDeparture{10, 0, 0};
// The tests ring and stop this train with board 1's buttons; every other train in ClockStation
// departs at kNever, so only this one can answer.
constexpr int kTrain = 9;

// One moment relative to the departure: positive seconds are before it, negative after, and
// inWindow says whether the buttons should act then.
struct BellCase {
  const char* name;
  int secondsBeforeDeparture;
  bool inWindow;
};
// The window is the 61 seconds from 09:59:00 through 10:00:00, both ends included; the cases sit
// on each side of both edges.
const BellCase kBellCases[] = {
    {"a minute and a second early", 61, false},
    {"exactly a minute early", 60, true},
    {"half a minute early", 30, true},
    {"a second early", 1, true},
    {"at the departure second", 0, true},
    {"a second late", -1, false},
    {"an hour late", -3600, false},
};

// Sets the clock that many seconds before 10:00:00 at half past the second, so no case hangs on a
// second's edge: 61 gives 35939 seconds, 09:58:59.500, and -3600 gives 11:00:00.500. The offset
// must keep t within 0 to 86399.
void setClockBefore(ClockStation& s, int secondsBefore) {
  const int t = 10 * 3600 - secondsBefore;
  s.clock.set(t / 3600, t / 60 % 60, t % 60, 500);
}

TEST(BellButtons, StartRingsOnlyInTheLastMinute) {
  for (const auto& c : kBellCases) {
    SCOPED_TRACE(c.name);
    // A fresh station per case, so a bell left ringing by one case cannot leak into the next.
    ClockStation s;
    s.record.trains[kTrain].departureTime = kDeparture;
    setClockBefore(s, c.secondsBeforeDeparture);
    s.bells.ringBells(1);
    std::vector<std::string> expected;
    if (c.inWindow) expected = {s.call("play0", s.voice(kTrain, VoiceRole::bellSound))};
    EXPECT_EQ(s.takeCalls(), expected);
  }
}

TEST(BellButtons, StopSilencesRewindsAndSoundsTheStopSignalOnlyInTheLastMinute) {
  for (const auto& c : kBellCases) {
    SCOPED_TRACE(c.name);
    ClockStation s;
    s.record.trains[kTrain].departureTime = kDeparture;
    const VoiceId bell = s.voice(kTrain, VoiceRole::bellSound);
    const VoiceId stopSignal = s.voice(kTrain, VoiceRole::bellStopSound);
    s.sound.play(bell, kPlayOnce);  // still ringing from an earlier start
    // Drops the earlier play so only the stop button's own requests are compared.
    s.takeCalls();
    setClockBefore(s, c.secondsBeforeDeparture);
    s.bells.stopBells(1);
    std::vector<std::string> expected;
    if (c.inWindow) {
      // The stop signal comes only after the bell is silenced and rewound.
      expected = {s.call("stop", bell), s.call("rewind", bell), s.call("play0", stopSignal)};
    }
    EXPECT_EQ(s.takeCalls(), expected);
    // Outside the window the stop button leaves the ringing bell alone.
    EXPECT_EQ(s.sound.isPlaying(bell), !c.inWindow);
  }
}

struct BoardCase {
  const char* name;
  int board;
  bool start;
};
const BoardCase kBoardCases[] = {
    {"board 0 starts", 0, true}, {"board 0 stops", 0, false}, {"board 1 starts", 1, true},
    {"board 1 stops", 1, false}, {"board 2 starts", 2, true}, {"board 2 stops", 2, false},
    {"board 3 starts", 3, true}, {"board 3 stops", 3, false},
};

TEST(BellButtons, EachBoardsButtonsActOnItsOwnTrainsOnly) {
  for (const auto& c : kBoardCases) {
    SCOPED_TRACE(c.name);
    ClockStation s;
    // One train of every board is in its last minute.
    for (int b = 0; b < kBoardCount; ++b) {
      // All four trains share one departure, so only the board argument decides which one answers.
      s.record.trains[8 * b + 5].departureTime = kDeparture;
    }
    // 09:59:50.500, ten seconds inside every train's window.
    setClockBefore(s, 10);
    if (c.start) {
      s.bells.ringBells(c.board);
    } else {
      s.bells.stopBells(c.board);
    }
    const VoiceId bell = s.voice(8 * c.board + 5, VoiceRole::bellSound);
    const VoiceId stopSignal = s.voice(8 * c.board + 5, VoiceRole::bellStopSound);
    std::vector<std::string> expected;
    if (c.start) {
      expected = {s.call("play0", bell)};
    } else {
      expected = {s.call("stop", bell), s.call("rewind", bell), s.call("play0", stopSignal)};
    }
    EXPECT_EQ(s.takeCalls(), expected);
  }
}

TEST(BellButtons, TrainsSharingTheLastMinuteRingAndStopTogetherInTrainOrder) {
  ClockStation s;
  auto& trains = s.record.trains;
  trains[30].departureTime = {10, 0, 30};
  trains[24].departureTime = kDeparture;
  trains[27].departureTime = {10, 2, 0};  // its minute has not begun
  // 09:59:40.500: train 24 is 20 seconds early and train 30 is 50, both inside; train 27 is 140
  // seconds early, outside.
  setClockBefore(s, 20);
  auto bell = [&](int k) { return s.voice(k, VoiceRole::bellSound); };
  auto stopSignal = [&](int k) { return s.voice(k, VoiceRole::bellStopSound); };

  s.bells.ringBells(3);
  // Train 24 comes before 30 although 30 was set first: the bells go in train number, not in the
  // order the record was filled.
  EXPECT_EQ(s.takeCalls(),
            (std::vector<std::string>{s.call("play0", bell(24)), s.call("play0", bell(30))}));
  s.bells.stopBells(3);
  // Each train's stop, rewind and stop signal finish before the next train's begin.
  EXPECT_EQ(s.takeCalls(), (std::vector<std::string>{
                               s.call("stop", bell(24)), s.call("rewind", bell(24)),
                               s.call("play0", stopSignal(24)), s.call("stop", bell(30)),
                               s.call("rewind", bell(30)), s.call("play0", stopSignal(30))}));
}

TEST(BellButtons, AStartAfterAStopRingsFromTheBeginning) {
  ClockStation s;
  s.record.trains[kTrain].departureTime = kDeparture;
  const VoiceId bell = s.voice(kTrain, VoiceRole::bellSound);
  setClockBefore(s, 40);
  s.bells.ringBells(1);
  // Moves the recorded voice along directly, so the rewind in the stop has a position to reset.
  s.sound.voices[bell].position = 4000;  // rung a while
  s.bells.stopBells(1);
  EXPECT_EQ(s.sound.position(bell), 0u);
  EXPECT_FALSE(s.sound.isPlaying(bell));
  s.takeCalls();
  s.bells.ringBells(1);
  EXPECT_EQ(s.takeCalls(), (std::vector<std::string>{s.call("play0", bell)}));
  EXPECT_TRUE(s.sound.isPlaying(bell));
}

TEST(BellButtons, ASilentBellIsStillRewoundAndAnEndedOneRingsAgain) {
  ClockStation s;
  s.record.trains[kTrain].departureTime = kDeparture;
  const VoiceId bell = s.voice(kTrain, VoiceRole::bellSound);
  const VoiceId stopSignal = s.voice(kTrain, VoiceRole::bellStopSound);
  setClockBefore(s, 50);
  // The stop button sends all three requests here even though the bell never played.
  s.bells.stopBells(1);  // nothing rang yet
  EXPECT_EQ(s.takeCalls(), (std::vector<std::string>{s.call("stop", bell), s.call("rewind", bell),
                                                     s.call("play0", stopSignal)}));
  EXPECT_TRUE(s.sound.isPlaying(stopSignal));

  s.bells.ringBells(1);
  s.sound.finish(bell);  // rang to its end by itself
  // From 09:59:10.500 to 09:59:30.500, still 30 seconds inside the window.
  s.clock.advanceMs(20'000);
  s.takeCalls();
  s.bells.ringBells(1);
  EXPECT_EQ(s.takeCalls(), (std::vector<std::string>{s.call("play0", bell)}));
  EXPECT_TRUE(s.sound.isPlaying(bell));
}

TEST(BellButtons, ABellStartedAtTheDepartureSecondRingsOnPastAStopClick) {
  ClockStation s;
  s.record.trains[kTrain].departureTime = kDeparture;
  const VoiceId bell = s.voice(kTrain, VoiceRole::bellSound);
  setClockBefore(s, 0);
  s.bells.ringBells(1);
  // Now 10:00:01.500, one second late and out of the window.
  s.clock.advanceMs(1000);
  s.takeCalls();
  s.bells.stopBells(1);
  EXPECT_TRUE(s.takeCalls().empty());
  EXPECT_TRUE(s.sound.isPlaying(bell));
}

TEST(BellButtons, ADepartureWritten24_01_01NeverRingsButMidnightRingsInTheLastMinute) {
  ClockStation s;
  auto& trains = s.record.trains;
  // 24:01:01 is 86461 seconds; its window would open at 86401, past the day's last second, 86399.
  trains[0].departureTime = {24, 1, 1};  // its minute would begin after the day ends
  // 24:00:00 is 86400, so its window opens at 86340, 23:59:00, and 23:59:59 falls one second
  // before it.
  trains[1].departureTime = {24, 0, 0};
  s.clock.set(23, 59, 59);
  s.bells.ringBells(0);
  EXPECT_EQ(s.takeCalls(),
            (std::vector<std::string>{s.call("play0", s.voice(1, VoiceRole::bellSound))}));
}

}  // namespace
