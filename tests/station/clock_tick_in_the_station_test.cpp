// The station's clock tick: the station clock ticks and announces through it while a
// station runs, even with the modal settings window open.
#include <gtest/gtest.h>

#include "station/running_station.h"

namespace {

TEST(ClockTickInTheStation, TicksOnWhileTheSettingsWindowIsOpen) {
  RunningStation s;
  s.record().trains[1].arrivalTime = {12, 0, 0};
  s.station().IDMSet2_Click();
  ASSERT_TRUE(s.station().passesHeld());
  s.clock.set(12, 0, 0);
  s.station().TMC_Timer();
  EXPECT_EQ(s.station().stationClock().AcumeJiLabel().text, "12");
  EXPECT_EQ(s.takeCalls(),
            (std::vector<std::string>{s.call("play0", s.voice(1, VoiceRole::arrivalSound))}));
}

// Nothing loaded: the station's tick shows the time and starts nothing.
TEST(ClockTickInTheStation, ShowsTheTimeWithNothingLoaded) {
  TestWindow w;
  w.clock.set(9, 5, 3, 700);
  w.main->TMC_Timer();
  EXPECT_EQ(w.main->stationClock().AcumeJiLabel().text, "9");
  EXPECT_EQ(w.main->stationClock().AcumeFunLabel().text, "5");
  EXPECT_EQ(w.main->stationClock().AcumeByoLabel().text, "3");
  EXPECT_TRUE(w.sound.calls.empty());
}

}  // namespace
