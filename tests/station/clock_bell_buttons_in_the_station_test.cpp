// The main window's bell buttons: each of Command1 to Command8 starts or stops the bells of
// its own board, and none acts while the settings window is open or no station runs.
#include <gtest/gtest.h>

#include "station/running_station.h"

namespace {

// Train 9 leaves board 1 at 10:00:00.
constexpr TimeTriple kDeparture{10, 0, 0};
constexpr int kTrain = 9;

void setClockBefore(RunningStation& s, int secondsBefore) {
  const int t = 10 * 3600 - secondsBefore;
  s.clock.set(t / 3600, t / 60 % 60, t % 60, 500);
}

struct ButtonCase {
  const char* name;
  void (Tovarek2::*click)();
  int board;
  bool start;
};
const ButtonCase kButtonCases[] = {
    {"Command1 starts board 0", &Tovarek2::Command1_Click, 0, true},
    {"Command2 stops board 0", &Tovarek2::Command2_Click, 0, false},
    {"Command3 starts board 1", &Tovarek2::Command3_Click, 1, true},
    {"Command4 stops board 1", &Tovarek2::Command4_Click, 1, false},
    {"Command5 starts board 2", &Tovarek2::Command5_Click, 2, true},
    {"Command6 stops board 2", &Tovarek2::Command6_Click, 2, false},
    {"Command7 starts board 3", &Tovarek2::Command7_Click, 3, true},
    {"Command8 stops board 3", &Tovarek2::Command8_Click, 3, false},
};

TEST(BellButtonsInTheStation, EachButtonActsOnItsOwnBoardOnly) {
  for (const auto& c : kButtonCases) {
    SCOPED_TRACE(c.name);
    RunningStation s;
    // One train of every board is in its last minute.
    for (int b = 0; b < kBoardCount; ++b) {
      s.record().trains[8 * b + 5].departureTime = kDeparture;
    }
    setClockBefore(s, 10);
    (s.station().*c.click)();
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

TEST(BellButtonsInTheStation, HeldWhileTheSettingsWindowIsOpenOrNoStationRuns) {
  RunningStation s;
  s.record().trains[kTrain].departureTime = kDeparture;
  setClockBefore(s, 10);
  s.station().IDMSet2_Click();
  s.station().Command3_Click();
  s.station().Command4_Click();
  EXPECT_TRUE(s.takeCalls().empty());

  TestWindow empty;  // nothing loaded: no voices to ring
  empty.clock.set(0, 0, 0);
  empty.main->Command1_Click();
  empty.main->Command2_Click();
  EXPECT_TRUE(empty.sound.calls.empty());
}

// The bells read the station clock, not the computer's: moved by "時間", they ring in the
// last minute of the station's time.
TEST(BellButtonsInTheStation, FollowTheStationClock) {
  RunningStation s;
  s.record().trains[kTrain].departureTime = kDeparture;
  s.clock.set(6, 0, 0);
  s.station().setStationTime(9, 59, 30);
  s.takeCalls();
  s.station().Command3_Click();
  EXPECT_EQ(s.takeCalls(),
            (std::vector<std::string>{s.call("play0", s.voice(kTrain, VoiceRole::bellSound))}));
}

}  // namespace
