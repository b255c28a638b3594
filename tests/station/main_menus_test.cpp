/*
 * Drives the main window's menu and close-box handlers of a running station and checks the window
 * changes, end statuses, pass hold and errors they leave. The settings window, once opened, holds
 * the passes and makes the menus take no input until 設定完了 or its close box. A change of station
 * that cannot load reports one error and leaves the running station's title, timer and voices as
 * they were; with no station running, it ends the program with status 1.
 */
#include <gtest/gtest.h>

#include "station/running_station.h"

namespace {

using Change = std::pair<WindowId, WindowState>;

TEST(MainMenus, IDMNewShowsTheStartupWindowAgainWithItsChoice) {
  RunningStation s;
  Tovarek2& m = s.station();
  Tovarek2Testing::setStartupState(m, WindowState::Hidden);
  Tovarek2Testing::choose(m, "みなと中央.CSV");
  m.IDMNew_Click();
  EXPECT_EQ(m.startupWindow().state(), WindowState::Shown);
  EXPECT_EQ(m.startupWindow().chosen(), "みなと中央.CSV");
  // Only the startup window changes; the main window stays shown and nothing ends.
  EXPECT_EQ(s.windows.changes(), (std::vector<Change>{{WindowId::Miselu起動, WindowState::Shown}}));
  EXPECT_EQ(m.windowState(WindowId::Tovarek2), WindowState::Shown);
  EXPECT_TRUE(s.windows.endStatus().empty());
}

// A handler to call, whether settings is opened first, and the end statuses expected; empty means
// the program goes on.
struct EndCase {
  const char* name;
  void (Tovarek2::*handler)();
  bool settingsOpen;
  std::vector<int> endStatus;
};
// The close box ends even with settings open, while 終了 then is ignored.
const EndCase kEndCases[] = {
    {"終了 ends the program", &Tovarek2::IDMExit_Click, false, {0}},
    {"the close box ends the program", &Tovarek2::Form_QueryUnload, false, {0}},
    {"a close while the settings window is open is not refused",
     &Tovarek2::Form_QueryUnload,
     true,
     {0}},
    {"the menus take no input while the settings window is open",
     &Tovarek2::IDMExit_Click,
     true,
     {}},
};

TEST(MainMenus, EndingTheProgram) {
  for (const auto& c : kEndCases) {
    SCOPED_TRACE(c.name);
    RunningStation s;
    if (c.settingsOpen) s.station().IDMSet2_Click();
    (s.station().*c.handler)();
    EXPECT_EQ(s.windows.endStatus(), c.endStatus);
    EXPECT_EQ(s.station().ended(), !c.endStatus.empty());
  }
}

TEST(MainMenus, IDMSet2OpensTheSettingsWindowAndReturnsHoldingThePasses) {
  RunningStation s;
  Tovarek2& m = s.station();
  EXPECT_FALSE(m.passesHeld());
  m.IDMSet2_Click();
  EXPECT_EQ(m.settingsWindow().state(), WindowState::Shown);
  EXPECT_TRUE(m.passesHeld());
  EXPECT_EQ(s.windows.changes(), (std::vector<Change>{{WindowId::設定, WindowState::Shown}}));

  m.raise(Command::設定_設定完了_Click);
  EXPECT_FALSE(m.passesHeld());
  m.IDMSet2_Click();
  // Its close box is not refused and releases the hold, just as 設定完了 does.
  EXPECT_EQ(m.closeBox(WindowId::設定), InputRefusal::None);
  EXPECT_FALSE(m.passesHeld());
}

TEST(MainMenus, MenusTakeNoInputWhileTheSettingsWindowIsOpen) {
  RunningStation s;
  Tovarek2& m = s.station();
  Tovarek2Testing::setStartupState(m, WindowState::Hidden);
  // A file that could not load, so any change that did run would report an error.
  Tovarek2Testing::choose(m, "無い駅.CSV");
  m.IDMSet2_Click();
  s.windows.changes().clear();
  m.IDMNew_Click();
  m.Chang_Click();
  EXPECT_EQ(m.startupWindow().state(), WindowState::Hidden);
  EXPECT_TRUE(s.windows.changes().empty());
  EXPECT_TRUE(s.windows.errors().empty());
}

struct FailedChangeCase {
  const char* name;
  std::string chosen;
  std::string errorNames;
};
// errorNames is text the single error must contain: the missing file's name, or 乗り換え when no file
// was chosen.
const FailedChangeCase kFailedChangeCases[] = {
    {"a station file that is not there", "無い駅.CSV", "無い駅.CSV"},
    {"no station chosen after the chooser was closed", "", "乗り換え"},
};

// A station that cannot be loaded is reported; the running one goes on as it was.
TEST(MainMenus, AFailedChangeOfStationKeepsTheRunningStation) {
  for (const auto& c : kFailedChangeCases) {
    SCOPED_TRACE(c.name);
    RunningStation s;
    Tovarek2& m = s.station();
    Tovarek2Testing::title(m) = s.record().windowTitle = "みなと中央";
    // Train 4 arrives at 07:00:01, so one second after 07:00:00 the timer plays its arrival,
    // showing the old timetable still runs.
    s.record().trains[4].arrivalTime = {7, 0, 1};
    s.record().trains[4].departureTime = {7, 0, 30};
    Tovarek2Testing::choose(m, c.chosen);
    s.clock.set(7, 0, 0);

    m.Chang_Click();
    ASSERT_EQ(s.windows.errors().size(), 1u);
    EXPECT_NE(s.windows.errors()[0].find(c.errorNames), std::string::npos) << s.windows.errors()[0];
    EXPECT_TRUE(s.windows.endStatus().empty());
    EXPECT_FALSE(m.ended());
    EXPECT_EQ(m.windowState(WindowId::Tovarek2), WindowState::Shown);
    EXPECT_EQ(m.title(), "みなと中央");
    EXPECT_TRUE(s.takeCalls().empty());  // no voice of the station was touched

    // Its clock and bells go on with its own timetable and voices.
    s.clock.advanceMs(1000);
    m.TMC_Timer();
    m.Command1_Click();
    EXPECT_EQ(s.takeCalls(),
              (std::vector<std::string>{s.call("play0", s.voice(4, VoiceRole::arrivalSound)),
                                        s.call("play0", s.voice(4, VoiceRole::bellSound))}));
  }
}

TEST(MainMenus, AFailedLoadWithNoStationRunningEndsTheProgram) {
  TestWindow w;
  Tovarek2Testing::choose(*w.main, "無い駅.CSV");
  w.main->Chang_Click();
  EXPECT_EQ(w.windows.errors().size(), 1u);
  // With no station to go back to, the failed load reports once and ends with status 1.
  EXPECT_EQ(w.windows.endStatus(), (std::vector<int>{1}));
}

}  // namespace
